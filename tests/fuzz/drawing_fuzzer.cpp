// Any bytes give an error or a drawing. A drawing can be measured, copied, moved and saved; what is saved can be read,
// and holds as many entities.
//
// Folders: korvo/desktop korvo/geometry korvo/database korvo/dxf
#include <cstdlib>
#include <sstream>

#include "korvo/dxf/drawing_file.h"

namespace {

std::unique_ptr<KdDbDatabase> SaveAndReopen(const KdDbDatabase& drawing) {
  std::ostringstream file;
  kddbWriteDrawing(drawing, file);
  auto reopened = kddbParseDrawing(file.str());
  if (!reopened) std::abort();
  return std::move(*reopened);
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const char* data, std::size_t size) {
  const auto read = kddbParseDrawing({data, size});
  if (!read) return 0;
  const KdDbDatabase& drawing = **read;
  drawing.modelSpace().extents();
  if (SaveAndReopen(drawing)->modelSpace().entities().size() != drawing.modelSpace().entities().size()) std::abort();

  KdDbDatabase other;
  other.insert(KdGeMatrix3d::rotation(1), drawing);
  SaveAndReopen(other);
  return 0;
}
