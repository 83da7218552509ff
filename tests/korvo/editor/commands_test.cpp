/*
 * Runs commands by name and checks what they leave in the drawing, the undo history and the view.
 * Two tests work on a bare command stack and a database without a window; the others use the
 * fixture, where Play runs a script of typed lines and Perform a list of steps. Several scripts
 * build on the state left by the one before, so their order matters.
 */
#include <stdexcept>

#include "korvo/editor/output.h"
#include "korvo/editor/view.h"
#include "tests/korvo/editor/editor_test.h"

using testing::ElementsAre;
using testing::HasSubstr;

using Commands = EditorTest;

TEST(CommandStack, NamesIgnoreCaseAndPrefixesAndAreTakenOnce) {
  KdEdCommandStack stack;
  ASSERT_TRUE(stack.addCommand({"A", "AddNode", "加点", 0, [] {}}));
  ASSERT_TRUE(stack.addCommand({"B", "Other", "Other", 0, [] {}}));
  // Refused although the group differs: the global name is already taken, whatever its case.
  EXPECT_FALSE(stack.addCommand({"B", "ADDNODE", "x", 0, [] {}}));
  for (const char* name : {"addnode", "_.ADDNODE", "加点"}) EXPECT_TRUE(stack.find(name)) << name;
  // A prefix alone leaves no name, and the beginning of a name is not enough.
  for (const char* name : {"", "_", "Add"}) EXPECT_FALSE(stack.find(name)) << name;

  EXPECT_FALSE(stack.removeCommand("B", "AddNode"));
  stack.removeGroup("A");
  EXPECT_FALSE(stack.find("AddNode"));
  EXPECT_TRUE(stack.removeCommand("B", "other"));
}

TEST(WithoutAWindow, OutputIsHeardPromptsAreCancelledAndMarksWork) {
  KdDbDatabase database;
  const KdDbWorkingDatabaseScope working(database);
  database.history().enable();
  KdEdTranscript transcript;

  kdutPrintf("\n里程%.1f", 2.5);
  EXPECT_EQ(transcript.take(), "\n里程2.5");
  EXPECT_TRUE(kdedGetPoint("").isCancel());
  EXPECT_TRUE(kdedSSGet().isCancel());
  kdDocManagerPtr()->sendStringToExecute("zoom a ");
  EXPECT_TRUE(kdedCommand("SAVE"));
  EXPECT_FALSE(kdedCommand("nonsense"));

  kdedCommand("_.UNDO", {"M"});
  // Appended outside any command, yet going back to the mark has to remove it.
  const auto line = database.modelSpace().append(std::make_unique<KdDbLine>());
  kdedCommand("_.UNDO", {"B"});
  EXPECT_FALSE(line.isValid());
}

TEST_F(Commands, EachIsOneUndoStepAndMarksWorkInside) {
  AddCommand("two", [] {
    AddLine({0, 0}, {1, 0});
    // Going back to the mark with B removes the line drawn after it, while E keeps it. Each run of
    // the command therefore adds two lines.
    for (const char* ending : {"B", "E"}) {
      kdedCommand("_.UNDO", {"M"});
      AddLine({0, 1}, {1, 1});
      kdedCommand("_.UNDO", {ending});
    }
  });
  AddLine({5, 5}, {6, 6});  // outside any command

  // One line plus two runs makes 5. Each undo takes back a whole run, and the zooms in between
  // neither count as a step nor discard what can be redone.
  const struct {
    const char* script;
    std::size_t entities;
  } steps[] = {{"two\ntwo", 5}, {"zoom e\nU", 3}, {"UNDO", 1}, {"zoom a\nredo", 3}, {"u\nu", 0}};
  for (const auto& [script, entities] : steps) {
    Play(script);
    EXPECT_EQ(EntityCount(), entities) << script;
  }
  EXPECT_THAT(Play("u"), HasSubstr("没有可以放弃的操作"));
}

