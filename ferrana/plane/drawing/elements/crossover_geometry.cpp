#include "ferrana/plane/drawing/elements/crossover_geometry.h"

#include "ferrana/cadutil/geometry.h"
#include "korvo/desktop/text.h"

namespace {

// Lays a track piece by piece, each tangent to the one before.
class TrackBuilder {
 public:
  TrackBuilder(const KdGePoint3d& start, const KdGeVector3d& heading) : vertices_{{start}}, heading_(heading) {}

  KdGePoint3d End() const { return vertices_.back().point; }
  KdGeCurve Shape() const { return KdGeCurve::polyline(vertices_); }

  TrackBuilder& Straight(double length) { return StraightTo(End() + heading_ * length); }
  TrackBuilder& StraightTo(const KdGePoint3d& point) {
    vertices_.push_back({point});
    return *this;
  }
  // Through `angle` about a centre on that side.
  TrackBuilder& Arc(double radius, Side side, double angle) {
    const double turn = TurnSign(side) * angle;
    vertices_.back().bulge = std::tan(turn / 4);
    vertices_.push_back({End() + heading_.rotated(turn / 2) * (2 * radius * std::sin(angle / 2))});
    heading_ = heading_.rotated(turn);
    return *this;
  }
  TrackBuilder& ArcTo(double radius, const KdGeVector3d& heading) {
    return Arc(radius, heading_.cross(heading).z < 0 ? Side::Right : Side::Left, heading_.angleTo(heading));
  }

 private:
  std::vector<KdGeVertex> vertices_;
  KdGeVector3d heading_;
};

// The side to which a train turns as it enters the crossover. Running backwards, the line's left is on its right.
Side TurnSide(CrossoverDirection direction) {
  using enum CrossoverDirection;
  return direction == ForwardLeft || direction == BackwardRight ? Side::Left : Side::Right;
}

// Of a straight siding, the way that `heading` runs. On a curve it is not the main line's.
KdGeVector3d DirectionAlong(const KdGeCurve& siding, const KdGeVector3d& heading) {
  const KdGeVector3d along = (siding.endPoint() - siding.startPoint()).normal();
  return along.dot(heading) < 0 ? -along : along;
}

bool JoinsByCurve(const CrossoverEnd& end) {
  return IsAssistLine(end.line) && end.join == IntersectType::Curve && end.arcRadius > 0;
}

std::optional<CrossoverTrack> TrackToMainLine(const CCrossover& crossover, const CrossoverSite& site,
                                              const KdGeVector3d& heading) {
  const bool curved = JoinsByCurve(crossover.start);
  TrackBuilder track(site.start, curved ? DirectionAlong(site.startLine, heading) : heading);
  if (curved) track.ArcTo(crossover.start.arcRadius, heading);

  const auto end = IntersectRayWithEntity(site.endLine, track.End(), heading);
  if (!end) return std::nullopt;
  const double span = track.End().distanceTo(*end);
  return CrossoverTrack{track.StraightTo(*end).Shape(), span};
}

std::optional<CrossoverTrack> TrackToSiding(const CCrossover& crossover, const CrossoverSite& site,
                                            const KdGeVector3d& heading) {
  const auto hit = IntersectLines(site.start, heading, site.endLine.startPoint(), site.endLine.endPoint());
  if (!hit) return std::nullopt;

  const KdGeVector3d toHit = *hit - site.start;
  TrackBuilder track(site.start, toHit.normal());
  if (!IsMainLine(crossover.start.line) || !JoinsByCurve(crossover.end))
    return CrossoverTrack{track.StraightTo(*hit).Shape(), toHit.length()};

  // The arc begins R tan(δ / 2) before the corner that it rounds.
  const KdGeVector3d along = DirectionAlong(site.endLine, toHit);
  const double radius = crossover.end.arcRadius, span = toHit.length() - radius * std::tan(toHit.angleTo(along) / 2);
  if (span < 0) return std::nullopt;
  return CrossoverTrack{track.Straight(span).ArcTo(radius, along).Shape(), span};
}

// Each arc turns by θ, so that with R = R1 + R2 and φ = α + θ the track crosses
//   D = (a1 + a2) sin α + R (cos α − cos φ) + s sin φ.
// With tan β = s / R this is cos(φ + β) = K cos β / R, where K = R cos α + (a1 + a2) sin α − D.
std::optional<double> ShortenedTurn(const CCrossover& crossover, double alpha, double spacing) {
  if (crossover.radius <= 0 || crossover.secondRadius <= 0) return std::nullopt;
  const double radii = static_cast<double>(crossover.radius) + crossover.secondRadius;
  const double beta = std::atan(crossover.intermediateStraight / radii);
  const double k =
      radii * std::cos(alpha) + (crossover.firstLength + crossover.secondLength) * std::sin(alpha) - spacing;
  const double cosine = k * std::cos(beta) / radii;
  if (!(std::abs(cosine) <= 1)) return std::nullopt;
  return std::acos(cosine) - alpha - beta;
}

}  // namespace

std::optional<double> TurnoutAngle(const std::string& turnoutNumber) {
  const double number = kdutLeadingReal(turnoutNumber);
  if (!(number > 0)) return std::nullopt;
  return std::atan(1 / number);
}

KdGeVector3d CrossoverHeading(const KdGeVector3d& tangent, CrossoverDirection direction, double angle) {
  return (IsForward(direction) ? tangent : -tangent).normal().rotated(TurnSign(TurnSide(direction)) * angle);
}

std::optional<CrossoverTrack> ComputeCrossoverTrack(const CCrossover& crossover, const CrossoverSite& site) {
  const auto alpha = TurnoutAngle(crossover.turnoutNumber);
  if (!alpha || site.endLine.isEmpty()) return std::nullopt;

  const KdGeVector3d heading = CrossoverHeading(site.tangent, crossover.direction, *alpha);
  if (IsAssistLine(crossover.end.line)) return TrackToSiding(crossover, site, heading);
  if (crossover.end.line == crossover.start.line) return std::nullopt;
  return TrackToMainLine(crossover, site, heading);
}

std::optional<KdGeCurve> ComputeShortenedTrack(const CCrossover& crossover, const CrossoverSite& site, double spacing) {
  const auto alpha = TurnoutAngle(crossover.turnoutNumber);
  const auto theta = alpha ? ShortenedTurn(crossover, *alpha, spacing) : std::nullopt;
  if (!theta) return std::nullopt;

  // With a negative turn the track would have to run backwards along both arcs.
  TrackBuilder track(site.start, CrossoverHeading(site.tangent, crossover.direction, *alpha));
  if (*theta <= 0) return track.Straight(spacing / std::sin(*alpha)).Shape();

  const Side across = Opposite(StakedSide(crossover.start.line));
  const Side turn = TurnSide(DirectionTowards(across, crossover.direction));
  return track.Straight(crossover.firstLength)
      .Arc(crossover.radius, turn, *theta)
      .Straight(crossover.intermediateStraight)
      .Arc(crossover.secondRadius, Opposite(turn), *theta)
      .Straight(crossover.secondLength)
      .Shape();
}
