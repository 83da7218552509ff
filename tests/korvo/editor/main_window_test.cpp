// The canvas and the command line under real keys and mouse events.
#include <QApplication>
#include <QBackingStore>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QMenuBar>
#include <QTest>

#include "korvo/app/application.h"
#include "korvo/editor/view.h"
#include "korvo/ui/dialog.h"
#include "korvo/ui/main_window.h"
#include "tests/korvo/editor/editor_test.h"

using testing::ElementsAre;

namespace {

using MainWindow = EditorTest;

std::string FieldText() { return kduiMainWindow()->commandField().text().toStdString(); }

}  // namespace

// On an empty line Enter and a blank both repeat the last command.
TEST_F(MainWindow, ABlankIsEnterExceptInATextAndRepeatsTheLastCommand) {
  std::vector<std::string> answers;
  AddCommand("name", [&] {
    if (kdedGetInt("\n号:")) answers.push_back(kdedGetString("\n名:").value_or(""));
  });

  // The blank after "name" and the one after 1 act as Enter, while the one in "a b" belongs to the
  // text. A lone Enter and the blank before 3 start the command again. In the last step the first
  // Enter repeats it and the second leaves the number unanswered, so nothing is added.
  Perform({[] { Type("name 1 "); }, [] { Type("a b\n"); }, [] { Type("\n"); }, [] { Type("2 "); }, [] { Type("c\n"); },
           [] { Type(" 3\n"); }, [] { Type("d\n"); }, [] { Type("\n\n"); }});

  EXPECT_THAT(answers, ElementsAre("a b", "c", "d"));
}

TEST_F(MainWindow, ABlankRepeatsAButtonsCommandButNotWhatAPanelSendsByItself) {
  std::string runs;
  // The name is captured by value, because the loop's variable is gone when the command runs.
  for (const std::string name : {"a", "b"}) AddCommand(name, [&runs, name] { runs += name; });
  // Though b ran last, the blank repeats a: text sent with a leading escape is remembered for
  // repeating, and "_b" is not.
  Perform({[] { Manager().sendStringToExecute("\033a "); }, [] { Manager().sendStringToExecute("_b "); },
           [] { Type(" "); }});
  EXPECT_EQ(runs, "aba");
}

TEST_F(MainWindow, TheFieldCompletesAndRecalls) {
  for (const char* name : {"DelNode", "NodeList", "AddNode"}) AddCommand(name, [] {});
  std::vector<std::string> seen;
  // Keys and looks share one step, so the field has to change within the key press itself, without
  // waiting for a tick.
  const auto pressAndLook = [&](std::initializer_list<const char*> keys) {
    for (const char* key : keys) {
      Press(key);
      seen.push_back(FieldText());
    }
  };

  Perform({[] { Type("node"); },
           [&] {
             // The name that begins with "node" comes first, then those that contain it in
             // alphabetical order, and the fourth Tab goes round to the start. Return runs the
             // command and empties the field.
             pressAndLook({"Tab", "Tab", "Tab", "Tab", "Return"});
           },
           [] { Type("redo "); },
           [&] {
             // The newest entry is "redo", with NodeList before it. The third Up stays at the
             // oldest entry, Down returns to "redo", and Esc empties the field.
             pressAndLook({"Up", "Up", "Up", "Down", "Esc"});
           }});

  EXPECT_THAT(seen, ElementsAre("NodeList", "AddNode", "DelNode", "NodeList", "",  //
                                "redo", "NodeList", "NodeList", "redo", ""));
}

TEST_F(MainWindow, DeleteErasesTheSelectionAndShortcutsTakeItBack) {
  const auto picked = AddLine({0, 0}, {500, 0}), spared = AddLine({0, 300}, {500, 300});
  const auto boxed = AddLine({0, 600}, {500, 600});

  // The first click picks a line. The second hits nothing and so opens a window, which the third
  // closes around the lines at 300 and 600. The click with Shift takes the one at 300 out again,
  // so Del erases two of the three.
  Perform({[] {
             Click({250, 0});
           },
           [] {
             Click({-100, 200});
           },
           [] {
             Click({700, 700});
           },
           [] {
             Click({250, 300}, true);
           },
           [] { Press("Del"); }});
  EXPECT_THAT((std::array{picked.isValid(), spared.isValid(), boxed.isValid()}), ElementsAre(false, true, false));

  // One undo brings back both lines. Esc drops the new selection, so Del finds nothing to erase,
  // and it must not spoil the redo that follows, which leaves one line.
  Perform({[] { Press("Ctrl+Z"); }, [] { Click({250, 0}); }, [] { Press("Esc"); }, [] { Press("Del"); }});
  EXPECT_EQ(EntityCount(), 3);
  Perform({[] { Press("Ctrl+Y"); }});
  EXPECT_EQ(EntityCount(), 1);
}

