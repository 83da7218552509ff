// The base of Ferrana's dock bars. Each exists once, from its first use until the plug-in is unloaded.
#pragma once

#include <memory>
#include <string>
#include <utility>

#include "korvo/ui/dock_bar.h"

class FerranaDockBar : public CKdUiDockControlBar {
 public:
  explicit FerranaDockBar(const std::string& title)
      : CKdUiDockControlBar(title, "{82E4D578-0C59-4E7C-A476-89C09DD6DAE3}") {}

  // Hides the bar for a drawing of another kind. However many of those follow, it remembers how the user had it.
  void SetAside() {
    if (!std::exchange(setAside_, true)) wasVisible_ = isVisible();
    setVisible(false);
  }
  // A drawing of its own kind is current again. True when the bar is to be shown.
  bool TakeBack() {
    setAside_ = false;
    return wasVisible_;
  }

 private:
  bool wasVisible_ = true, setAside_ = false;
};

enum class BarVisibility { Keep, Show, Hide };

// Docks the bar at the right edge. Unless it is to be hidden, a missing bar is created and shown. False when there is
// still no bar.
template <class Bar>
bool PresentBar(std::unique_ptr<Bar>& bar, BarVisibility visibility) {
  if (!bar) {
    if (visibility == BarVisibility::Hide) return false;
    bar = std::make_unique<Bar>();
    visibility = BarVisibility::Show;
  }
  const bool visible = visibility == BarVisibility::Keep ? bar->isVisible() : visibility == BarVisibility::Show;
  bar->dock(KdUiDockSide::Right);
  bar->setVisible(visible);
  return true;
}
