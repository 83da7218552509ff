// The links are judged by the entities in the drawing, by following them as a train would.
#include <random>

#include "ferrana/cadutil/geometry.h"
#include "ferrana/cadutil/pen.h"
#include "ferrana/elements/yard/link_construction.h"
#include "tests/ferrana/support/plan_test.h"

namespace {

using enum YardLinkKind;
using Creator = KdDbObjectIdArray (*)(const YardLinePick&, const YardLinePick&);

// The arctangent of 1/7: a turnout that moves 1 aside for 7 along.
const double kTurnout7 = 0.141897054604;  // 8.130102°
constexpr char kFailed[] = "\n连接失败！";

// A pick that equals start or end exactly stands for that end; other picks lie inside the line.
// Draw makes this distinction, so the points must not be rounded on the way.
struct Track {
  KdGePoint3d start, end, picked;
};

struct Layout {
  const char* name;
  Creator create;
  Track first, second;
};

// The layout as it might also have been drawn: either line the other way, mirrored, and askew at survey coordinates.
std::vector<Layout> VariantsOf(const Layout& layout) {
  const KdGeMatrix3d mirror = KdGeMatrix3d::scaling({1, -1, 1});
  // The rotation applies first, then the shift. At 38 million a double has steps of about 7e-9, so
  // the checks need tolerances well above that.
  const KdGeMatrix3d survey = KdGeMatrix3d::translation({38512345.678, 3412345.678}) * KdGeMatrix3d::rotation(2.2);
  std::vector<Layout> variants;
  for (const KdGeMatrix3d& place : {KdGeMatrix3d{}, mirror, survey, survey * mirror}) {
    // Reversing swaps the ends but leaves the pick where it is. The pick goes through the same
    // matrix as the ends, so a pick that equalled an end still equals it exactly.
    const auto placed = [&](const Track& track, bool reversed) {
      return Track{place * (reversed ? track.end : track.start), place * (reversed ? track.start : track.end),
                   place * track.picked};
    };
    // The two bits of the number reverse the first and the second line, which gives 4 variants for
    // each of the 4 places, 16 in all.
    for (const int reversed : {0, 1, 2, 3})
      variants.push_back(
          {layout.name, layout.create, placed(layout.first, reversed & 1), placed(layout.second, reversed & 2)});
  }
  return variants;
}

// Gives an empty curve if the id cannot be opened as a curve, so the checks that follow fail on
// its geometry.
KdGeCurve CurveOf(KdDbObjectId id) {
  const KdDbPtr<const KdDbCurve> curve{id};
  return curve ? curve->geometry() : KdGeCurve();
}

// The angle between the way of a train and a yard line, when the train comes from the line or goes on along it.
double AngleToLine(const KdGeVector3d& way, const KdGeCurve& line, const KdGePoint3d& point) {
  // A point off the line gives half a turn, which matches neither of the angles that callers
  // expect.
  if (!line.distAtPoint(point)) return kPi;
  // At an end the line goes on in one direction only, so a track that doubles back shows up as a
  // large angle.
  if (point.isEqualTo(line.startPoint())) return way.angleTo(line.endPoint() - point);
  if (point.isEqualTo(line.endPoint())) return way.angleTo(line.startPoint() - point);
  // Inside the line a train may go either way, so the smaller of the two angles counts.
  const double angle = way.angleTo(line.endPoint() - line.startPoint());
  return std::min(angle, kPi - angle);
}

// Expects a track without gap, kink or loop from the first yard line to the second, and gives its pieces' lengths.
std::vector<double> Follow(const CYardLink& link) {
  std::vector<double> lengths;
  // This must be the place where the link leaves the first line, which can differ from the pick.
  // For the "diverging ends" layout the lines meet at x = 40 and the tangent is 150 · tan(0.4636 /
  // 2) = 35.4, so the arc starts at x = 4.6, not at the picked origin.
  KdGePoint3d at = link.first.point;
  KdGeVector3d way;
  for (const YardSlot slot : {YardSlot::Leg1, YardSlot::Arc1, YardSlot::Straight, YardSlot::Arc2, YardSlot::Leg2}) {
    // A kind uses only some of the slots. The order of the list is the order of travel, and the
    // lengths come back in it.
    if (!link.Id(slot)) continue;
    const KdGeCurve piece = CurveOf(link.Id(slot));
    // A piece may be drawn in either direction, so the end nearer to the train is taken as its
    // beginning.
    const bool forwards = piece.startPoint().distanceTo(at) <= piece.endPoint().distanceTo(at);
    // Here s runs along the way of the train. On a piece drawn the other way it is counted from
    // the far end, and the direction is turned round.
    const auto wayAt = [&](double s) {
      return forwards ? piece.firstDerivAtDist(s).value() : -piece.firstDerivAtDist(piece.length() - s).value();
    };
    EXPECT_LT(at.distanceTo(forwards ? piece.startPoint() : piece.endPoint()), 1e-6);
    // The first piece has no predecessor, so it is measured against the first line, looking back
    // from the link onto it. A leg leaves at the turnout angle; an arc must leave without a kink.
    if (lengths.empty())
      EXPECT_NEAR(AngleToLine(-wayAt(0), CurveOf(link.Id(YardSlot::FirstLine)), at),
                  slot == YardSlot::Leg1 ? kTurnout7 : 0, 1e-7);
    else
      EXPECT_LT(way.angleTo(wayAt(0)), 1e-7);
    // An arc of half a turn or more would be a loop, even if it joined its neighbours smoothly.
    if (const KdDbPtr<const KdDbArc> arc{link.Id(slot)}) {
      EXPECT_LT(piece.length(), kPi * arc->radius);
    }

    at = forwards ? piece.endPoint() : piece.startPoint();
    way = wayAt(piece.length());
    lengths.push_back(piece.length());
  }

  const KdGeCurve secondLine = CurveOf(link.Id(YardSlot::SecondLine));
  EXPECT_TRUE(secondLine.distAtPoint(at));
  // A crossover simply ends where it meets the second line, at an angle that depends on how that
  // line lies.
  if (link.kind != CrossoverLink) {
    EXPECT_NEAR(AngleToLine(way, secondLine, at), link.Id(YardSlot::Leg2) ? kTurnout7 : 0, 1e-7);
  }
  return lengths;
}

void ExpectLengths(const std::vector<double>& actual, const std::vector<double>& expected) {
  // ASSERT leaves only this function, so the caller goes on. The check must come first, as the
  // loop reads both vectors by the same index.
  ASSERT_EQ(actual.size(), expected.size());
  for (std::size_t i = 0; i < actual.size(); ++i) EXPECT_NEAR(actual[i], expected[i], 1e-3) << "piece " << i;
}

class YardLinks : public PlanTest {
 protected:
  // A failure must have changed nothing.
  std::optional<CYardLink> Create(const Layout& layout) {
    const YardLinePick first = Draw(layout.first), second = Draw(layout.second);
    const std::size_t entities = EntityCount();
    const KdDbObjectIdArray drawn = layout.create(first, second);
    EXPECT_EQ(EntityCount(), entities + drawn.size());

    // Takes the links out of the drawing data, so that the next call in the same test counts only
    // its own. The entities stay in the drawing, which is why they are counted relative to the
    // number before.
    const auto links = std::exchange(CPlaneDataSvr(OpenMode::Write)->yardLinks, {});
    EXPECT_EQ(links.size(), drawn.empty() ? 0u : 1u);
    // On success the lines may have been lengthened or shortened. After a refusal their ends are
    // compared exactly, without tolerance.
    if (!links.empty()) return links.front();
    for (const auto& [id, track] : {std::pair(first.line, layout.first), std::pair(second.line, layout.second)})
      EXPECT_TRUE(GetLineEndPoints(id)->start == track.start && GetLineEndPoints(id)->end == track.end);
    return std::nullopt;
  }

