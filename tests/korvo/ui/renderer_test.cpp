/*
 * Compares pictures of small drawings with expected pixels, or with a second picture that has to
 * come out equal in another way: from a fresh renderer, entity by entity, on another number of
 * threads, or from another kind of entity. The base classes supply the drawing, and a test mostly
 * keeps one renderer while the drawing changes, so what the renderer holds between pictures is
 * tested along with the painting. Random drawings use fixed seeds, so a failure can be repeated.
 */
#include "korvo/ui/renderer.h"

#include <random>

#include "korvo/ui/render/palette.h"
#include "tests/support/sketch.h"
#include "tests/support/window_test.h"

namespace {

constexpr QRgb kRed = 0xffff0000, kYellow = 0xffffff00, kGreen = 0xff00ff00, kWhite = 0xffffffff;
constexpr QRgb kEmpty = KdRender::kBackground;

// In the first view these are the coordinates of pixels, whose centres lie at whole numbers.
KdGePoint3d At(double x, double y) { return {39'512'000.5 + x, 4'318'000.5 + y}; }

class Renderer : public WindowTest, public Sketch {
 protected:
  const QImage& Picture() { return renderer_.picture(viewport_); }

  // The point has to lie within the picture. Its position is cut to whole numbers: At(10, 20) lies
  // at 10.5, 179.5 in the first view and so reads column 10, row 179.
  QRgb ColorAt(const KdGePoint3d& point) {
    const auto pixel = viewport_.toPixel(point);
    return Picture().pixel(static_cast<int>(pixel.x()), static_cast<int>(pixel.y()));
  }

  // Joins the pixels that differ from the background; the box stays null if there are none.
  QRect InkBox() {
    QRect box;
    const auto picture = Picture();
    for (int y = 0; y < picture.height(); ++y)
      for (int x = 0; x < picture.width(); ++x)
        if (picture.pixel(x, y) != kEmpty) box |= QRect(x, y, 1, 1);
    return box;
  }

  // Positive lengths are drawn and negative ones are gaps, all multiplied by the scales of the
  // line and the database: {6, -4} at a scale of 2 draws 12 units and leaves out 8.
  void AddLinetype(std::string name, std::vector<double> dashes) {
    auto linetype = std::make_unique<KdDbLinetypeTableRecord>();
    linetype->name = std::move(name);
    linetype->dashes = std::move(dashes);
    database.linetypes().add(std::move(linetype));
  }

  // The picture of all of them at once is what painting them one at a time, in their order, gives.
  void ExpectPaintedAsOneByOne(const KdDbObjectIdArray& ids, std::initializer_list<double> heights) {
    for (const double height : heights) {
      const KdUiViewport view{{At(100, 100), height}, {301, 517}};
      QImage oneByOne(view.size, QImage::Format_RGB32);
      oneByOne.fill(kEmpty);
      // Each entity goes onto the same image in the order of ids, so a later one covers an earlier
      // one, as it has to in the single picture.
      for (const auto id : ids) renderer_.paintOver(oneByOne, view, {&id, 1}, KdUiRenderer::Look::Normal);
      EXPECT_EQ(renderer_.picture(view), oneByOne) << "at a view of " << height;
    }
  }

