// How the plug-in draws. A pen knows the block that takes the entities, their layer and looks, and the owner's list in
// which their ids are collected, so that the owner can erase them before it is drawn again:
//
//   const Pen pen = Pen(bridge.drawnIds).On(kBridgeLayer);
//   pen.Line(start, end);
//   pen.On(kNameLayer).Text(bridge.name, middle, {.height = h, .align = TextAlign::Centered, .rotation = angle});
//
// No text that it draws reads upside down.
#pragma once

#include <functional>
#include <memory>
#include <span>
#include <string>
#include <vector>

#include "ferrana/cadutil/tables.h"
#include "korvo/database/database.h"

// Which point of a single-line text stands at the place given.
struct TextAlign {
  KdTextHorzMode horizontal = KdTextHorzMode::Left;
  KdTextVertMode vertical = KdTextVertMode::Baseline;

  static const TextAlign Centered, CenterBaseline, CenterTop, LeftMiddle, RightMiddle;
};
inline constexpr TextAlign TextAlign::Centered{KdTextHorzMode::Center, KdTextVertMode::Middle};
inline constexpr TextAlign TextAlign::CenterBaseline{KdTextHorzMode::Center, KdTextVertMode::Baseline};
inline constexpr TextAlign TextAlign::CenterTop{KdTextHorzMode::Center, KdTextVertMode::Top};
inline constexpr TextAlign TextAlign::LeftMiddle{KdTextHorzMode::Left, KdTextVertMode::Middle};
inline constexpr TextAlign TextAlign::RightMiddle{KdTextHorzMode::Right, KdTextVertMode::Middle};

struct TextLayout {
  double height;
  TextAlign align;
  double rotation = 0;
  double widthFactor = 1;
};

struct MTextLayout {
  double height;
  KdTextAttachment attachment = KdTextAttachment::TopLeft;
  double rotation = 0;
};

// A text reads upside down when it runs towards the left, or straight down. The pen turns such a text by 180° about the
// point that it is placed by, and mirrors the alignment, so that it covers the same place and reads the other way.
bool ReadsUpsideDown(double rotation);
// The rotation, or its opposite where that reads upside down.
double UprightAngle(double rotation);
TextLayout Upright(TextLayout layout);
MTextLayout Upright(MTextLayout layout);

class Pen;

// Draws a few entities again over their last drawing, as a preview that follows the cursor: the first entity drawn
// takes the place and the id of the first in the list, and so on, so that the ids stay as they are while their number
// does. Ids of the last drawing that nothing takes are erased when the redrawing ends.
class Redrawing {
 public:
  explicit Redrawing(KdDbObjectIdArray& ids) : ids_(ids), last_(std::exchange(ids, {})) {}
  ~Redrawing();
  Redrawing(const Redrawing&) = delete;
  Redrawing& operator=(const Redrawing&) = delete;

 private:
  friend class Pen;
  KdDbObjectId Place(KdDbBlockTableRecord& block, std::unique_ptr<KdDbEntity> entity);

  KdDbObjectIdArray& ids_;
  KdDbObjectIdArray last_;
  std::size_t taken_ = 0;
};

// A small value that refers to its block and its list: make one for a drawing, do not keep it.
class Pen {
 public:
  // Without a block, the model space of the working database. Without a list, nothing is collected. A new pen draws on
  // the current layer, in the layer's colour and linetype and the current text style.
  Pen();
  explicit Pen(KdDbObjectIdArray& ids);
  explicit Pen(KdDbBlockTableRecord& block);
  Pen(KdDbBlockTableRecord& block, KdDbObjectIdArray& ids);
  // In model space of the working database, over the redrawing's entities.
  explicit Pen(Redrawing& redrawing);

  // The same pen with one thing changed. A Layer is added to the drawing when it is missing.
  [[nodiscard]] Pen On(const Layer& layer) const;
  [[nodiscard]] Pen On(std::string layerName) const;
  [[nodiscard]] Pen For(KdDbObjectIdArray& ids) const;
  [[nodiscard]] Pen WithColor(int color) const;
  [[nodiscard]] Pen WithLinetype(std::string linetype, double scale = 1) const;
  // Texts take "STYLE_HZ" when the drawing has it.
  [[nodiscard]] Pen WithStyleHz() const;

