// The contents of the plane-line bar. The panel keeps no pointer into the drawing's data and never changes them: it
// sends commands, which read its fields.
#pragma once

#include <string>

#include "ferrana/model/codes.h"
#include "korvo/ui/dialog.h"

struct CPlaneLine;
struct CPlaneNode;

struct PanelSelection {
  int route = 0;
  PanelLineIndex line = PanelLineIndex::Right;
  int node = 0;
};

// What the panel shows of the selected line and point.
struct PanelFields {
  std::string lineName, stakePrefix;
  int firstNodeNumber = 1, firstForkNumber = 1;
  double startStake = 0;
  double radius = 0, l1 = 0, l2 = 0;
  double north = 0, east = 0, height = 0;

  bool operator==(const PanelFields&) const = default;
};

// How many decimals the panel shows of each number: those that the plan's labels have. The fields keep every digit.
struct PanelDecimals {
  int stake = 3, radius = 0, length = 3, coordinate = 4;
};

class CPlaneLineDlg final : public CKfUiPanel {
 public:
  CPlaneLineDlg();

  // Reloads every list and field, and selects the nearest that the drawing has. Outside a plan the panel is empty.
  void RefreshPanel(const PanelSelection& wanted);

  PanelSelection Selection() const;
  const PanelFields& Fields() const { return fields_; }

 private:
  void AddLineControls(const KdUiForm& form);
  void AddNodeControls(const KdUiForm& form);
  void AddButtons(const KdUiForm& form);

  void ShowRoutes(const PanelSelection& wanted);
  void ShowLine(const CPlaneLine& line, int wantedNode);
  void ShowNode(const CPlaneNode& node);

  void OnSelRoute();
  void OnSelLine();
  void OnSelNode();
  void OnApply();
  void OnKillFocusL1();
  static void OnFindNode();
  static void OnDesignRightProfile();
  static void OnDesignLeftProfile();
  bool TakeFields();

  // A number field that shows its value with those decimals.
  void AddNumber(const KdUiForm& form, int id, const std::string& label, double& value, int PanelDecimals::*decimals,
                 KdUiHandler onLeave);

  PanelFields fields_;
  PanelDecimals decimals_;
};
