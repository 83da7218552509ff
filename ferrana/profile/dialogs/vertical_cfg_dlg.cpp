/*
 * Lays out a profile's settings in three columns and checks them on OK. The constructor creates
 * the columns, and one function fills each with controls that are bound to fields of the draft.
 * AddNumber serves the real numbers and AddWholeNumber the integers; both limit a field by itself.
 * What the draft must satisfy beyond that comes from ConfigRules, which OnBnClickedOk goes
 * through.
 */
#include "ferrana/profile/dialogs/vertical_cfg_dlg.h"

#include <cstdint>

#include "ferrana/cadutil/strings.h"

namespace {

// The member pointer serves twice: ConfigLabel finds the label by it, and it selects the field to
// bind. A setting added this way therefore needs a label there. The control is returned so that a
// caller can adjust it further.
KdUiControl AddNumber(const KdUiForm& form, int id, CVerticalConfig& config, double CVerticalConfig::*field) {
  return form.number(id, std::string(ConfigLabel(field)), config.*field)
      .setRange(kConfigNumberRange.minimum, kConfigNumberRange.maximum);
}

// What is typed loses its decimals, and must fit the 16 bits in which it is filed.
void AddWholeNumber(const KdUiForm& form, int id, const std::string& label, int& value) {
  // A signed 16-bit number runs from -32768 to 32767, so 40000 would be out of range.
  constexpr KdUiRange kFiled = KdUiRange::of<std::int16_t>();
  form.number(id, label, value).setRange(kFiled.minimum, kFiled.maximum);
}

void AddBasics(const KdUiForm& column, CVerticalConfig& config) {
  // Mere suggestions for both scales: the boxes are editable, so other text can reach the draft.
  const KdUiTexts scales{"1:500", "1:1000", "1:2000", "1:5000", "1:10000"};
  const KdUiForm basics = column.group("基础资料");
  basics.editableChoice(162, "横向比例尺:", scales, config.horizontalScale);
  basics.editableChoice(112, "纵向比例尺:", scales, config.verticalScale);
  basics.editableChoice(113, "图幅:", {"A0", "A1", "A2", "A3", "A4"}, config.sheetSize);
  basics.choice(114, "网格绘制方式:", {"不绘制网格", "绘制连通网格", "绘制间断网格", "绘制点线网格"}, config.gridMode);
  AddWholeNumber(basics, 121, "封面封底长度:", config.coverLength);
  AddNumber(basics, 122, config, &CVerticalConfig::originX);
  AddNumber(basics, 123, config, &CVerticalConfig::originY);
  AddNumber(basics, 133, config, &CVerticalConfig::curveCondition);
  AddNumber(basics, 163, config, &CVerticalConfig::minGradeLength);
  AddNumber(basics, 164, config, &CVerticalConfig::maxGrade);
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

  // The functions below outlive this call, but they refer to the field of the config itself and
  // not to a local variable, so they stay valid as long as the config does.
  bool& rising = config.risingStakes;
  // The setting is a bool while the choice works with an index: rising is 0 and falling is 1. The
  // order of the two texts and both functions must agree.
  column.group("出图方向")
      .choice(117, "纵图出图方向:", {Text(Str::RisingStakes), Text(Str::FallingStakes)},
              {[&rising] { return rising ? 0 : 1; }, [&rising](int index) { rising = index == 0; }});

  const KdUiForm others = column.group("其它");
  AddNumber(others, 138, config, &CVerticalConfig::flagLength);
  others.check(152, "去除小数后面的0", config.stripTrailingZeros);

  const KdUiForm ruler = column.group("标尺");
  AddNumber(ruler, 166, config, &CVerticalConfig::rulerSpacing);
  AddNumber(ruler, 167, config, &CVerticalConfig::rulerMin);
  AddNumber(ruler, 168, config, &CVerticalConfig::rulerMax);
  AddNumber(ruler, 129, config, &CVerticalConfig::rulerToTopBorder);
}

// Decimal places are integers and go through AddWholeNumber, whereas the band measures are real
// numbers and go through AddNumber.
void AddTableOptions(const KdUiForm& column, CVerticalConfig& config) {
  const KdUiForm decimals = column.group("输出精度");
  AddWholeNumber(decimals, 118, "地面高程输出精度:", config.groundDecimals);
  AddWholeNumber(decimals, 119, "轨面高程输出精度:", config.railDecimals);
  AddWholeNumber(decimals, 120, "竖曲线资料输出精度:", config.curveDecimals);
  AddWholeNumber(decimals, 130, "坡长输出精度:", config.gradeLengthDecimals);
  AddWholeNumber(decimals, 131, "坡率输出精度:", config.gradeDecimals);

  const KdUiForm bands = column.group("栏目设置");
  AddNumber(bands, 124, config, &CVerticalConfig::headerWidth);
  AddNumber(bands, 126, config, &CVerticalConfig::headerToFrame);
  AddNumber(bands, 134, config, &CVerticalConfig::headerToBody);
  AddNumber(bands, 135, config, &CVerticalConfig::bodyToFrame);
  AddNumber(bands, 136, config, &CVerticalConfig::bodyTextHeight);
  AddNumber(bands, 137, config, &CVerticalConfig::headerTextHeight);
  AddNumber(bands, 141, config, &CVerticalConfig::largeAnnotationTextHeight);
  // Bound like the others but hidden, so the user cannot change this height here.
  AddNumber(bands, 139, config, &CVerticalConfig::annotationTextHeight).setVisible(false);
}

}  // namespace

CVerticalCfgDlg::CVerticalCfgDlg(CVerticalConfig& config) : RecordDialog(110, "竖曲线设置", config) {
  const KdUiForm columns = form().row();
  // The columns get the draft and not the config, so typing leaves the caller's settings alone
  // until OK.
  AddBasics(columns.column(), draft());
  AddDrawingOptions(columns.column(), draft());
  AddTableOptions(columns.column(), draft());
}

bool CVerticalCfgDlg::OnBnClickedOk() {
  // The rules are tried in their own order, and the first broken one supplies the message, so the
  // user sees one refusal at a time.
  for (const ConfigRule& rule : ConfigRules())
    if (!rule.holds(draft())) return Refuse(std::string(rule.refusal));
  return true;
}
