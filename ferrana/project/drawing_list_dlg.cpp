/*
 * Shows a list beside a column of buttons and hands back the drawing that was chosen. Row buttons
 * and double clicks go through ForSelectedRow, which looks up the row at the moment of the click.
 * EndWith stores the path before it closes the dialog, and ChooseDrawing returns it.
 */
#include "ferrana/project/drawing_list_dlg.h"

#include <algorithm>

DrawingListDialog::DrawingListDialog(int id, const std::string& caption, const KdUiTexts& columns)
    : FerranaDialog(id, caption) {
  list_.setColumns(columns);
}

std::optional<std::filesystem::path> DrawingListDialog::ChooseDrawing() { return doModal() ? chosen_ : std::nullopt; }

void DrawingListDialog::AddButton(int id, const std::string& caption, KdUiHandler handler) const {
  buttons_.button(id, caption, std::move(handler));
}

void DrawingListDialog::AddRowButton(int id, const std::string& caption, const RowHandler& handler) const {
  AddButton(id, caption, ForSelectedRow(handler));
}

void DrawingListDialog::OnDoubleClick(const RowHandler& handler) const { list_.onDoubleClick(ForSelectedRow(handler)); }

KdUiHandler DrawingListDialog::ForSelectedRow(const RowHandler& handler) const {
  return [list = list_, handler] {
    if (const int row = list.selectedRow(); row >= 0) handler(row);
  };
}

void DrawingListDialog::ShowRows(std::vector<KdUiTexts> rows, std::size_t selected) const {
  // Counted before the rows are moved away. Of 3 rows, a request for row 5 selects row 2; with no
  // rows this is -1.
  const int last = static_cast<int>(rows.size()) - 1;
  list_.setRows(std::move(rows));
  list_.selectRow(std::min(static_cast<int>(selected), last));
  list_.setFocus();
}

void DrawingListDialog::EndWith(const std::optional<std::filesystem::path>& drawing) {
  chosen_ = drawing;
  // When OnOK returns false, the dialog stays open.
  if (chosen_ && OnOK()) endDialog(true);
}
