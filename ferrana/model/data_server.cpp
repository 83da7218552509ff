/*
 * Ties each plan server to its entry's name and error tags, and prints the messages that CDataSvr
 * asks for while opening.
 */
#include "ferrana/model/data_server.h"

#include "korvo/editor/input.h"

namespace {

constexpr ServedEntry kPlaneEntry{.name = "Plane",
                                  .cannotAdd = "CPlaneDataSvr::CPlaneDataSvr ->1",
                                  .cannotOpen = "CPlaneDataSvr::CPlaneDataSvr ->2",
                                  .nothingHeld = "CPlaneDataSvr::CPlaneDataSvr ->3"};
// With no cannotOpen tag, a failed opening prints one line here, where the plan entry prints two.
constexpr ServedEntry kPlaneConfigEntry{.name = "PlaneCfg", .cannotAdd = "3", .nothingHeld = "3"};

}  // namespace

void PrintDataError(std::string_view tag) {
  if (!tag.empty()) kdutPrintf("\nTQTD_ERR_:%s", tag);
}

void WarnOfForeignData(std::string_view entryName) {
  kdutPrintf("\n无法识别图形中的%s数据，本次修改不会被保存！", entryName);
}

CPlaneDataSvr::CPlaneDataSvr(OpenMode mode, KdDbDatabase* database, IfMissing ifMissing)
    : CDataSvr(kPlaneEntry, mode, database, ifMissing) {}

CPlaneConfigSvr::CPlaneConfigSvr(OpenMode mode, KdDbDatabase* database, IfMissing ifMissing)
    : CDataSvr(kPlaneConfigEntry, mode, database, ifMissing) {}

void EnsurePlaneData() {
  if (GetDataKind() != DataKind::None) return;
  // Constructing the servers is what adds the entries. PlaneCfg is no data kind, so a drawing with
  // that entry alone still passes the test above.
  const CPlaneConfigSvr config(OpenMode::Read, nullptr, IfMissing::Create);
  const CPlaneDataSvr plane(OpenMode::Read, nullptr, IfMissing::Create);
}
