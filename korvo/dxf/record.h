// A record is the groups from one type name to the next: an entity, a table record or an object.
#pragma once

#include <string>
#include <string_view>
#include <vector>

#include "korvo/dxf/groups.h"

namespace dxf {

inline constexpr std::string_view kEntityMarker = "AcDbEntity", kTableRecordMarker = "AcDbSymbolTableRecord";

// The values are views of the text that was parsed.
struct Record {
  // An entity's text includes its followers. Records of R12 get the subclass markers that later versions demand.
  static Record parse(std::string_view text);
  // The same into this record, whose lists keep their room: one record read again and again takes no more memory.
  void reparse(std::string_view text);

  // The body of an entity or a table record: what all of them have, and from the second marker on what its kind adds.
  Groups common() const { return Groups(body).first(specificStart); }
  Groups specific() const { return Groups(body).subspan(specificStart); }

  // Of the first such group in the specific part.
  std::string text(int code) const;
  int integer(int code) const;

  std::string_view type;
  Handle handle = 0, owner = 0;
  std::vector<Group> links;  // in braces: its reactors and its extension dictionary
  std::vector<Group> body;
  std::size_t specificStart = 0;
  std::vector<Group> extra;       // applications' extra data
  std::vector<Record> followers;  // a polyline's vertices or a block reference's attributes, and their end mark

 private:
  // All but the followers, as they are before parsing.
  void restart();
};

inline const Record kNoRecord;

// Whether a record of this type belongs to the entity before it.
bool isFollower(std::string_view type);
// Whether an entity of this type shows a block, which its name group names.
bool namesBlock(std::string_view type);
int handleCodeOf(std::string_view type);

}  // namespace dxf
