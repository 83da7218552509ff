// The user's settings of the window itself: its place, the recent drawings.
#pragma once

#include <QSettings>

#include "korvo/desktop/files.h"

// Read and written anew each time, so that two copies of the program running side by side both add to it.
class KdUiWindowSettings final : public QSettings {
 public:
  KdUiWindowSettings()
      : QSettings(QString::fromStdString(kdutSpecialFolder(KdFolder::UserAppData) / "Korvo" / "window.ini"),
                  IniFormat) {}
};
