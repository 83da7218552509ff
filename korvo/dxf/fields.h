// A FieldReader and a FieldWriter answer the same calls, so one list of fields serves reading and writing a record.
#pragma once

#include <bitset>
#include <string>

#include "korvo/database/name.h"
#include "korvo/dxf/record.h"

namespace dxf {

// A field whose group is missing keeps its value.
class FieldReader {
 public:
  explicit FieldReader(Groups groups);

  void subclass(std::string_view) {}
  void text(int code, std::string& value);
  void text(int code, KdDbName& value);
  void integer(int code, int& value);
  void real(int code, double& value);
  void angle(int code, double& value);
  void planPoint(int code, KdGePoint3d& value);
  void point(int code, KdGePoint3d& value);
  void flag(int code, int mask, bool& value);
  void integer(int code, int& value, int /*usual*/) { integer(code, value); }
  void real(int code, double& value, double /*usual*/) { real(code, value); }

  template <class Enum>
  void choice(int code, Enum& value, Enum first, Enum last) {
    int number = static_cast<int>(value);
    integer(code, number);
    if (static_cast<int>(first) <= number && number <= static_cast<int>(last)) value = static_cast<Enum>(number);
  }

  // For groups that repeat.
  Groups groups() const { return groups_; }
  double realOf(const Group& group) { return checked(parseReal(group.value)); }
  double angleOf(const Group& group) { return checked(parseAngle(group.value)); }
  int integerOf(const Group& group) { return checked(parseInteger(group.value)); }

  // False once a value was not the number that it should be.
  bool ok() const { return ok_; }
  void fail() { ok_ = false; }

 private:
  template <class Number>
  Number checked(std::optional<Number> number) {
    if (!number) fail();
    return number.value_or(0);
  }

  Groups groups_;
  bool ok_ = true;
};

// Notes the codes that it speaks for, written or not: groups of the kept record with these codes are out of date.
class FieldWriter {
 public:
  void subclass(std::string_view marker) { groups(Code::Marker).raw(Code::Marker, marker); }
  void text(int code, std::string_view value) { groups(code).text(code, value); }
  void integer(int code, int value) { groups(code).integer(code, value); }
  void real(int code, double value) { groups(code).real(code, value); }
  void angle(int code, double value) { groups(code).angle(code, value); }
  void handle(int code, Handle value) { groups(code).handle(code, value); }
  void planPoint(int code, const KdGePoint3d& value);
  void point(int code, const KdGePoint3d& value);
  // These leave out the value that a reader assumes anyway.
  void integer(int code, int value, int usual);
  void real(int code, double value, double usual);

  template <class Enum>
  void choice(int code, Enum value, Enum, Enum) {
    integer(code, static_cast<int>(value));
  }

  // For a group that is written as it stands.
  void raw(const Group& group) { groups(group.code).raw(group); }
  void supersede(int code) { groups(code); }
  void supersedePoint(int code);
  void supersedeTrueColor();  // which would hide a new colour index
  void supersedeAll() { codes_.set(); }
  bool supersedes(int code) const { return !isListed(code) || codes_[code]; }

  const GroupWriter& written() const { return groups_; }
  bool operator==(const FieldWriter& other) const { return groups_.bytes() == other.groups_.bytes(); }

 private:
  static constexpr int kCodeCount = 1072;
  static bool isListed(int code) { return 0 <= code && code < kCodeCount; }
  GroupWriter& groups(int code);

  GroupWriter groups_;
  std::bitset<kCodeCount> codes_;
};

// Matches T and const T, so that a list of fields takes a record to fill as well as one to write.
template <class Object, class T>
concept Is = std::same_as<std::remove_const_t<Object>, T>;

constexpr int withFlag(int flags, int mask, bool isSet) { return isSet ? flags | mask : flags & ~mask; }

// A record as the host would write it from what it understands.
struct Draft {
  bool hasSameShapeAs(const Draft& other) const;  // whatever the common parts

  std::string_view type;
  FieldWriter common, specific;
  GroupWriter standardExtra;  // the extra data that the format itself defines; when empty, the kept record's stays
  std::vector<Draft> followers;
};

inline constexpr std::string_view kStandardApplication = "ACAD";

}  // namespace dxf
