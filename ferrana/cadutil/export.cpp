/*
 * Ends an export by reporting the outcome; a failed one returns early, so that only a written file
 * is opened.
 */
#include "ferrana/cadutil/export.h"

#include "korvo/editor/input.h"
#include "korvo/editor/open_file.h"

void FinishExport(const std::filesystem::path& path, const KdResult<>& written) {
  if (!written) return kdutPrintf("\n导出失败：%s", written.why());
  kdutPrintf("\n已导出到 %s", path.string());
  kdedOpenFile(path);
}
