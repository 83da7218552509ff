/*
 * Plays scripts of command names, picks and typed values as a user would enter them, then checks
 * the drawing, the stored links, the printed messages and the link panel. The fixture YardCommands
 * supplies the yard lines and reads results back as plain values, so that expectations can be
 * written as short strings and lists. Commands in a test work on what earlier ones drew, so their
 * order matters. The last test plays the background command, which needs none of these helpers.
 */
#include <fmt/format.h>

#include <QWidget>

#include "ferrana/cadutil/geometry.h"
#include "ferrana/cadutil/pen.h"
#include "ferrana/cadutil/tables.h"
#include "ferrana/elements/yard/yard_link_bar.h"
#include "ferrana/plane/panel/plane_line_bar.h"
#include "korvo/dxf/drawing_file.h"
#include "tests/ferrana/support/ferrana_test.h"
#include "tests/support/drawings.h"

using testing::HasSubstr;
using testing::Not;

namespace {

class YardCommands : public FerranaTest {
 protected:
  void SetUp() override {
    FerranaTest::SetUp();
    // The window takes in the picks of the tests below. Tests that start or open another drawing
    // set a window again.
    Play("ZOOM\nW\n-50,-50\n350,100");
  }

  // Adds a line along the X axis, and another.
  void AddLines(const std::string& firstEnd, const std::string& secondStart, const std::string& secondEnd) {
    Play("AddYardLine\n0,0\n" + firstEnd + "\nAddYardLine\n" + secondStart + "\n" + secondEnd);
  }

  // Returns a copy, because the opened data goes away with the statement. A link read before a
  // command does not show what that command changed; call this again.
  static std::vector<CYardLink> Links() { return CPlaneDataSvr(OpenMode::Read)->yardLinks; }

  // The vertices of the entity that was drawn last.
  std::string Newest() const {
    // The cast to a reference throws if the newest entity is not a curve, so a wrong kind of
    // entity fails the test. The model space must not be empty.
    const KdGeCurve curve = dynamic_cast<const KdDbCurve&>(*Drawing().modelSpace().entities().back()).geometry();
    std::string text;
    // Adding 0.0 turns a negative zero into a plain one, which would otherwise print as "-0" and
    // break the string comparison.
    for (const KdGeVertex& vertex : curve.vertices())
      text += fmt::format("({:g},{:g})", vertex.point.x + 0.0, vertex.point.y + 0.0);
    return text;
  }

  // The result follows the order of the ids in the loop, and callers compare it with lists in that
  // same order. The panel must exist already, which is so once a link has been made.
  static std::vector<int> EnabledInputs() {
    std::vector<int> enabled;
    for (const int id : {227, 228, 230, 231, 229, 117, 116})
      if (g_pYardLinkBar->panel.control(id).widget()->isEnabled()) enabled.push_back(id);
    return enabled;
  }
};

using Background = FerranaTest;

}  // namespace

TEST_F(YardCommands, CopiesAndBuffersFollowThePick) {
  Drawing().currentLayer = EnsureLayer(Drawing(), "站场线", 3);
  Play("AddYardLine\n0,0\n100,0");
  // The cases run in order on one drawing. An empty distance means 5, and the side comes from the
  // last point, not from the sign: -12 still gives y = 12 for a point above. A point on the line
  // itself gives the side below. A bumper goes to the nearer end, and to the end point when the
  // pick is halfway.
  const std::pair<const char*, const char*> cases[] = {
      {"CopyYardLine\n50,0\n\n50,40", "(0,5)(100,5)"},   {"CopyYardLine\n50,0\n-12\n50,40", "(0,12)(100,12)"},
      {"CopyYardLine\n50,0\n8\n70,0", "(0,-8)(100,-8)"}, {"AddYardBumper\n20,0", "(0,1)(0,-1)"},
      {"AddYardBumper\n50,0", "(100,-1)(100,1)"},        {"AddYardBumper2\n90,5", "(104,3)(100,3)(100,7)(104,7)"},
  };
  for (const auto& [script, vertices] : cases) {
    Play(script);
    EXPECT_EQ(Newest(), vertices) << script;
  }
  for (const KdDbEntity* entity : Drawing().modelSpace().entities()) EXPECT_EQ(entity->layer, "站场线");
  // The point is a corner of the last bumper, which is a curve but not a line.
  EXPECT_THAT(Play("CopyYardLine\n104,7"), HasSubstr("选择的不是直线！"));
  EXPECT_THAT(Play("MoveYardPoint"), HasSubstr("暂未实现！"));
  EXPECT_THAT(Play("MoveYardLine"), HasSubstr("暂未实现！"));
}

