// The pages of the plan's settings dialog. Their controls are bound to the dialog's draft.
#pragma once

#include "ferrana/model/plane_config.h"
#include "korvo/ui/form.h"

// The design parameters.
class CPlaneCfgDlg1 {
 public:
  CPlaneCfgDlg1(const KdUiForm& page, CPlaneConfig& draft, CPlaneConfig& stored);
  CPlaneCfgDlg1(const CPlaneCfgDlg1&) = delete;
  CPlaneCfgDlg1& operator=(const CPlaneCfgDlg1&) = delete;

 private:
  void AddBasics(const KdUiForm& group);
  void AddLineParameters(const KdUiForm& group);
  void AddDecimals(const KdUiForm& group);
  void AddDefaults(const KdUiForm& group);
  void AddChoices(const KdUiForm& column);
  // What the table dialog accepts is stored at once, and stays when the settings dialog is cancelled.
  void OnRVTable();

  CPlaneConfig &draft_, &stored_;
};

// The drawing parameters.
class CPlaneCfgDlg2 {
 public:
  CPlaneCfgDlg2(const KdUiForm& page, CPlaneConfig& draft);

 private:
  void AddSizes(const KdUiForm& column);
  void AddCurveLabels(const KdUiForm& column);
  void AddChoices(const KdUiForm& column);

  CPlaneConfig& draft_;
};
