/*
 * Turns a template workbook into a saved report, filling one sheet per table through the
 * template's layout function and returning the first failure it meets.
 */
#include "ferrana/reports/workbook/templates.h"

#include <fmt/printf.h>

#include "korvo/spreadsheet/workbook.h"

KdResult<> WriteReport(const ReportTemplate& form, const std::filesystem::path& folder,
                       std::span<const ReportTable> tables, int rowsPerPage, const std::filesystem::path& target) {
  // Also keeps zero out of the layouts, which divide by it.
  if (rowsPerPage < kMinRowsPerPage || rowsPerPage > kMaxRowsPerPage)
    return KdFailure{fmt::sprintf("每页行数应在 %d 到 %d 之间", kMinRowsPerPage, kMaxRowsPerPage)};
  auto workbook = KdWorkbook::open(folder / form.file);
  if (!workbook) return workbook.failure();
  const size_t first = form.startsAtActiveSheet ? workbook->activeSheet() : 0;
  // Checked before the sheets are indexed: one table starting at sheet index 2 needs three sheets.
  if (workbook->sheets().size() < first + tables.size())
    return KdFailure{fmt::sprintf("模板 %s 缺少工作表", (folder / form.file).string())};

  for (size_t i = 0; i < tables.size(); ++i) {
    workbook->renameSheet(first + i, tables[i].title);
    form.fill(workbook->sheets()[first + i], form.sheets.at(i), tables[i], rowsPerPage);
  }
  return workbook->save(target);
}