  // Bases are built before members, so the database exists when the renderer is given it.
  KdUiRenderer renderer_{database};
  // 200 units on 200 pixels make a unit a pixel, with y pointing up: At(x, y) falls in the middle
  // of column x and row 199 - y. Neighbouring floats are 4 units apart near 39.5 million, so
  // coordinates cut to single precision would miss their pixels.
  KdUiViewport viewport_{{At(99.5, 99.5), 200}, {200, 200}};
};

KdDbLine Level(double y) { return {At(10, y), At(190, y)}; }

TEST_F(Renderer, TakesColoursFromTheEntityItsLayerOrItsReference) {
  const auto block = NewBlock();
  Add(OnLayer("0", Level(10)), block);
  Add(OnLayer("0", Level(20), KdColor::ByBlock), block);
  Add(OnLayer("green", Level(30)), block);
  Add(OnLayer("off", Level(40)), block);
  // Seen through this reference, the line at 10 on layer 0 takes the colour of the reference's
  // layer, the ByBlock line at 20 takes the reference's own yellow, and the line at 30 keeps the
  // green of its own layer.
  Add(OnLayer("red", KdDbBlockReference({}, block), KdColor::Yellow));
  Add(OnLayer("red", Level(50)));
  Add(OnLayer("red", Level(60), KdColor::Green));
  // No reference stands above this line, so ByBlock comes out as white.
  Add(OnLayer("red", Level(70), KdColor::ByBlock));
  Add(OnLayer("red", Level(80), KdColor::Blue));
  // The layers change after a first picture, so the changes have to reach what the renderer
  // already holds.
  Picture();
  Layer("red")->color = KdColor::Red;
  Layer("green")->color = KdColor::Green;
  Layer("off")->off = true;

  const std::pair<double, QRgb> cases[] = {{10, kRed}, {20, kYellow}, {30, kGreen}, {40, kEmpty}, {49, kEmpty},
                                           {50, kRed}, {51, kEmpty},  {60, kGreen}, {70, kWhite}};
  for (const auto& [y, color] : cases) EXPECT_EQ(ColorAt(At(100, y)), color) << "at " << y;
  EXPECT_GT(qGray(ColorAt(At(100, 80))), 2 * qGray(kEmpty)) << "pure blue is lost on the background";
}

TEST_F(Renderer, FillsAreasAndWideLinesWithTheirHolesAndCorners) {
  // At(50, 50) lies in the hole. At(85, 85) is 49.5 units from the centre, outside the radius of
  // 40 though inside the square around it, so it stays empty too.
  Add(Washer(At(50, 50), 40));
  const std::vector<KdGeVertex> square{{At(120, 120)}, {At(120, 180)}, {At(180, 180)}, {At(180, 120)}};
  // A width of 11 about a side at 120 covers 114.5 to 125.5: pixels 115 and 125 are painted, 114
  // and 126 are not. At(115, 115) is painted only if the sides are joined in a full corner.
  Add(KdDbPolyline(KdGeCurve::polyline(square, true), 11));

  for (const auto& point : {At(50, 85), At(15, 50), At(115, 150), At(125, 125), At(115, 115), At(185, 185)})
    EXPECT_EQ(ColorAt(point), kWhite) << point.x - At(0, 0).x;
  for (const auto& point : {At(50, 50), At(85, 85), At(114, 150), At(126, 150)})
    EXPECT_EQ(ColorAt(point), kEmpty) << point.x - At(0, 0).x;
}

TEST_F(Renderer, KeepsDashesInPlaceHoweverFarAwayTheirLineStarts) {
  AddLinetype("dashed", {6, -4});
  // Half a circle of 1,000 km, then 1,000 km straight on: each is a whole number of patterns.
  const double diameter = 2e6 / kPi;
  // The half circle is pi * diameter / 2 = 1e6 long, and so is the stretch from there to At(0,
  // 100). At 20 units a pattern that makes 100,000 whole ones, so a pattern starts at x = 0: drawn
  // up to 12, empty up to 20, and so on.
  KdDbPolyline line(KdGeCurve::polyline({{At(-1e6, 100 + diameter), 1}, {At(-1e6, 100)}, {At(1e6, 100)}}));
  line.linetype = "dashed";
  line.linetypeScale = 2;
  Add(line);

  for (const double x : {1, 11, 101, 111}) EXPECT_EQ(ColorAt(At(x, 100)), kWhite) << x;
  for (const double x : {14, 18, 114, 118}) EXPECT_EQ(ColorAt(At(x, 100)), kEmpty) << x;
  // A pattern is now 2e-8 units long, and the line is painted solid, even where there was a gap.
  database.linetypeScale = 1e-9;
  EXPECT_EQ(ColorAt(At(114, 100)), kWhite) << "too dense to be seen";
}

TEST_F(Renderer, PutsALargeArcOnItsPixelAtEveryZoom) {
  Add(KdDbCircle(At(0, 0), 5000));
  const auto outwards = KdGeVector3d::polar(1);
  // In the last view a pixel is 5e-7 units, a ten-billionth of the radius, so the slightest error
  // in the arc would move it off its pixel.
  for (const double height : {1e3, 1.0, 1e-4}) {
    viewport_.view = {At(0, 0) + outwards * 5000, height};
    const auto step = outwards * (2.5 * viewport_.unitsPerPixel());
    // The centre of the view falls where four pixels meet, so the circle is looked for a fortieth
    // of a pixel further out. At 2.5 pixels to either side there has to be background, which a
    // thick or misplaced arc would cover.
    EXPECT_NE(ColorAt(viewport_.view.center + step / 100), kEmpty) << height;
    EXPECT_EQ(ColorAt(viewport_.view.center + step), kEmpty) << height;
    EXPECT_EQ(ColorAt(viewport_.view.center - step), kEmpty) << height;
  }
}

TEST_F(Renderer, FitsTextToTheDrawingsMetrics) {
  for (const auto* words : {"国家轨道", "HE808"})
    for (const double height : {2.0, 12.0, 36.0, 50.0}) {
      // From column 5 on, a longer text could run out of the 200 pixels and its right end could
      // not be measured.
      if (kddbTextAdvance(words) * height > 190) continue;
      SCOPED_TRACE(words + std::to_string(height));
      const auto id = Add(TextAt(At(4.5, 49.5), words, height));
      const auto ink = InkBox();
      // At a height of 36 this allows 5.5 pixels on each side, since characters need not fill
      // their space to the edge.
      const double slack = 1 + height / 8;
      EXPECT_NEAR(ink.left(), 5, slack);
      // right() and bottom() name the last pixel inside a QRect, hence the 1 added to each.
      EXPECT_NEAR(ink.right() + 1, 5 + kddbTextAdvance(words) * height, slack);
      EXPECT_NEAR(ink.top(), 150 - height, slack);
      EXPECT_NEAR(ink.bottom() + 1, 150, slack);
      // The next ink box has to hold a single text.
      kddbErase(id);
    }
}

TEST_F(Renderer, ShowsAfterAnyEditsWhatAFreshRendererShows) {
  database.history().enable();
  std::mt19937 random(7);
  const auto somewhere = [&] { return At(random() % 200, random() % 200); };
  const auto line = [&] { return OnLayer("0", KdDbLine(somewhere(), somewhere()), 1 + random() % 6); };
  const auto inner = NewBlock();
  // Lies to the left of the view, so the nested blocks show nothing in it until an edit adds a
  // line to this block.
  Add(KdDbLine(At(-900, 0), At(-800, 0)), inner);
  Add(KdDbBlockReference({}, Nest(inner, 2, 1)));
  KdDbObjectIdArray ids;
  for (int i = 0; i < 700; ++i) ids.push_back(Add(line()));

  for (int edit = 0; edit < 40; ++edit) {
    // Ends the step of the edit before, so that undo takes back that edit alone; in each round of
    // five it brings back the line just erased.
    database.history().endStep();
    Picture();
    const auto id = ids[random() % ids.size()];
    if (edit % 5 == 0) ids.push_back(Add(line()));
    if (edit % 5 == 1) kddbHandOver(id, std::make_unique<KdDbLine>(line()));
    // Changes the drawing only inside a block, so the renderer has to notice it through the
    // references that lead there.
    if (edit % 5 == 2) Add(line(), inner);
    if (edit % 5 == 3) kddbErase(id);
    if (edit % 5 == 4) database.history().undo();
    ASSERT_EQ(Picture(), KdUiRenderer(database).picture(viewport_)) << "after edit " << edit;
  }
}

TEST_F(Renderer, PaintsDraggedEntitiesOverAPictureThatStaysAsItIs) {
  Add(Level(10));
  const KdDbObjectIdArray dragged{Add(Level(20))};
  Picture();
  // What is left out stays in the drawing but is missing from the picture until the list is
  // replaced.
  renderer_.setLeftOut(dragged);
  EXPECT_EQ(ColorAt(At(100, 20)), kEmpty);

  // The key of a QImage changes with its content, so the same key at the end means that neither
  // the edit nor the painting over touched the renderer's own picture.
  const auto key = Picture().cacheKey();
  KdDbPtr<KdDbLine>(dragged[0], OpenMode::Write)->color = KdColor::Red;
  // A copy shares its pixels until it is painted on and then gets its own, so frame can be drawn
  // over freely.
  QImage frame = Picture();
  // Moved up by 30, the line at 20 is painted at 50, which is row 149. The second call paints it
  // highlighted where it really is.
  renderer_.paintOver(frame, viewport_, dragged, KdUiRenderer::Look::Normal, KdGeMatrix3d::translation({0, 30}));
  renderer_.paintOver(frame, viewport_, dragged, KdUiRenderer::Look::Highlighted);
  EXPECT_EQ(frame.pixel(100, 199 - 50), kRed);
  EXPECT_EQ(frame.pixel(100, 199 - 20), KdRender::kHighlight);
  EXPECT_EQ(Picture().cacheKey(), key);

  renderer_.setLeftOut({});
  EXPECT_EQ(ColorAt(At(100, 20)), kRed);
}

TEST_F(Renderer, ShowsALeftOutEntityAsItIsNowWhenItComesBack) {
  for (const bool paintedBetween : {false, true}) {
    SCOPED_TRACE(paintedBetween);
    KdUiRenderer renderer(database);
    const KdDbObjectIdArray dragged{Add(Level(20)), Add(Level(30))};
    renderer.picture(viewport_);
    renderer.setLeftOut(dragged);
    if (paintedBetween) renderer.picture(viewport_);
    // Both edits fall into the time when the entities are left out, one giving a new shape and one
    // a new colour. Neither can be seen yet, and neither may be lost when they come back.
    kddbHandOver(dragged[0], std::make_unique<KdDbLine>(Level(40)));
    KdDbPtr<KdDbLine>(dragged[1], OpenMode::Write)->color = KdColor::Red;
    renderer.picture(viewport_);
    renderer.setLeftOut({});
    EXPECT_EQ(renderer.picture(viewport_), KdUiRenderer(database).picture(viewport_));
    EXPECT_EQ(ColorAt(At(100, 30)), kRed);
    // Leaves an empty drawing for the second round.
    for (const auto id : dragged) kddbErase(id);
  }
}

TEST_F(Renderer, SurvivesAbsurdSizes) {
  AddLinetype("odd", {1e-9, 0, -3});
  const auto block = NewBlock();
  const double sizes[] = {0, 1e-300, 1e-9, 7, -1e9, 1e50, 1e99};
  // The block grows with each size while the references point to it, so those of earlier rounds
  // come to show the later entities as well.
  for (const double size : sizes) {
    for (const double width : sizes) {
      KdDbPolyline line(KdGeCurve::polyline({{At(50, 50), width}, {At(size, 60), 1}, {At(70, -size)}}, true), width);
      Add(line, block);
      line.linetype = "odd";
      line.linetypeScale = size;
      Add(line, block);
      auto text = TextAt(At(20, 20), "桩1", size);
      text.widthFactor = width;
      Add(text, block);
    }
    Add(Washer(At(100, 100), size), block);
    KdDbBlockReference reference({}, block);
    // At 0 the block is pressed flat, and the transform of the reference cannot be inverted.
    reference.scale.y = size;
    Add(reference);
  }
  Add(KdDbBlockReference({}, block));
  // Added last and so painted over the rest; finding it red shows that the painter got through
  // everything before it.
  Add(OnLayer("0", Level(100), KdColor::Red));

  EXPECT_EQ(ColorAt(At(100, 100)), kRed);
  for (const double height : sizes) renderer_.picture({{At(50, 50), height}, viewport_.size});
  EXPECT_TRUE(renderer_.picture({}).isNull());
}

TEST_F(Renderer, ComesBackFromBlocksThatShowTooMuch) {
  const auto block = NewBlock();
  Add(Level(10), block);
  // References within references multiply what there is to paint, so the renderer has to stop
  // somewhere. It still has to show the line at 10 and go on to the red line that comes after
  // these two.
  Add(KdDbBlockReference({}, Nest(block, 20, 10)));
  Add(KdDbBlockReference({}, Nest(block, 200, 1)));
  Add(OnLayer("0", Level(100), KdColor::Red));
  EXPECT_EQ(ColorAt(At(100, 10)), kWhite);
  EXPECT_EQ(ColorAt(At(100, 100)), kRed);
}

TEST_F(Renderer, PaintsTheSamePictureOnAnyNumberOfThreads) {
  AddLinetype("dashed", {4, 2, -2});
  std::mt19937 random(7);
  const auto any = [&](double low, double high) { return std::uniform_real_distribution(low, high)(random); };
  const auto somewhere = [&] { return At(any(-20, 220), any(-20, 220)); };
  const auto block = NewBlock();
  for (int i = 0; i < 40; ++i) Add(KdDbLine(At(any(0, 9), any(0, 9)), At(any(0, 9), any(0, 9))), block);
  for (int i = 0; i < 300; ++i) {
    auto line = KdDbLine(somewhere(), somewhere());
    if (i % 3 == 0) line.linetype = "dashed";
    Add(line);
    Add(KdDbPolyline(KdGeCurve::polyline({{somewhere(), any(-1, 1)}, {somewhere()}, {somewhere(), 0.5}}, i % 2 == 0),
                     i % 4 == 0 ? any(0, 6) : 0));
    Add(TextAt(somewhere(), "桩K12+345", any(0.2, 30)));
    Add(KdDbPoint(somewhere()));
    if (i % 10 == 0) Add(Washer(somewhere(), any(1, 40)));
    if (i % 10 == 0) Add(KdDbBlockReference(somewhere(), block));
  }

  // At a height of 1, the 517 rows show a single unit; at 3000, a text 5 units high is less than a
  // pixel. Entities from far larger than the picture down to specks are shared out among the
  // threads.
  for (const double height : {1.0, 20.0, 200.0, 3000.0}) {
    const KdUiViewport view{{At(100, 100), height}, {301, 517}};
    renderer_.setThreads(1);
    const QImage alone = renderer_.picture(view);
    for (const int threads : {2, 3, 8}) {
      renderer_.setThreads(threads);
      // Equal in every pixel, so no seam may show where the work of two threads meets.
      EXPECT_EQ(renderer_.picture(view), alone) << threads << " threads at a view of " << height;
    }
  }
}

TEST_F(Renderer, RecordsTheSameListsOnAnyNumberOfThreads) {
  std::mt19937 random(11);
  const auto any = [&](double low, double high) { return std::uniform_real_distribution(low, high)(random); };
  const auto somewhere = [&] { return At(any(-20, 220), any(-20, 220)); };
  const auto block = NewBlock();
  Add(KdDbLine(At(0, 0), At(9, 6)), block);
  // Takes the colour of the reference that shows it, so one block is seen in many looks.
  Add(OnLayer("0", KdDbPolyline(KdGeCurve::polyline({{At(0, 6)}, {At(9, 0)}})), KdColor::ByBlock), block);
  // Many batches, whose styles each thread comes upon in its own order, with references to look up among them.
  const auto addSome = [&](int count) {
    for (int i = 0; i < count; ++i) {
      const auto layer = "layer " + std::to_string(random() % 23);
      const int color = 1 + static_cast<int>(random() % 7);
      switch (random() % 5) {
        case 0: Add(OnLayer(layer, KdDbLine(somewhere(), somewhere()), color)); break;
        case 1: Add(OnLayer(layer, TextAt(somewhere(), "桩" + std::to_string(i), any(1, 12)), color)); break;
        case 2: Add(OnLayer(layer, Washer(somewhere(), any(2, 20)), color)); break;
        case 3: Add(OnLayer(layer, KdDbBlockReference(somewhere(), block), color)); break;
        default: Add(OnLayer(layer, KdDbPolyline(KdGeCurve::polyline({{somewhere(), 0.4}, {somewhere()}}), 1), color));
      }
    }
  };
  addSome(3000);

  const KdUiViewport view{{At(100, 100), 250}, {301, 517}};
  // Both renderers live through the edits below, so the second comparison covers lists that were
  // kept and brought up to date, not just ones recorded afresh.
  KdUiRenderer alone(database), shared(database);
  alone.setThreads(1);
  shared.setThreads(8);
  EXPECT_EQ(shared.picture(view), alone.picture(view));
  // New entities beside kept batches, and gaps where some were.
  addSome(1000);
  KdDbObjectIdArray erased;
  // The ids are gathered first, because erasing during the walk could change the list being
  // walked. Then 500 of the 4000 go.
  for (const auto* entity : database.modelSpace().entities()) erased.push_back(entity->objectId());
  erased.resize(500);
  for (const auto id : erased) kddbErase(id);
  EXPECT_EQ(shared.picture(view), alone.picture(view)) << "after edits";
}

TEST_F(Renderer, PaintsLinesOfOneLookJustAsPathsOfTwoVertices) {
  AddLinetype("dashed", {4, -2, 0, -2});
  std::mt19937 random(3);
  const auto any = [&](double low, double high) { return std::uniform_real_distribution(low, high)(random); };
  std::vector<std::pair<KdGePoint3d, KdGePoint3d>> ends;
  for (int i = 0; i < 400; ++i) {
    const auto from = At(any(-50, 250), any(-50, 250));
    // Every tenth line has no length, and has to leave the same mark as a path whose two vertices
    // coincide.
    ends.emplace_back(from, i % 10 == 0 ? from : from + KdGeVector3d{any(-60, 60), any(-60, 60)});
  }
  const auto drawAll = [&](const auto& make) {
    KdDbObjectIdArray ids;
    for (std::size_t i = 0; i < ends.size(); ++i) {
      auto entity = make(ends[i].first, ends[i].second);
      // In each fifty, numbers 0 to 30 are continuous and 31 to 49 dashed; every seventh
      // interrupts such a run with another layer.
      if (i % 50 > 30) entity.linetype = "dashed";  // runs of each look, one after the other
      if (i % 7 == 0) entity.layer = "alone";       // and runs of one
      ids.push_back(Add(entity));
    }
    return ids;
  };
  const auto lines = drawAll([](const KdGePoint3d& from, const KdGePoint3d& to) { return KdDbLine(from, to); });
  // Taken before the lines are erased, since the polylines replace them in the same drawing.
  std::vector<QImage> pictures;
  const double heights[] = {2, 40, 200, 3000};  // the last shows most of them as single pixels
  for (const double height : heights) pictures.push_back(renderer_.picture({{At(100, 100), height}, {301, 517}}));

  // A width far below a pixel makes each a path of its own.
  for (const auto id : lines) kddbErase(id);
  // Uses the same ends, linetypes, layers and order as the lines, so only the kind of entity
  // differs.
  drawAll([](const KdGePoint3d& from, const KdGePoint3d& to) {
    return KdDbPolyline(KdGeCurve::polyline({{from}, {to}}), 1e-12);
  });
  for (std::size_t i = 0; i < std::size(heights); ++i)
    EXPECT_EQ(renderer_.picture({{At(100, 100), heights[i]}, {301, 517}}), pictures[i])
        << "at a view of " << heights[i];
}

TEST_F(Renderer, PaintsEachEntityAsItWouldBePaintedAlone) {
  std::mt19937 random(5);
  const auto any = [&](double low, double high) { return std::uniform_real_distribution(low, high)(random); };
  const auto somewhere = [&] { return At(any(-20, 220), any(-20, 220)); };
  // Enough for several batches, whose lists are recorded one after the other in the same room.
  KdDbObjectIdArray ids;
  for (int i = 0; i < 700; ++i) {
    switch (i % 6) {
      // Some texts are digits alone and some mix them with Chinese characters, so both kinds meet
      // in a batch.
      case 0: ids.push_back(Add(TextAt(somewhere(), std::to_string(i) + (i % 4 ? "号站" : ""), any(2, 20)))); break;
      case 1: ids.push_back(Add(KdDbLine(somewhere(), somewhere()))); break;
      case 2: {
        auto hatch = Washer(somewhere(), any(5, 30));
        hatch.pattern = kDiagonalPattern;
        ids.push_back(Add(hatch));
        break;
      }
      case 3:
        ids.push_back(Add(KdDbPolyline(
            KdGeCurve::polyline({{somewhere(), any(-1, 1)}, {somewhere()}, {somewhere(), i % 2 * 0.5}}, i % 4 == 3),
            i % 5 == 0 ? any(0, 6) : 0)));
        break;
      case 4: ids.push_back(Add(KdDbPoint(somewhere()))); break;
      default: ids.push_back(Add(OnLayer("red", KdDbLine(somewhere(), somewhere()), KdColor::Green)));
    }
  }

  // At 250 nearly the whole field of entities is in view; at 30 the picture is only about 17 units
  // wide, so many are cut by its border or lie outside.
  ExpectPaintedAsOneByOne(ids, {30.0, 250.0});
}

// The texts of a batch share their sizes and directions, and their characters lie one after the other.
TEST_F(Renderer, PaintsTextsOfFewSizesAsEachWouldBePaintedAlone) {
  std::mt19937 random(13);
  const auto any = [&](double low, double high) { return std::uniform_real_distribution(low, high)(random); };
  const double heights[] = {3, 7.5, 16};
  const double turns[] = {0, 0.5, -2, 3.1};  // radians: twelve frames, more than are looked for among those before
  const std::string words[] = {"", "5", "砼4", "K12+345.6", ""};
  KdDbObjectIdArray ids;
  for (int i = 0; i < 600; ++i) {
    // Runs of one frame, and frames that come back after others.
    const int frame = i % 40 < 20 ? 0 : i % 12;
    // The twelve frames are three heights times four turns. For i = 31, past the run of frame 0,
    // the frame is 31 % 12 = 7, which gives heights[1] = 7.5 and turns[2] = -2.
    auto text = TextAt(At(any(-20, 220), any(-20, 220)), words[i % std::size(words)], heights[frame % 3]);
    text.rotation = turns[frame / 3];
    // Texts of the same height and turn can therefore still differ in width, and must not be taken
    // for one frame.
    if (i % 9 == 0) text.widthFactor = 0.7;
    ids.push_back(Add(text));
  }

  ExpectPaintedAsOneByOne(ids, {60.0, 250.0});
}

}  // namespace
