/*
 * Edits the order, captions, heights and drawn state of a profile's bands. Captions and heights
 * are typed into the list, the rest changes in the draft, so adding, moving and toggling first
 * save the cells with TakeCells, then change the draft and rebuild the list with FillList.
 */
#include "ferrana/profile/dialogs/vertical_item_mng_dlg.h"

#include <fmt/printf.h>

#include "ferrana/cadutil/files.h"
#include "ferrana/cadutil/strings.h"
#include "korvo/desktop/text.h"

namespace {

constexpr int kList = 113, kAdd = 114, kMoveUp = 115, kMoveDown = 116;
constexpr int kNameColumn = 0, kCaptionColumn = 1, kHeightColumn = 2;
constexpr int kListWidth = 520, kListHeight = 440;  // pixels; the default bands fit

std::filesystem::path IconOf(const CVerticalItem& band) {
  return GetPluginFolder() / "icons" / (band.drawn ? "band_drawn.png" : "band_not_drawn.png");
}

}  // namespace

// A band cannot be deleted, only left undrawn.
CVerticalItemMngDlg::CVerticalItemMngDlg(std::vector<CVerticalItem>& bands)
    : RecordDialog(127, "栏目管理", bands),
      list_(form().list(kList, kListWidth, kListHeight),
            {.columnKind = EditBoxesFrom(kCaptionColumn), .deleteKeyRemovesRow = false}) {
  list_.setColumns({Text(Str::BandName), Text(Str::BandCaption), Text(Str::BandHeight)});
  list_.onClick([this](int row, int column) { OnClickList(row, column); });
  footer().button(kAdd, "新增", [this] { OnAdd(); });
  footer().button(kMoveUp, "上移", [this] { OnMoveUp(); });
  footer().button(kMoveDown, "下移", [this] { OnMoveDown(); });
}

bool CVerticalItemMngDlg::OnBnClickedOk() {
  TakeCells();
  return true;
}

void CVerticalItemMngDlg::FillList(int selectedRow) {
  std::vector<KdUiTexts> rows;
  for (const CVerticalItem& band : draft()) rows.push_back({band.name, band.caption, fmt::sprintf("%f", band.height)});
  list_.setRows(std::move(rows));
  // Icons belong to rows, so they are set after setRows has created these.
  for (int row = 0; row < list_.itemCount(); ++row) list_.setRowIcon(row, IconOf(draft()[row]));
  list_.selectRow(selectedRow);
}

// Reads list row i into band i, so both must have the same order and length. The name is not read
// back, as editing starts at the caption column.
void CVerticalItemMngDlg::TakeCells() {
  for (std::size_t row = 0; row < draft().size(); ++row) {
    draft()[row].caption = list_.rows()[row][kCaptionColumn];
    draft()[row].height = kdutLeadingReal(list_.rows()[row][kHeightColumn]);
  }
}

void CVerticalItemMngDlg::OnAdd() {
  TakeCells();
  draft().emplace(draft().begin());
  FillList(0);
}

void CVerticalItemMngDlg::MoveSelectedBand(int rows) {
  const int from = list_.selectedRow(), to = from + rows;
  // Nothing happens without a selection or at the ends: row 0 moved by -1 would land on -1.
  if (from < 0 || to < 0 || to >= list_.itemCount()) return;
  TakeCells();
  std::swap(draft()[from], draft()[to]);
  FillList(to);
}

void CVerticalItemMngDlg::OnClickList(int row, int column) {
  // The other columns hold edit boxes, so a click there must not toggle the band.
  if (column != kNameColumn) return;
  TakeCells();
  draft()[row].drawn = !draft()[row].drawn;
  FillList(row);
}
