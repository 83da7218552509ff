// The plug-in's entry points and its application object. Unloading takes back all that loading and the commands have
// set up, since nothing may refer to the library's code afterwards.
#include <memory>

#include "ferrana/elements/yard/yard_link_bar.h"
#include "ferrana/frame/class_table.h"
#include "ferrana/frame/command_table.h"
#include "ferrana/plane/panel/plane_line_bar.h"
#include "ferrana/profile/panel/vertical_line_bar.h"
#include "ferrana/reactors/document_reactor.h"
#include "ferrana/reactors/editor_reactor.h"
#include "korvo/editor/plugin.h"

namespace {

class CTramoraApp final : public KdRxKdxApp {
  void OnInitApp() override {
    RegisterCommands();
    RegisterClasses();
    editorReactor_ = std::make_unique<TqEditorReactor>();
    documentReactor_ = std::make_unique<TqDocumentReactor>();
  }

  void OnUnloadApp() override {
    RemoveCommands();
    DeleteClasses();
    editorReactor_.reset();
    g_pPlaneLineBar.reset();
    g_pVerticalLineBar.reset();
    g_pYardLinkBar.reset();
    documentReactor_.reset();
  }

  std::unique_ptr<TqEditorReactor> editorReactor_;
  std::unique_ptr<TqDocumentReactor> documentReactor_;
};

CTramoraApp g_application;

}  // namespace

std::int32_t kdrxEntryPoint(std::int32_t message, KdRxAppPacket* packet) {
  return g_application.dispatch(message, packet);
}

std::int32_t kdrxGetApiVersion() { return kKdxApiVersion; }
