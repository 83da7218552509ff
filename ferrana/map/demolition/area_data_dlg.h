// The dialog of the demolition-area statistics. It is opened once to label the buildings, and again to sum the labels.
#pragma once

#include <string>
#include <vector>

#include "ferrana/map/demolition/statistics.h"
#include "ferrana/ui/dialog.h"

// Where the route comes from. The last is hidden, and counts nothing.
enum class AreaSelectMode { PanelRoute = 0, PickedCurve = 1, ClosedPolyline = 2 };

class CAreaDataDlg final : public FerranaDialog {
 public:
  CAreaDataDlg();

 private:
  void AddMethod();
  void AddButtons();

  void OnPickLayer();
  void OnPreliminaryStat();
  void OnSumArea();
  void OnClearStat();

  // Empty, or false, when there is nothing to work on; the user has then been told, or has given up.
  std::vector<KdGeCurve> PickRouteCurve();
  bool LabelBuildings();

  AreaSelectMode mode_ = AreaSelectMode::PanelRoute;
  std::string buildingLayer_ = "JMD";
  DemolitionReach reach_;
};
