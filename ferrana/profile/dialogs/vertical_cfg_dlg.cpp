#include "ferrana/profile/dialogs/vertical_cfg_dlg.h"

#include <cstdint>

#include "ferrana/cadutil/scale_check.h"
#include "ferrana/cadutil/strings.h"
#include "ferrana/model/limits.h"

namespace {

KdUiControl AddNumber(const KdUiForm& form, int id, const std::string& label, double& value) {
  return form.number(id, label, value).setRange(-kMaxCoordinate, kMaxCoordinate);
}

// What is typed loses its decimals, and must fit the 16 bits in which it is filed.
void AddWholeNumber(const KdUiForm& form, int id, const std::string& label, int& value) {
  constexpr KdUiRange kFiled = KdUiRange::of<std::int16_t>();
  form.number(id, label, value).setRange(kFiled.minimum, kFiled.maximum);
}

void AddBasics(const KdUiForm& column, CVerticalConfig& config) {
  const KdUiTexts scales{"1:500", "1:1000", "1:2000", "1:5000", "1:10000"};
  const KdUiForm basics = column.group("基础资料");
  basics.editableChoice(162, "横向比例尺:", scales, config.horizontalScale);
  basics.editableChoice(112, "纵向比例尺:", scales, config.verticalScale);
  basics.editableChoice(113, "图幅:", {"A0", "A1", "A2", "A3", "A4"}, config.sheetSize);
  basics.choice(114, "网格绘制方式:", {"不绘制网格", "绘制连通网格", "绘制间断网格", "绘制点线网格"}, config.gridMode);
  AddWholeNumber(basics, 121, "封面封底长度:", config.coverLength);
  AddNumber(basics, 122, "坡度设计原点X:", config.originX);
  AddNumber(basics, 123, "坡度设计原点Y:", config.originY);
  AddNumber(basics, 133, "竖曲线条件:", config.curveCondition);
  AddNumber(basics, 163, "最小坡长:", config.minGradeLength);
  AddNumber(basics, 164, "最大坡度:", config.maxGrade);
  basics.check(233, "显示变坡点编号", config.showNodeNumbers);

  const KdUiForm elevations = column.group("高程绘制选项");
  elevations.check(165, "变坡点高程", config.elevationAtGradePoints);
  elevations.check(140, "百米标高程", config.elevationAtHundreds);
}

void AddDrawingOptions(const KdUiForm& column, CVerticalConfig& config) {
  const KdUiForm manner = column.group("绘图方式");
  manner.choice(115, "图纸绘制习惯:", {"系统默认", "Norvale", "Ostrand", "Pellham"}, config.convention);
  manner.choice(116, "坡度数据录入方式:", {Text(Str::EntryByGrade), Text(Str::EntryByElevation)},
                config.gradeEntryMode);

  AddWholeNumber(column.group("上建高度"), 132, "轨高垫层高度:", config.railBeddingHeight);

  bool& rising = config.risingStakes;
  column.group("出图方向")
      .choice(117, "纵图出图方向:", {Text(Str::RisingStakes), Text(Str::FallingStakes)},
              {[&rising] { return rising ? 0 : 1; }, [&rising](int index) { rising = index == 0; }});

  const KdUiForm others = column.group("其它");
  AddNumber(others, 138, "插旗长度:", config.flagLength);
  others.check(152, "去除小数后面的0", config.stripTrailingZeros);

  const KdUiForm ruler = column.group("标尺");
  AddNumber(ruler, 166, "标尺间距:", config.rulerSpacing);
  AddNumber(ruler, 167, "标尺最小刻度:", config.rulerMin);
  AddNumber(ruler, 168, "标尺最大刻度:", config.rulerMax);
  AddNumber(ruler, 129, "标尺距上边框距离:", config.rulerToTopBorder);
}

void AddTableOptions(const KdUiForm& column, CVerticalConfig& config) {
  const KdUiForm decimals = column.group("输出精度");
  AddWholeNumber(decimals, 118, "地面高程输出精度:", config.groundDecimals);
  AddWholeNumber(decimals, 119, "轨面高程输出精度:", config.railDecimals);
  AddWholeNumber(decimals, 120, "竖曲线资料输出精度:", config.curveDecimals);
  AddWholeNumber(decimals, 130, "坡长输出精度:", config.gradeLengthDecimals);
  AddWholeNumber(decimals, 131, "坡率输出精度:", config.gradeDecimals);

  const KdUiForm bands = column.group("栏目设置");
  AddNumber(bands, 124, "栏目表头宽度:", config.headerWidth);
  AddNumber(bands, 126, "表头距图框距离:", config.headerToFrame);
  AddNumber(bands, 134, "表头和表体间距:", config.headerToBody);
  AddNumber(bands, 135, "表体距图框距离:", config.bodyToFrame);
  AddNumber(bands, 136, "表体字高:", config.bodyTextHeight);
  AddNumber(bands, 137, "表头字高:", config.headerTextHeight);
  AddNumber(bands, 141, "标注大字高:", config.largeAnnotationTextHeight);
  AddNumber(bands, 139, "标注字高:", config.annotationTextHeight).setVisible(false);
}

}  // namespace

CVerticalCfgDlg::CVerticalCfgDlg(CVerticalConfig& config) : RecordDialog(110, "竖曲线设置", config) {
  const KdUiForm columns = form().row();
  AddBasics(columns.column(), draft());
  AddDrawingOptions(columns.column(), draft());
  AddTableOptions(columns.column(), draft());
}

bool CVerticalCfgDlg::OnBnClickedOk() {
  if (!IsUsableScale(draft().horizontalScale)) return Refuse("横向比例尺无效，请输入两个正数之比，如1:5000！");
  if (!IsUsableScale(draft().verticalScale)) return Refuse("纵向比例尺无效，请输入两个正数之比，如1:1000！");
  // Drawing holds every grade to the maximum, so one of 0 would level the whole grade line.
  if (!(draft().maxGrade > 0)) return Refuse("最大坡度必须大于0！");
  if (!(draft().rulerSpacing > 0)) return Refuse("标尺间距必须大于0！");
  return draft().rulerMax > draft().rulerMin || Refuse("标尺最大刻度必须大于标尺最小刻度！");
}
