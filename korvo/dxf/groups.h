// A drawing file is a sequence of groups: a line with a code, and a line with a value whose type the code implies.
#pragma once

#include <cstdint>
#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "korvo/geometry/point.h"

namespace dxf {

using Handle = std::uint64_t;

// The codes that mean the same in every record.
namespace Code {
inline constexpr int Type = 0, Name = 2, Handle = 5, Layer = 8, Variable = 9, Flags = 70, Marker = 100, Embedded = 101,
                     Brace = 102, DimStyleHandle = 105, Owner = 330, Comment = 999, Application = 1001,
                     ExtraPointer = 1005;
// A point is three groups, whose codes lie this far apart.
inline constexpr int NextAxis = 10;
}  // namespace Code

struct Group {
  int code = 0;
  std::string_view value;
};

using Groups = std::span<const Group>;

// Whether the value is the handle of another record.
bool isPointer(int code);
// Null when there is none.
const Group* findGroup(Groups groups, int code);

// None for anything but a number of a size that can be computed with.
std::optional<double> parseReal(std::string_view value);
std::optional<int> parseInteger(std::string_view value);
// From degrees to radians.
std::optional<double> parseAngle(std::string_view value);
// 0 for anything but a handle that leaves room for more after it.
Handle parseHandle(std::string_view value);
std::string handleText(Handle handle);

class GroupScanner {
 public:
  explicit GroupScanner(std::string_view text, std::size_t position = 0) : text_(text), position_(position) {}

  // None at the end of the text, and where a code is no number. Comments are skipped.
  std::optional<Group> next();

  // Where the group that was last asked for starts.
  std::size_t groupStart() const { return groupStart_; }
  // Where the next group starts.
  std::size_t position() const { return position_; }
  bool atEnd() const { return position_ == text_.size(); }
  // Goes on as if the group last asked for had started at `groupStart` and ended at `position`.
  void resume(std::size_t groupStart, std::size_t position) {
    groupStart_ = groupStart;
    position_ = position;
  }

 private:
  std::string_view nextLine();
  std::optional<int> nextCode();

  std::string_view text_;
  std::size_t position_ = 0, groupStart_ = 0;
};

std::vector<Group> splitGroups(std::string_view text);

// Numbers are written so that they read back to the last bit.
class GroupWriter {
 public:
  void raw(int code, std::string_view value);
  void raw(const Group& group) { raw(group.code, group.value); }
  void text(int code, std::string_view value);
  void integer(int code, int value);
  void real(int code, double value);
  void angle(int code, double radians);
  void planPoint(int code, const KdGePoint3d& value);
  void point(int code, const KdGePoint3d& value);
  void handle(int code, Handle value);
  void append(const GroupWriter& groups) { bytes_ += groups.bytes_; }
  // Of whole groups, or of the value of a group whose code is written.
  void append(std::string_view bytes) { bytes_ += bytes; }
  void reserve(std::size_t size) { bytes_.reserve(size); }

  const std::string& bytes() const { return bytes_; }
  // Leaves it empty.
  std::string take() { return std::move(bytes_); }

 private:
  std::string bytes_;
};

}  // namespace dxf
