/*
 * Inserts a chosen drawing file as a block, and moves selected entities by a drag. The drag and
 * the final move both use the translation from the origin to the point, so the entities land where
 * the preview showed them.
 */
#include "ferrana/elements/background_commands.h"

#include "ferrana/cadutil/entities.h"
#include "ferrana/frame/command_guard.h"
#include "ferrana/plane/commands/input_checks.h"
#include "korvo/dxf/drawing_file.h"
#include "korvo/editor/input.h"
#include "korvo/ui/dialog.h"

namespace {

constexpr char kBackgroundBlockPrefix[] = "TQ_bg_";

// The entities hang from the cursor by the drawing's origin.
void DragPlaceCallback(const KdGePoint3d& cursor, KdGeMatrix3d& placement) {
  // A cursor at (5, 3) shifts each entity by (5, 3), whatever its own position.
  placement = KdGeMatrix3d::translation(cursor - KdGePoint3d{});
}

void DragPlaceEntities(const KdDbObjectIdArray& entities) {
  const auto point = kdedDragGen(entities, "\n选择插入点(enter原点):", DragPlaceCallback);
  if (point.isEnter()) kdedPrompt("原点插入\n");
  if (point && CheckPosition(*point)) kdedXformSS(entities, KdGeMatrix3d::translation(*point - KdGePoint3d{}));
}

}  // namespace

void InsertBG() {
  if (!CanRunCommand()) return;
  const auto file = kduiAskOpenFile(
      {.filter = fmt::sprintf("背景文件(*%s)", kDrawingExtension), .extension = std::string(kDrawingExtension)});
  if (!file) return;
  // The block is named by the file's stem alone, so a file with the stem "plan" becomes
  // "TQ_bg_plan" from whichever folder it comes.
  InsertBlockFromDwg(*kddbWorkingDatabase(), *file, kBackgroundBlockPrefix + file->stem().string(), {},
                     ExistingBlock::Replace);
}

void Testdrag() {
  const auto entities = kdedSSGet();
  if (entities && !entities->empty()) DragPlaceEntities(*entities);
}