TEST_F(Commands, QueuedStringsWaitTheirTurnAndAnswerOnlyTheirOwnPrompts) {
  std::vector<std::string> log;
  AddCommand("ask", [&] { log.push_back(kdedGetString("\n?").value_or("nothing")); });
  AddCommand("mark", [&] { log.emplace_back("mark"); });
  const auto send = [](const char* text) { return [text] { Manager().sendStringToExecute(text); }; };

  // The typed line answers the first prompt although four strings are queued by then. "own"
  // answers the ask of its own string, but the last "mark " must not answer the ask before it, so
  // that one waits for "second".
  Perform({[] { Type("ask\n"); }, send("_MARK "), send("ask own "), send("ask "), send("mark "),
           [] { Type("first one\n"); }, [] { Type("second\n"); }});
  EXPECT_THAT(log, ElementsAre("first one", "mark", "own", "second", "mark"));

  log.clear();
  // An escape in a string does cancel a waiting prompt. The last literal is split because \x1b
  // followed by an a would be read as one longer hexadecimal escape.
  Perform({send("ask "), send("\x1b\x1bmark\n"),
           send("\x1b"
                "ask \x1bmark ")});
  EXPECT_THAT(log, ElementsAre("nothing", "mark", "nothing", "mark"));
}

TEST_F(Commands, AnExceptionEndsTheCommandButNotTheProgram) {
  AddCommand("faulty", [] {
    // The line is still open for writing when the exception passes, so unwinding has to close it.
    const KdDbPtr<KdDbLine> open{AddLine({0, 0}, {1, 1}), OpenMode::Write};
    kdedDragGen({}, "", [](const KdGePoint3d&, KdGeMatrix3d&) { throw std::out_of_range("no such node"); });
  });

  EXPECT_THAT(PlayToFailure("faulty\n@move 5,5"), HasSubstr("no such node"));

  EXPECT_FALSE(Manager().currentDocument()->isWriteLocked());
  EXPECT_EQ(EntityCount(), 1);
  Play("u");
  EXPECT_EQ(EntityCount(), 0);
}

TEST_F(Commands, AnUnknownNameIsAFailure) { EXPECT_THAT(PlayToFailure("nonsense 1,2"), HasSubstr("nonsense")); }

TEST_F(Commands, ZoomFitsWindowsAndExtents) {
  AddLine({4e7, 0}, {4e7 + 5000, 10});
  // The first corner is the upper one. The window is 10 wide and 40 high around (15, 40).
  AddCommand("find", [] { kdedCommand("_.zoom", {"window", KdGePoint3d{10, 60}, KdGePoint3d{20, 20}}); });

  Play("find");
  EXPECT_EQ(kdedCurrentView().center, (KdGePoint3d{15, 40}));
  EXPECT_EQ(kdedCurrentView().height, 40);

  // A window without size moves the centre and keeps the height.
  Play("zoom\n7,7\n7,7");
  EXPECT_EQ(kdedCurrentView().center, (KdGePoint3d{7, 7}));
  EXPECT_EQ(kdedCurrentView().height, 40);

  // The width of this window overflows a double; zooming to everything still has to find the way
  // back to the line, 5000 wide plus 6 percent.
  Play("zoom\n-1e308,-1e308\n1e308,1e308\nzoom a");
  EXPECT_EQ(kdedCurrentView().center, (KdGePoint3d{4e7 + 2500, 5}));
  EXPECT_NEAR(kdedCurrentView().height * kdedViewAspect(), 5300, 1);
}

TEST_F(Commands, EraseSparesLockedLayers) {
  auto layer = std::make_unique<KdDbLayerTableRecord>();
  layer->name = "Survey";
  layer->locked = true;
  Drawing().layers().add(std::move(layer));
  const auto free = AddLine({0, 0}, {10, 0});
  Drawing().currentLayer = "Survey";
  const auto locked = AddLine({0, 5}, {10, 5});

  Play("erase\nall\n\n");

  EXPECT_FALSE(free.isValid());
  EXPECT_TRUE(locked.isValid());
}

TEST_F(Commands, ADoubleClickActsLikeACommand) {
  struct : KdEditorReactor {
    void OnDoubleClick(const KdGePoint3d& point) override {
      // The point is asked for first, so a cancelled prompt leaves the line alone.
      if (const auto end = kdedGetPoint("\n到:"); end && kddbErase(kdedSSGet(point).at(0))) AddLine(point, *end);
    }
  } reactor;
  const auto line = AddLine({9000, 0}, {9000, 100});

  kdedAddReactor(&reactor);
  Play("@dblclick 9001,50\n0,0");
  kdedRemoveReactor(&reactor);

  EXPECT_FALSE(line.isValid());
  // One undo brings the old line back and removes the new one, so both changes were a single step.
  Play("u");
  EXPECT_TRUE(line.isValid());
  EXPECT_EQ(EntityCount(), 1);
}