TEST_F(YardCommands, AnAbandonedOrAbsurdCommandChangesNothing) {
  AddLines("300,0", "0,10", "300,10");
  // Covers escape, empty input, coordinates far out of range, picks that hit nothing, and two
  // picks on the same line. The two lines from AddLines must be all that is left after each
  // script.
  for (const char* script :
       {"AddYardLine\n0,50\n@esc", "AddYardLine\n\n", "AddYardLine\n0,50\n1e300,0", "CopyYardLine\n50,0\n@esc",
        "CopyYardLine\n50,0\n5\n\n", "CopyYardLine\n50,0\n1e300\n0,9", "AddYardBumper\n50,60", "AddYardBumper2\n@esc",
        "LinkYardLine\n50,60", "YardCrossover\n50,0\n90,60", "YardShortCrossover\n50,0\n@esc",
        "ShortLinkYardLine\n50,0\n250,0", "EditYardLink\n50,0", "DelYardLink\n\n", "RefreshYardLink"}) {
    Play(script);
    EXPECT_EQ(EntityCount(), 2u) << script;
  }
  EXPECT_TRUE(Links().empty());
  // The panel comes into being with the first link, so failed commands must leave the pointer
  // null.
  EXPECT_FALSE(g_pYardLinkBar);
}

TEST_F(YardCommands, ThePicksDecideTheKindAndTheKindThePanel) {
  using enum YardLinkKind;
  // A pick only 0.1 from an end still counts as inside the line. LinkEndEnd appears with two sets
  // of inputs: parallel lines take two arcs with a straight between them, while lines at an angle
  // take one arc and so need one radius.
  const struct {
    std::string command, firstEnd, secondStart, secondEnd, picks;
    YardLinkKind kind;
    std::vector<int> inputs;
  } cases[] = {
      {"LinkYardLine", "300,0", "0,-30", "300,120", "0.1,0\n200,70", LinkInnerInner, {227, 230, 116}},
      {"LinkYardLine", "100,0", "130,5", "300,5", "100,0\n130,5", LinkEndEnd, {230, 231, 229}},
      {"LinkYardLine", "100,0", "180,20", "300,80", "100,0\n180,20", LinkEndEnd, {230}},
      {"LinkYardLine", "300,0", "100,10", "300,10", "20,0.3\n100,10", LinkInnerEnd, {227, 230}},
      {"ShortLinkYardLine",
       "300,0",
       "0,35",
       "300,35",
       "20,0\n170,35",
       ShortLinkInnerInner,
       {227, 228, 230, 229, 117, 116}},
      {"ShortLinkYardLine", "100,0", "200,10", "300,10", "100,0\n200,10", ShortLinkEndEnd, {230, 229}},
      {"ShortLinkYardLine", "300,0", "170,30", "300,30", "20,0\n170,30", ShortLinkInnerEnd, {227, 228, 230, 229}},
      {"YardCrossover", "300,0", "0,5", "300,5", "200,0\n150,5", CrossoverLink, {227}},
      {"YardShortCrossover",
       "300,0",
       "0,16",
       "300,16",
       "20,0\n110,16",
       ShortCrossoverLink,
       {227, 228, 230, 229, 117, 116}},
  };
  for (const auto& [command, firstEnd, secondStart, secondEnd, picks, kind, inputs] : cases) {
    SCOPED_TRACE(static_cast<int>(kind));
    AddLines(firstEnd, secondStart, secondEnd);
    Play(command + "\n" + picks);
    // The undo loop at the end of each case must take back the stored link along with the
    // entities, or the next case would find two links here.
    ASSERT_EQ(Links().size(), 1u);
    EXPECT_EQ(EnabledInputs(), inputs);

    // Taken before the value changes, to show that the change alters the existing entities and
    // does not replace them.
    const KdDbObjectIdArray drawn = Links()[0].drawnIds;
    const bool hasArc = kind != CrossoverLink;
    Play(hasArc ? "@set 454.230 160.9" : "@set 454.227 7.5");
    const CYardLink link = Links()[0];
    EXPECT_EQ(link.kind, kind);
    EXPECT_EQ(link.drawnIds, drawn);
    if (hasArc)
      EXPECT_EQ(KdDbPtr<const KdDbArc>(link.Id(YardSlot::Arc1))->radius, 160);
    else
      EXPECT_EQ(Newest(), "(200,0)(162.5,5)");

    while (EntityCount() > 0 && Drawing().history().undo()) continue;
  }
}