TEST_F(MainWindow, ShortcutsWorkAgainOnceAMessageIsAnswered) {
  AddCommand("tell", [] { kduiMessageBox("已完成"); });
  AddLine({0, 0}, {500, 0});
  Play("tell\n@click 确定");
  Perform({[] {
    // Checked first, so that a window left inactive by the message is not mistaken for an undo
    // that failed.
    ASSERT_EQ(QApplication::activeWindow(), kduiMainWindow());
    Press("Ctrl+Z");
  }});
  EXPECT_EQ(EntityCount(), 0);
}

TEST_F(MainWindow, AQuickDragClosesItsWindowAndASlipAnswersOnlyOnePrompt) {
  // Press and release lie far apart with no move between them, as when the mouse is quicker than
  // its events.
  const auto drag = [] {
    auto& window = *kduiMainWindow();
    QTest::mousePress(&window.canvas(), Qt::LeftButton, {}, window.canvasPosition({0, 0}).toPoint());
    QTest::mouseRelease(&window.canvas(), Qt::LeftButton, {}, window.canvasPosition({700, 700}).toPoint());
  };
  int points = 0;
  AddCommand("points", [&] {
    while (kdedGetPoint("\n点:")) ++points;
  });
  // A point prompt takes the press as its answer. The release at 700,700 must not answer the next
  // prompt of the loop, or two points would be counted.
  Perform({[] { Type("points "); }, drag});
  EXPECT_EQ(points, 1);

  AddLine({200, 300}, {500, 300});
  // Without a command the press opens a selection window and the release closes it around the
  // line. The same has to hold below in the selection prompt of erase, where Return then ends the
  // selection.
  Perform({drag, [] { Press("Del"); }});
  EXPECT_EQ(EntityCount(), 0);
  AddLine({200, 300}, {500, 300});
  Perform({[] { Type("erase "); }, drag, [] { Press("Return"); }});
  EXPECT_EQ(EntityCount(), 0);
}

TEST_F(MainWindow, ThePromptStandsBesideTheFieldAlsoInADragWithoutWords) {
  AddCommand("place", [] {
    // Of a prompt with several lines, the label shows the last one.
    kdedGetPoint("\n说明\n起点:");
    // With an empty prompt the drag still needs words beside the field, and a general request for
    // a point takes their place.
    kdedDragGen({}, "", [](const KdGePoint3d&, KdGeMatrix3d&) {});
  });
  std::vector<std::string> seen;
  const auto look = [&] {
    seen.push_back(kduiMainWindow()->findChild<QLabel*>("commandPrompt")->text().toStdString());
  };
  Perform({[] { Type("place "); }, look, [] { Type("0,0 "); }, look, [] { Press("Esc"); }, look});
  EXPECT_THAT(seen, ElementsAre("起点:", "指定点:", "命令:"));
}

TEST_F(MainWindow, WheelAndPanKeepThePointUnderTheMouse) {
  auto& window = *kduiMainWindow();
  const KdGePoint3d point{300, 1200};
  const auto before = window.canvasPosition(point);

  // An angle delta of 240 is two notches of a common wheel at 120 each. Each notch divides the
  // height of the view by 1.25, so 2000 becomes 1280.
  QWheelEvent wheel(before, {}, {}, {0, 240}, Qt::NoButton, {}, Qt::NoScrollPhase, false);
  QApplication::sendEvent(&window.canvas(), &wheel);
  EXPECT_DOUBLE_EQ(kdedCurrentView().height, 2000 / 1.25 / 1.25);
  EXPECT_LT((window.canvasPosition(point) - before).manhattanLength(), 1e-6);

  const QPointF shift(40, -25);
  // No release is sent: the view has to follow while the middle button is still down.
  for (const auto& [type, at] : {std::pair{QEvent::MouseButtonPress, before}, {QEvent::MouseMove, before + shift}}) {
    QMouseEvent event(type, at, at, Qt::MiddleButton, Qt::MiddleButton, {});
    QApplication::sendEvent(&window.canvas(), &event);
  }
  EXPECT_LT((window.canvasPosition(point) - before - shift).manhattanLength(), 1e-6);
}

