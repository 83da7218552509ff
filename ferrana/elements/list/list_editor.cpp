/*
 * Opens the list dialog in its three uses: editing records, showing records read-only and showing
 * a plain table. The editing and record-viewing paths first check that the list's class fits the
 * kind, as later casts rely on it. ManageElementList adds an undo mark around the editing path.
 */
#include "ferrana/elements/list/list_editor.h"

#include "ferrana/cadutil/strings.h"
#include "ferrana/elements/list/cmn_list_dlg.h"
#include "ferrana/model/plane_route.h"
#include "korvo/editor/commands.h"

namespace {

const ElementTypeInfo* TypeOfList(const ElementList& elements, ElementKind kind) {
  const ElementTypeInfo* type = GetElementTypeInfo(kind);
  // Null both for an unknown kind and for a list of another class, so callers need one test.
  return type && type->editor.recordClass == elements.RecordClass() ? type : nullptr;
}

// Like 主线_左线_外业断链数据管理器.
std::string Caption(const ElementTypeInfo& type, const CPlaneRoute* route, LinePosition side) {
  std::string caption = route ? route->name + "_" : "";
  if (type.kind == ElementKind::FieldChain && IsMainLine(side))
    caption += Text(side == LinePosition::Left ? Str::LeftLine : Str::RightLine) + "_";
  return caption + type.caption;
}

}  // namespace

bool RunCmnListDlg(ElementList elements, ElementKind kind, CPlaneRoute* route, LinePosition side) {
  const ElementTypeInfo* type = TypeOfList(elements, kind);
  // The dialog takes a reference, so an empty route stands in when there is none; it outlives the
  // modal run.
  CPlaneRoute noRoute;
  return type && CCmnListDlg(Caption(*type, route, side), *type, elements, route ? *route : noRoute).doModal();
}

bool EditUnderUndoMark(const std::function<bool()>& edit) {
  kdedCommand("_.UNDO", {"M"});
  const bool confirmed = edit();
  // B goes back to the mark set by M above, so both commands must enclose the whole edit.
  kdedCommand("_.UNDO", {confirmed ? "E" : "B"});
  return confirmed;
}

bool ManageElementList(ElementList elements, ElementKind kind, CPlaneRoute* route, LinePosition side) {
  return EditUnderUndoMark([&] { return RunCmnListDlg(elements, kind, route, side); });
}

void RunReadOnlyListDlg(ElementList elements, ElementKind kind, const CPlaneRoute* route) {
  const ElementTypeInfo* type = TypeOfList(elements, kind);
  if (!type) return;
  CCmnListDlg(Caption(*type, route, LinePosition::WholeRoute), CsvHeadOf(*type), SortedRows(*type, elements)).doModal();
}

void RunCmnTableDlg(const std::string& caption, const std::vector<std::string>& columnTitles, ReportRows rows) {
  // With three titles, a row of two texts becomes three empty ones.
  for (auto& row : rows)
    if (row.size() != columnTitles.size()) row.assign(columnTitles.size(), {});
  CCmnListDlg(caption, {.typeName = caption, .keyword = caption, .titles = columnTitles}, std::move(rows)).doModal();
}
