/*
 * Moves single fields between a record's groups and the host's values. The reader looks each field
 * up by its code and leaves the value alone when the group is missing; a malformed number gives 0
 * and clears ok(), which callers check when they are done. The writer notes each listed code
 * before it writes, so that the kept record's groups with that code can be told to be out of date.
 */
#include "korvo/dxf/fields.h"

#include <algorithm>

#include "korvo/dxf/encoding.h"

namespace dxf {

// An embedded object uses the same codes for fields of its own.
FieldReader::FieldReader(Groups groups)
    : groups_(groups.begin(), std::ranges::find(groups, Code::Embedded, &Group::code)) {}

void FieldReader::text(int code, std::string& value) {
  if (const Group* group = findGroup(groups_, code)) value = unescapeText(group->value);
}

void FieldReader::text(int code, KdDbName& value) {
  if (const Group* group = findGroup(groups_, code)) value = unescapeText(group->value);
}

void FieldReader::integer(int code, int& value) {
  if (const Group* group = findGroup(groups_, code)) value = integerOf(*group);
}

void FieldReader::real(int code, double& value) {
  if (const Group* group = findGroup(groups_, code)) value = realOf(*group);
}

void FieldReader::angle(int code, double& value) {
  if (const Group* group = findGroup(groups_, code)) value = angleOf(*group);
}

void FieldReader::planPoint(int code, KdGePoint3d& value) {
  real(code, value.x);
  real(code + Code::NextAxis, value.y);
}

void FieldReader::point(int code, KdGePoint3d& value) {
  planPoint(code, value);
  real(code + 2 * Code::NextAxis, value.z);
}

// True when at least one bit of the mask is set.
void FieldReader::flag(int code, int mask, bool& value) {
  if (const Group* group = findGroup(groups_, code)) value = integerOf(*group) & mask;
}

// Codes outside the list are not noted, and supersedes() answers true for them anyway.
GroupWriter& FieldWriter::groups(int code) {
  if (isListed(code)) codes_.set(code);
  return groups_;
}

void FieldWriter::supersedePoint(int code) {
  for (int axis = 0; axis < 3; ++axis) supersede(code + axis * Code::NextAxis);
}

void FieldWriter::supersedeTrueColor() {
  constexpr int kTrueColor = 420, kColorName = 430;
  supersede(kTrueColor);
  supersede(kColorName);
}

// The third axis is superseded though it is not written, or a kept height would remain beside the
// new point.
void FieldWriter::planPoint(int code, const KdGePoint3d& value) {
  supersedePoint(code);
  groups_.planPoint(code, value);
}

void FieldWriter::point(int code, const KdGePoint3d& value) {
  supersedePoint(code);
  groups_.point(code, value);
}

// Superseding comes before the comparison: when a kept 5 goes back to a usual 0, nothing is
// written, but the 5 must still go.
void FieldWriter::integer(int code, int value, int usual) {
  supersede(code);
  if (value != usual) integer(code, value);
}

void FieldWriter::real(int code, double value, double usual) {
  supersede(code);
  if (value != usual) real(code, value);
}

// Followers are compared in the same way, in order and number, so their common parts do not count
// either.
bool Draft::hasSameShapeAs(const Draft& other) const {
  return type == other.type && specific == other.specific && standardExtra.bytes() == other.standardExtra.bytes() &&
         std::ranges::equal(followers, other.followers, &Draft::hasSameShapeAs);
}

}  // namespace dxf
