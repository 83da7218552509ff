/*
 * Builds a repeatable made-up town, either as entities appended to a block or as the text of an
 * R12 file. AddSurvey creates the layers, then walks a near-square grid of plots, and Surveyor
 * fills each plot and sends its entities through one counted append. R12Survey shares the corner,
 * the plot size and the plot arithmetic, but scatters its entities over the whole square instead
 * of plot by plot. Both use a random engine with its default seed, so an added, removed or
 * reordered draw changes everything generated after it.
 */
#include "bench/survey.h"

#include <fmt/format.h>

#include <random>

#include "korvo/database/curves.h"

namespace {

constexpr double kPlotSize = 50;  // metres; the survey is a square of plots
constexpr int kSpotHeightsPerPlot = 6, kBuildingsPerPlot = 2, kVerticesPerContour = 26;
// Must match what SurveyPlot adds: 6 heights and 2 buildings, each with a text, make 16, and two
// contours, a fence and a tree make 20. If it were too high, AddSurvey would lay out too few plots
// and fall short of the requested count.
constexpr int kEntitiesPerPlot = 2 * kSpotHeightsPerPlot + 2 * kBuildingsPerPlot + 4;

void AddLayers(KdDbDatabase& database) {
  auto dashed = std::make_unique<KdDbLinetypeTableRecord>();
  dashed->name = "FENCE";
  // A positive length is a dash and a negative one a gap, so the pattern repeats every 3 units.
  dashed->dashes = {2, -1};
  database.linetypes().add(std::move(dashed));

  const struct {
    const char* name;
    int color;
    // Rows that give just a name and a colour fall back to this linetype.
    std::string_view linetype = kContinuousLinetype;
  } layers[] = {{"高程点", KdColor::Red}, {"居民地", KdColor::Magenta},     {"注记", KdColor::White},
                {"等高线", 42},           {"围栏", KdColor::Cyan, "FENCE"}, {"植被", KdColor::Green}};
  for (const auto& [name, color, linetype] : layers) {
    auto layer = std::make_unique<KdDbLayerTableRecord>();
    layer->name = name;
    layer->color = color;
    layer->linetype = linetype;
    database.layers().add(std::move(layer));
  }
}

class Surveyor {
 public:
  Surveyor(KdDbBlockTableRecord& block, int entityCount) : block_(block), left_(entityCount) {}

  void SurveyPlot(const KdGePoint3d& corner) {
    for (int i = 0; i < kSpotHeightsPerPlot; ++i) AddSpotHeight(Somewhere(corner));
    for (int i = 0; i < kBuildingsPerPlot; ++i) AddBuilding(Somewhere(corner));
    AddContour(corner);
    // Ground lies between 31 and 49, so a contour runs 1 to 19 m north of its start. Starting the
    // second one 25 m further up keeps it at 26 to 44 m, clear of the first and inside the plot.
    AddContour(corner + kYAxis * (kPlotSize / 2));
    Add("围栏", KdDbLine(Somewhere(corner), Somewhere(corner)));
    Add("植被", KdDbCircle(Somewhere(corner), Between(0.5, 2)));
  }

 private:
  static double Ground(const KdGePoint3d& p) {
    return 40 + 6 * std::sin(p.x / 37 + p.y / 211) + 3 * std::sin(p.x / 13);
  }

  double Between(double low, double high) { return std::uniform_real_distribution(low, high)(random_); }
  // The braces evaluate from left to right, so x is drawn before y whatever the compiler.
  KdGePoint3d Somewhere(const KdGePoint3d& corner) {
    return corner + KdGeVector3d{Between(0, kPlotSize), Between(0, kPlotSize)};
  }

  template <class Entity>
  void Add(const char* layer, Entity entity) {
    // The count may end in the middle of a plot. The rest of that plot is still computed, but its
    // entities are dropped here.
    if (left_-- <= 0) return;
    entity.layer = layer;
    block_.append(std::make_unique<Entity>(std::move(entity)));
  }

  void AddText(const char* layer, std::string words, const KdGePoint3d& position) {
    KdDbText text;
    text.text = std::move(words);
    text.position = position;
    text.height = 1.5;
    Add(layer, std::move(text));
  }

  // The point is taken by value because its height is filled in here, and the label prints that
  // same height. The label sits 0.6 to the right and half its text height down.
  void AddSpotHeight(KdGePoint3d point) {
    point.z = Ground(point);
    Add("高程点", KdDbPoint(point));
    AddText("高程点", fmt::format("{:.2f}", point.z), point + KdGeVector3d{0.6, -0.75});
  }

  // Draws an L-shaped outline. With a front of (20, 0) and a side of (0, 10) the corners are (0,
  // 0), (20, 0), (20, 5), (10, 5), (10, 10) and (0, 10). The label starts at (2.5, 2.5), inside
  // the part that has the full depth.
  void AddBuilding(const KdGePoint3d& corner) {
    const auto front = KdGeVector3d::polar(Between(-0.2, 0.2), Between(10, 20));
    const auto side = front.left() * Between(0.4, 0.8);
    const std::vector<KdGeVertex> walls{{corner},
                                        {corner + front},
                                        {corner + front + side / 2},
                                        {corner + front / 2 + side / 2},
                                        {corner + front / 2 + side},
                                        {corner + side}};
    Add("居民地", KdDbPolyline(KdGeCurve::polyline(walls, true)));
    AddText("注记", fmt::format("砼{}", random_() % 9 + 1), corner + front / 8 + side / 4);
  }

