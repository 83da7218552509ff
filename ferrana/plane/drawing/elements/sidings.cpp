// Stop lines and turn-back lines in the plan, each with a mark at either end.
#include "ferrana/model/data_server.h"
#include "ferrana/model/siding.h"
#include "ferrana/plane/drawing/elements/end_marks.h"
#include "ferrana/plane/drawing/elements/keep_in_place.h"
#include "ferrana/plane/drawing/staked_line.h"

namespace {

struct SidingLayers {
  Layer track, leaders, texts;  // the last two are for the designer's own labels
};
constexpr SidingLayers kStopLineLayers{
    {"停车线", KdColor::Yellow}, {"停车线标注线", KdColor::ByBlock}, {"停车线标注文字", KdColor::Green}};
constexpr SidingLayers kTurnBackLineLayers{
    {"折返线", KdColor::Yellow}, {"折返线标注线", KdColor::ByBlock}, {"折返线标注文字", KdColor::Green}};

// On a curve the shift is not square to the line at the siding's end, nor at a start beside a vertex of a transition
// curve. So it is taken off before a point is projected.
void KeepInPlace(const StakedLine& staked, CAssistLine& line) {
  const bool neverDrawn = line.startPoint == KdGePoint3d{} && line.endPoint == KdGePoint3d{};
  if (neverDrawn) return;

  const auto before = ComputeSiding(staked.route, staked.chainage, line);
  const bool unmoved = before && before->start.isEqualTo(line.startPoint);
  FollowPlace(staked.chainage, unmoved ? line.startPoint - before->shift : line.startPoint, line.stake, line.stakeMark);
  if (const auto after = ComputeSiding(staked.route, staked.chainage, line))
    FollowPlace(staked.chainage, line.endPoint - after->shift, line.endStake, line.endMark);
}

KdDbObjectId DrawEndMark(const Pen& pen, const CPlaneConfig& config, AssistLineEndType type, const KdGePoint3d& point,
                         const KdGeVector3d& outwards) {
  if (type == AssistLineEndType::Turnout) return DrawEndBar(pen, config, point, outwards);
  if (type == AssistLineEndType::BufferStop) return DrawTurnBackEndMark(pen, config, point, outwards);
  return {};
}

void DrawSiding(const StakedLine& staked, CAssistLine& line) {
  const auto siding = ComputeSiding(staked.route, staked.chainage, line);
  if (!siding) return;

  const SidingLayers& layers = line.type == LinePosition::TurnBackLine ? kTurnBackLineLayers : kStopLineLayers;
  const Pen pen = Pen(line.drawnIds).On(layers.track);
  for (const Layer& layer : {layers.leaders, layers.texts}) EnsureLayer(*kddbWorkingDatabase(), layer);

  line.startPoint = siding->start;
  line.endPoint = siding->end;
  line.lineId = pen.Polyline({siding->start, siding->end});
  // A line may have been laid against the chainage.
  const KdGeVector3d along = siding->tangent.dot(siding->end - siding->start) < 0 ? -siding->tangent : siding->tangent;
  line.startMarkId = DrawEndMark(pen, staked.config, line.startType, siding->start, -along);
  line.endMarkId = DrawEndMark(pen, staked.config, line.endType, siding->end, along);
}

}  // namespace

void CPlaneRoute::DrawAssistLines(ElementDrawMode mode) {
  const CPlaneConfigSvr config(OpenMode::Read);
  if (!config) return;

  const StakedLine staked = StakedLine::Of(*this, *config, Side::Right);
  for (CAssistLine& line : AssistLines()) {
    if (KeepsPlace(mode, *config)) KeepInPlace(staked, line);
    line.EraseEntities();
    DrawSiding(staked, line);
  }
}
