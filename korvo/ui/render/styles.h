// The combinations of layer, colour and linetype that a drawing uses. Shapes refer to them by number, so a change to a
// layer costs one look-up for each combination and leaves the shapes alone.
#pragma once

#include <map>
#include <mutex>
#include <span>
#include <string>
#include <tuple>
#include <vector>

#include "korvo/database/database.h"
#include "korvo/ui/render/palette.h"

namespace KdRender {

struct Ink {
  Rgb color = 0;
  std::span<const double> dashes;
};

// What a block reference hands down to the entities of its block.
struct Inheritance {
  Ink own;    // for those that go by block
  Ink layer;  // for those on layer "0" that go by layer
};

class Styles {
 public:
  // Numbers take no more bits than this: no drawing comes near so many combinations.
  static constexpr int kNumberBits = 24;

  explicit Styles(const KdDbDatabase& database) : database_(database) {}

  // May be called on several threads at once.
  std::uint32_t numberOf(const KdDbEntity& entity);
  // To be called before painting whenever the tables may have changed.
  void refresh();

  // None when the style is not shown. `reference` is null outside blocks.
  std::optional<Inheritance> resolve(std::uint32_t number, const Inheritance* reference) const {
    const Style& style = styles_[number];
    const bool adopted = reference && style.onDefaultLayer;
    if (!adopted && !style.layerShown) return std::nullopt;
    const Ink& layer = adopted ? reference->layer : style.layer;
    const auto source = [&](Source from) -> const Ink& {
      return from == Source::Layer ? layer : from == Source::Block && reference ? reference->own : style.own;
    };
    return Inheritance{{source(style.colorFrom).color, source(style.dashesFrom).dashes}, layer};
  }

 private:
  enum class Source { Own, Layer, Block };
  using Key = std::tuple<std::string, std::string, int>;  // layer, linetype, colour

  struct Style {
    Ink own, layer;
    Source colorFrom, dashesFrom;
    bool onDefaultLayer, layerShown;
  };

  Style lookUp(const Key& key) const;
  std::span<const double> dashesOf(std::string_view linetype) const;

  const KdDbDatabase& database_;
  std::mutex numbering_;  // of those that follow
  std::map<Key, std::uint32_t, std::less<>> numbers_;
  std::vector<Style> styles_;
};

}  // namespace KdRender
