// The header's variables, and the sections that are only carried along.
#include <algorithm>

#include "korvo/desktop/text.h"
#include "korvo/dxf/encoding.h"
#include "korvo/dxf/sections.h"

namespace dxf {
namespace {

constexpr std::string_view kNextHandle = "$HANDSEED", kCurrentLayer = "$CLAYER", kCurrentTextStyle = "$TEXTSTYLE",
                           kLinetypeScale = "$LTSCALE";

// The version alone says that the file is UTF-8, but some readers go by the code page. This is the number of UTF-8.
constexpr std::string_view kUtf8CodePage = "ANSI_65001";

// Empty when the header does not have the variable.
std::string_view valueOf(const Outline& outline, std::string_view variable) {
  // Compares neighbouring groups, so a variable that ends the header without a value counts as
  // absent and found[1] stays in range. The first match wins.
  const auto found = std::ranges::adjacent_find(outline.header, [&](const Group& name, const Group&) {
    return name.code == Code::Variable && kdutTrim(name.value) == variable;
  });
  return found == outline.header.end() ? std::string_view() : found[1].value;
}

// A version outside this list, or none at all, becomes kFirstUtf8Version, so the result is one of
// these four.
std::string_view versionOf(const Source& source) {
  constexpr std::string_view kWritten[] = {kFirstUtf8Version, "AC1024", "AC1027", "AC1032"};
  const auto* found = std::ranges::find(kWritten, kdutTrim(valueOf(source.rest, kVersionVariable)));
  return found == std::end(kWritten) ? kFirstUtf8Version : *found;
}

// Records that are saved back unchanged need the version that they were written for.
std::string_view versionToWrite(const Output& output) {
  std::string_view version = versionOf(output.source());
  // Compares as text, which works because the names differ only in their digits: AC1027 and AC1032
  // give AC1032.
  for (const Source* source : output.borrowed.sources) version = std::max(version, versionOf(*source));
  return version;
}

void copyGroups(GroupWriter& file, std::string_view text) {
  for (const Group& group : splitGroups(text)) file.raw(group);
}

std::string_view typeOfClass(std::string_view text) {
  constexpr int kRecordType = 1;
  const auto groups = splitGroups(text);
  const Group* type = findGroup(groups, kRecordType);
  return type ? type->value : "";
}

}  // namespace

// The header's value may be too low, so the highest handle counts too: with $HANDSEED 2F and a
// highest handle of 40, both hexadecimal, the result is 41, which no object has yet.
Handle readNextHandle(const Outline& outline) {
  return std::max(parseHandle(valueOf(outline, kNextHandle)), outline.highestHandle + 1);
}

// The names are looked up in the database, so its layers and text styles have to be there before
// this runs. A name that is not found leaves the current one as it was.
void readHeader(const Input& input) {
  const Outline& outline = input.source->rest;
  KdDbDatabase& database = input.database;
  if (const auto* layer = database.layers().find(unescapeText(valueOf(outline, kCurrentLayer))))
    database.currentLayer = layer->name;
  if (const auto* style = database.textStyles().find(unescapeText(valueOf(outline, kCurrentTextStyle))))
    database.currentTextStyle = style->name;
  // An empty optional is less than any number, so a missing or unreadable scale is ignored just as
  // zero and negative ones are.
  if (const auto scale = parseReal(valueOf(outline, kLinetypeScale)); scale > 0) database.linetypeScale = *scale;
}

void writeHeader(Output& output) {
  constexpr int kMetres = 6, kMetric = 1;
  const KdDbDatabase& database = output.database();
  const Groups kept = output.source().rest.header;
  output.select(Section::Header);
  GroupWriter& file = output.groups();
  std::vector<std::string_view> written;
  // Notes the name, so that the loop below does not copy the source's value as well, and returns
  // the writer for the value that has to follow.
  const auto variable = [&](std::string_view name) -> GroupWriter& {
    written.push_back(name);
    file.raw(Code::Variable, name);
    return file;
  };

  variable(kVersionVariable).raw(1, versionToWrite(output));
  variable(kCodePageVariable).raw(3, kUtf8CodePage);
  variable(kNextHandle).handle(Code::Handle, output.nextHandle());
  variable(kCurrentLayer).text(Code::Layer, database.currentLayer);
  variable(kCurrentTextStyle).text(7, database.currentTextStyle);
  variable(kLinetypeScale).real(40, database.linetypeScale);
  if (output.source().text.empty()) {
    variable("$INSUNITS").integer(70, kMetres);
    variable("$MEASUREMENT").integer(70, kMetric);
  }

  // A variable can have several groups, such as 10, 20 and 30 for a point, so the choice made at
  // its name holds until the next name.
  bool isKept = false;
  for (const Group& group : kept) {
    if (group.code == Code::Variable) isKept = !std::ranges::count(written, kdutTrim(group.value));
    if (isKept) file.raw(group);
  }
}

void writeClasses(Output& output) {
  output.select(Section::Classes);
  std::set<std::string_view> types;
  for (const std::string_view text : output.source().rest.classes) {
    types.insert(typeOfClass(text));
    copyGroups(output.groups(), text);
  }
  // Only classes of borrowed types come along. The insertion fails for a type that is already
  // there, so the drawing's own class wins, then that of the earliest source.
  for (const Source* source : output.borrowed.sources)
    for (const std::string_view text : source->rest.classes)
      if (const auto type = typeOfClass(text); output.borrowed.types.contains(type) && types.insert(type).second)
        copyGroups(output.groups(), text);
}

void writeOtherSections(Output& output) {
  output.select(Section::Others);
  for (const std::string_view text : output.source().rest.otherSections) {
    copyGroups(output.groups(), text);
    output.groups().raw(Code::Type, "ENDSEC");
  }
}

}  // namespace dxf
