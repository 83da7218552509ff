// The three kinds of polyline. The host knows one width for all segments; widths of single vertices are carried along.
#include <algorithm>

#include "korvo/dxf/entities.h"
#include "korvo/dxf/entity_kinds.h"
#include "korvo/dxf/markers.h"

namespace dxf {
namespace {

constexpr int kX = 10, kY = 20, kElevation = 38, kStartWidth = 40, kEndWidth = 41, kBulge = 42, kWidth = 43,
              kVertexCount = 90, kVertexId = 91;

struct Widths {
  double start = 0, end = 0;
  bool operator==(const Widths&) const = default;
};

// What a record says about its vertices.
struct Chain {
  // Both lists have one entry for each vertex, in the same order. Whoever adds to one must add to
  // the other, as later steps use one index for both.
  std::vector<KdGeVertex> vertices;
  std::vector<Widths> widths;

  // None when the widths vary.
  std::optional<double> uniformWidth() const {
    // The first start width is tried for both ends of each vertex: {2, 2}, {2, 2} gives 2, while a
    // lone {2, 3} gives none because it differs from {2, 2}. Without vertices the width is 0.
    const double first = widths.empty() ? 0 : widths.front().start;
    if (std::ranges::count(widths, Widths{first, first}) != std::ssize(widths)) return std::nullopt;
    return first;
  }
};

// All vertices stand in one flat list of groups: an X starts a vertex, and what comes before the
// next X belongs to it. A width for the whole polyline that is not 0 wins over the widths of
// single vertices.
Chain readLightChain(FieldReader& file) {
  Chain chain;
  double width = 0;
  file.real(kWidth, width);
  const auto count = std::ranges::count(file.groups(), kX, &Group::code);
  chain.vertices.reserve(count);
  chain.widths.reserve(count);
  for (const Group& group : file.groups()) {
    if (group.code == kX) {
      chain.vertices.push_back({{file.realOf(group)}});
      chain.widths.push_back({width, width});
    }
    // Groups before the first X have no vertex to go to, and back() of an empty list is undefined.
    if (chain.vertices.empty()) continue;
    if (group.code == kY) chain.vertices.back().point.y = file.realOf(group);
    if (group.code == kBulge) chain.vertices.back().bulge = file.realOf(group);
    if (group.code == kStartWidth && width == 0) chain.widths.back().start = file.realOf(group);
    if (group.code == kEndWidth && width == 0) chain.widths.back().end = file.realOf(group);
  }
  return chain;
}

void fileWidths(auto& file, auto& widths) {
  file.real(kStartWidth, widths.start, 0);
  file.real(kEndWidth, widths.end, 0);
}

// A vertex starts out with the polyline's own widths before its record is read. Followers of other
// types, such as the end mark, add nothing.
Chain readVertexChain(FieldReader& file, const Record& record) {
  Chain chain;
  Widths usual;
  fileWidths(file, usual);
  for (const Record& follower : record.followers) {
    if (follower.type != "VERTEX") continue;
    FieldReader vertexFile(follower.specific());
    KdGeVertex& vertex = chain.vertices.emplace_back();
    vertexFile.point(kX, vertex.point);
    vertexFile.real(kBulge, vertex.bulge);
    fileWidths(vertexFile, chain.widths.emplace_back(usual));
    // `vertexFile` ends with this pass, so its failure is handed on to the polyline's reader.
    if (!vertexFile.ok()) file.fail();
  }
  return chain;
}

// By how much the chain has been scaled; 1 when it has changed in another way.
double scaleBetween(const std::vector<KdGeVertex>& before, const auto& after) {
  // The ratio of each chord must agree with the first: chords of 2 and 4 that became 6 and 12 give
  // 3, but 6 and 4 give 1. Moving or turning the chain in plan gives 1 too. `after` needs at least
  // as many vertices as `before`.
  constexpr double kTolerance = 1e-6;
  const auto chord = [](const auto& vertices, std::size_t i) {
    return vertices[i].point.inPlan().distanceTo(vertices[i - 1].point.inPlan());
  };
  std::optional<double> scale;
  for (std::size_t i = 1; i < before.size(); ++i) {
    // Vertices that coincide in plan give no ratio; dividing by their distance could give infinity
    // or NaN.
    if (chord(before, i) <= kTolerance) continue;
    const double ratio = chord(after, i) / chord(before, i);
    if (scale && std::abs(ratio - *scale) > kTolerance * *scale) return 1;
    if (!scale) scale = ratio;
  }
  return scale && std::abs(*scale - 1) > kTolerance ? *scale : 1;
}

// Whether a record gives any vertex a width of its own. Most do not, and then need not be read.
bool hasOwnWidths(const Record& record) {
  // A light polyline has these codes among its own groups, the other kinds have them in their
  // vertex records too, so both places are searched.
  const auto isWidth = [](const Group& group) { return group.code == kStartWidth || group.code == kEndWidth; };
  return std::ranges::any_of(record.specific(), isWidth) ||
         std::ranges::any_of(record.followers,
                             [&](const Record& follower) { return std::ranges::any_of(follower.specific(), isWidth); });
}

// The widths to file with each vertex; none when `width` speaks for all.
std::vector<Widths> varyingWidths(Chain kept, const auto& vertices, double width) {
  // A width other than 0 holds for the whole polyline and replaces the old ones. With another
  // number of vertices, the old widths can no longer be matched by place. Otherwise they grow with
  // the chain: {1, 2} at scale 3 becomes {3, 6}.
  if (width != 0 || kept.uniformWidth() || kept.vertices.size() != vertices.size()) return {};
  const double scale = scaleBetween(kept.vertices, vertices);
  for (Widths& widths : kept.widths) widths = {widths.start * scale, widths.end * scale};
  return std::move(kept.widths);
}

void readVertexPolyline(FieldReader& file, const Record& record, KdDbVertexPolyline& polyline) {
  const Chain chain = readVertexChain(file, record);
  file.flag(Code::Flags, PolylineFlag::Closed, polyline.closed);
  // Varying widths also read as 0, so a draft of a polyline with width 0 looks for them in the
  // kept record.
  polyline.width = chain.uniformWidth().value_or(0);
  polyline.vertices.reserve(chain.vertices.size());
  for (std::size_t i = 0; i < chain.vertices.size(); ++i)
    polyline.vertices.push_back(
        {chain.vertices[i], (record.followers[i].integer(Code::Flags) & VertexFlag::SplineControl) != 0});
}

// `elevation` is none for a 3D polyline.
void draftVertexPolyline(Draft& draft, const Record& kept, const KdDbVertexPolyline& polyline,
                         std::optional<double> elevation) {
  FieldWriter& file = draft.specific;
  // Starts from the kept flags, so that bits which are not set or cleared here stay as they were.
  const int flags = withFlag(kept.integer(Code::Flags) & ~(PolylineFlag::Mesh | PolylineFlag::FaceMesh),
                             PolylineFlag::Spatial, !elevation);
  file.subclass(elevation ? "AcDb2dPolyline" : "AcDb3dPolyline");
  file.integer(66, 1);
  file.point(kX, {0, 0, elevation.value_or(0)});
  file.integer(Code::Flags, withFlag(flags, PolylineFlag::Closed, polyline.closed));
  const Widths usual{polyline.width, polyline.width};
  fileWidths(file, usual);

  FieldReader keptFile(kept.specific());
  const auto widths = polyline.width == 0 && hasOwnWidths(kept)
                          ? varyingWidths(readVertexChain(keptFile, kept), polyline.vertices, polyline.width)
                          : std::vector<Widths>();
  for (std::size_t i = 0; i < polyline.vertices.size(); ++i) {
    const auto& vertex = polyline.vertices[i];
    const Record& keptVertex = keptFollower(kept, i, polyline.vertices.size());
    const int vertexFlags = withFlag(keptVertex.integer(Code::Flags), VertexFlag::Spatial, !elevation);
    // `widths` is either empty or exactly as long as the vertices, since varyingWidths gives none
    // for any other count.
    const Widths own = widths.empty() ? Widths{} : widths[i];
    FieldWriter& vertexFile = draft.followers.emplace_back(startDraft("VERTEX", polyline, keptVertex)).specific;
    vertexFile.subclass("AcDbVertex");
    vertexFile.subclass(elevation ? "AcDb2dVertex" : "AcDb3dPolylineVertex");
    vertexFile.point(kX, vertex.point);
    fileWidths(vertexFile, own);
    vertexFile.real(kBulge, vertex.bulge, 0);
    vertexFile.integer(Code::Flags, withFlag(vertexFlags, VertexFlag::SplineControl, vertex.isSplineControl));
  }
  addEndMark(draft, polyline);
}

}  // namespace

void readFields(FieldReader& file, const Record&, KdDbPolyline& polyline) {
  Chain chain = readLightChain(file);
  bool closed = false;
  file.flag(Code::Flags, PolylineFlag::Closed, closed);
  file.real(kElevation, polyline.elevation);
  polyline.width = chain.uniformWidth().value_or(0);
  polyline.shape = KdGeCurve::polyline(std::move(chain.vertices), closed);
}

void draftFields(Draft& draft, const Record& kept, const KdDbPolyline& polyline) {
  const auto& vertices = polyline.shape.vertices();
  FieldReader keptFile(kept.specific());
  const auto widths = polyline.width == 0 && hasOwnWidths(kept)
                          ? varyingWidths(readLightChain(keptFile), vertices, polyline.width)
                          : std::vector<Widths>();

  FieldWriter& file = draft.specific;
  file.subclass("AcDbPolyline");
  file.integer(kVertexCount, static_cast<int>(vertices.size()));
  file.integer(Code::Flags, withFlag(kept.integer(Code::Flags), PolylineFlag::Closed, polyline.shape.isClosed()));
  file.real(kWidth, polyline.width, 0);
  file.real(kElevation, polyline.elevation, 0);
  // Kept groups that are not superseded are written along with the new ones. These codes belong to
  // single vertices, so the old ones must go even where no new one is filed, as with the vertex
  // ids.
  for (const int code : {kX, kY, kStartWidth, kEndWidth, kBulge, kVertexId}) file.supersede(code);
  for (std::size_t i = 0; i < vertices.size(); ++i) {
    // The point must come first, as readLightChain gives widths and bulge to the vertex whose X
    // came last.
    file.planPoint(kX, vertices[i].point);
    if (!widths.empty()) fileWidths(file, widths[i]);
    file.real(kBulge, vertices[i].bulge, 0);
  }
}

void readFields(FieldReader& file, const Record& record, KdDb2dPolyline& polyline) {
  readVertexPolyline(file, record, polyline);
  // The elevation is the third coordinate of the polyline's own point, where draftVertexPolyline
  // files it.
  file.real(kX + 2 * Code::NextAxis, polyline.elevation);
}

void readFields(FieldReader& file, const Record& record, KdDb3dPolyline& polyline) {
  readVertexPolyline(file, record, polyline);
}

void draftFields(Draft& draft, const Record& kept, const KdDb2dPolyline& polyline) {
  draftVertexPolyline(draft, kept, polyline, polyline.elevation);
}

void draftFields(Draft& draft, const Record& kept, const KdDb3dPolyline& polyline) {
  // Having no elevation selects the markers and the flag of a 3D polyline.
  draftVertexPolyline(draft, kept, polyline, std::nullopt);
}

}  // namespace dxf
