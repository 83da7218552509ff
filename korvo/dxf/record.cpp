/*
 * Cuts text into a main record and its followers. Reading the groups of one record ends at the
 * type group of the next, which is handed back to the loop in reparse() and starts the next pass.
 * Once its groups are sorted, each record is given the place where its specific part begins, on
 * which the lookups by code rely.
 */
#include "korvo/dxf/record.h"

#include <algorithm>

#include "korvo/dxf/encoding.h"
#include "korvo/dxf/markers.h"

namespace dxf {
namespace {

constexpr std::size_t kUsualBodySize = 24;

// Sorts a record's groups into its parts. Gives the type of the next record, if one follows.
std::optional<Group> readGroups(GroupScanner& scanner, Record& record) {
  const int handleCode = handleCodeOf(record.type);
  bool inHead = true, inBraces = false;
  auto group = scanner.next();
  for (; group && group->code != Code::Type; group = scanner.next()) {
    if (group->code == Code::Marker) inHead = false;
    // The order of these branches matters. After the first application group all the rest is extra
    // data, whatever its code. Groups in braces are taken before handle and owner are looked for,
    // so a reactor's pointer is not mistaken for the owner.
    if (group->code == Code::Application || !record.extra.empty()) {
      record.extra.push_back(*group);
    } else if (inHead && (inBraces || group->code == Code::Brace)) {
      record.links.push_back(*group);
      if (group->code == Code::Brace) inBraces = group->value.starts_with('{');
    } else if (group->code == handleCode && (inHead || (!record.handle && record.type != "SORTENTSTABLE"))) {
      record.handle = parseHandle(group->value);
    } else if (inHead && group->code == Code::Owner) {
      record.owner = parseHandle(group->value);
    } else {
      record.body.push_back(*group);
    }
  }
  // Closes braces that the text left open, so that the links stay balanced.
  if (inBraces) record.links.push_back({Code::Brace, "}"});
  return group;
}

std::size_t secondMarkerAt(Groups body) {
  int markers = 0;
  // With fewer than two markers this is the size of the body, which makes the specific part empty.
  return std::ranges::find_if(body, [&](const Group& g) { return g.code == Code::Marker && ++markers == 2; }) -
         body.begin();
}

}  // namespace

Record Record::parse(std::string_view text) {
  Record record;
  record.reparse(text);
  return record;
}

void Record::reparse(std::string_view text) {
  restart();
  std::size_t count = 0;  // of the followers
  GroupScanner scanner(text);
  for (auto next = scanner.next(); next;) {
    Record* record = this;
    if (!type.empty()) {
      record = count < followers.size() ? &followers[count] : &followers.emplace_back();
      record->restart();
      ++count;
    }
    record->type = next->value;
    record->body.reserve(kUsualBodySize);
    next = readGroups(scanner, *record);
    record->specificStart = secondMarkerAt(record->body);
    // Added markers shift the groups, so the place is looked up again.
    if (addMissingMarkers(*record)) record->specificStart = secondMarkerAt(record->body);
  }
  // Drops followers left over from a longer record that was read before.
  followers.resize(count);
}

void Record::restart() {
  type = {};
  handle = owner = 0;
  links.clear();
  body.clear();
  specificStart = 0;
  extra.clear();
}

std::string Record::text(int code) const {
  const Group* group = findGroup(specific(), code);
  return group ? unescapeText(group->value) : std::string();
}

int Record::integer(int code) const {
  const Group* group = findGroup(specific(), code);
  // A missing group and one that is no number both give 0.
  return group ? parseInteger(group->value).value_or(0) : 0;
}

bool isFollower(std::string_view type) { return type == "VERTEX" || type == "ATTRIB" || type == "SEQEND"; }

bool namesBlock(std::string_view type) { return type == "INSERT" || type == "DIMENSION"; }

int handleCodeOf(std::string_view type) { return type == "DIMSTYLE" ? Code::DimStyleHandle : Code::Handle; }

}  // namespace dxf
