// The grid of one worksheet: cells with their formats, row heights and merged ranges. Rows and columns count from 1,
// and ranges include both ends. No operation makes merged ranges overlap.
#pragma once

#include <map>
#include <memory>
#include <optional>
#include <string>
#include <utility>
#include <vector>

struct KdCellRange {
  int firstRow = 1, firstColumn = 1, lastRow = firstRow, lastColumn = firstColumn;

  bool contains(const KdCellRange& other) const;
  bool intersects(const KdCellRange& other) const;
  KdCellRange movedDown(int rows) const { return {firstRow + rows, firstColumn, lastRow + rows, lastColumn}; }
  bool operator==(const KdCellRange&) const = default;
};

class KdSheet {
 public:
  static constexpr int kLastRow = 1 << 20, kLastColumn = 1 << 14;

  // A value that came from a file keeps its stored form, so a date stays a date and a rich text keeps its fonts.
  struct Value {
    std::string text;
    std::string storedType, stored;  // no type: a plain text
  };
  struct Cell {
    unsigned style = 0;  // an index into the workbook's formats
    std::shared_ptr<const Value> value;
  };
  struct Row {
    std::map<int, Cell> cells;
    std::optional<unsigned> style;                            // of the cells that it does not have
    std::vector<std::pair<std::string, std::string>> layout;  // height, visibility and the like, as the file has them
    bool startsPage = false;
  };
  struct ColumnStyle {
    int first, last;
    unsigned style;
  };
  struct Grid {
    std::map<int, Row> rows;
    std::vector<KdCellRange> merges;
  };
  // Copied rows, numbered from 0, with the merges that lay wholly inside them.
  struct Block : Grid {
    int height = 0;
  };

  KdSheet() = default;
  KdSheet(Grid grid, std::vector<ColumnStyle> columnStyles);
  const Grid& grid() const { return grid_; }

  std::string text(int row, int column) const;
  // Always a text, even if it looks like a number or a formula. An empty one clears the cell.
  void setText(int row, int column, std::string text);
  // The formats stay.
  void clear(const KdCellRange& range);
  void clearRows(int first, int last) { clear(wholeRows(first, last)); }
  // The cell itself when it is not merged.
  KdCellRange mergeAt(int row, int column) const;

  Block copyRows(int first, int last) const;
  // Replaces the rows from `row` on, and undoes the merges that reach into them.
  void pasteRows(const Block& block, int row);
  // Moves `row` and those below it down; a merge across the cut is undone.
  void insertRows(const Block& block, int row);
  // The rows below move up; a merge loses the deleted rows.
  void deleteRows(int first, int last = kLastRow);
  // Gives the same columns from `row` on the formats and merges of `source`, and leaves their values.
  void pasteFormats(const KdCellRange& source, int row);

  // For printing.
  void startPageAt(int row) { grid_.rows[row].startsPage = true; }

 private:
  static KdCellRange wholeRows(int first, int last) { return {first, 1, last, kLastColumn}; }

  unsigned styleAt(int row, int column) const;
  Cell& cellAt(int row, int column);
  std::vector<KdCellRange> mergesInside(const KdCellRange& range, int movedDown) const;
  void replaceMerges(const KdCellRange& range, const std::vector<KdCellRange>& merges);
  void moveRowsFrom(int first, int down);

  Grid grid_;
  std::vector<ColumnStyle> columnStyles_;
};
