/*
 * Adds single entities, labelled lines and block references to a drawing, and measures texts. The
 * simple functions each set up a Pen and make one stroke with it, and the polyline variants pass
 * through to the one with bulges. A block insertion looks the definition up, loads it from a file
 * if needed, and then appends a reference to model space. The width functions measure a temporary
 * entity that is not added to a drawing.
 */
#include "ferrana/cadutil/entities.h"

#include "ferrana/cadutil/documents.h"
#include "ferrana/cadutil/side.h"
#include "korvo/editor/input.h"

namespace {

// Between a labelled line and its texts, and between two of the texts, in text heights.
constexpr double kLabelGap = 1 / 2.5;

// An empty text gives an empty list rather than a list with one empty entry, so nothing is drawn
// for it.
std::vector<std::string> UnlessEmpty(const std::string& text) {
  return text.empty() ? std::vector<std::string>{} : std::vector{text};
}

// The side database is needed just for the insertion and is freed on return. A file that cannot be
// read gives a null id.
KdDbObjectId DefineBlock(KdDbDatabase& database, const std::filesystem::path& file, const std::string& name) {
  const auto source = ReadSideDatabase(file);
  return source ? database.insert(name, *source) : KdDbObjectId{};
}

double WidthOf(const KdDbEntity& text) {
  // A text without extents counts as width 0, and the width of an empty box is not asked for.
  const KdGeExtents box = text.extents();
  return box.isEmpty() ? 0 : box.width();
}

}  // namespace

KdDbObjectId AddLine(const KdGePoint3d& start, const KdGePoint3d& end) {
  return Pen().WithColor(KdColor::Yellow).Line(start, end);
}

KdDbObjectId AddCircle(const KdGePoint3d& center, double radius) {
  return Pen().WithColor(KdColor::Red).Circle(center, radius);
}

KdDbObjectId AddLineToBlock(KdDbBlockTableRecord& block, const KdGePoint3d& start, const KdGePoint3d& end,
                            const std::string& layer) {
  return Pen(block).On(layer).Line(start, end);
}

KdDbObjectId AddBulgedPolylineToBlock(KdDbBlockTableRecord& block, const std::vector<KdGePoint3d>& points,
                                      const std::vector<double>& bulges, double width, const std::string& layer) {
  return Pen(block).On(layer).Curve(PolylineThrough(points, bulges), width);
}

KdDbObjectId AddPolylineToBlock(KdDbBlockTableRecord& block, const std::vector<KdGePoint3d>& points, double width,
                                const std::string& layer) {
  // No bulges are given, so the segments are straight.
  return AddBulgedPolylineToBlock(block, points, {}, width, layer);
}

KdDbObjectId AddPolylineToModelSpace(KdDbDatabase& database, const std::vector<KdGePoint3d>& points, double width,
                                     const std::string& layer) {
  return AddPolylineToBlock(database.modelSpace(), points, width, layer);
}

void AddMultiLabelledLine(const LabelPens& pens, const KdGePoint3d& start, const KdGePoint3d& end, double textHeight,
                          double widthFactor, const std::vector<std::string>& above,
                          const std::vector<std::string>& below) {
  pens.line.Line(start, end);

  const Pen textPen = pens.text.WithStyleHz();
  // The texts run from start to end. Swapping the two points turns them upside down and also
  // exchanges the sides of `above` and `below`.
  const TextLayout layout{.height = textHeight,
                          .align = {KdTextHorzMode::Middle, KdTextVertMode::Middle},
                          .rotation = (end - start).angleOnPlane(),
                          .widthFactor = widthFactor};
  const auto stack = [&](const std::vector<std::string>& texts, Side side) {
    const KdGeVector3d outwards = SideNormal(end - start, side) * textHeight;
    // The texts are placed by their middles, so the first one is half a height plus the gap away
    // from the line. At a text height of 2.5 the gap is 1, which puts the middles at 2.25, 5.75,
    // 9.25 and so on.
    KdGePoint3d at = kdgeMidPoint(start, end) + outwards * (0.5 + kLabelGap);
    for (const std::string& text : texts) {
      textPen.Text(text, at, layout);
      at += outwards * (1 + kLabelGap);
    }
  };
  stack(above, Side::Left);
  stack(below, Side::Right);
}

void AddLabelledLine(const LabelPens& pens, const KdGePoint3d& start, const KdGePoint3d& end, double textHeight,
                     double widthFactor, const std::string& above, const std::string& below) {
  AddMultiLabelledLine(pens, start, end, textHeight, widthFactor, UnlessEmpty(above), UnlessEmpty(below));
}

KdDbObjectId AppendToModelSpace(KdDbDatabase& database, std::unique_ptr<KdDbEntity> entity) {
  return database.modelSpace().append(std::move(entity));
}

KdDbObjectId InsertBlockFromDwg(KdDbDatabase& database, const std::filesystem::path& file, const std::string& blockName,
                                const BlockPlacement& placement, ExistingBlock existing) {
  KdDbObjectId block = database.blocks().idAt(blockName);
  // With Keep, an existing definition is used and the file is not read at all. With Replace, a
  // failed read ends in the error below even though the name was already defined.
  if (!block || existing == ExistingBlock::Replace) block = DefineBlock(database, file, blockName);
  if (!block) {
    kdedPrompt("\n插入块错误.");
    return {};
  }

  // The reference points to the definition by id, so the definition has to exist first.
  auto reference = std::make_unique<KdDbBlockReference>(placement.position, block);
  reference->scale = placement.scale;
  reference->rotation = placement.rotation;
  return AppendToModelSpace(database, std::move(reference));
}

double GetTextWidth(const std::string& text, double height) {
  // Just the text and its height are set, so the width is that of the default text style and width
  // factor.
  KdDbText sample;
  sample.text = text;
  sample.height = height;
  return WidthOf(sample);
}

double GetMTextWidth(const std::string& contents, double height) {
  KdDbMText sample;
  sample.contents = contents;
  sample.height = height;
  return WidthOf(sample);
}
