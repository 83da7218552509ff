#include "korvo/ui/window/recent_drawings.h"

#include <QMenu>

#include "korvo/editor/host_commands.h"
#include "korvo/editor/interpreter.h"
#include "korvo/ui/window/settings.h"

namespace {

constexpr int kMostEntries = 8;

void remember(const std::filesystem::path& path) {
  if (path.empty()) return;
  const auto added = QString::fromStdString(path.string());
  QStringList paths = KdUiRecentDrawings::paths();
  paths.removeAll(added);
  paths.prepend(added);
  KdUiWindowSettings().setValue("recent", paths.mid(0, kMostEntries));
}

}  // namespace

KdUiRecentDrawings::KdUiRecentDrawings(QMenu& menu, QAction& before) : menu_(menu), before_(before) {
  kdDocManagerPtr()->addReactor(this);
  kdedAddReactor(this);
  QObject::connect(&menu, &QMenu::aboutToShow, &menu, [this] { fill(); });
  fill();
}

KdUiRecentDrawings::~KdUiRecentDrawings() {
  kdDocManagerPtr()->removeReactor(this);
  kdedRemoveReactor(this);
}

QStringList KdUiRecentDrawings::paths() { return KdUiWindowSettings().value("recent").toStringList(); }

void KdUiRecentDrawings::documentBecameCurrent(KdApDocument& document) {
  if (seen_.insert(&document).second) remember(document.path());
}

void KdUiRecentDrawings::documentToBeDestroyed(KdApDocument& document) { seen_.erase(&document); }

void KdUiRecentDrawings::OnSaveComplete(KdDbDatabase&, const std::filesystem::path& path) { remember(path); }

void KdUiRecentDrawings::fill() {
  for (QAction* entry : std::exchange(entries_, {})) {
    menu_.removeAction(entry);
    entry->deleteLater();
  }
  const QStringList all = paths();
  for (int i = 0; i < all.size(); ++i) {
    const std::filesystem::path path = all[i].toStdString();
    auto name = QString::fromStdString(path.filename().string()).replace("&", "&&");
    auto* entry = new QAction(QString("&%1 %2").arg(i + 1).arg(name), &menu_);
    entry->setStatusTip(all[i]);
    QObject::connect(entry, &QAction::triggered, [path] {
      kdedInterpreter().cancelCommand();
      kdedOpenDrawing(path);
    });
    entries_.append(entry);
  }
  if (entries_.isEmpty()) return;
  menu_.insertActions(&before_, entries_);
  entries_.append(menu_.insertSeparator(entries_.front()));
  entries_.append(menu_.insertSeparator(&before_));
}
