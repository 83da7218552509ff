// The ways into projects and histories: two commands, and the hook that runs before every save.
#pragma once

#include <filesystem>

void ProjectMng();
void HistoryView();

// For a drawing of a project: offers to keep the version on disk. Whatever happens here, the save goes on.
void SaveHistoryBeforeSave(const std::filesystem::path& drawing);
