// The export commands, which only read the drawing. A report is either written as a workbook or, "by simple style",
// shown in the table view.
#pragma once

// Of the route that is selected in the plan's panel.
void ExportLineSpace();
void ExportLineSpaceBySimpleStyle();
void ExportCurveData();
void ExportCurveDataBySimpleStyle();
void ExportStakePosTable();
void ExportStakePosDataBySimpleStyle();

// Of a profile.
void ExportPlatformTable();
void ExportPlatformBySimpleStyle();
void ExportSlopeValue();
void ExportSlopeValueBySimpleStyle();
void ExportStakeElevTable();
void ExportStakeElevBySimpleStyle();
void ExportSpecialPtElevTable();
void ExportSpecialPtElevBySimpleStyle();

// The plane features, the curve statistics and the grade statistics: three sheets of one workbook, or a view of each.
void ExportCurveSlopeTables();
void ExportCurveSlope1BySimpleStyle();
void ExportCurveSlope2BySimpleStyle();
void ExportCurveSlope3BySimpleStyle();
