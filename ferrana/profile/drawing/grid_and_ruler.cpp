// The scales of the graph: the grid behind it and the elevation ruler at its left end.
#include <fmt/printf.h>

#include "ferrana/profile/drawing/profile_sheet.h"
#include "ferrana/profile/model/vertical_data.h"
#include "korvo/database/annotations.h"

namespace {

constexpr Layer kGridLayer{Str::LayerProfileGrid, KdColor::Grey};
constexpr Layer kRulerLayer{Str::LayerRuler, KdColor::Green};

constexpr double kGridLinetypeScale = 4;
constexpr double kBlockWidth = 1, kTickLength = 2.5, kFigureDistance = 3.5;  // paper millimetres

// As a share of a step: 0.3 holds three steps of 0.1, although their quotient falls short of 3.
constexpr double kStepTolerance = 1e-9;

// Towards zero.
double WholeSteps(double value, double step) {
  // The tolerance takes the sign of the value, so that it pushes away from zero on both sides
  // before trunc: -0.3 holds three steps of 0.1 just as 0.3 does, and -2.5 gives -2 for a step of
  // 1.
  return std::trunc(value / step + std::copysign(kStepTolerance, value)) * step;
}

// For the even and the odd lines.
std::array<Pen, 2> GridPens(const Pen& pen, GridMode mode) {
  const auto broken = [&](const char* linetype) {
    // The linetype has to be in the drawing before a pen names it.
    EnsureLinetype(linetype);
    return pen.WithLinetype(linetype, kGridLinetypeScale);
  };
  if (mode == GridMode::Interrupted) return {pen.WithLinetype({}, kGridLinetypeScale), broken("HIDDEN")};
  if (mode == GridMode::Dotted) return {broken("DOT"), broken("DOT")};
  return {pen, pen};
}

// The block grows upwards and to the left from its lower right corner, so the ruler's right edge
// stays on the origin's X.
void DrawRulerBlock(const Pen& pen, const KdGePoint3d& lowerRight, double width, double height, bool filled) {
  const KdGeVector3d up = kYAxis * height, left = kXAxis * -width;
  const std::vector corners{lowerRight, lowerRight + up, lowerRight + up + left, lowerRight + left};
  pen.Polygon(corners);
  if (!filled) return;
  auto fill = std::make_unique<KdDbHatch>();
  fill->loops = {PolylineThrough(corners).vertices()};
  pen.Add(std::move(fill));
}

}  // namespace

void CVerticalData::DrawGrid(const ProfileSheet& sheet) const {
  const CVerticalConfig& config = sheet.config;
  if (config.gridMode == GridMode::None) return;

  const double step = config.rulerSpacing;
  // Two more steps carry the grid past the end of the design: an X of 1234 and a step of 10 give
  // 1230 + 20 = 1250.
  const auto xs = Graduation(0, WholeSteps(sheet.X(DesignLength()), step) + 2 * step, step);
  const auto ys = Graduation(WholeSteps(config.rulerMin, step), WholeSteps(config.rulerMax, step), step);
  // Graduation gives nothing for an unusable step, and front() and back() need an element.
  if (xs.empty() || ys.empty()) return;

  const auto pens = GridPens(sheet.pen.On(kGridLayer), config.gridMode);
  for (std::size_t k = 0; k < xs.size(); ++k) pens[k % 2].Line({xs[k], ys.front()}, {xs[k], ys.back()});
  for (std::size_t k = 0; k < ys.size(); ++k) pens[k % 2].Line({xs.front(), ys[k]}, {xs.back(), ys[k]});
}

void CVerticalData::DrawRuler(const ProfileSheet& sheet) const {
  const CVerticalConfig& config = sheet.config;
  const Pen pen = sheet.pen.On(kRulerLayer);
  const double step = config.rulerSpacing;
  const auto figures = Graduation(config.rulerMin, config.rulerMax, step);
  const auto placeOf = [&](double figure) { return KdGePoint3d{config.originX, config.originY + figure}; };

  // A block reaches one step up from its figure, so the figure at rulerMax gets none: 0 to 3 in
  // steps of 1 gives four figures and three blocks, of which the first and third are filled. The
  // tolerance catches a last figure that rounding left just under rulerMax.
  for (std::size_t k = 0; k < figures.size(); ++k)
    if (figures[k] < config.rulerMax - step * kStepTolerance)
      DrawRulerBlock(pen, placeOf(figures[k]), sheet.Paper(kBlockWidth), step, /*filled=*/k % 2 == 0);

  for (const double figure : figures) {
    const KdGePoint3d at = placeOf(figure);
    pen.Line(at, at - kXAxis * sheet.Paper(kTickLength));
    const double shown = std::abs(figure) < step * kStepTolerance ? 0 : figure;  // never 5.55112e-17
    pen.Text(fmt::sprintf("%g", shown), at - kXAxis * sheet.Paper(kFigureDistance),
             {.height = sheet.AnnotationHeight(), .align = TextAlign::RightMiddle});
  }
}
