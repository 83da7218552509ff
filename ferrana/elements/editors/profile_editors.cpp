/*
 * Builds the forms for the items of the profile. Each constructor binds its fields to the dialog's
 * draft, and the first fields give the item's chainage, mostly by way of AddStake. Nothing else
 * happens here: no editor adds a test at OK or reacts to typing.
 */
#include "ferrana/elements/editors/profile_editors.h"

#include "ferrana/elements/editors/editor_controls.h"

namespace {

// The ids are parameters because the dialogs number these two fields differently: the chainage is
// 108 or 117, the mark 175, 106 or 118. The draft arrives as its CSection base by reference, so
// the fields work on the draft and not on a copy.
void AddStake(KdUiForm form, int stakeId, int markId, CSection& item) {
  form.number(stakeId, "里程:", item.stake);
  form.integer(markId, "里程标识:", item.stakeMark);
}

}  // namespace

CGroundLineDlg::CGroundLineDlg(CGroundLine& point) : RecordDialog(118, "地面线数据编辑器", point) {
  AddStake(form(), 108, 175, draft());
  form().number(128, "地面高程:", draft().elevation);
  AddCodeChoice(form(), 112, "设计类型:", kGroundControlTypeWords, draft().controlType);
}

CEPipeDlg::CEPipeDlg(CEPipe& pipe) : RecordDialog(119, "地铁管线数据编辑器", pipe) {
  AddStake(form(), 108, 106, draft());
  form().text(180, "类别名称:", draft().name);
  form().text(119, "类型:", draft().type);
  form().number(178, "埋深:", draft().depth);
  form().text(177, "材料:", draft().material);
  form().number(128, "标高:", draft().elevation);
  // The codes follow the order of the words: 管底 is 0, 管顶 is 1 and 中心 is 2.
  AddCodeChoice(form(), 176, "标高位置:", kPipeElevPosWords, draft().elevationPos);
}

CParallelEPipeDlg::CParallelEPipeDlg(CParallelEPipe& pipe) : RecordDialog(120, "平行管线数据编辑器", pipe) {
  // AddStake is not used here, as its label would not tell the start from the end.
  form().number(117, "起点里程:", draft().stake);
  form().integer(182, "里程标识:", draft().stakeMark);
  form().number(109, "终点里程:", draft().endStake);
  // The end's mark is a double while the start's is a whole number, so it needs the adapter: a
  // stored 2.0 shows as 2.
  form().integer(107, "里程标识:", WholeMark(draft().endMark));
  form().text(180, "类别名称:", draft().name);
  form().text(119, "类型:", draft().type);
  form().text(177, "材料:", draft().material);
  form().number(183, "起点埋深:", draft().startDepth);
  form().number(184, "起点标高:", draft().startElevation);
  form().number(181, "终点埋深:", draft().endDepth);
  form().number(130, "终点标高:", draft().endElevation);
  AddCodeChoice(form(), 176, "标高位置:", kPipeElevPosWords, draft().elevationPos);
  form().number(179, "高度:", draft().height);
  form().number(129, "左右偏距:", draft().offset);
}

CStakeBaseDlg::CStakeBaseDlg(CStakeBase& foundation) : RecordDialog(121, "桩基础数据编辑器", foundation) {
  AddStake(form(), 117, 106, draft());
  form().number(185, "上端高程:", draft().topElevation);
  form().number(186, "下端高程:", draft().bottomElevation);
  form().integer(108, "桩个数:", draft().pileCount);
  form().number(109, "间距:", draft().spacing);
}

// The kind only chooses the title. Any kind but StructUpperLimit gets the title of the lower
// limit, so the opener has to pass the right one.
CStructLimitedDlg::CStructLimitedDlg(CStructLimited& point, ElementKind kind)
    : RecordDialog(122, kind == ElementKind::StructUpperLimit ? "结构上限" : "结构下限", point) {
  AddStake(form(), 117, 118, draft());
  form().number(187, "与设计线高差值:", draft().heightDifference);
}

CControlPointDlg::CControlPointDlg(CControlPoint& point) : RecordDialog(124, "控制点编辑器", point) {
  AddStake(form(), 117, 118, draft());
  form().number(128, "高程:", draft().elevation);
  form().text(124, "备注:", draft().note);
  form().number(125, "轨面所需高程:", draft().requiredRailElevation);
}

CConstructionMethodDlg::CConstructionMethodDlg(CConstructionMethod& stretch)
    : RecordDialog(125, "施工方法编辑器", stretch) {
  // This gives the start of the stretch with its mark. The end below has a chainage only.
  AddStake(form(), 117, 118, draft());
  form().number(108, "终点里程:", draft().endStake);
  form().text(188, "施工方法:", draft().method);
}

CRoadRiverDlg::CRoadRiverDlg(CRoadRiver& crossing) : RecordDialog(126, "道路河流编辑器", crossing) {
  AddStake(form(), 117, 118, draft());
  form().text(107, "名称:", draft().name);
  // The bridge editor offers the same word list, so a change to it shows in both.
  AddCodeChoice(form(), 112, "类型:", kDesignTypeWords, draft().designType);
}
