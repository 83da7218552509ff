// Reading blocks and entities. All blocks are defined before any is filled, since a reference may come first.
#include <fmt/format.h>

#include <sys/mman.h>
#include <unistd.h>

#include <algorithm>
#include <mutex>

#include "korvo/database/annotations.h"
#include "korvo/desktop/cores.h"
#include "korvo/desktop/text.h"
#include "korvo/dxf/entities.h"
#include "korvo/dxf/sections.h"
#include "korvo/dxf/table_records.h"

namespace dxf {
namespace {

// R12 has other names for the two spaces.
std::string blockNameOf(const Record& record) {
  const std::string name = record.text(Code::Name), upperCase = kdutUpperCase(name);
  if (upperCase == "$MODEL_SPACE" || upperCase == "*MODEL_SPACE") return std::string(kModelSpace);
  if (upperCase == "$PAPER_SPACE" || upperCase == "*PAPER_SPACE") return std::string(kPaperSpace);
  return name;
}

// Any of the texts may be empty. Nothing happens when the name is taken.
void addBlock(const Input& input, std::string_view name, std::string_view recordText,
              const Outline::Block& definition) {
  const auto kept = keep<KeptBlock>(input.source, recordText);
  kept->begin = definition.begin;
  kept->end = definition.end;
  auto block = std::make_unique<KdDbBlockTableRecord>();
  block->name = name;
  block->setFileData(kept);
  readBlockBegin(Record::parse(definition.begin), *block);
  kept->handle = input.database.blocks().add(std::move(block), Record::parse(recordText).handle).handle();
}

// The text of the record is asked for only if the entity is a dimension or cannot be added. The entity refers to its
// row of the kept entities.
KdResult<> addEntity(const Input& input, std::unique_ptr<KdDbEntity> entity, const std::function<KeptText()>& textOf,
                     std::uint32_t row, Handle recordHandle, KdDbBlockTableRecord& block) {
  const auto kept = KdDbFileDataRef::row(input.source->databaseSerial, row);
  // With a handle the entity counts as read from a file, and is taken as it stands.
  const Handle handle = recordHandle ? recordHandle : input.database.nextHandle();
  const auto append = [&](std::unique_ptr<KdDbEntity> entity) {
    entity->setFileData(kept);
    return block.append(std::move(entity), handle).handle() != 0;
  };
  const bool isReference = dynamic_cast<KdDbBlockReference*>(entity.get());
  if (dynamic_cast<KdDbOrdinateDimension*>(entity.get())) {
    const std::string blockName = Record::parse(textOf().text).text(Code::Name);
    if (blockName.starts_with("*D")) input.source->dimensionBlocks.insert(kdutUpperCase(blockName));
  }
  if (append(std::move(entity)) || (!isReference && append(readProxy(Record::parse(textOf().text))))) return {};
  return KdFailure{fmt::format("图块“{}”包含其自身。", block.name)};
}

// Gives the pages of the file's text back to the system as soon as the records on them are read and compressed, so
// that the text is never whole beside the entities that are made of it. All else that the text held has been copied
// out of it, and it is freed after reading. Only where the records follow each other through the text, as they do in
// every file that puts its blocks first, is anything given back. A page that two pieces share goes back with the
// second of them to be done. The pages that hold the start of the first record and the end of the last stay, since the
// text need not own all of them. Each piece goes back by itself, so that a slow one holds back no other, and outside
// the lock: a call stops every reading thread for a moment, and while they queued for the lock as well, giving back
// took a tenth of the time of reading the survey of 53 MB.
class TextRelease {
 public:
  TextRelease(const RecordTexts& texts, const EntityTexts& pieces)
      : texts_(texts),
        pieces_(pieces),
        isInOrder_(isInTextOrder(texts)),
        lowest_(isInOrder_ ? pageUp(texts.front().data()) : 0),
        highest_(isInOrder_ ? pageDown(texts.back().data() + texts.back().size()) : 0),
        done_(pieces.pieceCount()) {}

