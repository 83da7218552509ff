// The flags of the stations, all at one height near the top of the graph:
//
//                      name
//   previous ──────────┬────────── next
//             distance │ distance
//             chainage │
#include "ferrana/cadutil/number_text.h"
#include "ferrana/profile/drawing/stake_marks.h"

namespace {

constexpr Layer kStationLayer{Str::LayerProfileStation, KdColor::Green};

constexpr double kHeadroom = 10;                     // paper millimetres
// Not scaled with the paper, so the whole bar is 44 units long on every sheet.
constexpr double kHalfBar = 22;                      // sheet units
constexpr double kTextGap = 0.2, kStakeDepth = 2.2;  // in text heights

struct FlagTexts {
  std::string name, previous, next, toPrevious, toNext, stake;
};

// A station's chainage is the right line's, and so is its prefix in either profile. Its spacings are along the own
// line.
FlagTexts TextsOfStation(const CVerticalData& profile, std::size_t index) {
  const CPlaneRoute& route = profile.route;
  const CPlatform& station = route.platforms[index];
  // When the route gives no spacing, the default values are printed, so that the station still
  // gets its flag.
  const auto spacing = route.GetPlatformSpacing(station, profile.OwnSide()).value_or(PlatformSpacing{});
  const int decimals = profile.planeConfig.stationSpacingDecimals;
  // The ends of the line stand in for missing neighbours: the first station names the start point,
  // the last one the end point, and a lone station both.
  return {.name = station.name,
          .previous = index == 0 ? Text(Str::StartPoint) : route.platforms[index - 1].name,
          .next = index + 1 == route.platforms.size() ? Text(Str::EndPoint) : route.platforms[index + 1].name,
          .toPrevious = FormatFixed(spacing.toPrevious, decimals),
          .toNext = FormatFixed(spacing.toNext, decimals),
          .stake = SideMark(profile) + route.right.stakePrefix + FormatStake(station.stake, kStakeDecimals)};
}

void DrawFlag(const ProfileSheet& sheet, const Pen& pen, const KdGePoint3d& ground, const FlagTexts& texts) {
  const CVerticalConfig& config = sheet.config;
  // Only x comes from the ground. With a ruler top of 50, a border distance of 20.5 and a headroom
  // of 5 sheet units, the bar lies at trunc(65.5) = 65.
  const KdGePoint3d top{ground.x, std::trunc(config.rulerToTopBorder + config.rulerMax - sheet.Paper(kHeadroom))};
  const double height = sheet.AnnotationHeight(), nameHeight = sheet.Paper(config.largeAnnotationTextHeight);
  const KdGeVector3d bar = kXAxis * kHalfBar, beside = kXAxis * kTextGap * height, below = -kYAxis * kTextGap * height;

  pen.Line(ground, top);
  pen.Line(top - bar, top + bar);
  pen.Text(texts.name, top + kYAxis * kTextGap * nameHeight, {nameHeight, TextAlign::CenterBaseline});
  pen.Text(texts.previous, top - bar - beside, {height, TextAlign::RightMiddle});
  pen.Text(texts.next, top + bar + beside, {height, TextAlign::LeftMiddle});
  pen.Text(texts.toPrevious, top - beside + below, {height, {KdTextHorzMode::Right, KdTextVertMode::Top}});
  pen.Text(texts.toNext, top + beside + below, {height, {KdTextHorzMode::Left, KdTextVertMode::Top}});
  // A quarter turn makes the chainage read upwards, and its right end is held here, so a longer
  // text grows downwards along the staff. The distance beside the staff takes 0.2 to 1.2 text
  // heights below the bar; starting at 2.2 leaves one height free between them.
  pen.Text(texts.stake, top - beside - kYAxis * kStakeDepth * height, {height, kRightOfBaseline, kHalfPi});
}

}  // namespace

void CVerticalData::DrawPlatforms(const ProfileSheet& sheet) const {
  const Pen pen = sheet.pen.On(kStationLayer).WithStyleHz();
  // The index is needed for the names of the neighbours. A station without a distance along the
  // line, or without a single ground point there, gets no flag, but the flags next to it still
  // name it.
  for (std::size_t i = 0; i < route.platforms.size(); ++i) {
    const auto metres = MetresAtStation(route.platforms[i]);
    if (const auto ground = metres ? GroundPointAt(*this, sheet.X(*metres)) : std::nullopt)
      DrawFlag(sheet, pen, *ground, TextsOfStation(*this, i));
  }
}
