// Editing cells in place.
#include <QComboBox>
#include <QHeaderView>
#include <QKeyEvent>
#include <QLineEdit>
#include <QScopedValueRollback>
#include <QScrollBar>
#include <QStyledItemDelegate>
#include <QTableView>

#include "ferrana/ui/listkit/list_ctrl.h"

namespace {

constexpr int kDropDownRows = 30;
constexpr int kRoomBesideText = 13;  // 5 pixels and the box's frame

// Widens with its text, as far as the list's right edge.
class CEditItem final : public QLineEdit {
 public:
  explicit CEditItem(QWidget* cells) : QLineEdit(cells) {
    QPalette colors;
    colors.setColor(QPalette::Base, Qt::white);  // whatever the list's background
    colors.setColor(QPalette::Text, Qt::black);
    setPalette(colors);
    // textEdited reports the user's typing only, so filling the editor from the cell doesn't widen
    // it.
    connect(this, &QLineEdit::textEdited, this, &CEditItem::OnChar);
  }

 private:
  // The box grows but never shrinks while typing. A text of 90 pixels needs 103; at x = 200 in a
  // parent 280 wide the box gets only 80.
  void OnChar() {
    const int needed = fontMetrics().horizontalAdvance(text()) + kRoomBesideText;
    if (needed > width()) resize(std::min(needed, parentWidget()->width() - x()), height());
  }
};

class CComboItem final : public QComboBox {
 public:
  CComboItem(KdUiTexts choices, QWidget* cells) : QComboBox(cells) {
    std::ranges::sort(choices);
    for (const auto& choice : choices) addItem(QString::fromStdString(choice));
    setMaxVisibleItems(kDropDownRows);
    // Lets the opened list be wider than a narrow column, so long entries can be read.
    view()->setMinimumWidth(view()->sizeHintForColumn(0));
  }

  // The choice is announced only after the list has closed.
  void hidePopup() override {
    QComboBox::hidePopup();
    // Queued because Qt closes the list before it sets the new index; a direct call would store
    // the old choice. With the box as context, the call is dropped if the box is deleted first.
    QMetaObject::invokeMethod(this, closed, Qt::QueuedConnection);
  }

  std::function<void()> closed;
};

int KeyOf(const QEvent& event) {
  return event.type() == QEvent::KeyPress ? static_cast<const QKeyEvent&>(event).key() : 0;
}

}  // namespace

// Takes the place of the list's delegate, which goes on painting the cells.
class CListCtrlEditor::Editors final : public QStyledItemDelegate {
 public:
  Editors(KdUiList list, ListEditing editing, Caret caret)
      : QStyledItemDelegate(list.widget()),
        list_(list),
        viewObject_(list.widget()),
        view_(*static_cast<QTableView*>(list.widget())),
        cells_(*view_.itemDelegate()),
        editing_(std::move(editing)),
        caret_(caret) {
    // `cells_` was bound to the previous delegate in the initializers, before this replaces it. A
    // list that is to have striped cells must therefore get its look first, as CListCtrlEditorExt
    // does. The same goes for the header connected below.
    view_.setItemDelegate(this);
    view_.installEventFilter(this);
    view_.viewport()->installEventFilter(this);
    list.onClick([this](int row, int column) { OnClick(row, column); });
    // An open editor lies at a fixed place, so scrolling or resizing a column would leave it over
    // the wrong cell.
    for (const QScrollBar* bar : {view_.horizontalScrollBar(), view_.verticalScrollBar()})
      connect(bar, &QScrollBar::valueChanged, this, [this] { OnEndLabelEdit(); });
    connect(view_.horizontalHeader(), &QHeaderView::sectionResized, this, [this] { OnEndLabelEdit(); });
  }

  QWidget* Open(int row, int column, CellEditor kind) {
    // Comes first, while `cell_` still names the cell being edited. A click on a cell that is not
    // editable thus also stores the previous edit.
    OnEndLabelEdit();
    cell_ = view_.model()->index(row, column);
    if (!cell_.isValid() || kind == CellEditor::None) return nullptr;
    // Set before edit(), which calls createEditor, where the kind is read.
    kind_ = kind;
    view_.setCurrentIndex(cell_);
    // Scrolling has to be done before the editor exists, since a moving scroll bar ends the edit.
    view_.scrollTo(cell_);
    view_.edit(cell_);
    QWidget* editor = view_.indexWidget(cell_);
    if (auto* box = qobject_cast<QLineEdit*>(editor)) caret_ == Caret::AtEnd ? box->end(false) : box->home(false);
    if (auto* box = qobject_cast<QComboBox*>(editor)) box->showPopup();
    return editor;
  }

  void paint(QPainter* painter, const QStyleOptionViewItem& option, const QModelIndex& cell) const override {
    cells_.paint(painter, option, cell);
  }

