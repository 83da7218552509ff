/*
 * Shows one route, line and point at a time and turns edits into commands. The constructor binds
 * the controls to fields_, so those values are replaced in place and showValues carries them to
 * the screen. A reload clears everything and then goes down from route to line to point, each step
 * using the selection that the one before has settled. In the other direction, leaving a field
 * reads all controls back into fields_, compares them with a copy taken before, and sends the edit
 * command.
 */
#include "ferrana/plane/panel/plane_line_dlg.h"

#include <algorithm>

#include "ferrana/cadutil/number_text.h"
#include "ferrana/cadutil/strings.h"
#include "ferrana/model/data_server.h"
#include "ferrana/plane/commands/panel_commands.h"
#include "ferrana/ui/panel_command.h"

namespace {

constexpr int kPanelId = 102;
// The lists and fields with named ids are looked up again after they are built; the other ids are
// used just once, where the control is added.
constexpr int kRouteList = 100, kLineList = 102, kNodeList = 107;
constexpr int kStakeField = 108, kRadiusField = 109, kL1Field = 110, kL2Field = 111;

// Fills a list and selects the entry that is nearest to the wanted one.
void Fill(const KdUiControl& list, const KdUiTexts& items, int wanted) {
  // A wanted index of -1 selects entry 0, and 7 in a list of three selects entry 2. An empty list
  // is left without a selection, since clamp may not be given an upper bound of -1.
  list.setItems(items);
  if (!items.empty()) list.setIndex(std::clamp(wanted, 0, list.itemCount() - 1));
}

// The chainage and the transition lengths as the curve labels have them.
PanelDecimals DecimalsOf(const CPlaneConfig& config) {
  return {.stake = config.curveDecimals,
          .radius = config.radiusDecimals,
          .length = config.curveDecimals,
          .coordinate = config.coordinateDecimals};
}

// The position in this list is later passed to RouteAt, so the names must keep the order of the
// routes and leave none out.
KdUiTexts RouteNames(const CPlaneData& plane) {
  KdUiTexts names;
  for (const auto& route : plane.routes) names.push_back(route->name);
  return names;
}

// A change cannot queue behind a command that waits for input, because that command would reload the fields first. It
// is made at once while the command holds no data, and otherwise ends the command.
void SendEdit(bool changed) {
  // Unchanged fields go to the queue even while a command is waiting, because a reload in between
  // would lose nothing.
  const KdApDocument* document = kdDocManagerPtr()->currentDocument();
  if (changed && document && document->isWriteLocked()) {
    if (document->database().openObjectCount() == 0) return EditPlaneLine();
    // The escape character must be sent before the edit command, which could otherwise be taken as
    // input by the waiting command.
    kdDocManagerPtr()->sendStringToExecute("\x1b");
  }
  SendPanelCommand("EditPlaneLine");
}

}  // namespace

CPlaneLineDlg::CPlaneLineDlg() : CKfUiPanel(kPanelId) {
  const KdUiForm editor = form().group("平面编辑器");
  AddLineControls(editor);
  AddNodeControls(editor);
  AddButtons(editor);
}

void CPlaneLineDlg::AddLineControls(const KdUiForm& form) {
  const auto apply = [this] { OnApply(); };
  form.choice(kRouteList, "线路类型:", {}).onChange([this] { OnSelRoute(); });
  form.text(104, "线路名称:", fields_.lineName).onLeave(apply);
  form.choice(kLineList, "线路位置:", {}).onChange([this] { OnSelLine(); });
  form.choice(103, "里程方向:", {});
  form.text(115, "里程字头:", fields_.stakePrefix).onLeave(apply);
  form.integer(105, "交点起始号:", fields_.firstNodeNumber).onLeave(apply);
  form.integer(106, "岔点起始号:", fields_.firstForkNumber).onLeave(apply);
}

void CPlaneLineDlg::AddNodeControls(const KdUiForm& form) {
  const auto apply = [this] { OnApply(); };
  using D = PanelDecimals;
  form.choice(kNodeList, "交点名称:", {}).onChange([this] { OnSelNode(); });
  AddNumber(form, kStakeField, "里程:", fields_.startStake, &D::stake, apply);
  AddNumber(form, kRadiusField, "圆半径:", fields_.radius, &D::radius, apply);
  AddNumber(form, kL1Field, "前缓长l1:", fields_.l1, &D::length, [this] { OnKillFocusL1(); });
  AddNumber(form, kL2Field, "后缓长l2:", fields_.l2, &D::length, apply);
  AddNumber(form, 112, "大地坐标X:", fields_.north, &D::coordinate, apply);
  AddNumber(form, 113, "大地坐标Y:", fields_.east, &D::coordinate, apply);
  AddNumber(form, 114, "大地坐标Z:", fields_.height, &D::coordinate, apply);
}

void CPlaneLineDlg::AddNumber(const KdUiForm& form, int id, const std::string& label, double& value,
                              int PanelDecimals::*decimals, KdUiHandler onLeave) {
  // The lambda holds the member pointer and not the number of decimals, so that decimals loaded by
  // a later refresh apply to controls that were built earlier.
  const auto shown = [this, decimals](double number) { return FormatFixed(number, decimals_.*decimals); };
  form.number(id, label, value, shown).onLeave(std::move(onLeave));
}

