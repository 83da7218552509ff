// Picks the ground of a line of the current route from the survey in the plan. Nothing reaches the route before OK.
#pragma once

#include <optional>
#include <vector>

#include "ferrana/cadutil/side.h"
#include "ferrana/model/profile_elements.h"
#include "ferrana/profile/pickup/samples.h"
#include "ferrana/ui/dialog.h"

class CPickupElevDlg final : public FerranaDialog {
 public:
  CPickupElevDlg();

 private:
  void AddSourceControls();
  void AddButtons();

  void OnPickLayer();
  void OnExtractSamples();
  void OnExtractLine(Side side);
  void OnView();
  void OnDeleteAll();
  bool OnOK() override;

  void StartList(std::optional<Side> side);
  void RefillList();
  std::optional<CElevData> SelectedPoint() const;

  SampleFilter filter_;
  // The list shows the points of this line, or without one the samples.
  std::optional<Side> side_ = Side::Right;
  std::vector<CElevData> points_;
  std::vector<KdGePoint3d> samples_;
  bool listWasSet_ = false;  // by an extraction or by deleting: the empty list of a new dialog must not be written
  KdUiList list_;
};
