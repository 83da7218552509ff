// The editors of broken chains. Their opener updates the route after OK.
#pragma once

#include "ferrana/model/plan_elements.h"
#include "ferrana/ui/dialog.h"

// A field chain.
class COuterBCDlg : public RecordDialog<CBrokenChain> {
 public:
  explicit COuterBCDlg(CBrokenChain& chain);

 private:
  bool OnBnClickedOk() override;
};

// An office chain. Its value follows from the lines, so the designer only chooses where it lies.
class CInterBCDlg : public RecordDialog<CBrokenChain> {
 public:
  explicit CInterBCDlg(CBrokenChain& chain);

 private:
  bool OnBnClickedOk() override;
  void OnEnChangeStakeAfter();
  double ChainValue() const { return original().stake - original().stakeAfter; }
};
