/*
 * Turns a drawing into sorted lines of text and compares two such lists. Entities are described by
 * drawing them into a sink that writes down each call, while plug-in records are reduced to a hash
 * of the bytes they file. The three public functions differ in what they put in: handles, ids,
 * layers and blocks only count in the fullest one. All of them sort last, and the comparison
 * relies on that order.
 */
#include "tests/ferrana/system/snapshot.h"

#include <fmt/format.h>

#include <algorithm>

#include "korvo/database/custom_object.h"

namespace {

// The constructor does all the work: it passes the entity to part, the entity draws itself into
// this sink, and each callback appends to the description. Nested parts come back through the same
// part and land in the same text.
class Looks final : public KdDbGraphicsSink {
 public:
  explicit Looks(const KdDbEntity& entity) { part(entity); }

  std::string description;

 private:
  void path(std::span<const KdGeVertex> vertices, bool closed, double width) override {
    Add(closed ? "loop" : "path", width);
    for (const KdGeVertex& vertex : vertices) Add(vertex.point.x, vertex.point.y, vertex.bulge);
  }
  void fill(std::span<const std::vector<KdGeVertex>> loops) override {
    // A width of -1 marks the loop as filled, so a fill and an outline of width 0 over the same
    // points read differently.
    for (const auto& loop : loops) path(loop, true, -1);
  }
  void text(const KdDbTextRun& run) override {
    Add(run.text, run.origin.x, run.origin.y, run.height, run.widthFactor, run.rotation);
  }
  void dot(const KdGePoint3d& position) override { Add("dot", position.x, position.y); }
  void block(KdDbObjectId block, const KdGeMatrix3d& transform) override {
    // Only the name of the block is noted, not its contents, which ContentsOf lists under the
    // block itself.
    Add(KdDbPtr<const KdDbBlockTableRecord>(block)->name);
    // Where (1, 1) lands tells of the rotation and scale too. The origin would show the shift
    // alone.
    dot(transform * KdGePoint3d{1, 1});
  }
  void part(const KdDbEntity& entity) override {
    Add(entity.layer, entity.linetype, entity.color, entity.visible);
    entity.draw(*this);
  }

  void Add(const auto&... values) { (Append(values), ...); }
  void Append(const auto& value) { description += fmt::format("{} ", value); }
  // Values that would round to zero become plain 0. Otherwise -0.00003 would print as "-0.0000"
  // and differ from "0.0000".
  void Append(double value) { description += fmt::format("{:.4f} ", std::abs(value) < 5e-5 ? 0 : value); }
};

// Ids are filed as null unless `idsOf` is their drawing.
void AddRecords(Snapshot& snapshot, const KdDbDictionary& dictionary, const KdDbDatabase* idsOf) {
  for (const auto& [name, id] : dictionary.entries()) {
    if (const KdDbPtr<const KdDbDictionary> inner{id}) AddRecords(snapshot, *inner, idsOf);
    if (const KdDbPtr<const KdDbCustomObject> record{id}) {
      KdDbWriteFiler filer(idsOf);
      record->WriteDwgFields(filer);
      // The hash keeps a line short whatever the size of the record. It tells that a record
      // differs, but not where.
      snapshot.push_back(fmt::format("record {} {:x}", name, std::hash<std::string>()(filer.bytes())));
    }
  }
}

Snapshot Sorted(Snapshot snapshot) {
  std::ranges::sort(snapshot);
  return snapshot;
}

// Gives the number of lines that the other lacks, then at most four of them, cut to 200
// characters. Duplicates count: three equal lines against one make two. Both lists must be sorted
// for set_difference.
std::string SomeOnlyIn(const Snapshot& one, const Snapshot& other) {
  constexpr std::size_t kMostShown = 4, kLongestShown = 200;
  Snapshot only;
  std::ranges::set_difference(one, other, std::back_inserter(only));
  std::string shown = std::to_string(only.size());
  for (const std::string& line : only | std::views::take(kMostShown)) shown += "\n  " + line.substr(0, kLongestShown);
  return shown;
}

}  // namespace

Snapshot PictureOf(const KdDbDatabase& drawing) {
  Snapshot snapshot;
  // No handle goes in, so entities that are erased and drawn anew still compare equal if they look
  // the same.
  for (const KdDbEntity* entity : drawing.modelSpace().entities()) snapshot.push_back(Looks(*entity).description);
  return Sorted(std::move(snapshot));
}

Snapshot RecordsOf(const KdDbDatabase& drawing) {
  Snapshot snapshot;
  AddRecords(snapshot, drawing.namedObjects(), nullptr);
  return Sorted(std::move(snapshot));
}

Snapshot ContentsOf(const KdDbDatabase& drawing) {
  Snapshot snapshot;
  AddRecords(snapshot, drawing.namedObjects(), &drawing);
  for (const KdDbObjectId id : drawing.layers().ids()) {
    const KdDbPtr<const KdDbLayerTableRecord> layer(id);
    const int color = layer->color == KdColor::ByBlock ? KdColor::White : layer->color;  // as it is shown and saved
    snapshot.push_back(fmt::format("layer {} {}", layer->name, color));
  }
  for (const KdDbObjectId id : drawing.blocks().ids()) {
    const KdDbPtr<const KdDbBlockTableRecord> block(id);
    if (block->name.starts_with('*') && block->name != kModelSpace) continue;  // a save makes these anew
    // The handle is part of the line, so an entity that comes back from undo or a file under
    // another handle counts as a difference.
    for (const KdDbEntity* entity : block->entities())
      snapshot.push_back(
          fmt::format("{} {:x} {}", block->name, entity->objectId().handle(), Looks(*entity).description));
  }
  return Sorted(std::move(snapshot));
}

testing::AssertionResult AreSame(const Snapshot& actual, const Snapshot& expected) {
  if (actual == expected) return testing::AssertionSuccess();
  return testing::AssertionFailure() << "too many: " << SomeOnlyIn(actual, expected)
                                     << "\nmissing: " << SomeOnlyIn(expected, actual);
}