TEST_F(YardCommands, ThePanelRebuildsOrLeavesTheLinkAloneAndFollowsUndo) {
  StartWith(RouteThrough({{0, -40}, {300, -40}}));
  Play("ZOOM\nW\n-50,-50\n350,100");
  AddLines("100,0", "200,10", "300,10");
  Play("ShortLinkYardLine\n100,0\n200,10");
  EXPECT_TRUE(g_pYardLinkBar->isVisible());
  EXPECT_FALSE(g_pPlaneLineBar->isVisible());
  // Between the arcs of a reverse curve, s² = 100² + 10² - 2·10·(R1 + R2).
  EXPECT_NEAR(std::stod(Shown("454.231")), std::sqrt(4100), 1e-9);
  // Both radii were 150, which gives 10100 - 20 · 300 = 4100. With 250 for the second it is 10100
  // - 20 · 400 = 2100.
  Play("@set 454.229 250");
  EXPECT_NEAR(std::stod(Shown("454.231")), std::sqrt(2100), 1e-9);

  Play("UNDO");
  EXPECT_EQ(Shown("454.229"), "150");
  EXPECT_NEAR(std::stod(Shown("454.231")), std::sqrt(4100), 1e-9);
  Play("REDO");
  EXPECT_EQ(Shown("454.229"), "250");

  const std::string before = DrawingBytes(Drawing());
  // With 900 the square of the straight would be 10100 - 20 · 1150, which is negative, so no such
  // link exists.
  for (const std::string radius : {"900", "0", "-150", "1e300"})
    EXPECT_THAT(Play("@set 454.230 " + radius), HasSubstr("连接失败！")) << radius;
  Play("@set 454.230 150");
  EXPECT_THAT(Play("@set 454.230 abc\n@click 确定"), HasSubstr("请输入一个数字"));
  EXPECT_EQ(Shown("454.230"), "150");
  // Comparing inside EXPECT_TRUE keeps a failure from printing two whole drawings.
  EXPECT_TRUE(DrawingBytes(Drawing()) == before);

  // Two steps suffice, one for the radius and one for the link, only if the refused values and the
  // unchanged 150 left no undo steps of their own.
  Play("UNDO\nUNDO");
  EXPECT_TRUE(Links().empty());
  EXPECT_TRUE(EnabledInputs().empty());
}

TEST_F(YardCommands, TypingIsNotDisturbedByTheRebuild) {
  AddLines("100,0", "130,5", "300,5");
  // "30." already reads as 30 and triggers a rebuild. Writing the value back as "30" would take
  // away the point while the user is still typing.
  Play("LinkYardLine\n100,0\n130,5\n@set 454.231 30.");
  EXPECT_EQ(Shown("454.231"), "30.");
  EXPECT_NEAR(GetLineEndPoints(Links()[0].Id(YardSlot::Straight))->Direction().length(), 30, 1e-9);
}

