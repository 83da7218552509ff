/*
 * Plays scripts of clicks and typed values into the list dialog and checks what it prints, what
 * remains in the caller's records and whether it was accepted. The first tests work on plain
 * vectors and cover sorting, selection, titles, enabled buttons, import and export. The later ones
 * open the list on a stored route whose records own circles, so that cancelling, confirming and
 * undoing must treat records and entities alike. Records carry one-letter names, and a string such
 * as "ebda" therefore shows both which of them are left and in what order.
 */
#include <QTableView>
#include <QTimer>

#include "ferrana/cadutil/doc_lock.h"
#include "ferrana/cadutil/entities.h"
#include "ferrana/elements/list/cmn_list_dlg.h"
#include "korvo/app/script/gestures.h"
#include "korvo/desktop/text.h"
#include "korvo/ui/control_ids.h"
#include "tests/ferrana/elements/list/list_test.h"

namespace {

using enum ElementKind;

// Named a, b, c ...
std::vector<CSection> Stakes(const std::vector<double>& stakes) {
  std::vector<CSection> records(stakes.size());
  for (std::size_t i = 0; i < stakes.size(); ++i) {
    records[i].stake = stakes[i];
    // The letter follows the position in `stakes`, not the chainage, so a changed order after
    // sorting can be seen in the names.
    records[i].name = static_cast<char>('a' + i);
  }
  return records;
}

std::string Names(const std::vector<CSection>& records) {
  std::string names;
  for (const auto& record : records) names += record.name;
  return names;
}

class ListEditor : public ListTest {
 protected:
  // The caption of the dialog that `open` shows, and the ids of its enabled buttons.
  std::string Describe(const std::function<void()>& open) {
    std::string description;
    // The timer is set before `open` because `open` returns only once its dialog is closed. It
    // fires in the dialog's own event loop, reads the dialog and closes it, which lets `open`
    // return while `description` is still in scope.
    QTimer::singleShot(0, [&] {
      QWidget& dialog = *kduiFrontDialog();
      description = dialog.windowTitle().toStdString();
      for (const int id : {114, 115, 116, 117, 118, 119, 1, 2})
        if (kduiFindControl(dialog, id)->isEnabled()) description += " " + std::to_string(id);
      dialog.close();
    });
    open();
    return description;
  }
};

// Sorting keeps equal chainages in order: a30 b10 c20 d10 becomes b d c a with b selected. Row 3
// is a, which moves to b d a c at chainage 10 and stays selected. Adding e at 5 selects e, and the
// cancelled f leaves no trace. Row 4 is then c, and deleting it selects the new last row, a.
TEST_F(ListEditor, SortsAndKeepsTheTouchedRecordSelected) {
  auto stakes = Stakes({30, 10, 20, 10});
  const std::string selectedName = "@click 编辑\n@print 107\n@esc\n";
  EXPECT_EQ(PlayInList(stakes, StakeAddition,
                       selectedName + "@row 113 3\n@click 编辑\n@set 105 10\n@click 确定\n" + selectedName +
                           "@click 新增\n@set 105 5\n@set 107 e\n@click 确定\n" + selectedName +
                           "@click 新增\n@set 107 f\n@click 取消\n"
                           "@row 113 4\n@click 删除\n@click 否\n@click 删除\n@click 是\n" +
                           selectedName + "@click 确定"),
            "b\na\ne\n确定要删除吗?\n确定要删除吗?\na\n");
  EXPECT_EQ(Names(stakes), "ebda");
  EXPECT_EQ(stakes[0].reserved.wholeNumbers[0], 1);
  EXPECT_EQ(accepted_, true);

  // Deleting everything asks no question, and deleting or editing in an empty list does nothing.
  // Closing with @esc reports false but doesn't bring the records back; the lists of a stored
  // route, tested further down, do restore them.
  EXPECT_EQ(PlayInList(stakes, StakeAddition, "@click 全部删除\n@click 删除\n@click 编辑\n@esc"), "");
  EXPECT_TRUE(stakes.empty());
  EXPECT_EQ(accepted_, false);
}

TEST_F(ListEditor, OpensTheEditorOnADoubleClick) {
  auto stakes = Stakes({10, 20});
  CPlaneRoute route;
  CCmnListDlg dialog("", *GetElementTypeInfo(StakeAddition), stakes, route);
  const auto* list = static_cast<QTableView*>(dialog.control(113).widget());
  // A script can click only on controls, so an extra button performs the double click.
  // `visualRect` is in viewport coordinates, which is why the gesture goes to the viewport and not
  // to the view. Index 1 is the second row, b.
  dialog.form().button(900, "双击", [list] {
    gesture::doubleClick(*list->viewport(), list->visualRect(list->model()->index(1, 0)).center());
  });
  EXPECT_EQ(PlayInDialog(std::move(dialog), "@click 900\n@print 107\n@esc\n@esc"), "b\n");
}

TEST_F(ListEditor, NamesRouteAndSideAndOffersOnlyWhatTheListAllows) {
  CPlaneRoute route;
  route.name = "主线";
  auto& chains = route.fieldChains;
  EXPECT_EQ(Describe([&] { RunCmnListDlg(chains, FieldChain, &route, LinePosition::Left); }),
            "主线_左线_外业断链数据管理器 114 115 116 117 118 119 1 2");
  EXPECT_EQ(Describe([&] { RunCmnListDlg(chains, OfficeChain, &route, LinePosition::Left); }),
            "主线_内业断链数据管理器 116 118 1 2");
  EXPECT_EQ(Describe([&] { ViewElementList(route.contacts, Contact); }), "联络通道数据 118 2");
  EXPECT_EQ(Describe([&] { RunCmnTableDlg("曲线表", {"甲"}, {}); }), "曲线表 118 2");
  // Here the kind doesn't fit the list it is given, and the call must return false at once: no
  // script is running that could close a dialog.
  EXPECT_FALSE(RunCmnListDlg(chains, Bridge));
  EXPECT_FALSE(RunCmnListDlg(chains, YardLink));
}

// Office chains are not sorted by chainage: 900 stays ahead of 500. The number is the position in
// the list and the value is after minus before, 498 - 500 = -2. The second editing shows that the
// row remains selected after the first.
TEST_F(ListEditor, KeepsOfficeChainsInTheOrderOfTheirPoints) {
  auto chains = FieldChains({{900, 901}, {500, 498}});
  EXPECT_EQ(PlayInList(chains, OfficeChain, R"(
      @row 113 1
      @click 编辑
      @set 124 注
      @click 确定
      @print 113
      @click 编辑
      @print 124
      @esc
      @esc)"),
            "1\t900.0000\t901.0000\t0\t1.0000\t自动生成\t\n2\t500.0000\t498.0000\t0\t-2.0000\t自动生成\t注\n注\n");
}

TEST_F(ListEditor, ImportAppendsReplacesOrChangesNothing) {
  WriteWholeFile("good.csv", "\xEF\xBB\xBF名称,里程\n新,15\n");
  WriteWholeFile("bad.csv", "名称,里程\n新,15\n坏,inf\n");
  const std::string foreign = "文件数据类型不一致，如果导入可能造成错误，是否导入？\n",
                    failed = foreign + "导入失败！\n", done = foreign + "导入完成！\n是否删除原有数据？\n";
  const struct {
    std::string answers, printed, names;
  } cases[] = {
      {"@esc", "", "ab"},
      {"@file good.csv\n@click 否\n@click 确定", failed, "ab"},
      {"@file bad.csv\n@click 是\n@click 确定", failed + "第3行“里程”列的“inf”不是有限的数。\n", "ab"},
      {"@file good.csv\n@click 是\n@click 确定\n@click 否", done, "a新b"},
      {"@file good.csv\n@click 是\n@click 确定\n@click 是", done, "新"},
  };
  for (const auto& [answers, printed, names] : cases) {
    auto stakes = Stakes({10, 20});
    EXPECT_EQ(PlayInList(stakes, StakeAddition, "@click 导入\n" + answers + "\n@click 确定"), printed);
    EXPECT_EQ(Names(stakes), names) << answers;
  }
}

// The name t gets the ending .csv, and the comma in the title becomes a full-width one so that it
// can't split the first line. A row with one cell for two columns is written with both cells
// empty.
TEST_F(ListEditor, ExportsATableAndAsksOnceBeforeReplacingAFile) {
  const auto exportTable = [this](const std::string& answers) {
    return PlayIn(
        [] {
          RunCmnTableDlg("左/右,表", {"里程", "里程"}, {{"1", "2"}, {"3"}});
        },
        "@click 导出\n@file t\n" + answers + "\n@click 确定\n@esc");
  };
  WriteWholeFile("t.csv", "old");
  EXPECT_EQ(exportTable("@click 否"), "文件已存在，是否继续？\n导出失败！\n");
  EXPECT_EQ(ReadWholeFile("t.csv"), "old");

  EXPECT_EQ(exportTable("@click 是"), "文件已存在，是否继续？\n导出成功！\n");
  EXPECT_THAT(kdutToUtf8(ReadWholeFile("t.csv"), "GB18030"),
              testing::MatchesRegex("Type,左/右，表,Ver,.*,Name,左/右，表,Note, \r\n里程,里程\r\n1,2\r\n,\r\n"));

  // With write permission gone, the export must fail even though replacing the file was confirmed.
  std::filesystem::permissions("t.csv", std::filesystem::perms::owner_read);
  EXPECT_EQ(exportTable("@click 是"), "文件已存在，是否继续？\n导出失败！\n");
}

// The stake additions a, b and c of a stored route, each of which owns a circle.
class ManagedList : public ListTest {
 protected:
  void SetUp() override {
    ListTest::SetUp();
    CPlaneRoute route = RouteThrough({{0, 0}, {100, 0}});
    route.stakeAdditions = Stakes({10, 20, 30});
    StartWith(route);
    TqDocLockWrite lock(Drawing());
    lock.Lock();
    const CPlaneDataSvr plane(OpenMode::Write);
    for (auto& stake : plane->routes[0]->stakeAdditions) stake.drawnIds = {AddCircle({stake.stake, 0}, 1)};
    // Counted after the circles are added, so that State can give the number of missing circles as
    // a difference.
    allEntities_ = EntityCount();
  }

