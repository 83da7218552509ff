// The lists of the table dialogs: cells edited in place, striped rows under a shaded header, or both.
//
//   list_(form().list(113), {.columnKind = EditBoxesFrom(1)})
//
// Each is a light handle like the KdUiList that it equips, through which the columns and rows are set and read.
#pragma once

#include <functional>
#include <string>
#include <vector>

#include "korvo/ui/form.h"

enum class CellEditor { EditBox, DropDown, None };

// The entries of one column's drop-down, which shows them sorted.
struct ComboStringList {
  int column = 0;
  KdUiTexts choices;
};

struct ListEditing {
  std::function<CellEditor(int column)> columnKind;  // without it no cell is editable
  std::vector<ComboStringList> choices;
  bool deleteKeyRemovesRow = true;
};

// The columns before `firstColumn` are not editable.
std::function<CellEditor(int)> EditBoxesFrom(int firstColumn);

struct ListColor {
  int red = 0, green = 0, blue = 0;
};

struct HeaderLook {
  // One code for each column, for its cells too: '0' left, '1' centre, '2' right. Centre when there is none.
  std::string alignments;
  ListColor startColor{171, 199, 235};
  int gradientStep = 8;  // by which each row of pixels is darker than the one above
  double heightScale = 1;
  int fontHeight = 15;  // in pixels
  ListColor textColor;
};

struct ListLook {
  HeaderLook header;
  int rowHeight = 0;  // 0 keeps the list's own
  ListColor evenRowColor{200, 200, 255}, oddRowColor{150, 150, 255};
  ListColor background{255, 255, 255};  // below the last row
  ListColor textColor;
  int fontHeight = 12;
  bool equalColumns = false;  // the columns share the list's width instead of fitting their contents
};

class CListCtrlExt : public KdUiList {
 public:
  explicit CListCtrlExt(KdUiList list, const ListLook& look = {});
};

// A click on an editable cell opens its editor. Enter, scrolling and leaving it keep what was entered; Esc does not.
class CListCtrlEditor : public KdUiList {
 public:
  CListCtrlEditor(KdUiList list, ListEditing editing);

  // The editor that now lies over the cell, or null when there is no such cell.
  QWidget* ShowInPlaceEdit(int row, int column) const;

 protected:
  enum class Caret { AtStart, AtEnd };
  CListCtrlEditor(KdUiList list, ListEditing editing, Caret caret);

 private:
  class Editors;
  Editors* editors_;  // owned by the list
};

class CListCtrlEditorExt : public CListCtrlEditor {
 public:
  CListCtrlEditorExt(KdUiList list, ListEditing editing, const ListLook& look = {})
      : CListCtrlEditor(CListCtrlExt(list, look), std::move(editing), Caret::AtStart) {}
};
