// The list control. Nothing is made or measured per row, so a long list opens as fast as a short one.
#include <QAbstractTableModel>
#include <QHeaderView>
#include <QTableView>

#include "korvo/ui/forms/control_node.h"

namespace {

constexpr int kCellPadding = 18, kRowPadding = 8, kIconWidth = 22, kWidestFittedColumn = 600;
constexpr QSize kSmallestList(160, 100);

// In widths of a digit; a Chinese character takes two.
int roughWidth(const std::string& text) {
  int width = 0;
  for (const unsigned char byte : text) width += byte < 0x80 ? 1 : byte >= 0xC0 ? 2 : 0;
  return width;
}

class Table final : public QAbstractTableModel {
 public:
  using QAbstractTableModel::QAbstractTableModel;

  const std::vector<KdUiTexts>& rows() const { return rows_; }
  bool hasIcons() const { return !icons_.empty(); }

  void setTitles(KdUiTexts titles) {
    beginResetModel();
    titles_ = std::move(titles);
    padRows();
    endResetModel();
  }

  void setRows(std::vector<KdUiTexts> rows) {
    beginResetModel();
    rows_ = std::move(rows);
    icons_.clear();
    padRows();
    endResetModel();
  }

  void setIcon(int row, const QIcon& icon) {
    if (!hasIndex(row, 0)) return;
    icons_.resize(rows_.size());
    icons_[row] = icon;
    dataChanged(index(row, 0), index(row, 0));
  }

  QString longestText(int column) const {
    const auto longest = std::ranges::max_element(rows_, {}, [=](const auto& row) { return roughWidth(row[column]); });
    return longest == rows_.end() ? QString() : QString::fromStdString((*longest)[column]);
  }

  int rowCount(const QModelIndex& = {}) const override { return static_cast<int>(rows_.size()); }
  int columnCount(const QModelIndex& = {}) const override { return static_cast<int>(titles_.size()); }
  // Whether a cell is ever edited is up to the view.
  Qt::ItemFlags flags(const QModelIndex& cell) const override {
    return QAbstractTableModel::flags(cell) | Qt::ItemIsEditable;
  }

  QVariant headerData(int column, Qt::Orientation orientation, int role) const override {
    if (orientation != Qt::Horizontal || role != Qt::DisplayRole || column < 0 || column >= columnCount()) return {};
    return QString::fromStdString(titles_[column]);
  }

  QVariant data(const QModelIndex& cell, int role) const override {
    if (!cell.isValid()) return {};
    if (role == Qt::DecorationRole && cell.column() == 0 && hasIcons()) return icons_[cell.row()];
    if (role != Qt::DisplayRole && role != Qt::EditRole) return {};
    return QString::fromStdString(rows_[cell.row()][cell.column()]);
  }

  bool setData(const QModelIndex& cell, const QVariant& text, int role = Qt::EditRole) override {
    if (!cell.isValid() || role != Qt::EditRole) return false;
    rows_[cell.row()][cell.column()] = text.toString().toStdString();
    dataChanged(cell, cell);
    return true;
  }

  bool removeRows(int first, int count, const QModelIndex& = {}) override {
    if (first < 0 || count < 1 || count > rowCount() - first) return false;
    beginRemoveRows({}, first, first + count - 1);
    rows_.erase(rows_.begin() + first, rows_.begin() + first + count);
    if (hasIcons()) icons_.erase(icons_.begin() + first, icons_.begin() + first + count);
    endRemoveRows();
    return true;
  }

 private:
  void padRows() {
    for (auto& row : rows_) row.resize(std::max(row.size(), titles_.size()));
  }

