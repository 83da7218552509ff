/*
 * Builds tables from the open plan or profile, then either exports them or shows them in a dialog.
 * Each table is described once as a Report, and the commands hand that description to ExportReport
 * or ShowReport. Both go through TableOf, which runs `begin`, then `read`; a reader yields nothing
 * when the drawing lacks what the table needs, and the command then ends there. The curve and
 * slope export differs, since it joins three tables in one call.
 */
#include "ferrana/reports/export_commands.h"

#include "ferrana/cadutil/strings.h"
#include "ferrana/elements/list/list_editor.h"
#include "ferrana/frame/command_guard.h"
#include "ferrana/plane/panel/current_route.h"
#include "ferrana/profile/model/vertical_servers.h"
#include "ferrana/reports/tables/plane_tables.h"
#include "ferrana/reports/tables/profile_tables.h"
#include "ferrana/reports/tables/stake_points.h"
#include "ferrana/reports/tables/statistics_tables.h"
#include "ferrana/reports/workbook/export_cfg_dlg.h"
#include "ferrana/reports/workbook/writers.h"
#include "korvo/editor/input.h"

namespace {

// None when the drawing lacks what the table needs.
using MaybeTable = std::optional<TextTable>;

// `begin` must return true before `read` is called. A report without `write` can be shown, but
// ExportReport needs one that has it.
struct Report {
  bool (*begin)();
  MaybeTable (*read)();
  void (*write)(const ReportTable&, int rowsPerPage) = nullptr;
  int (*rowsPerPage)() = AskRowsPerPage;
  bool writesEmptyTable = true;
};

MaybeTable RefuseEmptyRoute() {
  kdedPrompt(Text(Str::RouteIsEmpty));
  return std::nullopt;
}

bool RequireSampleable(const CPlaneLine& line) {
  if (!IsTooLongToSample(line)) return true;
  kdedPrompt("\n线路过长，无法导出！");
  return false;
}

// A missing or empty route is reported to the user, a missing left line is not. The right line
// alone is tested for length.
MaybeTable ReadLineSpace() {
  const CurrentRoute route(OpenMode::Read);
  if (!route) return RefuseEmptyRoute();
  if (!route->HasLeftLine()) return std::nullopt;
  if (route->right.nodes.empty()) return RefuseEmptyRoute();
  const CPlaneConfigSvr config(OpenMode::Read);
  if (!config || !RequireSampleable(route->right)) return std::nullopt;
  return BuildLineSpaceTable(*route, *config);
}

MaybeTable ReadCurveData() {
  const CurrentRoute route(OpenMode::Read);
  if (!route || route->right.nodes.empty()) return RefuseEmptyRoute();
  const CPlaneConfigSvr config(OpenMode::Read);
  if (!config) return std::nullopt;
  // Addresses are compared, because the question is which line of this route is shown, not whether
  // two lines have equal points.
  return BuildCurveDataTable(*route, *config, &route.ShownLine() == &route->left ? Side::Left : Side::Right);
}

MaybeTable ReadStakePos() {
  const CurrentRoute route(OpenMode::Read);
  if (!route || route->right.nodes.empty() || !RequireSampleable(route->right)) return std::nullopt;
  return BuildStakePosTable(*route);
}

// What the tables of a profile need.

bool HasRoute(const CVerticalData& profile) { return !profile.route.right.nodes.empty(); }

bool HasSide(const CVerticalData& profile) { return profile.kind != DataKind::Vertical; }

// OwnSide is asked only after HasSide, so a profile of kind Vertical never gets that far.
bool HasOwnPlaneLine(const CVerticalData& profile) {
  return HasSide(profile) && !profile.route.Line(profile.OwnSide()).nodes.empty();
}

bool HasSampleableLine(const CVerticalData& profile) {
  return HasOwnPlaneLine(profile) && RequireSampleable(profile.route.Line(profile.OwnSide()));
}

// The builder and its precondition are template arguments, so each pair becomes a plain function
// whose address fits Report::read. The precondition runs after the null checks, as it is handed
// the dereferenced profile.
template <auto build, auto hasWhatItNeeds>
MaybeTable ReadProfile() {
  const CVerticalDataSvr profile(OpenMode::Read);
  const CVerticalConfigSvr config(OpenMode::Read);
  if (!profile || !config || !hasWhatItNeeds(*profile)) return std::nullopt;
  return build(*profile, *config);
}

// These builders take no configuration, so none is opened.
template <auto build>
MaybeTable ReadStatistics() {
  const CVerticalDataSvr profile(OpenMode::Read);
  if (!profile || !HasRoute(*profile)) return std::nullopt;
  return build(*profile);
}

MaybeTable TableOf(const Report& report) { return report.begin() ? report.read() : std::nullopt; }

constexpr Report kLineSpaceReport{BeginPlanCommand, ReadLineSpace, ExportLineSpaceToExcel};
constexpr Report kCurveDataReport{BeginPlanCommand, ReadCurveData, ExportCurveDataToExcel};
constexpr Report kStakePosReport{BeginPlanCommand, ReadStakePos, ExportStakePosToExcel};

constexpr Report kPlatformReport{BeginProfileCommand, ReadProfile<BuildPlatformTable, HasRoute>, ExportPlatformToExcel};
constexpr Report kSlopeValueReport{BeginProfileCommand, ReadProfile<BuildSlopeValueTable, HasSide>,
                                   ExportSlopeValueToExcel};
constexpr Report kStakeElevReport{BeginProfileCommand, ReadProfile<BuildStakeElevTable, HasSampleableLine>,
                                  ExportStakeElevToExcel};
// An empty table is not exported here, yet ShowReport, which does not look at that flag, still
// passes it to the dialog.
constexpr Report kSpecialPtElevReport{.begin = BeginProfileCommand,
                                      .read = ReadProfile<BuildSpecialPtElevTable, HasOwnPlaneLine>,
                                      .write = ExportSpecialPtElevToExcel,
                                      .rowsPerPage = [] { return 2; },  // the highest and the lowest point
                                      .writesEmptyTable = false};

// No writer is named for these three: they are shown singly, and ExportCurveSlopeTables exports
// them together.
constexpr Report kPlaneFeatureReport{BeginProfileCommand, ReadStatistics<BuildPlaneFeatureTable>};
constexpr Report kCurveStatisticsReport{BeginProfileCommand, ReadStatistics<BuildCurveStatisticsTable>};
constexpr Report kGradeStatisticsReport{BeginProfileCommand, ReadStatistics<BuildGradeStatisticsTable>};

void ExportReport(const Report& report) {
  const MaybeTable table = TableOf(report);
  // The page size is asked last, so the user is not troubled when there is nothing to export.
  if (table && (report.writesEmptyTable || !table->rows.empty()))
    report.write(table->InColumns(), report.rowsPerPage());
}

void ShowReport(const Report& report) {
  // The table is not const, so that its rows can be moved into the dialog call instead of copied.
  if (MaybeTable table = TableOf(report)) RunCmnTableDlg(table->title, table->ViewTitles(), std::move(table->rows));
}

}  // namespace

