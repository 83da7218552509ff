/*
 * Loads and saves the machine's project list, tells whether a drawing belongs to a project, and
 * gathers the drawings below a folder. Reading and writing share LoadProjectFile: its flags decide
 * whether a failure is printed and whether the old file must be set aside before it is replaced.
 * IsInProject reads the file afresh at each call, so it goes by what was last saved, not by edits
 * still open in a dialog.
 */
#include "ferrana/project/project_list.h"

#include <algorithm>
#include <set>

#include "ferrana/cadutil/files.h"
#include "ferrana/cadutil/number_text.h"
#include "ferrana/project/folder_entries.h"
#include "ferrana/project/history.h"
#include "korvo/desktop/files.h"
#include "korvo/desktop/text.h"
#include "korvo/dxf/drawing_file.h"
#include "korvo/editor/input.h"

namespace fs = std::filesystem;

namespace {

constexpr int kFormatVersion = 1;

struct ProjectFile {
  ProjectList projects;
  bool readable = true;
  bool understood = true;  // writing `projects` back loses nothing
};

ProjectFile LoadProjectFile(const fs::path& path) {
  std::error_code failure;
  // No file yet means an empty list, with nothing to set aside on the next write. If the check
  // itself fails, the code goes on and tries to read.
  if (!fs::exists(path, failure) && !failure) return {};

  const auto bytes = kdutReadFile(path);
  const auto lines = kdutSplitLines(bytes ? kdutDecodeText(*bytes) : "");
  const auto version = SplitFields(lines.empty() ? "" : lines.front(), "=");
  if (version.size() != 2) return {.readable = false, .understood = false};
  // A file with VER=2 is readable, so no error is printed, but its projects are not loaded and the
  // next write must set it aside.
  if (kdutLeadingInt(version[1]) != kFormatVersion) return {.understood = false};

  ProjectFile file;
  for (const std::string& line : lines | std::views::drop(1)) {
    // A line with, say, four fields is left out of the list and marks the file as not understood;
    // a line without fields does neither.
    if (const auto fields = SplitFields(line, "\t"); fields.size() == 3)
      file.projects.push_back({fields[0], fields[1], fields[2]});
    else if (!fields.empty())
      file.understood = false;
  }
  return file;
}

// As "project.data.bak", or "project.data.2.bak" and so on when that is taken.
bool SetAside(const fs::path& path) {
  std::error_code failure;
  fs::path backup = path.string() + ".bak";
  for (int number = 2; fs::exists(backup, failure); ++number) backup = fmt::sprintf("%s.%d.bak", path.string(), number);
  fs::rename(path, backup, failure);
  return !failure;
}

// The format has no escapes, so its separators become blanks.
std::string AsField(std::string text) {
  std::ranges::replace_if(
      text, [](char c) { return c == '\t' || c == '\r' || c == '\n'; }, ' ');
  return text;
}

// The path from `folder` down to `file`; none when the file lies elsewhere.
std::optional<fs::path> PathBelow(const fs::path& folder, const fs::path& file) {
  if (folder.empty()) return std::nullopt;
  std::error_code failure;
  // The lexical answer is preferred. For the folder /p, the file /p/a/b gives a/b, while /q/b
  // gives ../q/b and is refused.
  for (const fs::path& below : {file.lexically_normal().lexically_relative(folder.lexically_normal()),
                                fs::relative(file, folder, failure)})  // the second follows links
    if (!below.empty() && *below.begin() != "..") return below;
  return std::nullopt;
}

// A folder to which several links lead is searched once.
void CollectDrawings(const fs::path& folder, std::set<fs::path>& searched, std::vector<fs::path>& drawings) {
  std::error_code failure;
  // Inserting the canonical path before descending also ends loops, as when a link inside the
  // folder leads back to it.
  if (!searched.insert(fs::canonical(folder, failure)).second) return;

  for (const fs::path& entry : EntriesOf(folder)) {
    const std::string name = entry.filename();
    if (!fs::is_directory(entry, failure)) {
      if (name.find(kDrawingExtension, 1) != std::string::npos) drawings.push_back(entry);
    } else if (name.find(kHistoryFolderSuffix) == std::string::npos) {
      CollectDrawings(entry, searched, drawings);
    }
  }
}

}  // namespace

fs::path GetProjectFilePath() {
  return kdutSpecialFolder(KdFolder::CommonAppData) / "velmarco" / "project" / "project.data";
}

ProjectList ReadProjectFile() {
  const fs::path path = GetProjectFilePath();
  ProjectFile file = LoadProjectFile(path);
  if (!file.readable) kdutPrintf("\nError:Read file %s fail!", path.string());
  return std::move(file.projects);
}

bool WriteProjectFile(const ProjectList& projects) {
  std::string text = fmt::sprintf("VER=%d\n", kFormatVersion);
  for (const auto& [name, folder, remark] : projects)
    text += fmt::sprintf("%s\t%s\t%s\n", AsField(name), AsField(folder), AsField(remark));

  const fs::path path = GetProjectFilePath();
  // The order matters: a file not understood is moved aside before the new one is written, and a
  // failed move stops the write, so its contents are not lost.
  const bool written =
      EnsureDirectory(path) && (LoadProjectFile(path).understood || SetAside(path)) && kdutReplaceFile(path, text);
  if (!written) kdutPrintf("\nError:Write file %s fail!", path.string());
  return written;
}

void SortProjects(ProjectList& projects) { std::ranges::stable_sort(projects, {}, &CProjectData::name); }

bool IsInProject(const fs::path& drawing) {
  // The first project that holds the drawing decides. Only the part below its folder is tested, so
  // the names of the folders above cannot make a drawing look like a kept version.
  for (const CProjectData& project : ReadProjectFile())
    if (const auto below = PathBelow(project.folder, drawing)) return !IsKeptVersion(*below);
  return false;
}

std::vector<fs::path> FindProjectDrawings(const fs::path& folder) {
  std::set<fs::path> searched;
  std::vector<fs::path> drawings;
  CollectDrawings(folder, searched, drawings);
  return drawings;
}
