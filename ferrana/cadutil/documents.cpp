/*
 * Finds or loads drawings by path, either as a database on the side or as an open document.
 * ShowDrawing prefers a document that is already open and otherwise has the file opened.
 */
#include "ferrana/cadutil/documents.h"

#include "korvo/desktop/files.h"
#include "korvo/dxf/drawing_file.h"
#include "korvo/editor/input.h"

std::unique_ptr<KdDbDatabase> ReadSideDatabase(const std::filesystem::path& path) {
  // The reason for a failed read is dropped, and callers just see null.
  auto database = kddbReadDrawing(path);
  return database ? std::move(*database) : nullptr;
}

KdApDocument* FindOpenDocument(const std::filesystem::path& path) {
  for (KdApDocument* document : kdDocManagerPtr()->documents())
    if (!document->path().empty() && kdutSamePath(document->path(), path)) return document;
  return nullptr;
}

void OpenDrawingInAppContext(const std::filesystem::path& path) {
  // The path is captured by copy because the lambda may run after this function has returned.
  kdDocManagerPtr()->executeInApplicationContext([path] {
    if (const auto opened = kdDocManagerPtr()->openDocument(path))
      kdDocManagerPtr()->sendStringToExecute("zoom a ");
    else
      kdutPrintf("\n%s", opened.why());
  });
}

void ShowDrawing(const std::filesystem::path& path) {
  if (KdApDocument* const document = FindOpenDocument(path))
    kdDocManagerPtr()->activateDocument(*document);
  else
    OpenDrawingInAppContext(path);
}