void CPlaneLineDlg::AddButtons(const KdUiForm& form) {
  form.button(116, "保存数据并刷新", [this] { OnApply(); }).setVisible(false);
  form.button(101, "查看当前交点", OnFindNode);
  form.button(117, "设计右线纵断面", OnDesignRightProfile);
  form.button(118, "设计左线纵断面", OnDesignLeftProfile);
}

PanelSelection CPlaneLineDlg::Selection() const {
  // The cast needs the line list to keep its entries in the order of PanelLineIndex, as ShowRoutes
  // fills it.
  return {.route = control(kRouteList).index(),
          .line = static_cast<PanelLineIndex>(control(kLineList).index()),
          .node = control(kNodeList).index()};
}

void CPlaneLineDlg::RefreshPanel(const PanelSelection& wanted) {
  // Resetting first means that wherever ShowRoutes or ShowLine stops early, the remaining lists
  // are empty and the fields hold their defaults instead of another line's values.
  fields_ = {};
  decimals_ = {};
  for (const int list : {kRouteList, kLineList, kNodeList}) control(list).setItems({});
  if (GetDataKind() == DataKind::Plane) ShowRoutes(wanted);
  showValues();
}

void CPlaneLineDlg::ShowRoutes(const PanelSelection& wanted) {
  const CPlaneDataSvr plane(OpenMode::Read);
  if (!plane) return;
  // Without settings the default decimals stay, and the routes are still shown.
  if (const CPlaneConfigSvr config(OpenMode::Read); config) decimals_ = DecimalsOf(*config);
  Fill(control(kRouteList), RouteNames(*plane), wanted.route);
  // The selection is read back from the list because Fill may have moved it: with two routes, a
  // wanted index of 3 shows route 1.
  CPlaneRoute* route = plane->RouteAt(Selection().route);
  if (!route) return;
  Fill(control(kLineList), {Text(Str::RightLine), Text(Str::LeftLine)}, static_cast<int>(wanted.line));
  ShowLine(route->ShownLine(Selection().line), wanted.node);
}

void CPlaneLineDlg::ShowLine(const CPlaneLine& line, int wantedNode) {
  fields_.lineName = line.name;
  fields_.stakePrefix = line.stakePrefix;
  fields_.firstNodeNumber = line.firstNodeNumber;
  fields_.firstForkNumber = line.firstForkNumber;
  fields_.startStake = line.startStake;
  Fill(control(kNodeList), line.NodeNames(), wantedNode);
  // The index fits the points only as long as NodeNames returns one name for each of them.
  if (!line.nodes.empty()) ShowNode(line.nodes[Selection().node]);
}

// The start point has a chainage to edit, and no curve.
void CPlaneLineDlg::ShowNode(const CPlaneNode& node) {
  const bool isStart = Selection().node == 0;
  control(kStakeField).setEnabled(isStart);
  for (const int field : {kRadiusField, kL1Field, kL2Field}) control(field).setEnabled(!isStart);

  // Survey X points north and is the drawing's y; survey Y points east and is the drawing's x.
  fields_.north = node.position.y;
  fields_.east = node.position.x;
  fields_.height = node.position.z;
  // The curve fields keep the zeros that RefreshPanel gave them.
  if (isStart) return;
  fields_.radius = node.radius;
  fields_.l1 = node.l1;
  fields_.l2 = node.l2;
}

// The members left out take their defaults, so another route opens at its right line and start
// point, and another line at its start point.
void CPlaneLineDlg::OnSelRoute() { RefreshPanel({.route = Selection().route}); }
void CPlaneLineDlg::OnSelLine() { RefreshPanel({.route = Selection().route, .line = Selection().line}); }
void CPlaneLineDlg::OnSelNode() { RefreshPanel(Selection()); }

void CPlaneLineDlg::OnApply() {
  // The copy must be taken before TakeFields, which overwrites fields_ with what the controls
  // contain.
  const PanelFields former = fields_;
  if (TakeFields()) SendEdit(fields_ != former);
}

// Most curves are symmetric, so l2 follows l1; it may be changed afterwards.
void CPlaneLineDlg::OnKillFocusL1() {
  const PanelFields former = fields_;
  if (!TakeFields()) return;
  fields_.l2 = fields_.l1;
  // The copied l2 has to reach its control before anything reads the controls again, or the old
  // text would replace it. Changing l1 from 60 to 70 thus leaves 70 in both.
  showValues();
  SendEdit(fields_ != former);
}

void CPlaneLineDlg::OnFindNode() { SendPanelCommand("FindPlaneNode"); }
void CPlaneLineDlg::OnDesignRightProfile() { SendPanelCommand("CreateVerticalRightLine"); }
void CPlaneLineDlg::OnDesignLeftProfile() { SendPanelCommand("CreateVerticalLeftLine"); }

// A field that cannot be read gets its last value back, or the user could never leave it.
bool CPlaneLineDlg::TakeFields() {
  const bool readable = readValues();
  if (!readable) showValues();
  return readable;
}
