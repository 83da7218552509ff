/*
 * Edits a station and finds its chainage from a point on the right line. The chainage can be
 * typed, or picked with the footer's button, which asks for a point, runs PlaceStation on a
 * scratch platform and fills the two chainage fields. PlaceStation also serves callers that hold a
 * platform of their own.
 */
#include "ferrana/elements/editors/platform_dlg.h"

#include "ferrana/cadutil/strings.h"
#include "ferrana/elements/editors/editor_controls.h"
#include "ferrana/elements/place_at_foot.h"
#include "ferrana/model/limits.h"
#include "ferrana/plane/commands/aimed_points.h"
#include "korvo/desktop/text.h"
#include "korvo/editor/input.h"

namespace {

constexpr int kStakeField = 105, kMarkField = 106, kNameField = 107, kTypeChoice = 112;

// The three sizes share one permitted range, so a change of kPlatformSizeRange reaches them all.
KdUiControl AddSize(const KdUiForm& form, int id, const std::string& label, double& size) {
  return form.number(id, label, size).setRange(kPlatformSizeRange.minimum, kPlatformSizeRange.maximum);
}

}  // namespace

bool PlaceStation(const CPlaneRoute& route, CPlatform& platform, const KdGePoint3d& centre) {
  const LineChainage chainage = route.RightChainage();
  // The point is tested first, so the platform is written to only when the right line has a
  // chainage for it.
  if (chainage.StakeAt(centre.inPlan())) return PlaceAtFoot(chainage, centre, platform.stake, platform.stakeMark);
  kdedPrompt(Text(Str::PlatformNotOnRoute));
  return false;
}

CPlatformDlg::CPlatformDlg(const CPlaneRoute& route, CPlatform& platform)
    : RecordDialog(103, "车站数据编辑器", platform), route_(route) {
  form().number(kStakeField, "中心里程:", draft().stake);
  form().number(kMarkField, "里程段标识:", draft().stakeMark);
  form().text(kNameField, "车站名:", draft().name);
  AddCodeChoice(form(), kTypeChoice, "站台形式:", kPlatformTypeWords, draft().type);
  AddSize(form(), 109, "左站台宽度:", draft().leftWidth);
  AddSize(form(), 110, "右站台宽度:", draft().rightWidth);
  AddSize(form(), 111, "有效长度:", draft().length);
  footer().button(192, "右线上选点", [this] { OnBnClickedPickOnRightLine(); });
}

bool CPlatformDlg::OnBnClickedOk() {
  // Trimmed in the draft itself, so a name of blanks counts as empty and an accepted one has none
  // at its ends.
  draft().name = std::string(kdutTrim(draft().name));
  if (draft().name.empty()) {
    control(kNameField).setFocus();
    return Refuse(Text(Str::PlatformNameEmpty));
  }
  // The index is negative while nothing is selected, as for a stored type without a word. Such a
  // station cannot be accepted until a type is chosen.
  return control(kTypeChoice).index() >= 0 || Refuse(Text(Str::PlatformTypeWrong));
}

void CPlatformDlg::OnBnClickedPickOnRightLine() {
  // Held to the end of the handler, so it spans both the pick and the message that PlaceStation
  // may print.
  const EditorInput input(*this);
  const auto point = AskRightLinePoint("\n请指定车站中心点在右线上的位置: ", route_);
  if (!point) return;

  // The other fields may hold anything as yet, so the draft is not read.
  CPlatform placed;
  // The mark in the field is given to the scratch platform before it is placed, since PlaceAtFoot
  // receives the mark along with the chainage.
  placed.stakeMark = kdutLeadingInt(control(kMarkField).text());
  if (!PlaceStation(route_, placed, *point)) return;
  control(kStakeField).setText(ComputedLengthText(placed.stake));
  control(kMarkField).setText(std::to_string(placed.stakeMark));
}