  void AddContour(const KdGePoint3d& start) {
    std::vector<KdGeVertex> vertices;
    for (int i = 0; i < kVerticesPerContour; ++i) {
      // 26 vertices make 25 steps of 2 m, so the last one lies on the plot's far edge, where the
      // contour of the next plot in the row begins at the same height. The product is a double
      // before the division, so nothing is truncated.
      const auto along = start + kXAxis * (kPlotSize * i / (kVerticesPerContour - 1));
      vertices.push_back({along + kYAxis * (Ground(along) - 30)});
    }
    Add("等高线", KdDbPolyline(KdGeCurve::polyline(std::move(vertices))));
  }

  KdDbBlockTableRecord& block_;
  int left_;
  std::mt19937 random_;
};

}  // namespace

void AddSurvey(KdDbBlockTableRecord& block, int entityCount) {
  AddLayers(*block.database());
  // Rounds up, so a partly used plot counts: 45 entities need 3 plots in 2 columns, and the third
  // plot gets just 5 entities. A count of 0 gives 0 columns, but then the loop that divides by
  // them does not run.
  const int plots = (entityCount + kEntitiesPerPlot - 1) / kEntitiesPerPlot;
  const int columns = static_cast<int>(std::ceil(std::sqrt(plots)));
  Surveyor surveyor(block, entityCount);
  for (int plot = 0; plot < plots; ++plot) {
    const int row = plot / columns, column = plot % columns;
    surveyor.SurveyPlot(kSurveyCorner + (kXAxis * column + kYAxis * row) * kPlotSize);
  }
}

std::string R12Survey(int entityCount) {
  std::mt19937 random;
  const auto between = [&](double low, double high) { return std::uniform_real_distribution(low, high)(random); };
  const int plots = (entityCount + kEntitiesPerPlot - 1) / kEntitiesPerPlot;
  const double side = std::ceil(std::sqrt(plots)) * kPlotSize;
  const auto somewhere = [&] {
    return kSurveyCorner + KdGeVector3d{between(0, side), between(0, side), between(30, 50)};
  };
  // Writes x, y and z under the group codes code, code + 10 and code + 20: 10, 20, 30 for a first
  // point and 11, 21, 31 for the end of a line.
  const auto point = [](int code, const KdGePoint3d& p) {
    return fmt::format("{:3}\n{:.3f}\n{:3}\n{:.3f}\n{:3}\n{:.3f}\n", code, p.x, code + 10, p.y, code + 20, p.z);
  };

  std::string file =
      "  0\nSECTION\n  2\nHEADER\n  9\n$ACADVER\n  1\nAC1009\n  9\n$DWGCODEPAGE\n  3\nANSI_936\n"
      "  0\nENDSEC\n  0\nSECTION\n  2\nTABLES\n  0\nTABLE\n  2\nLAYER\n 70\n4\n";
  // The table head above announces 4 entries, so that number has to follow this list.
  for (const char* layer : {"GCD", "ZJ", "JMD", "DLSS"})
    file += fmt::format("  0\nLAYER\n  2\n{}\n 70\n0\n 62\n7\n  6\nCONTINUOUS\n", layer);
  file += "  0\nENDTAB\n  0\nENDSEC\n  0\nSECTION\n  2\nENTITIES\n";
  for (int i = 0; i < entityCount; ++i) {
    const KdGePoint3d at = somewhere();
    switch (i % 4) {
      case 0: file += "  0\nPOINT\n  8\nGCD\n" + point(10, at); break;
      case 1: file += "  0\nTEXT\n  8\nZJ\n" + point(10, at) + fmt::format(" 40\n1.5\n  1\n{:.2f}\n", at.z); break;
      case 2:
        file += "  0\nLINE\n  8\nDLSS\n" + point(10, at) + point(11, at + KdGeVector3d{between(-20, 20), 5});
        break;
      default: {
        // Group 66 announces the vertex records that follow, up to SEQEND, and bit 1 of group 70
        // closes the outline. The whole sequence counts as one entity.
        file += "  0\nPOLYLINE\n  8\nJMD\n 66\n1\n" + point(10, {}) + " 70\n1\n";
        const KdGeVector3d front = KdGeVector3d::polar(between(-0.2, 0.2), between(10, 20)), depth = front.left() / 2;
        for (const KdGePoint3d& corner : {at, at + front, at + front + depth, at + depth})
          file += "  0\nVERTEX\n  8\nJMD\n" + point(10, {corner.x, corner.y});
        file += "  0\nSEQEND\n  8\nJMD\n";
      }
    }
  }
  return file + "  0\nENDSEC\n  0\nEOF\n";
}
