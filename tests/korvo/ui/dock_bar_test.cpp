/*
 * Drives a docked bar of nineteen number fields with scripts, key events and direct calls on its
 * widget. Leaving a field records its id and reads the panel; if that succeeds it sends the
 * command APPLY, which puts twice value 1 into value 3 and shows the values again. Scripts reach a
 * field as 102.n, the panel's id and the field's. Some tests put a new bar in place of the first,
 * to see that side, width and floating place outlast the object.
 */
#include "korvo/ui/dock_bar.h"

#include <QtTest/qtestkeyboard.h>
#include <QDockWidget>
#include <QLineEdit>
#include <QPushButton>

#include "korvo/editor/documents.h"
#include "korvo/ui/main_window.h"
#include "tests/support/dialog_test.h"

namespace {

using testing::ElementsAre;
using testing::HasSubstr;

class Bar : public CKdUiDockControlBar {
 public:
  Bar() : CKdUiDockControlBar("平面线路", "{1}") {
    const auto group = panel.form().group("平面编辑器");
    for (int id = 0; id < std::ssize(values); ++id)
      group.number(id, "交点起始号:", values[id]).onLeave([this, id] {
        // Recorded before the values are read, so a field that cannot be read counts as left too,
        // though no command follows.
        left.push_back(id);
        if (panel.readValues()) kdDocManagerPtr()->sendStringToExecute("_APPLY ");
      });
    setPanel(panel);
    setVisible(true);
  }

  void SizeChanged(int width, int, bool) override { widths.push_back(width); }
  bool OnClosing() override { return closes; }

  std::array<double, 19> values{};
  std::vector<int> left, widths;
  bool closes = true;
  // Declared last and so destroyed first, while the values and lists that its fields and handlers
  // refer to still exist.
  CKfUiPanel panel{102};
};

class DockBar : public DialogTest {
 protected:
  void SetUp() override {
    DialogTest::SetUp();
    bar_.emplace();
    bar_->panel.showValues();
    AddCommand("APPLY", [this] {
      bar_->values[3] = 2 * bar_->values[1];
      bar_->panel.showValues();
    });
  }
  void TearDown() override {
    // The bar was made after the base class had set up, so it goes before the base class takes
    // that down.
    bar_.reset();
    DialogTest::TearDown();
  }
  void Settle() { Play("#"); }

  std::optional<Bar> bar_;
};

TEST_F(DockBar, AFieldIsLeftOnceAndItsCommandRunsBeforeTheNextLine) {
  EXPECT_THAT(Play("@set 102.1 450\n@print 102.3\n@set 102.5 1\nAPPLY"), HasSubstr("\n900\n"));
  EXPECT_THAT(bar_->left, ElementsAre(1, 5));
}

TEST_F(DockBar, AnUnreadableFieldGivesOneMessage) {
  // The x is reported once and the click answers that message; no command runs for it. The 2 then
  // goes through, and APPLY makes value 3 twice that, 4.
  Play("@set 102.1 x\n@click 确定\n@set 102.1 2");
  EXPECT_THAT(bar_->left, ElementsAre(1, 1));
  EXPECT_EQ(bar_->values[3], 4);
}

TEST_F(DockBar, EnterMovesOnButEscAndDisablingDoNotLeave) {
  Settle();
  const auto first = bar_->panel.control(0), second = bar_->panel.control(1);
  first.setFocus();
  QTest::keyClick(first.widget(), Qt::Key_Escape);
  QTest::keyClick(first.widget(), Qt::Key_Return);
  EXPECT_TRUE(second.widget()->hasFocus());
  // The second field has the focus here. Disabling it takes the focus away without a call of its
  // handler, so field 0, left by Enter, stays the only one recorded.
  second.setEnabled(false);
  EXPECT_THAT(bar_->left, ElementsAre(0));
}

TEST_F(DockBar, ShowsNineteenRowsWholeWithoutTakingTheFocus) {
  Settle();
  QWidget* panel = bar_->panel.widget();
  EXPECT_EQ(kduiMainWindow()->height(), 900);
  EXPECT_EQ(panel->visibleRegion().boundingRect(), panel->rect());
  EXPECT_TRUE(kduiMainWindow()->commandField().hasFocus());
}

TEST_F(DockBar, ShrinksToAStripAndComesBackWhereItWas) {
  Settle();
  bar_->widths.clear();
  for (const int width : {20, 333}) {
    bar_->dock(KdUiDockSide::Left, width);
    Settle();
  }
  EXPECT_THAT(bar_->widths, ElementsAre(20, 333));

  // The old bar is destroyed before the new one is made, so the left side and the width of 333
  // have to come from what was kept outside of it.
  bar_.emplace();
  Settle();
  EXPECT_EQ(bar_->widget()->x(), 0);
  EXPECT_THAT(bar_->widths, ElementsAre(333));
}

TEST_F(DockBar, FloatsAgainWhereItWasLeft) {
  Settle();
  auto* dock = static_cast<QDockWidget*>(bar_->widget());
  dock->setFloating(true);
  dock->setGeometry(120, 140, 300, 400);
  Settle();
  const QRect left = dock->geometry();

  bar_.emplace();
  Settle();
  dock = static_cast<QDockWidget*>(bar_->widget());
  EXPECT_TRUE(dock->isFloating());
  EXPECT_EQ(dock->geometry(), left);
}

TEST_F(DockBar, IsNotShownNarrowerThanItsPanel) {
  bar_->dock(KdUiDockSide::Right, 120);
  Settle();
  bar_->setVisible(false);
  bar_->setVisible(true);
  Settle();
  EXPECT_GE(bar_->widget()->width(), bar_->panel.widget()->width());
}

TEST_F(DockBar, ClosesOnlyWithItsOwnersConsent) {
  for (const bool closes : {false, true}) {
    bar_->closes = closes;
    bar_->widget()->close();
    EXPECT_EQ(bar_->isVisible(), !closes);
  }
  EXPECT_EQ(PlayToFailure("@set 102.1 1"), "1: 控件不可见: 102.1");
}

TEST_F(DockBar, AScriptFindsAPlugInsOwnButtonAlsoInAFloatingBar) {
  auto* button = new QPushButton("新建线路");
  int clicks = 0;
  QObject::connect(button, &QPushButton::clicked, [&clicks] { ++clicks; });
  bar_->panel.form().custom(50, button);
  Play("@click 新建线路");
  static_cast<QDockWidget*>(bar_->widget())->setFloating(true);
  Play("@click 新建线路\n@set 102.2 1\nAPPLY");
  EXPECT_EQ(clicks, 2);
  EXPECT_THAT(bar_->left, ElementsAre(2));
}

}  // namespace
