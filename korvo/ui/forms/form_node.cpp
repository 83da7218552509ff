// The layout of forms. Spare width goes to the fields and spare height to lists and memos, by their size policies;
// everything else keeps to the top left.
#include "korvo/ui/forms/form_node.h"

#include <QGroupBox>

#include "korvo/ui/control_ids.h"

struct KdUiLabelColumn {
  std::vector<const QLabel*> labels;
};

namespace {

constexpr int kLabelGap = 6, kColumnSpacing = 6, kRowSpacing = 10;

class AlignedLabel final : public QLabel {
 public:
  AlignedLabel(const QString& text, std::shared_ptr<KdUiLabelColumn> column)
      : QLabel(text), column_(std::move(column)) {
    column_->labels.push_back(this);
    setTextFormat(Qt::PlainText);
    setSizePolicy(QSizePolicy::Fixed, QSizePolicy::Preferred);
  }
  ~AlignedLabel() override { std::erase(column_->labels, this); }

  QSize sizeHint() const override {
    int width = 0;
    for (const QLabel* label : column_->labels) width = std::max(width, label->QLabel::sizeHint().width());
    return {width, QLabel::sizeHint().height()};
  }
  QSize minimumSizeHint() const override { return sizeHint(); }

 private:
  std::shared_ptr<KdUiLabelColumn> column_;
};

bool growsDownwards(const QWidget& widget) { return widget.sizePolicy().expandingDirections() & Qt::Vertical; }

}  // namespace

KdUiFormNode::KdUiFormNode(QBoxLayout* layout, KdUiFormNode* parent)
    : layout_(layout),
      root_(parent ? parent->root_ : this),
      ids_(std::make_shared<std::map<int, KdUiControlNode*>>()),
      labels_(std::make_shared<LabelColumns>()) {
  layout->setSpacing(kColumnSpacing);
  layout->setAlignment(Qt::AlignTop);
}

KdUiControlNode& KdUiFormNode::add(int id, KdUiControlNodePtr control, const std::optional<std::string>& label) {
  if (!label || label->empty()) {
    layout_->addWidget(control->widget);
    return adopt(id, std::move(control));
  }
  control->label = makeLabel(*label);
  auto* pair = new QBoxLayout(growsDownwards(*control->widget) ? QBoxLayout::TopToBottom : QBoxLayout::LeftToRight);
  pair->setSpacing(kLabelGap);
  layout_->addLayout(pair);
  pair->addWidget(control->label);
  pair->addWidget(control->widget);
  return adopt(id, std::move(control));
}

KdUiControlNode& KdUiFormNode::adopt(int id, KdUiControlNodePtr control) {
  if (id >= 0) {
    kduiSetControlId(*control->widget, id);
    (*ids_)[id] = control.get();
  }
  return *root_->controls_.emplace_back(std::move(control));
}

KdUiControlNode* KdUiFormNode::find(int id) const {
  const auto found = ids_->find(id);
  return found == ids_->end() ? nullptr : found->second;
}

KdUiFormNode& KdUiFormNode::addForm(Kind kind) {
  auto* layout = new QBoxLayout(kind == Kind::Column ? QBoxLayout::TopToBottom : QBoxLayout::LeftToRight);
  layout_->addLayout(layout);
  return adoptAligned(kind, layout);
}

KdUiFormNode& KdUiFormNode::addGroup(const std::string& title) {
  auto* frame = new QGroupBox(QString::fromStdString(title));
  layout_->addWidget(frame);
  return adoptAligned(Kind::Column, new QVBoxLayout(frame));
}

KdUiFormNode& KdUiFormNode::adoptForm(Kind kind, QBoxLayout* layout) {
  KdUiFormNode& form = adoptPage(layout);
  form.kind_ = kind;
  form.ids_ = ids_;
  if (kind != Kind::Column) layout->setAlignment(kind == Kind::ButtonRow ? Qt::AlignLeft : Qt::Alignment());
  if (kind == Kind::Row) layout->setSpacing(kRowSpacing);
  return form;
}

KdUiFormNode& KdUiFormNode::adoptPage(QBoxLayout* layout) {
  return *forms_.emplace_back(std::make_unique<KdUiFormNode>(layout, this));
}

// What stands in a column aligns with the column; what stands side by side aligns only within itself.
KdUiFormNode& KdUiFormNode::adoptAligned(Kind kind, QBoxLayout* layout) {
  KdUiFormNode& form = adoptForm(kind, layout);
  if (isColumn()) form.labels_ = labels_;
  return form;
}

QLabel* KdUiFormNode::makeLabel(const std::string& text) {
  auto& column = (*labels_)[isColumn() ? 0 : layout_->count()];
  if (!column) column = std::make_shared<KdUiLabelColumn>();
  return new AlignedLabel(QString::fromStdString(text), column);
}
