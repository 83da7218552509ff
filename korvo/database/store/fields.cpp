/*
 * Shows each object's data members to a visitor by reference, in a fixed order with those of the
 * base class first, so that one list serves both for reading and for writing. Members are broken
 * down into reals, whole numbers and strings, while names of records, block ids, curves and vertex
 * lists go to calls of their own. The order is also the layout of the bytes in an image, which
 * carry no labels, so recording and restoring must walk the same list.
 */
#include "korvo/database/store/fields.h"

#include <optional>

#include "korvo/database/annotations.h"
#include "korvo/database/block.h"
#include "korvo/database/curves.h"
#include "korvo/database/custom_object.h"

namespace {

// Breaks members down into the few kinds that a visitor knows.
class Fields {
 public:
  explicit Fields(KdDbFieldVisitor& visit) : visit_(visit) {}

  // The comma fold runs from left to right, so the order of the arguments is the order of the
  // visits.
  void operator()(auto&... members) { (field(members), ...); }

  // The list as a list of anything else.
  template <class T>
  void each(std::vector<T>& list) {
    // The visitor may replace the count, and the list takes that size before its items are shown.
    // Restoring 3 items into a list of 5 drops two and then overwrites the rest; a visitor that
    // only looks leaves the size alone.
    auto size = list.size();
    field(size);
    list.resize(size);
    for (auto& item : list) field(item);
  }

  // Visits whether the optional has a value, and answers that.
  template <class T>
  bool presence(std::optional<T>& value) {
    // Works in both directions: a visitor that turns an absent value into a present one gets a
    // default value to fill, and one that does the opposite clears it.
    bool present = value.has_value();
    field(present);
    if (!present) value.reset();
    if (present && !value) value.emplace();
    return present;
  }

 private:
  void field(double& value) { visit_.real(value); }
  void field(std::string& value) { visit_.string(value); }
  void field(KdGePoint3d& point) { (*this)(point.x, point.y, point.z); }
  void field(KdGeVector3d& vector) { (*this)(vector.x, vector.y, vector.z); }
  void field(KdGeVertex& vertex) { (*this)(vertex.point, vertex.bulge); }
  void field(KdDbVertexPolyline::Vertex& vertex) { (*this)(vertex.point, vertex.bulge, vertex.isSplineControl); }
  void field(KdDbAttribute& attribute) {
    field(attribute.tag);
    // Runs the whole list of the text, so an attribute brings its own file data, layer and style
    // to the visitor.
    attribute.text.visitFields(visit_);
  }

  template <class T>
  requires std::is_integral_v<T> || std::is_enum_v<T>
  void field(T& value) {
    // Flags, enums and counts all pass through 32 bits and are written back, so a value must fit
    // in them to come through unchanged.
    auto number = static_cast<std::int32_t>(value);
    visit_.whole(number);
    value = static_cast<T>(number);
  }

  template <class T>
  void field(std::vector<T>& list) {
    each(list);
  }
  // Chosen over the template for this element type, so that a visitor can take a whole outline in
  // one call.
  void field(std::vector<KdGeVertex>& list) { visit_.vertices(list); }

  template <class T>
  void field(std::optional<T>& value) {
    if (presence(value)) field(*value);
  }

  KdDbFieldVisitor& visit_;
};

}  // namespace

// Calls each directly, since going through field would lead straight back here.
void KdDbFieldVisitor::vertices(std::vector<KdGeVertex>& list) { Fields{*this}.each(list); }

void KdDbObject::visitFields(KdDbFieldVisitor& visit) { visit.fileData(fileData_); }

// An object and its proxy show the same fields, so that undo can restore either from the other.
void KdDbCustomObject::visitFields(KdDbFieldVisitor& visit) {
  KdDbObject::visitFields(visit);
  visit.customObject(*this);
}

// One call after the file data, just as for a custom object, so the two line up when an image of
// one is restored into the other.
void KdDbProxyObject::visitFields(KdDbFieldVisitor& visit) {
  KdDbObject::visitFields(visit);
  visit.proxyBytes(bytes);
}

void KdDbLayerTableRecord::visitFields(KdDbFieldVisitor& visit) {
  KdDbObject::visitFields(visit);
  visit.recordName(KdDbNameKind::Linetype, linetype);
  Fields{visit}(color, off, frozen, locked);
}

void KdDbLinetypeTableRecord::visitFields(KdDbFieldVisitor& visit) {
  KdDbObject::visitFields(visit);
  Fields{visit}(description, dashes);
}

