/*
 * Tries the in-place editors, the Delete key and the painting of a list control in a real dialog.
 * The fixture makes a dialog with a list of three columns and two rows. Some tests play script
 * lines against it, while others run a function from a button inside the dialog, because they need
 * the list on screen for key presses, focus and pixels. What the list holds afterwards is the
 * measure of most checks.
 */
#include <QtTest/qtestkeyboard.h>
#include <QComboBox>
#include <QHeaderView>
#include <QLineEdit>
#include <QScrollBar>
#include <QTableView>

#include "ferrana/ui/listkit/list_ctrl.h"
#include "tests/support/dialog_test.h"

namespace {

class ListKit : public DialogTest {
 protected:
  void SetUp() override {
    DialogTest::SetUp();
    dialog_.emplace(116, "表");
    list_ = dialog_->form().list(113);
    list_.setColumns({"半径", "缓长", "线别"});
    list_.setRows({{"300", "60", "右线"}, {"350", "55", "右线"}});
  }
  void TearDown() override {
    // The dialog goes first, before the base class takes down what it was built on.
    dialog_.reset();
    DialogTest::TearDown();
  }

  // The dialog must still be open afterwards.
  void WhileShown(KdUiHandler act) {
    // The button has no caption and serves only as a way in: clicking it runs `act` while the
    // dialog is open.
    dialog_->footer().button(9, "", std::move(act));
    PlayIn(*dialog_, "@click 9\n@click 取消");
  }
  QTableView& View() const { return *static_cast<QTableView*>(list_.widget()); }

  // Makes the footer public, so that a test can add its button.
  struct Dialog : CKfUiDialog {
    using CKfUiDialog::CKfUiDialog, CKfUiDialog::footer;
  };
  std::optional<Dialog> dialog_;
  KdUiList list_;
};

TEST_F(ListKit, AClickOpensTheColumnsKindOfEditor) {
  const auto kind = [](int column) {
    return std::array{CellEditor::None, CellEditor::EditBox, CellEditor::DropDown}[column];
  };
  // The object is gone at the end of this statement, yet the cells must still open: the list has
  // to keep the editors on its own.
  CListCtrlEditorExt(list_, {.columnKind = kind, .choices = {{2, {"左线", "右线"}}}});
  const std::string longName(300, 'x');
  auto rows = list_.rows();
  rows[1][0] = longName;
  list_.setRows(rows);
  // Column 0 has no editor, so "300" and the long name stay. Cell 0 1 is emptied, "7 5" keeps its
  // space, and the drop-down takes 左线 in the last row.
  EXPECT_EQ(
      PlayIn(*dialog_, "@cell 113 0 0\n@cell 113 0 1\n@cell 113 1 1 7 5\n@cell 113 1 2 左线\n@print 113\n@click 1"),
      "300\t\t右线\n" + longName + "\t7 5\t左线\n");
}

TEST_F(ListKit, NothingOpensWithoutAColumnKindOrOutsideTheRows) {
  const CListCtrlEditor editor(list_, {});
  EXPECT_EQ(PlayIn(*dialog_, "@cell 113 0 1\n@print 113\n@esc"), "300\t60\t右线\n350\t55\t右线\n");
  // The rows are 0 and 1, so row 2 is the first one outside.
  EXPECT_EQ(editor.ShowInPlaceEdit(2, 1), nullptr);
}

TEST_F(ListKit, EveryWayOutOfAnEditKeepsTheTextButEsc) {
  const CListCtrlEditor editor(list_, {.columnKind = EditBoxesFrom(1)});
  // A hundred rows give the scroll bar somewhere to go, which the last way out needs.
  list_.setRows(std::vector<KdUiTexts>(100, {"300", "6"}));
  WhileShown([&] {
    const std::function<void(QWidget*)> waysOut[] = {
        [](QWidget* box) { QTest::keyClick(box, Qt::Key_Escape); },
        [](QWidget* box) { QTest::keyClick(box, Qt::Key_Return); },
        [this](QWidget*) { dialog_->control(kOkButton).setFocus(); },
        [this](QWidget*) { View().setColumnWidth(0, 99); },
        [this](QWidget*) { View().verticalScrollBar()->setValue(1); },
    };
    // Each way out gets its own row. Typing 5 after "6" makes "65", and Delete at the end of the
    // text changes nothing. Only row 0, left by Esc, goes back to "6".
    for (int row = 0; row < std::ssize(waysOut); ++row) {
      QWidget* box = editor.ShowInPlaceEdit(row, 1);
      QTest::keyClick(box, '5');
      QTest::keyClick(box, Qt::Key_Delete);
      waysOut[row](box);
      EXPECT_FALSE(box->isVisible()) << row;
      EXPECT_EQ(list_.rows()[row][1], row == 0 ? "6" : "65") << row;
    }
  });
  // Delete was pressed in each box, and none of these may have reached the list and removed a row.
  EXPECT_EQ(list_.itemCount(), 100);
}

TEST_F(ListKit, TheEditBoxWidensUpToTheListsEdge) {
  const CListCtrlEditor editor(list_, {});
  WhileShown([&] {
    QWidget* box = editor.ShowInPlaceEdit(0, 1);
    QTest::keyClicks(box, QString(200, '8'));
    EXPECT_EQ(box->geometry().right(), View().viewport()->rect().right());
  });
}

TEST_F(ListKit, TheDeleteKeyRemovesTheSelectedRowUnlessSwitchedOff) {
  for (const bool removes : {false, true}) {
    CListCtrlEditor(list_, {.deleteKeyRemovesRow = removes});
    // Row -1 selects nothing, so Delete must do nothing even when switched on. Then row 0 goes and
    // "350" moves up. Had the first press removed a row too, "350" would not be left in front.
    for (const int row : {-1, 0}) {
      list_.selectRow(row);
      QTest::keyClick(&View(), Qt::Key_Delete);
    }
    EXPECT_EQ(list_.rows().front().front(), removes ? "350" : "300");
  }
}

TEST_F(ListKit, PaintsStripesUnderAShadedHeader) {
  CListCtrlEditorExt(list_, {}, {.header = {.heightScale = 1.5}, .rowHeight = 18, .background = {180, 180, 180}});
  WhileShown([&] {
    const QImage header = View().horizontalHeader()->grab().toImage(), rows = View().viewport()->grab().toImage();
    // A scale of 1.5 makes 30 out of a height of 20.
    EXPECT_EQ(header.height(), 30);
    EXPECT_EQ(header.pixel(2, 4), qRgb(139, 167, 203));
    EXPECT_EQ(header.pixel(2, 25), qRgb(0, 0, 35));
    // With rows of 18 the heights 9, 27 and 45 are the middles of the first, second and third row.
    // There are two rows, so the third spot shows the background.
    EXPECT_EQ(rows.pixel(2, 9), qRgb(200, 200, 255));
    EXPECT_EQ(rows.pixel(2, 27), qRgb(150, 150, 255));
    EXPECT_EQ(rows.pixel(2, 45), qRgb(180, 180, 180));
  });
}

}  // namespace
