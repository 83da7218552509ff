/*
 * Shows the elements of one list as rows of text and lets the user add, edit, delete, import and
 * export them. A change goes to the elements first, and RefillList then makes the rows anew
 * through SortedRows and restores a selection. A row's number doubles as the index of its element,
 * so the rows must not lag behind the elements.
 */
#include "ferrana/elements/list/cmn_list_dlg.h"

#include "ferrana/cadutil/strings.h"
#include "ferrana/elements/list/csv_exchange.h"

namespace {

constexpr int kList = 113, kAdd = 114, kDelete = 115, kEdit = 116, kImport = 117, kExport = 118, kDeleteAll = 119;
constexpr int kTypicalColumnWidth = 105, kNarrowestList = 600, kWidestList = 1200, kListHeight = 380;  // pixels

// Office chains belong to the points of a line, which settle their number and order.
bool FollowsPoints(const ElementTypeInfo& type) { return type.kind == ElementKind::OfficeChain; }

int ListWidth(std::size_t columnCount) {
  // Three columns ask for 315 pixels and get 600, seven get 735, and seventeen ask for 1785 and
  // get 1200.
  return static_cast<int>(std::clamp<std::size_t>(columnCount * kTypicalColumnWidth, kNarrowestList, kWidestList));
}

// Counts the elements that sort before this one. Equal stakes are ordered by index, as in a sort
// that keeps their order. With stakes 100, 300 and 200, index 2 has only the 100 before it and
// gives 1.
std::size_t IndexAfterSorting(const ElementList& elements, std::size_t index) {
  const auto key = [&](std::size_t i) { return std::pair(elements[i].stake, i); };
  std::size_t earlier = 0;
  for (std::size_t other = 0; other < elements.size(); ++other) earlier += key(other) < key(index);
  return earlier;
}

}  // namespace

CsvHead CsvHeadOf(const ElementTypeInfo& type) { return {type.typeName, type.keyword, type.Titles()}; }

ReportRows SortedRows(const ElementTypeInfo& type, ElementList elements) {
  if (!FollowsPoints(type)) elements.SortByStake();
  return ElementsToRows(type, elements);
}

// head_ is declared before list_ and so is filled first; the list's width depends on its titles.
CCmnListDlg::CCmnListDlg(const std::string& caption, CsvHead head)
    : FerranaDialog(104, caption),
      head_(std::move(head)),
      list_(form().list(kList, ListWidth(head_.titles.size()), kListHeight)) {
  list_.setColumns(head_.titles);
  footer().button(kAdd, "新增", [this] { OnAdd(); });
  footer().button(kDelete, "删除", [this] { OnDelete(); });
  footer().button(kEdit, "编辑", [this] { OnEdit(); });
  footer().button(kDeleteAll, "全部删除", [this] { OnDeleteAll(); });
  footer().button(kImport, "导入", [this] { OnImport(); });
  footer().button(kExport, "导出", [this] { ExportElementCsv(head_, list_.rows()); });
}

CCmnListDlg::CCmnListDlg(const std::string& caption, CsvHead head, ReportRows rows)
    : CCmnListDlg(caption, std::move(head)) {
  // The editing handlers use edited_, which is empty here. Export needs only head_ and the shown
  // rows, so it stays enabled.
  for (const int id : {kAdd, kDelete, kEdit, kDeleteAll, kImport, kOkButton}) control(id).setEnabled(false);
  ShowRows(std::move(rows), 0);
}

CCmnListDlg::CCmnListDlg(const std::string& caption, const ElementTypeInfo& type, ElementList elements,
                         CPlaneRoute& route)
    : CCmnListDlg(caption, CsvHeadOf(type)) {
  // type and route are held as references and must outlive the dialog.
  edited_.emplace(Edited{type, std::move(elements), route});
  for (const int id : {kAdd, kDelete, kDeleteAll, kImport}) control(id).setEnabled(!FollowsPoints(type));
  list_.onDoubleClick([this] { OnEdit(); });
  RefillList(0);
}

void CCmnListDlg::OnAdd() {
  const auto& [type, elements, route] = *edited_;
  const std::size_t index = elements.size();
  CSection& record = AppendElement(type, elements);
  if (type.prepareAdded) type.prepareAdded(record);
  // The record is already in the list while its editor runs, so a cancelled editor means taking it
  // out again.
  if (type.editor.run(record, route))
    SelectElement(index);
  else
    elements.Delete(index, 1);
}

void CCmnListDlg::OnEdit() {
  const auto& [type, elements, route] = *edited_;
  const int row = list_.selectedRow();
  if (row >= 0 && type.editor.run(elements[row], route)) SelectElement(row);
}

void CCmnListDlg::OnDelete() {
  const int row = list_.selectedRow();
  if (row < 0 || !kduiAskYesNo(Text(Str::ConfirmDelete))) return;
  edited_->elements.Delete(row, 1);
  // Selects the record after the deleted one, or the new last one: deleting row 4 of rows 0 to 4
  // selects row 3.
  RefillList(row);
}

void CCmnListDlg::OnDeleteAll() {
  edited_->elements.Delete(0, edited_->elements.size());
  RefillList(0);
}

void CCmnListDlg::OnImport() {
  const auto& [type, elements, route] = *edited_;
  // The whole file is read and checked before anything is deleted, so a failed import leaves the
  // elements as they were.
  const auto rows = ImportElementCsv(type);
  if (!rows) return;
  if (elements.size() > 0 && kduiAskYesNo("是否删除原有数据？")) elements.Delete(0, elements.size());
  RowsToElements(type, *rows, elements);
  RefillList(0);
}

void CCmnListDlg::ShowRows(ReportRows rows, int selection) {
  list_.setRows(std::move(rows));
  if (list_.itemCount() > 0) list_.selectRow(std::min(selection, list_.itemCount() - 1));
  list_.setFocus();
}

void CCmnListDlg::RefillList(int selection) { ShowRows(SortedRows(edited_->type, edited_->elements), selection); }

void CCmnListDlg::SelectElement(std::size_t index) {
  RefillList(static_cast<int>(FollowsPoints(edited_->type) ? index : IndexAfterSorting(edited_->elements, index)));
}
