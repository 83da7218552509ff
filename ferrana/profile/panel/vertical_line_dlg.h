// The contents of the vertical-line bar. The panel keeps nothing but its selection: every display and every edit reads
// the profile afresh.
#pragma once

#include "korvo/ui/dialog.h"

struct NodeField;

class CVerticalLineDlg final : public CKfUiPanel {
 public:
  CVerticalLineDlg();

  // Lists the points of the current profile, and selects that one if there is such a point. Outside a profile the panel
  // stays as it is.
  void FillNodeCombo(int index);

  int SelectedNode() const;  // -1 for none

 private:
  void OnSelChangeNode();
  void OnLeaveField(const NodeField& field);
};
