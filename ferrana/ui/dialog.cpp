/*
 * Gives Ferrana's dialogs the plug-in's icon and a shared way to refuse input with a message.
 */
#include "ferrana/ui/dialog.h"

#include "ferrana/cadutil/files.h"

FerranaDialog::FerranaDialog(int id, const std::string& caption) : CKfUiDialog(id, caption) {
  setIcon(GetPluginFolder() / "icons" / "ferrana.png");
}

bool FerranaDialog::Refuse(const std::string& message) {
  kduiMessageBox(message);
  return false;
}
