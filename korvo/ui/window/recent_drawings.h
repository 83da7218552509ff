// The drawings last opened or saved, newest first, listed in the File menu and kept from run to run.
#pragma once

#include <QStringList>
#include <set>

#include "korvo/editor/documents.h"

class QAction;
class QMenu;

class KdUiRecentDrawings final : KdApDocManagerReactor, KdEditorReactor {
 public:
  // The entries stand in `menu` before `before`, and are brought up to date each time the menu opens.
  KdUiRecentDrawings(QMenu& menu, QAction& before);
  ~KdUiRecentDrawings() override;
  KdUiRecentDrawings(const KdUiRecentDrawings&) = delete;
  KdUiRecentDrawings& operator=(const KdUiRecentDrawings&) = delete;

  static QStringList paths();

 private:
  // Only a document that has just been opened: going back to a tab is no opening.
  void documentBecameCurrent(KdApDocument& document) override;
  void documentToBeDestroyed(KdApDocument& document) override;
  void OnSaveComplete(KdDbDatabase&, const std::filesystem::path& path) override;
  void fill();

  QMenu& menu_;
  QAction& before_;
  QList<QAction*> entries_;
  std::set<const KdApDocument*> seen_;
};
