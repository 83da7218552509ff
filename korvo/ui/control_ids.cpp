/*
 * Stores ids as dynamic properties of the widgets and finds them again by climbing the parents or
 * going through the descendants. Control ids and dialog ids are separate properties, and a control
 * belongs to its nearest ancestor with a dialog id, or else to its window.
 */
#include "korvo/ui/control_ids.h"

#include <QApplication>
#include <QTabWidget>
#include <QVariant>

#include "korvo/ui/main_window.h"

namespace {

constexpr char kControlId[] = "controlId", kDialogId[] = "dialogId";

std::optional<int> idOf(const QWidget& widget, const char* kind) {
  // An unset property reads as an invalid QVariant, which keeps an id of 0 apart from none.
  const QVariant id = widget.property(kind);
  return id.isValid() ? std::optional(id.toInt()) : std::nullopt;
}

}  // namespace

void kduiSetControlId(QWidget& control, int id) { control.setProperty(kControlId, id); }

void kduiSetDialogId(QWidget& dialog, int id) { dialog.setProperty(kDialogId, id); }

std::optional<int> kduiControlId(const QWidget& widget) { return idOf(widget, kControlId); }

std::optional<int> kduiDialogId(const QWidget& widget) { return idOf(widget, kDialogId); }

QWidget* kduiDialogOf(const QWidget& control) {
  QWidget* owner = control.parentWidget();
  while (owner && !owner->isWindow() && !kduiDialogId(*owner)) owner = owner->parentWidget();
  return owner;
}

QWidget* kduiFindDialog(QWidget& root, int id) {
  if (kduiDialogId(root) == id) return &root;
  for (QWidget* widget : root.findChildren<QWidget*>())
    if (kduiDialogId(*widget) == id) return widget;
  return nullptr;
}

QWidget* kduiFindControl(QWidget& dialog, int id) {
  QWidget* onShownPage = nullptr;
  for (QWidget* widget : dialog.findChildren<QWidget*>()) {
    // Descendants include child windows, whose controls are skipped here; what is left has an
    // owner, so kduiDialogOf() gives no null below. If id 5 lies on two tab pages but not in the
    // dialog itself, the one on the visible page is taken.
    if (kduiControlId(*widget) != id || widget->window() != dialog.window()) continue;
    const QWidget* owner = kduiDialogOf(*widget);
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
  // Climbing on after a match turns nested tab controls too.
  for (QWidget* outer = &widget; !outer->isWindow(); outer = outer->parentWidget()) {
    auto* tabs = qobject_cast<QTabWidget*>(outer);
    if (!tabs) continue;
    for (int page = 0; page < tabs->count(); ++page)
      if (tabs->widget(page)->isAncestorOf(&widget)) tabs->setCurrentIndex(page);
  }
}
