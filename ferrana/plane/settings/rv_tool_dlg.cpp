/*
 * Asks for one radius or speed and accepts it only if it suits the operation. The mode selects the
 * caption, the quantity and whether a value is added; OnOK then lets Objection compare the entry
 * with the values handed in, and on an objection returns the focus to the box.
 */
#include "ferrana/plane/settings/rv_tool_dlg.h"

#include <algorithm>

#include "ferrana/cadutil/strings.h"
#include "korvo/desktop/text.h"

namespace {

constexpr int kLabel = 203, kValue = 204;

struct Tool {
  Str caption, quantity;
  bool adds;
};

const Tool& ToolOf(RVToolMode mode) {
  // Indexed by the mode, so the entries must keep the order of RVToolMode.
  static constexpr Tool kTools[] = {{Str::AddRow, Str::Radius, true},
                                    {Str::DeleteRow, Str::Radius, false},
                                    {Str::AddColumn, Str::Speed, true},
                                    {Str::DeleteColumn, Str::Speed, false}};
  return kTools[static_cast<int>(mode)];
}

}  // namespace

std::optional<int> FindByNumber(const KdUiTexts& values, const std::string& wanted) {
  // The first match counts, so of two texts that start with the same whole number the later is not
  // found.
  const auto found = std::ranges::find(values, kdutLeadingInt(wanted), kdutLeadingInt);
  if (found == values.end()) return std::nullopt;
  return static_cast<int>(found - values.begin());
}

CRVToolDlg::CRVToolDlg(RVToolMode mode, KdUiTexts values)
    : FerranaDialog(132, Text(ToolOf(mode).caption)), mode_(mode), values_(std::move(values)) {
  const KdUiForm row = form().row();
  row.label(Text(ToolOf(mode).quantity), kLabel);
  row.editableChoice(kValue, "", values_, chosen_);
}

// Empty when there is none.
std::string CRVToolDlg::Objection() const {
  // Zero is refused in all modes, before any lookup.
  if (kdutLeadingInt(chosen_) == 0) return Text(Str::InputInvalid);
  const Tool& tool = ToolOf(mode_);
  const bool exists = FindByNumber(values_, chosen_).has_value();
  if (tool.adds && exists) return Text(tool.quantity) + chosen_ + Text(Str::AlreadyExists);
  if (!tool.adds && !exists) return Text(Str::InputOutOfRange);
  return {};
}

bool CRVToolDlg::OnOK() {
  const std::string objection = Objection();
  if (objection.empty()) return true;
  control(kValue).setFocus();
  return Refuse(objection);
}
