// The commands inside one drawing: ZOOM, ERASE, UNDO and REDO.
#include "korvo/editor/documents.h"
#include "korvo/editor/host_commands.h"
#include "korvo/editor/interpreter.h"
#include "korvo/editor/output.h"
#include "korvo/editor/view.h"

namespace {

using Kind = KdEdPrompt::Kind;

// Enter or Esc at the second corner gives no value, so the view stays as it was. The first corner
// goes along as the base point.
void zoomFromCorner(const KdGePoint3d& first) {
  if (const auto second = kdedAskPoint({Kind::Corner, "\n指定对角点:", first}))
    kdedZoomWindow(KdGeExtents::between(first, *second));
}

void zoom() {
  // Enter and Esc make the reply false and end the loop with the view unchanged. A text that is
  // neither a point nor an option brings the complaint and the same question again.
  while (const auto reply = kdedInterpreter().ask({Kind::Corner, "\n指定窗口的角点，或 [全部(A)/范围(E)/窗口(W)]:"})) {
    if (reply->point) return zoomFromCorner(*reply->point);
    if (kdedIsKeyword(reply->text, "ALL") || kdedIsKeyword(reply->text, "EXTENTS")) return kdedZoomExtents();
    if (kdedIsKeyword(reply->text, "WINDOW")) {
      if (const auto first = kdedAskPoint({Kind::Corner, "\n指定第一个角点:"})) zoomFromCorner(*first);
      return;
    }
    kdedPrintLine("需要一个点或一个选项。");
  }
}

bool isOnLockedLayer(KdDbObjectId id) {
  const KdDbPtr<const KdDbEntity> entity{id};
  // An id that no longer opens as an entity has no layer to look up. It counts as not locked and
  // stays in the list.
  const auto* layer = entity ? id.database()->layers().find(entity->layer) : nullptr;
  return layer && layer->locked;
}

void erase() {
  auto ids = kdedSSGet();
  if (!ids) return;
  // The filter returns how many ids it took out, so the message appears only when that is not 0.
  if (const auto locked = std::erase_if(*ids, isOnLockedLayer))
    kdedPrintLine(fmt::sprintf("%d 个对象在锁定的图层上，未删除。", locked));
  for (const auto id : *ids) kddbErase(id);
}

void travel(bool (KdDbUndoHistory::*step)(), std::string_view whenAtEnd) {
  auto* database = kddbWorkingDatabase();
  if (!database) return;
  // The open step is closed before the history moves, so that changes still being collected do not
  // stay in an unfinished step.
  database->history().endStep();
  if (!(database->history().*step)()) return kdedPrintLine(whenAtEnd);
  kdDocManagerPtr()->notifyRestored();
}

void applyMarkOption(KdDbUndoHistory& history, std::string_view option) {
  if (kdedIsKeyword(option, "MARK")) history.mark();
  if (kdedIsKeyword(option, "END")) history.endMark();
  if (kdedIsKeyword(option, "BACK")) history.backToMark();
}

// Marks last no longer than the command that sets them, so only a command can give an option.
void undo() {
  // Answers are given only through runWithAnswers. Typed by the user, the command goes back one
  // step and asks nothing.
  if (!kdedInterpreter().hasGivenAnswer()) return travel(&KdDbUndoHistory::undo, "没有可以放弃的操作。");
  const auto option = kdedGetString({});
  if (auto* database = kddbWorkingDatabase(); database && option) applyMarkOption(database->history(), *option);
}

void redo() { travel(&KdDbUndoHistory::redo, "没有可以重做的操作。"); }

}  // namespace

void kdedAddEditCommands(KdEdCommandStack& stack) {
  // Transparent lets 'Z run at another command's prompt. Without UsePickSet, as on ERASE,
  // runNextWord would clear what the user selected beforehand.
  stack.addCommand({kHostCommandGroup, "ZOOM", "Z", KdCommandFlag::Transparent, zoom});
  stack.addCommand({kHostCommandGroup, "ERASE", "E", KdCommandFlag::UsePickSet, erase});
  stack.addCommand({kHostCommandGroup, "UNDO", "U", 0, undo});
  stack.addCommand({kHostCommandGroup, "REDO", "REDO", 0, redo});
}
