// Stop lines and turn-back lines in the plan. Each is the chord between two points of the right line, shifted square
// to the line at its start, with a mark at either end.
#include "ferrana/model/data_server.h"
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

struct Siding {
  KdGePoint3d start, end;
  KdGeVector3d tangent;  // of the right line, opposite the start
  KdGeVector3d shift;    // from the right line to either end
};

std::optional<Siding> ComputeSiding(const StakedLine& staked, const CAssistLine& line) {
  const auto from = staked.chainage.ExtendedPointAt(line.stake, line.stakeMark != 0);
  const auto to = staked.chainage.ExtendedPointAt(line.endStake, line.endMark != 0);
  const auto tangent = from ? staked.route.GetRightDirAtNearPos(*from) : std::nullopt;
  if (!to || !tangent) return std::nullopt;

  const KdGeVector3d shift = SideNormal(*tangent, line.side) * line.distance;
  const Siding siding{.start = *from + shift, .end = *to + shift, .tangent = *tangent, .shift = shift};
  if (!siding.start.isFinite() || !siding.end.isFinite()) return std::nullopt;
  return siding;
}

// On a curve the shift is not square to the line at the siding's end, nor at a start beside a vertex of a transition
// curve. So it is taken off before a point is projected.
void KeepInPlace(const StakedLine& staked, CAssistLine& line) {
  const bool neverDrawn = line.startPoint == KdGePoint3d{} && line.endPoint == KdGePoint3d{};
  if (neverDrawn) return;

  const auto before = ComputeSiding(staked, line);
  const bool unmoved = before && before->start.isEqualTo(line.startPoint);
  FollowPlace(staked.chainage, unmoved ? line.startPoint - before->shift : line.startPoint, line.stake, line.stakeMark);
  if (const auto after = ComputeSiding(staked, line))
    FollowPlace(staked.chainage, line.endPoint - after->shift, line.endStake, line.endMark);
}

KdDbObjectId DrawEndMark(const Pen& pen, const CPlaneConfig& config, AssistLineEndType type, const KdGePoint3d& point,
                         const KdGeVector3d& outwards) {
  if (type == AssistLineEndType::Turnout) return DrawEndBar(pen, config, point, outwards);
  if (type == AssistLineEndType::BufferStop) return DrawTurnBackEndMark(pen, config, point, outwards);
  return {};
}

void DrawSiding(const StakedLine& staked, CAssistLine& line) {
  const auto siding = ComputeSiding(staked, line);
  if (!siding) return;

  const SidingLayers& layers = line.type == LinePosition::TurnBackLine ? kTurnBackLineLayers : kStopLineLayers;
  const Pen pen = Pen(line.drawnIds).On(layers.track);
  for (const Layer& layer : {layers.leaders, layers.texts}) EnsureLayer(*kddbWorkingDatabase(), layer);

  line.startPoint = siding->start;
  line.endPoint = siding->end;
  line.lineId = pen.Polyline({siding->start, siding->end});
  line.startMarkId = DrawEndMark(pen, staked.config, line.startType, siding->start, -siding->tangent);
  line.endMarkId = DrawEndMark(pen, staked.config, line.endType, siding->end, siding->tangent);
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
