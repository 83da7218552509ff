// The workbook writers. Each fills its template from the plug-in's folder "excel", saves the result under a new name
// in the export folder, prints that path and asks the desktop to open it. A failure prints its reason on the command
// line and leaves no file.
#pragma once

#include <array>
#include <chrono>
#include <filesystem>
#include <string>

#include "ferrana/reports/workbook/report_table.h"

void ExportLineSpaceToExcel(const ReportTable& table, int rowsPerPage);
// With four group headers: above columns B-C, E-F, H-I and K-L.
void ExportCurveDataToExcel(const ReportTable& table, int rowsPerPage);
void ExportStakePosToExcel(const ReportTable& table, int rowsPerPage);
// With two group headers: above columns D-G and H-K.
void ExportPlatformToExcel(const ReportTable& table, int rowsPerPage);
// Plane features, curve statistics and grade statistics, a sheet each.
void ExportCurveSlopeToExcel(const std::array<ReportTable, 3>& tables, int rowsPerPage);
void ExportSlopeValueToExcel(const ReportTable& table, int rowsPerPage);
void ExportStakeElevToExcel(const ReportTable& table, int rowsPerPage);
void ExportSpecialPtElevToExcel(const ReportTable& table, int rowsPerPage);

// The folder that contains the common documents folder.
std::filesystem::path GetExportFolder();

// In local time, ending in the milliseconds without leading zeros: "20260307 0905017".
std::string FormatExportTimeStamp(std::chrono::system_clock::time_point time = std::chrono::system_clock::now());

// A name in the export folder that no file has: time stamps repeat when the clocks go back.
std::filesystem::path NewExportPath(std::chrono::system_clock::time_point time = std::chrono::system_clock::now());
