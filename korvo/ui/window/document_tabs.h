// One tab for each open drawing. Choosing or closing a tab cancels the running command.
#pragma once

#include <QTabBar>
#include <vector>

class KdApDocument;

class KdUiDocumentTabs final : public QTabBar {
 public:
  KdUiDocumentTabs();

  void refresh();
  // The next tab, or with -1 the previous one.
  void step(int direction);

 private:
  std::vector<KdApDocument*> documents_;  // by tab
};