  static void ExpectRebuildsTheSame(const CYardLink& link) {
    // Measured before the rebuild, because the rebuild works on the same entities and the old
    // lengths could not be read afterwards.
    const std::vector<double> lengths = Follow(link);
    const auto rebuilt = BuildYardLink(link);
    ASSERT_TRUE(rebuilt);
    // Equal ids show that the rebuild reused the entities instead of drawing new ones.
    EXPECT_TRUE(rebuilt->kind == link.kind && rebuilt->slotIds == link.slotIds && rebuilt->drawnIds == link.drawnIds);
    ExpectLengths(Follow(*rebuilt), lengths);
  }

 private:
  // Gives the line, the point and whether the point lies inside the line, which decides between a
  // turnout and a plain join.
  static YardLinePick Draw(const Track& track) {
    return {Pen().Line(track.start, track.end), track.picked, track.picked != track.start && track.picked != track.end};
  }
};

// Both lie on the X axis and are picked at the origin.
constexpr Track kThrough{{-300, 0}, {600, 0}, {0, 0}}, kEnding{{-300, 0}, {0, 0}, {0, 0}};

constexpr Track From(const KdGePoint3d& start, const KdGePoint3d& end) { return {start, end, start}; }

}  // namespace

TEST_F(YardLinks, EveryKindJoinsItsLinesHoweverTheyWereDrawn) {
  // The lengths follow the order of travel and can be checked by hand. For "turnout to a parallel"
  // the leg would reach y = 10 at x = 70 after 70.711; less the tangent 150 · tan(kTurnout7 / 2) =
  // 10.660 that leaves 60.051, and the arc is 150 · 0.141897 = 21.285. For "reverse curve" each
  // arc turns by 0.12787, and 300 · (1 - cos) + 20 · sin gives the offset of 5.
  const struct {
    Layout layout;
    YardLinkKind kind;
    std::size_t entities;
    std::vector<double> lengths;
  } cases[] = {
      {{"diverging turnouts", LinkYardLines, kThrough, {{0, -30}, {400, 170}, {200, 70}}},
       LinkInnerInner,
       5,
       {90.455, 69.547, 56.296}},
      {{"converging turnouts", LinkYardLines, kThrough, {{100, 55}, {500, -5}, {300, 25}}},
       LinkInnerInner,
       5,
       {171.482, 22.333, 107.982}},
      {{"square turnouts", LinkYardLines, kThrough, {{200, 150}, {200, 350}, {200, 250}}},
       LinkInnerInner,
       5,
       {83.345, 235.619, 69.203}},
      {{"reverse curve", LinkYardLines, kEnding, From({30, 5}, {330, 5})}, LinkEndEnd, 11, {19.181, 20, 19.181}},
      {{"reverse curve, ends abreast", LinkYardLines, kEnding, From({0, 5}, {300, 5})},
       LinkEndEnd,
       11,
       {19.181, 20, 19.181}},
      {{"diverging ends", LinkYardLines, kEnding, From({80, 20}, {280, 120})}, LinkEndEnd, 5, {69.547}},
      {{"converging ends", LinkYardLines, kEnding, From({40, 10}, {340, -50})}, LinkEndEnd, 5, {29.609}},
      {{"square ends", LinkYardLines, kEnding, From({100, 100}, {100, 400})}, LinkEndEnd, 5, {235.619}},
      {{"an end straight ahead", LinkYardLines, kEnding, From({60, 0}, {260, 100})}, LinkEndEnd, 5, {69.547}},
      {{"a sharp corner", LinkYardLines, kEnding, From({300, 100}, {0, 500})}, LinkEndEnd, 5, {332.145}},
      {{"turnout to a parallel", LinkYardLines, kThrough, From({100, 10}, {300, 10})},
       LinkInnerEnd,
       7,
       {60.051, 21.285}},
      {{"turnout to a diverging line", LinkYardLines, kThrough, From({150, 50}, {350, 150})},
       LinkInnerEnd,
       7,
       {46.369, 48.263}},
      {{"turnout to a converging line", LinkYardLines, kThrough, From({150, 30}, {450, 0})},
       LinkInnerEnd,
       7,
       {168.969, 36.235}},
      {{"turnout to a square line", LinkYardLines, kThrough, From({200, 100}, {200, 400})},
       LinkInnerEnd,
       7,
       {71.936, 214.335}},
      {{"turnout at an end", LinkYardLines, kEnding, {{-100, 10}, {300, 10}, {100, 10}}},
       LinkInnerEnd,
       7,
       {60.051, 21.285}},
      {{"short, parallel turnouts", ShortLinkYardLines, kThrough, {{-50, 35}, {350, 35}, {150, 35}}},
       ShortLinkInnerInner,
       13,
       {20, 21.858, 70.63, 21.858, 20}},
      {{"short, converging turnouts", ShortLinkYardLines, kThrough, {{0, 50}, {400, 10}, {200, 30}}},
       ShortLinkInnerInner,
       13,
       {20, 4.349, 138.768, 19.299, 20}},
      {{"short, reverse", ShortLinkYardLines, kEnding, From({100, 10}, {300, 10})},
       ShortLinkEndEnd,
       11,
       {18.267, 64.031, 18.267}},
      {{"short, one way", ShortLinkYardLines, kEnding, From({200, 60}, {400, 210})},
       ShortLinkEndEnd,
       11,
       {39.938, 114.018, 56.587}},
      {{"short, swinging out first", ShortLinkYardLines, kEnding, From({200, 2}, {400, 102})},
       ShortLinkEndEnd,
       11,
       {17.972, 97.76, 87.519}},
      {{"short, converging", ShortLinkYardLines, kEnding, From({200, 20}, {400, -30})},
       ShortLinkEndEnd,
       11,
       {26.515, 112.621, 63.262}},
      {{"short, about turn", ShortLinkYardLines, kEnding, From({0, 400}, {-200, 400})},
       ShortLinkEndEnd,
       11,
       {235.619, 100, 235.619}},
      {{"short, turnout to an end", ShortLinkYardLines, kThrough, From({150, 30}, {350, 30})},
       ShortLinkInnerEnd,
       13,
       {20, 15.567, 80.878, 36.852}},
      {{"short, turnout at an end", ShortLinkYardLines, kEnding, {{-50, -10}, {350, 70}, {150, 30}}},
       ShortLinkInnerEnd,
       13,
       {20, 9.959, 121.42, 1.634}},
      {{"crossover", CrossoverYardLines, kThrough, {{-140, 5}, {260, 5}, {60, 5}}}, CrossoverLink, 1, {35.355}},
      {{"crossover to a converging line", CrossoverYardLines, kThrough, {{-100, 30}, {300, -10}, {100, 10}}},
       CrossoverLink,
       1,
       {83.189}},
      {{"short crossover", ShortCrossoverYardLines, kThrough, {{-110, 16}, {290, 16}, {90, 16}}},
       ShortCrossoverLink,
       13,
       {20, 11.765, 27.939, 11.765, 20}},
  };
  for (const auto& [layout, kind, entities, lengths] : cases) {
    // Turning, mirroring and shifting keep lengths, so one row of numbers holds for all variants
    // of a layout.
    for (const Layout& variant : VariantsOf(layout)) {
      SCOPED_TRACE(layout.name);
      const auto link = Create(variant);
      ASSERT_TRUE(link);
      EXPECT_EQ(link->kind, kind);
      EXPECT_EQ(link->drawnIds.size(), entities);
      ExpectLengths(Follow(*link), lengths);
      ExpectRebuildsTheSame(*link);
    }
  }
  EXPECT_EQ(Printed(), "");
}

