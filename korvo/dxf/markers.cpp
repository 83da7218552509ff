#include "korvo/dxf/markers.h"

#include <algorithm>
#include <map>

namespace dxf {
namespace {

// It takes the groups with its codes. The first one after the common subclass takes all that no other does.
struct Subclass {
  std::string_view marker;
  std::vector<int> codes;
};
using Subclasses = std::vector<Subclass>;

const Subclass kEntity{kEntityMarker, {6, 8, 48, 60, 62, 67, 284, 347, 348, 370, 390, 410, 420, 430, 440}};

const std::map<std::string_view, std::string_view> kTableMarkers = {
    {"VPORT", "AcDbViewportTableRecord"},     {"LTYPE", "AcDbLinetypeTableRecord"},
    {"LAYER", "AcDbLayerTableRecord"},        {"STYLE", "AcDbTextStyleTableRecord"},
    {"VIEW", "AcDbViewTableRecord"},          {"UCS", "AcDbUCSTableRecord"},
    {"APPID", "AcDbRegAppTableRecord"},       {"DIMSTYLE", "AcDbDimStyleTableRecord"},
    {"BLOCK_RECORD", "AcDbBlockTableRecord"},
};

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

Subclasses polylineSubclasses(int flags) {
  if (flags & PolylineFlag::FaceMesh) return {{"AcDbPolyFaceMesh"}};
  if (flags & PolylineFlag::Mesh) return {{"AcDbPolygonMesh"}};
  return {{flags & PolylineFlag::Spatial ? "AcDb3dPolyline" : "AcDb2dPolyline"}};
}

Subclasses vertexSubclasses(int flags) {
  const auto vertex = [](std::string_view marker) {
    return Subclasses{{"AcDbVertex"}, {marker, {10, 20, 30, 40, 41, 42, 50, 70}}};
  };
  if (flags & VertexFlag::Mesh)
    return vertex(flags & VertexFlag::FaceMesh ? "AcDbPolyFaceMeshVertex" : "AcDbPolygonMeshVertex");
  if (flags & VertexFlag::FaceMesh) return {{"AcDbFaceRecord"}};
  return vertex(flags & VertexFlag::Spatial ? "AcDb3dPolylineVertex" : "AcDb2dVertex");
}

Subclasses dimensionSubclasses(int flags) {
  constexpr std::string_view kByType[] = {
      "AcDbAlignedDimension", "AcDbAlignedDimension",       "AcDb2LineAngularDimension", "AcDbDiametricDimension",
      "AcDbRadialDimension",  "AcDb3PointAngularDimension", "AcDbOrdinateDimension"};
  const int type = std::min(flags & DimensionType::Mask, DimensionType::Ordinate);
  Subclasses subclasses{{"AcDbDimension"},
                        {kByType[type], {13, 23, 33, 14, 24, 34, 15, 25, 35, 16, 26, 36, 40, 50, 52}}};
  if (type == 0) subclasses.push_back({"AcDbRotatedDimension"});
  return subclasses;
}

std::optional<Subclasses> entitySubclasses(const Record& record) {
  const Group* flagGroup = findGroup(record.body, Code::Flags);
  const int flags = flagGroup ? parseInteger(flagGroup->value).value_or(0) : 0;
  if (record.type == "POLYLINE") return polylineSubclasses(flags);
  if (record.type == "VERTEX") return vertexSubclasses(flags);
  if (record.type == "DIMENSION") return dimensionSubclasses(flags);
  const auto found = kEntitySubclasses.find(record.type);
  return found == kEntitySubclasses.end() ? std::nullopt : std::optional(found->second);
}

void sortInto(const Subclass& common, Subclasses subclasses, std::vector<Group>& body) {
  subclasses.insert(subclasses.begin(), common);
  const auto homeOf = [&](const Group& group) {
    const auto home =
        std::ranges::find_if(subclasses, [&](auto& s) { return std::ranges::count(s.codes, group.code); });
    return home != subclasses.end() ? &*home : &subclasses[subclasses.size() > 1];
  };
  std::vector<Group> sorted;
  for (const Subclass& subclass : subclasses) {
    sorted.push_back({Code::Marker, subclass.marker});
    for (const Group& group : body)
      if (group.code != Code::Marker && homeOf(group) == &subclass) sorted.push_back(group);
  }
  body = std::move(sorted);
}

bool isWellMarked(const Record& record) {
  const Groups specific = record.specific();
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
    sortInto({kTableRecordMarker}, {{marker}}, record.body);
    return true;
  }
  auto subclasses = entitySubclasses(record);
  if (subclasses) sortInto(kEntity, std::move(*subclasses), record.body);
  return subclasses.has_value();
}

std::string_view markerOfTable(std::string_view table) {
  const auto found = kTableMarkers.find(table);
  return found == kTableMarkers.end() ? std::string_view() : found->second;
}

}  // namespace dxf
