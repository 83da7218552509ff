// A plug-in's object, and short ways to fill and to look at a drawing.
#pragma once

#include <gmock/gmock.h>

#include "korvo/database/annotations.h"
#include "korvo/database/curves.h"
#include "korvo/database/custom_object.h"
#include "korvo/database/database.h"

namespace database_test {

// A minimal custom object with a text and a link to another object. Its constructor and destructor
// keep count in living, so a test can tell whether objects it handed over still exist.
class Note final : public KdDbCustomObject {
 public:
  explicit Note(std::string text = {}) : text(std::move(text)) { ++living; }
  ~Note() override { --living; }

  static KdRxClass Class() {
    return {.name = "Note", .create = []() -> std::unique_ptr<KdDbCustomObject> { return std::make_unique<Note>(); }};
  }

  std::string_view isA() const override { return "Note"; }
  // Reads the fields in the order WriteDwgFields writes them. The version comes first, and one
  // above 1 returns at once, leaving text and link as they were.
  ErrorStatus ReadDwgFields(KdDbReadFiler& filer) override {
    if (filer.readInt16() > 1) return ErrorStatus::NewerVersion;
    text = filer.readString();
    link = filer.readHardPointerId();
    return filer.status();
  }
  void WriteDwgFields(KdDbWriteFiler& filer) const override {
    filer.writeInt16(1);
    filer.writeString(text);
    filer.writeHardPointerId(link);
  }

  static inline int living = 0;
  std::string text;
  KdDbObjectId link;
};

inline KdDbObjectId AddNote(KdDbDatabase& database, const std::string& name, const std::string& text) {
  return database.namedObjects().add(name, std::make_unique<Note>(text));
}

// Takes the entity by value, so a caller can go on using or changing its own. The id is null if
// the block refuses the entity.
template <class Entity>
KdDbObjectId Append(KdDbBlockTableRecord& block, Entity entity) {
  return block.append(std::make_unique<Entity>(std::move(entity)));
}

// Finds the block or creates it, so calling again with the same name gives the same block. The
// reference outlives the pointer that opened it and relies on the database keeping the block.
inline KdDbBlockTableRecord& Block(KdDbDatabase& database, const std::string& name) {
  return *KdDbPtr<KdDbBlockTableRecord>(database.blocks().ensure(name));
}

inline KdDbObjectId Refer(KdDbBlockTableRecord& from, const KdDbBlockTableRecord& to, KdGePoint3d position = {}) {
  return Append(from, KdDbBlockReference(position, to.objectId()));
}

inline KdDbObjectIdArray IdsOf(const std::vector<const KdDbEntity*>& entities) {
  KdDbObjectIdArray ids;
  for (const auto* entity : entities) ids.push_back(entity->objectId());
  return ids;
}

inline std::vector<double> Corners(const KdGeExtents& box) { return {box.minX, box.minY, box.maxX, box.maxY}; }

// Pointwise also fails when the two lists differ in length.
inline auto Near(std::vector<double> numbers) {
  return testing::Pointwise(testing::DoubleNear(1e-6), std::move(numbers));
}

// What an entity draws.
struct Drawn final : KdDbGraphicsSink {
  // Members are initialized before this body runs, so draw can already fill them.
  explicit Drawn(const KdDbEntity& entity) { entity.draw(*this); }

  void path(std::span<const KdGeVertex> vertices, bool, double) override {
    // Copied, since a span does not own the vertices it shows.
    paths.emplace_back(vertices.begin(), vertices.end());
  }
  void fill(std::span<const std::vector<KdGeVertex>>) override { ++fills; }
  void text(const KdDbTextRun& run) override { runs.push_back(run); }
  void dot(const KdGePoint3d&) override {}
  // References are not followed, so what a block contains is not recorded.
  void block(KdDbObjectId, const KdGeMatrix3d&) override {}
  // Parts draw into this same sink, which puts a composite entity's runs and paths in one list.
  void part(const KdDbEntity& entity) override { entity.draw(*this); }

  std::vector<std::vector<KdGeVertex>> paths;
  std::vector<KdDbTextRun> runs;
  int fills = 0;
};

}  // namespace database_test
