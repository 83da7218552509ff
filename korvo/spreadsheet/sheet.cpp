/*
 * Edits a sparse grid, where a row or cell exists only once it was read or touched and an absent
 * cell takes its format from its row or column. Copied blocks number their rows from 0, and
 * pasting adds the target row to them and to their merges. Merges live in a list apart from the
 * rows, so moving rows does not move them: each operation adjusts the list itself. Non-overlapping
 * merges are the invariant that the lookups and the pasting rely on.
 */
#include "korvo/spreadsheet/sheet.h"

#include <algorithm>
#include <ranges>

namespace {

// The entries of a map with keys from `first` to `last`.
auto between(auto& map, int first, int last) {
  // With `last` before `first`, the two bounds could come out in the wrong order. For 5 to 2 the
  // end becomes the upper bound of 4, which is the lower bound of 5, so the result is empty.
  return std::ranges::subrange(map.lower_bound(first), map.upper_bound(std::max(last, first - 1)));
}

}  // namespace

bool KdCellRange::contains(const KdCellRange& other) const {
  return firstRow <= other.firstRow && other.lastRow <= lastRow && firstColumn <= other.firstColumn &&
         other.lastColumn <= lastColumn;
}

bool KdCellRange::intersects(const KdCellRange& other) const {
  return firstRow <= other.lastRow && other.firstRow <= lastRow && firstColumn <= other.lastColumn &&
         other.firstColumn <= lastColumn;
}

KdSheet::KdSheet(Grid grid, std::vector<ColumnStyle> columnStyles)
    : grid_(std::move(grid)), columnStyles_(std::move(columnStyles)) {}

std::string KdSheet::text(int row, int column) const {
  const auto found = grid_.rows.find(row);
  if (found == grid_.rows.end()) return {};
  const auto cell = found->second.cells.find(column);
  return cell != found->second.cells.end() && cell->second.value ? cell->second.value->text : "";
}

void KdSheet::setText(int row, int column, std::string text) {
  // Without a stored type the writer takes the value for plain text. A null pointer, not an empty
  // string, stands for an empty cell.
  cellAt(row, column).value = text.empty() ? nullptr : std::make_shared<const Value>(Value{std::move(text)});
}

void KdSheet::clear(const KdCellRange& range) {
  for (auto& [number, row] : between(grid_.rows, range.firstRow, range.lastRow))
    for (auto& [column, cell] : between(row.cells, range.firstColumn, range.lastColumn)) cell.value = nullptr;
}

KdCellRange KdSheet::mergeAt(int row, int column) const {
  const KdCellRange cell{row, column};
  const auto merge = std::ranges::find_if(grid_.merges, [&](const KdCellRange& m) { return m.contains(cell); });
  return merge == grid_.merges.end() ? cell : *merge;
}

KdSheet::Block KdSheet::copyRows(int first, int last) const {
  // Copying rows 5 to 7 gives height 3, and a merge over rows 6 to 7 becomes 1 to 2.
  Block block{{.merges = mergesInside(wholeRows(first, last), -first)}, last - first + 1};
  for (const auto& [number, row] : between(grid_.rows, first, last)) block.rows.emplace(number - first, row);
  return block;
}

void KdSheet::pasteRows(const Block& block, int row) {
  const int last = row + block.height - 1;
  const auto old = between(grid_.rows, row, last);
  // Rows that the block lacks must end up absent too, and emplace would not overwrite the old
  // ones.
  grid_.rows.erase(old.begin(), old.end());
  for (const auto& [offset, copy] : block.rows) grid_.rows.emplace(row + offset, copy);

  std::vector<KdCellRange> merges = block.merges;
  for (KdCellRange& merge : merges) merge = merge.movedDown(row);
  replaceMerges(wholeRows(row, last), merges);
}

void KdSheet::insertRows(const Block& block, int row) {
  // Inserting 3 rows at 5 moves a merge over rows 6 to 7 down to 9 to 10. One over 4 to 6 stays,
  // so it reaches into the new rows 5 to 7 and pasteRows removes it.
  moveRowsFrom(row, block.height);
  for (KdCellRange& merge : grid_.merges)
    if (merge.firstRow >= row) merge = merge.movedDown(block.height);
  pasteRows(block, row);
}