  // Opens the list `times` times in one command.
  void Manage(const std::string& script, int times = 1) {
    // All openings run inside a single command, so one UNDO takes back everything they did.
    const auto open = [times] {
      const CPlaneDataSvr plane(OpenMode::Write);
      CPlaneRoute& route = *plane->routes[0];
      for (int i = 0; i < times; ++i) ManageElementList(route.stakeAdditions, StakeAddition, &route);
    };
    PlayIn(open, script);
  }

  // The stored names, and how many circles are gone.
  std::string State() { return Names(StoredRoute().stakeAdditions) + std::to_string(allEntities_ - EntityCount()); }

  std::size_t allEntities_ = 0;
};

TEST_F(ManagedList, DeletedRecordsTakeTheirEntitiesAlongAndCancelBringsBothBack) {
  WriteWholeFile("new.csv", "名称\nn\n");
  const struct {
    std::string edit, state;
  } cases[] = {
      {"@click 删除\n@click 是", "bc1"},
      {"@click 全部删除", "3"},
      {"@click 导入\n@file new.csv\n@click 是\n@click 确定\n@click 是", "n3"},
      {"@click 编辑\n@set 105 99\n@click 确定\n@click 删除\n@click 是", "bc1"},
  };
  // Each edit is played twice, first cancelled and then confirmed, and the undo restores abc0 for
  // the next case. In the last case a moves to the end at 99 but stays selected, so it is a that
  // gets deleted.
  for (const auto& [edit, state] : cases) {
    Manage(edit + "\n@click 取消");
    EXPECT_EQ(State(), "abc0") << edit;
    Manage(edit + "\n@click 确定");
    EXPECT_EQ(State(), state) << edit;
    Play("UNDO");
    EXPECT_EQ(State(), "abc0") << edit;
  }
}

// The first opening deletes a, the second deletes everything and is cancelled, and the third
// deletes b. Had the cancel gone back to the start of the command, a would be there again.
TEST_F(ManagedList, CancelTakesBackOnlyItsOwnEdit) {
  Manage("@click 删除\n@click 是\n@click 确定\n@click 全部删除\n@click 取消\n@click 删除\n@click 是\n@click 确定", 3);
  EXPECT_EQ(State(), "c2");
}

}  // namespace
