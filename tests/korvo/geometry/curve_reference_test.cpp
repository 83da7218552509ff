// Random polylines with arcs and repeated vertices at survey coordinates, against a reference that knows only the
// centre and radius of each arc, works in long double and tries every segment.
#include <gmock/gmock.h>

#include <complex>
#include <random>

#include "korvo/geometry/curve.h"

namespace {

using Real = long double;
using Point = std::complex<Real>;

// At 39.5 million the spacing of doubles is about 7e-9, so the tolerance of 1e-7 used below is
// only some 13 steps wide. Local() takes the site off in long double, which keeps the reference
// itself close to zero and exact.
constexpr KdGePoint3d kSite{39512345.678, 3456789.012};
constexpr Real kTurn = 2 * std::numbers::pi_v<Real>;

Point Local(const KdGePoint3d& p) { return {Real(p.x) - kSite.x, Real(p.y) - kSite.y}; }

// A segment between two different points; equal ones would divide by zero in Fraction() and
// Center(). A sweep of 0 means straight, a positive one turns counterclockwise.
struct Piece {
  Point from, to;
  Real sweep;

  // Goes from the middle of the chord to its left by half the chord over tan(sweep / 2). From (0,
  // 0) to (2, 0) with a quarter turn that is 1, so the centre is (1, 1). Beyond a half turn the
  // tangent is negative and the centre changes sides. A straight piece has no centre, so callers
  // test sweep first.
  Point Center() const { return (from + to) / Real(2) + (to - from) * Point(0, 1 / std::tan(sweep / 2) / 2); }
  Real Radius() const { return std::abs(from - Center()); }
  Real Length() const { return sweep == 0 ? std::abs(to - from) : std::abs(sweep) * Radius(); }
  Point At(Real t) const {
    return sweep == 0 ? from + (to - from) * t : Center() + (from - Center()) * std::polar(Real(1), sweep * t);
  }
  // Of the foot on the whole line or circle; 0 to 1 on the piece.
  Real Fraction(Point p) const {
    // The real part of the quotient is the position along the segment, the imaginary part the
    // distance to its left, both in segment lengths; Crossings() uses the latter.
    if (sweep == 0) return ((p - from) / (to - from)).real();
    // The angle is counted from the start in the direction of travel and wrapped to 0 up to a full
    // turn, so it is never negative. A point a quarter turn before the start of a quarter circle
    // gives 3, not -1.
    const Real angle = std::arg((p - Center()) / (from - Center())) * (sweep < 0 ? -1 : 1);
    return (angle < 0 ? angle + kTurn : angle) / std::abs(sweep);
  }
  bool Spans(Point p) const { return Fraction(p) >= 0 && Fraction(p) <= 1; }
  Real Gap(Point p) const {
    return Spans(p) ? std::abs(p - At(Fraction(p))) : std::min(std::abs(p - from), std::abs(p - to));
  }
};

// Of the whole lines and circles.
std::vector<Point> Crossings(const Piece& a, const Piece& b) {
  // After this swap a is the straight one of a mixed pair, and a straight b means that both are
  // straight.
  if (a.sweep != 0 && b.sweep == 0) return Crossings(b, a);
  if (b.sweep == 0) {
    // Signed distances of both ends of a from the line of b; the crossing divides a in their
    // ratio. With 1 and -3 it lies at 1 / (1 + 3), a quarter of the way.
    const Real before = ((a.from - b.from) / (b.to - b.from)).imag(),
               after = ((a.to - b.from) / (b.to - b.from)).imag();
    return {a.At(before / (before - after))};
  }
  // For a line and a circle, the middle of the chord is the foot of the centre on the line. Two
  // circles replace both values below.
  Point middle = a.At(a.Fraction(b.Center())), along = a.to - a.from;
  if (a.sweep != 0) {
    const Point apart = a.Center() - b.Center();
    // The common chord crosses the line of centres here. With radii 4 for b and 3 for a and
    // centres 5 apart, the factor is 1.28 / 2, so the middle is 3.2 from b and half the chord is
    // sqrt(16 - 10.24) = 2.4.
    middle =
        b.Center() + apart * (1 + (b.Radius() * b.Radius() - a.Radius() * a.Radius()) / std::norm(apart)) / Real(2);
    along = apart * Point(0, 1);
  }
  const Real square = b.Radius() * b.Radius() - std::norm(middle - b.Center());
  if (square < 0) return {};
  along *= std::sqrt(square) / std::abs(along);
  return {middle - along, middle + along};
}

class RandomCurves : public testing::TestWithParam<int> {
 protected:
  double Uniform(double from, double to) { return std::uniform_real_distribution(from, to)(random_); }
  KdGePoint3d Somewhere() { return kSite + KdGeVector3d{Uniform(-400, 400), Uniform(-400, 400)}; }

  KdGeCurve Walk(int count) {
    std::vector<KdGeVertex> vertices;
    for (KdGePoint3d at = Somewhere(); count-- > 0;) {
      // A bulge is the tangent of a quarter of the sweep. Two choices in five are straight, and
      // the last gives arcs that are almost straight.
      const double bulges[] = {0, 0, Uniform(-2, 2), Uniform(-0.3, 0.3), Uniform(1e-4, 1e-3)};
      vertices.push_back({at, bulges[random_() % std::size(bulges)]});
      // One time in four the position stays, so the next vertex repeats this one.
      if (random_() % 4 != 0) at += KdGeVector3d::polar(Uniform(0, kTwoPi), Uniform(0.5, 150));
    }
    return KdGeCurve::polyline(vertices, random_() % 3 == 0);
  }

