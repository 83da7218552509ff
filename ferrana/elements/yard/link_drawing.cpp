#include "ferrana/elements/yard/link_drawing.h"

#include <map>

#include "ferrana/cadutil/entities.h"
#include "ferrana/cadutil/entity_edits.h"
#include "korvo/database/curves.h"

namespace {

constexpr double kTurnoutMarkReach = 2.1;  // to either side of the yard line
constexpr double kEndMarkSize = 2;         // the length of the stub, and half that of its bar

using Pieces = std::map<YardSlot, std::unique_ptr<KdDbEntity>>;

std::unique_ptr<KdDbEntity> Line(const KdGePoint3d& start, const KdGePoint3d& end) {
  return std::make_unique<KdDbLine>(start, end);
}

std::unique_ptr<KdDbEntity> Bar(const KdGePoint3d& middle, const KdGeVector3d& reach) {
  return Line(middle + reach, middle - reach);
}

// An arc entity always runs counter-clockwise.
std::unique_ptr<KdDbEntity> Arc(const TrackArc& arc) {
  const Heading start = arc.turn > 0 ? arc.start : arc.End().Reversed();
  const double startAngle = start.direction.right().angleOnPlane();
  return std::make_unique<KdDbArc>(arc.Center(), arc.radius, startAngle,
                                   kdgeNormalizeAngle(startAngle + std::abs(arc.turn)));
}

void AddTurnoutMark(Pieces& pieces, YardSlot slot, const LineEnds& line, const KdGePoint3d& point) {
  pieces[slot] = Bar(point, SideNormal(line.Direction(), Side::Right) * kTurnoutMarkReach);
}

// A stub that points away from the centre, with a bar across its outer end.
void MakeEndMarkLines(Pieces& pieces, YardSlot stub, YardSlot bar, const KdGePoint3d& center, const KdGePoint3d& end) {
  const KdGeVector3d outwards = (end - center).normal() * kEndMarkSize;
  pieces[stub] = Line(end, end + outwards);
  pieces[bar] = Bar(end + outwards, outwards.left());
}

void DrawCurve1EndMarks(Pieces& pieces, const TrackArc& arc) {
  MakeEndMarkLines(pieces, YardSlot::Arc1FirstMark, YardSlot::Arc1FirstBar, arc.Center(), arc.start.point);
  MakeEndMarkLines(pieces, YardSlot::Arc1SecondMark, YardSlot::Arc1SecondBar, arc.Center(), arc.End().point);
}

void DrawCurve2EndMarks(Pieces& pieces, const TrackArc& arc) {
  MakeEndMarkLines(pieces, YardSlot::Arc2FirstMark, YardSlot::Arc2FirstBar, arc.Center(), arc.start.point);
  MakeEndMarkLines(pieces, YardSlot::Arc2SecondMark, YardSlot::Arc2SecondBar, arc.Center(), arc.End().point);
}

Pieces PiecesOf(const LinkLayout& layout, const LinkShape& shape) {
  const LinkHalf &first = shape.first, &second = shape.second;
  Pieces pieces;
  if (first.legEnd) pieces[YardSlot::Leg1] = Line(first.point, *first.legEnd);
  if (second.legEnd) pieces[YardSlot::Leg2] = Line(second.point, *second.legEnd);
  if (first.hasTurnoutMark) AddTurnoutMark(pieces, YardSlot::TurnoutMark1, layout.first.line, first.point);
  if (second.hasTurnoutMark) AddTurnoutMark(pieces, YardSlot::TurnoutMark2, layout.second.line, second.point);
  if (!first.arc) return pieces;

  pieces[YardSlot::Arc1] = Arc(*first.arc);
  if (shape.hasEndMarks) DrawCurve1EndMarks(pieces, *first.arc);
  if (!second.arc) return pieces;

  pieces[YardSlot::Straight] = Line(first.arc->End().point, second.arc->start.point);
  pieces[YardSlot::Arc2] = Arc(*second.arc);
  DrawCurve2EndMarks(pieces, *second.arc);
  return pieces;
}

void ClearSlot(CYardLink& link, YardSlot slot) {
  std::erase(link.drawnIds, link.Id(slot));
  EraseEntity(link.Id(slot));
}

void PlaceInSlot(CYardLink& link, YardSlot slot, std::unique_ptr<KdDbEntity> entity) {
  if (const KdDbPtr<const KdDbEntity> old{link.Id(slot)}) entity->setPropertiesFrom(*old);
  if (kddbHandOver(link.Id(slot), entity->clone())) return;

  ClearSlot(link, slot);
  link.Id(slot) = AppendToModelSpace(*kddbWorkingDatabase(), std::move(entity));
  link.drawnIds.push_back(link.Id(slot));
}

}  // namespace

void DrawYardLink(CYardLink& link, const LinkLayout& layout, const LinkShape& shape) {
  Pieces pieces = PiecesOf(layout, shape);
  for (int index = static_cast<int>(YardSlot::Leg1); index < static_cast<int>(YardSlot::SecondLine); ++index) {
    const auto slot = static_cast<YardSlot>(index);
    if (auto& piece = pieces[slot]) {
      piece->transformBy(KdGeMatrix3d::translation(kZAxis * link.first.point.z));
      PlaceInSlot(link, slot, std::move(piece));
    } else {
      ClearSlot(link, slot);
    }
  }
}
