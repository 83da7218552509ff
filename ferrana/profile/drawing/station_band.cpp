// The band of stations and sidings: a track diagram with the right line below the left one. It is the same in both
// profiles, since all its chainages are the right line's.
#include <map>

#include "ferrana/profile/drawing/stake_marks.h"

namespace {

// Levels are paper millimetres above the foot of the diagram, which is centred in its band.
constexpr double kDiagramHeight = 20, kRightTrack = 6, kLeftTrack = 14;
constexpr double kBufferStopReach = 0.5;  // paper millimetres

// The main tracks are shown beyond each end of an element by this share of its length.
constexpr double kTrackOverhang = 1.0 / 6;
// Metres. Lines that are nearer than this touch, and their spacing is no measure for anything.
constexpr double kLeastSpacing = 0.001;

struct PlatformBox {
  double level, height;
};
constexpr PlatformBox kRightOuter{3, 2}, kRightInner{7, 2}, kIsland{7, 6}, kLeftInner{11, 2}, kLeftOuter{15, 2};

// A station of any other type shows only its tracks.
const std::map<PlatformType, std::vector<PlatformBox>> kPlatformBoxes = {
    {PlatformType::Island, {kIsland}},
    {PlatformType::Side, {kRightOuter, kLeftOuter}},
    {PlatformType::DoubleIsland, {kRightInner, kLeftInner}},
    {PlatformType::Mixed, {kRightOuter, kIsland, kLeftOuter}},
    {PlatformType::DoubleIslandMixed, {kRightOuter, kRightInner, kLeftInner, kLeftOuter}},
};

class TrackDiagram {
 public:
  TrackDiagram(const CVerticalData& profile, const ProfileSheet& sheet, const BandPlace& band)
      : route_(profile.route),
        sheet_(sheet),
        axis_(profile, sheet, Side::Right),
        foot_(band.Middle() - sheet.Paper(kDiagramHeight) / 2) {}

  void DrawStation(const CPlatform& platform) const {
    const double from = axis_.X(platform) - sheet_.X(platform.length / 2), to = from + sheet_.X(platform.length);
    if (const auto boxes = kPlatformBoxes.find(platform.type); boxes != kPlatformBoxes.end())
      for (const auto& [level, height] : boxes->second)
        pen_.Rectangle(At(from, level), sheet_.X(platform.length), sheet_.Paper(height));
    DrawMainTracks(from, to);
  }

  void DrawSiding(const CAssistLine& siding) const {
    const double level = LevelOf(TurnSign(siding.side) * siding.distance, SpacingForSiding(siding));
    const double from = axis_.X(siding), to = axis_.X(siding.endStake, siding.endMark != 0);
    const KdGePoint3d start = At(from, level), end = At(to, level);
    if (siding.startType == AssistLineEndType::BufferStop) DrawBufferStop(start, -kXAxis);
    pen_.Line(start, end);
    if (siding.endType == AssistLineEndType::BufferStop) DrawBufferStop(end, kXAxis);
    DrawMainTracks(from, to);
  }

  void DrawCrossover(const CCrossover& crossover) const {
    const CrossoverLeg& leg = crossover.firstLeg;
    if (leg.startPoint == leg.endPoint) return;  // the plan found no place for it, so it has no end chainage
    const auto spacing = SpacingAt(crossover.stake, crossover.stakeMark != 0);
    const double from = LevelOf(OffsetOf(leg.startPoint), spacing), to = LevelOf(OffsetOf(leg.endPoint), spacing);
    const double start = axis_.X(crossover), end = axis_.X(leg.endStake, crossover.stakeMark != 0);
    pen_.Line(At(start, from), At(end, to));
    if (crossover.type == CrossoverType::Scissors) pen_.Line(At(start, to), At(end, from));
    DrawMainTracks(start, end);
  }

 private:
  KdGePoint3d At(double x, double level) const { return {x, foot_ + sheet_.Paper(level)}; }

  // An offset equal to the line spacing lands on the left track. Without a spacing, all lies on the right track.
  static double LevelOf(double offset, std::optional<double> spacing) {
    if (!spacing || *spacing < kLeastSpacing) return kRightTrack;
    return kRightTrack + (kLeftTrack - kRightTrack) * offset / *spacing;
  }

  // From the right line in the plan, positive to its left.
  double OffsetOf(const KdGePoint3d& point) const {
    const auto foot = route_.GetRightNearPos(point);
    return foot ? foot->direction.left().dot(point - foot->point) : 0;
  }

  std::optional<double> SpacingAt(double stake, bool afterChain) const {
    const auto point = chainage_.ExtendedPointAt(stake, afterChain);
    const auto foot = point ? GetFootOnOtherLine(*point, chainage_.Shape(), route_.left.centreLine) : point;
    if (!foot) return std::nullopt;
    return point->distanceTo(*foot);
  }

  // A siding may begin beyond the ends of the lines. The spacing at chainage zero then stands in.
  std::optional<double> SpacingForSiding(const CAssistLine& siding) const {
    const auto spacing = SpacingAt(siding.stake, siding.stakeMark != 0);
    const bool tryZero = !spacing && (siding.stake < 0 || siding.stake > route_.right.startStake);
    return tryZero ? SpacingAt(0, /*afterChain=*/false) : spacing;
  }

  void DrawBufferStop(const KdGePoint3d& end, const KdGeVector3d& outwards) const {
    const double reach = sheet_.Paper(kBufferStopReach);
    const KdGeVector3d up = kYAxis * reach, arm = outwards * reach;
    pen_.Polyline({end - up + arm, end - up, end + up, end + up + arm});
  }

  void DrawMainTracks(double from, double to) const {
    const double overhang = (to - from) * kTrackOverhang;
    for (const double track : {kRightTrack, kLeftTrack})
      pen_.Line(At(from - overhang, track), At(to + overhang, track));
  }

  const CPlaneRoute& route_;
  const ProfileSheet& sheet_;
  const StakeAxis axis_;
  const double foot_;
  const LineChainage chainage_ = route_.RightChainage();
  const Pen pen_ = sheet_.BandPen();
};

}  // namespace

void CVerticalData::DrawStationBand(const ProfileSheet& sheet, const BandPlace& band) const {
  const TrackDiagram diagram(*this, sheet, band);
  for (const CPlatform& platform : route.platforms) diagram.DrawStation(platform);
  for (const CAssistLine& siding : route.AssistLines()) diagram.DrawSiding(siding);
  for (const CCrossover& crossover : route.crossovers) diagram.DrawCrossover(crossover);
}
