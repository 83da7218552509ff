/*
 * Builds the editors of crossovers and of stop and turn-back lines. Values that the drawing
 * settles, such as directions and joints, are shown but locked, and the rest is bound to the
 * draft. A crossover's OK only completes its draft, whereas an assist line's OK also works on the
 * route, because crossovers refer to the line by code and have to follow it when it moves.
 */
#include "ferrana/elements/editors/track_editors.h"

#include "ferrana/elements/editors/editor_controls.h"

namespace {

constexpr int kCodeField = 130;

// Both ends' fields lie in one dialog, so each end brings its own set of ids.
struct CrossoverEndIds {
  int line, lineCode, join, arcRadius;
};

// Where an end lies is settled in the drawing; only the radius of a curved joint is typed.
void AddCrossoverEnd(KdUiForm form, const std::string& name, CrossoverEndIds ids, CrossoverEnd& end) {
  const KdUiForm group = form.group(name);
  AddCodeChoice(group, ids.line, name + "线位:", kCrossoverLineWords, end.line).setEnabled(false);
  group.text(ids.lineCode, name + "线位编号:", end.lineCode).setReadOnly();
  AddCodeChoice(group, ids.join, name + "相交类型:", kIntersectTypeWords, end.join).setEnabled(false);
  group.integer(ids.arcRadius, name + "圆弧半径:", end.arcRadius).setEnabled(end.join == IntersectType::Curve);
}

std::string AssistLineCaption(LinePosition type) {
  // Tested first, because the choice below would call anything that is not a stop line a turn-back
  // line.
  if (!IsAssistLine(type)) return {};
  return type == LinePosition::StopLine ? "停车线数据编辑器" : "折返线数据编辑器";
}

// An end's type follows from the crossovers that join the line.
void AddEndType(KdUiForm form, int id, const std::string& label, AssistLineEndType& type) {
  // Any other value becomes None, so that the locked drop-down shows a word and not an empty
  // selection. The change is made in the draft.
  if (type != AssistLineEndType::Turnout && type != AssistLineEndType::BufferStop) type = AssistLineEndType::None;
  AddCodeChoice(form, id, label, kAssistLineEndTypeWords, type).setEnabled(false);
}

}  // namespace

CCrossoverDlg::CCrossoverDlg(CCrossover& crossover) : RecordDialog(109, "渡线数据编辑器", crossover) {
  const KdUiForm columns = form().row(), main = columns.column(), ends = columns.column();
  // The type cannot be changed in this dialog, so one look while the form is built settles which
  // fields are open.
  const bool shortened = crossover.type == CrossoverType::Shortened;
  main.text(kCodeField, "编号:", draft().code);
  main.number(108, "里程:", draft().stake);
  main.integer(106, "里程段标识:", draft().stakeMark);
  AddCodeChoice(main, 112, "渡线类型:", kCrossoverTypeWords, draft().type).setEnabled(false);
  main.textChoice(113, "岔号:", kTurnoutNumbers, draft().turnoutNumber);
  main.textChoice(114, "钢轨类型:", {"43", "50", "60"}, draft().railType);
  AddCodeChoice(main, 116, "方向:", kCrossoverDirectionWords, draft().direction).setEnabled(false);
  main.integer(109, "渡线半径:", draft().radius).setEnabled(shortened);
  main.number(131, "夹直线长:", draft().intermediateStraight).setEnabled(shortened);

  AddCrossoverEnd(ends, "起点", {.line = 115, .lineCode = 110, .join = 119, .arcRadius = 132}, draft().start);
  AddCrossoverEnd(ends, "终点", {.line = 117, .lineCode = 134, .join = 120, .arcRadius = 133}, draft().end);
}

bool CCrossoverDlg::OnBnClickedOk() {
  // The form has a single radius field, so both radii take its value.
  draft().secondRadius = draft().radius;
  return true;
}

CAssistLineDlg::CAssistLineDlg(CPlaneRoute& route, CAssistLine& line)
    : RecordDialog(452, AssistLineCaption(line.type), line), route_(route), line_(line) {
  // Any side but Left counts as Right, which gives the drop-down an entry to select.
  if (draft().side != Side::Left) draft().side = Side::Right;
  form().text(kCodeField, "编号:", draft().code);
  form().number(108, "里程:", draft().stake);
  form().integer(106, "里程标识:", draft().stakeMark);
  form().number(110, "终点里程:", draft().endStake);
  form().integer(113, "里程标识:", WholeMark(draft().endMark));
  AddCodeChoice(form(), 112, "类型:", kAssistLineTypeWords, draft().type).setEnabled(false);
  AddCodeChoice(form(), 218, "相对右线位置:", kAssistLineSideWords, draft().side);
  form().number(219, "距离右线:", draft().distance);
  AddEndType(form(), 220, "起始端类型:", draft().startType);
  AddEndType(form(), 221, "结束端类型:", draft().endType);
}

bool CAssistLineDlg::OnBnClickedOk() {
  // Refusals must come before the rename: from there on the route itself is changed, and a refused
  // OK would leave it half edited.
  if (draft().code.empty()) {
    control(kCodeField).setFocus();
    return Refuse("编码不能为空！");
  }
  route_.RenameAssistLine(line_, draft().code);
  // Moved to the other side, or past the other main line, its crossovers must turn off the other way to reach it.
  if (draft().side != line_.side || draft().distance != line_.distance) {
    // The line is given its new place at once, because AimCrossoversAt is handed the line and not
    // the draft. If only the code was edited, this is passed over and the crossovers keep their
    // directions.
    line_.side = draft().side;
    line_.distance = draft().distance;
    route_.AimCrossoversAt(line_);
  }
  return true;
}
