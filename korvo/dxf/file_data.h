// The text of a file stays in memory, and every object remembers its own stretch of it. A save reads that stretch again
// to see what has changed, and to carry over all that the host does not understand.
//
// Nearly all of a file is its entities, whose records only a save reads again, so theirs are kept compressed, a
// stretch of records at a time. The file data of all the objects of one file lives in that file's Source: an object
// points into it, and so keeps the whole of it alive.
#pragma once

#include <atomic>
#include <cstdint>
#include <functional>
#include <memory>
#include <mutex>
#include <optional>
#include <set>
#include <string>
#include <unordered_map>
#include <unordered_set>
#include <vector>

#include "korvo/database/object.h"
#include "korvo/dxf/outline.h"

namespace dxf {

inline constexpr std::string_view kPaperSpace = "*Paper_Space";

struct Source;

// What every object's file data knows.
struct Kept : KdDbFileData {
  const Source* source = nullptr;  // which whoever holds this file data keeps alive
  Handle handle = 0;               // of the object that it was read into
};

// A record of a table, a block or an object.
struct KeptRecord : Kept {
  std::string_view text;  // in the source's text
};

struct KeptBlock final : KeptRecord {
  std::string_view begin, end;
};

struct KeptDictionary final : KeptRecord {
  struct Entry {
    std::string name;
    Handle handle = 0;
  };
  std::vector<Entry> hiddenEntries;  // those that the database's dictionary does not list
};

// An entity's record, and the followers that belong to it: a stretch of the source's entity texts, which ends where
// that of the next one begins. It is a row of its source's list of them, to which the entity that was read from it
// refers; its source and handle are those of that entity's database and of the entity.
struct KeptEntity {
  std::uint64_t start : 63 = 0;
  std::uint64_t readsAlone : 1 = false;  // see dxf::readsAlone
};

// The file data of a copy of an entity that was read from a file.
struct CopiedEntity final : Kept {
  std::uint32_t row = 0;
  std::shared_ptr<const KdDbFileData> whole;  // the source
};

// Where an entity's record lies, and whose it was.
struct EntityRow {
  const Source* source = nullptr;
  std::uint32_t row = 0;
  Handle handle = 0;  // of the entity that it was read into
};

// The text of one entity record, and the decompressed stretch that holds it, which lives as long as this does.
struct KeptText {
  std::shared_ptr<const std::string> stretch;
  std::string_view text;
};

// Memory straight from the system, which has it back whole when this ends. The compressed texts live as long as their
// drawing, and on the heap they would keep its pages long after: to hold the next file that is opened, and the like.
class Pages {
 public:
  Pages() = default;
  Pages(const Pages&) = delete;
  Pages& operator=(const Pages&) = delete;
  ~Pages() { reset(0); }

  // Of `size` bytes, which are taken from the system only as they are written.
  void reset(std::size_t size);
  // Gives back all pages after the first `size` bytes.
  void shrink(std::size_t size);
  // Gives back the whole pages of the bytes [from, to), which read as zeros from then on.
  void clear(std::size_t from, std::size_t to);
  char* data() const { return data_; }

 private:
  char* data_ = nullptr;
  std::size_t size_ = 0;
};

// The texts of all entity records of a file, one after the other, compressed a stretch of records at a time.
class EntityTexts {
 public:
  // Stretches are about this long, or as long as one record: the R12 survey's 28.8 MB of records become 5.25 MB in
  // these. A save reads at most one more stretch for each piece of entities that it writes.
  static constexpr std::size_t kStretch = std::size_t{1} << 16;
  // Stretches that are compressed in turn, about 128 KB of text, and written one after the other.
  static constexpr std::size_t kPiece = 2;

  using TextOf = std::function<std::string_view(std::size_t)>;

  // The records of a piece of stretches, and where the first of them starts in the entity texts.
  struct Piece {
    std::size_t first = 0, end = 0;
    std::uint64_t start = 0;
  };

  // Makes room for the texts of so many records, which follow each other in this order.
  void plan(std::size_t count, const TextOf& textOf);
  std::size_t pieceCount() const { return (stretchCount() + kPiece - 1) / kPiece; }
  Piece piece(std::size_t index) const;
  // Compresses the texts of the records of one piece. Pieces may be compressed on many threads at once, each once.
  void compressPiece(std::size_t index, const TextOf& textOf);
  // Once every piece is compressed, packs them together. None is read before this returns.
  void pack();