TEST_F(YardLinks, ALinkThatDoesNotFitIsRefused) {
  // Rows without advice expect the failure message alone. In "the arc starts before the turnout"
  // the leg reaches y = 1 after 7.07, less than the tangent of 10.66. In "the reverse curve uses
  // up the line" the curve needs about 58.1 along the axis, but the second line ends at 50. In
  // "too short a gap between ends" the square of the straight would be 30² + 5² - 2 · 5 · 300,
  // which is negative.
  const struct {
    Layout layout;
    std::string advice;
  } cases[] = {
      {{"parallel, both inside", LinkYardLines, kThrough, {{0, 5}, {300, 5}, {90, 5}}},
       "\n请尝试用站场渡线命令进行连接！"},
      {{"the arc ends beyond the line", LinkYardLines, kThrough, From({50, 40}, {200, 40})},
       "\n两直线相距太远，不适合普通连接！"},
      {{"the arc starts before the turnout", LinkYardLines, kThrough, From({50, 1}, {200, 1})}},
      {{"the arc ends before a line that keeps its length", LinkYardLines, kEnding, {{90, 5}, {300, 5}, {100, 5}}}},
      {{"no room for the arc between the turnouts", LinkYardLines, kThrough, {{20, -5}, {20, 95}, {20, 10}}}},
      {{"the second end lies behind", LinkYardLines, kEnding, From({-20, 5}, {300, 5})}},
      {{"parallel ends that face the same way", LinkYardLines, kEnding, From({50, 5}, {-300, 5})}},
      {{"ends in line", LinkYardLines, kEnding, From({50, 0}, {300, 0})}},
      {{"too far aside for a reverse curve", LinkYardLines, kEnding, From({50, 700}, {900, 700})}},
      {{"the reverse curve uses up the line", LinkYardLines, kEnding, From({10, 5}, {50, 5})}},
      {{"the corner uses up the first line", LinkYardLines, From({0, 0}, {-30, 0}), From({20, 40}, {20, 400})}},
      {{"too short a gap between ends", ShortLinkYardLines, kEnding, From({30, 5}, {300, 5})}},
      {{"too short a gap after the leg", ShortLinkYardLines, kThrough, From({25, 5}, {300, 5})}},
      {{"too short a gap between legs", ShortCrossoverYardLines, kThrough, {{0, 5}, {300, 5}, {30, 5}}}},
      {{"a loop", ShortLinkYardLines, kEnding, From({200, 50}, {100, 50})}},
      {{"a turnout that faces back from an end", LinkYardLines, kEnding, {{-300, 10}, {0, 10}, {-100, 10}}}},
      {{"abreast of a turnout", ShortLinkYardLines, kThrough, From({0, 400}, {-300, 400})}},
      {{"abreast of a crossover", CrossoverYardLines, kThrough, {{-300, 5}, {300, 5}, {0, 5}}}},
      {{"a crossover that misses the line", CrossoverYardLines, kThrough, {{0, 5}, {30, 5}, {20, 5}}}},
      {{"a line that runs away from the crossover",
        CrossoverYardLines,
        kThrough,
        {{-100, -40}, {100, 60}, {0.2, 10.1}}}},
  };
  for (const auto& [layout, advice] : cases) {
    for (const Layout& variant : VariantsOf(layout)) {
      SCOPED_TRACE(layout.name);
      // Create also checks that the refusal left no entity or link behind and did not move the
      // lines.
      EXPECT_FALSE(Create(variant));
      EXPECT_EQ(Printed(), advice + kFailed);
    }
  }
}