TEST_F(MainWindow, ChangesAndDragsShowWhileTheCommandRuns) {
  AddCommand("place", [] {
    const KdDbObjectIdArray line{AddLine({0, 500}, {400, 500})};
    kdedGetPoint("\n点:");
    kdedDragGen(line, "", [](const KdGePoint3d& cursor, KdGeMatrix3d& shown) {
      // The matrix moves what is shown and not the entity itself, so after Esc the line appears at
      // its old place.
      shown = KdGeMatrix3d::translation(cursor - KdGePoint3d{});
    });
  });
  std::vector<std::pair<bool, bool>> seen;
  // The first point is the middle of the line where it was added, the second the same middle moved
  // by 800,600.
  const auto look = [&] { seen.emplace_back(ShowsSomethingAt({200, 500}), ShowsSomethingAt({1000, 1100})); };

  Perform({look, [] { Type("place "); }, look, [] { Type("0,0 "); },
           [] {
             Move({800, 600});
           },
           look, [] { Press("Esc"); }, look});

  using Pair = std::pair<bool, bool>;
  // Before the command nothing shows. At the prompt the new line is there although its command has
  // not ended. During the drag it shows at the cursor's place and not at its own, and after Esc it
  // is back.
  EXPECT_THAT(seen, ElementsAre(Pair{false, false}, Pair{true, false}, Pair{false, true}, Pair{true, false}));
}

TEST_F(MainWindow, WhatADragAddsIsDraggedToo) {
  KdDbObjectId preview;
  AddCommand("place", [&] {
    kdedDragGen({}, "", [&](const KdGePoint3d& cursor, KdGeMatrix3d& shown) {
      // Each call replaces the line of the call before, at the same base position. No entity is
      // handed to the drag at its start, so the matrix has to reach those that the callback adds.
      kddbErase(preview);
      preview = AddLine({0, 500}, {400, 500});
      shown = KdGeMatrix3d::translation(cursor - KdGePoint3d{});
    });
  });
  Perform({[] { Type("place "); },
           [] {
             Move({100, 100});
           },
           [] {
             Move({800, 600});
           },
           [] {
             // The middle 200,500 moved by 800,600 gives 1000,1100. A line at 200,500 would mean
             // that the new preview was drawn without the matrix.
             EXPECT_TRUE(ShowsSomethingAt({1000, 1100}) && !ShowsSomethingAt({200, 500}));
           },
           [] { Press("Esc"); }});
}

TEST_F(MainWindow, MovingTheCrosshairDoesNotPaintTheDrawingAgain) {
  const auto line = AddLine({0, 500}, {400, 500});
  // Changed behind the database's back, the line would show at its new place only if it were painted again.
  const auto moveUnnoticed = [&] {
    // The line now runs from 0,500 to 400,1500, with its middle at 200,1000 instead of 200,500.
    KdDbPtr<KdDbLine> { line } -> end = {400, 1500};
  };

  Perform({moveUnnoticed,
           [] {
             Move({1200, 1200});
           },
           [] {
             // This point lies on the vertical hair, 60 units from the cursor, and proves that the
             // crosshair did move. The next two checks show that the line kept its old pixels.
             EXPECT_TRUE(ShowsSomethingAt({1200, 1260}));
             EXPECT_TRUE(ShowsSomethingAt({200, 500}));
             EXPECT_FALSE(ShowsSomethingAt({200, 1000}));
           }});
}

// The window's own pixels hold the frame, which the canvas does not keep, and it puts back what the cursor covered.
TEST_F(MainWindow, ShowsWhatAFreshPaintingShowsAsTheCursorMovesSelectsAndSnaps) {
  // Many slanted lines that cross each other give the cursor something to cover and to put back at
  // nearly any place.
  for (int i = 0; i < 40; ++i) AddLine({i * 37.0, 0}, {1500 - i * 11.0, 1400 - i * 23.0});
  auto text = std::make_unique<KdDbText>();
  text->position = {300, 700};
  text->text = "桩K12+345";
  text->height = 60;
  Drawing().modelSpace().append(std::move(text));
  const auto painted = [] {
    auto& canvas = kduiMainWindow()->canvas();
    // A grab renders the canvas anew, while Screen holds what the moves before it have left
    // behind. Images of different formats do not compare equal, so both are converted.
    return canvas.grab().toImage().convertToFormat(QImage::Format_RGB32);
  };
  const auto shows = [&](const char* after) {
    EXPECT_EQ(Screen().convertToFormat(QImage::Format_RGB32), painted()) << "after " << after;
  };
  const auto moves = [&](std::initializer_list<KdGePoint3d> points) {
    // The capture copies the list but not the points behind it, which live until the end of the
    // full expression. So moves has to be called inside the call of Perform, as below, and its
    // result must not be kept in a variable.
    return [points] {
      for (const auto& point : points) Move(point);
    };
  };

  Perform({moves({{100, 100}, {120, 90}, {700, 705}, {700, 700}}), [&] { shows("moves"); },
           // A selection window grows from a corner, and snaps show their markers.
           [] {
             Click({50, 1300});
           },
           moves({{400, 900}, {900, 300}}), [&] { shows("a window"); },
           [] {
             // This closes the window. The next move goes to 37,2, close to the start of the
             // second line at 37,0.
             Click({1000, 200});
           },
           moves({{37, 2}, {400, 400}}), [&] { shows("a selection"); }, [] { Press("Esc"); },
           moves({{0, 0}, {1500, 1400}}), [&] { shows("the selection's end"); }, [] { Type("ZOOM 0,0 800,800 "); },
           moves({{200, 200}}), [&] { shows("a zoom"); }});
}