  KdUiTexts titles_;
  std::vector<KdUiTexts> rows_;
  std::vector<QIcon> icons_;  // none, or one for each row
};

class TableView final : public QTableView {
 public:
  TableView() {
    setSelectionBehavior(SelectRows);
    setSelectionMode(SingleSelection);
    setEditTriggers(NoEditTriggers);
    setHorizontalScrollMode(ScrollPerPixel);
    setTabKeyNavigation(false);
    setWordWrap(false);
    verticalHeader()->hide();
    verticalHeader()->setDefaultSectionSize(fontMetrics().height() + kRowPadding);
    horizontalHeader()->setHighlightSections(false);
    horizontalHeader()->setSectionsClickable(false);
    horizontalHeader()->setStretchLastSection(true);
    horizontalHeader()->setDefaultAlignment(Qt::AlignLeft | Qt::AlignVCenter);
  }

  QSize sizeHint() const override { return startSize; }
  QSize minimumSizeHint() const override { return startSize.boundedTo(kSmallestList); }

  QSize startSize;

 private:
  // A row that was selected before the list had its size may lie outside it.
  void showEvent(QShowEvent* event) override {
    QTableView::showEvent(event);
    scrollTo(currentIndex());
  }
};

class List final : public KdUiWidgetNode<TableView> {
 public:
  explicit List(QSize size) : table(*new Table(widget)) {
    view().startSize = size;
    view().setModel(&table);
    QObject::connect(view().selectionModel(), &QItemSelectionModel::selectionChanged, widget, [this] { changed(); });
  }

  int index() const override {
    const QItemSelection selection = view().selectionModel()->selection();
    return selection.empty() ? -1 : selection.front().top();
  }
  void setIndex(int row) override {
    const QModelIndex cell = table.index(row, 0);
    view().selectionModel()->setCurrentIndex(cell, QItemSelectionModel::ClearAndSelect | QItemSelectionModel::Rows);
    view().scrollTo(cell);
  }
  int itemCount() const override { return table.rowCount(); }

  void fitColumn(int column) {
    const int icon = column == 0 && table.hasIcons() ? kIconWidth : 0;
    const int contents = view().fontMetrics().horizontalAdvance(table.longestText(column)) + icon + kCellPadding;
    const int title = view().horizontalHeader()->sectionSizeHint(column);
    view().setColumnWidth(column, std::max(title, std::min(contents, kWidestFittedColumn)));
  }
  void fitColumns() {
    for (int column = 0; column < table.columnCount(); ++column) fitColumn(column);
  }

  Table& table;
};

List& listOf(KdUiControlNode* node) { return dynamic_cast<List&>(*node); }

}  // namespace

KdUiControlNodePtr kduiMakeList(QSize size) { return std::make_unique<List>(size); }

void KdUiList::setColumns(const KdUiTexts& titles) const {
  const KdUiFilling filling;
  listOf(node_).table.setTitles(titles);
  listOf(node_).fitColumns();
}

void KdUiList::setRows(std::vector<KdUiTexts> rows) const {
  const KdUiFilling filling;
  listOf(node_).table.setRows(std::move(rows));
  listOf(node_).fitColumns();
}

const std::vector<KdUiTexts>& KdUiList::rows() const { return listOf(node_).table.rows(); }

void KdUiList::setRowIcon(int row, const std::filesystem::path& image) const {
  List& list = listOf(node_);
  const bool hadIcons = list.table.hasIcons();
  list.table.setIcon(row, QIcon(QString::fromStdString(image)));
  if (!hadIcons && list.table.hasIcons()) list.fitColumn(0);
}

int KdUiList::selectedRow() const { return index(); }

void KdUiList::selectRow(int row) const { setIndex(row); }

void KdUiList::onClick(std::function<void(int row, int column)> handler) const {
  QObject::connect(&listOf(node_).view(), &QTableView::clicked, widget(),
                   [handler = std::move(handler)](const QModelIndex& cell) { handler(cell.row(), cell.column()); });
}

void KdUiList::onDoubleClick(KdUiHandler handler) const {
  QObject::connect(&listOf(node_).view(), &QTableView::doubleClicked, widget(), std::move(handler));
}