TEST_F(YardLinks, AnyLayoutGivesASoundLinkOrNone) {
  // The fixed seed and the engine, whose sequence the standard lays down, give the same layouts on
  // each run, so the traced index is enough to find a failing one.
  std::mt19937 random(5);
  // Dividing by 2^32 maps the 32-bit number to 0 up to but not including 1. The library's
  // distributions would give results that differ between implementations.
  const auto between = [&](double low, double high) { return low + (high - low) * (random() / 0x1p32); };
  int built = 0;
  for (int i = 0; i < 2000; ++i) {
    const KdGePoint3d point{between(-100, 400), between(-200, 200)};
    // Every fifth line runs parallel to the X axis, a case that random angles would hardly ever
    // hit.
    const KdGeVector3d along = KdGeVector3d::polar(i % 5 == 0 ? 0 : between(-kPi, kPi), 400);
    const bool firstInside = random() % 2, secondInside = random() % 2;
    const Creator create = random() % 2 ? LinkYardLines : ShortLinkYardLines;
    // With the pick inside, the line reaches 400 to both sides of it; otherwise it starts at the
    // pick.
    const Track second{secondInside ? point - along : point, point + along, point};

    SCOPED_TRACE(i);
    // A refusal is as good as a link here: Create checks that it changed nothing. A link must be a
    // smooth track both before and after a rebuild.
    if (const auto link = Create({"", create, firstInside ? kThrough : kEnding, second})) {
      ExpectRebuildsTheSame(*link);
      ++built;
    }
  }
  // Without this the test would also pass if nearly all layouts were refused.
  EXPECT_GT(built, 300);
}

