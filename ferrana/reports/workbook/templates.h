// The report templates: for each, its file, its layout and the plan of each sheet that is filled.
#pragma once

#include <filesystem>
#include <span>
#include <vector>

#include "ferrana/reports/workbook/layouts.h"
#include "korvo/desktop/result.h"

struct ReportTemplate {
  const char* file;
  void (*fill)(KdSheet&, const SheetPlan&, const ReportTable&, int rowsPerPage);
  std::vector<SheetPlan> sheets;
  bool startsAtActiveSheet = false;  // and not at the first
};

// The rows and columns named here are those of the files that tools/make_report_templates.py writes.
inline const ReportTemplate kLineSpaceTemplate{
    "xjj.xlsx", FillPagedSheetBlock, {{.footerRow = 7, .keepsRowsBelowPage = true}}, true};
inline const ReportTemplate kCurveDataTemplate{
    "qxzl.xlsx", FillPagedSheet, {{.footerRow = 19, .groups = {{2, 3}, {5, 6}, {8, 9}, {11, 12}}}}};
inline const ReportTemplate kStakePosTemplate{"zhzb.xlsx", FillSheetBlock, {{.footerRow = 20}}};
inline const ReportTemplate kPlatformTemplate{
    "cz.xlsx", FillPagedSheet, {{.footerRow = 13, .groups = {{4, 7}, {8, 11}}}}};
inline const ReportTemplate kCurveSlopeTemplate{
    "qxpd.xlsx", FillPagedSheetBlock, {{.footerRow = 7}, {.footerRow = 6}, {.footerRow = 14}}};
inline const ReportTemplate kSlopeValueTemplate{"pd.xlsx", FillPagedSheet, {{.footerRow = 15}}};
inline const ReportTemplate kStakeElevTemplate{
    "zzgc.xlsx", FillPagedSheetBlock, {{.footerRow = 30, .bareLaterPages = true}}};
inline const ReportTemplate kSpecialPtElevTemplate{"tsdgc.xlsx", FillSheetBlock, {{.footerRow = 20}}};

// Fills the template's file in `folder` with one table per sheet, and saves the result as `target`.
KdResult<> WriteReport(const ReportTemplate& form, const std::filesystem::path& folder,
                       std::span<const ReportTable> tables, int rowsPerPage, const std::filesystem::path& target);
