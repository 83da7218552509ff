// Linetype definitions: a line "*NAME,description", then a line "A," with the dashes.
#include <algorithm>

#include "korvo/database/database.h"
#include "korvo/desktop/files.h"
#include "korvo/desktop/text.h"

namespace {

// Takes the text up to the next comma off the line.
std::string_view takeField(std::string_view& line) {
  // Without a comma, find gives npos and the field is the whole rest of the line.
  const auto field = line.substr(0, line.find(','));
  // The comma goes too: "A,.5,-.25" gives "A" and leaves ".5,-.25". The min keeps a last field,
  // which has no comma after it, from removing more than there is.
  line.remove_prefix(std::min(field.size() + 1, line.size()));
  return kdutTrim(field);
}

std::unique_ptr<KdDbLinetypeTableRecord> parseDefinition(std::string_view heading, std::string_view pattern) {
  auto record = std::make_unique<KdDbLinetypeTableRecord>();
  // Drops the asterisk. The caller has matched this field against "*" and a name, so it has a
  // first character.
  record->name = takeField(heading).substr(1);
  record->description = kdutTrim(heading);
  if (!kdutEqualNoCase(takeField(pattern), "A")) return nullptr;
  while (!pattern.empty()) {
    const auto dash = kdutParseReal(takeField(pattern));
    if (!dash) return nullptr;
    record->dashes.push_back(*dash);
  }
  return record;
}

}  // namespace

ErrorStatus KdDbDatabase::loadLinetype(std::string_view name, std::string_view fileName) {
  if (linetypes().has(name)) return ErrorStatus::Ok;
  const auto bytes = kdutReadFile(kdutSpecialFolder(KdFolder::Program) / fileName);
  if (!bytes) return ErrorStatus::InvalidInput;

  const auto lines = kdutSplitLines(kdutDecodeText(*bytes));
  const auto wanted = "*" + std::string(name);
  // A heading needs a line after it, so one on the last line is not found.
  for (std::size_t i = 0; i + 1 < lines.size(); ++i) {
    // Takes from a copy of the view, since parseDefinition needs the heading whole.
    if (std::string_view heading = lines[i]; !kdutEqualNoCase(takeField(heading), wanted)) continue;
    return linetypes().add(parseDefinition(lines[i], lines[i + 1])) ? ErrorStatus::Ok : ErrorStatus::InvalidInput;
  }
  return ErrorStatus::KeyNotFound;
}
