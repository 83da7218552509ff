// The controls into which the user types.
#include <fmt/format.h>

#include <QKeyEvent>
#include <QLineEdit>
#include <QPlainTextEdit>

#include "korvo/desktop/text.h"
#include "korvo/ui/forms/form_node.h"

namespace {

// The longest texts that fields show whole: a survey coordinate with all its digits, and any whole number.
constexpr char kLongestReal[] = "38512345.678901234", kLongestWholeNumber[] = "-2147483648";
constexpr int kFieldPadding = 12;
constexpr QSize kMemoSize(360, 110);

// With no typing of its own to take back, it leaves the keys for undo and redo to the drawing.
class LineBox final : public QLineEdit {
  bool event(QEvent* event) override {
    if (event->type() == QEvent::ShortcutOverride && !isUndoAvailable() && !isRedoAvailable()) {
      const auto& key = *static_cast<QKeyEvent*>(event);
      if (key.matches(QKeySequence::Undo) || key.matches(QKeySequence::Redo)) return false;
    }
    return QLineEdit::event(event);
  }
};

class LineField : public KdUiWidgetNode<LineBox> {
 public:
  explicit LineField(const char* longestText) {
    view().setMinimumWidth(view().fontMetrics().horizontalAdvance(longestText) + kFieldPadding);
    QObject::connect(&view(), &QLineEdit::textEdited, widget, [this] { changed(); });
  }

  QString text() const override { return view().text(); }
  void setText(const QString& text) override {
    if (text == view().text()) return;  // the caret and the selection stay
    view().setText(text);
    view().setCursorPosition(0);
    if (view().hasFocus()) view().selectAll();
  }
  void setReadOnly(bool on) override {
    view().setReadOnly(on);
    QPalette palette;
    if (on) palette.setBrush(QPalette::Base, palette.window());
    view().setPalette(palette);
  }
};

class MemoField : public KdUiWidgetNode<QPlainTextEdit> {
 public:
  MemoField() {
    view().setMinimumSize(kMemoSize);
    view().setTabChangesFocus(true);
    QObject::connect(&view(), &QPlainTextEdit::textChanged, widget, [this] { changed(); });
  }

  QString text() const override { return view().toPlainText(); }
  void setText(const QString& text) override { view().setPlainText(text); }
  void setReadOnly(bool on) override { view().setReadOnly(on); }
};

template <class Field>
class TextField final : public Field {
 public:
  explicit TextField(KdUiBinding<std::string> value, auto... arguments)
      : Field(arguments...), value_(std::move(value)) {}

  void showValue() override {
    if (value_.get) this->setText(QString::fromStdString(value_.get()));
  }
  void storeValue() override {
    if (value_.set) value_.set(this->text().toStdString());
  }

 private:
  KdUiBinding<std::string> value_;
};

std::string describe(const KdUiRange& range, const KdUiRange& ofType) {
  const auto minimum = kdutFormatReal(range.minimum), maximum = kdutFormatReal(range.maximum);
  if (range.maximum >= ofType.maximum) return fmt::format("不小于 {} 的", minimum);
  if (range.minimum <= ofType.minimum) return fmt::format("不大于 {} 的", maximum);
  return fmt::format(" {} 到 {} 之间的", minimum, maximum);
}

template <class T>
class NumberField final : public LineField {
 public:
  explicit NumberField(KdUiBinding<T> value, std::function<std::string(double)> shown = {})
      : LineField(kWhole ? kLongestWholeNumber : kLongestReal), value_(std::move(value)), shown_(std::move(shown)) {}

  void showValue() override {
    if (!value_.get) return;
    const T value = value_.get();
    setText(QString::fromStdString(shown_ ? shown_(value) : kdutFormatReal(value)));
    exchanged_ = text();
  }

  std::optional<std::string> complaint() const override {
    const char* kind = kWhole ? "整数" : "数字";
    const auto number = parse();
    if (!number) return fmt::format("请输入一个{}。", kind);
    const KdUiRange allowed{std::max(range.minimum, value_.capacity.minimum),
                            std::min(range.maximum, value_.capacity.maximum)};
    if (*number >= allowed.minimum && *number <= allowed.maximum) return {};
    return fmt::format("请输入一个{}{}。", describe(allowed, KdUiRange::of<T>()), kind);
  }

  void storeValue() override {
    if (!value_.set || text() == exchanged_ || complaint()) return;
    value_.set(*parse());
    exchanged_ = text();
  }

 private:
  static constexpr bool kWhole = std::is_integral_v<T>;

  std::optional<T> parse() const {
    if constexpr (kWhole)
      return kdutParseInt(text().toStdString());
    else
      return kdutParseReal(text().toStdString());
  }

  KdUiBinding<T> value_;
  std::function<std::string(double)> shown_;
  QString exchanged_;  // the text that stands for the variable as it is
};

}  // namespace

KdUiControl KdUiForm::text(int id, const std::string& label, KdUiBinding<std::string> value) const {
  return KdUiControl(&node_->add(id, std::make_unique<TextField<LineField>>(std::move(value), kLongestReal), label));
}

KdUiControl KdUiForm::memo(int id, const std::string& label, KdUiBinding<std::string> value) const {
  return KdUiControl(&node_->add(id, std::make_unique<TextField<MemoField>>(std::move(value)), label));
}

KdUiControl KdUiForm::number(int id, const std::string& label, KdUiBinding<double> value,
                             std::function<std::string(double)> shown) const {
  return KdUiControl(&node_->add(id, std::make_unique<NumberField<double>>(std::move(value), std::move(shown)), label));
}

KdUiControl KdUiForm::integer(int id, const std::string& label, KdUiBinding<int> value) const {
  return KdUiControl(&node_->add(id, std::make_unique<NumberField<int>>(std::move(value)), label));
}
