// Choosing entities: by the user, and by a filter.
#include "korvo/editor/selection.h"

#include "korvo/desktop/text.h"
#include "korvo/editor/interpreter.h"
#include "korvo/editor/output.h"
#include "korvo/editor/view.h"

namespace {

KdDbObjectIdArray allEntities(const KdDbBlockTableRecord& block) {
  KdDbObjectIdArray ids;
  for (const auto* entity : block.entities()) ids.push_back(entity->objectId());
  return ids;
}

// A part of the filter that is unset lets everything through. An id that opens to no entity fails,
// and `accepts` is asked last, only about entities on the wanted layer.
bool passes(const KdEdFilter& filter, KdDbObjectId id) {
  const KdDbPtr<const KdDbEntity> entity{id};
  return entity && (!filter.layer || kdutEqualNoCase(entity->layer, *filter.layer)) &&
         (!filter.accepts || filter.accepts(*entity));
}

// Goes through the crossing search rather than allEntities, so that ALL leaves out what is not
// shown.
KdDbObjectIdArray shownEntities() {
  const auto* database = kddbWorkingDatabase();
  if (!database) return {};
  return kdedSSGet(KdEdFilter{.crossing = database->modelSpace().extents().grownBy(1)});
}

// False for Esc.
bool gatherUntilEnter(KdEdSelection& selection) {
  for (;;) {
    const auto reply =
        kdedInterpreter().ask({KdEdPrompt::Kind::Pick, selection.corner() ? "\n指定对角点:" : "\n选择对象:"});
    if (!reply) return reply.isEnter();
    if (reply->point) {
      selection.click(*reply->point, reply->shifted);
    } else if (kdedIsKeyword(reply->text, "ALL")) {
      selection.add(shownEntities());
    } else {
      kdedPrintLine("需要一个点，或输入 ALL 选择全部。");
      continue;
    }
    // The click that opens a window has chosen nothing yet, so the count waits for the one that
    // closes it.
    if (!selection.corner()) kdedPrintLine(fmt::sprintf("已选择 %d 个对象", selection.ids().size()));
  }
}

}  // namespace

// For a window, the closing click decides whether its entities are added or removed; the opening
// one finds none.
void KdEdSelection::click(const KdGePoint3d& point, bool remove) {
  const auto hit = entitiesOfClick(point);
  if (!remove) return add(hit);
  const std::unordered_set unwanted(hit.begin(), hit.end());
  std::erase_if(ids_, [&](KdDbObjectId id) { return unwanted.contains(id); });
}

KdDbObjectIdArray KdEdSelection::entitiesOfClick(const KdGePoint3d& point) {
  const auto* database = kddbWorkingDatabase();
  if (!database) return {};
  // Taking the corner out closes the window even when nothing is found in it, and a second click
  // on an entity still counts as its corner.
  if (const auto first = std::exchange(corner_, std::nullopt)) {
    // From x = 10 to x = 4 the window was drawn to the left and takes what crosses it. At equal x
    // it takes only what lies inside.
    const auto select = point.x < first->x ? kdedEntitiesCrossing : kdedEntitiesInside;
    return select(database->modelSpace(), KdGeExtents::between(*first, point));
  }
  if (const auto near = kdedSSGet(point); !near.empty()) return {near.front()};
  corner_ = point;
  return {};
}

// A duplicate, whether chosen before or repeated in `ids`, keeps its first place.
void KdEdSelection::add(const KdDbObjectIdArray& ids) {
  std::unordered_set chosen(ids_.begin(), ids_.end());
  for (const auto id : ids)
    if (chosen.insert(id).second) ids_.push_back(id);
}

KdEdInput<KdEdPick> kdedEntSel(std::string_view prompt) {
  const auto point = kdedAskPoint({KdEdPrompt::Kind::Pick, prompt});
  if (!point) return kdedNoAnswer<KdEdPick>(point);
  const auto near = kdedSSGet(*point);
  // A click on nothing is answered like Enter, so the caller cannot tell the two apart.
  if (near.empty()) return KdEdInput<KdEdPick>::enter();
  return KdEdPick{near.front(), *point};
}

KdEdInput<KdDbObjectIdArray> kdedSSGet() {
  using Answer = KdEdInput<KdDbObjectIdArray>;
  auto& selection = kdedInterpreter().selection();
  if (selection.ids().empty()) selection.clear();  // a window left open before the command
  // Entities chosen before the command are the answer, and no question is asked.
  const bool confirmed = !selection.ids().empty() || gatherUntilEnter(selection);
  // The exchange leaves the interpreter's selection empty for the next command, after Esc as well.
  auto ids = std::exchange(selection, {}).ids();
  std::erase_if(ids, [](KdDbObjectId id) { return !id.isValid(); });
  if (!confirmed) return Answer::cancel();
  return ids.empty() ? Answer::enter() : Answer(std::move(ids));
}

KdDbObjectIdArray kdedSSGet(const KdGePoint3d& point) {
  const auto* database = kddbWorkingDatabase();
  if (!database) return {};
  // The reach is converted to drawing units: at 0.5 units per pixel it is half of
  // kPickReachPixels.
  return kdedEntitiesAt(database->modelSpace(), point, kPickReachPixels * kdedUnitsPerPixel());
}

KdDbObjectIdArray kdedSSGet(const KdEdFilter& filter) {
  const auto* database = kddbWorkingDatabase();
  if (!database) return {};
  const auto& space = database->modelSpace();
  auto ids = filter.crossing ? kdedEntitiesCrossing(space, *filter.crossing) : allEntities(space);
  std::erase_if(ids, [&](KdDbObjectId id) { return !passes(filter, id); });
  return ids;
}

void kdedXformSS(std::span<const KdDbObjectId> entities, const KdGeMatrix3d& transform) {
  for (const auto id : entities)
    if (const KdDbPtr<KdDbEntity> entity{id, OpenMode::Write}) entity->transformBy(transform);
}