  // Each gives the new entity's id. An entity with a number that is not finite is left out, and its id is null.
  KdDbObjectId Line(const KdGePoint3d& start, const KdGePoint3d& end) const;
  KdDbObjectId Polyline(const std::vector<KdGePoint3d>& points, double width = 0) const;
  KdDbObjectId Polygon(const std::vector<KdGePoint3d>& corners, double width = 0) const;
  KdDbObjectId Rectangle(const KdGePoint3d& corner, double width, double height) const;
  // A polyline of any shape, bulges included.
  KdDbObjectId Curve(KdGeCurve shape, double width = 0) const;
  KdDbObjectId Arc(const KdGeArc& arc) const;
  KdDbObjectId Circle(const KdGePoint3d& center, double radius) const;
  KdDbObjectId Text(std::string text, const KdGePoint3d& at, const TextLayout& layout) const;
  // One that is laid out; it takes the pen's style besides.
  KdDbObjectId Text(std::unique_ptr<KdDbText> text) const;
  KdDbObjectId MText(std::string contents, const KdGePoint3d& at, const MTextLayout& layout) const;
  // Any other entity; it takes the pen's layer, colour and linetype.
  KdDbObjectId Add(std::unique_ptr<KdDbEntity> entity) const;

 private:
  friend class Drafts;
  KdDbObjectId AddLaidOutText(std::unique_ptr<KdDbText> text) const;
  // Gives the entity the pen's layer and looks.
  void Dress(KdDbEntity& entity) const;
  // Adds the id to the pen's list.
  KdDbObjectId Collect(KdDbObjectId id) const;

  KdDbBlockTableRecord* block_;
  KdDbObjectIdArray* ids_ = nullptr;
  Redrawing* redrawing_ = nullptr;
  KdDbName layer_, linetype_, textStyle_;  // kept once, so that dressing an entity copies no text
  double linetypeScale_ = 1;
  int color_ = KdColor::ByLayer;
};

// Entities made ahead of their drawing, on any thread, in the order in which they are to be drawn. Each takes the look
// of its pen, by number, as it is made, and is checked for the drawing there; the pens are only read. The drawing,
// on the drawing's thread, then only adds them to the pens' block:
//
//   Drafts drafts(pens);
//   drafts.Line(kLeaderPen, start, end);
//   drafts.Text(kNamePen, name, middle, layout);
//   drafts.Draw(ids, [&](std::size_t pen) { /* before an entity of this pen */ });
class Drafts {
 public:
  explicit Drafts(std::span<const Pen> pens) : pens_(pens) {}

  void Line(std::size_t pen, const KdGePoint3d& start, const KdGePoint3d& end);
  void Curve(std::size_t pen, KdGeCurve shape, double width = 0);
  void Text(std::size_t pen, std::string text, const KdGePoint3d& at, const TextLayout& layout);
  void Add(std::size_t pen, std::unique_ptr<KdDbEntity> entity);

  std::size_t size() const { return entities_.size(); }
  // Each as its pen would draw it itself, its id collected in `ids`. `before` hears of the pen of each entity before
  // the entity is added, so that the drawing can add the pen's layer where drawing each in turn would have. The drafts
  // are used up.
  void Draw(KdDbObjectIdArray& ids, const std::function<void(std::size_t pen)>& before);

 private:
  struct Draft {
    std::size_t pen;
    KdDbCheckedEntity entity;
  };
  std::span<const Pen> pens_;
  std::vector<Draft> entities_;
};

// A label has its lines on one layer and its texts on another.
struct LabelPens {
  LabelPens(const Pen& pen, const Layer& lineLayer, const Layer& textLayer)
      : line(pen.On(lineLayer)), text(pen.On(textLayer)) {}
  LabelPens(Pen line, Pen text) : line(std::move(line)), text(std::move(text)) {}
  explicit LabelPens(const Pen& both) : LabelPens(both, both) {}

  Pen line, text;
};

// The polyline through the points, in plan. The bulges count only when there is one for each point.
KdGeCurve PolylineThrough(std::span<const KdGePoint3d> points, std::span<const double> bulges = {},
                          bool closed = false);
