/*
 * Builds entities, gives them the look of a pen and puts them into a block. The drawing methods of
 * Pen end in Add, which dresses the entity, appends it or lets a Redrawing put it in the place of
 * an older one, and collects the id. Drafts splits that work: entities are built, dressed and
 * checked first, and Draw appends them later in the same order. A pen holds pointers to its block,
 * list and redrawing, and Drafts only views its pens, so all of these must outlive their users.
 */
#include "ferrana/cadutil/pen.h"

#include "ferrana/cadutil/entity_edits.h"
#include "korvo/database/curves.h"

namespace {

// Square to the page, as the host computes a right angle.
constexpr double kSquareTolerance = 1e-9;

// Only left and right change places; the centred and the two-point modes come back as they are.
KdTextHorzMode Mirrored(KdTextHorzMode mode) {
  if (mode == KdTextHorzMode::Left) return KdTextHorzMode::Right;
  return mode == KdTextHorzMode::Right ? KdTextHorzMode::Left : mode;
}

// A text stands on its baseline or hangs from its top; its bottom is taken for the baseline.
KdTextVertMode Mirrored(KdTextVertMode mode) {
  if (mode == KdTextVertMode::Middle) return mode;
  // Bottom and Baseline both become Top, so a bottom-aligned text that is turned twice ends on its
  // baseline.
  return mode == KdTextVertMode::Top ? KdTextVertMode::Baseline : KdTextVertMode::Top;
}

std::unique_ptr<KdDbText> LaidOutText(std::string text, const KdGePoint3d& at, const TextLayout& wanted) {
  // Turned before any field is set, so that rotation and alignment come from the same layout.
  const TextLayout layout = Upright(wanted);
  auto entity = std::make_unique<KdDbText>();
  entity->text = std::move(text);
  entity->position = entity->alignmentPoint = at;
  entity->horizontalMode = layout.align.horizontal;
  entity->verticalMode = layout.align.vertical;
  entity->height = layout.height;
  entity->widthFactor = layout.widthFactor;
  entity->rotation = layout.rotation;
  return entity;
}

}  // namespace

bool ReadsUpsideDown(double rotation) {
  // The cosine tells whether the text runs left, and the sine decides only when it is vertical. At
  // 180° the cosine is -1, so it reads upside down; at 90° it is nearly 0 and the sine is 1, so it
  // does not; at 270° the sine is -1, so it does. The tolerance is needed because the computed
  // cosine of a right angle is not exactly 0.
  const double across = std::cos(rotation);
  return across < -kSquareTolerance || (across <= kSquareTolerance && std::sin(rotation) < 0);
}

double UprightAngle(double rotation) {
  // 200° becomes 380°, which is normalised to 20°. An angle that reads well is returned as given,
  // without being normalised.
  return ReadsUpsideDown(rotation) ? kdgeNormalizeAngle(rotation + kPi) : rotation;
}

TextLayout Upright(TextLayout layout) {
  // A text that spans two points, or one centred both ways, keeps its place however it is turned.
  const KdTextHorzMode horizontal = layout.align.horizontal;
  if (!ReadsUpsideDown(layout.rotation) || horizontal == KdTextHorzMode::Aligned || horizontal == KdTextHorzMode::Fit)
    return layout;
  layout.rotation = UprightAngle(layout.rotation);
  // A text at 180° placed by its left end on the baseline runs left from the point, with its top
  // below. At 0° it covers the same place when it is placed by its right end and its top.
  layout.align.horizontal = Mirrored(horizontal);
  if (horizontal != KdTextHorzMode::Middle) layout.align.vertical = Mirrored(layout.align.vertical);
  return layout;
}

MTextLayout Upright(MTextLayout layout) {
  if (!ReadsUpsideDown(layout.rotation)) return layout;
  // The attachments count through a grid of three by three; turned about the middle, the first becomes the last.
  constexpr int kFirstAndLast =
      static_cast<int>(KdTextAttachment::TopLeft) + static_cast<int>(KdTextAttachment::BottomRight);
  layout.rotation = UprightAngle(layout.rotation);
  // Counted from 1 to 9 the sum is 10, so 3, the top right, becomes 7, the bottom left, and 5 in
  // the middle stays. This holds only while the enumerators follow the grid row by row.
  layout.attachment = static_cast<KdTextAttachment>(kFirstAndLast - static_cast<int>(layout.attachment));
  return layout;
}