  EntityTexts();
  EntityTexts(const EntityTexts&) = delete;
  EntityTexts& operator=(const EntityTexts&) = delete;
  ~EntityTexts();

  std::uint64_t size() const { return starts_.empty() ? 0 : starts_.back(); }
  std::size_t stretchCount() const { return inflated_.size(); }
  std::size_t packedSize() const { return packedStarts_.empty() ? 0 : packedStarts_.back(); }
  std::size_t stretchOf(std::uint64_t start) const;
  // Decompresses it, unless someone still holds it; any thread may ask.
  std::shared_ptr<const std::string> stretch(std::size_t index) const;
  std::uint64_t stretchStart(std::size_t index) const { return starts_[index]; }

 private:
  std::uint64_t boundOf(std::size_t stretch) const;

  std::vector<std::uint64_t> starts_;        // of each stretch, and the end of the last
  std::vector<std::size_t> firstRecords_;    // of each stretch, and the end of the last; until they are packed
  std::vector<std::uint64_t> places_;        // of each piece in the packed pages while they are compressed
  std::vector<std::uint32_t> packedSizes_;   // of each stretch, while they are compressed
  Pages packed_;                             // the compressed stretches
  std::vector<std::uint64_t> packedStarts_;  // of each in it, and the end of the last
  mutable std::vector<std::weak_ptr<const std::string>> inflated_;
  mutable std::mutex mutex_;
  struct Compressors;
  std::unique_ptr<Compressors> compressors_;  // until the texts are packed
};

// A database's file data.
struct Source final : KdDbFileData {
  std::shared_ptr<const KdDbFileData> rowAlone(std::uint32_t row, std::uint64_t handle,
                                               const std::shared_ptr<const KdDbFileData>& whole) const override;
  std::uint64_t entitySize(std::uint32_t row) const;

  std::uint32_t databaseSerial = 0;  // of the database that was read from it
  std::string text;                  // of all but the entities' records
  EntityTexts entityTexts;
  Outline rest;                           // the records that did not become objects of the database
  std::set<std::string> dimensionBlocks;  // in upper case: they are saved only while a dimension still shows them
  // Kept records whose owner link was broken, and the dictionary that names them and is their owner from now on.
  std::unordered_map<Handle, Handle> repairedOwners;
  // Kept records whose owner the file never had: they are saved as they are.
  std::unordered_set<Handle> ownerless;
  std::vector<std::string> notes;  // what reading repaired or guessed, for the user
  // Where the entities' section began in the file last saved from these data, 0 until one was saved. A save writes
  // the entities there while it drafts them, since what comes before them seldom changes.
  mutable std::atomic<std::uint64_t> savedEntitiesStart = 0;

  // The file data of the objects read from the file.
  std::vector<std::unique_ptr<KeptRecord>> keptRecords;
  std::vector<KeptEntity> keptEntities;  // in the order of the entity texts
};

static_assert(sizeof(KeptEntity) == 8, "one of 200,000 entities");

template <class Kept = KeptRecord>
const Kept* keptOf(const KdDbObject& object) {
  return dynamic_cast<const Kept*>(object.fileData().get());
}

// None for an entity that was not read from a file, nor copied from one that was. `home` is the file data of the
// entity's database, if it has one, which spares looking that database up.
std::optional<EntityRow> keptEntityOf(const KdDbObject& entity, const Source* home = nullptr);

// File data for an object that is about to be added to the database, which settles its handle. Only one thread may
// keep records at a time.
template <class Kept = KeptRecord>
std::shared_ptr<Kept> keep(const std::shared_ptr<Source>& source, std::string_view text) {
  auto& kept = static_cast<Kept&>(*source->keptRecords.emplace_back(std::make_unique<Kept>()));
  kept.source = source.get();
  kept.text = text;
  return {source, &kept};
}

// The text of entity records one after another, mostly of the same stretch, which it holds on to between them.
class EntityTextReader {
 public:
  KeptText textOf(const EntityRow& kept);

 private:
  const Source* source_ = nullptr;
  std::size_t index_ = 0;
  std::shared_ptr<const std::string> stretch_;
};

}  // namespace dxf
