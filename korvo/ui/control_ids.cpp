#include "korvo/ui/control_ids.h"

#include <QApplication>
#include <QTabWidget>
#include <QVariant>

#include "korvo/ui/main_window.h"

namespace {

constexpr char kControlId[] = "controlId", kDialogId[] = "dialogId";

bool hasId(const QWidget& widget, const char* kind, int id) { return widget.property(kind) == QVariant(id); }

QWidget* dialogOf(const QWidget& control) {
  QWidget* owner = control.parentWidget();
  while (owner && !owner->isWindow() && !owner->property(kDialogId).isValid()) owner = owner->parentWidget();
  return owner;
}

}  // namespace

void kduiSetControlId(QWidget& control, int id) { control.setProperty(kControlId, id); }

void kduiSetDialogId(QWidget& dialog, int id) { dialog.setProperty(kDialogId, id); }

QWidget* kduiFindDialog(QWidget& root, int id) {
  if (hasId(root, kDialogId, id)) return &root;
  for (QWidget* widget : root.findChildren<QWidget*>())
    if (hasId(*widget, kDialogId, id)) return widget;
  return nullptr;
}

QWidget* kduiFindControl(QWidget& dialog, int id) {
  QWidget* onShownPage = nullptr;
  for (QWidget* widget : dialog.findChildren<QWidget*>()) {
    if (!hasId(*widget, kControlId, id) || widget->window() != dialog.window()) continue;
    const QWidget* owner = dialogOf(*widget);
    if (owner == &dialog) return widget;
    if (owner->isVisible()) onShownPage = widget;
  }
  return onShownPage;
}

QWidget* kduiFrontDialog() { return QApplication::activeModalWidget(); }

QWidget* kduiFrontWindow() {
  QWidget* dialog = kduiFrontDialog();
  return dialog ? dialog : kduiMainWindow();
}

void kduiBringPageToFront(QWidget& widget) {
  for (QWidget* outer = &widget; !outer->isWindow(); outer = outer->parentWidget()) {
    auto* tabs = qobject_cast<QTabWidget*>(outer);
    if (!tabs) continue;
    for (int page = 0; page < tabs->count(); ++page)
      if (tabs->widget(page)->isAncestorOf(&widget)) tabs->setCurrentIndex(page);
  }
}
