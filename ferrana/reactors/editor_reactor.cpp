#include "ferrana/reactors/editor_reactor.h"

#include "ferrana/project/project_commands.h"

TqEditorReactor::TqEditorReactor() { kdedAddReactor(this); }

TqEditorReactor::~TqEditorReactor() { kdedRemoveReactor(this); }

void TqEditorReactor::OnBeginSave(KdDbDatabase&, const std::filesystem::path& path) { SaveHistoryBeforeSave(path); }