  // Once for each piece, on any thread.
  void done(std::size_t piece) {
    if (!isInOrder_) return;
    const EntityTexts::Piece records = pieces_.piece(piece);
    const char* from = texts_[records.first].data();
    const std::string_view last = texts_[records.end - 1];
    const char* to = last.data() + last.size();
    bool before = false, after = false;
    {
      const std::scoped_lock lock(mutex_);
      done_[piece] = true;
      after = piece + 1 < done_.size() && done_[piece + 1];
      before = piece > 0 && done_[piece - 1];
    }
    release(before ? pageDown(from) : pageUp(from), after ? pageUp(to) : pageDown(to));
  }

 private:
  static bool isInTextOrder(const RecordTexts& texts) {
    return !texts.empty() && std::ranges::adjacent_find(texts, [](std::string_view before, std::string_view after) {
                               return std::less()(after.data(), before.data() + before.size());
                             }) == texts.end();
  }
  static std::uintptr_t page() { return static_cast<std::uintptr_t>(sysconf(_SC_PAGESIZE)); }
  static std::uintptr_t pageDown(const char* at) { return reinterpret_cast<std::uintptr_t>(at) / page() * page(); }
  static std::uintptr_t pageUp(const char* at) { return pageDown(at + page() - 1); }

  void release(std::uintptr_t from, std::uintptr_t to) const {
    from = std::max(from, lowest_);
    to = std::min(to, highest_);
    if (to > from) madvise(reinterpret_cast<void*>(from), to - from, MADV_DONTNEED);
  }

