// An .xlsx workbook, opened as a template, filled and saved under another name.
//
// Formats, column widths, pictures and the print set-up are saved as they came. What would be wrong once rows have
// moved is dropped: print areas, page breaks, and formulas, of which the last results stay.
#pragma once

#include <filesystem>
#include <map>
#include <span>
#include <string>
#include <vector>

#include "korvo/desktop/result.h"
#include "korvo/spreadsheet/sheet.h"

class KdWorkbook {
 public:
  // Any file is safe to open. A workbook has at least one sheet.
  static KdResult<KdWorkbook> open(const std::filesystem::path& path);
  // Writes the whole file or none.
  KdResult<> save(const std::filesystem::path& path) const;

  // The worksheets in their order; chart sheets do not count.
  std::span<KdSheet> sheets() { return sheets_; }
  // The one that was in front when the file was saved.
  size_t activeSheet() const { return activeSheet_; }

  // The name is changed as far as it takes to be valid and unique.
  void renameSheet(size_t index, std::string_view name);

 private:
  struct SheetPlace {
    std::string part;
    size_t tab;  // among all sheets
  };

  KdWorkbook() = default;
  bool load();

  std::map<std::string, std::string> parts_;
  std::string mainPart_;
  std::vector<KdSheet> sheets_;
  std::vector<SheetPlace> places_;
  size_t activeSheet_ = 0;
};
