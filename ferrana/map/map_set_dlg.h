// Edits the map calibration in the working drawing's settings.
#pragma once

#include <string>
#include <string_view>

#include "ferrana/map/calibration.h"
#include "ferrana/ui/dialog.h"

class CMapSetDlg final : public FerranaDialog {
 public:
  CMapSetDlg();

 private:
  // Control numbers of one landmark, in the order in which the constructor lists them.
  struct LandmarkIds {
    int x, y, longitude, latitude, pick;
  };

  void AddLandmark(const std::string& title, const LandmarkIds& ids, MapPoint& landmark, KdUiHandler onPick);
  void OnInitDialog() override;
  void OnPickLowerLeft();
  void OnPickUpperRight();
  void PickLandmark(std::string_view prompt, MapPoint& landmark);
  bool OnOK() override;

  // The dialog's own copy: the drawing's settings receive it only in OnOK.
  MapCalibration calibration_;
};