  const RecordTexts& texts_;
  const EntityTexts& pieces_;
  const bool isInOrder_;
  const std::uintptr_t lowest_, highest_;  // of the pages that may be given back
  std::mutex mutex_;
  std::vector<bool> done_;
};

// The records of the entities in the order that they are added, those of the blocks' definitions first.
struct EntityRecords {
  RecordTexts texts;
  std::vector<KdDbPtr<KdDbBlockTableRecord>> blocks;  // the definitions' blocks
  std::vector<std::size_t> blockEnds;                 // the records before the n-th end fill the n-th block
};

EntityRecords entityRecordsOf(const Input& input) {
  Outline& outline = input.source->rest;
  EntityRecords records;
  std::size_t count = outline.entities.size();
  for (const Outline::Block& definition : outline.blocks) count += definition.entities.size();
  records.texts.reserve(count);
  for (const Outline::Block& definition : std::exchange(outline.blocks, {})) {
    KdDbPtr<KdDbBlockTableRecord> block(input.database.blocks().idAt(blockNameOf(Record::parse(definition.begin))));
    // Of two definitions under one name the first holds.
    if (!block || keptOf<KeptBlock>(*block)->begin.data() != definition.begin.data()) continue;
    records.texts.insert(records.texts.end(), definition.entities.begin(), definition.entities.end());
    records.blocks.push_back(std::move(block));
    records.blockEnds.push_back(records.texts.size());
  }
  const RecordTexts entities = std::exchange(outline.entities, {});
  records.texts.insert(records.texts.end(), entities.begin(), entities.end());
  return records;
}

}  // namespace

void readBlockDefinitions(const Input& input) {
  Outline& outline = input.source->rest;
  std::vector<std::pair<std::string, std::string_view>> records;
  std::map<std::string, std::string_view> recordByName;
  for (Outline::Table& table : outline.tables) {
    if (table.name != "BLOCK_RECORD") continue;
    for (const std::string_view text : std::exchange(table.records, {})) {
      records.emplace_back(blockNameOf(Record::parse(text)), text);
      recordByName.emplace(kdutUpperCase(records.back().first), text);
    }
  }
  for (const Outline::Block& definition : outline.blocks) {
    const std::string name = blockNameOf(Record::parse(definition.begin));
    addBlock(input, name, recordByName[kdutUpperCase(name)], definition);
  }
  for (const auto& [name, text] : records) addBlock(input, name, text, {});
  for (const std::string_view name : {kModelSpace, kPaperSpace}) addBlock(input, name, {}, {});
}

// The records are read on every core, a piece of stretches of the entity texts at a time. Each piece's texts are
// compressed as soon as its records are read, and the pages of the file's text that held them are given back. Then
// this thread adds the entities to their blocks, in the order of the file, and reads those that must be read alone.
KdResult<> readEntities(const Input& input) {
  Source& source = *input.source;
  EntityRecords records = entityRecordsOf(input);
  const std::size_t count = records.texts.size();
  if (count > kKdDbLastFileDataRow) return KdFailure{"图形文件中的图元过多。"};
  source.keptEntities.resize(count);
  std::vector<Handle> handles(count);
  std::vector<std::unique_ptr<KdDbEntity>> entities(count);
  std::vector<std::uint8_t> onPaper(count);
  {
    const RecordTexts& texts = records.texts;
    const auto textOf = [&](std::size_t i) { return texts[i]; };
    EntityTexts& entityTexts = source.entityTexts;
    entityTexts.plan(count, textOf);
    TextRelease release(texts, entityTexts);
    const auto readPiece = [&](std::size_t index) {
      const EntityTexts::Piece piece = entityTexts.piece(index);
      std::uint64_t start = piece.start;
      // One record, read again and again, so that the heap of each reading thread holds its entities with no holes
      // between them. Another thread, such as the one that records the display lists, could not use that room.
      Record record;
      for (std::size_t i = piece.first; i < piece.end; ++i) {
        record.reparse(texts[i]);
        KeptEntity& kept = source.keptEntities[i];
        handles[i] = record.handle;
        kept.start = start;
        kept.readsAlone = readsAlone(record.type);
        start += texts[i].size();
        onPaper[i] = isOnPaper(record);
        if (!kept.readsAlone) entities[i] = readEntity(record, input.database);
      }
      entityTexts.compressPiece(index, textOf);
      release.done(index);
    };
    kdutInPieces(
        entityTexts.pieceCount(), input.threads,
        [&](std::size_t begin, std::size_t end) {
          for (std::size_t index = begin; index < end; ++index) readPiece(index);
        },
        1);
    entityTexts.pack();
  }
  RecordTexts().swap(records.texts);

  const auto open = [&](std::string_view name) {
    return KdDbPtr<KdDbBlockTableRecord>(input.database.blocks().idAt(name));
  };
  const auto modelSpace = open(kModelSpace), paperSpace = open(kPaperSpace);
  const auto& ends = records.blockEnds;
  const std::size_t inBlocks = ends.empty() ? 0 : ends.back();
  const auto paperCount = static_cast<std::size_t>(std::count(onPaper.begin() + inBlocks, onPaper.end(), 1));
  for (std::size_t n = 0; n < ends.size(); ++n) records.blocks[n]->reserve(ends[n] - (n ? ends[n - 1] : 0));
  modelSpace->reserve(count - inBlocks - paperCount);
  paperSpace->reserve(paperCount);

  EntityTextReader reader;
  for (std::size_t i = 0, block = 0; i < count; ++i) {
    while (block < ends.size() && i >= ends[block]) ++block;
    KdDbBlockTableRecord& owner = block < ends.size() ? *records.blocks[block] : onPaper[i] ? *paperSpace : *modelSpace;
    const auto row = static_cast<std::uint32_t>(i);
    const auto textOf = [&] { return reader.textOf({&source, row}); };
    if (source.keptEntities[i].readsAlone) entities[i] = readEntity(Record::parse(textOf().text), input.database);
    if (auto added = addEntity(input, std::move(entities[i]), textOf, row, handles[i], owner); !added) return added;
  }
  return {};
}

}  // namespace dxf
