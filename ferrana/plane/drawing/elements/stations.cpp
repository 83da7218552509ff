// Stations in the plan. Each has its platforms, the coordinates of its centre on either line, and a leader with its
// chainage. A crossbar ends the leader, with the names of the station and its neighbours and the spacings to them.
#include <algorithm>
#include <functional>
#include <future>
#include <span>
#include <utility>

#include "ferrana/cadutil/entities.h"
#include "ferrana/cadutil/number_text.h"
#include "ferrana/cadutil/sections.h"
#include "ferrana/model/data_server.h"
#include "ferrana/plane/drawing/elements/keep_in_place.h"
#include "ferrana/plane/drawing/elements/platform_boxes.h"
#include "ferrana/plane/drawing/labels.h"
#include "ferrana/plane/drawing/layers.h"
#include "korvo/desktop/cores.h"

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

// Stations are worked out on every core, a block at a time so that what is worked out stays small, while the block
// before is drawn in the stations' order: adding the entities to the drawing is the one part that cannot be shared.
// The work only reads the route; each piece of it has lines of its own, which learn their curves as they are asked.
constexpr std::size_t kStationsInBlock = 4096, kStationsInPiece = 64;

// The first blocks are small, so that the drawing starts soon; each is as large as all before it, up to a block.
constexpr std::size_t kStationsInFirstBlock = 256;
std::size_t BlockAfter(std::size_t first) { return std::clamp(first, kStationsInFirstBlock, kStationsInBlock); }

// One core is left to the drawing.
void OnCores(std::size_t count, const std::function<void(std::size_t begin, std::size_t end)>& work) {
  kdutInPieces(count, std::max(1U, kdutThreadsFor(0) - 1), work, kStationsInPiece);
}

