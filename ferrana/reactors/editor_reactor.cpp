/*
 * Opens the matching editor on a double-click and offers to keep a version before a save.
 */
#include "ferrana/reactors/editor_reactor.h"

#include "ferrana/cadutil/doc_lock.h"
#include "ferrana/model/data_dictionary.h"
#include "ferrana/project/project_commands.h"
#include "ferrana/reactors/double_click.h"
#include "korvo/editor/input.h"

namespace {

bool EditEntity(KdDbObjectId entity) {
  // The lock is taken before the kind is read and held until the editor closes.
  TqDocLockWrite lock(*entity.database());
  lock.Lock();
  const DataKind kind = GetDataKind();
  if (kind == DataKind::Plane) return EditPlanEntity(entity);
  return IsProfile(kind) && EditProfileEntity(entity);
}

}  // namespace

TqEditorReactor::TqEditorReactor() { kdedAddReactor(this); }

TqEditorReactor::~TqEditorReactor() { kdedRemoveReactor(this); }

// The host's own double-click editing is switched off for what is ours, and on again for anything else.
void TqEditorReactor::OnDoubleClick(const KdGePoint3d& point) {
  const KdDbObjectIdArray picked = kdedSSGet(point);
  // Just the first entity picked is tried. A double-click on empty space leaves the setting as it
  // was.
  if (!picked.empty()) kdedSetVar("dblclkedit", EditEntity(picked.front()) ? 0 : 1);
}

void TqEditorReactor::OnBeginSave(KdDbDatabase&, const std::filesystem::path& path) { SaveHistoryBeforeSave(path); }
