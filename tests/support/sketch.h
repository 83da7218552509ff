// A drawing for tests to fill in few words.
#pragma once

#include "korvo/database/annotations.h"
#include "korvo/database/curves.h"
#include "korvo/database/database.h"

struct Sketch {
  // Into model space, unless a block is given.
  template <class Entity>
  KdDbObjectId Add(Entity entity, KdDbObjectId block = {}) {
    const KdDbPtr<KdDbBlockTableRecord> owner{block ? block : database.modelSpace().objectId()};
    return owner->append(std::make_unique<Entity>(std::move(entity)));
  }

  KdDbObjectId NewBlock() {
    auto block = std::make_unique<KdDbBlockTableRecord>();
    block->name = "block" + std::to_string(database.nextHandle());
    return database.blocks().add(std::move(block));
  }

  // A block that shows `block` `copies` to the power of `levels` times over.
  KdDbObjectId Nest(KdDbObjectId block, int levels, int copies) {
    for (int level = 0; level < levels; ++level) {
      const auto inner = std::exchange(block, NewBlock());
      for (int copy = 0; copy < copies; ++copy) Add(KdDbBlockReference({}, inner), block);
    }
    return block;
  }

  KdDbPtr<KdDbLayerTableRecord> Layer(std::string_view name) {
    return KdDbPtr<KdDbLayerTableRecord>{database.layers().idAt(name), OpenMode::Write};
  }

  KdDbDatabase database;
};

template <class Entity>
Entity OnLayer(std::string layer, Entity entity, int color = KdColor::ByLayer) {
  entity.layer = std::move(layer);
  entity.color = color;
  return entity;
}

inline KdDbText TextAt(const KdGePoint3d& position, std::string words, double height) {
  KdDbText text;
  text.position = position;
  text.text = std::move(words);
  text.height = height;
  return text;
}

// A solid disc with a square hole, which reaches half way to its rim.
inline KdDbHatch Washer(const KdGePoint3d& center, double radius) {
  const auto x = kXAxis * (radius / 2), y = kYAxis * (radius / 2);
  KdDbHatch hatch;
  hatch.loops = {{{center - x * 2, 1}, {center + x * 2, 1}},
                 {{center - x - y}, {center + x - y}, {center + x + y}, {center - x + y}}};
  return hatch;
}
