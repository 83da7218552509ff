// Reading blocks and entities. All blocks are defined before any is filled, since a reference may come first.
#include <fmt/format.h>

#include <sys/mman.h>
#include <unistd.h>

#include <algorithm>
#include <exception>
#include <mutex>
#include <optional>
#include <thread>
#include <unordered_map>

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
  block->fileData = kept;
  readBlockBegin(Record::parse(definition.begin), *block);
  kept->handle = input.database.blocks().add(std::move(block), Record::parse(recordText).handle).handle();
}

// What a record's text makes, before it joins a block. Many are read at once, while the database is only looked at.
struct ReadEntity {
  std::string_view text;
  KdDbBlockTableRecord* block = nullptr;  // null for the model or the paper space, as the record says
  Handle handle = 0;
  bool isOnPaper = false;
  bool readsAlone = false;  // then it is read while the entities are added, from a copy of its text
  std::unique_ptr<KdDbEntity> entity;
};

void read(const Input& input, ReadEntity& read, std::string_view text) {
  const Record record = Record::parse(text);
  read.handle = record.handle;
  read.isOnPaper = isOnPaper(record);
  read.entity = readEntity(record, input.database);
}

// The text of the record is asked for only if the entity is a dimension or cannot be added.
KdResult<> addEntity(const Input& input, ReadEntity& read, const std::function<std::string()>& textOf,
                     KeptEntity& keptEntity, KdDbBlockTableRecord& block) {
  const std::shared_ptr<const KdDbFileData> kept(input.source, &keptEntity);
  // With a handle the entity counts as read from a file, and is taken as it stands.
  const Handle handle = read.handle ? read.handle : input.database.nextHandle();
  const auto append = [&](std::unique_ptr<KdDbEntity> entity) {
    entity->fileData = kept;
    keptEntity.handle = block.append(std::move(entity), handle).handle();
    return keptEntity.handle != 0;
  };
  const bool isReference = dynamic_cast<KdDbBlockReference*>(read.entity.get());
  if (dynamic_cast<KdDbOrdinateDimension*>(read.entity.get())) {
    const std::string blockName = Record::parse(textOf()).text(Code::Name);
    if (blockName.starts_with("*D")) input.source->dimensionBlocks.insert(kdutUpperCase(blockName));
  }
  if (append(std::move(read.entity)) || (!isReference && append(readProxy(Record::parse(textOf()))))) return {};
  return KdFailure{fmt::format("图块“{}”包含其自身。", block.name)};
}

// Gives the pages of the file's text back to the system once the records on them are compressed, so that the text and
// its compressed copy are never both whole. All else that the text held has been copied out of it, and it is freed
// after reading. Only where the records follow each other through the text, as they do in every file that puts its
// blocks first, is anything given back.
class TextRelease {
 public:
  explicit TextRelease(const std::vector<ReadEntity>& entities)
      : entities_(entities),
        isInOrder_(!entities.empty() && isInTextOrder(entities)),
        released_(entities.empty() ? nullptr : entities.front().text.data()) {}

  void compressed(std::size_t first, std::size_t end) {
    const std::scoped_lock lock(mutex_);
    done_.emplace(first, end);
    while (!done_.empty() && done_.begin()->first == compressed_) {
      compressed_ = done_.begin()->second;
      done_.erase(done_.begin());
    }
    release();
  }

  // A copy of the text of a record, unless it has been given back.
  std::optional<std::string> textOf(std::size_t record) {
    const std::scoped_lock lock(mutex_);
    if (record >= compressed_ || !isInOrder_) return std::string(entities_[record].text);
    return std::nullopt;
  }

 private:
  static bool isInTextOrder(const std::vector<ReadEntity>& entities) {
    return std::ranges::adjacent_find(entities, [](const ReadEntity& before, const ReadEntity& after) {
             return std::less()(after.text.data(), before.text.data() + before.text.size());
           }) == entities.end();
  }

  // The whole pages before the first record that is still needed.
  void release() {
    if (!isInOrder_) return;
    const std::string_view last = entities_.back().text;
    const char* end = compressed_ < entities_.size() ? entities_[compressed_].text.data() : last.data() + last.size();
    const auto page = static_cast<std::uintptr_t>(sysconf(_SC_PAGESIZE));
    const std::uintptr_t from = (reinterpret_cast<std::uintptr_t>(released_) + page - 1) / page * page,
                         to = reinterpret_cast<std::uintptr_t>(end) / page * page;
    if (to <= from) return;
    madvise(reinterpret_cast<void*>(from), to - from, MADV_DONTNEED);
    released_ = reinterpret_cast<const char*>(to);
  }

  const std::vector<ReadEntity>& entities_;
  const bool isInOrder_;
  std::mutex mutex_;
  std::size_t compressed_ = 0;               // the records before it are
  std::map<std::size_t, std::size_t> done_;  // compressed records [first, end) after a gap
  const char* released_;
};

