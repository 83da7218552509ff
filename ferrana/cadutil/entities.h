// Single entities and labelled lines, for callers that need no more than one stroke of a Pen. An empty layer name means
// the current layer.
#pragma once

#include <filesystem>
#include <memory>
#include <string>
#include <vector>

#include "ferrana/cadutil/pen.h"

// Markers in the model space of the working database: a yellow line, a red circle.
KdDbObjectId AddLine(const KdGePoint3d& start, const KdGePoint3d& end);
KdDbObjectId AddCircle(const KdGePoint3d& center, double radius);

KdDbObjectId AddLineToBlock(KdDbBlockTableRecord& block, const KdGePoint3d& start, const KdGePoint3d& end,
                            const std::string& layer);

// The bulges count only when there is one for each point.
KdDbObjectId AddBulgedPolylineToBlock(KdDbBlockTableRecord& block, const std::vector<KdGePoint3d>& points,
                                      const std::vector<double>& bulges, double width, const std::string& layer);
KdDbObjectId AddPolylineToBlock(KdDbBlockTableRecord& block, const std::vector<KdGePoint3d>& points, double width,
                                const std::string& layer);
KdDbObjectId AddPolylineToModelSpace(KdDbDatabase& database, const std::vector<KdGePoint3d>& points, double width,
                                     const std::string& layer);
inline constexpr auto& AddPolyline = AddPolylineToModelSpace;

// A line with texts in "STYLE_HZ" centred along it: `above` on its left and `below` on its right, each list counted
// outwards from the line.
void AddMultiLabelledLine(const LabelPens& pens, const KdGePoint3d& start, const KdGePoint3d& end, double textHeight,
                          double widthFactor, const std::vector<std::string>& above,
                          const std::vector<std::string>& below);
// An empty text is left out.
void AddLabelledLine(const LabelPens& pens, const KdGePoint3d& start, const KdGePoint3d& end, double textHeight,
                     double widthFactor, const std::string& above, const std::string& below);

// The entity keeps its own properties. Null when it could not be appended.
KdDbObjectId AppendToModelSpace(KdDbDatabase& database, std::unique_ptr<KdDbEntity> entity);

struct BlockPlacement {
  KdGePoint3d position;
  KdGeVector3d scale{1, 1, 1};
  double rotation = 0;
};
enum class ExistingBlock { Keep, Replace };

// Defines the block from a drawing file and adds a reference to it to model space, whose id is the result. A file that
// cannot be read or inserted gives a message, no reference and a null id.
KdDbObjectId InsertBlockFromDwg(KdDbDatabase& database, const std::filesystem::path& file, const std::string& blockName,
                                const BlockPlacement& placement, ExistingBlock existing);

// The width that a text would have in the drawing.
double GetTextWidth(const std::string& text, double height);
double GetMTextWidth(const std::string& contents, double height);
