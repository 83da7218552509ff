// Redrawing the whole profile sheet of a double line, with its undo step, as every grade-line command does.
#include <benchmark/benchmark.h>

#include "bench/long_route.h"
#include "ferrana/profile/model/vertical_servers.h"

namespace {

constexpr double kGradeLength = 400, kGroundStep = 20, kItemStep = 500;

// One of each kind.
void AddItems(CVerticalData& profile, double stake) {
  // Returning a reference lets the callers below set further fields on the stored item; a copy
  // would lose them.
  const auto add = [stake](auto& list) -> auto& {
    auto& item = list.emplace_back();
    item.stake = stake;
    item.name = "沿线设施";
    return item;
  };
  add(profile.pipes);
  add(profile.parallelPipes).endStake = stake + kItemStep / 2;
  add(profile.pileFoundations).topElevation = 75;
  add(profile.upperLimits).heightDifference = 5;
  add(profile.lowerLimits).heightDifference = 1.5;
  // Each stretch ends where the next one starts, so the methods cover the line without gaps,
  // whereas the parallel pipes cover half of each interval.
  add(profile.constructionMethods).endStake = stake + kItemStep;
  add(profile.controlPoints);
  add(profile.roadsAndRivers);
}

// Crests and sags of 100 m follow each other on both lines.
void Design(CVerticalData& profile, const CPlaneRoute& route) {
  profile.route.CopyFrom(route);
  const double length = route.GetRightLength();
  // Elevations alternate between 60 and 64, a grade of 1% over 400 m. At each inner node the grade
  // changes by 2%, and with a radius of 5000 that makes a vertical curve of 100 m.
  for (int i = 0; i * kGradeLength <= length; ++i)
    profile.right.nodes.push_back({.point = {i * kGradeLength, 60 + i % 2 * 4.0}, .radius = 5000, .l1 = 0, .l2 = 0});
  // Copied only once the right line has all its nodes.
  profile.left.CopyFrom(profile.right);
  // The ground stays between 77 and 83, above the grade line throughout.
  for (double stake = 0; stake <= length; stake += kGroundStep) {
    CGroundLine& point = profile.groundPoints.emplace_back();
    point.stake = stake;
    point.elevation = 80 + 3 * std::sin(stake / 300);
  }
  for (double stake = 0; stake <= length; stake += kItemStep) AddItems(profile, stake);
}

void RedrawProfile(benchmark::State& state) {
  // Two databases are at work: the plan holds the route, and the profile is stored and drawn in a
  // separate one.
  const BenchPlan plan(LongRoute(static_cast<int>(state.range())));
  KdDbDatabase drawing;
  // The new database has no profile yet, hence Create. Both servers are temporaries that close
  // with this statement, before undo is enabled.
  Design(*CVerticalDataSvr(DataKind::RightVertical, OpenMode::Write, &drawing, IfMissing::Create),
         *CPlaneDataSvr(OpenMode::Read)->routes[0]);
  drawing.history().enable();

  for (auto _ : state) {
    // The server closes at the end of the statement, before the undo step ends.
    CVerticalDataSvr(DataKind::RightVertical, OpenMode::Write, &drawing)->Redraw();
    drawing.history().endStep();
  }
  state.counters["entities"] = static_cast<double>(drawing.modelSpace().entities().size());
}
BENCHMARK(RedrawProfile)->Arg(50)->Arg(100)->Arg(200)->Unit(benchmark::kMillisecond);

}  // namespace
