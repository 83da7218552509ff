// Answers the editor's events: a drawing is about to be saved.
#pragma once

#include "korvo/editor/documents.h"

// Listens to the editor for as long as it lives.
class TqEditorReactor final : public KdEditorReactor {
 public:
  TqEditorReactor();
  ~TqEditorReactor() override;
  TqEditorReactor(const TqEditorReactor&) = delete;
  TqEditorReactor& operator=(const TqEditorReactor&) = delete;

  void OnBeginSave(KdDbDatabase& database, const std::filesystem::path& path) override;
};
