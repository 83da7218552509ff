#include "ferrana/elements/commands/track_redraw.h"

#include "ferrana/model/plane_route.h"

void RedrawAfterCrossoverChange(CPlaneRoute& route) {
  route.DrawCrossovers(ElementDrawMode::Edited);
  route.AttachCrossoversToAssistLines();
  route.DrawAssistLines(ElementDrawMode::Edited);
  RedrawAssistLineEnds(route);
}

void RedrawAfterAssistLineChange(CPlaneRoute& route) {
  route.DrawAssistLines(ElementDrawMode::Edited);
  route.UpdateCrossoverStakes();
  route.DrawCrossovers(ElementDrawMode::Edited);
  RedrawAssistLineEnds(route);
}

void RedrawAssistLineEnds(CPlaneRoute& route) {
  route.UpdateAssistLineEndTypes();
  route.DrawAssistLines(ElementDrawMode::Edited);
}
