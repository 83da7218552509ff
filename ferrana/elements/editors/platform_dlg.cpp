#include "ferrana/elements/editors/platform_dlg.h"

#include "ferrana/cadutil/strings.h"
#include "ferrana/elements/editors/editor_controls.h"
#include "ferrana/plane/commands/aimed_points.h"
#include "korvo/desktop/text.h"
#include "korvo/editor/input.h"

namespace {

constexpr int kStakeField = 105, kNameField = 107, kTypeChoice = 112;
constexpr double kMaxSize = 9999;  // metres

}  // namespace

CPlatformDlg::CPlatformDlg(const CPlaneRoute& route, CPlatform& platform)
    : RecordDialog(103, "车站数据编辑器", platform), route_(route) {
  form().number(kStakeField, "中心里程:", draft().stake);
  form().number(106, "里程段标识:", draft().stakeMark);
  form().text(kNameField, "车站名:", draft().name);
  AddCodeChoice(form(), kTypeChoice, "站台形式:", kPlatformTypeWords, draft().type);
  form().number(109, "左站台宽度:", draft().leftWidth).setRange(0, kMaxSize);
  form().number(110, "右站台宽度:", draft().rightWidth).setRange(0, kMaxSize);
  form().number(111, "有效长度:", draft().length).setRange(0, kMaxSize);
  footer().button(192, "右线上选点", [this] { OnBnClickedPickOnRightLine(); });
}

bool CPlatformDlg::OnBnClickedOk() {
  draft().name = std::string(kdutTrim(draft().name));
  if (draft().name.empty()) {
    control(kNameField).setFocus();
    return Refuse(Text(Str::PlatformNameEmpty));
  }
  return control(kTypeChoice).index() >= 0 || Refuse(Text(Str::PlatformTypeWrong));
}

void CPlatformDlg::OnBnClickedPickOnRightLine() {
  const EditorInput input(*this);
  const auto point = AskRightLinePoint("\n请指定车站中心点在右线上的位置: ", route_);
  if (!point) return;

  if (const auto stake = route_.GetRightStakeByPos({point->x, point->y, 0}))
    control(kStakeField).setText(ComputedLengthText(*stake));
  else
    kdedPrompt(Text(Str::PlatformNotOnRoute));
}