  static std::vector<Piece> Pieces(const KdGeCurve& curve) {
    std::vector<Piece> pieces;
    const auto& vertices = curve.vertices();
    // The last vertex of an open curve starts no segment; on a closed one it leads back to the
    // first.
    for (size_t i = 0; i + !curve.isClosed() < vertices.size(); ++i) {
      const Point from = Local(vertices[i].point), to = Local(vertices[(i + 1) % vertices.size()].point);
      if (from != to) pieces.push_back({from, to, 4 * std::atan(Real(vertices[i].bulge))});
    }
    return pieces;
  }

  // The order of these members matters: Walk() draws from random_, and pieces_ is cut from curve_.
  std::mt19937 random_{static_cast<unsigned>(GetParam())};
  KdGeCurve curve_ = Walk(150);
  std::vector<Piece> pieces_ = Pieces(curve_);
};

TEST_P(RandomCurves, AgreeOnDistancesTangentsAndExtents) {
  Real before = 0;
  KdGeExtents sampled;
  for (const Piece& piece : pieces_) {
    // Keeping away from the ends leaves room for the difference quotient below, which reaches 1e-3
    // to either side, and avoids corners with two tangents.
    const Real t = Uniform(0.01, 0.99), distance = before + t * piece.Length();
    const KdGePoint3d point = curve_.pointAtDist(distance).value();
    EXPECT_LT(std::abs(Local(point) - piece.At(t)), 1e-7);
    EXPECT_NEAR(curve_.distAtPoint(point).value(), distance, 1e-7);

    const Point step = piece.At(t + 1e-3) - piece.At(t - 1e-3);
    const KdGeVector3d tangent = curve_.firstDerivAt(point).value();
    EXPECT_LT(std::abs(Point(tangent.x, tangent.y) - step / std::abs(step)), 1e-6);
    EXPECT_FALSE(curve_.distAtPoint(point + tangent.left() * 1e-5));

    for (int i = 0; i <= 200; ++i) sampled.add(KdGePoint3d(piece.At(i / 200.0).real(), piece.At(i / 200.0).imag()));
    before += piece.Length();
  }
  EXPECT_NEAR(curve_.length(), before, 1e-7);
  // Samples can miss the outermost point of an arc, hence the wider tolerance: on a half circle of
  // radius 75 by up to 0.0023. Only sizes are compared, as the samples are relative to the site.
  EXPECT_NEAR(curve_.extents().width(), sampled.width(), 0.05);
  EXPECT_NEAR(curve_.extents().height(), sampled.height(), 0.05);
}

TEST_P(RandomCurves, AgreeOnTheClosestPoint) {
  for (int i = 0; i < 100; ++i) {
    const KdGePoint3d from = Somewhere(), closest = curve_.closestPointTo(from).value();
    Real gap = 1e9;
    for (const Piece& piece : pieces_) gap = std::min(gap, piece.Gap(Local(from)));
    EXPECT_NEAR(from.distanceTo(closest), gap, 1e-7);
    EXPECT_TRUE(curve_.firstDerivAt(closest));
    EXPECT_TRUE(curve_.touches(KdGeExtents::around(from, gap * 1.001)));
    // The corners of this box are 0.7 * sqrt(2), or 0.99, of the gap away, so even they stay short
    // of the curve.
    EXPECT_FALSE(curve_.touches(KdGeExtents::around(from, gap * 0.7)));
  }
}

TEST_P(RandomCurves, AgreeOnIntersections) {
  // A line through the curve's own midpoint has to meet it, so the total at the end cannot be 0
  // unless crossings are lost.
  const KdGePoint3d through = curve_.pointAtDist(curve_.length() / 2).value();
  const KdGeVector3d far = KdGeVector3d::polar(Uniform(0, kTwoPi), 1e6);
  size_t total = 0;
  for (const KdGeCurve& other : {Walk(10), Walk(200), KdGeCurve::line(through - far, through + far)}) {
    std::vector<Point> expected;
    for (const Piece& b : Pieces(other))
      for (const Piece& a : pieces_)
        for (const Point p : Crossings(a, b))
          if (a.Spans(p) && b.Spans(p)) expected.push_back(p);

    const auto found = curve_.intersectWith(other);
    EXPECT_EQ(found.size(), expected.size());
    // Strictly growing distances demand the order along the curve and no crossing reported twice.
    double previous = 0;
    for (const KdGePoint3d& point : found) {
      EXPECT_TRUE(std::ranges::any_of(expected, [&](Point p) { return std::abs(p - Local(point)) < 1e-6; }));
      EXPECT_TRUE(other.distAtPoint(point));
      const double distance = curve_.distAtPoint(point).value();
      EXPECT_GT(distance, previous);
      previous = distance;
    }
    total += found.size();
  }
  EXPECT_GT(total, 0u);
}

TEST_P(RandomCurves, MeetAProbeThroughAVertexThereOnce) {
  for (const KdGeVertex& vertex : curve_.vertices()) {
    // Half lengths from 1 to 1e9. Both segments at the vertex contain the crossing, which must be
    // neither doubled nor lost between them.
    const KdGeVector3d far = KdGeVector3d::polar(Uniform(0, kTwoPi), std::pow(10, Uniform(0, 9)));
    const KdGeCurve probe = KdGeCurve::line(vertex.point - far, vertex.point + far);
    const auto isThere = [&](const KdGePoint3d& p) { return p.distanceTo(vertex.point) < 1e-3; };
    EXPECT_EQ(std::ranges::count_if(curve_.intersectWith(probe), isThere), 1) << far.length();
    EXPECT_EQ(std::ranges::count_if(probe.intersectWith(curve_), isThere), 1) << far.length();
  }
}

// The end of the range is excluded: seeds 1 to 5.
INSTANTIATE_TEST_SUITE_P(Seeds, RandomCurves, testing::Range(1, 6));

}  // namespace
