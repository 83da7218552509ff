// The export commands. A report is either written as a workbook, by ExportReport, or shown in the table view, by
// ShowReport; both only read the drawing.
#pragma once

struct Report;

// Of the route that is selected in the plan's panel.
extern const Report kLineSpaceReport, kCurveDataReport, kStakePosReport;
// Of a profile.
extern const Report kPlatformReport, kSlopeValueReport, kStakeElevReport, kSpecialPtElevReport;
// These three have no workbooks of their own, but are the sheets of ExportCurveSlope's.
extern const Report kPlaneFeatureReport, kCurveStatisticsReport, kGradeStatisticsReport;

void ExportReport(const Report& report);
void ShowReport(const Report& report);

void ExportCurveSlope();
