// The form kit: controls with numeric ids, bound to members and laid out by the toolkit.
//
//   auto group = form().group("断链");
//   group.number(121, "断前里程:", chain.stake);
//   group.choice(125, "状态:", {"自动生成", "用户编辑"}, chain.state);
//   form().buttonRow().button(3, "计算", [this] { OnCalculate(); });
//
// Forms and controls are light handles to what their dialog owns. Filling a control fires none of its handlers.
#pragma once

#include <algorithm>
#include <filesystem>
#include <functional>
#include <limits>
#include <optional>
#include <string>
#include <type_traits>
#include <vector>

class QWidget;
class KdUiFormNode;
class KdUiControlNode;

struct KdUiRange {
  double minimum = std::numeric_limits<double>::lowest(), maximum = std::numeric_limits<double>::max();

  // The numbers that convert to a T without overflow.
  template <class T>
  static constexpr KdUiRange of() {
    constexpr double kExactWholeNumbers = 0x1p53;
    if constexpr (std::is_enum_v<T>) return of<std::underlying_type_t<T>>();
    if constexpr (std::is_integral_v<T>)
      return {std::max<double>(std::numeric_limits<T>::min(), -kExactWholeNumbers),
              std::min<double>(std::numeric_limits<T>::max(), kExactWholeNumbers)};
    return {};
  }
};

// Binds a control to a variable that outlives it. A number binds any arithmetic or enum type.
template <class T>
struct KdUiBinding {
  KdUiBinding() = default;  // the control keeps its value to itself
  KdUiBinding(std::function<T()> get, std::function<void(T)> set) : get(std::move(get)), set(std::move(set)) {}

  template <class Variable>
  requires(!std::is_const_v<Variable> &&
           (std::is_same_v<Variable, T> ||
            (std::is_arithmetic_v<T> && (std::is_arithmetic_v<Variable> || std::is_enum_v<Variable>))))
      KdUiBinding(Variable& variable)
      : get([&variable] { return static_cast<T>(variable); }),
        set([&variable](T value) { variable = static_cast<Variable>(value); }),
        capacity(KdUiRange::of<Variable>()) {}

  std::function<T()> get;
  std::function<void(T)> set;
  KdUiRange capacity;
};

using KdUiTexts = std::vector<std::string>;
using KdUiHandler = std::function<void()>;

class KdUiControl {
 public:
  explicit KdUiControl(KdUiControlNode* node = nullptr) : node_(node) {}

  // The setters chain. Enabling and showing include the control's label.
  KdUiControl setEnabled(bool enabled) const;
  KdUiControl setVisible(bool visible) const;
  KdUiControl setReadOnly(bool readOnly = true) const;
  KdUiControl setIcon(const std::filesystem::path& image) const;
  // A number outside these limits, which are included, counts as unreadable.
  KdUiControl setRange(double minimum, double maximum) const;
  void setFocus() const;

  // The user chose another entry or row, ticked, or typed.
  KdUiControl onChange(KdUiHandler handler) const;
  // The focus left the field for another part of the window.
  KdUiControl onLeave(KdUiHandler handler) const;
  // Whether the user has changed it since it was last filled.
  bool isEdited() const;

  // A field's text, a drop-down's shown text, or a caption.
  std::string text() const;
  KdUiControl setText(const std::string& text) const;
  // A drop-down's or a radio group's index (-1 for none), a check box's 0 or 1, a progress bar's percentage. A progress
  // bar repaints at once.
  int index() const;
  KdUiControl setIndex(int index) const;
  // A drop-down's entries; nothing is selected afterwards.
  KdUiControl setItems(const KdUiTexts& items) const;
  int itemCount() const;

  QWidget* widget() const;

 protected:
  KdUiControlNode* node_;
};

// A table of texts with one selected row: a model and a view, whatever its length. Its widget is a QTableView.
class KdUiList : public KdUiControl {
 public:
  using KdUiControl::KdUiControl;

  void setColumns(const KdUiTexts& titles) const;
  // Short rows are padded. The columns are fitted to their titles and contents.
  void setRows(std::vector<KdUiTexts> rows) const;
  const std::vector<KdUiTexts>& rows() const;
  void setRowIcon(int row, const std::filesystem::path& image) const;

  // -1 for none. Selecting scrolls to the row.
  int selectedRow() const;
  void selectRow(int row) const;
  void onClick(std::function<void(int row, int column)> handler) const;
  void onDoubleClick(KdUiHandler handler) const;
};

// A column of labelled controls; or, from row(), a line of them.
class KdUiForm {
 public:
  explicit KdUiForm(KdUiFormNode* node) : node_(node) {}

  KdUiControl text(int id, const std::string& label, KdUiBinding<std::string> value = {}) const;
  KdUiControl memo(int id, const std::string& label, KdUiBinding<std::string> value = {}) const;  // several lines
  // Shown with all their digits, or as `shown` writes them. While the text stays as it was shown, the variable is not
  // written, so a value shown rounded stays whole.
  KdUiControl number(int id, const std::string& label, KdUiBinding<double> value,
                     std::function<std::string(double)> shown = {}) const;
  KdUiControl integer(int id, const std::string& label, KdUiBinding<int> value) const;
  KdUiControl check(int id, const std::string& caption, KdUiBinding<bool> value = {}) const;

  // Drop-downs bound to the index of the entry, or to its exact text. With nothing selected the variable keeps its
  // value.
  KdUiControl choice(int id, const std::string& label, const KdUiTexts& items, KdUiBinding<int> index = {}) const;
  KdUiControl textChoice(int id, const std::string& label, const KdUiTexts& items, KdUiBinding<std::string> text) const;
  // A drop-down into which any text may be typed.
  KdUiControl editableChoice(int id, const std::string& label, const KdUiTexts& items,
                             KdUiBinding<std::string> text) const;

  struct Radio {
    int id;
    std::string caption;
  };
  // The result stands for the group; each button is also found by its own id.
  KdUiControl radios(const std::vector<Radio>& buttons, KdUiBinding<int> index = {}) const;

  KdUiControl button(int id, const std::string& caption, KdUiHandler handler) const;
  KdUiControl label(const std::string& text, int id = -1) const;  // a long one wraps
  KdUiControl progress(int id) const;
  // The list takes the room that the dialog has to spare; it starts at this size in pixels.
  KdUiList list(int id, int width = 520, int height = 260) const;
  // A widget of the plug-in's own, which the dialog then owns. It takes spare room when its size policy is expanding.
  KdUiControl custom(int id, QWidget* widget) const;

  KdUiForm group(const std::string& title) const;  // a column in a titled frame
  KdUiForm column() const;
  KdUiForm row() const;
  KdUiForm buttonRow() const;  // a row whose buttons keep their natural width
  // Adds a page to the tab control `tabsId`, which is made on first use. The page has an id space of its own.
  KdUiForm page(int tabsId, int pageId, const std::string& title) const;

  // A control of this form's dialog, panel or page. There must be one.
  KdUiControl control(int id) const;

 private:
  KdUiFormNode* node_;
};
