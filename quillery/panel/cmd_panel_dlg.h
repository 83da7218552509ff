// The panel: a column of group headers, of which at most one is open and shows its buttons. Collapsed, it is a strip
// with a marker and the title running down.
#pragma once

#include <functional>
#include <optional>

#include "korvo/ui/dialog.h"
#include "quillery/panel/command_file.h"

class CTitleBox;
class QLabel;

class CCmdPanelDlg final : public CKfUiPanel {
 public:
  // `expand` is called when the user clicks the collapsed panel.
  CCmdPanelDlg(std::vector<CCmdPanelData> groups, std::function<void()> expand);

  bool IsCollapsed() const { return collapsed_; }
  void SetCollapsed(bool collapsed);

 private:
  class Surface;

  void CreateGroupHeaders();
  void CreateButtons();
  void UpdateTitleMode();
  void LayoutGroups();
  void OnGroupHeader(std::size_t group);
  void OnCommandButton(std::size_t button);

  const std::vector<CCmdPanelData> groups_;
  std::optional<std::size_t> openGroup_;
  bool collapsed_ = false;

  // The widgets belong to the panel's window.
  Surface* surface_;
  QWidget *strip_, *accordion_;
  QLabel* title_;
  std::vector<CTitleBox*> headers_;
  std::vector<QWidget*> buttons_;  // of the open group
};
