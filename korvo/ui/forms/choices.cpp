// The controls with which the user chooses: drop-downs, check boxes and radio buttons.
#include <QButtonGroup>
#include <QCheckBox>
#include <QComboBox>
#include <QLineEdit>
#include <QRadioButton>

#include "korvo/ui/forms/form_node.h"

namespace {

constexpr int kDropDownMinimumWidth = 110, kDropDownRows = 20;

class DropDown : public KdUiWidgetNode<QComboBox> {
 public:
  DropDown(const KdUiTexts& items, bool editable) {
    QComboBox& box = view();
    box.setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Fixed);
    box.setMaxVisibleItems(kDropDownRows);
    box.setStyleSheet("combobox-popup: 0");  // a list below the box that scrolls, not a menu as tall as the screen
    box.setEditable(editable);
    if (editable) {
      box.setCompleter(nullptr);  // it would turn a typed "1:100" into the entry "1:1000"
      box.setInsertPolicy(QComboBox::NoInsert);
      QObject::connect(&box, &QComboBox::editTextChanged, widget, [this] { changed(); });
    } else {
      QObject::connect(&box, &QComboBox::currentIndexChanged, widget, [this] { changed(); });
    }
    const KdUiFilling filling;
    DropDown::setItems(items);
    box.setMinimumWidth(std::max(kDropDownMinimumWidth, box.sizeHint().width()));
  }

  QString text() const override { return view().currentText(); }
  void setText(const QString& text) override {
    view().setCurrentIndex(view().findText(text));
    if (view().isEditable()) view().setEditText(text);
  }
  int index() const override { return view().isEditable() ? view().findText(text()) : view().currentIndex(); }
  void setIndex(int index) override { view().setCurrentIndex(index); }
  void setItems(const KdUiTexts& items) override {
    QStringList texts;
    for (const auto& item : items) texts << QString::fromStdString(item);
    view().clear();
    view().addItems(texts);
    view().setCurrentIndex(-1);
  }
  int itemCount() const override { return view().count(); }
};

class TextDropDown final : public DropDown {
 public:
  TextDropDown(const KdUiTexts& items, bool editable, KdUiBinding<std::string> value)
      : DropDown(items, editable), value_(std::move(value)) {}

  void showValue() override {
    if (value_.get) setText(QString::fromStdString(value_.get()));
  }
  void storeValue() override {
    if (value_.set && (view().isEditable() || index() >= 0)) value_.set(text().toStdString());
  }

 private:
  KdUiBinding<std::string> value_;
};

template <class Button>
class Toggle : public KdUiWidgetNode<Button> {
 public:
  explicit Toggle(const std::string& caption) {
    Toggle::setText(QString::fromStdString(caption));
    QObject::connect(&this->view(), &Button::toggled, this->widget, [this] { this->changed(); });
  }

  QString text() const override { return this->view().text(); }
  void setText(const QString& text) override { this->view().setText(text); }
  int index() const override { return this->view().isChecked(); }
  void setIndex(int index) override { this->view().setChecked(index > 0); }
};

class RadioGroup : public KdUiWidgetNode<QWidget> {
 public:
  explicit RadioGroup(QBoxLayout::Direction direction) : buttons_(new QButtonGroup(widget)) {
    (new QBoxLayout(direction, widget))->setContentsMargins({});
    QObject::connect(buttons_, &QButtonGroup::idToggled, widget, [this](int, bool checked) {
      if (checked) changed();
    });
  }

  void add(QRadioButton& button) {
    buttons_->addButton(&button, itemCount());
    widget->layout()->addWidget(&button);
  }

  QString text() const override { return index() < 0 ? QString() : buttons_->checkedButton()->text(); }
  int index() const override { return buttons_->checkedId(); }
  void setIndex(int index) override {
    buttons_->setExclusive(false);  // or the last one could not be cleared
    for (QAbstractButton* button : buttons_->buttons()) button->setChecked(buttons_->id(button) == index);
    buttons_->setExclusive(true);
  }
  int itemCount() const override { return static_cast<int>(buttons_->buttons().size()); }

 private:
  QButtonGroup* buttons_;
};

template <class Control, class T = int>
class BoundToIndex final : public Control {
 public:
  explicit BoundToIndex(KdUiBinding<T> value, const auto&... arguments)
      : Control(arguments...), value_(std::move(value)) {}

  void showValue() override {
    if (value_.get) this->setIndex(value_.get());
  }
  void storeValue() override {
    if (value_.set && this->index() >= 0) value_.set(static_cast<T>(this->index()));
  }

 private:
  KdUiBinding<T> value_;
};

}  // namespace

KdUiControl KdUiForm::check(int id, const std::string& caption, KdUiBinding<bool> value) const {
  return KdUiControl(
      &node_->add(id, std::make_unique<BoundToIndex<Toggle<QCheckBox>, bool>>(std::move(value), caption)));
}

KdUiControl KdUiForm::choice(int id, const std::string& label, const KdUiTexts& items, KdUiBinding<int> index) const {
  return KdUiControl(&node_->add(id, std::make_unique<BoundToIndex<DropDown>>(std::move(index), items, false), label));
}

KdUiControl KdUiForm::textChoice(int id, const std::string& label, const KdUiTexts& items,
                                 KdUiBinding<std::string> text) const {
  return KdUiControl(&node_->add(id, std::make_unique<TextDropDown>(items, false, std::move(text)), label));
}

KdUiControl KdUiForm::editableChoice(int id, const std::string& label, const KdUiTexts& items,
                                     KdUiBinding<std::string> text) const {
  return KdUiControl(&node_->add(id, std::make_unique<TextDropDown>(items, true, std::move(text)), label));
}

KdUiControl KdUiForm::radios(const std::vector<Radio>& buttons, KdUiBinding<int> index) const {
  const auto direction = node_->isColumn() ? QBoxLayout::TopToBottom : QBoxLayout::LeftToRight;
  auto group = std::make_unique<BoundToIndex<RadioGroup>>(std::move(index), direction);
  for (const auto& [id, caption] : buttons) {
    auto button = std::make_unique<Toggle<QRadioButton>>(caption);
    group->add(button->view());
    node_->adopt(id, std::move(button));
  }
  return KdUiControl(&node_->add(-1, std::move(group)));
}