void KdSheet::deleteRows(int first, int last) {
  if (last < first) return;
  // Rows that insertions pushed off the end of the sheet go with its last row.
  const int count = last - first + 1;
  grid_.rows.erase(grid_.rows.lower_bound(first), last == kLastRow ? grid_.rows.end() : grid_.rows.upper_bound(last));
  moveRowsFrom(last + 1, -count);

  for (KdCellRange& merge : grid_.merges) {
    // Deleting rows 5 to 7 turns a merge over 6 to 9 into 5 to 6, and one over 4 to 6 into row 4
    // alone. One over 5 to 6 becomes 5 to 4, which marks it for removal below, as does shrinking
    // to a single cell.
    if (merge.firstRow >= first) merge.firstRow = std::max(merge.firstRow - count, first);
    if (merge.lastRow >= first) merge.lastRow = std::max(merge.lastRow - count, first - 1);
  }
  std::erase_if(grid_.merges, [](const KdCellRange& merge) {
    return merge.lastRow < merge.firstRow || merge == KdCellRange{merge.firstRow, merge.firstColumn};
  });
}

void KdSheet::pasteFormats(const KdCellRange& source, int row) {
  const int down = row - source.firstRow;
  for (int column = source.firstColumn; column <= source.lastColumn; ++column) {
    std::vector<unsigned> styles;
    // The column's styles are all gathered before the first is written, because the target may
    // overlap the source.
    for (int from = source.firstRow; from <= source.lastRow; ++from) styles.push_back(styleAt(from, column));
    for (int to = row; const unsigned style : styles) cellAt(to++, column).style = style;
  }
  replaceMerges(source.movedDown(down), mergesInside(source, down));
}

// Files leave out the empty cells that look like their row or column.
unsigned KdSheet::styleAt(int row, int column) const {
  if (const auto found = grid_.rows.find(row); found != grid_.rows.end()) {
    // The cell's own style wins, then the row's, then that of the first matching column entry.
    if (found->second.cells.contains(column)) return found->second.cells.at(column).style;
    if (found->second.style) return *found->second.style;
  }
  for (const auto& [first, last, style] : columnStyles_)
    if (first <= column && column <= last) return style;
  return 0;
}

KdSheet::Cell& KdSheet::cellAt(int row, int column) {
  auto& cells = grid_.rows[row].cells;
  if (const auto found = cells.find(column); found != cells.end()) return found->second;
  // The style is looked up before the cell exists; afterwards styleAt would find the new cell
  // itself and not what it inherits.
  return cells.emplace(column, Cell{styleAt(row, column)}).first->second;
}

std::vector<KdCellRange> KdSheet::mergesInside(const KdCellRange& range, int movedDown) const {
  std::vector<KdCellRange> merges;
  for (const KdCellRange& merge : grid_.merges)
    if (range.contains(merge)) merges.push_back(merge.movedDown(movedDown));
  return merges;
}

// Keeps merges from overlapping as long as the new ones lie inside `range` and not across each
// other.
void KdSheet::replaceMerges(const KdCellRange& range, const std::vector<KdCellRange>& merges) {
  std::erase_if(grid_.merges, [&](const KdCellRange& merge) { return merge.intersects(range); });
  grid_.merges.insert(grid_.merges.end(), merges.begin(), merges.end());
}

void KdSheet::moveRowsFrom(int first, int down) {
  // Rows wait in a second map, since row 5 moved down by 1 would meet row 6 before that has moved.
  // The target numbers must be free: merging the maps does not overwrite a row.
  std::map<int, Row> moved;
  for (auto row = grid_.rows.lower_bound(first); row != grid_.rows.end(); row = grid_.rows.erase(row))
    moved.emplace(row->first + down, std::move(row->second));
  grid_.rows.merge(moved);
}
