// The base of the three dialogs that lead to a drawing: projects, a project's files, and a file's versions.
#pragma once

#include <filesystem>
#include <optional>
#include <vector>

#include "ferrana/ui/dialog.h"

class DrawingListDialog : public FerranaDialog {
 public:
  // Runs the dialog. None when it ends without a drawing to open.
  std::optional<std::filesystem::path> ChooseDrawing();

 protected:
  DrawingListDialog(int id, const std::string& caption, const KdUiTexts& columns);

  using RowHandler = std::function<void(std::size_t row)>;
  // A button beside the list; the second kind does nothing while no row is selected.
  void AddButton(int id, const std::string& caption, KdUiHandler handler) const;
  void AddRowButton(int id, const std::string& caption, const RowHandler& handler) const;
  void OnDoubleClick(const RowHandler& handler) const;

  // Selects that row, or else the last.
  void ShowRows(std::vector<KdUiTexts> rows, std::size_t selected = 0) const;
  // Ends the dialog as OK does, so that its edits are written. No drawing, and it stays open.
  void EndWith(const std::optional<std::filesystem::path>& drawing);

 private:
  static constexpr int kList = 113, kListWidth = 640, kListHeight = 300;  // sizes in pixels

  KdUiHandler ForSelectedRow(const RowHandler& handler) const;

  KdUiForm body_ = form().row();
  KdUiList list_ = body_.list(kList, kListWidth, kListHeight);
  KdUiForm buttons_ = body_.column();
  std::optional<std::filesystem::path> chosen_;
};