// Where the window's own pixels hold the frame, a move of the mouse paints the cursor alone, also in a prompt, which
// refreshes the window at each move.
TEST_F(MainWindow, MovingTheCrosshairPaintsOnlyTheCursor) {
  AddCommand("point", [] { kdedGetPoint("\n点:"); });
  AddLine({0, 500}, {400, 500});
  auto& window = *kduiMainWindow();
  // Set behind the canvas's back, a pixel stays only if the canvas leaves it alone.
  const auto mark = [&] {
    // The cast holds only while the window's backing store paints into a QImage.
    auto& pixels = static_cast<QImage&>(*window.backingStore()->paintDevice());
    // The backing store covers the whole window, so the position on the canvas is mapped to the
    // window first.
    const auto at = window.canvas().mapTo(&window, window.canvasPosition({200, 500}).toPoint());
    pixels.setPixel(at, 0xffff00ff);
  };
  const auto marked = [] {
    return Screen().pixel(kduiMainWindow()->canvasPosition({200, 500}).toPoint()) == 0xffff00ff;
  };

  // The mark sits on the middle of the line, away from the hairs of both cursor positions.
  // Painting the line again would wipe it out, and so would clearing the whole canvas.
  Perform({[] { Move({1000, 1000}); }, mark, [] { Move({1200, 1200}); }, [&] { EXPECT_TRUE(marked()); }});
  Perform({[] { Type("point "); },
           [] {
             Move({1000, 1000});
           },
           mark,
           [] {
             Move({1200, 1200});
           },
           [&] { EXPECT_TRUE(marked()) << "in a prompt"; }, [] { Press("Esc"); }});
}

namespace {

QStringList RecentEntries() {
  QStringList entries;
  QMenu* file = kduiMainWindow()->menuBar()->findChildren<QMenu*>().value(0);
  // Sent by hand, the signal lets the menu fill in its entries as if it were being opened.
  emit file->aboutToShow();
  for (const QAction* action : file->actions())
    if (action->text().startsWith('&') && action->text().at(1).isDigit()) entries.append(action->text());
  return entries;
}

QString Title() { return kduiMainWindow()->windowTitle(); }

}  // namespace

TEST_F(MainWindow, TheTitleAndTheFileMenuShowTheDrawingsAlsoAfterARestart) {
  AddCommand("draw", [] { AddLine({0, 0}, {1, 1}); });
  const auto checkTitle = [](const char* wanted) {
    // The title may change a little after the drawing does, so waiting events are handled first.
    QApplication::processEvents();
    EXPECT_EQ(Title(), wanted);
  };
  checkTitle("图形1 - Korvo");
  Play("draw");
  checkTitle("图形1* - Korvo");
  Play("SAVEAS\n@file a&b.dxf");
  checkTitle("a&b.dxf - Korvo");
  // OPEN goes back to the first drawing, which then gets a change of its own. The title has its
  // star again, yet c.dxf stays at the head of the list. In the menu the "&" of the file's name is
  // doubled, since a single one marks the shortcut key.
  Play("NEW\nSAVEAS\n@file c.dxf\nOPEN\n@file a&b.dxf\ndraw");
  checkTitle("a&b.dxf* - Korvo");
  // Going back to a drawing that is open already opens nothing.
  EXPECT_THAT(RecentEntries(), ElementsAre("&1 c.dxf", "&2 a&&b.dxf"));

  Play("CLOSE\n@click 否\nCLOSE");
  // The old application has to be gone before the next is built; a plain assignment would build
  // the new one while the old still lives.
  application_.reset();
  application_ = std::make_unique<KdApplication>(KdApplication::Options{.headless = true});
  application_->start();
  EXPECT_THAT(RecentEntries(), ElementsAre("&1 c.dxf", "&2 a&&b.dxf"));

  for (QAction* action : kduiMainWindow()->menuBar()->findChildren<QMenu*>().value(0)->actions())
    if (action->text() == "&2 a&&b.dxf") action->trigger();
  Play("#");
  checkTitle("a&b.dxf - Korvo");
  // Opening a file from the list moves it to the front, and the numbers follow the new order.
  EXPECT_THAT(RecentEntries(), ElementsAre("&1 a&&b.dxf", "&2 c.dxf"));
}
