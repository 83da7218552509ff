/*
 * Checks how blocks hold, find, measure and copy their entities. The DbBlocks tests build small
 * drawings with the fixtures' Block, Append and Refer, then look at extents, at searches by box
 * and at which appends are refused, above all those that would make a block contain itself. The
 * DbCopying tests move content between two databases by wblock and insert, and check what comes
 * along and which definition wins when a name exists on both sides. A refused append shows as a
 * null id, which the tests read as false.
 */
#include <functional>
#include <optional>
#include <random>
#include <thread>

#include "tests/korvo/database/fixtures.h"

namespace database_test {
namespace {

TEST(DbBlocks, AReferenceFollowsItsBlockThroughChangesAndUndo) {
  KdDbDatabase database;
  auto &model = database.modelSpace(), &outer = Block(database, "outer"), &inner = Block(database, "inner");
  Append(inner, KdDbLine({0, 0}, {2, 1}));
  Refer(outer, inner, {10, 0});
  KdDbBlockReference reference({100, 100}, outer.objectId());
  reference.rotation = kHalfPi;
  reference.scale = {2, 3, 1};
  Append(model, reference);
  database.history().enable();
  // The inner line lies at (10, 0) to (12, 1) in outer. Scaling makes that (20, 0) to (24, 3), the
  // quarter turn (0, 20) to (-3, 24), and the position adds 100 to both coordinates.
  EXPECT_THAT(Corners(model.extents()), Near({97, 120, 100, 124}));

  // Two references away from the model, (5, 0) becomes (15, 0), then (30, 0), then (0, 30), and so
  // lands at (100, 130). The search of the model must find the reference there although only inner
  // has changed.
  Append(inner, KdDbPoint({5, 0}));
  EXPECT_EQ(model.entitiesIn(KdGeExtents::around({100, 130}, 1)).size(), 1u);
  // Moving the origin to x = 1 shifts the content of inner by -1, so x now runs from 9 to 14 in
  // outer. Scaled by 2 and turned, that is y from 118 to 128.
  KdDbPtr<KdDbBlockTableRecord>(inner.objectId(), OpenMode::Write)->origin = {1, 0};
  EXPECT_THAT(Corners(model.extents()), Near({97, 118, 100, 128}));
  // No step was ended between the two edits, so one undo takes back both. Undoing the origin alone
  // would leave the point and a top edge of 130.
  database.history().undo();
  EXPECT_THAT(Corners(model.extents()), Near({97, 120, 100, 124}));
}

// The index keeps its boxes in single precision. At survey coordinates that is metres, far from its origin.
TEST(DbBlocks, FindsEntitiesByPlaceAndMeasuresThemExactlyAtSurveyCoordinates) {
  KdDbDatabase database;
  auto& model = database.modelSpace();
  std::mt19937 random(5);
  const auto near = [&](double x, double reach) { return x + std::uniform_real_distribution(-reach, reach)(random); };
  // Corners of lines, in towns a continent apart, and a few ulps beside them.
  std::vector<double> xs, ys;
  for (const auto& [townX, townY] : {std::pair(500'000.0, 3.9e7), std::pair(3.9e7, 1.5e6)}) {
    for (int i = 0; i < 40; ++i) {
      const double x = near(townX, 3), y = near(townY, 3);
      // At 3.9e7 doubles are about 7e-9 apart but floats 4 apart, so a corner and its neighbours
      // here share a float. Only a check against the exact coordinates can tell them apart.
      for (const int ulps : {0, 1, -1, 3}) {
        xs.push_back(ulps ? std::nextafter(x, ulps * 1e300) : x);
        ys.push_back(ulps > 0 ? std::nextafter(y, 1e300) : y);
      }
    }
  }
  std::vector<std::pair<KdDbObjectId, KdGeExtents>> lines;
  const std::size_t inTown = xs.size() / 2;
  for (std::size_t i = 0; i < xs.size(); ++i) {
    // Pairs each corner with another of the same town, so that no line spans the continent. With
    // 160 corners in a town, i = 161 gives 160 + 1127 % 160 = 167. Every eightieth corner meets
    // itself, which adds lines of no length.
    const std::size_t other = i / inTown * inTown + i * 7 % inTown;
    const KdGePoint3d start{xs[i], ys[i]}, end{xs[other], ys[other]};
    lines.emplace_back(Append(model, KdDbLine(start, end)), KdGeExtents::between(start, end));
  }
  KdGeExtents all;
  for (const auto& [id, box] : lines) all.add(box);
  const auto extents = model.extents();
  // Compared without a tolerance, because the extents must come from the entities' own doubles and
  // not from the rounded boxes of the index.
  EXPECT_EQ(std::vector({extents.minX, extents.minY, extents.maxX, extents.maxY}),
            std::vector({all.minX, all.minY, all.maxX, all.maxY}));

  // Boxes whose edges are corners of lines, or a step beside one.
  for (int turn = 0; turn < 400; ++turn) {
    // Even turns search the first town and odd turns the second. The distribution includes both
    // its bounds, hence inTown - 1.
    const std::size_t town = turn % 2 * inTown;
    const auto pick = [&] { return town + std::uniform_int_distribution<std::size_t>(0, inTown - 1)(random); };
    const auto a = pick(), b = pick(), c = pick(), d = pick();
    const KdGeExtents box{std::min(xs[a], xs[b]), std::min(ys[c], ys[d]), std::max(xs[a], xs[b]),
                          std::max(ys[c], ys[d])};
    // A plain scan gives the answer to compare with. It runs in the order of appending, so the
    // search must return its ids in that order too.
    KdDbObjectIdArray expected;
    for (const auto& [id, line] : lines)
      if (line.intersects(box)) expected.push_back(id);
    ASSERT_EQ(IdsOf(model.entitiesIn(box)), expected) << "turn " << turn;
  }
}

TEST(DbBlocks, NoBlockComesToContainItself) {
  KdDbDatabase database;
  auto &a = Block(database, "a"), &b = Block(database, "b"), &c = Block(database, "c");
  EXPECT_FALSE(Refer(a, a));
  Refer(a, b);
  const auto toC = Refer(b, c);
  // Would close the ring a, b, c, a, which no single block shows by itself.
  EXPECT_FALSE(Refer(c, a));
  // The rule also holds for a reference already in place. This one sits in b, and a contains b, so
  // the change is dropped and the old target stays.
  KdDbPtr<KdDbBlockReference>(toC, OpenMode::Write)->block = a.objectId();
  EXPECT_EQ(KdDbPtr<KdDbBlockReference>(toC)->block, c.objectId());

  // The source's "a" is harmless, but the target's own takes its place.
  KdDbDatabase source;
  Refer(source.modelSpace(), Block(source, "wrapper"));
  Refer(Block(source, "wrapper"), Block(source, "A"));
  database.markSaved();
  // As "c", the new block would hold wrapper, which refers to the target's a, and that leads
  // through b back to c. As "WRAPPER" it would hold itself, since block names ignore case. The
  // last name is that of the model space.
  for (const auto name : {"c", "WRAPPER", "*model_space"}) EXPECT_FALSE(database.insert(name, source)) << name;
  // A refused insert must leave nothing behind, not even blocks copied before the ring was
  // noticed.
  EXPECT_FALSE(database.isModified());
}

// An entity checked on another thread ahead of its appending is taken or refused as one checked as it is appended, and
// completed alike: the current layer and style where it names none, a missing layer created.
TEST(DbBlocks, AnEntityCheckedAheadIsAdmittedByTheSameRules) {
  KdDbDatabase database;
  auto &model = database.modelSpace(), &a = Block(database, "a"), &b = Block(database, "b");
  Refer(a, b);
  database.currentLayer = "Current";
  database.layers().ensure("Current");
  const auto text = [](std::string style) {
    KdDbText entity;
    entity.text = "x";
    entity.style = std::move(style);
    return entity;
  };
  KdDbLine onNewLayer({0, 0}, {1, 1});
  onNewLayer.layer = "New";
  // Each case holds a maker rather than an entity, because appending uses the entity up and every
  // case is appended twice, once by each way.
  const struct {
    const char* what;
    std::function<std::unique_ptr<KdDbEntity>()> make;
    KdDbBlockTableRecord& into;
    bool taken;
    const char* layer;
  } cases[] = {
      {"line",
       [] {
         return std::make_unique<KdDbLine>(KdGePoint3d{0, 0}, KdGePoint3d{1, 1});
       },
       model, true, "Current"},
      {"line on a new layer", [&] { return std::make_unique<KdDbLine>(onNewLayer); }, model, true, "New"},
      {"line off the numbers",
       [] {
         return std::make_unique<KdDbLine>(KdGePoint3d{std::nan(""), 0}, KdGePoint3d{});
       },
       model, false, ""},
      {"huge circle", [] { return std::make_unique<KdDbCircle>(KdGePoint3d{}, 1e300); }, model, false, ""},
      {"text", [&] { return std::make_unique<KdDbText>(text("")); }, model, true, "Current"},
      {"styled text", [&] { return std::make_unique<KdDbText>(text("Titles")); }, model, true, "Current"},
      {"reference to a", [&] { return std::make_unique<KdDbBlockReference>(KdGePoint3d{}, a.objectId()); }, model, true,
       "Current"},
      {"reference into b to a", [&] { return std::make_unique<KdDbBlockReference>(KdGePoint3d{}, a.objectId()); }, b,
       false, ""},
  };
  for (const auto& [what, make, into, taken, layer] : cases) {
    std::optional<KdDbCheckedEntity> checked;
    // Joined at once, so nothing runs side by side with the database. What counts is that the
    // check is made on a thread other than the appending one.
    std::thread([&] { checked.emplace(make()); }).join();
    const auto id = into.appendChecked(std::move(*checked));
    EXPECT_EQ(!id.isNull(), taken) << what;
    EXPECT_EQ(!into.append(make()).isNull(), taken) << what;
    if (!id) continue;
    const KdDbPtr<const KdDbEntity> entity(id);
    EXPECT_EQ(entity->layer, layer) << what;
    if (const auto* asText = dynamic_cast<const KdDbText*>(entity.get())) {
      // The case "text" names no style and must get the current one. The view makes this a
      // comparison of characters, where two const char pointers would compare addresses.
      EXPECT_EQ(asText->style, std::string_view(what) == "text" ? database.currentTextStyle : "Titles") << what;
    }
  }
  EXPECT_TRUE(database.layers().has("New"));
}

TEST(DbBlocks, DeepAndDoublingNestsAreMeasuredAndCopied) {
  constexpr int kDepth = 20'000;
  KdDbDatabase database;
  auto* block = &database.modelSpace();
  // Each level refers twice to the next, so the last point is reached by 2 to the power of 20,000
  // paths. Measuring and copying must handle each block once, and the depth is a test for anything
  // that recurses by level.
  for (int level = 0; level < kDepth; ++level) {
    auto& inner = Block(database, std::to_string(level));
    Refer(*block, inner);
    Refer(*block, inner, {1, 0});
    block = &inner;
  }
  Append(*block, KdDbPoint());
  // Block "0" is the outermost one, so this would close a ring through the whole chain.
  EXPECT_FALSE(Refer(*block, Block(database, "0")));

  KdDbDatabase target;
  Refer(target.modelSpace(), *KdDbPtr<KdDbBlockTableRecord>(target.insert("all", database)));
  // The rightmost path moves by 1 at each level, which puts its point at x = 20,000.
  EXPECT_THAT(Corners(target.modelSpace().extents()), Near({0, 0, kDepth, 0}));
}

TEST(DbBlocks, HugeEntitiesDoNotUpsetTheIndex) {
  KdDbDatabase database;
  auto& model = database.modelSpace();
  for (int i = 0; i < 100; ++i) {
    Append(model, KdDbPoint({1e99, -1e99}));
    Append(model, KdDbCircle({1e99, 0}, 9e98));
    Append(model, KdDbPoint({-1.0 - i, 0}));
  }
  // The ordinary points lie at -1 to -100. Both edges of the box count as inside, so -1 to -10 are
  // found, ten in all, and none of the huge ones.
  EXPECT_EQ(model.entitiesIn({-10, 0, -1, 0}).size(), 10u);
  EXPECT_FALSE(model.append(std::make_unique<KdDbPoint>(KdGePoint3d{1e100, 0}))) << "no file could give it back";
}

// A reader of a whole block takes its entities where they lie, without a copy, only while that is their drawing order.
TEST(DbBlocks, EntitiesAreReadInPlaceOnlyInDrawingOrder) {
  KdDbDatabase database;
  auto& model = database.modelSpace();
  const KdDbObjectIdArray ids{Append(model, KdDbLine({0, 0}, {1, 0})), Append(model, KdDbPoint({2, 0})),
                              Append(model, KdDbLine({3, 0}, {4, 0}))};
  // Use the returned view only after read(true). Otherwise it may look into copy, which ends with
  // the lambda.
  const auto read = [&](bool inPlace) {
    std::vector<const KdDbEntity*> copy;
    const auto entities = model.entities(copy);
    EXPECT_EQ(copy.empty(), inPlace);
    EXPECT_EQ(IdsOf({entities.begin(), entities.end()}), IdsOf(model.entities()));
    return entities;
  };
  const auto inPlace = read(true);
  EXPECT_EQ(IdsOf({inPlace.begin(), inPlace.end()}), ids);
  // Indexing, subspan and first must work on the view as on a span, so these pick the last, middle
  // and first entity.
  EXPECT_EQ(IdsOf({inPlace[2], inPlace.subspan(1)[0], inPlace.first(1)[0]}),
            (KdDbObjectIdArray{ids[2], ids[1], ids[0]}));
  EXPECT_EQ(inPlace.subspan(1).size(), 2u);

  KdDbPtr<KdDbPoint>(ids[1], OpenMode::Write)->position = {5, 0};  // which puts it at the end of the index's list
  read(false);
  EXPECT_EQ(IdsOf(model.entities()), ids);
  // Erasing the first entity does not put the other two back in order, so a copy is still needed.
  kddbErase(ids[0]);
  read(false);
  EXPECT_EQ(IdsOf(model.entities()), (KdDbObjectIdArray{ids[1], ids[2]}));
}

TEST(DbCopying, WblockBringsAlongWhatTheEntitiesUse) {
  KdDbDatabase source;
  for (const auto name : {"dashed", "unused"}) source.linetypes().ensure(name);
  source.textStyles().ensure("hz");
  KdDbPtr<KdDbLayerTableRecord>(source.layers().ensure("labels"), OpenMode::Write)->linetype = "dashed";
  KdDbPtr<KdDbLayerTableRecord>(source.layers().idAt("0"), OpenMode::Write)->color = KdColor::Red;
  Append(Block(source, "mark"), KdDbPoint());
  KdDbBlockReference reference({10, 20}, Block(source, "mark").objectId());
  reference.setFileData(std::make_shared<KdDbFileData>());
  auto& attribute = reference.attributes.emplace_back().text;
  attribute.layer = "labels";
  attribute.style = "hz";
  // The second id is null and has to be passed over, as exactly one entity is expected in the
  // copy. The line appended next is not listed and must stay behind.
  const KdDbObjectIdArray ids{Append(source.modelSpace(), reference), {}};
  Append(source.modelSpace(), KdDbLine());

  const auto copy = source.wblock(ids, {10, 5});
  ASSERT_EQ(copy->modelSpace().entities().size(), 1u);
  // The file data is shared, not duplicated, so the pointers themselves are compared.
  EXPECT_EQ(copy->modelSpace().entities()[0]->fileData().get(), reference.fileData().get());
  // The base point becomes the origin of the copy, so (10, 20) less (10, 5) gives (0, 15).
  EXPECT_THAT(Corners(copy->modelSpace().extents()), Near({0, 15, 0, 15}));
  // Nothing drawn names "dashed" directly. It is reached from the attribute through the layer
  // "labels".
  EXPECT_TRUE(copy->linetypes().has("dashed") && copy->textStyles().has("hz"));
  EXPECT_FALSE(copy->linetypes().has("unused"));
  EXPECT_EQ(copy->layers().find("0")->color, KdColor::Red);
}

TEST(DbCopying, InsertKeepsTheTargetsNamedBlocksButNotItsAnonymousOnes) {
  KdDbDatabase source, target;
  for (const auto name : {"named", "*U1"}) {
    Append(Block(source, name), KdDbPoint({1, 1}));
    Append(Block(target, name), KdDbPoint({7, 7}));
    Refer(source.modelSpace(), Block(source, name));
  }
  // Both sides define both names, with the point at 1 in the source and at 7 in the target. After
  // the move by 100, 107 shows the target's "named" in use and 101 the source's "*U1".
  target.insert(KdGeMatrix3d::translation({100, 0}), source);
  const auto entities = target.modelSpace().entities();
  EXPECT_EQ(entities.at(0)->extents().minX, 107);
  EXPECT_EQ(entities.at(1)->extents().minX, 101);
}

TEST(DbCopying, InsertDefinesABlockAnewUnderItsOldId) {
  KdDbDatabase source, target;
  Append(source.modelSpace(), KdDbCircle({}, 5));
  auto& background = Block(target, "background");
  Append(background, KdDbPoint({50, 50}));
  Refer(target.modelSpace(), background);
  // Measured before the insert as well, so that a box remembered from the old definition would
  // show up in the last check.
  EXPECT_EQ(target.modelSpace().extents().maxX, 50);
  EXPECT_EQ(target.insert("BACKGROUND", source), background.objectId());
  EXPECT_THAT(Corners(target.modelSpace().extents()), Near({-5, -5, 5, 5}));
}

}  // namespace
}  // namespace database_test
