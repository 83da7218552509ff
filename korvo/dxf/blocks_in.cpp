// Reading blocks and entities. All blocks are defined before any is filled, since a reference may come first.
#include <fmt/format.h>

#include "korvo/database/annotations.h"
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

KdResult<> addEntity(const Input& input, const Record& record, std::string_view text, KdDbBlockTableRecord& block) {
  const auto kept = keep(input.source, text);
  // With a handle the entity counts as read from a file, and is taken as it stands.
  const Handle handle = record.handle ? record.handle : input.database.nextHandle();
  const auto append = [&](std::unique_ptr<KdDbEntity> entity) {
    entity->fileData = kept;
    kept->handle = block.append(std::move(entity), handle).handle();
    return kept->handle != 0;
  };
  auto entity = readEntity(record, input.database);
  const bool isReference = dynamic_cast<KdDbBlockReference*>(entity.get());
  if (dynamic_cast<KdDbOrdinateDimension*>(entity.get()) && record.text(Code::Name).starts_with("*D"))
    input.source->dimensionBlocks.insert(kdutUpperCase(record.text(Code::Name)));
  if (append(std::move(entity)) || (!isReference && append(readProxy(record)))) return {};
  return KdFailure{fmt::format("图块“{}”包含其自身。", block.name)};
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

KdResult<> readEntities(const Input& input) {
  Outline& outline = input.source->rest;
  const auto open = [&](std::string_view name) {
    return KdDbPtr<KdDbBlockTableRecord>(input.database.blocks().idAt(name));
  };
  for (const Outline::Block& definition : std::exchange(outline.blocks, {})) {
    const auto block = open(blockNameOf(Record::parse(definition.begin)));
    // Of two definitions under one name the first holds.
    if (!block || keptOf<KeptBlock>(*block)->begin.data() != definition.begin.data()) continue;
    for (const std::string_view text : definition.entities)
      if (auto added = addEntity(input, Record::parse(text), text, *block); !added) return added;
  }
  const auto modelSpace = open(kModelSpace), paperSpace = open(kPaperSpace);
  for (const std::string_view text : std::exchange(outline.entities, {})) {
    const Record record = Record::parse(text);
    if (auto added = addEntity(input, record, text, isOnPaper(record) ? *paperSpace : *modelSpace); !added)
      return added;
  }
  return {};
}

}  // namespace dxf
