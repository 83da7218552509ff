// Generates stakes along a route, edits its stake additions, and shows either list or both, also with coordinates.
#pragma once

#include <vector>

#include "ferrana/elements/tools/stake_additions.h"
#include "ferrana/elements/tools/tool_dialog.h"

class CStakeAddProcessDlg final : public ToolDialog {
 public:
  // The route is open for write.
  explicit CStakeAddProcessDlg(CPlaneRoute& route);

  // An edit of the stake additions was confirmed.
  bool IsModified() const { return modified_; }

 private:
  void AddRange();
  void AddButtons();

  // False when the user was told why nothing was generated.
  bool Generate();
  std::vector<CSection> BothLists() const;
  void ShowStakes(std::vector<CSection> stakes) const;
  void ShowPointTable(std::vector<CSection>& stakes) const;

  CPlaneRoute& route_;
  double lineStart_, lineEnd_;
  StakeRange range_;
  std::vector<CSection> generated_;
  bool modified_ = false;
};
