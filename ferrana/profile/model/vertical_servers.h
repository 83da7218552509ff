// The data servers of a profile drawing.
#pragma once

#include "ferrana/model/data_server.h"
#include "ferrana/profile/model/vertical_data.h"

class CVerticalDataSvr : public CDataSvr<CVerticalData> {
 public:
  // The profile of the working drawing, whichever line's it is.
  explicit CVerticalDataSvr(OpenMode mode);
  CVerticalDataSvr(DataKind kind, OpenMode mode, KdDbDatabase* database = nullptr,
                   IfMissing ifMissing = IfMissing::Fail);
};

class CVerticalConfigSvr : public CDataSvr<CVerticalConfig> {
 public:
  explicit CVerticalConfigSvr(OpenMode mode, KdDbDatabase* database = nullptr, IfMissing ifMissing = IfMissing::Fail);
};