TEST_F(YardLinks, MarksStandAtTheTurnoutAndOutsideTheArc) {
  const auto link = Create({"", LinkYardLines, kThrough, From({100, 10}, {300, 10})});
  ASSERT_TRUE(link);
  // The leg meets y = 10 at x = 70, and the arc ends one tangent length further, at about 80.66.
  // The second line, drawn from x = 100, is lengthened back to that point.
  const double arcEnd = 70 + 150 * std::tan(kTurnout7 / 2);
  // The arc bends from rising to level, so its centre lies below and the outside is up: the mark
  // goes from y = 10 to 12, and the bar lies across its tip, 2 to each side.
  const struct {
    YardSlot slot;
    KdGePoint3d start, end;
  } marks[] = {{YardSlot::TurnoutMark1, {0, -2.1}, {0, 2.1}},
               {YardSlot::Arc1SecondMark, {arcEnd, 10}, {arcEnd, 12}},
               {YardSlot::Arc1SecondBar, {arcEnd - 2, 12}, {arcEnd + 2, 12}},
               {YardSlot::SecondLine, {arcEnd, 10}, {300, 10}}};
  for (const auto& [slot, start, end] : marks) {
    const LineEnds line = GetLineEndPoints(link->Id(slot)).value();
    EXPECT_TRUE(line.start.isEqualTo(start) && line.end.isEqualTo(end)) << static_cast<int>(slot);
  }
}

