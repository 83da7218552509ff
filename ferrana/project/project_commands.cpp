/*
 * Opens the drawing that the user picks in the project or history dialog, and offers to keep a
 * version ahead of a save.
 */
#include "ferrana/project/project_commands.h"

#include "ferrana/cadutil/documents.h"
#include "ferrana/cadutil/strings.h"
#include "ferrana/frame/command_guard.h"
#include "ferrana/project/history_dialogs.h"
#include "ferrana/project/project_dialogs.h"
#include "korvo/editor/output.h"

void ProjectMng() {
  if (!CanRunCommand()) return;
  if (const auto chosen = CProjectMngDlg().ChooseDrawing()) ShowDrawing(*chosen);
}

void HistoryView() {
  if (!CanRunCommand()) return;
  const std::filesystem::path drawing = kdDocManagerPtr()->currentDocument()->path();
  // An empty path gets the same answer as a drawing outside the projects.
  if (drawing.empty() || !IsInProject(drawing)) return kdedPrintLine(Text(Str::FileNotInProject));
  if (const auto chosen = CFileHistoryDlg(drawing).ChooseDrawing()) ShowDrawing(*chosen);
}

void SaveHistoryBeforeSave(const std::filesystem::path& drawing) {
  if (!IsInProject(drawing)) return;
  // Declining skips the copy alone; nothing is returned that could stop the save.
  if (CHistoryAddDlg dialog; dialog.doModal()) KeepVersion(drawing, dialog.remark);
}
