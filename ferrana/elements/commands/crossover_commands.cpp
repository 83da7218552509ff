/*
 * Runs the crossover commands in two ways. Adding opens the plane data and hands it to a
 * CrossoverPlacer, which asks for both ends. Moving, deleting and changing a join go through
 * EditPickedElement, which finds the crossover that owns the picked entity, and they redraw its
 * route after a change.
 */
#include "ferrana/elements/commands/crossover_commands.h"

#include "ferrana/elements/commands/crossover_placer.h"
#include "ferrana/elements/commands/element_picks.h"
#include "ferrana/elements/commands/track_redraw.h"
#include "ferrana/plane/commands/input_checks.h"

namespace {

void AddCrossover(CrossoverType type) {
  if (!BeginPlanCommand()) return;
  // Declared before the placer, which keeps a reference to the data, so that the data is closed
  // after the placer is destroyed.
  const CPlaneDataSvr plane(OpenMode::Write);
  if (!plane) return;
  CrossoverPlacer placer(*plane);
  if (placer.PickStart(type)) placer.DragAndCreate();
}

// Null unless the crossover runs between a main line and a stop or turn-back line.
CrossoverEnd* EndOnSiding(CCrossover& crossover) {
  // The end returned is the one on the siding, whichever way the crossover was drawn. Two main
  // lines, or two sidings, match neither test.
  if (IsMainLine(crossover.start.line) && IsAssistLine(crossover.end.line)) return &crossover.end;
  if (IsAssistLine(crossover.start.line) && IsMainLine(crossover.end.line)) return &crossover.start;
  return nullptr;
}

void SetIntersectType(IntersectType join) {
  const auto setJoin = [join](const auto& picked) {
    CrossoverEnd* end = EndOnSiding(*picked.element);
    if (!end) return kdedPrompt("\n暂不支持！");
    end->join = join;
    RedrawAfterCrossoverChange(picked.route);
  };
  EditPickedElement("\n选择渡线：", {&CPlaneRoute::crossovers}, setJoin, "\n没有选择到有效的渡线！");
}

}  // namespace

void AddSingleCrossover() { AddCrossover(CrossoverType::Single); }
void AddCrossCrossover() { AddCrossover(CrossoverType::Scissors); }
void AddShortenCrossover() { AddCrossover(CrossoverType::Shortened); }

void MoveCrossover() {
  EditPickedElement("\n请选择要移动的渡线：", {&CPlaneRoute::crossovers}, [](const auto& picked) {
    const auto point = kdedGetPoint("\n请指定渡线的新位置:", picked.element->position);
    // The tests run in this order, so a cancelled or refused point leaves the crossover as it was
    // and causes no redraw.
    if (point && CheckPosition(*point) && PlaceCrossover(picked.route, *picked.element, *point))
      RedrawAfterCrossoverChange(picked.route);
  });
}

void DelCrossover() {
  EditPickedElement("\n请选择要删除的渡线！", {&CPlaneRoute::crossovers}, [](const auto& picked) {
    // This invalidates picked.element, but picked.route still refers to the route, which is then
    // redrawn without the crossover.
    picked.Delete();
    RedrawAfterCrossoverChange(picked.route);
  });
}

void IntersectByCurve() { SetIntersectType(IntersectType::Curve); }
void IntersectByTurnout() { SetIntersectType(IntersectType::Turnout); }
