// The plug-in as it is shipped: its library and its data files, in the real window.
#include <QAbstractButton>
#include <QApplication>
#include <QDockWidget>
#include <QFontDatabase>
#include <QLineEdit>
#include <QScrollArea>
#include <QTabBar>
#include <QTest>
#include <set>

#include "korvo/app/application.h"
#include "korvo/desktop/files.h"
#include "korvo/editor/commands.h"
#include "korvo/editor/input.h"
#include "korvo/editor/plugin.h"
#include "korvo/ui/control_ids.h"
#include "korvo/ui/main_window.h"
#include "quillery/panel/build_settings.h"
#include "quillery/panel/command_file.h"
#include "tests/support/window_test.h"

namespace {

using testing::HasSubstr;

// Ids count up from these: the second header is 10001, the nineteenth button 11018. The buttons of
// whichever group is open are numbered from 11000 again, so an id names a different button after
// another group opens.
constexpr int kFirstHeader = 10000, kFirstButton = 11000;

class Panel : public WindowTest {
 protected:
  // A "." in a folder's name must not keep the settings from being saved.
  Panel() { setenv("KORVO_HOME", (folder_ / "user.name").c_str(), true); }

  void LoadPlugins() override {
    const auto loaded = kdrxLoadModule("quillery");
    ASSERT_TRUE(loaded) << loaded.why();
  }

  KdUiMainWindow& Window() const { return application_->window(); }
  QDockWidget& Bar() const { return *Window().findChild<QDockWidget*>(); }
  // Looks the control up afresh in dialog 104, which must exist. The result is null for an id that
  // is not there, and it must not be kept over a Restart, which replaces the window.
  QWidget* Control(int id) const { return kduiFindControl(*kduiFindDialog(Window(), 104), id); }
  bool IsCollapsed() const { return Control(100)->isVisible() && !Control(kFirstHeader)->isVisible(); }
  std::filesystem::path Settings() const { return kdutSpecialFolder(KdFolder::UserAppData) / "Brisklet/Config.ini"; }

  static void Settle() {
    // Handling one event can post others, such as a layout after a resize, so a single pass may
    // leave work pending.
    for (int round = 0; round < 5; ++round) QCoreApplication::processEvents();
  }

  void Resize(int width) {
    Settle();
    Window().resizeDocks({&Bar()}, {width}, Qt::Horizontal);
    Settle();
  }

