// The machine's list of projects. A project is a named folder; the drawings in it keep a history of their versions.
//
// The list is the text file "project.data": a line "VER=1", then name, folder and remark of each project, between tabs.
#pragma once

#include <filesystem>
#include <string>
#include <vector>

struct CProjectData {
  std::string name, folder, remark;

  bool operator==(const CProjectData&) const = default;
};

using ProjectList = std::vector<CProjectData>;

std::filesystem::path GetProjectFilePath();

// Both print a failure. A file that is not understood in full is not overwritten, but kept as ".bak".
ProjectList ReadProjectFile();
bool WriteProjectFile(const ProjectList& projects);

void SortProjects(ProjectList& projects);

// Whether the drawing lies in or below a project's folder, and is not itself a kept version.
bool IsInProject(const std::filesystem::path& drawing);

// In the folder and below it, history folders aside.
std::vector<std::filesystem::path> FindProjectDrawings(const std::filesystem::path& folder);
