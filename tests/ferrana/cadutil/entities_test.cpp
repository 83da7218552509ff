/*
 * Checks how entities are drawn, edited and erased, mostly in the fixture's drawing. A Pen draws
 * at once and may collect the ids of what it drew; Drafts record the same calls on any thread and
 * are drawn later through the same pens. Several tests build the entity that was meant by hand and
 * compare it with the one that was drawn. The rest check edits of existing entities and blocks
 * inserted from a file.
 */
#include "ferrana/cadutil/entities.h"

#include <fmt/format.h>

#include <thread>

#include "ferrana/cadutil/entity_edits.h"
#include "ferrana/cadutil/geometry.h"
#include "korvo/dxf/drawing_file.h"
#include "tests/ferrana/support/plan_test.h"
#include "tests/support/files.h"

namespace {

using testing::ElementsAre;
using Entities = PlanTest;

constexpr Layer kLines{"线", KdColor::Red}, kTexts{"字", KdColor::Cyan};

TEST_F(Entities, APenCollectsWhatItDrawsSoThatItsOwnerCanEraseIt) {
  KdDbObjectIdArray ids;
  const Pen pen = Pen(ids).On(kLines);
  // Erased at once, yet its id stays in the list, which makes EraseEntities below meet an entity
  // that is already gone.
  kddbErase(pen.Line({0, 0}, {1, 0}));
  pen.Rectangle({1, 2}, 30, 40);
  // A circle that cannot be drawn adds no id, so the list holds just the line and the rectangle.
  EXPECT_FALSE(pen.Circle({NAN, 0}, 1));
  // This pen has no list, so its circle survives the erasing. The layer exists by now and keeps
  // its first colour, red.
  Pen().On(Layer{"线", KdColor::Blue}).Circle({0, 0}, 1);

  EXPECT_EQ(ids.size(), 2);
  EXPECT_EQ(EntitiesOn<KdDbPolyline>("线").at(0)->shape.length(), 140);
  EXPECT_EQ(database_.layers().find("TQ_Layer_线")->color, KdColor::Red);

  // The id of a data entry, which is no entity: it has to leave the list without being erased.
  ids.push_back(FindDataEntry("Plane"));
  EraseEntities(ids);
  EXPECT_THAT(ids, ElementsAre());
  EXPECT_EQ(EntityCount(), 1);
  EXPECT_EQ(GetDataKind(), DataKind::Plane) << "only entities are erased";
}

// The layer must go into the database that owns the block, not into the fixture's drawing, or the
// line would name a layer that its own drawing lacks.
TEST_F(Entities, APenMakesItsLayersInTheDrawingOfItsBlock) {
  KdDbDatabase other;
  Pen(other.modelSpace()).On(kTexts).Line({0, 0}, {1, 0});
  EXPECT_EQ(other.layers().find("TQ_Layer_字")->color, KdColor::Cyan);
  EXPECT_FALSE(database_.layers().has("TQ_Layer_字"));
}

TEST_F(Entities, LabelsStackOutwardsFromTheirLine) {
  EnsureTextStyleHz(5, 1);
  const LabelPens pens(Pen(), kLines, kTexts);
  // The line runs up, so its left is towards negative x. The first label's middle lies half a text
  // height and a gap of 1 away, 1.25 + 1 = 2.25, and each further one 2.5 + 1 = 3.5 more: 2.25,
  // 5.75, 9.25.
  AddMultiLabelledLine(pens, {0, 0}, {0, 20}, 2.5, 0.8, {"a", "b", "c"}, {"d"});
  // The empty label on the left draws no text, so five texts are found in all.
  AddLabelledLine(pens, {0, 0}, {20, 0}, 2.5, 1, "", "e");

  EXPECT_EQ(EntitiesOn("线").size(), 2);
  std::vector<KdGePoint3d> places;
  for (const KdDbText* text : EntitiesOn<KdDbText>("字")) places.push_back(text->alignmentPoint);
  EXPECT_THAT(places, ElementsAre(IsAt(-2.25, 10), IsAt(-5.75, 10), IsAt(-9.25, 10), IsAt(2.25, 10), IsAt(10, -2.25)));
  EXPECT_EQ(FindText("字", "d")->style, "STYLE_HZ");
  EXPECT_DOUBLE_EQ(FindText("字", "d")->rotation, kHalfPi);
}

// Upright is towards the right, or straight up.
bool ReadsUpright(double rotation) { return std::cos(rotation) > 1e-9 || std::sin(rotation) > 1 - 1e-9; }

// Turned all the way round, in steps that also land square to the page; the text covers the same box either way.
TEST_F(Entities, APenTurnsATextThatWouldReadUpsideDownAndLeavesItWhereItWasMeant) {
  const TextAlign aligns[] = {TextAlign::LeftMiddle,
                              TextAlign::RightMiddle,
                              TextAlign::CenterBaseline,
                              TextAlign::CenterTop,
                              TextAlign::Centered,
                              {},
                              {KdTextHorzMode::Middle, KdTextVertMode::Top}};
  const KdGePoint3d at{39'512'345.678, 4'318'765.432};
  for (int step = 0; step < 24; ++step) {
    // From -180° to 165° in steps of 15°. At -90° the cosine is only about zero, which is why
    // ReadsUpright has a tolerance; that text reads straight down and is turned to 90°.
    const double rotation = step * kPi / 12 - kPi;
    for (const TextAlign& align : aligns) {
      KdDbText meant;
      meant.text = "DK12+345.678";
      // Both points are set, because it depends on the alignment which of them places the text.
      meant.position = meant.alignmentPoint = at;
      meant.horizontalMode = align.horizontal;
      meant.verticalMode = align.vertical;
      meant.rotation = rotation;

      const auto drawn = KdDbPtr<const KdDbText>(Pen().Text(meant.text, at, {meant.height, align, rotation}));
      const std::string where = fmt::format("at {}° aligned {},{}", step * 15 - 180, static_cast<int>(align.horizontal),
                                            static_cast<int>(align.vertical));
      EXPECT_TRUE(ReadsUpright(drawn->rotation)) << where;
      // The angle may differ by nothing or by half a turn, whose cosines are 1 and -1. Comparing
      // cosines also ignores whole turns.
      EXPECT_NEAR(std::cos(drawn->rotation - rotation), ReadsUpright(rotation) ? 1 : -1, 1e-9) << where;
      // Half a turn about the anchor alone would throw a left-aligned text to the other side of
      // it, so the anchoring has to change along with the angle.
      EXPECT_THAT(drawn->extents().center(), IsAt(meant.extents().center().x, meant.extents().center().y)) << where;
    }
  }
}

// Made and checked on another thread and drawn later, in their order, they come out as the pens would draw them at
// once; a line with a number that is not finite is left out by both.
TEST_F(Entities, DraftsAreDrawnAsTheirPensWouldDrawThem) {
  EnsureTextStyleHz(5, 1);
  const KdGePoint3d at{39'512'345.678, 4'318'765.432};
  const TextAlign aligns[] = {TextAlign::RightMiddle, TextAlign::Centered, TextAlign::CenterTop, {}};
  // The angles are 0, 1.7, 3.4 and 5.1 radians. The cosines of the middle two are negative, so
  // those texts have to be turned and the outer two not.
  const auto textAt = [&](std::size_t i) { return TextLayout{2.5, aligns[i], 1.7 * static_cast<double>(i)}; };
  const KdGeCurve box = PolylineThrough(std::vector{at, at + kXAxis * 9, at + kYAxis * 3}, {}, /*closed=*/true);

  KdDbObjectIdArray direct, drafted;
  const Pen lines = Pen(direct).On(kLines), texts = Pen(direct).On(kTexts).WithStyleHz();
  const KdGePoint3d nowhere{std::nan(""), 0};
  lines.Line(at, at + kYAxis * 5);
  EXPECT_FALSE(lines.Line(at, nowhere));
  for (std::size_t i = 0; i < std::size(aligns); ++i) texts.Text("右SSK1+234.500", at, textAt(i));
  lines.Curve(box);

  // Drafts name a pen by its index in the array, so these constants must keep the array's order.
  enum : std::size_t { kLinePen, kTextPen };
  const Pen pens[] = {lines, texts};
  Drafts drafts(pens);
  // The thread only records and is joined before Draw, so the drawing itself is touched by the
  // test's own thread alone. The calls come in the same order as the direct ones above, since the
  // results are compared index by index.
  std::thread([&] {
    drafts.Line(kLinePen, at, at + kYAxis * 5);
    drafts.Line(kLinePen, at, nowhere);
    for (std::size_t i = 0; i < std::size(aligns); ++i) drafts.Text(kTextPen, "右SSK1+234.500", at, textAt(i));
    drafts.Curve(kLinePen, box);
  }).join();
  std::vector<std::size_t> heard;
  drafts.Draw(drafted, [&](std::size_t pen) { heard.push_back(pen); });
  // One line, one box and the line to nowhere make 3 besides the texts: the callback hears of a
  // draft even when nothing is drawn for it.
  EXPECT_EQ(heard.size(), std::size(aligns) + 3);

  // The pens still carry the list "direct". Had Draw added to it as well, the sizes would differ.
  ASSERT_EQ(drafted.size(), direct.size());
  for (std::size_t i = 0; i < direct.size(); ++i) {
    const KdDbPtr<const KdDbEntity> meant{direct[i]}, drawn{drafted[i]};
    ASSERT_TRUE(drawn) << i;
    EXPECT_EQ(drawn->layer, meant->layer) << i;
    if (const auto* text = dynamic_cast<const KdDbText*>(meant.get())) {
      const auto& twin = dynamic_cast<const KdDbText&>(*drawn);
      EXPECT_EQ(twin.style, "STYLE_HZ");
      EXPECT_EQ(std::tie(twin.text, twin.horizontalMode, twin.verticalMode, twin.rotation),
                std::tie(text->text, text->horizontalMode, text->verticalMode, text->rotation));
      EXPECT_THAT(twin.position, IsAt(text->position.x, text->position.y)) << i;
      EXPECT_THAT(twin.alignmentPoint, IsAt(text->alignmentPoint.x, text->alignmentPoint.y)) << i;
    } else {
      const auto shapeOf = [](const KdDbEntity& curve) { return dynamic_cast<const KdDbCurve&>(curve).geometry(); };
      EXPECT_EQ(shapeOf(*drawn).vertices(), shapeOf(*meant).vertices()) << i;
    }
  }
}

// Its lines are equally wide, so that the block is a rectangle at any angle: turned, its last line comes first.
TEST_F(Entities, APenTurnsAParagraphTextAsAWhole) {
  const KdGePoint3d at{39'512'345.678, 4'318'765.432};
  // Half a turn is due for 180°, -90°, 270° and 2.0, whose cosine is negative; 0, 90° and -0.1
  // stay as they are.
  for (const double rotation : {0.0, kHalfPi, kPi, -kHalfPi, 3 * kHalfPi, -0.1, 2.0}) {
    for (int attachment = 1; attachment <= 9; ++attachment) {
      KdDbMText meant;
      meant.contents = "JD2 R-800\nR-800 JD2\n800 JD2R-";
      meant.location = at;
      meant.attachment = static_cast<KdTextAttachment>(attachment);
      meant.rotation = rotation;

      const auto drawn =
          KdDbPtr<const KdDbMText>(Pen().MText(meant.contents, at, {meant.height, meant.attachment, rotation}));
      EXPECT_TRUE(ReadsUpright(drawn->rotation)) << rotation;
      EXPECT_NEAR(std::cos(drawn->rotation - rotation), ReadsUpright(rotation) ? 1 : -1, 1e-9) << rotation;
      EXPECT_THAT(drawn->extents().center(), IsAt(meant.extents().center().x, meant.extents().center().y))
          << rotation << " attached at " << attachment;
    }
  }
}

TEST_F(Entities, EditsTouchOnlyWhatMatches) {
  // Both ends lie at the same place, so the first move fits either of them, but it may shift only
  // the start. The second fits neither and changes nothing.
  const KdDbObjectId point = AddLine({1, 1}, {1, 1});
  MoveLineEndPoint(point, {1, 1}, {5, 5});
  MoveLineEndPoint(point, {9, 9}, {7, 7});
  EXPECT_THAT(*GetLineEndPoints(point), testing::FieldsAre(IsAt(5, 5), IsAt(1, 1)));

  const KdDbObjectId polyline = AddBulgedPolylineToBlock(database_.modelSpace(), {{0, 0}, {1, 0}}, {1}, 0, "");
  // The number of vertices must stay the same, and the entity must be a polyline, as the next line
  // checks.
  EXPECT_FALSE(UpdatePolylineVertices(polyline, {{0, 0}, {1, 0}, {2, 0}}, 1));
  EXPECT_FALSE(UpdatePolylineVertices(point, {{0, 0}, {1, 0}}, 1));
  EXPECT_TRUE(UpdatePolylineVertices(polyline, {{0, 0}, {3, 4, 9}}, 1));
  // The height 9 is ignored: 3 and 4 across give 5. Had the bulge of 1 been kept, the half circle
  // would be 5 * pi / 2, about 7.85 long.
  EXPECT_EQ(KdDbPtr<const KdDbPolyline>(polyline)->shape.length(), 5) << "too few bulges are no bulges";
}

TEST_F(Entities, ABlockIsReferredToOnlyWhenItCouldBeDefined) {
  const ScratchFolder folder;
  const auto insert = [&](ExistingBlock existing) {
    return InsertBlockFromDwg(database_, folder / "frame.dxf", "TQ_frame", {.position = {100, 0}}, existing);
  };
  // The file does not exist yet. The failure must leave no empty block behind, or the next Keep
  // would refer to that one and the extents would not reach 100 + 7 = 107.
  EXPECT_FALSE(insert(ExistingBlock::Keep));
  EXPECT_EQ(Printed(), "\n插入块错误.");

  KdDbDatabase frame;
  Pen(frame.modelSpace()).Line({0, 0}, {7, 0});
  ASSERT_TRUE(kddbSaveDrawing(frame, folder / "frame.dxf"));
  EXPECT_TRUE(insert(ExistingBlock::Keep));
  EXPECT_EQ(database_.modelSpace().extents().maxX, 107);

  WriteWholeFile(folder / "frame.dxf", "damaged");
  // Keep finds the block defined and does not need the damaged file; Replace does need it. Two
  // references remain, one for each call that succeeded.
  EXPECT_TRUE(insert(ExistingBlock::Keep));
  EXPECT_FALSE(insert(ExistingBlock::Replace));
  EXPECT_EQ(EntityCount(), 2);
}

}  // namespace