// The distance of every station along either line, found once for a drawing of all.
class StationDistances {
 public:
  explicit StationDistances(const CPlaneRoute& route) : route_(route) {
    for (const Side side : {Side::Left, Side::Right}) {
      auto& distances = distances_[static_cast<int>(side)];
      if (route.Line(side).centreLine.isEmpty()) continue;
      distances.resize(route.platforms.size());
      OnCores(distances.size(), [&](std::size_t begin, std::size_t end) {
        for (std::size_t i = begin; i < end; ++i) {
          const CPlatform& station = route.platforms[i];
          distances[i] = route.DistanceAtRightStake(station.stake, station.stakeMark != 0, side);
        }
      });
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

// The pens of a station, by the layers they draw on.
enum StationPen : std::size_t { Leader, CoordLine, CoordText, Stake, Spacing, Name, Platform, Hatch };

// The pens of all stations, made before any is worked out and only read while they are. Each layer is added to the
// drawing, if it is missing, when it is first drawn on, as it would be by drawing each entity in turn: the leader's and
// the coordinates' with the first station drawn, the others with their first entity.
class StationPens {
 public:
  StationPens() {
    static constexpr const Layer* kLayers[] = {
        &kStationLeaderLayer,  &kCoordLeaderLayer, &kCoordTextLayer, &kStationStakeLayer,
        &kStationSpacingLayer, &kStationNameLayer, &kPlatformLayer,  nullptr};
    for (std::size_t pen = Leader; pen <= Hatch; ++pen) {
      layers_[pen] = kLayers[pen];
      pens_.push_back(layers_[pen] ? Pen().On(LayerName(*layers_[pen])) : Pen());  // the hatch on the current layer
    }
  }

  std::span<const Pen> All() const { return pens_; }

  void BeginStation() {
    for (const std::size_t pen : {Leader, CoordLine, CoordText}) Before(pen);
  }
  void Before(std::size_t pen) {
    if (!layers_[pen] || std::exchange(isAdded_[pen], true)) return;
    EnsureLayer(*kddbWorkingDatabase(), *layers_[pen]);
  }

 private:
  std::vector<Pen> pens_;
  const Layer* layers_[Hatch + 1];
  bool isAdded_[Hatch + 1] = {};
};

// What the names at the ends of the crossbar say where a station has no neighbour.
struct EndNames {
  std::string start, end;
};

// All that is drawn for a station, and where it is.
struct StationSketch {
  KdGePoint3d position;
  std::optional<double> leftStake;  // opposite the centre
  Drafts drafts;
};

// Gives the leader's end. The chainage runs along its outer half.
KdGePoint3d SketchStakeLeader(const StakedLine& right, const CPlatform& platform, const StationCentre& centre,
                              Drafts& drafts) {
  const CPlaneConfig& config = right.config;
  const double height = config.ScaleFactor() * config.stationStakeHeight;
  std::string text = FormatLineStakeText(right.route, config, Side::Right, platform.stake);
  const KdGeVector3d half = centre.tangent.left() * (GetTextWidth(text, height) + 2 * config.GetDigitHeight());

  const KdGePoint3d end = centre.point + half * 2;
  drafts.Line(Leader, centre.point, end);
  drafts.Text(Stake, std::move(text), centre.point + half - centre.tangent * height,
              OutwardLayout(centre.tangent, Side::Left, height));
  return end;
}

// Gives the width of the widest text, also of those that are not drawn.
double SketchSpacings(const StakedLine& right, const StationDistances& distances, std::size_t index,
                      const KdGePoint3d& head, const KdGeVector3d& tangent, Drafts& drafts) {
  const auto& [route, config, side, line, chainage] = right;
  const double height = config.GetDigitHeight();
  double widest = 0;
  for (const SpacingSlot& slot : kSpacingSlots) {
    const PlatformSpacing spacing = distances.SpacingOf(index, slot.line);
    std::string text = MarkOf(config, slot.line) + FormatFixed(spacing.*slot.value, config.stationSpacingDecimals);
    widest = std::max(widest, GetTextWidth(text, height));
    if (slot.line == Side::Left && !route.HasLeftLine()) continue;
    drafts.Text(Spacing, std::move(text), head + tangent.rotated(slot.degrees * kPi / 180) * (kSpacingReach * height),
                {.height = height, .align = slot.align, .rotation = tangent.angleOnPlane()});
  }
  return widest;
}

void SketchNames(const StakedLine& right, std::size_t index, const EndNames& ends, const KdGePoint3d& head,
                 const KdGeVector3d& tangent, double widest, Drafts& drafts) {
  const auto& [route, config, side, line, chainage] = right;
  const std::vector<CPlatform>& platforms = route.platforms;
  const double digitHeight = config.GetDigitHeight(), nameHeight = config.ScaleFactor() * config.stationNameHeight;
  const KdGeVector3d arm = tangent * (widest + digitHeight);
  drafts.Line(Leader, head - arm, head + arm);

  const auto layout = [&](TextAlign align) { return TextLayout{nameHeight, align, tangent.angleOnPlane()}; };
  const double rise = nameHeight + (route.HasLeftLine() ? digitHeight : 0);
  drafts.Text(Name, platforms[index].name, head + tangent.left() * rise, layout(TextAlign::Centered));
  drafts.Text(Leader, index > 0 ? platforms[index - 1].name : ends.start, head - arm, layout(TextAlign::RightMiddle));
  drafts.Text(Leader, index + 1 < platforms.size() ? platforms[index + 1].name : ends.end, head + arm,
              layout(TextAlign::LeftMiddle));
}

// Only reads the route.
std::optional<StationSketch> SketchStation(const StakedLine& right, const StakedLine& left,
                                           const StationDistances& distances, const EndNames& ends,
                                           std::span<const Pen> pens, std::size_t index) {
  const auto& [route, config, side, line, chainage] = right;
  const CPlatform& platform = route.platforms[index];
  const auto centre = LocateCentre(right, platform);
  if (!centre) return std::nullopt;

  StationSketch sketch{.position = centre->point, .drafts = Drafts(pens)};
  Drafts& drafts = sketch.drafts;
  DraftCoordLabel(drafts, CoordLine, CoordText,
                  SketchCoordLabel(config, centre->point, centre->tangent, CoordLabelMode::BackRight));
  if (const auto& foot = centre->onLeftLine) {
    sketch.leftStake = left.chainage.StakeAt(*foot).value_or(0);
    DraftCoordLabel(drafts, CoordLine, CoordText,
                    SketchCoordLabelAt(config, route.left.centreLine, *foot, CoordLabelMode::BackLeft));
  }
  const KdGePoint3d head = SketchStakeLeader(right, platform, *centre, drafts);
  const double widest = SketchSpacings(right, distances, index, head, centre->tangent, drafts);
  SketchNames(right, index, ends, head, centre->tangent, widest, drafts);
  for (KdGeCurve& outline : OutlinePlatformBoxes(left, platform, centre->distance)) {
    if (config.hatchStations) {
      auto hatch = HatchOfPlatform(config, outline);
      drafts.Curve(Platform, std::move(outline));
      drafts.Add(Hatch, std::move(hatch));
    } else {
      drafts.Curve(Platform, std::move(outline));
    }
  }
  return sketch;
}

void DrawStation(CPlatform& platform, StationPens& pens, StationSketch& sketch) {
  KdDbObjectIdArray& ids = platform.drawnIds;
  ids.reserve(ids.size() + sketch.drafts.size());
  platform.position = sketch.position;
  if (sketch.leftStake) platform.leftStake = *sketch.leftStake;
  pens.BeginStation();
  sketch.drafts.Draw(ids, [&](std::size_t pen) { pens.Before(pen); });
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

  config->ScaleFactor();  // worked out here, so that the cores only read it
  const EndNames ends{Text(Str::StartPoint), Text(Str::EndPoint)};
  const StationDistances distances(*this);
  StationPens pens;
  using Sketches = std::vector<std::optional<StationSketch>>;
  const auto sketchBlock = [&](std::size_t first) {
    Sketches sketches(std::min(BlockAfter(first), platforms.size() - first));
    OnCores(sketches.size(), [&](std::size_t begin, std::size_t end) {
      const StakedLine right = onRight, left = onLeft;
      for (std::size_t i = begin; i < end; ++i)
        sketches[i] = SketchStation(right, left, distances, ends, pens.All(), first + i);
    });
    return sketches;
  };
  // While the stations of one block are drawn, the cores work out the next.
  std::future<Sketches> next = std::async(std::launch::async, sketchBlock, 0);
  for (std::size_t first = 0; first < platforms.size(); first += BlockAfter(first)) {
    Sketches sketches = next.get();
    if (first + BlockAfter(first) < platforms.size())
      next = std::async(std::launch::async, sketchBlock, first + BlockAfter(first));
    for (std::size_t i = first; i < first + sketches.size(); ++i) {
      platforms[i].EraseEntities();
      if (auto& sketch = sketches[i - first]) DrawStation(platforms[i], pens, *sketch);
    }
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
