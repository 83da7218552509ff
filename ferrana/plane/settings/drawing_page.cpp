// The page of the drawing parameters. The line widths are shown, but cannot be changed.
#include <limits>

#include "ferrana/plane/settings/plane_cfg_pages.h"

namespace {

// The largest finite double serves as the upper bound where setRange is needed for its lower bound
// alone.
constexpr double kNoLimit = std::numeric_limits<double>::max();

}  // namespace

// Each call of column() adds the next column of the row, so the order of these three calls is the
// order on the screen.
CPlaneCfgDlg2::CPlaneCfgDlg2(const KdUiForm& page, CPlaneConfig& draft) : draft_(draft) {
  const KdUiForm columns = page.row();
  AddSizes(columns.column());
  AddCurveLabels(columns.column());
  AddChoices(columns.column());
}

void CPlaneCfgDlg2::AddSizes(const KdUiForm& column) {
  const KdUiForm heights = column.group("文字高度");
  // A negative height would turn the text upside down.
  const auto height = [&](int id, const std::string& label, double& value) {
    // Zero is allowed; only negative heights fall outside the range.
    heights.number(id, label, value).setRange(0, kNoLimit);
  };
  height(161, "车站名称高:", draft_.stationNameHeight);
  height(160, "前后车站名称高:", draft_.neighbourNameHeight);
  height(159, "车站里程字高:", draft_.stationStakeHeight);
  height(158, "汉字字高:", draft_.textHeight);
  // Tick texts in the plan are set at the digit height, and their gap from the tick grows with it:
  // a height of 3 gives a gap of 0.2 times 3, or 0.6.
  height(157, "数字字高:", draft_.digitHeight);

  // The lengths have no range. A tick ends at its point plus the outward normal times its length,
  // so the sign decides on which side of the line it lies.
  const KdUiForm lengths = column.group("标注线");
  lengths.number(126, "道岔岔心短线长度:", draft_.turnoutCentreLength);
  lengths.number(154, "道岔里程标注线长度:", draft_.turnoutLabelLength);
  lengths.number(155, "起终点标注线长度:", draft_.endLabelLength);
  lengths.number(156, "长短链标注线长度:", draft_.chainLabelLength);
  lengths.number(114, "线间距标注线长度:", draft_.spacingLabelLength);
  lengths.number(115, "百米标注线长度:", draft_.hundredMarkLength);
}

void CPlaneCfgDlg2::AddCurveLabels(const KdUiForm& column) {
  const KdUiForm node = column.group("交点属性");
  node.number(116, "线宽:", draft_.nodeLineWidth).setReadOnly();
  // The height helper adds to its own group only, so the range is repeated for the text heights in
  // this column.
  node.number(118, "字高:", draft_.nodeTextHeight).setRange(0, kNoLimit);
  node.number(120, "圆半径:", draft_.nodeCircleRadius);

  const KdUiForm curve = column.group("曲线参数属性");
  curve.number(123, "线宽:", draft_.curveLabelLineWidth).setReadOnly();
  curve.number(124, "字高:", draft_.curveLabelTextHeight).setRange(0, kNoLimit);

  const KdUiForm feature = column.group("曲线特征点属性");
  feature.number(121, "标注线长度:", draft_.featureLabelLength);
  feature.number(122, "离曲线中心距离:", draft_.curveLabelOffset);
}

void CPlaneCfgDlg2::AddChoices(const KdUiForm& column) {
  column.group("曲线参数位置")
      .radios({{144, "曲线参数在交点外侧"},
               {145, "曲线参数在交点左侧"},
               {146, "曲线参数在交点内侧"},
               {147, "曲线参数在交点右侧"}},
              draft_.curveLabelPosition);
  // The second choice has id 151 because 149 and 150 belong to check boxes below. The ids of a
  // radio group need not be consecutive.
  column.group("交点坐标").radios({{148, "标于曲线参数后"}, {151, "折线引出标注"}}, draft_.nodeCoordinatePlacement);

  const KdUiForm others = column.group("其它");
  others.check(149, "计算左线附加断链", draft_.leftExtraChains);
  others.check(150, "反向曲线和附加短链用方格表示", draft_.squaresForReverseCurves);
  others.check(152, "去除小数后面的0", draft_.stripTrailingZeros);
  others.check(153, "车站填充剖面线", draft_.hatchStations);
  others.number(125, "配线线宽:", draft_.sidingLineWidth).setReadOnly();
  others.number(127, "桥梁线宽:", draft_.bridgeLineWidth).setReadOnly();
}
