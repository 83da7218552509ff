#include "ferrana/elements/yard/yard_link_dlg.h"

#include <algorithm>

#include "ferrana/elements/editors/code_words.h"
#include "ferrana/elements/yard/link_construction.h"
#include "ferrana/model/data_server.h"
#include "ferrana/model/limits.h"
#include "korvo/desktop/text.h"
#include "korvo/editor/documents.h"

namespace {

constexpr int kPanelId = 454;
constexpr int kTurnout1 = 227, kLeg1 = 228, kRadius1 = 230, kStraight = 231, kRadius2 = 229, kLeg2 = 117,
              kTurnout2 = 116;
constexpr int kInputs[] = {kTurnout1, kLeg1, kRadius1, kStraight, kRadius2, kLeg2, kTurnout2};

std::vector<int> InputsOf(const CYardLink& link) {
  switch (link.kind) {
    case YardLinkKind::LinkInnerInner: return {kTurnout1, kRadius1, kTurnout2};
    case YardLinkKind::LinkEndEnd:
      return JoinsParallelLines(link) ? std::vector{kRadius1, kStraight, kRadius2} : std::vector{kRadius1};
    case YardLinkKind::LinkInnerEnd: return {kTurnout1, kRadius1};
    case YardLinkKind::ShortLinkInnerInner:
    case YardLinkKind::ShortCrossoverLink: return {kTurnout1, kLeg1, kRadius1, kRadius2, kLeg2, kTurnout2};
    case YardLinkKind::ShortLinkEndEnd: return {kRadius1, kRadius2};
    case YardLinkKind::ShortLinkInnerEnd: return {kTurnout1, kLeg1, kRadius1, kRadius2};
    case YardLinkKind::CrossoverLink: return {kTurnout1};
  }
  return {};
}

bool Contains(const std::vector<int>& inputs, int input) { return std::ranges::find(inputs, input) != inputs.end(); }

std::optional<CYardLink> StoredLink(KdDbObjectId entity) {
  if (GetDataKind() != DataKind::Plane) return std::nullopt;
  const CPlaneDataSvr plane(OpenMode::Read);
  const CYardLink* link = plane ? plane->FindYardLinkByEntity(entity) : nullptr;
  return link ? std::optional(*link) : std::nullopt;
}

// An absurd radius becomes 0, with which no arc can be built.
int WholeRadius(double radius) { return IsPlausibleRadius(radius) ? static_cast<int>(radius) : 0; }

}  // namespace

YardLinkFields YardLinkFields::Of(const CYardLink& link) {
  return {.turnoutNumber1 = link.first.turnoutNumber,
          .legLength1 = link.first.legLength,
          .radius1 = static_cast<double>(link.first.arcRadius),
          .straight = link.intermediateStraight,
          .radius2 = static_cast<double>(link.second.arcRadius),
          .legLength2 = link.second.legLength,
          .turnoutNumber2 = link.second.turnoutNumber};
}

CYardLink YardLinkFields::AppliedTo(CYardLink link) const {
  link.first.turnoutNumber = turnoutNumber1;
  link.first.legLength = legLength1;
  link.first.arcRadius = WholeRadius(radius1);
  link.intermediateStraight = straight;
  link.second.arcRadius = WholeRadius(radius2);
  link.second.legLength = legLength2;
  link.second.turnoutNumber = turnoutNumber2;
  return link;
}

CYardLinkDlg::CYardLinkDlg() : CKfUiPanel(kPanelId) {
  const KdUiForm editor = form().group("站场编辑器");
  AddTurnoutChoice(editor, kTurnout1, "道岔1岔号", fields_.turnoutNumber1);
  AddNumber(editor, kLeg1, "道岔1后长+直线段长:", fields_.legLength1);
  AddNumber(editor, kRadius1, "圆弧1半径:", fields_.radius1);
  AddNumber(editor, kStraight, "夹直线长:", fields_.straight);
  AddNumber(editor, kRadius2, "圆弧2半径:", fields_.radius2);
  AddNumber(editor, kLeg2, "道岔2后长+直线段长:", fields_.legLength2);
  AddTurnoutChoice(editor, kTurnout2, "道岔2岔号:", fields_.turnoutNumber2);
}

void CYardLinkDlg::AddTurnoutChoice(const KdUiForm& form, int id, const std::string& label, std::string& number) {
  form.editableChoice(id, label, kTurnoutNumbers, number).onChange([this] { OnValueChanged(); });
}

// While the user types, a field may be empty or hold half a number. It is refused only when it is left so, and then
// gets its last value back.
void CYardLinkDlg::AddNumber(const KdUiForm& form, int id, const std::string& label, double& value) {
  const KdUiControl field = form.number(id, label, value);
  field.onChange([this, field] {
    if (kdutParseReal(field.text())) OnValueChanged();
  });
  field.onLeave([this] {
    if (!readValues()) showValues();
  });
}

void CYardLinkDlg::OnValueChanged() {
  if (readValues()) kdDocManagerPtr()->sendStringToExecute("RefreshYardLink ");
}

void CYardLinkDlg::LoadLink(KdDbObjectId entity) {
  linkId_ = entity;
  const auto link = StoredLink(entity);
  if (link) fields_ = YardLinkFields::Of(*link);
  const std::vector<int> used = link ? InputsOf(*link) : std::vector<int>{};
  for (const int input : kInputs) control(input).setEnabled(Contains(used, input));
  showValues();
}

// A straight that is an input is left as typed: "20." must not turn into "20" under the user's hands.
void CYardLinkDlg::UpdateStraightLength(KdDbObjectId entity) {
  linkId_ = entity;
  const auto link = StoredLink(entity);
  if (!link || Contains(InputsOf(*link), kStraight)) return;
  fields_.straight = link->intermediateStraight;
  control(kStraight).setText(kdutFormatReal(fields_.straight));
}