Pen::Pen() : Pen(kddbWorkingDatabase()->modelSpace()) {}
Pen::Pen(KdDbObjectIdArray& ids) : Pen(kddbWorkingDatabase()->modelSpace(), ids) {}
Pen::Pen(KdDbBlockTableRecord& block) : block_(&block) {}
Pen::Pen(KdDbBlockTableRecord& block, KdDbObjectIdArray& ids) : block_(&block), ids_(&ids) {}
// The redrawing has already emptied the caller's list, and Collect fills it again with the ids
// that are kept or newly made.
Pen::Pen(Redrawing& redrawing) : Pen(redrawing.ids_) { redrawing_ = &redrawing; }

// May change the drawing, by adding the layer; the overload that takes a name only stores it.
Pen Pen::On(const Layer& layer) const { return On(EnsureLayer(*block_->database(), layer)); }

Pen Pen::On(std::string layerName) const {
  Pen pen = *this;
  pen.layer_ = std::move(layerName);
  return pen;
}

Pen Pen::For(KdDbObjectIdArray& ids) const {
  Pen pen = *this;
  pen.ids_ = &ids;
  // The old entities belong to the redrawing's own list, so a pen that collects elsewhere must not
  // use them up; it appends new ones.
  pen.redrawing_ = nullptr;
  return pen;
}

Pen Pen::WithColor(int color) const {
  Pen pen = *this;
  pen.color_ = color;
  return pen;
}

Pen Pen::WithLinetype(std::string linetype, double scale) const {
  Pen pen = *this;
  pen.linetype_ = std::move(linetype);
  pen.linetypeScale_ = scale;
  return pen;
}

Pen Pen::WithStyleHz() const {
  Pen pen = *this;
  if (GetTextStyleHzId(block_->database())) pen.textStyle_ = kTextStyleHz;
  return pen;
}

KdDbObjectId Pen::Line(const KdGePoint3d& start, const KdGePoint3d& end) const {
  return Add(std::make_unique<KdDbLine>(start, end));
}

KdDbObjectId Pen::Polyline(const std::vector<KdGePoint3d>& points, double width) const {
  return Curve(PolylineThrough(points), width);
}

KdDbObjectId Pen::Polygon(const std::vector<KdGePoint3d>& corners, double width) const {
  // The closing flag joins the last corner to the first, so the first need not be repeated.
  return Curve(PolylineThrough(corners, {}, /*closed=*/true), width);
}

KdDbObjectId Pen::Rectangle(const KdGePoint3d& corner, double width, double height) const {
  const KdGeVector3d across = kXAxis * width, up = kYAxis * height;
  return Polygon({corner, corner + across, corner + across + up, corner + up});
}

KdDbObjectId Pen::Curve(KdGeCurve shape, double width) const {
  return Add(std::make_unique<KdDbPolyline>(std::move(shape), width));
}

KdDbObjectId Pen::Arc(const KdGeArc& arc) const {
  // An arc entity always runs counter-clockwise.
  const double start = arc.startAngle + std::min(arc.sweep, 0.0), end = start + std::abs(arc.sweep);
  // A clockwise arc that starts at 90° with a sweep of -60° is stored from 30° to 90°. A positive
  // sweep keeps its start.
  return Add(std::make_unique<KdDbArc>(arc.center, arc.radius, kdgeNormalizeAngle(start), kdgeNormalizeAngle(end)));
}

KdDbObjectId Pen::Circle(const KdGePoint3d& center, double radius) const {
  return Add(std::make_unique<KdDbCircle>(center, radius));
}

KdDbObjectId Pen::Text(std::string text, const KdGePoint3d& at, const TextLayout& wanted) const {
  return Text(LaidOutText(std::move(text), at, wanted));
}

// Takes the rotation and alignment as they are; Upright is not applied here, so a caller that lays
// out its own text has to do that first.
KdDbObjectId Pen::Text(std::unique_ptr<KdDbText> text) const {
  text->style = textStyle_;
  return Add(std::move(text));
}

KdDbObjectId Pen::MText(std::string contents, const KdGePoint3d& at, const MTextLayout& wanted) const {
  const MTextLayout layout = Upright(wanted);
  auto entity = std::make_unique<KdDbMText>();
  entity->contents = std::move(contents);
  entity->style = textStyle_;
  entity->location = at;
  entity->attachment = layout.attachment;
  entity->height = layout.height;
  entity->rotation = layout.rotation;
  return Add(std::move(entity));
}

KdDbObjectId Pen::Add(std::unique_ptr<KdDbEntity> entity) const {
  // Dressing comes before the entity is moved away, and replaces any layer, colour or linetype
  // that the caller has set.
  Dress(*entity);
  return Collect(redrawing_ ? redrawing_->Place(*block_, std::move(entity)) : block_->append(std::move(entity)));
}