// The entities' texts are compressed on other threads while this one adds the entities to their blocks, and the text
// is given back as they go on. Half of the cores are enough for them to finish first, and leave this one its own.
class Compression {
 public:
  Compression(EntityTexts& texts, const std::vector<ReadEntity>& entities, unsigned threads)
      : texts_(texts), entities_(entities), threads_(std::max(1U, kdutThreadsFor(threads) / 2)), release_(entities) {
    texts_.plan(entities.size(), textOf());
    if (kdutThreadsFor(threads) > 1) thread_ = std::jthread([this] { run(); });
  }

  // A copy of the text of a record, from the file's text or else from the compressed texts, once they are all done.
  std::string textOf(std::size_t record, const KeptEntity& kept) {
    if (auto text = release_.textOf(record)) return *std::move(text);
    finish();
    return std::string(EntityTextReader().textOf(kept).text);
  }

  void finish() {
    if (thread_.joinable()) {
      thread_.join();
    } else if (!hasRun_) {
      run();
    }
    if (failure_) std::rethrow_exception(failure_);
  }

 private:
  // Only the texts are looked at, which stay as they are while the entities are added.
  EntityTexts::TextOf textOf() const {
    return [&entities = entities_](std::size_t i) { return entities[i].text; };
  }

  void run() {
    hasRun_ = true;
    try {
      texts_.compress(textOf(), threads_,
                      [this](std::size_t first, std::size_t end) { release_.compressed(first, end); });
    } catch (...) {
      failure_ = std::current_exception();
    }
  }

  EntityTexts& texts_;
  const std::vector<ReadEntity>& entities_;
  unsigned threads_;
  TextRelease release_;
  bool hasRun_ = false;
  std::exception_ptr failure_;
  std::jthread thread_;  // last, so that it ends before the rest
};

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

KdResult<> readEntities(const Input& input) {
  Outline& outline = input.source->rest;
  const auto open = [&](std::string_view name) {
    return KdDbPtr<KdDbBlockTableRecord>(input.database.blocks().idAt(name));
  };
  std::vector<KdDbPtr<KdDbBlockTableRecord>> blocks;
  std::vector<ReadEntity> entities;
  std::size_t count = outline.entities.size();
  for (const Outline::Block& definition : outline.blocks) count += definition.entities.size();
  entities.reserve(count);
  for (const Outline::Block& definition : std::exchange(outline.blocks, {})) {
    auto block = open(blockNameOf(Record::parse(definition.begin)));
    // Of two definitions under one name the first holds.
    if (!block || keptOf<KeptBlock>(*block)->begin.data() != definition.begin.data()) continue;
    for (const std::string_view text : definition.entities) entities.push_back({.text = text, .block = block.get()});
    blocks.push_back(std::move(block));
  }
  for (const std::string_view text : std::exchange(outline.entities, {})) entities.push_back({.text = text});

  const auto typeOf = [](const ReadEntity& entity) { return GroupScanner(entity.text).next().value_or(Group()).value; };
  kdutInPieces(entities.size(), input.threads, [&](std::size_t begin, std::size_t end) {
    for (std::size_t i = begin; i < end; ++i) {
      ReadEntity& entity = entities[i];
      entity.readsAlone = readsAlone(typeOf(entity));
      if (!entity.readsAlone) read(input, entity, entity.text);
    }
  });

  Source& source = *input.source;
  const auto modelSpace = open(kModelSpace), paperSpace = open(kPaperSpace);
  const auto blockOf = [&](const ReadEntity& entity) -> KdDbBlockTableRecord& {
    return entity.block ? *entity.block : entity.isOnPaper ? *paperSpace : *modelSpace;
  };
  std::map<KdDbBlockTableRecord*, std::size_t> counts;
  for (const ReadEntity& entity : entities) ++counts[&blockOf(entity)];
  for (const auto& [block, count] : counts) block->reserve(count);

  source.keptEntities.resize(entities.size());
  // The file's text may be gone by the time that they are read.
  std::unordered_map<std::size_t, std::string> aloneTexts;
  for (std::size_t i = 0; i < entities.size(); ++i)
    if (entities[i].readsAlone) aloneTexts.emplace(i, entities[i].text);
  Compression compression(source.entityTexts, entities, input.threads);
  std::uint64_t start = 0;
  for (std::size_t i = 0; i < entities.size(); ++i) {
    ReadEntity& entity = entities[i];
    if (entity.readsAlone) read(input, entity, aloneTexts.at(i));
    KeptEntity& kept = source.keptEntities[i];
    kept.source = &source;
    kept.start = start;
    kept.readsAlone = entity.readsAlone;
    start += entity.text.size();
    const auto textOf = [&] { return entity.readsAlone ? aloneTexts.at(i) : compression.textOf(i, kept); };
    if (auto added = addEntity(input, entity, textOf, kept, blockOf(entity)); !added) return added;
  }
  compression.finish();
  return {};
}

}  // namespace dxf
