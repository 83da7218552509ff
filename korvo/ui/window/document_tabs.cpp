#include "korvo/ui/window/document_tabs.h"

#include "korvo/editor/documents.h"
#include "korvo/editor/interpreter.h"

namespace {

void goTo(KdApDocument* document, std::string thenRun = {}) {
  auto& interpreter = kdedInterpreter();
  interpreter.cancelCommand();
  interpreter.defer([document, thenRun] {
    auto& manager = *kdDocManagerPtr();
    if (!manager.isOpen(document)) return;
    manager.activateDocument(*document);
    manager.sendStringToExecute(thenRun);
  });
}

// While objects are open, telling whether they have changed takes too long to be done at every move of the mouse.
QString captionOf(const KdApDocument& document, const QString& former) {
  const auto& database = document.database();
  const bool modified = database.openObjectCount() > 0 ? former.endsWith('*') : database.isModified();
  return QString::fromStdString(document.title()).replace("&", "&&") + (document.isReadOnly() ? " [只读]" : "") +
         (modified ? "*" : "");
}

}  // namespace

KdUiDocumentTabs::KdUiDocumentTabs() {
  setDocumentMode(true);
  setExpanding(false);
  setTabsClosable(true);
  setFocusPolicy(Qt::NoFocus);
  connect(this, &QTabBar::currentChanged, this, [this](int tab) { goTo(documents_.at(tab)); });
  connect(this, &QTabBar::tabCloseRequested, this, [this](int tab) { goTo(documents_.at(tab), "CLOSE "); });
}

void KdUiDocumentTabs::refresh() {
  const QSignalBlocker quiet(this);
  documents_ = kdDocManagerPtr()->documents();
  while (count() > std::ssize(documents_)) removeTab(count() - 1);
  while (count() < std::ssize(documents_)) addTab({});
  for (int tab = 0; tab < count(); ++tab) {
    const auto& document = *documents_[tab];
    if (const auto caption = captionOf(document, tabText(tab)); caption != tabText(tab)) setTabText(tab, caption);
    setTabToolTip(tab, QString::fromStdString(document.path().string()));
    if (&document == kdDocManagerPtr()->activeDocument()) setCurrentIndex(tab);
  }
}

void KdUiDocumentTabs::step(int direction) {
  if (count() > 0) setCurrentIndex((currentIndex() + direction + count()) % count());
}
