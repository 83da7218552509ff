// Buttons, labels and progress bars, and the forms within a form.
#include <QKeyEvent>
#include <QProgressBar>
#include <QPushButton>
#include <QTabWidget>
#include <stdexcept>

#include "korvo/ui/control_ids.h"
#include "korvo/ui/forms/form_node.h"

namespace {

constexpr int kBrowseButtonWidth = 32, kLongestUnwrappedLabel = 460, kProgressWidth = 240;

class Button final : public KdUiWidgetNode<QPushButton> {
 public:
  explicit Button(KdUiHandler handler) {
    if (handler) QObject::connect(&view(), &QPushButton::clicked, widget, std::move(handler));
  }

  QString text() const override { return view().text(); }
  void setText(const QString& text) override {
    view().setText(text);
    if (text == "...") view().setFixedWidth(kBrowseButtonWidth);
  }
};

class Label final : public KdUiWidgetNode<QLabel> {
 public:
  Label() { view().setTextFormat(Qt::PlainText); }

  QString text() const override { return view().text(); }
  void setText(const QString& text) override {
    const bool wraps = view().fontMetrics().size(0, text).width() > kLongestUnwrappedLabel;
    view().setWordWrap(wraps);
    view().setMinimumWidth(wraps ? kLongestUnwrappedLabel : 0);
    view().setText(text);
  }
};

class Progress final : public KdUiWidgetNode<QProgressBar> {
 public:
  Progress() {
    view().setMinimumWidth(kProgressWidth);
    view().setValue(0);
  }

  int index() const override { return view().value(); }
  void setIndex(int percent) override { view().setValue(std::clamp(percent, 0, 100)); }  // which repaints
};

class Tabs final : public KdUiWidgetNode<QTabWidget> {
 public:
  Tabs() {
    QObject::connect(&view(), &QTabWidget::currentChanged, widget, [this] { changed(); });
  }

  QString text() const override { return view().tabText(index()); }
  int index() const override { return view().currentIndex(); }
  void setIndex(int index) override { view().setCurrentIndex(index); }
  int itemCount() const override { return view().count(); }
};

// Esc in a page does not throw away what was entered on all of them.
class Page final : public QWidget {
  void keyPressEvent(QKeyEvent* event) override { event->setAccepted(event->key() == Qt::Key_Escape); }
};

}  // namespace

KdUiControl KdUiForm::button(int id, const std::string& caption, KdUiHandler handler) const {
  return KdUiControl(&node_->add(id, std::make_unique<Button>(std::move(handler)))).setText(caption);
}

KdUiControl KdUiForm::label(const std::string& text, int id) const {
  return KdUiControl(&node_->add(id, std::make_unique<Label>())).setText(text);
}

KdUiControl KdUiForm::progress(int id) const { return KdUiControl(&node_->add(id, std::make_unique<Progress>())); }

KdUiList KdUiForm::list(int id, int width, int height) const {
  return KdUiList(&node_->add(id, kduiMakeList({width, height})));
}

KdUiControl KdUiForm::custom(int id, QWidget* widget) const {
  return KdUiControl(&node_->add(id, std::make_unique<KdUiControlNode>(widget)));
}

KdUiForm KdUiForm::group(const std::string& title) const { return KdUiForm(&node_->addGroup(title)); }

KdUiForm KdUiForm::column() const { return KdUiForm(&node_->addForm(KdUiFormNode::Kind::Column)); }

KdUiForm KdUiForm::row() const { return KdUiForm(&node_->addForm(KdUiFormNode::Kind::Row)); }

KdUiForm KdUiForm::buttonRow() const { return KdUiForm(&node_->addForm(KdUiFormNode::Kind::ButtonRow)); }

KdUiForm KdUiForm::page(int tabsId, int pageId, const std::string& title) const {
  const KdUiFilling filling;
  if (!node_->find(tabsId)) node_->add(tabsId, std::make_unique<Tabs>());
  auto* page = new Page;
  kduiSetDialogId(*page, pageId);
  dynamic_cast<Tabs&>(*node_->find(tabsId)).view().addTab(page, QString::fromStdString(title));
  return KdUiForm(&node_->adoptPage(new QVBoxLayout(page)));
}

KdUiControl KdUiForm::control(int id) const {
  KdUiControlNode* control = node_->find(id);
  if (!control) throw std::out_of_range("no control " + std::to_string(id));
  return KdUiControl(control);
}
