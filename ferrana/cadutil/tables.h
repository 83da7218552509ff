// The layers, the text style and the linetypes of the plug-in, each added to a drawing when it is first needed.
#pragma once

#include <string>
#include <string_view>
#include <variant>

#include "ferrana/cadutil/strings.h"
#include "korvo/database/database.h"

// A layer of the plug-in, named after a word of the string table or one of its own. A drawing declares its layers as
// constants:  constexpr Layer kStakeLayer{"线路里程", KdColor::Red};
struct Layer {
  std::variant<Str, std::string_view> word;
  int color;
};

// "TQ_Layer_" and the word.
std::string LayerName(std::string_view word);
std::string LayerName(const Layer& layer);

// A layer that exists is left as it is, so the first caller's colour wins. Both give the layer's name.
std::string EnsureLayer(KdDbDatabase& database, std::string name, int color);
std::string EnsureLayer(KdDbDatabase& database, const Layer& layer);

inline constexpr std::string_view kTextStyleHz = "STYLE_HZ";

// In the working database when none is given.
KdDbObjectId EnsureTextStyleHz(double textHeight, double widthFactor, KdDbDatabase* database = nullptr);
// Null when there is no database or it lacks the style.
KdDbObjectId GetTextStyleHzId(const KdDbDatabase* database);

// Loads it into the working database from the host's linetype file. Null when it is in neither.
KdDbObjectId EnsureLinetype(std::string_view name);
