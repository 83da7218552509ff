// Answers the editor's events: an entity is double-clicked, or a drawing is about to be saved.
#pragma once

#include "korvo/editor/documents.h"

// Listens to the editor for as long as it lives.
class TqEditorReactor final : public KdEditorReactor {
 public:
  TqEditorReactor();
  ~TqEditorReactor() override;
  TqEditorReactor(const TqEditorReactor&) = delete;
  TqEditorReactor& operator=(const TqEditorReactor&) = delete;

  void OnDoubleClick(const KdGePoint3d& point) override;
  void OnBeginSave(KdDbDatabase& database, const std::filesystem::path& path) override;
};
