// Queries on a winding centre line of 50 km at survey coordinates, ever more finely divided.
#include <benchmark/benchmark.h>

#include <random>

#include "korvo/geometry/curve.h"

namespace {

// At an x of about 39.5 million, neighbouring doubles lie about 7e-9 apart, so the queries run
// with the rounding of real survey coordinates.
constexpr KdGePoint3d kSite{39512345.678, 3456789.012};

// Every third segment is an arc.
KdGeCurve CentreLine(int64_t count) {
  // The step shrinks as the count grows, so the chords add up to 50 km either way: 5000 segments
  // of 10 m or 50,000 of 1 m.
  const double step = 50000.0 / count;
  std::vector<KdGeVertex> vertices;
  KdGePoint3d at = kSite;
  for (int64_t i = 0; i < count; ++i) {
    vertices.push_back({at, i % 3 == 0 ? step / 4000 : 0});
    // The heading depends on the distance covered, not on the index, so every count gives nearly
    // the same shape, swinging between -0.3 and 1.7 radians.
    at += KdGeVector3d::polar(0.7 + std::sin(i * step / 900), step);
  }
  return KdGeCurve::polyline(std::move(vertices));
}

// Anywhere along the line and up to 100 m beside it.
std::vector<KdGePoint3d> PointsBeside(const KdGeCurve& curve) {
  // A default-constructed engine has a fixed seed, so the same curve gets the same points in each
  // run.
  std::mt19937 random;
  std::uniform_real_distribution along(0.0, curve.length()), aside(-100.0, 100.0);
  std::vector<KdGePoint3d> points(4096);
  for (KdGePoint3d& point : points) point = *curve.pointAtDist(along(random)) + kYAxis * aside(random);
  return points;
}

void ClosestPoint(benchmark::State& state) {
  const KdGeCurve curve = CentreLine(state.range());
  const auto points = PointsBeside(curve);
  size_t next = 0;
  for (auto _ : state) benchmark::DoNotOptimize(curve.closestPointTo(points[next++ % points.size()]));
}
BENCHMARK(ClosestPoint)->Arg(5000)->Arg(50000);

void IntersectLongProbe(benchmark::State& state) {
  const KdGeCurve curve = CentreLine(state.range());
  const auto points = PointsBeside(curve);
  // Added and subtracted, this makes a probe of about 283 km, longer than the whole line.
  const KdGeVector3d far{-1e5, 1e5};
  size_t next = 0;
  for (auto _ : state) {
    const KdGePoint3d& through = points[next++ % points.size()];
    benchmark::DoNotOptimize(curve.intersectWith(KdGeCurve::line(through - far, through + far)));
  }
}
BENCHMARK(IntersectLongProbe)->Arg(5000)->Arg(50000);

void BuildLineAndQueryOnce(benchmark::State& state) {
  for (auto _ : state)
    benchmark::DoNotOptimize(KdGeCurve::line(kSite, kSite + kXAxis * 50).closestPointTo(kSite + KdGeVector3d{9, 9}));
}
BENCHMARK(BuildLineAndQueryOnce);

}  // namespace