TEST_F(YardLinks, ARebuildKeepsLooksAndReplacesErasedPiecesButNeedsItsLines) {
  auto link = Create({"", ShortLinkYardLines, kEnding, From({100, 10}, {300, 10})});
  ASSERT_TRUE(link);
  // The opened entity is closed at the end of the statement, before the rebuild opens it again.
  KdDbPtr<KdDbEntity>(link->Id(YardSlot::Arc1), OpenMode::Write)->color = KdColor::Red;
  kddbErase(link->Id(YardSlot::Straight));
  link->second.arcRadius = 200;

  link = BuildYardLink(*link);
  ASSERT_TRUE(link);
  // With radii of 150 and 200 the straight is the root of 100² + 10² - 20 · 350 = 3100, about
  // 55.68. The link must store the new value, and the piece at index 1, between the arcs, must
  // have that length.
  EXPECT_NEAR(link->intermediateStraight, Follow(*link).at(1), 1e-9);
  // The erased straight is drawn anew and listed again, so the count is that of a complete link.
  EXPECT_EQ(link->drawnIds.size(), 11u);
  EXPECT_EQ(KdDbPtr<const KdDbEntity>(link->Id(YardSlot::Arc1))->color, KdColor::Red);

  // The start moves 2 aside, so the line no longer passes through the point where the link joined
  // it.
  KdDbPtr<KdDbLine>(link->Id(YardSlot::SecondLine), OpenMode::Write)->start = {100, 12};
  EXPECT_FALSE(BuildYardLink(*link));
  kddbErase(link->Id(YardSlot::SecondLine));
  EXPECT_FALSE(BuildYardLink(*link));
}
