/*
 * Lets the designer drag an inner node while its curve is previewed, and stores the place where it
 * is dropped. PrepareNodeDrag draws the first preview into preview_, RunNodeDrag hands those
 * entities to the drag, and NodeDragCallback redraws them for each cursor position. The line
 * itself changes only after the drag has ended with a plausible point. The preview is erased when
 * the NodeDrag in DragNode goes out of scope, after a cancelled drag as well.
 */
#include "ferrana/plane/commands/node_drag.h"

#include "ferrana/cadutil/entity_edits.h"
#include "ferrana/frame/command_guard.h"
#include "ferrana/model/data_server.h"
#include "ferrana/plane/commands/input_checks.h"
#include "ferrana/plane/commands/line_picks.h"
#include "ferrana/plane/drawing/curve_drawing.h"
#include "korvo/editor/input.h"

namespace {

constexpr std::string_view kPickAnInnerNode = "\n请选择线路的中间交点！";

CurvePens PreviewPens(const Pen& pen) {
  return {.arcs = pen.WithColor(KdColor::Red),
          .spirals = pen.WithColor(KdColor::Green),
          .circles = pen.WithColor(KdColor::Cyan),
          .tangents = pen.WithColor(KdColor::Magenta),
          .names = pen.WithColor(KdColor::Yellow),
          .data = pen.WithColor(KdColor::Yellow)};
}

void DragNode(const PickedNode& picked) {
  const CPlaneConfigSvr config(OpenMode::Read);
  if (!config) return;
  NodeDrag drag(*config, picked.line, picked.index);
  if (!drag.PrepareNodeDrag()) return kdedPrompt(kPickAnInnerNode);

  const auto position = drag.RunNodeDrag();
  if (!position || !CheckPosition(*position)) return;

  picked.Node().SetPosition(position->x, position->y);
  FinishLineEdit(picked.route);
}

}  // namespace

void DragPlaneNode() {
  if (BeginPlanCommand()) EditAtPickedNode(Str::PickNodeToDrag, DragNode, kPickAnInnerNode);
}

// Configuration and line are held by reference and must outlive the drag. The name is copied once,
// since moving the cursor changes no numbering.
NodeDrag::NodeDrag(const CPlaneConfig& config, const CPlaneLine& line, std::size_t index)
    : config_(config), line_(line), index_(index), name_(line.NodeNames()[index]) {}

bool NodeDrag::PrepareNodeDrag() {
  // NodeDragCallback reads the nodes at index_ - 1 and index_ + 1, so an end of the line must be
  // turned away before the first drawing.
  if (!line_.IsInnerNode(index_)) return false;
  NodeDragCallback(line_.nodes[index_].position);
  return true;
}

std::optional<KdGePoint3d> NodeDrag::RunNodeDrag() {
  // The matrix is left untouched because the preview follows the cursor by being redrawn, not by
  // being transformed.
  return kdedDragGen(preview_, "", [this](const KdGePoint3d& cursor, KdGeMatrix3d&) { NodeDragCallback(cursor); });
}

// The preview is drawn again over itself, so that its entities keep their ids and the picture under it stays as it is.
// Its parts may change all the same: on the line between its neighbours a point has no curve.
void NodeDrag::NodeDragCallback(const KdGePoint3d& cursor) {
  Redrawing redrawing(preview_);
  const CPlaneNode& node = line_.nodes[index_];
  const KdGePoint3d previous = line_.nodes[index_ - 1].position, next = line_.nodes[index_ + 1].position;
  const KdGePoint3d point = cursor.inPlan();
  const auto curve = ComputeCurve(previous, point, next, CurveDesign::Of(node));

  const Pen pen(redrawing);
  // With a curve the straights stop at zh and go on from hz, leaving the gap for the curve.
  // Without one both run to the point itself.
  pen.Line(previous, curve ? curve->elements.zh : point);
  pen.Line(curve ? curve->elements.hz : point, next);
  if (!node.IsFork()) DrawIntersectionPoint(PreviewPens(pen), config_, line_, point, curve, name_);
}

void NodeDrag::EraseDragEntities() { EraseEntities(preview_); }
