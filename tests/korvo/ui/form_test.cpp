/*
 * Builds dialogs whose fields are bound to variables, plays scripts of user actions into them and
 * checks what is stored, refused, shown and reported. A field shows its variable and writes it
 * back when OK or readValues takes the entries, so the variables have to outlive the dialog.
 * Scripts name a control by its id or its caption. What depends on layout or focus is checked in
 * the handler of an extra button, which the script clicks while the dialog is open.
 */
#include <QtTest/qtestkeyboard.h>
#include <QApplication>
#include <QLineEdit>
#include <QScreen>
#include <QTableView>

#include "korvo/editor/input.h"
#include "korvo/ui/control_ids.h"
#include "tests/support/dialog_test.h"

namespace {

using testing::HasSubstr;

enum class Side : short { Left, Right };

struct Values {
  std::string name = "主线", scale = "1:1000", sheet = "A1", note;
  double north = 3456789.123456789;
  int radius = 300;
  short decimals = 3;
  // Stage 7 lies beyond the two items of its list, so that field starts with nothing chosen.
  int hatched = 0, stage = 7;
  Side side = Side::Left;
};

class EveryControl : public CKfUiDialog {
 public:
  explicit EveryControl(Values& values) : CKfUiDialog(100, "线路配置") {
    const auto design = form().page(148, 112, "设计参数"), sheet = form().page(148, 113, "绘图参数");
    const auto columns = design.row(), basics = columns.group("基础资料"), numbers = columns.group("线路参数");
    basics.text(10, "名称:", values.name);
    basics.choice(11, "设计阶段:", {"预可研阶段", "初步设计"}, values.stage);
    basics.editableChoice(12, "平面图设计比例:", {"1:500", "1:1000"}, values.scale);
    basics.radios({{13, "左线"}, {14, "右线"}}, values.side);
    const auto north = numbers.row();
    north.number(20, "大地坐标X:", values.north);
    north.button(3, "...", [] {});
    numbers.number(21, "默认圆半径:", values.radius).setRange(1, 1e6);
    numbers.integer(22, "小数位数:", values.decimals);
    numbers.check(23, "车站填充剖面线", values.hatched);
    design.memo(24, "备注:", values.note);
    // The id 10 is used on both pages; 113.10 names this field, by way of its page.
    sheet.textChoice(10, "图幅:", {"A0", "A1"}, values.sheet);
  }
};

using Form = DialogTest;

TEST_F(Form, ShowsItsVariablesAndStoresWhatWasEntered) {
  Values values;
  EveryControl dialog(values);
  // After 113.10 a bare 10 means the sheet, so A0 goes there; setting 148 turns back to the first
  // page, where 10 is the name again. The unlisted stage prints as an empty line.
  EXPECT_EQ(PlayIn(dialog, R"(
    @print 20
    @print 11
    @print 13
    @print 113.10
    @set 10 A0
    @set 148 设计参数
    @set 10 二 号线
    @set 11 初步设计
    @set 12 1:100
    @set 14 1
    @set 21 350.8
    @set 23 1
    @set 24 改线
    @click 确定)"),
            "3456789.123456789\n\n1\nA1\n");
  EXPECT_EQ(accepted_, true);
  EXPECT_EQ(std::tie(values.name, values.scale, values.sheet, values.note),
            std::tuple("二 号线", "1:100", "A0", "改线"));
  // 350.8 is cut to 350 for an int, not rounded, and the second radio button stores the second
  // value of the enum.
  EXPECT_EQ(std::tie(values.stage, values.side, values.radius, values.hatched), std::tuple(1, Side::Right, 350, 1));
}

TEST_F(Form, LeavesUntouchedNumbersAndUnlistedChoicesAsTheyWere) {
  // -0.0 equals 0, so only the sign bit can show that an untouched number was written anew.
  Values values{.sheet = "B5", .north = -0.0};
  EveryControl dialog(values);
  PlayIn(dialog, "@click 1");
  EXPECT_TRUE(std::signbit(values.north));
  EXPECT_EQ(values.stage, 7);
  EXPECT_EQ(values.sheet, "B5");
}

TEST_F(Form, RefusesAnUnreadableFieldOnAnyPageAndStoresNothing) {
  // In turn: no number, an empty field, too large for a double, below the range set for the field,
  // a fraction for an integer, and too large for the short it is stored in.
  const struct {
    std::string entry, message;
  } cases[] = {
      {"20 1,5", "大地坐标X: 请输入一个数字。"},   {"20", "大地坐标X: 请输入一个数字。"},
      {"20 1e999", "大地坐标X: 请输入一个数字。"}, {"21 0", "默认圆半径: 请输入一个 1 到 1000000 之间的数字。"},
      {"22 2.5", "小数位数: 请输入一个整数。"},    {"22 40000", "小数位数: 请输入一个 -32768 到 32767 之间的整数。"},
  };
  for (const auto& [entry, message] : cases) {
    Values values;
    EveryControl dialog(values);
    // The name is changed first and the other page lies in front when OK is clicked. The refusal
    // has to leave that readable name unstored and bring back the page of the bad field, as the
    // last print shows. The click on 确定 answers the message.
    EXPECT_EQ(
        PlayIn(dialog, "@set 10 改\n@set " + entry + "\n@set 148 绘图参数\n@click 1\n@click 确定\n@print 148\n@esc"),
        message + "\n设计参数\n");
    EXPECT_EQ(accepted_, false);
    EXPECT_EQ(values.name, "主线") << entry;
  }
}

TEST_F(Form, StoresANumberThatIsTypedBackToWhatWasFirstShown) {
  double radius = 5, unreadable = NAN;
  CKfUiDialog dialog(1, "");
  dialog.form().number(10, "", radius);
  // Disabled, so its NaN must not keep readValues from succeeding.
  dialog.form().number(11, "", unreadable).setEnabled(false);
  dialog.form().button(3, "应用", [&] { EXPECT_TRUE(dialog.readValues()); });
  // 应用 stores 6, which makes the 5 typed next a change. A field that compared itself with the text
  // it first showed would count as untouched and leave 6 in place.
  PlayIn(dialog, "@set 10 6\n@click 应用\n@set 10 5\n@click 1");
  EXPECT_EQ(radius, 5);
}

TEST_F(Form, FiresHandlersForTheUserOnly) {
  CKfUiDialog dialog(1, "");
  const auto form = dialog.form();
  const auto list = form.list(15);
  const KdUiControl controls[] = {form.text(10, ""), form.choice(11, "", {}), form.check(12, ""),
                                  form.radios({{13, "a"}, {14, "b"}}), list};
  std::vector<int> fired(std::size(controls));
  // Attached before the list gets its columns and rows, so that filling it is also shown to fire
  // nothing.
  for (size_t i = 0; i < fired.size(); ++i) controls[i].onChange([&fired, i] { ++fired[i]; });
  list.setColumns({"里程"});
  list.setRows({{"1"}, {"2"}});
  for (const auto& control : controls) control.setItems({"a", "b"}).setText("a").setIndex(1).setIndex(0);
  EXPECT_THAT(fired, testing::Each(0));

  // Setting 11 to b a second time changes nothing and adds no call, so each count ends at one.
  PlayIn(dialog, "@set 10 x\n@set 11 b\n@set 11 b\n@set 12 1\n@set 14 1\n@row 15 1\n@click 1");
  EXPECT_THAT(fired, testing::Each(1));
  EXPECT_TRUE(controls[0].isEdited());
  // A text set by the program clears the mark that the user's entry left.
  EXPECT_FALSE(controls[0].setText("y").isEdited());
  EXPECT_EQ(list.selectedRow(), 1);
}

TEST_F(Form, AlignsItsFieldsAndShowsASurveyCoordinateWhole) {
  Values values{.north = 39512345.678912345};
  EveryControl dialog(values);
  const auto field = [&](int id) { return kduiFindControl(*dialog.widget(), id); };
  dialog.form().button(4, "检查", [&] {
    EXPECT_EQ(field(10)->x(), field(12)->x());
    // Field 20 shares its row with a button and 22 has a row to itself, yet both have to start at
    // the same x.
    EXPECT_EQ(field(20)->x(), field(22)->x());
    const auto* north = static_cast<QLineEdit*>(field(20));
    EXPECT_GT(north->width(), north->fontMetrics().horizontalAdvance(north->text()) + 8);
  });
  PlayIn(dialog, "@click 4\n@esc");
}

TEST_F(Form, TakesEnterForOkAndEscForCancelExceptInAPage) {
  Values values;
  EveryControl dialog(values);
  dialog.form().button(4, "按键", [&] {
    QWidget* field = kduiFindControl(*dialog.widget(), 10);
    field->setFocus();
    // If Esc in a field of a page cancelled, the dialog would end before Enter came and accepted_
    // would be false.
    QTest::keyClick(field, Qt::Key_Escape);
    QTest::keyClick(field, Qt::Key_Return);
  });
  PlayIn(dialog, "@click 4");
  EXPECT_EQ(accepted_, true);
}

TEST_F(Form, ListPadsShortRowsAndKeepsItsSelectionInView) {
  CKfUiDialog dialog(1, "");
  const auto list = dialog.form().list(113);
  list.setColumns({"名称", "里程"});
  std::vector<KdUiTexts> rows(500, {"甲"});
  // The long name stands in the last of 500 rows, so a column width taken from the first rows
  // alone would be too small.
  rows[499] = {"一个很长很长很长很长很长的车站名称", "1"};
  list.setRows(rows);
  EXPECT_EQ(list.selectedRow(), -1);
  list.selectRow(499);
  dialog.form().button(4, "检查", [&] {
    const auto& view = *static_cast<QTableView*>(list.widget());
    EXPECT_TRUE(view.viewport()->rect().contains(view.visualRect(view.currentIndex())));
    EXPECT_GT(view.columnWidth(0), view.fontMetrics().horizontalAdvance(QString::fromStdString(rows[499][0])));
  });
  EXPECT_THAT(PlayIn(dialog, "@click 4\n@print 113\n@esc"), testing::StartsWith("甲\t\n甲\t\n"));
  // The last row is 499; a number past it clears the selection instead of keeping the old one.
  list.selectRow(500);
  EXPECT_EQ(list.selectedRow(), -1);
}

TEST_F(Form, ADialogLargerThanTheScreenFitsItAndKeepsEveryFieldAndButtonInReach) {
  const QRect screen = QGuiApplication::primaryScreen()->availableGeometry();
  CKfUiDialog wide(1, "");
  wide.form().list(113, 3 * screen.width(), 200);
  CKfUiDialog tall(2, "");
  // Given its full size at once, since the fields refer to its elements and growing would move
  // them.
  std::vector<double> values(60);
  for (int row = 0; row < 60; ++row) tall.form().number(10 + row, "数值:", values[row]);
  for (CKfUiDialog* dialog : {&wide, &tall}) {
    dialog->form().button(4, "检查", [&] {
      QWidget& window = *dialog->widget();
      EXPECT_TRUE(screen.contains(window.frameGeometry()));
      QWidget* ok = kduiFindControl(window, kOkButton);
      EXPECT_TRUE(window.rect().contains(QRect(ok->mapTo(&window, QPoint()), ok->size())));
      if (dialog != &tall) return;
      QWidget* last = kduiFindControl(window, 69);
      kduiFindControl(window, 10)->setFocus();
      // The fields are 10 to 69, so 59 steps lead from the first to the last, and the focus alone
      // has to scroll that one into view. One more step leaves the fields for button 4.
      for (int tab = 0; tab < 59; ++tab) QTest::keyClick(QApplication::focusWidget(), Qt::Key_Tab);
      ASSERT_EQ(QApplication::focusWidget(), last);
      EXPECT_TRUE(window.rect().contains(QRect(last->mapTo(&window, QPoint()), last->size())));
      QTest::keyClick(last, Qt::Key_Tab);
      EXPECT_EQ(QApplication::focusWidget(), kduiFindControl(window, 4));
    });
    PlayIn(*dialog, "@click 4\n@esc");
  }
}

// Picks a point, or opens another dialog like itself.
class Picker : public CKfUiDialog {
 public:
  explicit Picker(double& x) : CKfUiDialog(1, "拾取") {
    form().number(10, "X:", x);
    form().button(3, "拾取", [this, &x] {
      // The dialog stays out of the way as long as this object lives. A pick that is given up
      // yields no point and leaves x as it was.
      const EditorInput input(*this);
      if (const auto point = kdedGetPoint("\n点:")) x = point->x;
      showValues();
    });
    form().button(4, "再开", [this, &x] {
      // The inner dialog is bound to the same x, so after its OK this one has only to show the
      // value again.
      if (Picker(x).doModal()) showValues();
    });
  }
};

TEST_F(Form, NestedDialogsHideForAPickAndComeBack) {
  double x = 0;
  Picker dialog(x);
  // Two clicks on 4 make three dialogs. The first pick is given up with @esc, the second gives x =
  // 12.5, and two OKs carry that down to the first dialog, where it is printed.
  EXPECT_THAT(PlayIn(dialog, R"(
    @click 4
    @click 4
    @click 3
    @esc
    @click 3
    12.5,7
    @click 确定
    @click 确定
    @print 10
    @click 确定)"),
              testing::EndsWith("\n12.5\n"));
  EXPECT_EQ(accepted_, true);
}

TEST_F(Form, FileDialogsAddTheExtensionAndAskBeforeReplacing) {
  std::optional<std::filesystem::path> answer;
  AddCommand("PUT", [&] { answer = kduiAskSaveFile({.extension = ".csv"}); });
  AddCommand("GET", [&] { answer = kduiAskOpenFile({.filter = "表(*.csv)"}); });
  AddCommand("DIR", [&] { answer = kduiAskFolder({}); });
  WriteWholeFile("车站.csv", "");
  std::filesystem::create_directory("项目");

  EXPECT_THAT(Play("PUT\n@file 车站\n@click 否\n@file 桥"), HasSubstr("车站.csv 已存在"));
  EXPECT_EQ(answer, folder_ / "桥.csv");
  // The part after the dot is not taken for an extension: .csv is added all the same.
  Play("PUT\n@file 1.5号线");
  EXPECT_EQ(answer, folder_ / "1.5号线.csv");
  Play("PUT\n@file 车站.csv\n@click 是");
  EXPECT_EQ(answer, folder_ / "车站.csv");
  // answer still holds the path from the last PUT, so the empty result can only come from this
  // cancel.
  Play("GET\n@file 无.csv\n@click 确定\n@click 取消");
  EXPECT_EQ(answer, std::nullopt);
  Play("GET\n@file 车站.csv");
  EXPECT_EQ(answer, folder_ / "车站.csv");
  Play("DIR\n@file 项目");
  EXPECT_EQ(answer, folder_ / "项目");
}

}  // namespace
