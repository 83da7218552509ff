// The editors of bridges, contact passages, stake additions and offset points. Their opener redraws after OK.
#pragma once

#include "ferrana/model/plan_elements.h"
#include "ferrana/ui/dialog.h"

class CBridgeDlg : public RecordDialog<CBridge> {
 public:
  explicit CBridgeDlg(CBridge& bridge);

 private:
  bool OnBnClickedOk() override;
};

class CContactDlg : public RecordDialog<CContact> {
 public:
  explicit CContactDlg(CContact& contact);

 private:
  bool OnBnClickedOk() override;
};

class CStakeEditor : public RecordDialog<CSection> {
 public:
  explicit CStakeEditor(CSection& stake);
};

// A hole, a pier or a point of a contour offset.
class COffsetPointEditor : public RecordDialog<COffsetPoint> {
 public:
  explicit COffsetPointEditor(COffsetPoint& point);
};
