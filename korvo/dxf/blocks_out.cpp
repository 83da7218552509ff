// Writing blocks and entities, and the anonymous blocks that only the file has.
#include <deque>
#include <exception>
#include <span>
#include <thread>
#include <typeinfo>

#include "korvo/desktop/cores.h"
#include "korvo/desktop/text.h"
#include "korvo/dxf/entities.h"
#include "korvo/dxf/entity_kinds.h"
#include "korvo/dxf/sections.h"
#include "korvo/dxf/table_records.h"

namespace dxf {
namespace {

enum class Space { Model, Paper, Block };

// An image, a table or a multiline is nothing without the objects that it points to.
bool needsObjects(const Record& record) {
  constexpr int kFirstHardPointer = 340, kLastHardPointer = 349;
  return record.type != "LEADER" && std::ranges::any_of(record.specific(), [](const Group& group) {
           return kFirstHardPointer <= group.code && group.code <= kLastHardPointer && parseHandle(group.value);
         });
}

class BlockWriter {
 public:
  explicit BlockWriter(Output& output) : output_(output), database_(output.database()) {}

  std::vector<WrittenBlock> run() {
    writeSpace(kModelSpace, Space::Model);
    writeSpace(kPaperSpace, Space::Paper);
    output_.select(Section::Blocks);
    std::vector<const KdDbBlockTableRecord*> dimensionBlocks;
    for (const KdDbObjectId id : database_.blocks().ids()) {
      const KdDbPtr<const KdDbBlockTableRecord> block(id);
      if (output_.source().dimensionBlocks.contains(kdutUpperCase(block->name))) {
        dimensionBlocks.push_back(block.get());
      } else if (!isSpace(*block)) {
        writeBlock(block->name, block.get(), block->entities());
      }
    }
    do writeAnonymousBlocks();
    while (writeUsed(dimensionBlocks));
    writeMissingBlocks();
    return std::move(written_);
  }

 private:
  struct AnonymousBlock {
    std::string name;
    std::vector<std::unique_ptr<KdDbEntity>> entities;
  };

  static bool isSpace(const KdDbBlockTableRecord& block) {
    return kdutEqualNoCase(block.name, kModelSpace) || kdutEqualNoCase(block.name, kPaperSpace);
  }

  // Its definition is empty: the entities have a section of their own.
  void writeSpace(std::string_view name, Space space) {
    const KdDbBlockTableRecord* block = database_.blocks().find(name);
    output_.select(Section::Blocks);
    const Handle handle = writeBlock(name, block, {});
    output_.select(Section::Entities);
    if (block) writeEntities(block->entities(), handle, space);
  }

  Handle writeBlock(std::string_view name, const KdDbBlockTableRecord* block,
                    const std::vector<const KdDbEntity*>& entities) {
    const KeptBlock* kept = block ? keptOf<KeptBlock>(*block) : nullptr;
    const Provenance provenance = block ? output_.provenanceOf(*block) : Provenance::Foreign;
    const Handle handle = block ? block->objectId().handle() : output_.newHandle();
    const auto identityOf = [&](const Record& mark) {
      return Identity{output_.keptOrNewHandle(provenance == Provenance::Own ? mark.handle : 0), handle};
    };
    written_.push_back({std::string(name), handle, block});

    const Record begin = Record::parse(kept ? kept->begin : ""), end = Record::parse(kept ? kept->end : "");
    KdDbBlockTableRecord asRead;
    readBlockBegin(begin, asRead);
    output_.write(draftBlockBegin(name, block ? block->origin : KdGePoint3d{}, begin),
                  draftBlockBegin(begin.text(Code::Name), asRead.origin, begin), begin, provenance, identityOf(begin));
    writeEntities(entities, handle, Space::Block);
    output_.write(draftBlockEnd(), draftBlockEnd(), end, provenance, identityOf(end));
    return handle;
  }

  // Whether it wrote any.
  bool writeUsed(std::vector<const KdDbBlockTableRecord*>& blocks) {
    return std::erase_if(blocks, [&](const KdDbBlockTableRecord* block) {
      if (!output_.usedNames("BLOCK_RECORD").contains(kdutUpperCase(block->name))) return false;
      writeBlock(block->name, block, block->entities());
      return true;
    });
  }

  void writeAnonymousBlocks() {
    for (; !anonymous_.empty(); anonymous_.pop_front()) {
      std::vector<const KdDbEntity*> entities;
      for (const auto& entity : anonymous_.front().entities) entities.push_back(entity.get());
      writeBlock(anonymous_.front().name, nullptr, entities);
    }
  }

