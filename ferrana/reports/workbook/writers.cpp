/*
 * Joins each report to its template and gives the result a fresh path. The public functions only
 * choose the template; Export picks the path, has the workbook written and hands the outcome to
 * FinishExport.
 */
#include "ferrana/reports/workbook/writers.h"

#include <fmt/chrono.h>
#include <fmt/printf.h>

#include "ferrana/cadutil/export.h"
#include "ferrana/cadutil/files.h"
#include "ferrana/reports/workbook/templates.h"
#include "korvo/desktop/files.h"

namespace fs = std::filesystem;

namespace {

void Export(const ReportTemplate& form, std::span<const ReportTable> tables, int rowsPerPage) {
  const fs::path path = NewExportPath();
  EnsureDirectory(path);  // if that fails, so does the save, which tells why
  FinishExport(path, WriteReport(form, GetPluginFolder() / "excel", tables, rowsPerPage, path));
}

}  // namespace

void ExportLineSpaceToExcel(const ReportTable& table, int rowsPerPage) {
  // A view of the caller's table as a span of one, without a copy.
  Export(kLineSpaceTemplate, {&table, 1}, rowsPerPage);
}

void ExportCurveDataToExcel(const ReportTable& table, int rowsPerPage) {
  Export(kCurveDataTemplate, {&table, 1}, rowsPerPage);
}

void ExportStakePosToExcel(const ReportTable& table, int rowsPerPage) {
  Export(kStakePosTemplate, {&table, 1}, rowsPerPage);
}

void ExportPlatformToExcel(const ReportTable& table, int rowsPerPage) {
  Export(kPlatformTemplate, {&table, 1}, rowsPerPage);
}

void ExportCurveSlopeToExcel(const std::array<ReportTable, 3>& tables, int rowsPerPage) {
  // The order matters: table i is paired with sheet i and with the template's plan i.
  Export(kCurveSlopeTemplate, tables, rowsPerPage);
}

void ExportSlopeValueToExcel(const ReportTable& table, int rowsPerPage) {
  Export(kSlopeValueTemplate, {&table, 1}, rowsPerPage);
}

void ExportStakeElevToExcel(const ReportTable& table, int rowsPerPage) {
  Export(kStakeElevTemplate, {&table, 1}, rowsPerPage);
}

void ExportSpecialPtElevToExcel(const ReportTable& table, int rowsPerPage) {
  Export(kSpecialPtElevTemplate, {&table, 1}, rowsPerPage);
}

fs::path NewExportPath(std::chrono::system_clock::time_point time) {
  const std::string stem = GetExportFolder() / FormatExportTimeStamp(time);
  fs::path path = stem + ".xlsx";
  std::error_code failure;
  // Looks at the link itself, so a dangling link also counts as a taken name. The second try ends
  // in " (2).xlsx". A status that can't be read ends the search instead of throwing.
  for (int number = 2; fs::exists(fs::symlink_status(path, failure)); ++number)
    path = fmt::sprintf("%s (%d).xlsx", stem, number);
  return path;
}

// Resolves the ".." in the text alone, without following links on disk.
fs::path GetExportFolder() { return (kdutSpecialFolder(KdFolder::CommonDocuments) / "..").lexically_normal(); }

std::string FormatExportTimeStamp(std::chrono::system_clock::time_point time) {
  using namespace std::chrono;
  // Rounding down keeps the remainder between 0 and 999 milliseconds.
  const auto second = floor<seconds>(time);
  return fmt::format("{:%Y%m%d %H%M%S}{}", fmt::localtime(system_clock::to_time_t(second)),
                     floor<milliseconds>(time - second).count());
}
