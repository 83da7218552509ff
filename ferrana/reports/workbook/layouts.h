// The three sheet layouts. A template holds one printed page with a few sample records; a layout stretches that page
// to the wanted number of records, repeats it for each further page and fills in the texts.
#pragma once

#include <vector>

#include "ferrana/reports/workbook/report_table.h"
#include "korvo/spreadsheet/sheet.h"

// The sheet columns below a group header, from 1.
struct ColumnGroup {
  int first, last;
};

// What a layout must know of its template.
struct SheetPlan {
  int footerRow;
  bool keepsRowsBelowPage = false;  // FillPagedSheetBlock
  bool bareLaterPages = false;      // FillPagedSheetBlock: no title, page label or footer text after the first page
  std::vector<ColumnGroup> groups;  // FillPagedSheet
};

// Title, page label, column titles, a row per record, footer; then a spare row.
void FillPagedSheetBlock(KdSheet& sheet, const SheetPlan& plan, const ReportTable& table, int rowsPerPage);

// The same without a page label, and with the footer on the first page only.
void FillSheetBlock(KdSheet& sheet, const SheetPlan& plan, const ReportTable& table, int rowsPerPage);

// Title, page label, two header rows, two rows per record, footer. The cells of a short column straddle two records,
// so each later page begins with the last record of the page before.
void FillPagedSheet(KdSheet& sheet, const SheetPlan& plan, const ReportTable& table, int rowsPerPage);