  // A reference to a block that its file lacked gets an empty one.
  void writeMissingBlocks() {
    auto missing = output_.usedNames("BLOCK_RECORD");
    for (const WrittenBlock& block : written_) missing.erase(kdutUpperCase(block.name));
    for (const auto& [upperCase, name] : missing) writeBlock(name, nullptr, {});
  }

  std::string addAnonymousBlock(std::string_view prefix, std::vector<std::unique_ptr<KdDbEntity>> entities) {
    std::string name;
    do name = std::string(prefix) + std::to_string(++anonymousNumber_);
    while (database_.blocks().has(name));
    anonymous_.push_back({name, std::move(entities)});
    return name;
  }

  // An entity on its way into the file.
  struct Drafts {
    KeptText keptText;
    Record kept;
    Provenance provenance;
    Draft now, asRead;
    std::string_view keptType;
    bool isLeftOut = false;
  };

  // Those that add a block or open another object are drafted one at a time.
  // The classes are final, so that their type tells them, which is cheaper than casting 200,000 entities in turn.
  bool draftsAlone(const KdDbEntity& entity) const {
    const std::type_info& type = typeid(entity);
    if (type == typeid(KdDbProxyEntity) || type == typeid(KdDbOrdinateDimension) || type == typeid(KdDbBlockReference))
      return true;
    const auto kept = keptEntityOf(entity, &output_.source());
    return kept && kept->source->keptEntities[kept->row].readsAlone;
  }

  // The others are drafted and written on every core, a stretch of the block at a time, in pieces that are joined in
  // the order of the file. While one stretch is written, the writer joins the one before and drafts those of the next
  // that are drafted alone.
  void writeEntities(const std::vector<const KdDbEntity*>& entities, Handle owner, Space space) {
    constexpr std::size_t kStretch = 1 << 15;
    // A draft is about a kilobyte, and few entities are drafted alone: they are kept by their place in the stretch.
    struct Stretch {
      std::span<const KdDbEntity* const> entities;
      std::vector<std::pair<std::size_t, Drafts>> alone;
      std::vector<std::unique_ptr<Output>> pieces;
    };
    // Telling them takes a look into every entity, which is done on every core before the writing starts.
    std::vector<char> isAlone(entities.size());
    kdutInPieces(entities.size(), output_.threads(), [&](std::size_t begin, std::size_t end) {
      for (std::size_t i = begin; i < end; ++i) isAlone[i] = draftsAlone(*entities[i]);
    });
    const auto stretchAt = [&](std::size_t start) {
      Stretch stretch{std::span(entities).subspan(start, std::min(kStretch, entities.size() - start))};
      EntityTextReader texts;
      for (std::size_t i = 0; i < stretch.entities.size(); ++i)
        if (isAlone[start + i]) stretch.alone.emplace_back(i, draft(*stretch.entities[i], space, texts));
      return stretch;
    };
    const auto writeInPieces = [&](Stretch& stretch) {
      stretch.pieces.resize((stretch.entities.size() + kdutUsualPiece - 1) / kdutUsualPiece);
      kdutInPieces(stretch.entities.size(), output_.threads(), [&](std::size_t begin, std::size_t end) {
        auto piece = output_.piece();
        EntityTextReader texts;
        Drafts drafts;
        auto alone = std::ranges::lower_bound(stretch.alone, begin, {}, &std::pair<std::size_t, Drafts>::first);
        for (std::size_t i = begin; i < end; ++i) {
          const KdDbEntity& entity = *stretch.entities[i];
          if (alone != stretch.alone.end() && alone->first == i) {
            write(entity, (alone++)->second, owner, *piece);
          } else {
            draft(entity, space, texts, drafts);
            write(entity, drafts, owner, *piece);
          }
        }
        stretch.pieces[begin / kdutUsualPiece] = std::move(piece);
      });
    };
    const auto join = [&](const Stretch& stretch) {
      for (const auto& piece : stretch.pieces)
        if (piece) output_.join(*piece);
    };

    Stretch current = stretchAt(0), written;
    if (entities.size() <= kStretch) {
      writeInPieces(current);
      return join(current);
    }
    for (std::size_t start = 0; start < entities.size(); start += kStretch) {
      std::exception_ptr failure;
      std::jthread writing([&] {
        try {
          writeInPieces(current);
        } catch (...) {
          failure = std::current_exception();
        }
      });
      join(written);
      Stretch next = start + kStretch < entities.size() ? stretchAt(start + kStretch) : Stretch();
      writing.join();
      if (failure) std::rethrow_exception(failure);
      written = std::move(current);
      current = std::move(next);
    }
    join(written);
  }

