/*
 * Gives each distinct combination of layer, linetype and colour one number, so that entities drawn
 * alike share a style. A style is looked up in the database's tables when its key is first met,
 * and keeps its own inks beside those of its layer. Later changes to the tables reach it through
 * refresh.
 */
#include "korvo/ui/render/styles.h"

#include <stdexcept>

#include "korvo/desktop/text.h"

namespace KdRender {

std::uint32_t Styles::numberOf(const KdDbEntity& entity) {
  const auto key = std::tie(entity.layer, entity.linetype, entity.color);
  // Held from the search to the insertion, so that two threads cannot number the same key twice.
  const std::scoped_lock lock(numbering_);
  auto known = numbers_.find(key);
  if (known == numbers_.end()) {
    if (styles_.size() >= std::size_t{1} << kNumberBits) throw std::length_error("too many styles");
    styles_.push_back(lookUp(key));
    known = numbers_.emplace(key, static_cast<std::uint32_t>(styles_.size() - 1)).first;
  }
  return known->second;
}

void Styles::refresh() {
  // Styles are replaced in place, so numbers already handed out stay valid.
  for (const auto& [key, number] : numbers_) styles_[number] = lookUp(key);
}

Styles::Style Styles::lookUp(const Key& key) const {
  const auto& [layerName, linetype, color] = key;
  const KdDbLayerTableRecord plain;
  const auto* found = database_.layers().find(layerName);
  const auto& layer = found ? *found : plain;
  const auto source = [](bool byLayer, bool byBlock) {
    return byLayer ? Source::Layer : byBlock ? Source::Block : Source::Own;
  };
  return {.own = {colorOfIndex(color), dashesOf(linetype)},
          .layer = {colorOfIndex(layer.color), dashesOf(layer.linetype)},
          .colorFrom = source(color == KdColor::ByLayer, color == KdColor::ByBlock),
          .dashesFrom =
              source(linetype.empty() || kdutEqualNoCase(linetype, "ByLayer"), kdutEqualNoCase(linetype, "ByBlock")),
          .onDefaultLayer = layerName == kDefaultLayer,
          .layerShown = layer.isShown()};
}

// The span views the record's own dashes and copies nothing; an unknown linetype gives an empty
// one.
std::span<const double> Styles::dashesOf(std::string_view linetype) const {
  const auto* record = database_.linetypes().find(linetype);
  return record ? std::span(record->dashes) : std::span<const double>();
}

}  // namespace KdRender
