/*
 * Finds layers, a text style and linetypes by name in a drawing's tables, and adds what is absent.
 * Because the lookup comes first, a repeated call returns the entry that is already there. The
 * overloads that take a Layer compose its prefixed name and then go through the string ones.
 */
#include "ferrana/cadutil/tables.h"

namespace {

constexpr std::string_view kLinetypeFile = "Korvo.lin";

}  // namespace

std::string LayerName(std::string_view word) { return std::string("TQ_Layer_").append(word); }

std::string EnsureLayer(KdDbDatabase& database, std::string name, int color) {
  if (!database.layers().has(name)) {
    auto layer = std::make_unique<KdDbLayerTableRecord>();
    layer->name = name;
    layer->color = color;
    database.layers().add(std::move(layer));
  }
  return name;
}

std::string LayerName(const Layer& layer) {
  const Str* const listed = std::get_if<Str>(&layer.word);
  // The string from Text lives until this whole expression ends, so the view passed to LayerName
  // stays valid while it is read.
  return listed ? LayerName(Text(*listed)) : LayerName(std::get<std::string_view>(layer.word));
}

std::string EnsureLayer(KdDbDatabase& database, const Layer& layer) {
  return EnsureLayer(database, LayerName(layer), layer.color);
}

KdDbObjectId EnsureTextStyleHz(double textHeight, double widthFactor, KdDbDatabase* database) {
  if (!database) database = kddbWorkingDatabase();
  // A style that exists is returned unchanged, so the height and width factor count only in the
  // call that creates it.
  if (const KdDbObjectId existing = GetTextStyleHzId(database)) return existing;

  // The host paints with a font of its own; the two files are named for other programs that open the drawing.
  auto style = std::make_unique<KdDbTextStyleTableRecord>();
  style->name = kTextStyleHz;
  style->fontFile = "txt.shx";
  style->bigFontFile = "gbcbig.shx";
  style->textSize = textHeight;
  style->widthFactor = widthFactor;
  return database->textStyles().add(std::move(style));
}

KdDbObjectId GetTextStyleHzId(const KdDbDatabase* database) {
  return database ? database->textStyles().idAt(kTextStyleHz) : KdDbObjectId{};
}

KdDbObjectId EnsureLinetype(std::string_view name) {
  KdDbDatabase& database = *kddbWorkingDatabase();
  if (!database.linetypes().has(name)) database.loadLinetype(name, kLinetypeFile);
  return database.linetypes().idAt(name);
}
