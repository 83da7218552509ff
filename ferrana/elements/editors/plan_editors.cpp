/*
 * Builds the forms of the plan's simpler elements by binding each field to a member of the
 * dialog's draft. The bridge and contact editors also test the draft at OK, and a failed test ends
 * in Refuse with a message. The stake and offset point editors add no test of their own.
 */
#include "ferrana/elements/editors/plan_editors.h"

#include "ferrana/cadutil/strings.h"
#include "ferrana/elements/editors/editor_controls.h"

CBridgeDlg::CBridgeDlg(CBridge& bridge) : RecordDialog(105, "高架桥数据编辑器", bridge) {
  form().number(117, "起点里程:", draft().stake);
  form().number(118, "里程标识:", draft().stakeMark);
  form().number(108, "终点里程:", draft().endStake);
  form().number(113, "里程标识:", draft().endMark);
  form().text(119, "桥梁类型:", draft().type);
  form().text(107, "桥梁名称:", draft().name);
  AddCodeChoice(form(), 120, "桥梁式样:", kBridgeStyleWords, draft().style);
  AddCodeChoice(form(), 102, "线位:", kBridgeLinePosWords, draft().linePos);
  AddCodeChoice(form(), 116, "设计类型:", kDesignTypeWords, draft().designType);
  form().number(109, "左侧至线路中心线距离:", draft().leftWidth);
  form().number(110, "右侧至线路中心线距离:", draft().rightWidth);
}

// The comparison is strict, so a bridge without length is refused too: 100 to 100 fails, 100 to
// 100.5 passes.
bool CBridgeDlg::OnBnClickedOk() { return draft().stake < draft().endStake || Refuse(Text(Str::BridgeEndBeforeStart)); }

CContactDlg::CContactDlg(CContact& contact) : RecordDialog(117, "联络通道数据编辑器", contact) {
  form().number(117, "里程:", draft().stake);
  form().number(118, "里程标识:", draft().stakeMark);
  form().text(107, "名称:", draft().name);
}

// Only an empty name is refused. It is not trimmed first as a station's is, so a single blank
// passes.
bool CContactDlg::OnBnClickedOk() { return !draft().name.empty() || Refuse(Text(Str::NameEmpty)); }

CStakeEditor::CStakeEditor(CSection& stake) : RecordDialog(561, "里程编辑", stake) {
  form().number(105, "里程:", draft().stake);
  form().number(118, "里程标识:", draft().stakeMark);
  form().text(107, "名称:", draft().name);
}

COffsetPointEditor::COffsetPointEditor(COffsetPoint& point) : RecordDialog(560, "Dialog", point) {
  form().number(105, "里程:", draft().stake);
  form().integer(106, "里程段标识:", draft().stakeMark);
  form().text(107, "名称:", draft().name);
  // The offset is reached through the point's own accessors and not bound as a member. Writing
  // hands the draft's current OffsetPoint back together with the typed value.
  form().number(238, "偏距:",
                {[this] { return draft().Offset(); },
                 [this](double offset) { draft().SetOffset(draft().OffsetPoint(), offset); }});
}
