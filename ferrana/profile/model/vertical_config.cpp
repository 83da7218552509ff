/*
 * Keeps the settings of a profile usable. Two tables describe what is acceptable: a range for each
 * listed number, and rules for scales, limits and the ruler. Reading a stored record runs both
 * over the settings through RestoreUnusableSettings, puts defaults in place of what fails, and
 * prints which settings were changed. The two factors at the end turn the scale texts into
 * numbers.
 */
#include "ferrana/profile/model/vertical_config.h"

#include <fmt/format.h>

#include <algorithm>

#include "ferrana/cadutil/number_text.h"
#include "ferrana/cadutil/scale_check.h"
#include "ferrana/profile/model/formats.h"
#include "korvo/desktop/text.h"
#include "korvo/editor/output.h"

namespace {

using Config = CVerticalConfig;

// The fields are template arguments, so each instantiation is a plain function that fits the
// pointer in ConfigRule. The defaults are the initialisers in the class.
template <auto... kFields>
void Restore(Config& config) {
  static const Config defaults;
  ((config.*kFields = defaults.*kFields), ...);
}

}  // namespace

const std::vector<ConfigNumber>& ConfigNumbers() {
  static const std::vector<ConfigNumber> kNumbers{
      {&Config::originX, "坡度设计原点X:"},
      {&Config::originY, "坡度设计原点Y:"},
      {&Config::curveCondition, "竖曲线条件:"},
      {&Config::minGradeLength, "最小坡长:"},
      {&Config::maxGrade, "最大坡度:"},
      {&Config::rulerSpacing, "标尺间距:"},
      {&Config::rulerMin, "标尺最小刻度:"},
      {&Config::rulerMax, "标尺最大刻度:"},
      {&Config::rulerToTopBorder, "标尺距上边框距离:"},
      {&Config::flagLength, "插旗长度:"},
      {&Config::headerWidth, "栏目表头宽度:"},
      {&Config::headerToFrame, "表头距图框距离:"},
      {&Config::headerToBody, "表头和表体间距:"},
      {&Config::bodyToFrame, "表体距图框距离:"},
      {&Config::bodyTextHeight, "表体字高:"},
      {&Config::headerTextHeight, "表头字高:"},
      {&Config::largeAnnotationTextHeight, "标注大字高:"},
      {&Config::annotationTextHeight, "标注字高:"},
      {&Config::leftMargin, "图纸左边距:"},
      {&Config::rightMargin, "图纸右边距:"},
      {&Config::topMargin, "图纸上边距:"},
      {&Config::bottomMargin, "图纸下边距:"},
      {&Config::nodeSymbolFactor, "变坡点符号比例:"},
  };
  return kNumbers;
}

std::string_view ConfigLabel(double CVerticalConfig::*field) {
  // The field must be in the table: the search result is used without a test for the end.
  return std::ranges::find(ConfigNumbers(), field, &ConfigNumber::field)->label;
}

// The ruler's two limits are restored together, since one default beside a stored value could
// still break the rule: with 200 and 150, a maximum put back to 100 stays below the minimum.
const std::vector<ConfigRule>& ConfigRules() {
  static const std::vector<ConfigRule> kRules{
      {[](const Config& config) { return IsUsableScale(config.horizontalScale); },
       "横向比例尺无效，请输入两个正数之比，如1:5000！", "横向比例尺:", Restore<&Config::horizontalScale>},
      {[](const Config& config) { return IsUsableScale(config.verticalScale); },
       "纵向比例尺无效，请输入两个正数之比，如1:1000！", "纵向比例尺:", Restore<&Config::verticalScale>},
      // Drawing holds every grade to the maximum, so one of 0 would level the whole grade line.
      {[](const Config& config) { return config.maxGrade > 0; }, "最大坡度必须大于0！",
       "最大坡度:", Restore<&Config::maxGrade>},
      {[](const Config& config) { return config.rulerSpacing > 0; }, "标尺间距必须大于0！",
       "标尺间距:", Restore<&Config::rulerSpacing>},
      {[](const Config& config) { return config.rulerMax > config.rulerMin; }, "标尺最大刻度必须大于标尺最小刻度！",
       "标尺最小刻度:、标尺最大刻度:", Restore<&Config::rulerMin, &Config::rulerMax>},
  };
  return kRules;
}

std::optional<std::string> RestoreUnusableSettings(CVerticalConfig& config) {
  const auto withoutColons = [](std::string_view labels) { return kdutReplaceAll(labels, ":", ""); };
  std::vector<std::string> restored;
  static const Config defaults;
  // The ranges come before the rules, because a repair here can break a rule. If a minimum out of
  // range becomes 50 while the maximum is 30, the ruler rule below then restores both.
  for (const auto& [field, label] : ConfigNumbers()) {
    if (kConfigNumberRange.Contains(config.*field)) continue;
    // The text is made before the value is overwritten, so that the message shows the old one.
    restored.push_back(fmt::format("{}({})", withoutColons(label), config.*field));
    config.*field = defaults.*field;
  }
  for (const ConfigRule& rule : ConfigRules()) {
    if (rule.holds(config)) continue;
    restored.push_back(withoutColons(rule.fields));
    rule.restore(config);
  }
  if (restored.empty()) return std::nullopt;
  return fmt::format("纵断面设置中有对话框不接受的值，已改用默认值：{}", fmt::join(restored, "、"));
}

void CVerticalConfig::RegisterClass() { RegisterStoredClass<CVerticalConfig>("CVerticalCONFIG"); }

// A spoilt setting would spoil the whole sheet, and the dialog, which refuses it, could not be left with it.
ErrorStatus CVerticalConfig::ReadDwgFields(KdDbReadFiler& filer) {
  const ErrorStatus status = ReadRecord(filer, *this);
  // Only a record that was read whole is examined, and restoring settings does not turn the status
  // into a failure.
  if (status == ErrorStatus::Ok)
    if (const auto restored = RestoreUnusableSettings(*this)) kdedPrintLine(*restored);
  return status;
}

void CVerticalConfig::WriteDwgFields(KdDbWriteFiler& filer) const { WriteRecord(filer, *this); }

double CVerticalConfig::HorizontalFactor() const { return ScaleFactorFromString(horizontalScale); }

// Runs the opposite way to HorizontalFactor: 1:2000 gives 0.5 there and 2 here.
double CVerticalConfig::VerticalFactor() const { return InverseScaleFactorFromString(verticalScale); }
