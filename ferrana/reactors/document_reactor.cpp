#include "ferrana/reactors/document_reactor.h"

#include "ferrana/elements/yard/yard_link_bar.h"
#include "ferrana/model/data_dictionary.h"
#include "ferrana/plane/panel/plane_line_bar.h"
#include "ferrana/profile/panel/vertical_line_bar.h"
#include "korvo/database/custom_object.h"

namespace {

// How a bar is to appear in a drawing of its own kind.
BarVisibility TakeBack(FerranaDockBar* bar) {
  return bar && bar->TakeBack() ? BarVisibility::Show : BarVisibility::Keep;
}

// Outside a plan it has nothing to edit, and would take half the room of the profile's bar.
void SwitchYardLinkBar(DataKind kind) {
  if (!g_pYardLinkBar) return;
  g_pYardLinkBar->SetAside();
  if (kind == DataKind::Plane) g_pYardLinkBar->setVisible(g_pYardLinkBar->TakeBack());
  ReloadYardLinkBar();
}

}  // namespace

void TqDocumentReactor::RegisterClass() {
  newKdRxClass({.name = std::string(kClassName), .parentName = "KdApDocManagerReactor"});
}

TqDocumentReactor::TqDocumentReactor() {
  if (auto* documents = kdDocManagerPtr()) documents->addReactor(this);
}

TqDocumentReactor::~TqDocumentReactor() {
  if (auto* documents = kdDocManagerPtr()) documents->removeReactor(this);
}

void TqDocumentReactor::documentBecameCurrent(KdApDocument& document) {
  const DataKind kind = GetDataKind(&document.database());
  if (IsProfile(kind)) {
    if (g_pPlaneLineBar) g_pPlaneLineBar->SetAside();
    UpdateVerticalLineBar(0, TakeBack(g_pVerticalLineBar.get()));
  } else {
    if (g_pVerticalLineBar) g_pVerticalLineBar->SetAside();
    if (kind != DataKind::FrameCut) UpdatePlaneLineBar({}, TakeBack(g_pPlaneLineBar.get()));
  }
  SwitchYardLinkBar(kind);
}

void TqDocumentReactor::documentRestored(KdApDocument&) {
  RefreshPlaneLineBar();
  RefreshVerticalLineBar();
  ReloadYardLinkBar();
}
