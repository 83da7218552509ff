/*
 * Loads a workbook's parts, turns its worksheets into grids, and writes the grids back on saving.
 * load follows relationships from the package to the main part and from there to each worksheet.
 * It fills sheets_ and places_ in step, so the same index gives a grid and the part and tab it
 * belongs to. Changes to the main part are printed back into parts_ at once, whereas worksheet
 * parts keep the XML they were read with, and save merges the grids into a copy.
 */
#include "korvo/spreadsheet/workbook.h"

#include <fmt/format.h>

#include <algorithm>

#include "korvo/desktop/text.h"
#include "korvo/spreadsheet/notation.h"
#include "korvo/spreadsheet/package.h"
#include "korvo/spreadsheet/sheet_xml.h"

namespace fs = std::filesystem;
using namespace spreadsheet;

namespace {

void removeChildren(pugi::xml_node parent, auto&& isUnwanted) {
  for (pugi::xml_node child = parent.first_child(), next; child; child = next) {
    // Taken before the removal, which destroys the child and its link to the next one.
    next = child.next_sibling();
    if (isUnwanted(child)) parent.remove_child(child);
  }
}

// Through these one part refers to others.
class Relationships {
 public:
  // The relationships of xl/workbook.xml are in xl/_rels/workbook.xml.rels; an empty owner gives
  // _rels/.rels, those of the package itself.
  Relationships(const Parts& parts, const fs::path& owner)
      : folder_(owner.parent_path()),
        name_(folder_ / "_rels" / (owner.filename().string() + ".rels")),
        document_(parsePart(parts, name_)) {
    for (const pugi::xml_node node : document_.document_element()) byId_[node.attribute("Id").value()] = node;
  }

  // The name of the part, or an empty one.
  std::string find(std::string_view kind) const {
    return partOf(
        document_.document_element().find_child([kind](pugi::xml_node node) { return isOfKind(node, kind); }));
  }
  std::string find(std::string_view kind, std::string_view id) const {
    const auto found = byId_.find(id);
    // The kind is checked as well, so the id of a chart sheet does not pass for a worksheet.
    return found != byId_.end() && isOfKind(found->second, kind) ? partOf(found->second) : "";
  }

  // Together with every mention of it.
  void removePart(std::string_view kind, Parts& parts) && {
    const std::string part = find(kind), typesPart = "[Content_Types].xml";
    // Without such a part nothing is erased, and the other parts stay as they are.
    if (!parts.erase(part)) return;
    removeChildren(document_.document_element(), [kind](pugi::xml_node node) { return isOfKind(node, kind); });
    parts[name_] = printPart(document_);

    const pugi::xml_document types = parsePart(parts, typesPart);
    // Content types spell part names with a leading "/", unlike the keys of `parts`.
    removeChildren(types.document_element(),
                   [&part](pugi::xml_node node) { return node.attribute("PartName").value() == "/" + part; });
    parts[typesPart] = printPart(types);
  }

 private:
  static bool isOfKind(pugi::xml_node node, std::string_view kind) {
    // The type is a long address of which only the last segment tells the kind, so files that
    // differ in what precedes it are read alike.
    return fs::path(node.attribute("Type").value()).filename() == kind;
  }
  std::string partOf(pugi::xml_node node) const {
    // In the folder xl, "worksheets/sheet1.xml" becomes "xl/worksheets/sheet1.xml". An absolute
    // "/xl/worksheets/sheet1.xml" replaces the folder and then loses its leading "/", which gives
    // the same name.
    return node ? (folder_ / node.attribute("Target").value()).lexically_normal().relative_path() : "";
  }

  // Each of the first three members is initialised from those before it, so their order matters.
  fs::path folder_;
  std::string name_;
  pugi::xml_document document_;
  // The keys point into the text of `document_`. removePart deletes nodes from it, so no lookup by
  // id may follow, hence its `&&`.
  std::map<std::string_view, pugi::xml_node> byId_;
};

std::vector<pugi::xml_node> tabsOf(const pugi::xml_document& main) {
  const auto tabs = main.child("workbook").child("sheets").children("sheet");
  return {tabs.begin(), tabs.end()};
}

// The attribute's namespace prefix is the writer's choice.
std::string_view relationshipOf(pugi::xml_node tab) {
  // The colon keeps `sheetId` from matching.
  return tab.find_attribute([](pugi::xml_attribute a) { return std::string_view(a.name()).ends_with(":id"); }).value();
}

void dropPrintAreas(pugi::xml_node workbook) {
  const pugi::xml_node names = workbook.child("definedNames");
  removeChildren(
      names, [](pugi::xml_node name) { return kdutEqualNoCase(name.attribute("name").value(), "_xlnm.Print_Area"); });
  if (!names.child("definedName")) workbook.remove_child(names);
}

// Named ranges, such as the rows to repeat on each printed page, are lists like "Sheet1!$A:$B,'Sheet 2'!$1:$2".
void renameReferences(pugi::xml_node workbook, const std::string& from, const std::string& to) {
  // The comma put in front makes every reference start alike, so renaming "Sheet1" leaves
  // "MySheet1!" alone. "Sheet1!$A:$B" becomes ",'Sheet1'!$A:$B", then ",'Sales'!$A:$B", and substr
  // drops the comma again. Apostrophes within a name are doubled.
  const auto quoted = [](const std::string& name) { return ",'" + kdutReplaceAll(name, "'", "''") + "'!"; };
  for (const pugi::xml_node name : workbook.child("definedNames").children("definedName")) {
    const std::string list = kdutReplaceAll(std::string(",") + name.child_value(), "," + from + "!", quoted(from));
    name.text() = kdutReplaceAll(list, quoted(from), quoted(to)).substr(1).c_str();
  }
}

}  // namespace

