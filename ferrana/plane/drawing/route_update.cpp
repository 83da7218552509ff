// The route update brings the drawing of a route into line with its data. Every step records what it draws with an
// owner and erases that first, so updating twice gives what updating once gave.
#include "ferrana/cadutil/entity_edits.h"
#include "ferrana/cadutil/strings.h"
#include "ferrana/model/data_server.h"

void CPlaneData::UpdateRoutes() {
  for (std::size_t i = 0; i < routes.size(); ++i) {
    routes[i]->name = i == 0 ? Text(Str::MainRoute) : Text(Str::SchemeRoute) + std::to_string(i);
    routes[i]->UpdateRoute();
  }
}

void CPlaneRoute::UpdateRoute() {
  const CPlaneConfigSvr settings(OpenMode::Read, nullptr, IfMissing::Create);
  if (!settings) return;
  const CPlaneConfig& config = *settings;

  NameLines();
  EraseEntities(drawnIds);
  right.ClearEntities();
  left.ClearEntities();

  // All later steps measure along the centre lines, and count the office chains that are placed with the stakes.
  right.CalcAndDraw(config);
  left.CalcAndDraw(config);
  DrawStakes(config);

  DrawFeaturePoints(config);
  DrawLineSpacing(config);
  DrawAzimuths(config);
  DrawGrid(config);

  // Crossovers end on the stop and turn-back lines as drawn, and so come after them.
  DrawBridges(ElementDrawMode::RouteUpdate);
  DrawPlatforms(ElementDrawMode::RouteUpdate);
  DrawAssistLines(ElementDrawMode::RouteUpdate);
  DrawCrossovers(ElementDrawMode::RouteUpdate);
  DrawContacts(ElementDrawMode::RouteUpdate);
}
