// The bell-mouth designer: it tries curves until the designer is content, and builds them into the line on OK.
#pragma once

#include <string>

#include "ferrana/model/plane_config.h"
#include "ferrana/plane/design/bell_mouth.h"
#include "ferrana/ui/dialog.h"

class CBellDesignDlg final : public FerranaDialog {
 public:
  CBellDesignDlg(const BellMouth& bell, const CPlaneConfig& config, double distance);

 private:
  // What a row of the table shows beside its curve.
  struct RowResults {
    double arcLength = 0;
    std::string deflection, curveStart;
  };
  struct RowIds {
    int radius, l1, l2, arcLength, deflection, curveStart;
  };

  void AddStraights();
  void AddCurveTable();
  static void AddCurveRow(const KdUiForm& table, const std::string& title, const RowIds& ids, CurveDesign& curve,
                          RowResults& results);
  void AddLengths();

  void OnCalculate();
  bool OnOK() override;
  // Shows the results of the choices, or says that they have none.
  std::optional<PairLayout> Calculate();
  void TakeResults(const PairLayout& layout, const KdGePoint3d& curveStart);

  const BellMouth& bell_;
  int deflectionDecimals_;
  CurveDesign reference_;  // the settings' defaults, for comparison
  BellChoices choices_;
  RowResults referenceResults_, platformResults_, secondResults_;
  double firstSpacing_ = 0, secondSpacing_ = 0;  // the designer's own notes
  double totalLength_ = 0, shownStraight_ = 0;
};
