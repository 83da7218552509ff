/*
 * Checks what prompts and selections make of typed lines, clicks and cursor moves. Most tests
 * register a command whose handler stores its answer in a local of the test, run it with Play for
 * script lines or Perform for real events, and then compare that local. The filters of kdedSSGet
 * are tested by calling it directly, without a command.
 */
#include "korvo/editor/view.h"
#include "tests/korvo/editor/editor_test.h"

using testing::ElementsAre;
using testing::HasSubstr;

namespace {

using Input = EditorTest;

// Ten significant digits are just enough for 39512345.67; the six of the overload for numbers
// would round it.
std::string Describe(const KdGePoint3d& p) { return fmt::sprintf("%.10g %.10g %.10g", p.x, p.y, p.z); }
std::string Describe(double value) { return fmt::sprintf("%.6g", value); }
// The quotes tell a text that reads "enter" from an answer that is empty.
std::string Describe(const std::string& text) { return "'" + text + "'"; }

template <class T>
std::string Describe(const KdEdInput<T>& answer) {
  return answer ? Describe(*answer) : answer.isCancel() ? "esc" : "enter";
}

}  // namespace

TEST_F(Input, TypedAnswersAreReadOrAskedForAgain) {
  std::string answer;
  AddCommand("point", [&] { answer = Describe(kdedGetPoint("\n点:")); });
  AddCommand("real", [&] { answer = Describe(kdedGetReal("\n数:")); });
  AddCommand("int", [&] { answer = Describe(kdedGetInt("\n整数:")); });
  AddCommand("angle", [&] { answer = Describe(kdedGetOrient("\n角:")); });
  AddCommand("anglefrom", [&] { answer = Describe(kdedGetOrient("\n角:", KdGePoint3d{10, 10})); });
  AddCommand("text", [&] { answer = Describe(kdedGetString("\n文字:")); });

  // The first line of a script starts the command, and each line that cannot be read must lead to
  // the same question again. In the long point case everything from "7" to "abc" is refused, and
  // 5,6 is taken. Angles are typed in degrees and come back in radians from 0 up: -90 becomes 270
  // degrees, 4.71239. Two points give an angle as well, but the second 5,5 has no direction from
  // the first, so 4,5 decides: straight left, 3.14159.
  const struct {
    const char *script, *answer;
  } cases[] = {
      {"point\n39512345.67,-4.5", "39512345.67 -4.5 0"},
      {"point\n1, 2, 3", "1 2 3"},
      {"point\n1，2", "1 2 0"},
      {"point\n7\n1,\n,1\n1,2,\n1,2,3,4\nnan,1\n1e999,0\nabc\n5,6", "5 6 0"},
      {"point\n\n", "enter"},
      {"point\n@esc", "esc"},
      {"real\n1,2\ninf\n3m\n-2.5", "-2.5"},
      {"int\n2.5\n99999999999\n12", "12"},
      {"angle\n-90", "4.71239"},
      {"angle\n5,5\n5,5\n4,5", "3.14159"},
      {"anglefrom\n10,20", "1.5708"},
      {"text\n'zoom 右线 1,2", "''zoom 右线 1,2'"},
      {"text\n\n", "enter"},
  };
  for (const auto& [script, expected] : cases) {
    Play(script);
    EXPECT_EQ(answer, expected) << script;
  }
}

TEST_F(Input, ClicksSnapAndTypedPointsDoNot) {
  AddLine({100, 100}, {900, 100});
  AddLine({500, -100}, {500, 400});
  std::vector<KdGePoint3d> points;
  AddCommand("points", [&] {
    while (const auto point = kdedGetPoint("\n点:")) points.push_back(*point);
  });

  Perform({[] { Type("points 103,102 "); },
           [] {
             Click({103, 102});
           },
           [] {
             Click({504, 97});
           },
           [] {
             Click({300, 108});
           },
           [] { Press("F3"); },
           [] {
             Click({103, 102});
           }});

  // In the order of the steps: typed and left as it is, the end of a line, the crossing of both
  // lines, the nearest point of a line, and the raw click once F3 has turned snapping off.
  const KdGePoint3d expected[] = {{103, 102}, {100, 100}, {500, 100}, {300, 100}, {103, 102}};
  ASSERT_EQ(points.size(), std::size(expected));
  for (std::size_t i = 0; i < points.size(); ++i) EXPECT_TRUE(points[i].isEqualTo(expected[i])) << i;
}

