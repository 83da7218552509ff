// What stands behind a KdUiForm: a column or a row of a dialog, and the controls of the whole dialog.
#pragma once

#include <QBoxLayout>
#include <map>

#include "korvo/ui/forms/control_node.h"

// Labels that stand below one another. Each is as wide as the widest, so their fields start on one line.
struct KdUiLabelColumn;

class KdUiFormNode {
 public:
  enum class Kind { Column, Row, ButtonRow };

  // The form of a dialog, a panel or a page: a column that starts an id space.
  explicit KdUiFormNode(QBoxLayout* layout, KdUiFormNode* parent = nullptr);

  KdUiControlNode& add(int id, KdUiControlNodePtr control, const std::optional<std::string>& label = {});
  // For a control that its maker has placed.
  KdUiControlNode& adopt(int id, KdUiControlNodePtr control);
  KdUiControlNode* find(int id) const;

  KdUiFormNode& addForm(Kind kind);
  KdUiFormNode& addGroup(const std::string& title);
  // For a form that its maker has placed, and whose labels align with no others.
  KdUiFormNode& adoptForm(Kind kind, QBoxLayout* layout);
  KdUiFormNode& adoptPage(QBoxLayout* layout);

  bool isColumn() const { return kind_ == Kind::Column; }
  // Those of the whole dialog, with its pages, in the order in which they were added.
  const std::vector<KdUiControlNodePtr>& controls() const { return root_->controls_; }

 private:
  using LabelColumns = std::map<int, std::shared_ptr<KdUiLabelColumn>>;  // by their place in a row

  KdUiFormNode& adoptAligned(Kind kind, QBoxLayout* layout);
  QLabel* makeLabel(const std::string& text);

  QBoxLayout* layout_;
  Kind kind_ = Kind::Column;
  KdUiFormNode* root_;
  std::shared_ptr<std::map<int, KdUiControlNode*>> ids_;
  std::shared_ptr<LabelColumns> labels_;
  std::vector<std::unique_ptr<KdUiFormNode>> forms_;
  std::vector<KdUiControlNodePtr> controls_;
};
