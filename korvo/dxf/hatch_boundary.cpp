/*
 * Turns the boundary of a hatch record into loops of vertices with bulges, and writes such loops
 * back. Reading cuts the groups into a piece for each loop, and a loop of edges into a piece for
 * each edge; a failure in a piece is passed up to the record's reader. Arcs become bulges, while
 * ellipses and splines become chains of short chords. Loops close by themselves, without repeating
 * their first vertex. Writing knows only polylines, so a loop read as edges is saved as one.
 */
#include "korvo/dxf/hatch_boundary.h"

#include <algorithm>

namespace dxf {
namespace {

constexpr int kLoopCount = 91, kLoopFlags = 92, kItemCount = 93, kEdgeType = 72, kSourceCount = 97, kHatchStyle = 75;
constexpr int kExternalLoop = 1, kPolylineLoop = 2;
enum class EdgeType { Line = 1, Arc, Ellipse, Spline };

// Each piece starts with a group of that code; what comes before the first is left out.
std::vector<Groups> piecesAt(Groups groups, int code) {
  std::vector<Groups> pieces;
  for (auto start = std::ranges::find(groups, code, &Group::code); start != groups.end();) {
    // The search starts one group later, so a piece has at least its opening group, and readLoop
    // and readEdge can rely on front().
    const auto end = std::ranges::find(start + 1, groups.end(), code, &Group::code);
    pieces.emplace_back(start, end);
    start = end;
  }
  return pieces;
}

Loop readVertices(FieldReader& file) {
  Loop loop;
  for (const Group& group : file.groups()) {
    if (group.code == 10) loop.push_back({{file.realOf(group)}});
    if (group.code == 20 && !loop.empty()) loop.back().point.y = file.realOf(group);
    if (group.code == 42 && !loop.empty()) loop.back().bulge = file.realOf(group);
  }
  return loop;
}

Loop readLine(FieldReader& file) {
  Loop line(2);
  file.planPoint(10, line[0].point);
  file.planPoint(11, line[1].point);
  return line;
}

// In radians; a negative sweep runs clockwise.
struct Turn {
  double start = 0, sweep = 0;
};

// A clockwise edge counts its angles clockwise too.
Turn readTurn(FieldReader& file) {
  double start = 0, end = kTwoPi;
  bool counterClockwise = true;
  file.angle(50, start);
  file.angle(51, end);
  file.flag(73, 1, counterClockwise);
  double sweep = kdgeNormalizeAngle(end - start);
  // A whole turn, 0° to 360°, normalizes to nothing, just as an empty one does. The raw difference
  // tells them apart: 360° is over half a turn, while 30° to 30° stays empty.
  if (sweep < KdGeContext::gTol.equalVector && std::abs(end - start) > kPi) sweep = kTwoPi;
  // Clockwise from 30° to 90° becomes a start of -30° and a sweep of -60°.
  return counterClockwise ? Turn{start, sweep} : Turn{-start, -sweep};
}

// In two halves, since no bulge describes a whole circle.
Loop readArc(FieldReader& file) {
  KdGeArc arc;
  file.planPoint(10, arc.center);
  file.real(40, arc.radius);
  const auto [start, sweep] = readTurn(file);
  // A bulge is the tangent of a quarter of the angle it spans, and each half spans sweep / 2. A
  // whole circle gives tan 45° = 1, two half circles.
  const double bulge = std::tan(sweep / 8);
  return {{arc.pointAtAngle(start), bulge},
          {arc.pointAtAngle(start + sweep / 2), bulge},
          {arc.pointAtAngle(start + sweep)}};
}

Loop readEllipse(FieldReader& file) {
  constexpr int kSteps = 48;
  // A file of bare edges would take hundreds of times its size in memory.
  constexpr std::size_t kLeastGroups = 8;
  if (file.groups().size() < kLeastGroups) return {};
  KdGePoint3d center, majorTip;
  double ratio = 1;
  file.planPoint(10, center);
  file.planPoint(11, majorTip);
  file.real(40, ratio);
  const KdGeVector3d major = majorTip - KdGePoint3d{};
  const auto [start, sweep] = readTurn(file);

  // The file gives the directions of the ends; the parameter of a direction lies in the same quadrant.
  const auto parameterOf = [&](double angle) {
    // With a ratio of 0.5, a direction of 45° has the parameter 63.4°. The remainder keeps whole
    // turns, so 405° gives 423.4°, and a full ellipse does not shrink to a point.
    return angle + std::remainder(std::atan2(std::sin(angle), ratio * std::cos(angle)) - angle, kTwoPi);
  };
  const double from = parameterOf(start), to = parameterOf(start + sweep);
  Loop chain;
  for (int i = 0; i <= kSteps; ++i) {
    const double t = std::lerp(from, to, static_cast<double>(i) / kSteps);
    chain.push_back({center + major * std::cos(t) + major.left() * (ratio * std::sin(t))});
  }
  return chain;
}

// Control points are homogeneous: x and y are multiplied by the weight, which is z.
struct Spline {
  std::size_t degree = 0;
  std::vector<double> knots;
  std::vector<KdGeVector3d> controls;