void KdDbTextStyleTableRecord::visitFields(KdDbFieldVisitor& visit) {
  KdDbObject::visitFields(visit);
  Fields{visit}(fontFile, bigFontFile, textSize, widthFactor);
}

void KdDbDimStyleTableRecord::visitFields(KdDbFieldVisitor& visit) {
  KdDbObject::visitFields(visit);
  Fields{visit}(textHeight, textGap);
}

void KdDbBlockTableRecord::visitFields(KdDbFieldVisitor& visit) {
  KdDbObject::visitFields(visit);
  Fields{visit}(origin);
}

void KdDbEntity::visitFields(KdDbFieldVisitor& visit) {
  KdDbObject::visitFields(visit);
  // The member itself is passed, not a copy: admission keeps its address to fill in an empty name
  // later, and tells the entity's own layer from others by it.
  visit.recordName(KdDbNameKind::Layer, layer);
  visit.recordName(KdDbNameKind::Linetype, linetype);
  Fields{visit}(linetypeScale, color, visible);
}

void KdDbProxyEntity::visitFields(KdDbFieldVisitor& visit) {
  KdDbEntity::visitFields(visit);
  Fields{visit}(moved.xAxis, moved.yAxis, moved.zAxis, moved.origin);
  // Shown only when set, because admission refuses an entity that shows an id which is not that of
  // a block.
  if (block) visit.block(block);
}

void KdDbPoint::visitFields(KdDbFieldVisitor& visit) {
  KdDbEntity::visitFields(visit);
  Fields{visit}(position);
}

void KdDbLine::visitFields(KdDbFieldVisitor& visit) {
  KdDbEntity::visitFields(visit);
  Fields{visit}(start, end);
}

void KdDbArc::visitFields(KdDbFieldVisitor& visit) {
  KdDbEntity::visitFields(visit);
  Fields{visit}(center, radius, startAngle, endAngle);
}

void KdDbCircle::visitFields(KdDbFieldVisitor& visit) {
  KdDbEntity::visitFields(visit);
  Fields{visit}(center, radius);
}

void KdDbPolyline::visitFields(KdDbFieldVisitor& visit) {
  KdDbEntity::visitFields(visit);
  // The curve is not broken down here, so a visitor that needs its numbers must override curve;
  // real does not receive them.
  visit.curve(shape);
  Fields{visit}(width, elevation);
}

void KdDbVertexPolyline::visitFields(KdDbFieldVisitor& visit) {
  KdDbEntity::visitFields(visit);
  Fields{visit}(vertices, closed, width);
}

void KdDb2dPolyline::visitFields(KdDbFieldVisitor& visit) {
  KdDbVertexPolyline::visitFields(visit);
  Fields{visit}(elevation);
}

void KdDb3dPolyline::visitFields(KdDbFieldVisitor& visit) { KdDbVertexPolyline::visitFields(visit); }

void KdDbText::visitFields(KdDbFieldVisitor& visit) {
  KdDbEntity::visitFields(visit);
  visit.recordName(KdDbNameKind::TextStyle, style);
  Fields{visit}(text, position, alignmentPoint, horizontalMode, verticalMode, height, widthFactor, rotation);
  // Comes last, when a visitor that overwrites fields has already filled in the position,
  // alignment and modes.
  visit.endOfText(*this);
}

void KdDbMText::visitFields(KdDbFieldVisitor& visit) {
  KdDbEntity::visitFields(visit);
  visit.recordName(KdDbNameKind::TextStyle, style);
  Fields{visit}(contents, location, attachment, height, rotation, width);
}

void KdDbHatch::visitFields(KdDbFieldVisitor& visit) {
  KdDbEntity::visitFields(visit);
  Fields{visit}(loops, pattern, patternScale, patternAngle);
}

void KdDbOrdinateDimension::visitFields(KdDbFieldVisitor& visit) {
  KdDbEntity::visitFields(visit);
  visit.recordName(KdDbNameKind::DimStyle, dimStyle);
  // The name is shown by hand because field would not report it as a record name, and admission
  // would then miss an empty style.
  if (Fields{visit}.presence(textStyle)) visit.recordName(KdDbNameKind::TextStyle, *textStyle);
  Fields{visit}(usesXAxis, origin, definingPoint, leaderEndPoint, text, textColor, textHeight, textGap);
}

void KdDbBlockReference::visitFields(KdDbFieldVisitor& visit) {
  KdDbEntity::visitFields(visit);
  visit.block(block);
  Fields{visit}(position, scale, rotation, attributes);
}
