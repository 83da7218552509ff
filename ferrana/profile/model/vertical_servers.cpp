/*
 * Ties each data server to the named entry that it opens. The profile's entry name depends on the
 * kind of data, while the settings have one fixed name for every kind.
 */
#include "ferrana/profile/model/vertical_servers.h"

namespace {

ServedEntry ProfileEntry(DataKind kind) {
  return {.name = GetDataEntryName(kind), .cannotAdd = "CVerticalDataSvr 4", .nothingHeld = "CVerticalDataSvr 6"};
}

constexpr ServedEntry kProfileConfigEntry{.name = "VerticalCfg", .cannotAdd = "6", .nothingHeld = "7"};

}  // namespace

// The kind is looked up anew at each construction, so a server follows the drawing that is current
// then.
CVerticalDataSvr::CVerticalDataSvr(OpenMode mode) : CVerticalDataSvr(GetDataKind(), mode) {}

CVerticalDataSvr::CVerticalDataSvr(DataKind kind, OpenMode mode, KdDbDatabase* database, IfMissing ifMissing)
    : CDataSvr(ProfileEntry(kind), mode, database, ifMissing, kind) {}

CVerticalConfigSvr::CVerticalConfigSvr(OpenMode mode, KdDbDatabase* database, IfMissing ifMissing)
    : CDataSvr(kProfileConfigEntry, mode, database, ifMissing) {}
