/*
 * Lets the designer try radii, transitions, a straight and a distance for a bell mouth before the
 * line is touched. The constructor fills the choices and results from the line as it is, and the
 * Add methods build the controls on those members. Calculate lays out the choices and hands a
 * layout that works to TakeResults, which refreshes the results. The line changes only in OnOK,
 * through Build.
 */
#include "ferrana/plane/design/bell_design_dlg.h"

#include <QWidget>

#include "ferrana/cadutil/number_text.h"
#include "ferrana/model/limits.h"

namespace {

constexpr int kArcDecimals = 5, kTotalDecimals = 4, kStraightDecimals = 2, kPointDecimals = 2;

// Widths count digits, and leave room for survey coordinates.
constexpr int kStraightWidth = 50;
// In the order of the cells in AddCurveRow, where each cell takes the width of the entry with its
// index.
constexpr struct {
  const char* title;
  int width;
} kColumns[] = {{"", 11}, {"R", 9}, {"LS1", 9}, {"LS2", 9}, {"CirL", 13}, {"α", 17}, {"ZH/HZ", 26}};

KdUiControl Sized(KdUiControl control, int width) {
  control.widget()->setFixedWidth(width * control.widget()->fontMetrics().horizontalAdvance('0'));
  return control;
}

std::string CaptionOf(BellType type) {
  if (type == BellType::Regular) return "规则喇叭口设计器";
  return type == BellType::Irregular ? "不规则喇叭口设计器" : "缩短喇叭口设计器";
}

std::string FormatPoint(const KdGePoint3d& point) {
  return "(" + FormatFixed(point.x, kPointDecimals) + "," + FormatFixed(point.y, kPointDecimals) + ")";
}

std::string FormatStraight(const LineEnds& straight) {
  return FormatPoint(straight.start) + "-" + FormatPoint(straight.end);
}

}  // namespace

CBellDesignDlg::CBellDesignDlg(const BellMouth& bell, const CPlaneConfig& config, double distance)
    : FerranaDialog(115, CaptionOf(bell.Type())),
      bell_(bell),
      deflectionDecimals_(config.deflectionDecimals),
      reference_{static_cast<double>(config.defaultRadius), config.defaultTransitionLength,
                 config.defaultTransitionLength},
      choices_(bell.PresentChoices()) {
  choices_.distance = distance;
  // This layout is the one already in the line, so its curve starts at distance 0 and not at the
  // distance just proposed.
  TakeResults(bell.PresentLayout(), bell.CurveStart(0));
  // TakeResults has just set shownStraight_ to the present straight, rounded: 12.3456 is offered
  // as 12.35. Before that call it would be 0.
  choices_.straight = shownStraight_;

  AddStraights();
  AddCurveTable();
  AddLengths();
  footer().button(3, "计算", [this] { OnCalculate(); });
  control(172).setFocus();
}

void CBellDesignDlg::AddStraights() {
  const auto line = form().group("直线").row(), ends = line.column(), spacings = line.column();
  const auto addEnds = [&](int id, const char* label, const LineEnds& straight) {
    Sized(ends.text(id, label), kStraightWidth).setText(FormatStraight(straight)).setReadOnly();
  };
  addEnds(169, "第一条直线:", bell_.FirstStraight());
  addEnds(170, "第二条直线:", bell_.SecondStraight());
  spacings.number(125, "线间距:", firstSpacing_);
  spacings.number(126, "线间距:", secondSpacing_);
}

void CBellDesignDlg::AddCurveTable() {
  const auto table = form().group("交点数据"), header = table.row();
  for (const auto& [title, width] : kColumns) Sized(header.label(title), width);
  AddCurveRow(table, "参考交点:", {171, 128, 131, 134, 137, 140}, reference_, referenceResults_);
  AddCurveRow(table, "站台侧交点:", {172, 129, 132, 135, 138, 141}, choices_.platform, platformResults_);
  AddCurveRow(table, "第二交点:", {127, 130, 133, 136, 139, 142}, choices_.second, secondResults_);
  // The reference row takes no part in a calculation, so its inputs are locked. Its results stay 0
  // and empty, since TakeResults fills only the other two rows.
  for (const int id : {171, 128, 131}) control(id).setReadOnly();
}

