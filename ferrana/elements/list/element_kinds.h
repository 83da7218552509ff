// The table of the kinds of list. It drives the list editor and the CSV files.
#pragma once

#include <typeindex>

#include "ferrana/elements/list/column.h"
#include "ferrana/elements/list/list_editor.h"

struct ElementEditor {
  std::type_index recordClass;
  bool (*run)(CSection& record, CPlaneRoute& route);  // true after OK
};

struct ElementTypeInfo {
  std::vector<std::string> Titles() const;

  ElementKind kind;
  std::string caption;
  std::string typeName, keyword;  // of its CSV files
  ElementColumns columns;
  ElementEditor editor;
  // What a new record needs beyond its constructor's values: any new one, and one that is added by hand.
  void (*prepare)(CSection&) = nullptr;
  void (*prepareAdded)(CSection&) = nullptr;
};

// Null for a kind that is no list.
const ElementTypeInfo* GetElementTypeInfo(ElementKind kind);

// The list's records must be of the kind's class.
CSection& AppendElement(const ElementTypeInfo& type, ElementList elements);
ReportRows ElementsToRows(const ElementTypeInfo& type, ElementList elements);
// Appends a record for each row. A row has a cell for every column, and the column accepts it.
void RowsToElements(const ElementTypeInfo& type, const ReportRows& rows, ElementList elements);
