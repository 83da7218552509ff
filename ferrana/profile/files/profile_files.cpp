/*
 * Builds new drawings in a database that belongs to no document, writes them to disk only once
 * they are filled, and brings a profile before the user. A profile that is open is refreshed in
 * place, an existing file is just shown, and only when there is neither is one made from the plan.
 * A failed step ends the chain, so a drawing that could not be made is not shown.
 */
#include "ferrana/profile/files/profile_files.h"

#include "ferrana/cadutil/doc_lock.h"
#include "ferrana/cadutil/documents.h"
#include "ferrana/cadutil/tables.h"
#include "ferrana/profile/model/vertical_servers.h"
#include "korvo/dxf/drawing_file.h"
#include "korvo/editor/output.h"

namespace fs = std::filesystem;

namespace {

constexpr double kStyleTextHeight = 5;

bool FillNewProfile(KdDbDatabase& database, const fs::path& path, Side side) {
  const DataKind kind = ProfileKind(side);
  if (!AddDataEntry(GetDataEntryName(kind), std::make_unique<CVerticalData>(kind), &database)) {
    PrintDataError(side == Side::Left ? "10" : "11");
    return false;
  }
  // The entry has to be in the database before it can be opened for write. The path goes along
  // because this database has no document whose name could lead to the plan.
  const CVerticalDataSvr profile(kind, OpenMode::Write, &database);
  return profile && profile->UpdateFromPlane(path) && profile->Redraw();
}

// Writes a new profile, filled from the plan that its name leads to and fully drawn. False when that cannot be done:
// the reason has then been printed, and no file was written.
bool CreateVerticalDrawing(const fs::path& path, Side side) {
  return CreateDrawingFile(path, "纵断面图",
                           [&](KdDbDatabase& database) { return FillNewProfile(database, path, side); });
}

void Refresh(KdApDocument& document, Side side) {
  TqDocLockWrite lock(document.database());
  lock.Lock();
  if (const CVerticalDataSvr profile(ProfileKind(side), OpenMode::Write, &document.database()); profile) {
    // When the plan is not found, the old copy stays and is what gets redrawn.
    profile->UpdateFromPlane();
    profile->Redraw();
  }
}

}  // namespace

bool DrawingExists(const fs::path& path) {
  // With an error code, a path that cannot be examined counts as absent instead of throwing.
  std::error_code unreadable;
  return FindOpenDocument(path) || fs::exists(path, unreadable);
}

bool CreateDrawingFile(const fs::path& path, const std::string& what, const std::function<bool(KdDbDatabase&)>& fill) {
  const std::string notCreated = "未能创建" + what + " " + path.string();
  KdDbDatabase database;
  EnsureTextStyleHz(kStyleTextHeight, 1, &database);
  WriteDataVersion(&database);
  if (!fill(database)) {
    kdedPrintLine(notCreated);
    return false;
  }
  const auto saved = kddbSaveDrawingKeepingBackup(database, path);
  if (!saved) kdedReportFailure(notCreated + "：" + saved.why());
  return static_cast<bool>(saved);
}

void OpenOrCreateVerticalDrawing(const fs::path& path, Side side) {
  if (path.empty()) return kdedPrintLine("无法从当前文件名和线路名称得到纵断面图的文件名！");
  if (KdApDocument* const document = FindOpenDocument(path)) Refresh(*document, side);
  if (DrawingExists(path) || CreateVerticalDrawing(path, side)) ShowDrawing(path);
}