KdDbObjectId Pen::AddLaidOutText(std::unique_ptr<KdDbText> text) const {
  // appendLaidOut would go past Redrawing::Place, and the old entity would not be replaced; so the
  // text takes the usual way through Add.
  if (redrawing_) return Text(std::move(text));
  text->style = textStyle_;
  Dress(*text);
  return Collect(block_->appendLaidOut(std::move(text)));
}

void Pen::Dress(KdDbEntity& entity) const {
  entity.layer = layer_;
  entity.color = color_;
  entity.linetype = linetype_;
  entity.linetypeScale = linetypeScale_;
}

KdDbObjectId Pen::Collect(KdDbObjectId id) const {
  // A null id stands for an entity that was not added, so the list holds only ids that were given
  // out.
  if (id && ids_) ids_->push_back(id);
  return id;
}

void Drafts::Line(std::size_t pen, const KdGePoint3d& start, const KdGePoint3d& end) {
  Add(pen, std::make_unique<KdDbLine>(start, end));
}

void Drafts::Curve(std::size_t pen, KdGeCurve shape, double width) {
  Add(pen, std::make_unique<KdDbPolyline>(std::move(shape), width));
}

void Drafts::Text(std::size_t pen, std::string text, const KdGePoint3d& at, const TextLayout& layout) {
  auto entity = LaidOutText(std::move(text), at, layout);
  // As the drawing would work it out when the text is added.
  if (const auto start = entity->baselineStart(); start.isFinite()) entity->position = start;
  entity->style = pens_[pen].textStyle_;
  Add(pen, std::move(entity));
}

// The number indexes the pens without a check, so it must be less than their count.
void Drafts::Add(std::size_t pen, std::unique_ptr<KdDbEntity> entity) {
  pens_[pen].Dress(*entity);
  // Wrapped only after dressing, so that the check sees the entity with its final layer and looks.
  entities_.push_back({pen, KdDbCheckedEntity(std::move(entity))});
}

void Drafts::Draw(KdDbObjectIdArray& ids, const std::function<void(std::size_t pen)>& before) {
  constexpr std::size_t kAhead = 4;
  // Keeps the prefetching four entities ahead of the appending. Of ten, 0 to 3 are fetched here,
  // the first round of the loop fetches 4, the sixth fetches 9, and the rest fetch none.
  for (std::size_t i = 0; i < std::min(kAhead, entities_.size()); ++i) entities_[i].entity.prefetch();
  for (std::size_t i = 0; i < entities_.size(); ++i) {
    auto& [pen, entity] = entities_[i];
    if (i + kAhead < entities_.size()) entities_[i + kAhead].entity.prefetch();
    // Must run before the append, since the callback may still have to add the layer that the
    // entity names.
    before(pen);
    // The id goes to the list passed in, not to the pen's own, and a null id is skipped.
    if (const auto id = pens_[pen].block_->appendChecked(std::move(entity))) ids.push_back(id);
  }
  entities_.clear();
}

Redrawing::~Redrawing() {
  // With five old entities and three drawn, the last two are erased; with none drawn, all five
  // are.
  for (auto& id : std::span(last_).subspan(taken_)) EraseEntity(id);
}

// Where the entity of the last drawing is gone, a new one takes its turn.
KdDbObjectId Redrawing::Place(KdDbBlockTableRecord& block, std::unique_ptr<KdDbEntity> entity) {
  if (taken_ < last_.size()) {
    // The count moves on even when the old entity turns out to be unusable, so the next one drawn
    // still meets its own counterpart.
    KdDbObjectId& id = last_[taken_++];
    // The entity is opened only within the lambda, so that it is closed again before it is handed
    // over or erased below. One that lies in another block cannot stand in for a new one in this
    // block.
    const bool inBlock = [&] {
      const KdDbPtr<const KdDbEntity> old{id};
      return old && old->ownerId() == block.objectId();
    }();
    // A clone is handed over, so that the entity itself is still there to be appended when the
    // handover fails.
    if (inBlock && kddbHandOver(id, entity->clone())) return id;
    EraseEntity(id);
  }
  return block.append(std::move(entity));
}

KdGeCurve PolylineThrough(std::span<const KdGePoint3d> points, std::span<const double> bulges, bool closed) {
  // The counts must match exactly: four points with three bulges give straight segments
  // throughout, and no bulge is read past the end of its list.
  const bool bulged = bulges.size() == points.size();
  std::vector<KdGeVertex> vertices;
  vertices.reserve(points.size());
  for (std::size_t i = 0; i < points.size(); ++i) vertices.push_back({points[i].inPlan(), bulged ? bulges[i] : 0});
  return KdGeCurve::polyline(std::move(vertices), closed);
}
