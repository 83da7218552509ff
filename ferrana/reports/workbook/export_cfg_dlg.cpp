/*
 * Builds a dialog with one bounded number and returns that number however the dialog was closed.
 */
#include "ferrana/reports/workbook/export_cfg_dlg.h"

#include "ferrana/reports/workbook/report_table.h"

CExportCfgDlg::CExportCfgDlg() : FerranaDialog(128, "导出选项") {
  form().integer(190, "每页行数:", m_nRowsPerPage).setRange(kMinRowsPerPage, kMaxRowsPerPage);
}

int AskRowsPerPage() {
  CExportCfgDlg dialog;
  dialog.doModal();
  return dialog.m_nRowsPerPage;
}