void ExportLineSpace() { ExportReport(kLineSpaceReport); }
void ExportLineSpaceBySimpleStyle() { ShowReport(kLineSpaceReport); }

void ExportCurveData() { ExportReport(kCurveDataReport); }
void ExportCurveDataBySimpleStyle() { ShowReport(kCurveDataReport); }

void ExportStakePosTable() { ExportReport(kStakePosReport); }
void ExportStakePosDataBySimpleStyle() { ShowReport(kStakePosReport); }

void ExportPlatformTable() { ExportReport(kPlatformReport); }
void ExportPlatformBySimpleStyle() { ShowReport(kPlatformReport); }

void ExportSlopeValue() { ExportReport(kSlopeValueReport); }
void ExportSlopeValueBySimpleStyle() { ShowReport(kSlopeValueReport); }

void ExportStakeElevTable() { ExportReport(kStakeElevReport); }
void ExportStakeElevBySimpleStyle() { ShowReport(kStakeElevReport); }

void ExportSpecialPtElevTable() { ExportReport(kSpecialPtElevReport); }
void ExportSpecialPtElevBySimpleStyle() { ShowReport(kSpecialPtElevReport); }

void ExportCurveSlopeTables() {
  // Only the first table goes through TableOf, so BeginProfileCommand runs once for the three.
  const MaybeTable features = TableOf(kPlaneFeatureReport);
  if (!features) return;
  const MaybeTable curves = kCurveStatisticsReport.read(), grades = kGradeStatisticsReport.read();
  // One missing table drops the whole export, before the page size is asked.
  if (curves && grades)
    ExportCurveSlopeToExcel({features->InColumns(), curves->InColumns(), grades->InColumns()}, AskRowsPerPage());
}

void ExportCurveSlope1BySimpleStyle() { ShowReport(kPlaneFeatureReport); }
void ExportCurveSlope2BySimpleStyle() { ShowReport(kCurveStatisticsReport); }
void ExportCurveSlope3BySimpleStyle() { ShowReport(kGradeStatisticsReport); }