  void Restart(const std::string& settings = {}) {
    // The old application must be gone before the file is written, so that nothing it saves while
    // closing replaces the given settings, and the new one must start after that to read them.
    // With no argument the file stays as the last run left it.
    application_.reset();
    if (!settings.empty()) WriteWholeFile(Settings(), settings);
    SetUp();
    Settle();
  }
};

TEST_F(Panel, AButtonCancelsTheWaitingCommandAndStartsItsOwn) {
  std::string events;
  // The text is added only once the prompt returns, so the order of the words in `events` is the
  // order in which the two handlers got through.
  const auto waiting = [&] { events += kdedGetPoint("point:").isCancel() ? "cancelled " : "answered "; };
  kdedCommandStack().addCommand({"test", "Waiting", "Waiting", 0, waiting});
  kdedCommandStack().addCommand({"test", "AddPlaneNode", "AddPlaneNode", 0, [&] { events += "started"; }});
  Play("Waiting\n@click 添加交点");
  // The handlers refer to locals of this test and must leave the stack before those go out of
  // scope.
  kdedCommandStack().removeGroup("test");
  EXPECT_EQ(events, "cancelled started");
}

// Ferrana's commands without a button: the test commands, second names of one handler, those that only Ferrana's
// own panels send, and one that only says that it is not built.
TEST_F(Panel, OffersEveryCommandThatADesignerStartsByHand) {
  const auto loaded = kdrxLoadModule("ferrana");
  ASSERT_TRUE(loaded) << loaded.why();
  const std::set<std::string> unoffered = {"dttest",           "Testdrag",         "ContactMng",    "MoveYardLine",
                                           "MoveYardPoint",    "CreatePlaneRoute", "EditPlaneLine", "FindPlaneNode",
                                           "FindVerticalNode", "RefreshYardLink"};
  // A multiset, so that a command with two buttons counts 2 and fails the comparison with 1 below.
  std::multiset<std::string> offered;
  for (const auto& group : LoadCommandFile(GetModuleFolder() / "cmd.txt"))
    for (const auto& [caption, command] : group.buttons) {
      offered.insert(command);
      // In UTF-8 the bytes of characters beyond ASCII have the high bit set, so a caption of plain
      // ASCII, such as a bare command name, fails here.
      EXPECT_TRUE(std::ranges::any_of(caption, [](char c) { return c & 0x80; })) << "caption of " << command;
      EXPECT_NE(kdedCommandStack().find(command), nullptr) << command;
    }

  int commands = 0;
  for (const auto& command : kdedCommandStack().commands()) {
    if (command.group != "TQTramora_2013") continue;
    ++commands;
    const auto& name = command.globalName;
    EXPECT_EQ(offered.count(name), unoffered.contains(name) ? 0u : 1u) << name;
  }
  // Without this count the loop would also pass if no command belonged to the group and nothing
  // had been compared.
  EXPECT_EQ(commands, 135);
}

TEST_F(Panel, AButtonTakesTheKeyboardFromAFieldBeforeItsCommandRuns) {
  auto* field = new QLineEdit(&Window());
  field->show();
  Settle();
  field->setFocus();
  // Starts as the field, so the test also fails if the command never runs.
  QWidget* focused = field;
  kdedCommandStack().addCommand(
      {"test", "AddPlaneNode", "AddPlaneNode", 0, [&] { focused = QApplication::focusWidget(); }});
  Play("@click 添加交点");
  kdedCommandStack().removeGroup("test");
  EXPECT_EQ(focused, &Window().commandField());
}

TEST_F(Panel, OpensOneGroupAtATimeAndScrollsToTheEndOfALongOne) {
  // Small enough that the long group opened below cannot fit and has to scroll.
  Window().resize(700, 400);
  Settle();
  // QRect::bottom() is the last row inside the rectangle, hence the + 1: the button follows its
  // header without a gap, so the first group starts open.
  EXPECT_EQ(Control(kFirstButton)->y(), Control(kFirstHeader)->geometry().bottom() + 1);

  Play("@click 纵断面");
  Settle();
  EXPECT_EQ(qobject_cast<QAbstractButton*>(Control(kFirstButton))->text(), "提取地面高程");
  // The second header directly below the first shows that the first group has closed. The window
  // must also keep its height instead of growing with the longer list.
  EXPECT_EQ(Control(kFirstHeader + 1)->y(), Control(kFirstHeader)->geometry().bottom() + 1);
  EXPECT_EQ(Window().height(), 400);
  auto* last = Control(kFirstButton + 18);
  EXPECT_TRUE(last->visibleRegion().isEmpty());
  Bar().findChild<QScrollArea*>()->ensureWidgetVisible(last);
  EXPECT_EQ(last->visibleRegion().boundingRect(), last->rect());

  Play("@click 纵断面");
  // A click on the header of the open group closes it, and its buttons are then gone, not merely
  // hidden.
  EXPECT_EQ(Control(kFirstButton), nullptr);
}

TEST_F(Panel, WritesInAnInstalledChineseFont) {
  for (const int id : {kFirstHeader, kFirstButton}) {
    // QFontInfo tells the font really used, where the QFont itself would only repeat the family
    // asked for, even if that is not installed.
    const auto family = QFontInfo(Control(id)->font()).family();
    EXPECT_TRUE(QFontDatabase::families(QFontDatabase::SimplifiedChinese).contains(family)) << family.toStdString();
  }
}

TEST_F(Panel, CollapsesInsteadOfClosingAndExpandsToItsFormerWidth) {
  Resize(260);
  // Collapse i is paired with expansion i. A width of 59 is just under the least open width of 60,
  // so narrowing the bar that far collapses it.
  const std::function<void()> collapses[] = {[&] { Bar().close(); }, [&] { Resize(59); }};
  const std::function<void()> expansions[] = {[&] { Play("@click 104.100"); },
                                              [&] { QTest::mouseClick(Control(113), Qt::LeftButton); }};
  for (int i = 0; i < 2; ++i) {
    Play("pebblen");
    EXPECT_EQ(Window().dockWidgetArea(&Bar()), Qt::RightDockWidgetArea);
    collapses[i]();
    Settle();
    EXPECT_TRUE(IsCollapsed());
    EXPECT_EQ(Bar().width(), 20);
    EXPECT_EQ(Window().dockWidgetArea(&Bar()), Qt::LeftDockWidgetArea);
    expansions[i]();
    Settle();
    EXPECT_FALSE(IsCollapsed());
    // The width from before the collapse returns, also in the second round, where the bar passed
    // through 59 on its way: that width must not be remembered.
    EXPECT_EQ(Bar().width(), 260);
  }

  Bar().close();
  // Widening the collapsed bar from 20 opens it, even to a width below 60, and the new width is
  // saved as it is. The limit is applied when it is read back, as the case "40" in the next test
  // shows.
  Resize(40);
  EXPECT_FALSE(IsCollapsed());
  EXPECT_THAT(ReadWholeFile(Settings()), HasSubstr("Width=40"));
}

TEST_F(Panel, KeepsItsWidthOverARestart) {
  Settle();
  // The width when no settings have been saved yet.
  EXPECT_EQ(Bar().width(), 200);
  Resize(310);
  Bar().close();
  Settle();
  EXPECT_THAT(ReadWholeFile(Settings()), HasSubstr("[Common]\nWidth=310"));
  Restart();
  EXPECT_EQ(Bar().width(), 310);

  // Zero, a negative number and a word fall back to the default of 200, while a positive width
  // that is too small is raised to 60.
  const std::pair<std::string, int> cases[] = {{"0", 200}, {"-5", 200}, {"wide", 200}, {"40", 60}};
  for (const auto& [stored, width] : cases) {
    Restart("[Common]\r\nWidth=" + stored + "\r\n");
    EXPECT_EQ(Bar().width(), width) << stored;
  }
}

TEST_F(Panel, TellsItsVersionAndOpensItsHelp) {
  EXPECT_THAT(Play("PebblenAbout"), HasSubstr(std::string("\n版本：1.00  \n如需帮助，请联系QQ：") + kContactNumber +
                                              " \n下载最新版本，请访问地址" + kDownloadAddress));
  const auto help = kdutSpecialFolder(KdFolder::Program) / "Pebblen/help.doc";
  EXPECT_THAT(Play("PebblenHelp"), HasSubstr("open: " + help.string()));

  // The help file lies in the program's folder, not in the scratch folder, so it is put back as
  // soon as the command has run and before the output is checked.
  const auto aside = help.string() + ".aside";
  std::filesystem::rename(help, aside);
  const std::string printed = Play("PebblenHelp");
  std::filesystem::rename(aside, help);
  EXPECT_THAT(printed, HasSubstr("无法打开 " + help.string() + "：文件不存在。"));
}

TEST_F(Panel, ItsCommandsRunWhileAnotherWaits) {
  std::string events;
  kdedCommandStack().addCommand({"test", "Waiting", "Waiting", 0,
                                 [&] { events += kdedGetPoint("point:").isCancel() ? "cancelled" : "answered"; }});
  // The apostrophe runs PebblenAbout inside the waiting command instead of cancelling it. The
  // point 1,2 then goes to the prompt that is still open, which gives "answered".
  EXPECT_THAT(Play("Waiting\n'PebblenAbout\n1,2"), HasSubstr("版本"));
  kdedCommandStack().removeGroup("test");
  EXPECT_EQ(events, "answered");
}

TEST_F(Panel, OpensNothingWithoutAnAddress) {
  if (*kDownloadAddress) GTEST_SKIP() << "this build has an address";
  EXPECT_THAT(Play("PebblenViewUpdate"), testing::AllOf(HasSubstr("未设置下载地址"), Not(HasSubstr("open:"))));
}

TEST_F(Panel, LeavesNothingBehindWhenUnloaded) {
  const auto names = {"pebblen", "PebblenAbout", "PebblenHelp", "PebblenViewUpdate"};
  // The names must be found first, or their absence after unloading would prove nothing.
  for (const auto* name : names) EXPECT_NE(kdedCommandStack().find(name), nullptr) << name;
  ASSERT_TRUE(kdrxUnloadModule("quillery"));
  Settle();
  for (const auto* name : names) EXPECT_EQ(kdedCommandStack().find(name), nullptr) << name;
  EXPECT_EQ(Window().findChild<QDockWidget*>(), nullptr);
  // A dialog taken out of the dock without being deleted could live on as a window of its own,
  // where the search among the main window's children would miss it.
  EXPECT_THAT(QApplication::topLevelWidgets(),
              testing::Each(testing::ResultOf([](QWidget* window) { return kduiFindDialog(*window, 104); }, nullptr)));
}

}  // namespace

namespace {

TEST_F(Panel, HasACaptionAlsoOnItsTabWhenStackedWithAnotherBar) {
  Settle();
  // Lives on the stack although the window is its parent. It is destroyed first, at the end of the
  // test, and takes itself off the parent's list, so it is not deleted twice.
  QDockWidget other("平面线路", &Window());
  Window().addDockWidget(Qt::LeftDockWidgetArea, &other);
  Window().tabifyDockWidget(&Bar(), &other);
  Settle();
  QStringList captions;
  // Qt creates the tab bar for stacked docks itself and offers no accessor for it, so the captions
  // of all tab bars in the window are gathered.
  for (const QTabBar* tabs : Window().findChildren<QTabBar*>())
    for (int tab = 0; tab < tabs->count(); ++tab) captions.append(tabs->tabText(tab));
  EXPECT_TRUE(captions.contains(QString(kPanelTitle))) << captions.join(", ").toStdString();
  Window().removeDockWidget(&other);
}

}  // namespace
