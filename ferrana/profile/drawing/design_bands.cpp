// The bands that give a grade line in figures. They show what ComputeGradeLine has stored on its points.
#include <fmt/printf.h>

#include "ferrana/cadutil/inner.h"
#include "ferrana/cadutil/number_text.h"
#include "ferrana/profile/drawing/profile_sheet.h"
#include "ferrana/profile/model/vertical_data.h"

namespace {

constexpr int kGradeStakeDecimals = 2, kStakeMarkDecimals = 3;

// The tangent is doubled here, as the node stores it for one side of the curve: radius 5000,
// tangent 50, external 0.25 and three decimals give R-5000 2T-100.000 Eo-0.250.
std::string CurveLabel(const CVerticalNode& node, int decimals) {
  return fmt::sprintf("R-%d 2T-%s Eo-%s", node.radius, FormatFixed(2 * node.curve.tangent, decimals),
                      FormatFixed(node.curve.external, decimals));
}

// A stroke that rises or falls with the grade, its steepness above and its length below.
void DrawGrade(const ProfileSheet& sheet, const Pen& pen, const BandPlace& band, const CVerticalNode& from,
               const CVerticalNode& to) {
  const double left = sheet.X(from.point.x), right = sheet.X(to.point.x);
  // The stroke crosses the band's full height: a negative grade runs from the top edge to the
  // bottom one. Zero is tested first because copysign would treat it as a rise; a level grade
  // stays on the middle.
  const double rise = to.grade == 0 ? 0 : std::copysign(band.height / 2, to.grade);
  pen.Line({left, band.Middle() - rise}, {right, band.Middle() + rise});

  const double middle = (left + right) / 2, height = sheet.BodyTextHeight();
  const TextLayout layout{.height = height, .align = TextAlign::Centered, .widthFactor = kNarrowText};
  // Grade and length are read from `to`, as each node stores those of the stretch that ends at it.
  // The sign is dropped because the stroke's slope shows it.
  pen.Text(FormatFixed(std::abs(to.grade), sheet.config.gradeDecimals), {middle, band.Top() - height}, layout);
  pen.Text(FormatFixed(to.gradeLength, sheet.config.gradeLengthDecimals), {middle, band.bottom + height}, layout);
}

// Writes elevations of one grade line into one band.
struct ElevationWriter {
  void Write(const KdGePoint3d& point) const {
    DrawUprightFigure(sheet, pen, band, sheet.X(point.x), FormatFixed(point.y, sheet.config.railDecimals));
  }
  void WriteRailTopAt(double metres) const {
    // RailElevationAt takes a sheet X, but Write scales its point itself, so the point goes on in
    // metres. Passing the sheet X would apply the horizontal factor twice. Without an elevation
    // there, nothing is written.
    if (const auto elevation = line.RailElevationAt(sheet.X(metres))) Write({metres, *elevation});
  }

  const ProfileSheet& sheet;
  const BandPlace& band;
  const CVerticalLine& line;
  // Initialised from `sheet`, so it must stay declared after it.
  const Pen pen = sheet.BandPen();
};

}  // namespace

// A line that dips at each sag and rises at each crest.
void CVerticalData::DrawCurveBand(const ProfileSheet& sheet, const BandPlace& band) const {
  const Pen pen = sheet.BandPen();
  const auto& nodes = Line(band.side).nodes;
  // front() and back() below need nodes, and a single one spans no line.
  if (nodes.size() < 2) return;

  const auto onMiddle = [&](const KdGePoint3d& point) { return KdGePoint3d{sheet.X(point.x), band.Middle()}; };
  const double height = sheet.BodyTextHeight();
  std::vector diagram{onMiddle(nodes.front().point)};
  for (const CVerticalNode& node : InnerOf(nodes)) {
    if (node.radius == 0) continue;
    const bool sag = node.curve.isSag;
    // The peak lies a quarter of the band's height off the middle, 5 for a height of 20, and the
    // label goes to the opposite edge so that the two don't meet.
    const KdGePoint3d peak = onMiddle(node.point) + kYAxis * (sag ? -band.height : band.height) / 4;
    diagram.insert(diagram.end(), {onMiddle(node.curve.hy), peak, onMiddle(node.curve.yh)});
    pen.Text(CurveLabel(node, sheet.config.curveDecimals), {peak.x, sag ? band.Top() - height : band.bottom + height},
             {.height = height, .align = kMiddleOfText});
  }
  diagram.push_back(onMiddle(nodes.back().point));
  pen.Polyline(diagram);
}

void CVerticalData::DrawGradeBand(const ProfileSheet& sheet, const BandPlace& band) const {
  const Pen pen = sheet.BandPen();
  const double height = sheet.BodyTextHeight();
  const auto& nodes = Line(band.side).nodes;
  for (std::size_t i = 0; i < nodes.size(); ++i) {
    const double x = sheet.X(nodes[i].point.x);
    pen.Line({x, band.bottom}, {x, band.Top()});
    pen.Text(MetresWithinHundred(nodes[i].stake, kGradeStakeDecimals), {x - height, band.Middle()},
             {.height = height, .align = kMiddleOfText, .rotation = kHalfPi, .widthFactor = kNarrowText});
    if (i > 0) DrawGrade(sheet, pen, band, nodes[i - 1], nodes[i]);
  }
}

void CVerticalData::DrawDesignElevBand(const ProfileSheet& sheet, const BandPlace& band) const {
  const ElevationWriter writer{sheet, band, Line(band.side)};
  for (const CVerticalNode& node : writer.line.nodes) writer.WriteRailTopAt(node.point.x);
}

void CVerticalData::DrawRailElevBand(const ProfileSheet& sheet, const BandPlace& band) const {
  const ElevationWriter writer{sheet, band, Line(band.side)};
  for (const CVerticalNode& node : writer.line.nodes) {
    if (node.radius > 0) {
      // The curve's ends carry their own stored elevation, whereas the grade point's is looked up
      // on the line.
      writer.Write(node.curve.hy);
      writer.Write(node.curve.yh);
    }
    if (sheet.config.elevationAtGradePoints) writer.WriteRailTopAt(node.point.x);
  }
  if (!sheet.config.elevationAtHundreds) return;
  const LineChainage chainage = ChainageOf(band.side);
  const double length = chainage.CentreLine().length();
  // A hundred that falls on the line's end is left out: on 1200 metres from chainage zero without
  // broken chains the last is 1100.
  for (const auto& hundred : chainage.WholeHundreds(0, length))
    if (hundred.distance < length) writer.WriteRailTopAt(hundred.distance);
}

void CVerticalData::DrawStakeMarkBand(const ProfileSheet& sheet, const BandPlace& band) const {
  const Pen pen = sheet.BandPen();
  const LineChainage chainage = ChainageOf(band.side);
  const auto mark = [&](const KdGePoint3d& point) {
    DrawUprightFigure(sheet, pen, band, sheet.X(point.x),
                      MetresWithinHundred(chainage.StakeAtDistance(point.x), kStakeMarkDecimals));
  };
  // Entry, grade point and exit are marked in the order of the line; a node without a radius has
  // just its own mark.
  for (const CVerticalNode& node : Line(band.side).nodes) {
    if (node.radius != 0) mark(node.curve.hy);
    mark(node.point);
    if (node.radius != 0) mark(node.curve.yh);
  }
}
