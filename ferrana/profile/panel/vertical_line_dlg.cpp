/*
 * Shows the selected grade-change point and applies what the user types into its fields.
 * FillNodeCombo lists the points and OnSelChangeNode fills the fields from the selected one.
 * Leaving an edited field runs EditNode, which tries the change on a copy, stores it and puts the
 * point back in order; the panel then moves its selection, sends the commands that redraw, and
 * reads the fields again.
 */
#include "ferrana/profile/panel/vertical_line_dlg.h"

#include <fmt/printf.h>

#include "ferrana/cadutil/strings.h"
#include "ferrana/plane/commands/input_checks.h"
#include "ferrana/profile/model/grade_line.h"
#include "ferrana/profile/panel/node_fields.h"
#include "ferrana/ui/panel_command.h"
#include "korvo/desktop/text.h"

namespace {

constexpr int kPanelId = 108, kNodeList = 107;

constexpr struct {
  int id;
  const char *caption, *command;
} kButtons[] = {
    {101, "查看当前变坡点", "FindVerticalNode"},
    {120, "打开平面图", "OpenPlaneLine"},
    {118, "设计右线纵断面", "OpenVerticalRightLine"},
    {119, "设计左线纵断面", "OpenVerticalLeftLine"},
};

KdUiTexts NodeNames(const CVerticalLine& line) {
  KdUiTexts names;
  // The point after the start has the first number: with firstNodeNumber 1, four points read
  // start, 1, 2, end.
  for (std::int64_t i = 0; i < std::ssize(line.nodes); ++i)
    names.push_back(std::to_string(line.firstNodeNumber + i - 1));
  if (names.empty()) return names;
  names.back() = Text(Str::EndPoint);
  // Set after the end, so that a line's only point reads as the start.
  names.front() = Text(Str::StartPoint);
  return names;
}

// The point's new index, when it has changed. The drawing is not locked, so that the change and the refresh that
// follows it make one undo step.
std::optional<std::size_t> EditNode(const NodeField& field, double typed, int index) {
  // Held open for writing until the return, so the caller sends its commands and rereads the
  // fields after this call.
  const CurrentNode current(OpenMode::Write, index);
  if (!current) return std::nullopt;

  CVerticalNode& node = current.Node();
  CVerticalNode edited = node;
  field.edit(edited, typed, current);
  // Position and radius are all that the fields can change. A rejected position leaves the stored
  // point untouched, because only the copy was edited.
  if ((edited.point == node.point && edited.radius == node.radius) || !CheckPosition(edited.point)) return std::nullopt;
  node = edited;
  return ReorderNode(current.Line(), index);
}

}  // namespace

CVerticalLineDlg::CVerticalLineDlg() : CKfUiPanel(kPanelId) {
  const KdUiForm editor = form().group("纵断面编辑器");
  editor.choice(kNodeList, "变坡点序号:", {}).onChange([this] { OnSelChangeNode(); });
  // EditNode calls `edit` without a check, so a field that has none must stay read-only. The
  // captured reference stays valid because the fields are a constant table.
  for (const NodeField& field : NodeFields())
    editor.text(field.id, field.label).setReadOnly(!field.edit).onLeave([this, &field] { OnLeaveField(field); });
  editor.button(116, "保存数据并刷新", [] {}).setVisible(false);
  for (const auto& button : kButtons)
    editor.button(button.id, button.caption, [&button] { SendPanelCommand(button.command); });
}

int CVerticalLineDlg::SelectedNode() const { return control(kNodeList).index(); }

void CVerticalLineDlg::FillNodeCombo(int index) {
  if (!IsProfile(GetDataKind())) return;
  // Emptied before the profile is opened, so that no points of another drawing stay listed if that
  // fails.
  const KdUiControl list = control(kNodeList).setItems({});
  const CVerticalDataSvr profile(OpenMode::Read);
  if (!profile || GetDataKind() == DataKind::Vertical) return;
  list.setItems(NodeNames(profile->OwnLine()));
  if (index >= 0 && index < list.itemCount()) list.setIndex(index);
  OnSelChangeNode();
}

void CVerticalLineDlg::OnSelChangeNode() {
  if (!IsProfile(GetDataKind())) return;
  const CurrentNode current(OpenMode::Read, SelectedNode());
  // Without a selected point the fields keep their last text.
  if (!current) return;
  for (const NodeField& field : NodeFields())
    control(field.id).setText(fmt::sprintf(field.format, field.value(current)));
}

// The fields show rounded values, so one that the user has only passed through must not be applied.
void CVerticalLineDlg::OnLeaveField(const NodeField& field) {
  const KdUiControl box = control(field.id);
  if (!box.isEdited() || !IsProfile(GetDataKind())) return;
  if (const auto index = EditNode(field, kdutLeadingReal(box.text()), SelectedNode())) {
    // The selection must follow the point before the commands go out, since they may ask for the
    // current index.
    control(kNodeList).setIndex(static_cast<int>(*index));
    SendPanelCommand("RefreshVerticalLine");
    SendPanelCommand("FindVerticalNode");
  }
  // Also after a refused entry, to put the stored value back in place of the typed one.
  OnSelChangeNode();
}
