/*
 * Builds one plan and one profile with many kinds of element, at fixed chainages that tests can
 * rely on. RichRoute sets up the points, the left line and the plan elements; FillRichProfile
 * fills a profile that the caller already has. Both go through small helpers that start from
 * ElementAt and then set only the members that matter here.
 */
#include "tests/ferrana/support/rich_design.h"

#include "tests/ferrana/support/elements.h"
#include "tests/ferrana/support/routes.h"

namespace {

constexpr double kSpacing = 14;

CAssistLine MiddleSiding(double stake, double endStake, LinePosition type, std::string code) {
  CAssistLine line = SidingAlong(stake, endStake, Side::Left, std::move(code));
  line.type = type;
  // Half of the track spacing, 14 / 2 = 7 m, puts the siding midway between the two lines.
  line.distance = kSpacing / 2;
  return line;
}

CPlatform IslandAt(double stake, std::string name) {
  auto platform = ElementAt<CPlatform>(stake, std::move(name));
  platform.type = PlatformType::Island;
  platform.leftWidth = platform.rightWidth = 5.5;
  return platform;
}

COffsetPoint BesideFirstStraight(double stake, double offset) {
  auto point = ElementAt<COffsetPoint>(stake, "1号");
  point.position = {stake, 0};
  // The first straight runs along the X axis, so its chainage serves as x, and a positive offset
  // lands at negative y: 660 with 20 gives (660, -20).
  point.SetOffset({stake, -offset}, offset);
  return point;
}

// Adds an element at the chainage, and gives its members these values.
template <class Element, class... Values>
void Add(std::vector<Element>& list, double stake, std::pair<Values Element::*, Values>... members) {
  // Each value must have exactly the type of its member, or the template arguments are not
  // deduced: 76.0 for a double, not 76. With no pairs the element is added as ElementAt made it.
  Element& element = list.emplace_back(ElementAt<Element>(stake, "名称"));
  ((element.*members.first = members.second), ...);
}

}  // namespace

CPlaneRoute RichRoute() {
  using enum CrossoverDirection;
  CPlaneRoute route = RouteThrough({{0, 0}, {1200, 0}, {1600, 300}, {2400, 300}, {2800, 700}});
  // One spacing for each leg between points: five points make four legs.
  route.CreateLeftLine(std::vector(4, kSpacing));
  // The chainage drops from 2300 back to 2295, so the values between them occur twice along the
  // line.
  route.fieldChains = FieldChains({{.before = 2300, .after = 2295}});
  route.platforms = {IslandAt(200, "西站"), IslandAt(2200, "东站")};
  route.bridges = {BridgeOver(900, 1000)};
  route.turnBackLines = {MiddleSiding(20, 100, LinePosition::TurnBackLine, "ZF")};
  route.stopLines = {MiddleSiding(400, 600, LinePosition::StopLine, "TC")};
  route.crossovers = {CrossoverBetween(kOnRightLine, OnSiding(IntersectType::Turnout), 337, ForwardLeft),
                      CrossoverAt(700), CrossoverAt(1850, ForwardLeft, CrossoverType::Scissors),
                      CrossoverAt(2000, ForwardLeft, CrossoverType::Shortened)};
  route.contacts = {ElementAt<CContact>(1050, "联络通道")};
  route.stakeAdditions = {ElementAt<CSection>(650, "加桩")};
  route.holes = {BesideFirstStraight(660, 20)};
  route.piers = {BesideFirstStraight(950, 8)};
  for (const double stake : {0, 1000, 2000, 3000}) {
    // Rises by 1 m per kilometre, 75 to 78, while the left ground stays at 76; the two are equal
    // at 1000 only.
    Add(route.rightGroundPoints, stake, std::pair(&CElevData::elevation, 75 + stake / 1000));
    Add(route.leftGroundPoints, stake, std::pair(&CElevData::elevation, 76.0));
  }
  return route;
}

void FillRichProfile(CVerticalData& profile) {
  using std::pair;
  // Only the nodes and the ground points are replaced. The other lists are appended to, so a
  // second call on the same profile would double their items.
  profile.OwnLine().ClearNodes();
  for (const KdGePoint3d point : {KdGePoint3d{0, 60}, {600, 66}, {1200, 58}, {2000, 64}, {2800, 60}})
    profile.OwnLine().nodes.push_back({.point = point, .radius = 5000, .l1 = 0, .l2 = 0});

  profile.groundPoints.clear();
  for (const double stake : {0, 1500, 3000}) {
    Add(profile.groundPoints, stake, pair(&CGroundLine::elevation, 75 + stake / 1000));
    Add(profile.upperLimits, stake, pair(&CStructLimited::heightDifference, 5.2));
    Add(profile.lowerLimits, stake, pair(&CStructLimited::heightDifference, -1.4));
  }
  // At 500 the ground is at 75.5 and the straight grade from 60 to 66 is at 65, so the pipe at 72
  // lies between them.
  Add(profile.pipes, 500, pair(&CEPipe::elevation, 72.0));
  Add(profile.parallelPipes, 700, pair(&CParallelEPipe::endStake, 900.0), pair(&CParallelEPipe::startElevation, 70.0),
      pair(&CParallelEPipe::endElevation, 71.0), pair(&CParallelEPipe::height, 2.0));
  Add(profile.pileFoundations, 1400, pair(&CStakeBase::topElevation, 73.0), pair(&CStakeBase::bottomElevation, 65.0),
      pair(&CStakeBase::pileCount, 3), pair(&CStakeBase::spacing, 8.0));
  Add(profile.constructionMethods, 0, pair(&CConstructionMethod::endStake, 1000.0),
      pair(&CConstructionMethod::method, std::string("盾构法")));
  Add(profile.controlPoints, 1700, pair(&CControlPoint::elevation, 68.0));
  Add(profile.roadsAndRivers, 2500);
}