KdResult<KdWorkbook> KdWorkbook::open(const fs::path& path) {
  auto parts = readPackage(path);
  if (!parts) return parts.failure();
  KdWorkbook workbook;
  workbook.parts_ = std::move(*parts);
  if (!workbook.load()) return KdFailure{path.string() + " 中的工作表无法读取"};
  return workbook;
}

bool KdWorkbook::load() {
  mainPart_ = Relationships(parts_, "").find("officeDocument");
  const pugi::xml_document main = parsePart(parts_, mainPart_);
  Relationships relationships(parts_, mainPart_);
  const SharedStrings strings = readSharedStrings(parsePart(parts_, relationships.find("sharedStrings")).child("sst"));
  const pugi::xml_node view = main.child("workbook").child("bookViews").child("workbookView");

  const std::vector<pugi::xml_node> tabs = tabsOf(main);
  // More tabs than parts means that some share a part or have none; refusing early also bounds the
  // loop.
  if (tabs.size() > parts_.size()) return false;
  for (size_t tab = 0; tab < tabs.size(); ++tab) {
    const std::string part = relationships.find("worksheet", relationshipOf(tabs[tab]));
    // Skipped tabs still count: with a chart sheet between two worksheets, sheets 0 and 1 belong
    // to tabs 0 and 2.
    if (part.empty()) continue;
    auto sheet = readSheet(parsePart(parts_, part).child("worksheet"), strings);
    // Two tabs on one part would overwrite each other's cells on saving.
    if (!sheet || std::ranges::count(places_, part, &SheetPlace::part) > 0) return false;
    // The file counts tabs, activeSheet_ counts loaded sheets; the size before the insertion is
    // this sheet's index.
    if (tab == view.attribute("activeTab").as_uint()) activeSheet_ = sheets_.size();
    sheets_.push_back(std::move(*sheet));
    places_.push_back({part, tab});
  }

  // The calculation order lists the formulas, which are gone.
  std::move(relationships).removePart("calcChain", parts_);
  dropPrintAreas(main.child("workbook"));
  parts_[mainPart_] = printPart(main);
  return !sheets_.empty();
}

void KdWorkbook::renameSheet(size_t index, std::string_view name) {
  const pugi::xml_document main = parsePart(parts_, mainPart_);
  const std::vector<pugi::xml_node> tabs = tabsOf(main);
  const pugi::xml_node own = tabs.at(places_.at(index).tab);

  std::string unique = validSheetName(name, "");
  const auto hasIt = [&](pugi::xml_node tab) {
    return tab != own && kdutEqualNoCase(tab.attribute("name").value(), unique);
  };
  // `hasIt` sees `unique` by reference, so each round tests the newest candidate: "Sales", "Sales
  // (2)", "Sales (3)".
  for (int number = 2; std::ranges::any_of(tabs, hasIt); ++number)
    unique = validSheetName(name, fmt::format(" ({})", number));

  // Must come before the new name is set, as the old one is read from the tab.
  renameReferences(main.child("workbook"), own.attribute("name").value(), unique);
  own.attribute("name") = encodeText(unique).c_str();
  parts_[mainPart_] = printPart(main);
}

KdResult<> KdWorkbook::save(const fs::path& path) const {
  // Works on a copy, so the workbook can be edited and saved again.
  Parts parts = parts_;
  for (size_t i = 0; i < sheets_.size(); ++i) {
    const auto& rows = sheets_[i].grid().rows;
    // Insertions can push rows past the end. The map is sorted, so checking the last row is
    // enough, and a failure comes before anything is written to `path`.
    if (!rows.empty() && rows.rbegin()->first > KdSheet::kLastRow) return KdFailure{"行数超出工作表的上限"};
    const pugi::xml_document document = parsePart(parts, places_[i].part);
    writeSheet(sheets_[i], document.child("worksheet"));
    parts[places_[i].part] = printPart(document);
  }
  return writePackage(path, parts);
}
