// Striped rows and the shaded header.
#include <QHeaderView>
#include <QLineEdit>
#include <QPainter>
#include <QStyledItemDelegate>
#include <QTableView>

#include "ferrana/ui/listkit/list_ctrl.h"

namespace {

constexpr int kHeaderHeight = 20, kTitleIndent = 3;

// Each part is held between 0 and 255, since a long gradient would otherwise run below zero: 171
// less 22 steps of 8 is -5 and becomes 0.
QColor ToColor(ListColor color, int darkerBy = 0) {
  const auto part = [darkerBy](int value) { return std::clamp(value - darkerBy, 0, 255); };
  return {part(color.red), part(color.green), part(color.blue)};
}

QFont MakeFont(QFont font, int height) {
  // The list's former family stays as the fallback where the first one is not installed.
  font.setFamilies({"宋体", font.family()});
  font.setPixelSize(height);
  return font;
}

// With the codes "02", column 0 is left, column 1 right and column 2, which has no code, centred.
// An unknown code centres too.
Qt::Alignment AlignmentOf(const std::string& codes, int column) {
  const char code = column < std::ssize(codes) ? codes[column] : '1';
  return Qt::AlignVCenter | (code == '0' ? Qt::AlignLeft : code == '2' ? Qt::AlignRight : Qt::AlignHCenter);
}

class CHeaderCtrlExt final : public QHeaderView {
 public:
  CHeaderCtrlExt(HeaderLook look, QWidget* list) : QHeaderView(Qt::Horizontal, list), look_(std::move(look)) {
    setFont(MakeFont(font(), look_.fontHeight));
    setStretchLastSection(true);  // so the shading reaches the list's right edge
  }

  // Only the height counts, as the view sets the width: a scale of 1.5 gives 30 pixels.
  QSize sizeHint() const override { return {0, static_cast<int>(look_.heightScale * kHeaderHeight)}; }

 private:
  // Draws one line per row of pixels. With the default look the top line is 171, 199, 235 and the
  // twentieth, 19 steps of 8 darker, is 19, 47, 83.
  void paintSection(QPainter* painter, const QRect& area, int column) const override {
    // The first column of pixels is left as the divider.
    for (int y = 0; y < area.height(); ++y)
      painter->fillRect(area.left() + 1, area.top() + y, area.width() - 1, 1,
                        ToColor(look_.startColor, y * look_.gradientStep));
    painter->setFont(font());
    painter->setPen(ToColor(look_.textColor));
    painter->drawText(area.adjusted(kTitleIndent, 0, -kTitleIndent, 0), AlignmentOf(look_.alignments, column),
                      model()->headerData(column, Qt::Horizontal).toString());
  }

  HeaderLook look_;
};

class StripedCells final : public QStyledItemDelegate {
 public:
  StripedCells(ListLook look, QObject* list) : QStyledItemDelegate(list), look_(std::move(look)) {}

  // Aligns the edit box like its cell, so the text keeps its side when editing starts. The
  // in-place editor reaches this through the delegate it replaced.
  void setEditorData(QWidget* editor, const QModelIndex& cell) const override {
    QStyledItemDelegate::setEditorData(editor, cell);
    if (auto* box = qobject_cast<QLineEdit*>(editor))
      box->setAlignment(AlignmentOf(look_.header.alignments, cell.column()));
  }

 private:
  void initStyleOption(QStyleOptionViewItem* option, const QModelIndex& cell) const override {
    // The base call fills the option from the model, so the list's own colours and alignment must
    // be set after it.
    QStyledItemDelegate::initStyleOption(option, cell);
    option->backgroundBrush = ToColor(cell.row() % 2 == 0 ? look_.evenRowColor : look_.oddRowColor);
    option->displayAlignment = AlignmentOf(look_.header.alignments, cell.column());
    option->palette.setColor(QPalette::Text, ToColor(look_.textColor));
  }

  ListLook look_;
};

}  // namespace

CListCtrlExt::CListCtrlExt(KdUiList list, const ListLook& look) : KdUiList(list) {
  auto& view = *static_cast<QTableView*>(widget());
  view.setFont(MakeFont(view.font(), look.fontHeight));
  // The delegate and the header keep their own copies of the look, so `look` may be a temporary.
  // Both are children of the view, which deletes them.
  view.setItemDelegate(new StripedCells(look, &view));
  view.setHorizontalHeader(new CHeaderCtrlExt(look.header, &view));
  // Must follow setHorizontalHeader, because the mode belongs to the new header.
  if (look.equalColumns) view.horizontalHeader()->setSectionResizeMode(QHeaderView::Stretch);
  if (look.rowHeight > 0) {
    // The minimum is set as well, so that it can't stand above a small row height.
    view.verticalHeader()->setMinimumSectionSize(look.rowHeight);
    view.verticalHeader()->setDefaultSectionSize(look.rowHeight);
  }
  QPalette palette;
  // Shows only where no cell is painted, as the rows bring their own brushes.
  palette.setColor(QPalette::Base, ToColor(look.background));
  view.viewport()->setPalette(palette);
}
