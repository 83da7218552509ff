// The editors of the profile's items. Their opener redraws after OK.
#pragma once

#include "ferrana/model/profile_elements.h"
#include "ferrana/ui/dialog.h"

// Like the editors below, it overrides no OK handler, so a rule between two fields would need one.
class CGroundLineDlg : public RecordDialog<CGroundLine> {
 public:
  explicit CGroundLineDlg(CGroundLine& point);
};

class CEPipeDlg : public RecordDialog<CEPipe> {
 public:
  explicit CEPipeDlg(CEPipe& pipe);
};

// Depth and elevation are held for both ends, where CEPipeDlg has one of each.
class CParallelEPipeDlg : public RecordDialog<CParallelEPipe> {
 public:
  explicit CParallelEPipeDlg(CParallelEPipe& pipe);
};

class CStakeBaseDlg : public RecordDialog<CStakeBase> {
 public:
  explicit CStakeBaseDlg(CStakeBase& foundation);
};

class CControlPointDlg : public RecordDialog<CControlPoint> {
 public:
  explicit CControlPointDlg(CControlPoint& point);
};

class CConstructionMethodDlg : public RecordDialog<CConstructionMethod> {
 public:
  explicit CConstructionMethodDlg(CConstructionMethod& stretch);
};

class CRoadRiverDlg : public RecordDialog<CRoadRiver> {
 public:
  explicit CRoadRiverDlg(CRoadRiver& crossing);
};

// One editor serves the upper and the lower limit, which share a record type.
class CStructLimitedDlg : public RecordDialog<CStructLimited> {
 public:
  // The kind is not stored; it only selects the caption.
  CStructLimitedDlg(CStructLimited& point, ElementKind kind);
};
