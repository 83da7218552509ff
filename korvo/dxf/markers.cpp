/*
 * Divides a record's groups among subclass markers, going by the record's type and, for polylines,
 * vertices and dimensions, also by its flags. addMissingMarkers leaves a well-marked record alone,
 * then tries the table markers and after them the entity subclasses, and sortInto rebuilds the
 * body from the list so chosen. The lists are static, so the references and pointers that the
 * functions hand on stay valid.
 */
#include "korvo/dxf/markers.h"

#include <algorithm>
#include <array>
#include <map>

namespace dxf {
namespace {

// It takes the groups with its codes. The first one after the common subclass takes all that no other does.
struct Subclass {
  std::string_view marker;
  std::vector<int> codes;
};
using Subclasses = std::vector<Subclass>;

// These codes are tested first, so a code added here is taken away from the subclasses of all
// entity types below.
const Subclass kEntity{kEntityMarker, {6, 8, 48, 60, 62, 67, 284, 347, 348, 370, 390, 410, 420, 430, 440}};

const std::map<std::string_view, std::string_view> kTableMarkers = {
    {"VPORT", "AcDbViewportTableRecord"},     {"LTYPE", "AcDbLinetypeTableRecord"},
    {"LAYER", "AcDbLayerTableRecord"},        {"STYLE", "AcDbTextStyleTableRecord"},
    {"VIEW", "AcDbViewTableRecord"},          {"UCS", "AcDbUCSTableRecord"},
    {"APPID", "AcDbRegAppTableRecord"},       {"DIMSTYLE", "AcDbDimStyleTableRecord"},
    {"BLOCK_RECORD", "AcDbBlockTableRecord"},
};

// An arc's 50 and 51 go under AcDbArc, while its centre and radius fall to AcDbCircle. The empty
// list of SEQEND leaves its groups in the common subclass, whereas a type that is not listed is
// not sorted at all.
const std::map<std::string_view, Subclasses> kEntitySubclasses = {
    {"3DFACE", {{"AcDbFace"}}},
    {"ARC", {{"AcDbCircle"}, {"AcDbArc", {50, 51}}}},
    {"ATTDEF", {{"AcDbText"}, {"AcDbAttributeDefinition", {2, 3, 70, 73, 74}}}},
    {"ATTRIB", {{"AcDbText"}, {"AcDbAttribute", {2, 70, 73, 74}}}},
    {"BLOCK", {{"AcDbBlockBegin"}}},
    {"CIRCLE", {{"AcDbCircle"}}},
    {"ELLIPSE", {{"AcDbEllipse"}}},
    {"ENDBLK", {{"AcDbBlockEnd"}}},
    {"HATCH", {{"AcDbHatch"}}},
    {"INSERT", {{"AcDbBlockReference"}}},
    {"LEADER", {{"AcDbLeader"}}},
    {"LINE", {{"AcDbLine"}}},
    {"LWPOLYLINE", {{"AcDbPolyline"}}},
    {"MTEXT", {{"AcDbMText"}}},
    {"POINT", {{"AcDbPoint"}}},
    {"SEQEND", {}},
    {"SHAPE", {{"AcDbShape"}}},
    {"SOLID", {{"AcDbTrace"}}},
    {"SPLINE", {{"AcDbSpline"}}},
    {"TEXT", {{"AcDbText"}, {"AcDbText", {73}}}},
    {"TRACE", {{"AcDbTrace"}}},
    {"VIEWPORT", {{"AcDbViewport"}}},
};

const Subclasses& polylineSubclasses(int flags) {
  static const Subclasses kFaceMesh{{"AcDbPolyFaceMesh"}}, kMesh{{"AcDbPolygonMesh"}}, kSpatial{{"AcDb3dPolyline"}},
      kFlat{{"AcDb2dPolyline"}};
  // The order decides when several bits are set, and other bits do not matter: 65 is a face mesh,
  // 9 is spatial and 1 is flat.
  if (flags & PolylineFlag::FaceMesh) return kFaceMesh;
  if (flags & PolylineFlag::Mesh) return kMesh;
  return flags & PolylineFlag::Spatial ? kSpatial : kFlat;
}

const Subclasses& vertexSubclasses(int flags) {
  const auto vertex = [](std::string_view marker) {
    return Subclasses{{"AcDbVertex"}, {marker, {10, 20, 30, 40, 41, 42, 50, 70}}};
  };
  static const Subclasses kFaceMeshVertex = vertex("AcDbPolyFaceMeshVertex"),
                          kMeshVertex = vertex("AcDbPolygonMeshVertex"), kFace{{"AcDbFaceRecord"}},
                          kSpatialVertex = vertex("AcDb3dPolylineVertex"), kFlatVertex = vertex("AcDb2dVertex");
  // The two mesh bits have to be looked at together: 192 (128 + 64) is a corner of a face mesh, 64
  // alone a mesh vertex, and 128 alone a face.
  if (flags & VertexFlag::Mesh) return flags & VertexFlag::FaceMesh ? kFaceMeshVertex : kMeshVertex;
  if (flags & VertexFlag::FaceMesh) return kFace;
  return flags & VertexFlag::Spatial ? kSpatialVertex : kFlatVertex;
}

const Subclasses& dimensionSubclasses(int flags) {
  constexpr std::string_view kByType[] = {
      "AcDbAlignedDimension", "AcDbAlignedDimension",       "AcDb2LineAngularDimension", "AcDbDiametricDimension",
      "AcDbRadialDimension",  "AcDb3PointAngularDimension", "AcDbOrdinateDimension"};
  constexpr int kTypes = std::size(kByType);
  static const auto kSubclasses = [&] {
    std::array<Subclasses, kTypes> all;
    for (int type = 0; type < kTypes; ++type) {
      all[type] = {{"AcDbDimension"}, {kByType[type], {13, 23, 33, 14, 24, 34, 15, 25, 35, 16, 26, 36, 40, 50, 52}}};
      // A rotated dimension is an aligned one with a further marker, under which no groups come
      // because it lists no codes.
      if (type == 0) all[type].push_back({"AcDbRotatedDimension"});
    }
    return all;
  }();
  // The mask drops the higher bits, so 33 (32 + 1) is type 1, aligned. Types 7 to 15 have no entry
  // and are taken as ordinate, which keeps the index in range.
  return kSubclasses[std::min(flags & DimensionType::Mask, DimensionType::Ordinate)];
}

const Subclasses* entitySubclasses(const Record& record) {
  const Group* flagGroup = findGroup(record.body, Code::Flags);
  const int flags = flagGroup ? parseInteger(flagGroup->value).value_or(0) : 0;
  if (record.type == "POLYLINE") return &polylineSubclasses(flags);
  if (record.type == "VERTEX") return &vertexSubclasses(flags);
  if (record.type == "DIMENSION") return &dimensionSubclasses(flags);
  const auto found = kEntitySubclasses.find(record.type);
  return found == kEntitySubclasses.end() ? nullptr : &found->second;
}

// A group goes to the first subclass that lists its code, or else to the first after the common one.
void sortInto(const Subclass& common, const Subclasses& subclasses, std::vector<Group>& body) {
  const std::size_t count = 1 + subclasses.size();
  const auto subclassAt = [&](std::size_t i) -> const Subclass& { return i == 0 ? common : subclasses[i - 1]; };
  const auto homeOf = [&](const Group& group) {
    for (std::size_t i = 0; i < count; ++i)
      if (std::ranges::count(subclassAt(i).codes, group.code)) return i;
    // 1, the first subclass after the common one, or 0 when there is no other.
    return std::size_t{count > 1};
  };
  std::vector<std::size_t> homes(body.size());
  std::ranges::transform(body, homes.begin(), homeOf);
  std::vector<Group> sorted;
  sorted.reserve(body.size() + count);
  for (std::size_t i = 0; i < count; ++i) {
    sorted.push_back({Code::Marker, subclassAt(i).marker});
    // Groups keep their order within a subclass, which repeated codes such as the points of an
    // LWPOLYLINE depend on. Markers from the file are dropped, as new ones are written.
    for (std::size_t g = 0; g < body.size(); ++g)
      if (body[g].code != Code::Marker && homes[g] == i) sorted.push_back(body[g]);
  }
  body.assign(sorted.begin(), sorted.end());
}

bool isWellMarked(const Record& record) {
  const Groups specific = record.specific();
  // A layer found only among the specific groups shows that the markers divide the record wrongly,
  // so it is sorted again. A record without any layer passes.
  return !specific.empty() && record.body.front().code == Code::Marker &&
         (findGroup(record.common(), Code::Layer) || !findGroup(specific, Code::Layer));
}

}  // namespace

bool addMissingMarkers(Record& record) {
  if (isWellMarked(record)) return false;
  if (const std::string_view marker = markerOfTable(record.type); !marker.empty()) {
    // An old dimension style names its arrow blocks in groups that later versions do not allow there.
    if (record.type == "DIMSTYLE")
      std::erase_if(record.body, [](const Group& g) { return 5 <= g.code && g.code <= 7; });
    // The common marker lists no codes here, so all groups go under the table's own: a layer's 62
    // belongs there, though kEntity would claim it.
    sortInto({kTableRecordMarker}, {{marker}}, record.body);
    return true;
  }
  const Subclasses* subclasses = entitySubclasses(record);
  if (subclasses) sortInto(kEntity, *subclasses, record.body);
  return subclasses != nullptr;
}

std::string_view markerOfTable(std::string_view table) {
  const auto found = kTableMarkers.find(table);
  return found == kTableMarkers.end() ? std::string_view() : found->second;
}

}  // namespace dxf
