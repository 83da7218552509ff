/*
 * Reads workbooks through a Python script and rebuilds them as SheetAsRead values. The script
 * prints a flat stream of facts, and ReadSheets() adds each one to the newest sheet, which works
 * because a sheet's own fact comes before those about its content.
 */
#include "tests/support/workbooks.h"

#include <gmock/gmock.h>

#include <sstream>

#include "tests/support/files.h"

namespace {

// Prints facts as "kind key value", each ended by a zero byte.
constexpr const char* kReader = R"(
import sys, openpyxl
from openpyxl.utils import rows_from_range
def fact(kind, key='-', value=''): print(kind, key, value, end='\0')
for path in sys.argv[1:]:
    for sheet in openpyxl.load_workbook(path):
        fact('sheet', value=sheet.title)
        covered = [cell for merge in sheet.merged_cells.ranges for row in rows_from_range(merge.coord) for cell in row]
        assert len(covered) == len(set(covered)), 'merges overlap in ' + path
        for merge in sheet.merged_cells.ranges: fact('merge', merge.coord)
        for page in sheet.row_breaks.brk: fact('page', page.id + 1)
        for number, row in sheet.row_dimensions.items(): fact('height', number, row.height or 0)
        for cell in (cell for row in sheet.iter_rows() for cell in row):
            assert cell.data_type != 'f', 'formula in ' + cell.coordinate
            if cell.value is not None: fact('text', cell.coordinate, cell.value)
            if any(side and side.style for side in (cell.border.left, cell.border.bottom)): fact('boxed', cell.coordinate)
)";

}  // namespace

std::vector<SheetAsRead> ReadSheets(const std::vector<std::filesystem::path>& files) {
  const ProgramResult result = RunPython(kReader, {files.begin(), files.end()});
  // A failed assertion in the script ends it with a nonzero status; the facts printed until then
  // are still parsed.
  EXPECT_EQ(result.status, 0) << result.err;

  std::vector<SheetAsRead> sheets;
  std::istringstream facts(result.out);
  // "text B3 Total 5" gives the key B3 and the value "Total 5": ignore() skips the one blank after
  // the key, and the zero byte lets values hold blanks and line ends. Facts without a key print
  // "-", or the value's first word would be taken for it.
  for (std::string kind, key, value; std::getline((facts >> kind >> key).ignore(), value, '\0');) {
    if (kind == "sheet") sheets.push_back({.name = value});
    if (kind == "text") sheets.back().texts[key] = value;
    if (kind == "merge") sheets.back().merges.insert(key);
    if (kind == "boxed") sheets.back().boxed.insert(key);
    // Rows without a height of their own arrive as 0.
    if (kind == "height") sheets.back().heights[std::stoi(key)] = std::stod(value);
    // The script has already added 1: a break after row 40 arrives as 41.
    if (kind == "page") sheets.back().pageStarts.push_back(std::stoi(key));
  }
  return sheets;
}
