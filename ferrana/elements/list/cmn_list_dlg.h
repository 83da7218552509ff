// The dialog of the common list editor.
#pragma once

#include <optional>

#include "ferrana/elements/list/csv_file.h"
#include "ferrana/ui/dialog.h"

class CCmnListDlg : public FerranaDialog {
 public:
  // Shows rows that can only be exported.
  CCmnListDlg(const std::string& caption, CsvHead head, ReportRows rows);
  // Edits a list whose records are of the kind's class.
  CCmnListDlg(const std::string& caption, const ElementTypeInfo& type, ElementList elements, CPlaneRoute& route);

 private:
  struct Edited {
    const ElementTypeInfo& type;
    ElementList elements;
    CPlaneRoute& route;
  };

  CCmnListDlg(const std::string& caption, CsvHead head);

  void OnAdd();
  void OnEdit();
  void OnDelete();
  void OnDeleteAll();
  void OnImport();

  void ShowRows(ReportRows rows, int selection);
  void RefillList(int selection);
  // Refills the list, with that record selected wherever the sorting puts it.
  void SelectElement(std::size_t index);

  CsvHead head_;
  KdUiList list_;
  std::optional<Edited> edited_;
};

CsvHead CsvHeadOf(const ElementTypeInfo& type);
// The rows as the editor shows them: the list is sorted by chainage first, unless its order is that of a line's points.
ReportRows SortedRows(const ElementTypeInfo& type, ElementList elements);