void CBellDesignDlg::AddCurveRow(const KdUiForm& table, const std::string& title, const RowIds& ids, CurveDesign& curve,
                                 RowResults& results) {
  const auto row = table.row();
  // Braces evaluate from left to right, so the controls are added in column order. Each entry of
  // kColumns needs a cell here, as the loop below runs over its length.
  const KdUiControl cells[] = {row.label(title),
                               row.number(ids.radius, "", curve.radius).setRange(1, kMaxRadius),
                               row.number(ids.l1, "", curve.l1).setRange(0, kMaxTransitionLength),
                               row.number(ids.l2, "", curve.l2).setRange(0, kMaxTransitionLength),
                               row.number(ids.arcLength, "", results.arcLength).setReadOnly(),
                               row.text(ids.deflection, "", results.deflection).setReadOnly(),
                               row.text(ids.curveStart, "", results.curveStart).setReadOnly()};
  for (std::size_t i = 0; i < std::size(kColumns); ++i) Sized(cells[i], kColumns[i].width);
}

void CBellDesignDlg::AddLengths() {
  const auto line = form().row(), chosen = line.group("设计参数"), results = line.group("计算结果");
  chosen.number(143, "喇叭口和第一条直线末端的距离:", choices_.distance);
  chosen.number(145, "夹直线长:", choices_.straight).setRange(0, kMaxStake);
  results.number(144, "曲线全长:", totalLength_).setReadOnly();
  results.number(146, "夹直线长:", shownStraight_).setReadOnly();
}

void CBellDesignDlg::OnCalculate() {
  if (readValues()) Calculate();
}

bool CBellDesignDlg::OnOK() {
  // Laid out afresh, so that what is built belongs to the present choices. Without a layout the
  // line stays as it is.
  const auto layout = Calculate();
  if (layout) bell_.Build(choices_, *layout);
  return layout.has_value();
}

std::optional<PairLayout> CBellDesignDlg::Calculate() {
  // The straight comes out as long as it was typed only with the radii that the points will keep.
  if (bell_.Type() != BellType::Shortened)
    for (CurveDesign* curve : {&choices_.platform, &choices_.second}) curve->radius = std::trunc(curve->radius);

  // A shortened bell mouth goes in with its radii uncut: LayOutShortenedBellMouth works out the
  // deflection from them, and cuts the first one itself to place the first point.
  const auto layout = bell_.LayOut(choices_);
  // Returning before TakeResults leaves the results of the last layout that worked.
  if (!layout) {
    kduiMessageBox("按当前参数无法设计喇叭口，请调整半径、缓和曲线长度、夹直线长或距离！");
    return std::nullopt;
  }
  TakeResults(*layout, bell_.CurveStart(choices_.distance));
  showValues();
  return layout;
}

// The layout must come from the present choices_, whose radii and transitions turn its deflections
// into lengths.
void CBellDesignDlg::TakeResults(const PairLayout& layout, const KdGePoint3d& curveStart) {
  const auto resultsOf = [&](const CurveDesign& curve, double deflection) {
    return RowResults{.arcLength = RoundToDecimals(kArcDecimals, curve.ArcLength(deflection)),
                      .deflection = FormatAngleDms(deflection, deflectionDecimals_)};
  };
  platformResults_ = resultsOf(choices_.platform, layout.firstDeflection);
  platformResults_.curveStart = FormatPoint(curveStart);
  secondResults_ = resultsOf(choices_.second, layout.secondDeflection);

  // Summed unrounded and rounded once at the end: 120.5 + 98.25 + 20 gives 238.75.
  const double curves =
      choices_.platform.Length(layout.firstDeflection) + choices_.second.Length(layout.secondDeflection);
  totalLength_ = RoundToDecimals(kTotalDecimals, curves + choices_.straight);
  shownStraight_ = RoundToDecimals(kStraightDecimals, choices_.straight);
}
