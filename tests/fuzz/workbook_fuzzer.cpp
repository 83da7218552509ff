// Any file gives an error or a workbook. A workbook can be edited as a report does and saved, and what is saved can be
// read. Hardly a changed archive passes its checksums, so an input may also list the parts: "\fNAME\nBYTES" for each.
//
// Folders: korvo/desktop korvo/spreadsheet
#include <unistd.h>

#include <cstdlib>
#include <fstream>
#include <ranges>

#include "korvo/spreadsheet/package.h"
#include "korvo/spreadsheet/workbook.h"

namespace {

namespace fs = std::filesystem;

constexpr char kPartMark = '\f';

spreadsheet::Parts PartsOf(std::string_view input) {
  spreadsheet::Parts parts;
  for (const auto piece : std::views::split(input, kPartMark)) {
    const std::string_view part(piece.begin(), piece.end());
    if (const auto end = part.find('\n'); end != part.npos)
      parts[std::string(part.substr(0, end))] = part.substr(end + 1);
  }
  return parts;
}

void Fill(KdSheet& sheet) {
  const KdSheet::Block page = sheet.copyRows(1, 6);
  sheet.insertRows(page, 4);
  sheet.pasteRows(page, 13);
  sheet.pasteFormats(sheet.mergeAt(2, 2), 9);
  sheet.setText(5, 1, sheet.text(1, 1));
  sheet.clearRows(6, 7);
  sheet.deleteRows(2, 3);
  sheet.startPageAt(8);
}

void Try(std::string_view input, const fs::path& file) {
  if (!input.starts_with(kPartMark))
    std::ofstream(file, std::ios::binary) << input;
  else if (!spreadsheet::writePackage(file, PartsOf(input)))
    return;

  auto workbook = KdWorkbook::open(file);
  if (!workbook) return;
  for (KdSheet& sheet : workbook->sheets()) Fill(sheet);
  workbook->renameSheet(workbook->activeSheet(), workbook->sheets().front().text(1, 1));
  if (workbook->save(file) && !KdWorkbook::open(file)) std::abort();
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const char* data, std::size_t size) {
  const fs::path file = fs::temp_directory_path() / ("fuzzed-" + std::to_string(getpid()) + ".xlsx");
  Try({data, size}, file);
  fs::remove(file);
  return 0;
}
