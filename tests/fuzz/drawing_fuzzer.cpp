// Any bytes give an error or a drawing. A drawing can be measured, copied, moved and saved; what is saved can be read,
// holds as many entities and every object that a dictionary names, and does not grow from save to save.
//
// Folders: korvo/desktop korvo/geometry korvo/database korvo/dxf
#include <cstdlib>
#include <set>
#include <sstream>
#include <typeinfo>

#include "korvo/dxf/drawing_file.h"

namespace {

std::string Save(const KdDbDatabase& drawing) {
  std::ostringstream file;
  kddbWriteDrawing(drawing, file);
  return file.str();
}

std::unique_ptr<KdDbDatabase> Reopen(const std::string& bytes) {
  auto reopened = kddbParseDrawing(bytes);
  if (!reopened) std::abort();
  return std::move(*reopened);
}

// The paths under which the dictionaries hold objects, down from the named-object dictionary, with their kinds.
std::set<std::string> Named(const KdDbDictionary& dictionary, const std::string& path = "") {
  std::set<std::string> named;
  for (const auto& [name, id] : dictionary.entries()) {
    const KdDbPtr<const KdDbObject> object(id);
    if (!object) std::abort();
    const KdDbObject& value = *object;
    const std::string at = path + "/" + name;
    named.insert(at + " " + typeid(value).name());
    if (const auto* inner = dynamic_cast<const KdDbDictionary*>(&*object)) named.merge(Named(*inner, at));
  }
  return named;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const char* data, std::size_t size) {
  const auto read = kddbParseDrawing({data, size});
  if (!read) return 0;
  const KdDbDatabase& drawing = **read;
  drawing.modelSpace().extents();
  const auto reopened = Reopen(Save(drawing));
  if (reopened->modelSpace().entities().size() != drawing.modelSpace().entities().size()) std::abort();
  if (Named(reopened->namedObjects()) != Named(drawing.namedObjects())) std::abort();
  const std::string saved = Save(*reopened);
  if (Save(*Reopen(saved)).size() > saved.size()) std::abort();

  KdDbDatabase other;
  other.insert(KdGeMatrix3d::rotation(1), drawing);
  Reopen(Save(other));
  return 0;
}
