/*
 * Drives the application with scripts and steps to test opening, saving, closing and switching
 * documents. The fixture registers itself as a reactor for documents and for the editor and notes
 * each event in heard_, so tests can compare the order of events as well as the resulting tabs and
 * files. File names are relative, and the lines after a command in a script answer its dialogs.
 */
#include "korvo/app/application.h"
#include "korvo/dxf/drawing_file.h"
#include "korvo/editor/view.h"
#include "korvo/ui/dialog.h"
#include "korvo/ui/dock_bar.h"
#include "korvo/ui/main_window.h"
#include "tests/korvo/editor/editor_test.h"

using testing::ElementsAre;
using testing::HasSubstr;

namespace {

class Documents : public EditorTest, KdApDocManagerReactor, KdEditorReactor {
 protected:
  Documents() {
    Manager().addReactor(this);
    kdedAddReactor(this);
    AddCommand("draw", [] { AddLine({0, 0}, {100, 100}); });
  }
  // Both registrations hold a pointer to this fixture and have to end with it.
  ~Documents() override {
    Manager().removeReactor(this);
    kdedRemoveReactor(this);
  }

  static std::vector<std::string> Titles() {
    std::vector<std::string> titles;
    for (const auto* document : Manager().documents()) titles.push_back(document->title());
    return titles;
  }
  static std::size_t EntitiesInFile(const char* path) {
    return (*kddbReadDrawing(path))->modelSpace().entities().size();
  }

  std::vector<std::string> heard_;

 private:
  void documentBecameCurrent(KdApDocument& document) override { heard_.push_back("current " + document.title()); }
  void documentRestored(KdApDocument&) override { heard_.emplace_back("restored"); }
  void OnBeginSave(KdDbDatabase&, const std::filesystem::path& path) override {
    // Looks at the disk when the event arrives, before the save has put anything there.
    heard_.emplace_back(exists(path) ? "replacing" : "creating");
  }
  void OnSaveComplete(KdDbDatabase&, const std::filesystem::path& path) override {
    heard_.push_back("saved " + path.filename().string());
  }
};

}  // namespace

TEST_F(Documents, ReactorsFollowADrawingThroughItsLife) {
  // The second save asks for no name, and OPEN returns to the tab that already holds the file.
  // CLOSE therefore leaves only 图形2.
  Play("draw\nSAVE\n@file 平面\nu\nredo\nsave\nNEW\nOPEN\n@file 平面.dxf\nCLOSE");

  EXPECT_THAT(heard_, ElementsAre("current 图形1", "creating", "saved 平面.dxf", "restored", "restored", "replacing",
                                  "saved 平面.dxf", "current 图形2", "current 平面.dxf", "current 图形2"));
  EXPECT_THAT(Titles(), ElementsAre("图形2"));
  EXPECT_EQ(EntitiesInFile("平面.dxf"), 1);
}

TEST_F(Documents, ClosingAsksAboutUnsavedChanges) {
  // The third refusal agrees to save but then leaves the file dialog. Each round draws one more
  // line, so three are there in the end.
  for (const char* refusal : {"@click 取消", "@esc", "@click 是\n@esc"}) {
    Play(std::string("draw\nCLOSE\n") + refusal);
    EXPECT_THAT(Titles(), ElementsAre("图形1")) << refusal;
  }
  // The line drawn after reopening is discarded, so the file keeps three. The last drawing has its
  // only line undone and closes without a question.
  Play("CLOSE\n@click 是\n@file a.dxf\nOPEN\n@file a.dxf\ndraw\nCLOSE\n@click 否\ndraw\nu\nCLOSE");

  EXPECT_THAT(Titles(), ElementsAre("图形3"));
  EXPECT_EQ(EntitiesInFile("a.dxf"), 3);
}

TEST_F(Documents, AFailedSaveKeepsTheDrawingOpenAndModified) {
  std::filesystem::create_directory("gone");
  Play("SAVEAS\n@file gone/a.dxf\ndraw");
  std::filesystem::remove_all("gone");

  EXPECT_THAT(PlayToFailure("CLOSE\n@click 是"), HasSubstr("图形未能保存"));

  EXPECT_THAT(Titles(), ElementsAre("a.dxf"));
  EXPECT_TRUE(Drawing().isModified());
  // The save was announced, but no completion may follow a failure.
  EXPECT_EQ(heard_.back(), "creating");
}

TEST_F(Documents, BadFilesAndOpenTargetsAreRefused) {
  WriteWholeFile("bad.dxf", "not a drawing");
  EXPECT_THAT(PlayToFailure("OPEN\n@file bad.dxf"), HasSubstr("图形未能打开"));
  // Agreeing to replace the file does not help while another tab has it open.
  EXPECT_THAT(PlayToFailure("draw\nSAVE\n@file a.dxf\nNEW\nSAVE\n@file a.dxf\n@click 是"), HasSubstr("另一个标签页"));

  EXPECT_THAT(Titles(), ElementsAre("a.dxf", "图形2"));
  EXPECT_EQ(EntitiesInFile("a.dxf"), 1);
}

