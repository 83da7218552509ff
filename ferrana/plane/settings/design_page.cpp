// The page of the design parameters.
#include <cstdint>

#include "ferrana/model/limits.h"
#include "ferrana/plane/settings/plane_cfg_pages.h"
#include "ferrana/plane/settings/rv_dlg.h"

// The controls edit the draft, while the vehicle table dialog is given the stored settings. Both
// are used by handlers after the constructor has returned, so they must live as long as the page.
CPlaneCfgDlg1::CPlaneCfgDlg1(const KdUiForm& page, CPlaneConfig& draft, CPlaneConfig& stored)
    : draft_(draft), stored_(stored) {
  const KdUiForm columns = page.row();
  const KdUiForm first = columns.column(), second = columns.column(), third = columns.column();
  AddBasics(first.group("基础资料"));
  AddDecimals(first.group("标注小数点位数"));
  AddLineParameters(second.group("线路参数"));
  AddDefaults(third.group("默认值"));
  // AddChoices gets the whole column because it creates three groups of its own.
  AddChoices(third);
}

void CPlaneCfgDlg1::AddBasics(const KdUiForm& group) {
  group.choice(116, "设计阶段:", {"预可研阶段", "初步设计", "技术设计", "施工图设计"}, draft_.designStage);
  group.choice(118, "铁路等级:", {"地铁", "Ⅰ级", "Ⅱ级", "Ⅲ级", "地方Ⅰ级", "地方Ⅱ级", "地方Ⅲ级"}, draft_.railwayClass);
  group.choice(119, "闭塞方式:", {"半自动", "全自动", "路签"}, draft_.blockSystem);
  group.choice(120, "牵引种类:", {"电力", "内燃", "磁悬浮"}, draft_.traction);
  const KdUiForm vehicle = group.row();
  vehicle.choice(121, "机车类型:", {"A", "B", "C"}, draft_.vehicleType);
  // Opens a dialog that works past the draft; OnRVTable brings the two together again.
  vehicle.button(174, "...", [this] { OnRVTable(); });
  group.editableChoice(122, "平面图设计比例:", {"1:500", "1:1000", "1:2000", "1:5000", "1:10000"}, draft_.scale);
  group.editableChoice(113, "图幅:", {"A0", "A1", "A2", "A3", "A4"}, draft_.sheetSize);
}

void CPlaneCfgDlg1::AddLineParameters(const KdUiForm& group) {
  group.number(133, "最小曲线长:", draft_.minCurveLength);
  group.number(134, "最小圆曲线半径:", draft_.minRadius);
  group.number(135, "最小夹直线长:", draft_.minIntermediateStraight);
  group.number(136, "最小线间距:", draft_.minLineSpacing);
  group.number(137, "百米间距:", draft_.hundredMarkSpacing);
  group.number(138, "车站到线路间距:", draft_.stationToLineSpacing);
  group.check(139, "标注曲线的HY,YH", draft_.labelHyYh);
  group.check(140, "标注曲线参数的XY坐标", draft_.labelCurveCoordinates);
  group.check(141, "特征点里程标注公里值", draft_.kilometresAtFeaturePoints);
  group.check(142, "左右线单独计算外业断链数据", draft_.separateFieldChains);
}

void CPlaneCfgDlg1::AddDecimals(const KdUiForm& group) {
  const auto add = [&](int id, const std::string& label, int& decimals) {
    // The settings are ints, but the range is that of a 16-bit integer, so 40000 is out of range
    // although an int could hold it.
    constexpr auto kFiled = KdUiRange::of<std::int16_t>();
    group.integer(id, label, decimals).setRange(kFiled.minimum, kFiled.maximum);
  };
  add(143, "半径标注小数位数:", draft_.radiusDecimals);
  add(149, "偏角标注小数位数:", draft_.deflectionDecimals);
  // The docked plane-line panel also uses this number, for the chainage and for both transition
  // lengths.
  add(150, "曲线标注小数位数:", draft_.curveDecimals);
  add(151, "坐标标注小数位数:", draft_.coordinateDecimals);
  add(152, "曲线特征点标注小数位数:", draft_.featurePointDecimals);
  add(153, "站间距标注小数位数:", draft_.stationSpacingDecimals);
}

// Control ids are unique only within a page: 154 is the default line spacing here and a turnout
// label length on the drawing page. A new control needs an id that is free on its own page.
void CPlaneCfgDlg1::AddDefaults(const KdUiForm& group) {
  group.number(154, "默认线间距:", draft_.defaultLineSpacing);
  // New points take these, and a point command refuses every point whose curve is out of range.
  group.number(155, "默认圆半径:", draft_.defaultRadius).setRange(0, kMaxRadius);  // a fraction is cut off
  // Zero is within the range, so new points can start without transitions.
  group.number(156, "默认缓和线长:", draft_.defaultTransitionLength).setRange(0, kMaxTransitionLength);
  group.text(157, "左线里程贯号标识:", draft_.leftMark);
  group.text(158, "右线里程贯号标识:", draft_.rightMark);
  group.text(159, "方位角贯号标识:", draft_.azimuthMark);
}

void CPlaneCfgDlg1::AddChoices(const KdUiForm& column) {
  column.group("交点编号").radios({{144, "顺序编号"}, {145, "左右线对应编号"}}, draft_.nodeNumbering);
  column.group("交点标注").radios({{146, "Norwick方式"}, {147, "左右线对调"}}, draft_.nodeLabelStyle);
  column.group("线路调整").check(148, "线路调整时车站和配线位置不变", draft_.keepElementsInPlace);
}

void CPlaneCfgDlg1::OnRVTable() {
  // When the dialog is not accepted, the draft stays as it was.
  if (!CRVDlg(stored_).doModal()) return;
  // Only these three values are copied. Taking over the whole of the stored settings would discard
  // whatever else the user has already changed on the pages, and leaving them out would keep the
  // former table in the draft.
  draft_.rvTable = stored_.rvTable;
  draft_.platformLength = stored_.platformLength;
  draft_.maxSpeed = stored_.maxSpeed;
}
