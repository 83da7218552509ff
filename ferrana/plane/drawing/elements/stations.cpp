// Stations in the plan. Each has its platforms, the coordinates of its centre on either line, and a leader with its
// chainage. A crossbar ends the leader, with the names of the station and its neighbours and the spacings to them.
#include <functional>
#include <map>

#include "ferrana/cadutil/entities.h"
#include "ferrana/cadutil/number_text.h"
#include "ferrana/cadutil/sections.h"
#include "ferrana/model/data_server.h"
#include "ferrana/plane/drawing/elements/keep_in_place.h"
#include "ferrana/plane/drawing/elements/platform_boxes.h"
#include "ferrana/plane/drawing/labels.h"
#include "ferrana/plane/drawing/layers.h"

namespace {

constexpr Layer kStationLeaderLayer{"车站标注线", KdColor::Yellow};
constexpr Layer kStationStakeLayer{"车站里程", KdColor::Yellow};
constexpr Layer kStationSpacingLayer{"车站间距", KdColor::Cyan};
constexpr Layer kStationNameLayer{"车站名称", KdColor::Red};

// The spacings stand around the end of the leader: those of the left line above the crossbar, the right line's below.
constexpr double kSpacingReach = 1.4;  // in text heights
struct SpacingSlot {
  Side line;
  double PlatformSpacing::*value;
  double degrees;  // from the direction of the line
  TextAlign align;
};
constexpr SpacingSlot kSpacingSlots[] = {
    {Side::Left, &PlatformSpacing::toPrevious, 144, TextAlign::RightMiddle},
    {Side::Left, &PlatformSpacing::toNext, 45, TextAlign::LeftMiddle},
    {Side::Right, &PlatformSpacing::toPrevious, 225, TextAlign::RightMiddle},
    {Side::Right, &PlatformSpacing::toNext, 315, TextAlign::LeftMiddle},
};

// Along the line, so that a broken chain between two stations does not count. A neighbour off the line, which has no
// distance, is passed by; the first and the last station count to the ends of the line.
std::optional<PlatformSpacing> SpacingAmong(std::size_t index, std::size_t count, double lineLength,
                                            const std::function<std::optional<double>(std::size_t)>& distanceOf) {
  const auto here = distanceOf(index);
  if (!here) return std::nullopt;
  std::optional<double> previous, next;
  for (std::size_t before = index; before > 0 && !previous;) previous = distanceOf(--before);
  for (std::size_t after = index + 1; after < count && !next; ++after) next = distanceOf(after);
  return PlatformSpacing{.toPrevious = *here - previous.value_or(0), .toNext = next.value_or(lineLength) - *here};
}

// The distance of every station along either line, found once for a drawing of all.
class StationDistances {
 public:
  explicit StationDistances(const CPlaneRoute& route) : route_(route) {
    for (const Side side : {Side::Left, Side::Right}) {
      auto& distances = distances_[static_cast<int>(side)];
      if (route.Line(side).centreLine.isEmpty()) continue;
      distances.reserve(route.platforms.size());
      for (const CPlatform& station : route.platforms)
        distances.push_back(route.DistanceAtRightStake(station.stake, station.stakeMark != 0, side));
    }
  }

  PlatformSpacing SpacingOf(std::size_t index, Side side) const {
    const auto& distances = distances_[static_cast<int>(side)];
    if (distances.empty()) return {};
    const auto distanceOf = [&](std::size_t i) { return distances[i]; };
    return SpacingAmong(index, distances.size(), route_.Line(side).centreLine.length(), distanceOf)
        .value_or(PlatformSpacing{});
  }

 private:
  const CPlaneRoute& route_;
  std::vector<std::optional<double>> distances_[2];  // by Side
};

// Pens on the stations' layers. Each layer is found, or made, when it is first drawn on, and only once for a drawing
// of all stations.
class StationPens {
 public:
  Pen On(const Layer& layer, KdDbObjectIdArray& ids) {
    auto [entry, isNew] = names_.try_emplace(&layer);
    if (isNew) entry->second = EnsureLayer(*kddbWorkingDatabase(), layer);
    return Pen(ids).On(entry->second);
  }

