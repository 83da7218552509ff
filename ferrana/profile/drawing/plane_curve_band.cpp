// The band that shows a line's plan: level along the straights, a step down for a left-hand curve and up for a
// right-hand one, and slopes for the transitions.
#include <fmt/printf.h>

#include "ferrana/cadutil/number_text.h"
#include "ferrana/profile/drawing/stake_marks.h"

namespace {

constexpr double kStepHeight = 5, kTickLength = 9;  // paper millimetres
constexpr double kWidthFactor = 0.6;
constexpr int kLengthDecimals = 3, kTransitionDecimals = 2, kSecondDecimals = 1;

// The labels of a curve lie opposite its step. As shares of the band's height: the first of them, and their spacing.
constexpr double kLabelsOfLeftCurve = 0.8, kLabelsOfRightCurve = 0.6, kLabelSpacing = 0.2;

// Draw walks the nodes once, writing labels as it goes and collecting the bends in vertices_,
// which become a single polyline at the end. Vertices are appended and not cleared, so an object
// serves for one Draw.
class CurveDiagram {
 public:
  CurveDiagram(const CVerticalData& profile, const ProfileSheet& sheet, const BandPlace& band)
      : sheet_(sheet), band_(band), chainage_(profile.ChainageOf(band.side)) {}

  void Draw(const std::vector<CPlaneNode>& nodes) {
    if (nodes.size() < 2) return;
    for (std::size_t i = 1; i < nodes.size(); ++i) {
      // A straight runs from the end of one curve to the start of the next, and has to come before
      // the curve: its last vertex is the zh from which AddCurve steps off.
      AddStraight(nodes[i - 1].curve.hz, nodes[i].curve.zh);
      if (i + 1 < nodes.size()) AddCurve(nodes[i]);
    }
    pen_.Polyline(vertices_);
  }

 private:
  double StakeOf(const KdGePoint3d& point) const { return chainage_.StakeAt(point).value_or(0); }
  // A point off the line stands where chainage zero would.
  double MetresOf(const KdGePoint3d& point) const {
    return chainage_.CentreLine().distAtPoint(point).value_or(chainage_.DistanceAtStake(0, false));
  }
  KdGePoint3d OnMiddle(const KdGePoint3d& point) const { return {sheet_.X(MetresOf(point)), band_.Middle()}; }
  TextLayout Layout(TextAlign align, double rotation = 0) const { return {textHeight_, align, rotation, kWidthFactor}; }

  void AddStraight(const KdGePoint3d& from, const KdGePoint3d& to) {
    // Both are copies, and back() is read before emplace_back, which may move the elements. The
    // length written is the one in plan between the points, not the drawn one.
    const KdGePoint3d start = vertices_.back(), end = vertices_.emplace_back(OnMiddle(to));
    pen_.Text(FormatFixed(from.distanceTo(to), kLengthDecimals), kdgeMidPoint(start, end) + kYAxis * textHeight_,
              Layout(TextAlign::Centered));
  }

  void AddCurve(const CPlaneNode& node) {
    const CurveElements& curve = node.curve;
    // hy and yh are shifted but zh and hz stay on the middle, which makes the transitions slopes;
    // where zh and hy coincide the step is upright.
    const KdGeVector3d step = kYAxis * sheet_.Paper(curve.turnsLeft ? -kStepHeight : kStepHeight);
    const KdGePoint3d hy = OnMiddle(curve.hy) + step, yh = OnMiddle(curve.yh) + step;
    vertices_.insert(vertices_.end(), {hy, yh, OnMiddle(curve.hz)});

    MarkCurveEnd(curve.zh, -kXAxis);
    // A fork keeps its step and end marks but gets no labels.
    if (!node.IsFork()) LabelCurve(node, (hy.x + yh.x) / 2);
    MarkCurveEnd(curve.hz, kXAxis);
  }

  void MarkCurveEnd(const KdGePoint3d& point, const KdGeVector3d& outwards) const {
    const KdGePoint3d at = OnMiddle(point);
    pen_.Text(MetresWithinHundred(StakeOf(point), kStakeDecimals), at + (outwards + kYAxis / 5) * textHeight_,
              Layout(TextAlign::LeftMiddle, kHalfPi));
    pen_.Line(at, at + kYAxis * sheet_.Paper(kTickLength));
  }

  void LabelCurve(const CPlaneNode& node, double x) const {
    const CurveElements& curve = node.curve;
    // With a band 30 high and text 3 high, the rows of a left curve stand at 24, 18 and 12 above
    // the bottom, those of a right curve at 15, 9 and 3.
    const double rise =
        curve.turnsLeft ? band_.height * kLabelsOfLeftCurve : band_.height * kLabelsOfRightCurve - textHeight_;
    const auto write = [&](const Pen& pen, int row, std::string text) {
      pen.Text(std::move(text), {x, band_.bottom + rise - row * kLabelSpacing * band_.height},
               Layout(TextAlign::CenterBaseline));
    };
    write(pen_.WithStyleHz(), 0, "ay-" + FormatAngleDms(curve.deflection, kSecondDecimals));
    write(pen_, 1, fmt::sprintf("R-%d l-%s", node.radius, FormatFixed(node.l1, kTransitionDecimals)));
    write(pen_, 2, "T-" + FormatFixed(curve.t1, kLengthDecimals) + " L-" + FormatFixed(curve.length, kLengthDecimals));
  }

  const ProfileSheet& sheet_;
  const BandPlace& band_;
  const LineChainage chainage_;
  // This member and the two after it are initialised from sheet_ and band_, so they must stay
  // declared after those.
  const Pen pen_ = sheet_.BandPen();
  const double textHeight_ = sheet_.BodyTextHeight();
  // Starts with one vertex, so that back() in AddStraight is valid for the first straight.
  std::vector<KdGePoint3d> vertices_{{0, band_.Middle()}};
};

}  // namespace

void CVerticalData::DrawPlaneCurveBand(const ProfileSheet& sheet, const BandPlace& band) const {
  CurveDiagram(*this, sheet, band).Draw(route.Line(band.side).nodes);
}
