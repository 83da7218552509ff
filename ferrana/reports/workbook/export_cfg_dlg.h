// Asks how many records a printed page of a report holds.
#pragma once

#include "ferrana/ui/dialog.h"

class CExportCfgDlg : public FerranaDialog {
 public:
  CExportCfgDlg();

  int m_nRowsPerPage = 27;
};

// Shows the dialog. Cancel does not stop an export: it gives the preset number.
int AskRowsPerPage();