 private:
  std::map<const Layer*, std::string> names_;
};

struct StationCentre {
  double distance;  // along the right line
  KdGePoint3d point;
  KdGeVector3d tangent;
  std::optional<KdGePoint3d> onLeftLine;
};

std::optional<StationCentre> LocateCentre(const StakedLine& right, const CPlatform& platform) {
  const KdGeCurve& line = right.line.centreLine;
  const double distance = right.chainage.DistanceAtStake(platform.stake, platform.stakeMark != 0);
  const auto point = line.pointAtDist(distance);
  const auto tangent = line.firstDerivAtDist(distance);
  if (!point || !tangent) return std::nullopt;
  return StationCentre{distance, *point, *tangent,
                       GetFootOnOtherLine(*point, right.chainage.Shape(), right.route.left.centreLine)};
}

void DrawCentreCoordinates(const StakedLine& right, StationPens& pens, KdDbObjectIdArray& ids,
                           const StationCentre& centre) {
  const LabelPens labels(pens.On(kCoordLeaderLayer, ids), pens.On(kCoordTextLayer, ids));
  DrawCoordLabel(labels, right.config, centre.point, centre.tangent, CoordLabelMode::BackRight);
  if (centre.onLeftLine)
    DrawCoordLabelAt(labels, right.config, right.route.left.centreLine, *centre.onLeftLine, CoordLabelMode::BackLeft);
}

// Gives the leader's end. The chainage runs along its outer half.
KdGePoint3d DrawStakeLeader(const StakedLine& right, StationPens& pens, KdDbObjectIdArray& ids, double stake,
                            const StationCentre& centre) {
  const CPlaneConfig& config = right.config;
  const double height = config.ScaleFactor() * config.stationStakeHeight;
  const std::string text = FormatLineStakeText(right.route, config, Side::Right, stake);
  const KdGeVector3d half = centre.tangent.left() * (GetTextWidth(text, height) + 2 * config.GetDigitHeight());

  const KdGePoint3d end = centre.point + half * 2;
  pens.On(kStationLeaderLayer, ids).Line(centre.point, end);
  pens.On(kStationStakeLayer, ids)
      .Text(text, centre.point + half - centre.tangent * height, OutwardLayout(centre.tangent, Side::Left, height));
  return end;
}

// Gives the width of the widest text.
double DrawSpacings(const StakedLine& right, const Pen& pen, const StationDistances& distances, std::size_t index,
                    const KdGePoint3d& head, const KdGeVector3d& tangent) {
  const auto& [route, config, side, line, chainage] = right;
  const double height = config.GetDigitHeight();
  double widest = 0;
  for (const SpacingSlot& slot : kSpacingSlots) {
    const PlatformSpacing spacing = distances.SpacingOf(index, slot.line);
    const std::string text =
        MarkOf(config, slot.line) + FormatFixed(spacing.*slot.value, config.stationSpacingDecimals);
    widest = std::max(widest, GetTextWidth(text, height));
    if (slot.line == Side::Left && !route.HasLeftLine()) continue;
    pen.Text(text, head + tangent.rotated(slot.degrees * kPi / 180) * (kSpacingReach * height),
             {.height = height, .align = slot.align, .rotation = tangent.angleOnPlane()});
  }
  return widest;
}

void DrawPlatformAnnotations(const StakedLine& right, StationPens& pens, const StationDistances& distances,
                             std::size_t index, const StationCentre& centre) {
  const auto& [route, config, side, line, chainage] = right;
  std::vector<CPlatform>& platforms = route.platforms;
  CPlatform& platform = platforms[index];
  KdDbObjectIdArray& ids = platform.drawnIds;
  const Pen leader = pens.On(kStationLeaderLayer, ids);
  const KdGeVector3d& tangent = centre.tangent;

  DrawCentreCoordinates(right, pens, ids, centre);
  const KdGePoint3d head = DrawStakeLeader(right, pens, ids, platform.stake, centre);
  const double widest = DrawSpacings(right, pens.On(kStationSpacingLayer, ids), distances, index, head, tangent);
  const double digitHeight = config.GetDigitHeight(), nameHeight = config.ScaleFactor() * config.stationNameHeight;
  const KdGeVector3d arm = tangent * (widest + digitHeight);
  leader.Line(head - arm, head + arm);

  const auto layout = [&](TextAlign align) { return TextLayout{nameHeight, align, tangent.angleOnPlane()}; };
  const double rise = nameHeight + (route.HasLeftLine() ? digitHeight : 0);
  pens.On(kStationNameLayer, ids).Text(platform.name, head + tangent.left() * rise, layout(TextAlign::Centered));
  leader.Text(index > 0 ? platforms[index - 1].name : Text(Str::StartPoint), head - arm,
              layout(TextAlign::RightMiddle));
  leader.Text(index + 1 < platforms.size() ? platforms[index + 1].name : Text(Str::EndPoint), head + arm,
              layout(TextAlign::LeftMiddle));
}

void PlaceStation(CPlatform& platform, const StakedLine& left, const StationCentre& centre) {
  platform.position = centre.point;
  if (centre.onLeftLine) platform.leftStake = left.chainage.StakeAt(*centre.onLeftLine).value_or(0);
}

}  // namespace

void CPlaneRoute::DrawPlatforms(ElementDrawMode mode) {
  const CPlaneConfigSvr config(OpenMode::Read);
  if (!config) return;
  const StakedLine onRight = StakedLine::Of(*this, *config, Side::Right);
  const StakedLine onLeft = StakedLine::Of(*this, *config, Side::Left);

  // A station's labels tell of its neighbours, so all keep to their places and are in order before any is drawn.
  for (CPlatform& platform : platforms)
    if (HasPosition(platform)) Reconcile(onRight, mode, platform.position, platform.stake, platform.stakeMark);
  SortSectionsByStake(platforms);

  const StationDistances distances(*this);
  StationPens pens;
  for (std::size_t i = 0; i < platforms.size(); ++i) {
    platforms[i].EraseEntities();
    const auto centre = LocateCentre(onRight, platforms[i]);
    if (!centre) continue;
    PlaceStation(platforms[i], onLeft, *centre);
    DrawPlatformAnnotations(onRight, pens, distances, i, *centre);
    DrawPlatformBoxes(onLeft, platforms[i], centre->distance);
  }
}

std::optional<PlatformSpacing> CPlaneRoute::GetPlatformSpacing(const CPlatform& platform, Side side) const {
  // Found by its address, not by a search: a drawing asks this of every station.
  const std::less<const CPlatform*> before;
  const CPlatform* const first = platforms.data();
  if (before(&platform, first) || !before(&platform, first + platforms.size()) || Line(side).centreLine.isEmpty())
    return std::nullopt;
  const auto index = static_cast<std::size_t>(&platform - first);
  const auto distanceOf = [&](std::size_t i) {
    return DistanceAtRightStake(platforms[i].stake, platforms[i].stakeMark != 0, side);
  };
  return SpacingAmong(index, platforms.size(), Line(side).centreLine.length(), distanceOf);
}