  Drafts draft(const KdDbEntity& entity, Space space, EntityTextReader& texts) {
    Drafts drafts;
    draft(entity, space, texts, drafts);
    return drafts;
  }

  // Into drafts of the entity before, whose kept record keeps its room.
  void draft(const KdDbEntity& entity, Space space, EntityTextReader& texts, Drafts& drafts) {
    const auto kept = keptEntityOf(entity, &output_.source());
    drafts.keptText = kept ? texts.textOf(*kept) : KeptText();
    drafts.kept.reparse(drafts.keptText.text);
    drafts.provenance = output_.provenanceOf(entity);
    auto& [keptText, record, provenance, now, asRead, keptType, isLeftOut] = drafts;
    keptType = record.type;
    isLeftOut = false;
    asRead = {};

    if (typeid(entity) == typeid(KdDbProxyEntity)) {
      now = {};
      isLeftOut = !kept || (provenance == Provenance::Foreign && needsObjects(record));
      if (isLeftOut) return;
      draftProxy(static_cast<const KdDbProxyEntity&>(entity), drafts);
    } else {
      now = draftEntity(entity, record);
      if (kept) asRead = draftEntity(*readEntity(record, database_), record);
    }
    if (typeid(entity) == typeid(KdDbOrdinateDimension))
      giveBlock(static_cast<const KdDbOrdinateDimension&>(entity), drafts);

    const bool wasOnPaper = isOnPaper(record);
    const bool staysOnPaper = wasOnPaper && space == Space::Block && provenance == Provenance::Own;
    draftOnPaper(now, space == Space::Paper || staysOnPaper);
    draftOnPaper(asRead, wasOnPaper);
  }

  static void write(const KdDbEntity& entity, const Drafts& drafts, Handle owner, Output& output) {
    if (const auto kept = keptEntityOf(entity, &output.source()); kept && drafts.provenance == Provenance::Foreign) {
      output.borrowed.sources.insert(kept->source);
      output.borrowed.types.emplace(drafts.keptType);
    }
    if (drafts.isLeftOut) return;
    const Handle handle = entity.objectId() ? entity.objectId().handle() : output.newHandle();
    output.write(drafts.now, drafts.asRead, drafts.kept, drafts.provenance, {handle, owner});
  }

  // The host cannot move an entity that it does not understand, but it can move a reference to a block that holds it.
  void draftProxy(const KdDbProxyEntity& proxy, Drafts& drafts) {
    if (proxy.moved != KdGeMatrix3d{}) {
      KdDbBlockReference reference;
      reference.setPropertiesFrom(proxy);
      reference.transformBy(proxy.moved);
      auto unmoved = std::make_unique<KdDbProxyEntity>(proxy);
      unmoved->moved = {};
      std::vector<std::unique_ptr<KdDbEntity>> entities;
      entities.push_back(std::move(unmoved));
      drafts.kept = {};
      drafts.now = draftReference(reference, addAnonymousBlock("*U", std::move(entities)));
      return;
    }
    // Copying gives an anonymous block another name.
    const KdDbPtr<const KdDbBlockTableRecord> block(proxy.block);
    if (block && !kdutEqualNoCase(block->name, drafts.kept.text(Code::Name)))
      for (Group& group : std::span(drafts.kept.body).subspan(drafts.kept.specificStart))
        if (group.code == Code::Name) group.value = block->name;
    drafts.now = draftEntity(proxy, drafts.kept);
    drafts.asRead = draftEntity(*readProxy(drafts.kept), drafts.kept);
  }

  void giveBlock(const KdDbOrdinateDimension& dimension, Drafts& drafts) {
    auto& [keptText, record, provenance, now, asRead, keptType, isLeftOut] = drafts;
    const bool isUnchanged = provenance == Provenance::Own && now.hasSameShapeAs(asRead) && now.common == asRead.common;
    if (isUnchanged && database_.blocks().has(record.text(Code::Name))) return;
    now = draftDimension(dimension, addAnonymousBlock("*D", dimension.parts()), database_, record);
    asRead.specific = {};
  }

  Output& output_;
  const KdDbDatabase& database_;
  std::vector<WrittenBlock> written_;
  std::deque<AnonymousBlock> anonymous_;  // still to be written
  int anonymousNumber_ = 0;
};

}  // namespace

std::vector<WrittenBlock> writeBlocksAndEntities(Output& output) { return BlockWriter(output).run(); }

}  // namespace dxf
