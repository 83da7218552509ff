// The editors of the tracks beside the main lines. Their opener redraws after OK.
#pragma once

#include "ferrana/model/plane_route.h"
#include "ferrana/ui/dialog.h"

class CCrossoverDlg : public RecordDialog<CCrossover> {
 public:
  explicit CCrossoverDlg(CCrossover& crossover);

 private:
  bool OnBnClickedOk() override;
};

// A stop line or a turn-back line. The route's crossovers follow a change of its code, and of its place.
class CAssistLineDlg : public RecordDialog<CAssistLine> {
 public:
  CAssistLineDlg(CPlaneRoute& route, CAssistLine& line);

 private:
  bool OnBnClickedOk() override;

  CPlaneRoute& route_;
  CAssistLine& line_;
};