TEST_F(Input, ThePickBoxFollowsTheZoom) {
  AddLine({0, 0}, {100, 0});
  const auto nearer = AddLine({0, 5}, {100, 5});
  // Starts as cancelled, so a value or an Enter found later must come from the command.
  auto pick = KdEdInput<KdEdPick>::cancel();
  AddCommand("pick", [&] { pick = kdedEntSel("\n选择:"); });

  Play("pick\n50,3");
  ASSERT_TRUE(pick);
  EXPECT_EQ(pick->id, nearer);
  EXPECT_EQ(pick->point, (KdGePoint3d{50, 3}));

  // At first 50,3 is 3 units from one line and 2 from the other, and the nearer one wins. In a
  // window 20 by 15 units the box covers less of the drawing, and the same point reaches neither
  // line.
  Play("zoom w 40,-5 60,10\npick\n50,3");
  EXPECT_TRUE(pick.isEnter());
}

TEST_F(Input, SelectionWindowsDependOnTheirDirection) {
  const auto inside = AddLine({100, 100}, {200, 100}), crossing = AddLine({100, 200}, {900, 200});
  const auto apart = AddLine({0, 900}, {100, 900});
  KdDbObjectIdArray chosen;
  AddCommand("select", [&] { chosen = kdedSSGet().value_or(KdDbObjectIdArray{}); });

  // From left to right a window takes what lies wholly inside, from right to left also what it
  // crosses. Single picks keep the order in which they were made, and picking an entity twice
  // lists it once. Escape gives up what was picked before it.
  const struct {
    const char* answers;
    KdDbObjectIdArray chosen;
  } cases[] = {{"0,0\n400,400\n\n", {inside}},
               {"400,400\n0,0\n\n", {inside, crossing}},
               {"50,900\n150,100\n50,900\n\n", {apart, inside}},
               {"all\n\n", {inside, crossing, apart}},
               {"50,900\n@esc", {}}};
  for (const auto& [answers, expected] : cases) {
    Play(std::string("select\n") + answers);
    EXPECT_EQ(chosen, expected) << answers;
  }
}

TEST_F(Input, FiltersCombine) {
  const auto addOn = [this](const char* layer, double y) {
    auto line = std::make_unique<KdDbLine>(KdGePoint3d{0, y}, KdGePoint3d{10, y});
    line->layer = layer;
    return Drawing().modelSpace().append(std::move(line));
  };
  const auto low = addOn("Road", 0), high = addOn("Road", 50), rail = addOn("Rail", 1);

  EXPECT_THAT(kdedSSGet({.layer = "ROAD"}), ElementsAre(low, high));
  // The box spans y from -1 to 2, which takes in the lines at 0 and 1 but not the one at 50. It is
  // narrower than the lines, so they cross it without lying inside.
  EXPECT_THAT(kdedSSGet({.crossing = KdGeExtents{4, -1, 6, 2}}), ElementsAre(low, rail));
  EXPECT_THAT(kdedSSGet({.crossing = KdGeExtents{4, -1, 6, 2},
                         .accepts = [](const KdDbEntity& entity) { return entity.layer != "Road"; }}),
              ElementsAre(rail));
}

TEST_F(Input, ADragSnapsToTheDrawingButNotToItsPreviews) {
  AddLine({1000, 1000}, {1200, 1000});
  std::vector<KdGePoint3d> seen;
  AddCommand("drag", [&] {
    const KdDbObjectIdArray dragged{AddLine({0, 0}, {500, 500})};
    kdedDragGen(dragged, "", [&](const KdGePoint3d& cursor, KdGeMatrix3d&) {
      // Added during the first call, this line is a preview too. The move to 702,303 passes close
      // to its end at 700,300 and must not snap to it, just as 502,503 must not snap to the
      // dragged line. The line from before the command still attracts 1003,1002.
      if (seen.empty()) AddLine({700, 0}, {700, 300});
      seen.push_back(cursor);
    });
  });

  Play("drag\n@move 502,503\n@move 702,303\n@move 1003,1002\n@move 90000,-7.25\n3,4");

  const KdGePoint3d expected[] = {{502, 503}, {702, 303}, {1000, 1000}, {90000, -7.25}, {3, 4}};
  ASSERT_EQ(seen.size(), std::size(expected));
  for (std::size_t i = 0; i < seen.size(); ++i) EXPECT_TRUE(seen[i].isEqualTo(expected[i])) << i;
}

TEST_F(Input, ATransparentCommandLeavesThePromptStanding) {
  std::string answer;
  AddCommand("point", [&] { answer = Describe(kdedGetPoint("\n点:")); });

  // The zoom runs inside the prompt, which the centre 5,5 of its window proves below. Erase is
  // refused there with a message, and the prompt still takes 1,2.
  EXPECT_THAT(Play("point\n'zoom w 0,0 10,10\n'erase\n1,2"), HasSubstr("需要一个点"));

  EXPECT_EQ(answer, "1 2 0");
  EXPECT_EQ(kdedCurrentView().center, (KdGePoint3d{5, 5}));
}
