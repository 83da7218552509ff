// Crossovers in the plan: their tracks, a bar at each turnout and the coordinates of both ends. What was drawn is
// stored in the record, from which the stop and turn-back lines and the plane check take it.
#include "ferrana/cadutil/geometry.h"
#include "ferrana/cadutil/number_text.h"
#include "ferrana/model/data_server.h"
#include "ferrana/plane/drawing/elements/crossover_geometry.h"
#include "ferrana/plane/drawing/elements/end_marks.h"
#include "ferrana/plane/drawing/elements/keep_in_place.h"
#include "ferrana/plane/drawing/labels.h"
#include "ferrana/plane/drawing/staked_line.h"
#include "korvo/editor/input.h"

namespace {

constexpr Layer kCrossoverLayer{"渡线", KdColor::Yellow};
constexpr Layer kCrossoverTextLayer{"渡线文字", KdColor::Cyan};

constexpr double kRadiusTextInset = 1.8;  // from an arc towards its centre, in text heights

struct CrossoverPens {
  explicit CrossoverPens(CCrossover& crossover)
      : track(Pen(crossover.drawnIds).On(kCrossoverLayer)), labels(track.On(kCrossoverTextLayer)) {}

  Pen track;
  LabelPens labels;
};

// Both labels lean away from the track.
struct EndLabelModes {
  CoordLabelMode start, end;
};

EndLabelModes LabelModesOf(CrossoverDirection direction) {
  using enum CoordLabelMode;
  switch (direction) {
    case CrossoverDirection::ForwardLeft: return {BackRight, AheadLeft};
    case CrossoverDirection::ForwardRight: return {BackLeft, AheadRight};
    case CrossoverDirection::BackwardLeft: return {AheadRight, BackLeft};
    default: return {AheadLeft, BackRight};
  }
}

KdGeCurve LineAt(const CPlaneRoute& route, const CrossoverEnd& end) {
  if (IsMainLine(end.line)) return route.Line(StakedSide(end.line)).centreLine;
  const auto id = IsAssistLine(end.line) ? route.GetAssistLineIdByCode(end.lineCode) : std::nullopt;
  return id ? GetPolylineShape(*id) : KdGeCurve();
}

// On a stop or turn-back line, or on its extension, a crossover starts opposite its chainage.
std::optional<CrossoverSite> LocateStart(const StakedLine& staked, const CCrossover& crossover) {
  const KdGeCurve startLine = LineAt(staked.route, crossover.start);
  if (startLine.isEmpty()) return std::nullopt;

  const bool afterChain = crossover.stakeMark != 0;
  std::optional<KdGePoint3d> start;
  std::optional<KdGeVector3d> tangent;
  if (IsMainLine(crossover.start.line)) {
    start = staked.chainage.PointAt(crossover.stake, afterChain);
    if (start) tangent = startLine.firstDerivAt(*start);
  } else if (const auto point = staked.chainage.ExtendedPointAt(crossover.stake, afterChain)) {
    tangent = staked.route.GetRightDirAtNearPos(*point);
    if (tangent) start = IntersectLines(*point, tangent->left(), startLine.startPoint(), startLine.endPoint());
  }
  if (!start || !tangent || !start->isFinite()) return std::nullopt;
  return CrossoverSite{*start, *tangent, startLine, LineAt(staked.route, crossover.end)};
}

// Beside a vertex of a transition curve, the foot of a start on a siding is not quite the point of its chainage. So a
// start that has not moved is not projected.
void ReconcileStart(const StakedLine& staked, ElementDrawMode mode, CCrossover& crossover) {
  const auto site = LocateStart(staked, crossover);
  if (site && site->start.isEqualTo(crossover.position))
    crossover.position =
        staked.chainage.ExtendedPointAt(crossover.stake, crossover.stakeMark != 0).value_or(crossover.position);
  Reconcile(staked, mode, crossover.position, crossover.stake, crossover.stakeMark);
}

// The end chainage of the whole crossover is kept with its first leg, and is that of the leg drawn last.
void DrawTrack(const CPlaneRoute& route, CCrossover& crossover, CrossoverLeg& leg, const KdGeCurve& shape) {
  leg.trackId = CrossoverPens(crossover).track.Curve(shape);
  leg.startPoint = shape.startPoint();
  leg.endPoint = shape.endPoint();
  if (const auto stake = route.GetStakeByProjection(leg.endPoint)) crossover.firstLeg.endStake = *stake;
}

// A track that finds no end line is as long as it last was, so that the designer can see it and pick it.
void DrawLooseTrack(const CPlaneRoute& route, CCrossover& crossover, CrossoverLeg& leg, CrossoverDirection direction,
                    const CrossoverSite& site) {
  const auto alpha = TurnoutAngle(crossover.turnoutNumber);
  const double span = crossover.firstLeg.span;
  if (!alpha || !std::isfinite(span) || span <= 0) return;
  const KdGePoint3d end = site.start + CrossoverHeading(site.tangent, direction, *alpha) * span;
  leg.span = span;
  DrawTrack(route, crossover, leg, KdGeCurve::line(site.start, end));
}

// Draws one leg of `crossover` as `design` describes it.
void DrawCrossoverBody(const StakedLine& staked, CCrossover& crossover, CrossoverLeg& leg, const CCrossover& design,
                       const CrossoverSite& site) {
  const auto track = ComputeCrossoverTrack(design, site);
  if (!track) return DrawLooseTrack(staked.route, crossover, leg, design.direction, site);

  leg.span = track->span;
  DrawTrack(staked.route, crossover, leg, track->shape);

  const CrossoverPens pens(crossover);
  if (design.start.join == IntersectType::Turnout) DrawEndBar(pens.track, staked.config, leg.startPoint, site.tangent);
  if (design.end.join == IntersectType::Turnout) DrawEndBar(pens.track, staked.config, leg.endPoint, site.tangent);
  const EndLabelModes modes = LabelModesOf(design.direction);
  DrawCoordLabel(pens.labels, staked.config, leg.startPoint, site.tangent, modes.start);
  DrawCoordLabel(pens.labels, staked.config, leg.endPoint, site.tangent, modes.end);
}

CCrossover Mirrored(CCrossover crossover) {
  const bool leadsLeft = crossover.direction == DirectionTowards(Side::Left, crossover.direction);
  crossover.direction = DirectionTowards(leadsLeft ? Side::Right : Side::Left, crossover.direction);
  for (LinePosition* line : {&crossover.start.line, &crossover.end.line})
    if (IsMainLine(*line)) *line = *line == LinePosition::Left ? LinePosition::Right : LinePosition::Left;
  return crossover;
}

// Square to the main line as designed, or to the siding's polyline.
std::optional<KdGePoint3d> FootOfStart(const StakedLine& staked, const CCrossover& crossover, const CrossoverSite& site,
                                       const KdGeCurve& other) {
  if (IsMainLine(crossover.start.line)) return GetFootOnOtherLine(site.start, staked.chainage.Shape(), other);
  return GetFootOnOtherLine(site.start, Alignment(site.startLine), other);
}

// The second leg of a scissors crossover is the first one's mirror image, from the other main line.
void DrawSecondLeg(const StakedLine& staked, CCrossover& crossover, const CrossoverSite& first) {
  const CCrossover design = Mirrored(crossover);
  const KdGeCurve startLine = LineAt(staked.route, design.start);
  if (const auto start = FootOfStart(staked, crossover, first, startLine))
    DrawCrossoverBody(staked, crossover, crossover.secondLeg, design,
                      {*start, first.tangent, startLine, LineAt(staked.route, design.end)});
}

void DrawRadiusTexts(const Pen& pen, const KdGeCurve& track, double height) {
  const std::vector<KdGeVertex>& vertices = track.vertices();
  for (std::size_t i = 1; i < vertices.size(); ++i) {
    const auto arc = KdGeArc::ofSegment(vertices[i - 1], vertices[i].point);
    if (!arc) continue;
    const KdGeVector3d toMiddle = KdGeVector3d::polar(arc->startAngle + arc->sweep / 2);
    pen.Text("R-" + FormatFixed(arc->radius, 0), arc->center + toMiddle * (arc->radius - kRadiusTextInset * height),
             {.height = height, .align = TextAlign::Centered, .rotation = toMiddle.right().angleOnPlane()});
  }
}

// Once for each place of the crossover, rather than at every update.
void WarnIfNotShortened(const CCrossover& crossover, const KdGeCurve& track) {
  const bool isStraight = track.vertices().size() == 2;
  if (isStraight && !track.endPoint().isEqualTo(crossover.firstLeg.endPoint))
    kdutPrintf("\n里程%s处线间距不足，缩短渡线按直线绘制，请减小夹直线长！",
               FormatStake(crossover.stake, kStakeDecimals));
}

void DrawShortenedCrossover(const StakedLine& staked, CCrossover& crossover, const CrossoverSite& site) {
  const auto& [route, config, side, line, chainage] = staked;
  const KdGeCurve& otherLine = route.Line(Opposite(side)).centreLine;
  const auto foot = FootOfStart(staked, crossover, site, otherLine);
  const auto track = foot ? ComputeShortenedTrack(crossover, site, site.start.distanceTo(*foot)) : std::nullopt;
  if (!track || track->isEmpty()) return;

  WarnIfNotShortened(crossover, *track);
  DrawTrack(route, crossover, crossover.firstLeg, *track);
  const CrossoverPens pens(crossover);
  DrawRadiusTexts(pens.labels.text, *track, config.GetDigitHeight());

  const KdGePoint3d end = track->endPoint();
  for (const KdGePoint3d& turnout : {site.start, end})
    DrawEndBar(pens.track, config, turnout, track->firstDerivAtDist(0).value_or(site.tangent));
  // The end lies on the other line only where the two run parallel.
  const auto endTangent = otherLine.firstDerivAt(otherLine.closestPointTo(end).value_or(end));
  const EndLabelModes modes = LabelModesOf(DirectionTowards(Opposite(side), crossover.direction));
  DrawCoordLabel(pens.labels, config, site.start, site.tangent, modes.start);
  DrawCoordLabel(pens.labels, config, end, endTangent.value_or(site.tangent), modes.end);
}

void DrawCrossover(const StakedLine& staked, CCrossover& crossover) {
  const auto site = LocateStart(staked, crossover);
  if (!site) return;
  crossover.position = site->start;

  const bool fromMainLine = IsMainLine(crossover.start.line);
  if (crossover.type == CrossoverType::Shortened) {
    if (fromMainLine) DrawShortenedCrossover(staked, crossover, *site);
    return;
  }
  DrawCrossoverBody(staked, crossover, crossover.firstLeg, crossover, *site);
  if (crossover.type == CrossoverType::Scissors && fromMainLine) DrawSecondLeg(staked, crossover, *site);
}

}  // namespace

void CPlaneRoute::DrawCrossovers(ElementDrawMode mode) {
  const CPlaneConfigSvr config(OpenMode::Read);
  if (!config) return;

  const StakedLine onLeft = StakedLine::Of(*this, *config, Side::Left);
  const StakedLine onRight = StakedLine::Of(*this, *config, Side::Right);
  for (CCrossover& crossover : crossovers) {
    const StakedLine& staked = StakedSide(crossover.start.line) == Side::Left ? onLeft : onRight;
    if (HasPosition(crossover)) ReconcileStart(staked, mode, crossover);
    crossover.EraseEntities();
    DrawCrossover(staked, crossover);
  }
}
