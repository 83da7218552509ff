#include "ferrana/cadutil/export.h"

#include "korvo/desktop/files.h"
#include "korvo/editor/input.h"

void FinishExport(const std::filesystem::path& path, const KdResult<>& written) {
  if (!written) return kdutPrintf("\n导出失败：%s", written.why());
  kdutPrintf("\n已导出到 %s", path.string());
  kdutOpenDocument(path);
}
