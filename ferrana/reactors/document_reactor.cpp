#include "ferrana/reactors/document_reactor.h"

#include "ferrana/elements/yard/yard_link_bar.h"
#include "ferrana/plane/panel/plane_line_bar.h"
#include "korvo/database/custom_object.h"

void TqDocumentReactor::RegisterClass() {
  newKdRxClass({.name = std::string(kClassName), .parentName = "KdApDocManagerReactor"});
}

TqDocumentReactor::TqDocumentReactor() {
  if (auto* documents = kdDocManagerPtr()) documents->addReactor(this);
}

TqDocumentReactor::~TqDocumentReactor() {
  if (auto* documents = kdDocManagerPtr()) documents->removeReactor(this);
}

void TqDocumentReactor::documentBecameCurrent(KdApDocument&) {
  if (g_pPlaneLineBar) UpdatePlaneLineBar({});
  ReloadYardLinkBar();
}

void TqDocumentReactor::documentRestored(KdApDocument&) {
  RefreshPlaneLineBar();
  ReloadYardLinkBar();
}
