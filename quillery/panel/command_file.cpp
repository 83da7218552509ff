#include "quillery/panel/command_file.h"

#include <optional>
#include <string_view>

#include "korvo/desktop/files.h"
#include "korvo/desktop/text.h"
#include "korvo/editor/plugin.h"

namespace {

// Blanks and then delimiters are dropped at both ends of the text. The parts themselves are not trimmed, and may be
// empty.
std::vector<std::string_view> SplitString(std::string_view text, char delimiter) {
  for (const char unwanted : {' ', delimiter})
    while (text.starts_with(unwanted)) text.remove_prefix(1);
  for (const char unwanted : {' ', delimiter})
    while (text.ends_with(unwanted)) text.remove_suffix(1);

  std::vector<std::string_view> parts;
  while (!text.empty()) {
    parts.push_back(text.substr(0, text.find(delimiter)));
    text.remove_prefix(std::min(text.size(), parts.back().size() + 1));
  }
  return parts;
}

// The field need only begin with the key.
std::optional<std::string> ValueOf(std::string_view field, std::string_view key) {
  const auto parts = SplitString(field, '=');
  if (!field.starts_with(key) || parts.size() != 2) return std::nullopt;
  return std::string(parts[1]);
}

void AddLine(std::vector<CCmdPanelData>& groups, std::string_view line) {
  const auto fields = SplitString(kdutTrim(line), ';');
  if (fields.size() < 2) return;
  const auto kind = ValueOf(fields[0], "kind").value_or("");
  const auto caption = ValueOf(fields[1], "text").value_or("");
  if (kdutEqualNoCase(kind, "dir")) {
    groups.push_back({.caption = caption});
  } else if (kdutEqualNoCase(kind, "leaf") && fields.size() > 2 && !groups.empty()) {
    if (const auto command = ValueOf(fields[2], "cmd")) groups.back().buttons.push_back({caption, *command});
  }
}

}  // namespace

std::filesystem::path GetModuleFolder() { return kdrxModuleFolder("quillery"); }

std::vector<CCmdPanelData> LoadCommandFile(const std::filesystem::path& path) {
  std::vector<CCmdPanelData> groups;
  if (const auto bytes = kdutReadFile(path))
    for (const auto& line : kdutSplitLines(kdutDecodeText(*bytes))) AddLine(groups, line);
  return groups;
}