TEST_F(YardCommands, ALinkIsEditedAndDeletedAfterReopening) {
  AddLines("300,0", "100,10", "300,10");
  Play("LinkYardLine\n20,0\n100,10\n@set 454.227 8\nSAVEAS\n@file depot.dxf\nCLOSE");
  EXPECT_TRUE(PassesAudit(folder_ / "depot.dxf"));
  EXPECT_TRUE(EnabledInputs().empty());

  // The pick at 20,2 hits the mark across the turnout at 20,0.
  Play("OPEN\n@file depot.dxf\nZOOM\nW\n10,-10\n130,30\nEditYardLink\n20,2");
  EXPECT_TRUE(EnabledInputs().empty()) << "a mark does not stand for its link";
  // The leg rises 1 in 8 from 20,0, so at x = 60 it is at y = 40 / 8 = 5.
  Play("EditYardLink\n60,5");
  EXPECT_EQ(Shown("454.227"), "8");
  EXPECT_THAT(Play("@set 454.227 x"), HasSubstr("连接失败！"));
  Play("@set 454.227 9");
  // At 1 in 9 the leg meets y = 10 at x = 20 + 90 = 110. The arc ends one tangent length, radius ·
  // tan(angle / 2), beyond that corner, and the second line now starts there.
  EXPECT_THAT(GetLineEndPoints(Links()[0].Id(YardSlot::SecondLine))->start,
              IsAt(110 + 150 * std::tan(std::atan(1 / 9.) / 2), 10));
  EXPECT_EQ(EntityCount(), 9u);

  EXPECT_THAT(Play("DelYardLink\n20,2"), HasSubstr("选择的不是连接线！"));
  // A pick on a yard line brings no such message, but it deletes nothing either.
  EXPECT_THAT(Play("DelYardLink\n60,0"), Not(HasSubstr("不是")));
  EXPECT_EQ(Links().size(), 1u);
  Play("DelYardLink\n65,5");
  EXPECT_TRUE(Links().empty());
  EXPECT_EQ(EntityCount(), 2u);
  EXPECT_TRUE(EnabledInputs().empty());
}

TEST_F(YardCommands, ANewLinkClearsAwayOneThatWasPartlyErased) {
  AddLines("300,0", "100,10", "300,10");
  // The erased piece is the leg, which rises 1 in 7 from 20,0 and so passes 55,5. The second link
  // uses a different line, yet making it removes the rest of the broken one.
  Play("LinkYardLine\n20,0\n100,10\nERASE\n55,5\n\nAddYardLine\n100,-10\n300,-10\nLinkYardLine\n40,0\n100,-10");
  ASSERT_EQ(Links().size(), 1u);
  EXPECT_THAT(Links()[0].first.point, IsAt(40, 0));
  EXPECT_EQ(EntityCount(), 3u + 7u);
}

TEST_F(YardCommands, TestdragMovesByThePointOrNotAtAll) {
  Play("AddYardLine\n10,20\n100,20");
  EXPECT_THAT(Play("Testdrag\n50,20\n\n@move 30,30\n\n"), HasSubstr("原点插入"));
  // Each of these ends without a usable point, so the line must stay where it was, even after the
  // preview has followed the mouse.
  Play("Testdrag\n50,20\n\n@move 30,30\n@esc\nTestdrag\n\nTestdrag\n50,20\n\n1e300,0");
  EXPECT_EQ(Newest(), "(10,20)(100,20)");
  // The point typed is the displacement itself: 10,20 goes to 15,13. The earlier mouse position
  // adds nothing.
  Play("Testdrag\n50,20\n\n@move 30,30\n5,-7");
  EXPECT_EQ(Newest(), "(15,13)(105,13)");
}

TEST_F(Background, IsDefinedAnewAtEachInsertionAndABadFileChangesNothing) {
  KdDbDatabase site;
  // Each pass adds a line to the same file and inserts it once more, so one number serves for both
  // the insertions and the lines in the block.
  for (const std::size_t lines : {1, 2}) {
    Pen(site.modelSpace()).Line({0, 0}, {100, 10.0 * lines});
    ASSERT_TRUE(kddbSaveDrawing(site, folder_ / "site.dxf"));
    Play("InsertBG\n@file site.dxf");
    EXPECT_EQ(EntityCount(), lines);
    EXPECT_EQ(Drawing().blocks().find("TQ_bg_site")->entities().size(), lines);
  }

  Play("SAVEAS\n@file plan.dxf");
  // The file now contains the block that inserting it would define, so the block would contain
  // itself.
  std::filesystem::copy_file(folder_ / "plan.dxf", folder_ / "site.dxf",
                             std::filesystem::copy_options::overwrite_existing);
  WriteWholeFile(folder_ / "damaged.dxf", "no drawing");
  for (const std::string file : {"site.dxf", "damaged.dxf"})
    EXPECT_THAT(Play("InsertBG\n@file " + file), HasSubstr("插入块错误.")) << file;
  Play("InsertBG\n@esc");
  // Saving cleared the modified state, so a trace left by the failed insertions would show here.
  EXPECT_FALSE(Drawing().isModified());
}
