#include "ferrana/project/history.h"

#include <algorithm>

#include "ferrana/project/folder_entries.h"
#include "korvo/desktop/files.h"
#include "korvo/desktop/text.h"
#include "korvo/dxf/drawing_file.h"
#include "korvo/editor/input.h"

namespace fs = std::filesystem;

namespace {

// The drawing itself when it has that extension, which no writer may then touch.
fs::path RemarkPath(fs::path drawing) { return drawing.replace_extension(".log"); }

// The name loses every trailing character that occurs in the extension: the history of road.dxf is in roa_log.
fs::path HistoryFolder(const fs::path& drawing) {
  std::string stem = drawing.filename();
  stem.erase(stem.find_last_not_of(kDrawingExtension) + 1);
  return drawing.parent_path() / stem.append(kHistoryFolderSuffix);
}

void WriteRemark(const fs::path& drawing, const std::string& remark) {
  if (RemarkPath(drawing) == drawing) return;
  if (const auto written = kdutReplaceFile(RemarkPath(drawing), remark); !written)
    kdutPrintf("\n无法写入备注：%s", written.why());
}

bool HaveSameBytes(const fs::path& one, const fs::path& other) {
  const auto first = kdutReadFile(one), second = kdutReadFile(other);
  return first && second && *first == *second;
}

// A version that is there already stays as it is. Stamps count seconds, so another version of the same second is
// told of rather than lost unnoticed.
KdResult<> CopyIntoHistory(const fs::path& drawing, const VersionTimestamp& stamp) {
  const fs::path copy = HistoryFolder(drawing) / stamp / drawing.filename();
  std::error_code ignored;
  if (fs::exists(copy, ignored)) {
    if (HaveSameBytes(drawing, copy)) return {};
    return KdFailure{fmt::sprintf("“%s”已存有同一秒保存的另一版本。", copy.parent_path().string())};
  }
  if (!EnsureDirectory(copy)) return KdFailure{fmt::sprintf("无法创建文件夹“%s”。", copy.parent_path().string())};
  HideFile(copy.parent_path());

  if (auto copied = CopyFile(drawing, copy); !copied) return copied;
  constexpr auto kWrite = fs::perms::owner_write | fs::perms::group_write | fs::perms::others_write;
  fs::permissions(copy, kWrite, fs::perm_options::remove, ignored);

  if (!fs::exists(RemarkPath(drawing), ignored) || fs::exists(RemarkPath(copy), ignored)) return {};
  return CopyFile(RemarkPath(drawing), RemarkPath(copy));
}

}  // namespace

HistoryList BuildHistoryList(const fs::path& drawing) {
  const auto current = GetFileTimeAndSize(drawing);
  HistoryList versions;
  std::error_code ignored;
  for (const fs::path& entry : EntriesOf(HistoryFolder(drawing)))
    if (fs::is_directory(entry, ignored)) versions.push_back({entry.filename(), entry / drawing.filename()});
  versions.push_back({current ? current->time : "", drawing});

  for (CHistoryData& version : versions) version.remark = ReadTextFile(RemarkPath(version.drawing));
  std::ranges::stable_sort(versions, {}, &CHistoryData::stamp);
  return versions;
}

void SaveHistoryRemarks(const HistoryList& versions) {
  for (const CHistoryData& version : versions) WriteRemark(version.drawing, version.remark);
}

void KeepVersion(const fs::path& drawing, const std::string& newRemark) {
  if (const auto old = GetFileTimeAndSize(drawing))
    if (const auto kept = CopyIntoHistory(drawing, old->time); !kept) kdutPrintf("\n无法保存历史版本：%s", kept.why());
  WriteRemark(drawing, newRemark);
}

// A version's folder is named by its time, which begins with the century.
bool IsKeptVersion(const fs::path& path) {
  return path.string().find(std::string(kHistoryFolderSuffix) + "/20") != std::string::npos;
}

KdResult<> CopyFile(const fs::path& from, const fs::path& to) {
  const auto bytes = kdutReadFile(from);
  if (!bytes) return bytes.failure();
  return kdutReplaceFile(to, *bytes);
}

std::string FormatHistoryTime(const VersionTimestamp& stamp) {
  const auto piece = [&](std::size_t at, std::size_t digits = 2) {
    return at < stamp.size() ? kdutLeadingInt(stamp.substr(at, digits)) : 0;
  };
  const int year = piece(0, 4);
  const int month = year ? piece(4) + 1 : 0;  // a stamp counts January as 00
  return fmt::sprintf("%d-%d-%d %d:%d:%d", year, month, piece(6), piece(8), piece(10), piece(12));
}

std::string ReadTextFile(const fs::path& path) {
  std::string text;
  if (const auto bytes = kdutReadFile(path))
    for (const std::string& line : kdutSplitLines(kdutDecodeText(*bytes))) text += line + '\n';
  return text;
}
