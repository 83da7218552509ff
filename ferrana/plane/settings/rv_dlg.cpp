/*
 * Edits a table that has the radii in its first column and the speeds in its header from the
 * second column on. The header is kept in the draft, while cells are typed into the list. The four
 * button handlers therefore ask CRVToolDlg for a value, pull the typed cells into the draft with
 * TypedTable, change the draft, and show it again with FillTable. Rows and columns have the same
 * numbers in the list and in the draft, which the handlers rely on.
 */
#include "ferrana/plane/settings/rv_dlg.h"

#include <algorithm>

#include "korvo/desktop/text.h"

namespace {

constexpr int kFirstSpeedColumn = 1;  // after that of the radii
// Deleting stops at these counts: with two radii or one speed left, the button does nothing.
constexpr std::size_t kFewestRadii = 2, kFewestSpeeds = 1;
constexpr int kNoRow = -1;
constexpr int kListWidth = 780, kListHeight = 480;

ListLook TableLook() {
  return {.header = {.startColor = {220, 220, 220},
                     .gradientStep = 5,
                     .heightScale = 1.5,
                     .fontHeight = 16,
                     .textColor = {20, 20, 20}},
          .background = {180, 180, 180},
          .textColor = {25, 25, 25},
          .equalColumns = true};
}

// Gives every row as many cells as the header has.
void MakeRectangular(RVTable& table) {
  // With at least one header cell, each row has a front() for its radius, and header.begin() + 1
  // is valid even without speeds.
  if (table.header.empty()) table.header.emplace_back();
  for (KdUiTexts& row : table.rows) row.resize(table.header.size());
}

// Radii and speeds descend, so a new one goes before the first that is smaller.
int PlaceAmong(const KdUiTexts& values, const std::string& added) {
  // Among 800, 600 and 400, a new 500 gets index 2, before the 400; a 300 finds nothing smaller
  // and gets 3, the end.
  const auto isSmaller = [&](const std::string& value) { return kdutLeadingInt(value) < kdutLeadingInt(added); };
  return static_cast<int>(std::ranges::find_if(values, isSmaller) - values.begin());
}

// Nothing when the tool dialog is cancelled.
std::optional<std::string> AskValue(RVToolMode mode, const KdUiTexts& values) {
  CRVToolDlg tool(mode, values);
  if (!tool.doModal()) return std::nullopt;
  return tool.Chosen();
}

}  // namespace

// AddNumbersAndList can run in the initialiser of list_ because it uses only form() and draft(),
// and the base class is constructed first.
CRVDlg::CRVDlg(CPlaneConfig& config)
    : RecordDialog(116, "半径 速度 缓和曲线表", config),
      list_(AddNumbersAndList(), {.columnKind = EditBoxesFrom(kFirstSpeedColumn), .deleteKeyRemovesRow = false},
            TableLook()) {
  footer().button(3, "增加行(半径)", [this] { OnAddRow(); });
  footer().button(4, "删除行(半径)", [this] { OnDelRow(); });
  footer().button(5, "增加列(速度)", [this] { OnAddColumn(); });
  footer().button(6, "删除列(速度)", [this] { OnDelColumn(); });
  // Must precede FillTable, and the handlers also count on rows that are as wide as the header.
  MakeRectangular(draft().rvTable);
  FillTable(0);
}

KdUiList CRVDlg::AddNumbersAndList() {
  const KdUiForm numbers = form().row();
  numbers.number(202, "站台有效长度:", draft().platformLength);
  numbers.number(122, "最大行车速度:", draft().maxSpeed);
  return form().list(113, kListWidth, kListHeight);
}

// Replaces the list's rows, so cells typed since the last TypedTable would be lost.
void CRVDlg::FillTable(int selectedRow) {
  list_.setColumns(draft().rvTable.header);
  list_.setRows(draft().rvTable.rows);
  list_.selectRow(selectedRow);
}

RVTable& CRVDlg::TypedTable() {
  draft().rvTable.rows = list_.rows();
  return draft().rvTable;
}

// Reads the list and not the draft, so it is up to date even before TypedTable.
KdUiTexts CRVDlg::GetRadiusList() const {
  KdUiTexts radii;
  for (const KdUiTexts& row : list_.rows()) radii.push_back(row.front());
  return radii;
}

KdUiTexts CRVDlg::GetSpeedList() {
  const KdUiTexts& header = draft().rvTable.header;
  return KdUiTexts(header.begin() + kFirstSpeedColumn, header.end());
}

std::optional<int> CRVDlg::FindRadiusRow(const std::string& radius) const {
  return FindByNumber(GetRadiusList(), radius);
}

std::optional<int> CRVDlg::FindSpeedColumn(const std::string& speed) {
  // The index counts speeds only: index 0 is table column 1.
  const auto index = FindByNumber(GetSpeedList(), speed);
  if (!index) return std::nullopt;
  return kFirstSpeedColumn + *index;
}

// The new row starts with the lengths of the next smaller radius, or else of the smallest.
void CRVDlg::OnAddRow() {
  const auto radius = AskValue(RVToolMode::AddRow, GetRadiusList());
  if (!radius) return;

  auto& [header, rows] = TypedTable();
  const int place = PlaceAmong(GetRadiusList(), *radius);
  const bool appended = place == std::ssize(rows);
  KdUiTexts row(header.size());
  // A copy is taken before the insertion shifts the rows. In an empty table the row keeps its
  // blank cells.
  if (!rows.empty()) row = appended ? rows.back() : rows[place];
  row.front() = *radius;
  rows.insert(rows.begin() + place, std::move(row));
  FillTable(appended ? kNoRow : place);
}

void CRVDlg::OnDelRow() {
  if (list_.rows().size() <= kFewestRadii) return;
  const auto radius = AskValue(RVToolMode::DeleteRow, GetRadiusList());
  const auto place = radius ? FindRadiusRow(*radius) : std::nullopt;
  if (!place) return;

  auto& rows = TypedTable().rows;
  rows.erase(rows.begin() + *place);
  FillTable(*place);
}

// The new column starts with the lengths of the next lower speed, or else of the lowest.
void CRVDlg::OnAddColumn() {
  const auto speed = AskValue(RVToolMode::AddColumn, GetSpeedList());
  if (!speed) return;

  auto& [header, rows] = TypedTable();
  const int place = kFirstSpeedColumn + PlaceAmong(GetSpeedList(), *speed);
  // With the header radius, 80, 60, a new 70 goes to column 2 and copies the old column 2. A 50
  // goes to column 3, and min leads back to column 2, the last one.
  const int model = std::min(place, static_cast<int>(header.size()) - 1);
  header.insert(header.begin() + place, *speed);
  // Without speeds the model is column 0, that of the radii, which must not be copied as lengths,
  // so the cells start empty.
  for (KdUiTexts& row : rows) row.insert(row.begin() + place, model >= kFirstSpeedColumn ? row[model] : "");
  FillTable(0);
}

void CRVDlg::OnDelColumn() {
  if (GetSpeedList().size() <= kFewestSpeeds) return;
  const auto speed = AskValue(RVToolMode::DeleteColumn, GetSpeedList());
  const auto place = speed ? FindSpeedColumn(*speed) : std::nullopt;
  if (!place) return;

  auto& [header, rows] = TypedTable();
  header.erase(header.begin() + *place);
  for (KdUiTexts& row : rows) row.erase(row.begin() + *place);
  FillTable(0);
}

bool CRVDlg::OnBnClickedOk() {
  // Cells typed after the last button press reach the draft only here.
  TypedTable();
  return true;
}
