// Keeps the panels in step with the drawing that the user works in.
#pragma once

#include <string_view>

#include "korvo/editor/documents.h"

// Listens to the document manager for as long as it lives.
class TqDocumentReactor final : public KdApDocManagerReactor {
 public:
  static constexpr std::string_view kClassName = "TqDocumentReactor";
  static void RegisterClass();

  TqDocumentReactor();
  ~TqDocumentReactor() override;
  TqDocumentReactor(const TqDocumentReactor&) = delete;
  TqDocumentReactor& operator=(const TqDocumentReactor&) = delete;

  void documentBecameCurrent(KdApDocument& document) override;
  void documentRestored(KdApDocument& document) override;
};
