// The editor of a station.
#pragma once

#include "ferrana/model/plane_route.h"
#include "ferrana/ui/dialog.h"

class CPlatformDlg : public RecordDialog<CPlatform> {
 public:
  CPlatformDlg(const CPlaneRoute& route, CPlatform& platform);

 private:
  bool OnBnClickedOk() override;
  void OnBnClickedPickOnRightLine();

  const CPlaneRoute& route_;
};

// Gives the station the chainage of a point on the right line. False for any other point, which has been reported.
bool PlaceStation(const CPlaneRoute& route, CPlatform& platform, const KdGePoint3d& centre);
