/*
 * Asks for a path, converts between rows and the bytes of a CSV file, and tells the user how it
 * went. An import gives back either all the rows or none, so a caller can hold back its own
 * changes until it has them.
 */
#include "ferrana/elements/list/csv_exchange.h"

#include <fmt/chrono.h>

#include "korvo/desktop/files.h"
#include "korvo/desktop/text.h"
#include "korvo/ui/dialog.h"

namespace {

namespace fs = std::filesystem;

constexpr char kFilter[] = "文件类型(*.csv);;所有文件(*)";

// A table's caption may hold anything, such as a route's name.
std::string AsFileName(std::string text) {
  constexpr std::string_view kForbidden = R"(/\:*?"<>|)";
  // The byte is unsigned because a signed char from a Chinese character would be negative, count
  // as below a blank and be replaced.
  const auto isForbidden = [&](unsigned char byte) { return byte < ' ' || kForbidden.find(byte) != kForbidden.npos; };
  std::ranges::replace_if(text, isForbidden, '_');
  return text;
}

bool WriteFile(const fs::path& path, const CsvHead& head, const ReportRows& rows) {
  std::error_code ignored;
  // Asked here because the save dialog is opened with confirmsReplacing off.
  if (fs::exists(path, ignored) && !kduiAskYesNo("文件已存在，是否继续？")) return false;
  const std::string text = FormatElementCsv(head, rows, fmt::localtime(std::time(nullptr)));
  return static_cast<bool>(kdutReplaceFile(path, kdutFromUtf8(text, "GB18030")));
}

// A failure without a reason when the user has declined.
KdResult<ReportRows> ReadFile(const fs::path& path, const ElementTypeInfo& type) {
  const auto bytes = kdutReadFile(path);
  if (!bytes) return bytes.failure();
  const ElementCsvFile file(kdutDecodeText(*bytes));
  // A file without a complete type line has an empty keyword, so it is asked about too. After a
  // yes, RowsFor matches its columns by heading.
  if (!file.IsOfKind(type) && !kduiAskYesNo("文件数据类型不一致，如果导入可能造成错误，是否导入？")) return KdFailure{};
  return file.RowsFor(type);
}

}  // namespace

void ExportElementCsv(const CsvHead& head, const ReportRows& rows) {
  const std::string name = AsFileName(head.typeName) + "数据文件";
  const auto path = kduiAskSaveFile(
      {.title = "保存" + name, .filter = kFilter, .extension = ".csv", .start = name, .confirmsReplacing = false});
  if (path) kduiMessageBox(WriteFile(*path, head, rows) ? "导出成功！" : "导出失败！");
}

std::optional<ReportRows> ImportElementCsv(const ElementTypeInfo& type) {
  const auto path = kduiAskOpenFile({.title = "打开" + type.typeName + "数据文件", .filter = kFilter});
  if (!path) return {};
  auto rows = ReadFile(*path, type);
  if (!rows) {
    kduiMessageBox(rows.why().empty() ? "导入失败！" : "导入失败！\n" + rows.why());
    return {};
  }
  kduiMessageBox("导入完成！");
  return std::move(*rows);
}