TEST_F(Documents, ADrawingOpensAtItsStoredViewOrElseAtItsExtents) {
  KdDbDatabase side;
  side.modelSpace().append(std::make_unique<KdDbCircle>(KdGePoint3d{5e5, 3e6}, 50));
  ASSERT_TRUE(kddbSaveDrawing(side, "side.dxf"));

  Play("OPEN\n@file side.dxf");
  EXPECT_TRUE(kdedCurrentView().center.isEqualTo({5e5, 3e6}));
  // The circle is 100 high, and the extents get a margin of 6 percent.
  EXPECT_NEAR(kdedCurrentView().height, 106, 1e-6);

  Play("zoom 0,0 2,30\nSAVE\nCLOSE\nOPEN\n@file side.dxf");
  EXPECT_EQ(kdedCurrentView().center, (KdGePoint3d{1, 15}));
  EXPECT_EQ(kdedCurrentView().height, 30);
}

// While the command runs, no other document can be opened. Its "draw " stays with the drawing it
// was sent from, and the function handed to the application context runs after the command, so the
// two draws sent there go to the newly opened drawing.
TEST_F(Documents, TheApplicationContextComesAfterTheCommand) {
  ASSERT_TRUE(kddbSaveDrawing(*std::make_unique<KdDbDatabase>(), "profile.dxf"));
  auto& plan = Drawing();
  AddCommand("profile", [&] {
    EXPECT_FALSE(Manager().openDocument("profile.dxf"));
    Manager().executeInApplicationContext([] {
      EXPECT_TRUE(Manager().openDocument("profile.dxf"));
      Manager().sendStringToExecute("draw draw ");
    });
    Manager().sendStringToExecute("draw ");
    EXPECT_EQ(&Drawing(), &plan);
  });

  Play("profile");

  EXPECT_EQ(plan.modelSpace().entities().size(), 1);
  EXPECT_EQ(EntityCount(), 2);
}

TEST_F(Documents, AnotherDocumentGetsItsOwnUndoStepUnderALock) {
  auto& first = *Manager().currentDocument();
  // Inside a command, setting the current document only redirects the work: heard_ shows no switch
  // to the first drawing.
  AddCommand("visit", [&] {
    Manager().lockDocument(first);
    Manager().setCurrentDocument(first);
    AddLine({0, 0}, {1, 1});
    Manager().unlockDocument(first);
    // Each unlock needs a lock of its own, so the second one fails.
    EXPECT_EQ(Manager().unlockDocument(first), ErrorStatus::LockViolation);
  });

  Play("NEW\nvisit\nvisit");

  EXPECT_NE(Manager().currentDocument(), &first);
  EXPECT_THAT(heard_, ElementsAre("current 图形1", "current 图形2"));
  // Two visits added two lines; one undo takes back only the later one.
  ASSERT_TRUE(first.database().history().undo());
  EXPECT_EQ(first.database().modelSpace().entities().size(), 1);
}

TEST_F(Documents, ChoosingATabCancelsTheCommandAndHandsInThePanelFirst) {
  CKfUiPanel panel(900);
  // Leaving the field queues a command, which shows which document is current at that moment.
  const auto field = panel.form().text(1, "半径:").onLeave([] { Manager().sendStringToExecute("draw "); });
  CKdUiDockControlBar bar("面板", "test");
  bar.setPanel(panel);
  bar.setVisible(true);
  std::vector<bool> cancelled;
  AddCommand("twice", [&] {
    for (int i = 0; i < 2; ++i) cancelled.push_back(kdedGetPoint("\n点:").isCancel());
  });
  Play("NEW");
  auto& second = Drawing();

  // The click on the tab first takes the focus from the field, so "draw " goes to the second
  // drawing. Both prompts of the waiting command are then cancelled, the line is drawn there, and
  // only after that does the first drawing become current.
  Perform({[] { Type("twice "); }, [&] { field.setFocus(); }, [] { Type("450"); }, [] { ClickTab(0); },
           [&] { EXPECT_EQ(application_->state(), KdApplication::State::Idle); }});

  EXPECT_THAT(cancelled, ElementsAre(true, true));
  EXPECT_EQ(second.modelSpace().entities().size(), 1);
  EXPECT_EQ(Manager().currentDocument()->title(), "图形1");
  EXPECT_EQ(EntityCount(), 0);
}

TEST_F(Documents, QuittingAsksForEachChangedDrawing) {
  // The drawing in the middle is unchanged and gets no question. Cancelling at the last one keeps
  // all three open, also the one already answered with no.
  Play("draw\nNEW\nNEW\ndraw\nQUIT\n@click 否\n@click 取消");
  EXPECT_FALSE(application_->isQuitting());
  EXPECT_EQ(Titles().size(), 3);

  Play("QUIT\n@click 是\n@file first.dxf\n@click 否");
  EXPECT_TRUE(application_->isQuitting());
  EXPECT_EQ(EntitiesInFile("first.dxf"), 1);
}

TEST_F(Documents, TheCloseBoxUnwindsAWaitingCommand) {
  bool returned = false;
  AddCommand("wait", [&] {
    // Queued, so that the window is closed from the event loop while the prompt below is waiting.
    QMetaObject::invokeMethod(
        kduiMainWindow(), [] { kduiMainWindow()->close(); }, Qt::QueuedConnection);
    // The second prompt must not wait again once the window is closing; otherwise the command
    // would never return and run would not end.
    returned = kdedGetPoint("\n点:").isCancel() && kdedGetReal("\n数:").isCancel();
  });
  Manager().sendStringToExecute("wait ");

  EXPECT_EQ(application_->run(), 0);
  EXPECT_TRUE(returned);
}