  // De Boor's algorithm, for knots[span] <= t <= knots[span + 1].
  KdGePoint3d at(std::size_t span, double t) const {
    // Only these degree + 1 controls shape the span, so span must be at least the degree and less
    // than the number of controls.
    std::vector<KdGeVector3d> d(controls.begin() + (span - degree), controls.begin() + (span + 1));
    for (std::size_t round = 1; round <= degree; ++round) {
      // Downwards, since d[j - 1] must still hold the value of the round before.
      for (std::size_t j = degree; j >= round; --j) {
        // For knots in ascending order, low is at most knots[span] and high at least knots[span +
        // 1], so a span of some length never divides by zero.
        const double low = knots[j + span - degree], high = knots[j + 1 + span - round];
        d[j] = d[j - 1] + (d[j] - d[j - 1]) * ((t - low) / (high - low));
      }
    }
    return {d[degree].x / d[degree].z, d[degree].y / d[degree].z};
  }
};

Loop readSpline(FieldReader& file) {
  constexpr int kStepsPerSpan = 8, kHighestDegree = 11;
  int degree = 3;
  file.integer(94, degree);
  Spline spline{.degree = static_cast<std::size_t>(std::clamp(degree, 1, kHighestDegree))};
  std::vector<double> weights;
  for (const Group& group : file.groups()) {
    if (group.code == 40) spline.knots.push_back(file.realOf(group));
    if (group.code == 42) weights.push_back(file.realOf(group));
  }
  Loop frame = readVertices(file);
  weights.resize(frame.size(), 1);
  for (std::size_t i = 0; i < frame.size(); ++i) {
    // readVertices took the weight for a bulge, as both have code 42.
    frame[i].bulge = 0;
    spline.controls.push_back(KdGeVector3d{frame[i].point.x, frame[i].point.y, 1} * weights[i]);
  }
  // The evaluation indexes the knots by this count: a cubic with 4 controls needs 8. Otherwise the
  // control points themselves serve as the chain.
  if (spline.knots.size() != frame.size() + spline.degree + 1) return frame;

  Loop chain;
  for (std::size_t span = spline.degree; span < frame.size(); ++span) {
    const double from = spline.knots[span], to = spline.knots[span + 1];
    // Repeated knots make empty spans, which are skipped. Later spans leave out their first point,
    // the last of the span before: two spans give 9 + 8 points.
    for (int i = chain.empty() ? 0 : 1; from < to && i <= kStepsPerSpan; ++i)
      chain.push_back({spline.at(span, std::lerp(from, to, static_cast<double>(i) / kStepsPerSpan))});
  }
  return chain;
}

Loop readEdge(FieldReader& file) {
  switch (static_cast<EdgeType>(file.integerOf(file.groups().front()))) {
    case EdgeType::Line: return readLine(file);
    case EdgeType::Arc: return readArc(file);
    case EdgeType::Ellipse: return readEllipse(file);
    case EdgeType::Spline: return readSpline(file);
  }
  file.fail();
  return {};
}

// Reads some of the groups of `file`, which fails when that does.
Loop readPiece(FieldReader& file, Groups piece, Loop (*read)(FieldReader&)) {
  FieldReader pieceFile(piece);
  Loop loop = read(pieceFile);
  if (!pieceFile.ok()) file.fail();
  return loop;
}

Loop readLoop(FieldReader& file) {
  // This flag settles what code 72 means below it: whether there are bulges in a polyline, the
  // type of an edge otherwise.
  if (file.integerOf(file.groups().front()) & kPolylineLoop) return readVertices(file);
  Loop loop;
  for (const Groups piece : piecesAt(file.groups(), kEdgeType)) {
    const Loop edge = readPiece(file, piece, readEdge);
    // Of two equal vertices the later stays, since it carries the bulge of the edge that starts
    // there.
    if (!loop.empty() && !edge.empty() && loop.back().point.isEqualTo(edge.front().point)) loop.pop_back();
    loop.insert(loop.end(), edge.begin(), edge.end());
  }
  // A circle comes as three vertices and is left with two, each with a bulge of 1.
  if (loop.size() > 1 && loop.back().point.isEqualTo(loop.front().point)) loop.pop_back();
  return loop;
}

}  // namespace

std::vector<Loop> readLoops(FieldReader& file) {
  // The pattern's groups follow the style. What comes before the first loop, such as the elevation
  // point, is dropped by piecesAt.
  const Groups boundary(file.groups().begin(), std::ranges::find(file.groups(), kHatchStyle, &Group::code));
  std::vector<Loop> loops;
  for (const Groups piece : piecesAt(boundary, kLoopFlags)) loops.push_back(readPiece(file, piece, readLoop));
  return loops;
}

void writeLoops(FieldWriter& file, const std::vector<Loop>& loops) {
  constexpr int kHasBulges = 72, kIsClosed = 73;
  file.integer(kLoopCount, static_cast<int>(loops.size()));
  for (const Loop& loop : loops) {
    // One curved segment makes all vertices of the loop write a bulge, 0 for the straight ones.
    const bool hasBulges = std::ranges::any_of(loop, [](const KdGeVertex& vertex) { return vertex.bulge != 0; });
    file.integer(kLoopFlags, withFlag(kPolylineLoop, kExternalLoop, &loop == &loops.front()));
    file.integer(kHasBulges, hasBulges);
    file.integer(kIsClosed, 1);
    file.integer(kItemCount, static_cast<int>(loop.size()));
    for (const KdGeVertex& vertex : loop) {
      file.planPoint(10, vertex.point);
      if (hasBulges) file.real(42, vertex.bulge);
    }
    file.integer(kSourceCount, 0);
  }
}

}  // namespace dxf