  QWidget* createEditor(QWidget* cells, const QStyleOptionViewItem&, const QModelIndex& cell) const override {
    if (kind_ == CellEditor::EditBox) return new CEditItem(cells);
    // A drop-down column without an entry in `choices` gets an empty list.
    const auto found = std::ranges::find(editing_.choices, cell.column(), &ComboStringList::column);
    auto* box = new CComboItem(found == editing_.choices.end() ? KdUiTexts() : found->choices, cells);
    // By the time the queued call arrives the edit may have ended and hidden the box; the focus is
    // then left where it is.
    box->closed = [box, &view = view_] {
      if (box->isVisible()) view.setFocus();  // leaving the editor ends the edit
    };
    return box;
  }

  void updateEditorGeometry(QWidget* editor, const QStyleOptionViewItem& option, const QModelIndex&) const override {
    // Cuts the editor to the visible part: a cell from x = 250 to 350 in a view 300 wide gets a
    // box 50 wide.
    editor->setGeometry(option.rect.intersected(view_.viewport()->rect()));
  }

  // A text that is not among the choices gives index -1, a box with nothing chosen; setModelData
  // then leaves the cell's text as it was. Edit boxes are filled by the former delegate, which may
  // also align them.
  void setEditorData(QWidget* editor, const QModelIndex& cell) const override {
    if (auto* box = qobject_cast<QComboBox*>(editor))
      box->setCurrentIndex(box->findText(cell.data().toString()));
    else
      cells_.setEditorData(editor, cell);
  }

  void setModelData(QWidget* editor, QAbstractItemModel* table, const QModelIndex& cell) const override {
    const auto* box = qobject_cast<QComboBox*>(editor);
    if (!box || box->currentIndex() >= 0) QStyledItemDelegate::setModelData(editor, table, cell);
  }

 private:
  // Hears the list, its viewport and, as the view's delegate, the open editor. Keys at the list
  // may delete a row, and the wheel ends the edit without being used up. In the editor only Enter
  // is handled here; the base class takes the rest, such as Esc and the loss of focus.
  bool eventFilter(QObject* object, QEvent* event) override {
    if (!ViewAlive()) return false;
    if (object == &view_) return OnKeyDown(KeyOf(*event));
    if (event->type() == QEvent::Wheel) OnEndLabelEdit();
    if (object != view_.indexWidget(cell_)) return false;
    if (KeyOf(*event) != Qt::Key_Return && KeyOf(*event) != Qt::Key_Enter)
      return QStyledItemDelegate::eventFilter(object, event);
    OnEndLabelEdit();
    return true;  // the dialog must not take it for its default button
  }

  // The widget base of a list sends its last events when the view part is gone already.
  bool ViewAlive() const { return qobject_cast<const QTableView*>(viewObject_) != nullptr; }

  // Does nothing without an open editor, so callers needn't check. The text is committed before
  // the editor is closed, and `finishing_` stops the nested call that a column resize would make
  // in between.
  void OnEndLabelEdit() {
    if (!ViewAlive()) return;
    QWidget* editor = view_.indexWidget(cell_);
    if (!editor || finishing_) return;
    const QScopedValueRollback finishing(finishing_, true);  // storing the text may resize a column
    commitData(editor);
    closeEditor(editor);
  }

  void OnClick(int row, int column) {
    if (editing_.columnKind) Open(row, column, editing_.columnKind(column));
  }

  // True when the key has been used.
  bool OnKeyDown(int key) {
    // False when no row was removed, so the key goes on to the list.
    return key == Qt::Key_Delete && editing_.deleteKeyRemovesRow && view_.model()->removeRow(list_.selectedRow());
  }

  const KdUiList list_;
  // Kept as a plain QObject beside `view_`, because ViewAlive must ask the object itself what it
  // still is during destruction.
  const QObject* const viewObject_;
  QTableView& view_;
  const QAbstractItemDelegate& cells_;
  const ListEditing editing_;
  const Caret caret_;
  // Persistent, so it follows its cell when rows above are removed and turns invalid when its own
  // row goes.
  QPersistentModelIndex cell_;  // the one that was opened last, and its kind
  CellEditor kind_ = CellEditor::EditBox;
  bool finishing_ = false;
};

// EditBoxesFrom(1) leaves column 0 fixed and gives an edit box to column 1 and those after it.
std::function<CellEditor(int)> EditBoxesFrom(int firstColumn) {
  return [firstColumn](int column) { return column >= firstColumn ? CellEditor::EditBox : CellEditor::None; };
}

CListCtrlEditor::CListCtrlEditor(KdUiList list, ListEditing editing)
    : CListCtrlEditor(list, std::move(editing), Caret::AtEnd) {}

CListCtrlEditor::CListCtrlEditor(KdUiList list, ListEditing editing, Caret caret)
    : KdUiList(list), editors_(new Editors(list, std::move(editing), caret)) {}

// Passes by `columnKind`: the caller gets an edit box even in a column where a click opens none.
QWidget* CListCtrlEditor::ShowInPlaceEdit(int row, int column) const {
  return editors_->Open(row, column, CellEditor::EditBox);
}
