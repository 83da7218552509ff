/*
 * Lists each straight with an editable spacing and takes the typed column over on OK, provided
 * that every value is in range.
 */
#include "ferrana/plane/commands/line_space_dlg.h"

#include <cmath>

#include "ferrana/cadutil/strings.h"
#include "korvo/desktop/text.h"

namespace {

constexpr int kSpacingColumn = 1;
constexpr int kListWidth = 280, kListHeight = 260;
constexpr double kMaxSpacing = 1e4;  // metres; more is a slip of the keyboard

}  // namespace

CLineSpaceDlg::CLineSpaceDlg(const std::vector<std::string>& names, std::vector<double> spacings)
    : FerranaDialog(131, Text(Str::LineSpacing)),
      list_(form().list(113, kListWidth, kListHeight),
            {.columnKind = EditBoxesFrom(kSpacingColumn), .deleteKeyRemovesRow = false}),
      spacings_(std::move(spacings)) {
  list_.setColumns({Text(Str::IntermediateStraight), Text(Str::LineSpacing)});
  FillList(names);
}

void CLineSpaceDlg::FillList(const std::vector<std::string>& names) {
  // Names and spacings are paired by index. With unequal counts no row is made, and OK then leaves
  // an empty list of spacings.
  if (names.size() != spacings_.size()) return;
  std::vector<KdUiTexts> rows;
  for (std::size_t i = 0; i < names.size(); ++i) rows.push_back({names[i], kdutFormatReal(spacings_[i])});
  list_.setRows(std::move(rows));
  list_.selectRow(0);
}

bool CLineSpaceDlg::OnOK() {
  // The values are gathered apart, so a refusal in a late row leaves spacings_ as it was.
  std::vector<double> typed;
  for (const KdUiTexts& row : list_.rows()) {
    const double spacing = kdutLeadingReal(row[kSpacingColumn]);
    // The limit applies to the magnitude: -5 and 10000 pass, -10001 is refused with the name of
    // its row.
    if (std::abs(spacing) > kMaxSpacing) return Refuse(row.front() + ": " + Text(Str::InputOutOfRange));
    typed.push_back(spacing);
  }
  spacings_ = std::move(typed);
  return true;
}
