// The earlier versions of a project's drawing. They lie beside it, each with the remark that it was saved with:
//
//   plan.dxf   plan.log   plan_log/20240005080910/plan.dxf   plan_log/20240005080910/plan.log
#pragma once

#include <filesystem>
#include <string>
#include <string_view>
#include <vector>

#include "ferrana/cadutil/files.h"
#include "korvo/desktop/result.h"

inline constexpr std::string_view kHistoryFolderSuffix = "_log";

// One version: a kept one, or the drawing itself.
struct CHistoryData {
  VersionTimestamp stamp;
  std::filesystem::path drawing;
  std::string remark;
};

using HistoryList = std::vector<CHistoryData>;

// The oldest first.
HistoryList BuildHistoryList(const std::filesystem::path& drawing);
// Prints what it could not write.
void SaveHistoryRemarks(const HistoryList& versions);

// Keeps the file that a save is about to replace, if there is one, and notes the remark of the new version. Prints what
// it could not do.
void KeepVersion(const std::filesystem::path& drawing, const std::string& newRemark);
// Whether the path leads through a version's folder.
bool IsKeptVersion(const std::filesystem::path& path);

// The copy can be written to, whatever the source's permissions.
KdResult<> CopyFile(const std::filesystem::path& from, const std::filesystem::path& to);

// 2013-5-7 14:3:9, the month as people count it.
std::string FormatHistoryTime(const VersionTimestamp& stamp);
// Every line with a line feed; empty when the file cannot be read.
std::string ReadTextFile(const std::filesystem::path& path);
