/*
 * Turns records into entities and entities into drafts of records, both through one table of
 * kinds. Reading picks a row by the record's type and flags, fills the specific fields, moves the
 * entity from its own plane to the drawing's coordinates where its kind needs that, and then adds
 * the common fields. When no row matches, or the row gives null, a proxy takes the entity's place.
 * Drafting picks the row by the entity's class, starts with the common part and marks the codes
 * whose kept groups no longer hold.
 */
#include "korvo/dxf/entities.h"

#include <algorithm>
#include <typeindex>

#include "korvo/desktop/text.h"
#include "korvo/dxf/entity_kinds.h"
#include "korvo/dxf/markers.h"

namespace dxf {
namespace {

constexpr int kLinetype = 6, kLinetypeScale = 48, kInvisible = 60, kColor = 62, kOnPaper = 67, kNormal = 210;

// `file` is a FieldReader or a FieldWriter, and the entity is const when it is written. readKind
// and draftKind look for a fileFields first, so a kind that has one needs no readFields or
// draftFields.
void fileFields(auto& file, Is<KdDbPoint> auto& point) {
  file.subclass("AcDbPoint");
  file.point(10, point.position);
}

void fileFields(auto& file, Is<KdDbLine> auto& line) {
  file.subclass("AcDbLine");
  file.point(10, line.start);
  file.point(11, line.end);
}

void fileCircle(auto& file, auto& circle) {
  file.subclass("AcDbCircle");
  file.point(10, circle.center);
  file.real(40, circle.radius);
}

void fileFields(auto& file, Is<KdDbCircle> auto& circle) { fileCircle(file, circle); }

// A writer files the parts in the order of these calls, the circle's before the arc's own. A
// reader skips the markers and finds each field by its code.
void fileFields(auto& file, Is<KdDbArc> auto& arc) {
  fileCircle(file, arc);
  file.subclass("AcDbArc");
  file.angle(50, arc.startAngle);
  file.angle(51, arc.endAngle);
}

// A factor of 1 is left out in writing, and in reading a missing one keeps what a new reference
// holds, so the two must agree.
void filePlacement(auto& file, auto& reference) {
  file.point(10, reference.position);
  file.real(41, reference.scale.x, 1);
  file.real(42, reference.scale.y, 1);
  file.real(43, reference.scale.z, 1);
  file.angle(50, reference.rotation);
}

// From the coordinates of a record's own plane to the drawing's, by the format's "arbitrary axis" rule. None for a
// plane that does not lie flat.
std::optional<KdGeMatrix3d> planeOf(FieldReader& file) {
  constexpr double kFlat = 1.0 / 64;
  // A record without a normal keeps this one, and its entity stays where it is.
  KdGePoint3d tip{0, 0, 1};
  file.point(kNormal, tip);
  const KdGeVector3d normal = (tip - KdGePoint3d{}).normal();
  if (normal == KdGeVector3d{}) return KdGeMatrix3d{};
  if (std::abs(normal.x) >= kFlat || std::abs(normal.y) >= kFlat) return std::nullopt;
  // For the normal (0, 0, -1) the x axis becomes (-1, 0, 0) and the y axis stays (0, 1, 0), so the
  // point (5, 2, 0) lands on (-5, 2, 0). A normal such as (0, 0.6, 0.8) has been turned away
  // above.
  const KdGeVector3d xAxis = kYAxis.cross(normal).normal();
  return KdGeMatrix3d{.xAxis = xAxis, .yAxis = normal.cross(xAxis), .zAxis = normal};
}

void moveOutOfPlane(FieldReader& file, KdDbEntity& entity) {
  const auto plane = planeOf(file);
  if (!plane) return file.fail();
  if (plane->zAxis == kZAxis || !file.ok()) return;
  // Taken before the entity is transformed, for this is the ground that the text has to cover
  // afterwards.
  const KdGeExtents box = dynamic_cast<KdDbText*>(&entity) ? *plane * entity.extents() : KdGeExtents{};
  entity.transformBy(*plane);
  // Glyphs are never mirrored, so a text seen from behind runs the other way: move it back over its own ground.
  if (!box.isEmpty()) entity.transformBy(KdGeMatrix3d::translation(box.center() - entity.extents().center()));
}

// An attribute has a plane of its own, so the reference has left its plane before it gets any.
void readAttributes(FieldReader& file, const Record& record, KdDbBlockReference& reference) {
  for (const Record& follower : record.followers) {
    if (follower.type != "ATTRIB") continue;
    KdDbAttribute& attribute = reference.attributes.emplace_back();
    FieldReader attributeFile(follower.specific());
    readCommonFields(follower, attribute.text);
    readFields(attributeFile, follower, attribute);
    moveOutOfPlane(attributeFile, attribute.text);
    // Each attribute has a reader of its own, so its failure must be handed on: one bad attribute
    // makes the whole reference a proxy.
    if (!attributeFile.ok()) file.fail();
  }
}

// Whether readKind passes the entity through moveOutOfPlane. The World kinds skip it, so a tilted
// normal does not make proxies of them.
enum class Coordinates { World, OwnPlane };

// A bad number does not stop the reading. The reader remembers it, and the result is null at the
// end.
template <class Entity, Coordinates coordinates>
std::unique_ptr<KdDbEntity> readKind(const Record& record, const KdDbDatabase& database) {
  auto entity = std::make_unique<Entity>();
  FieldReader file(record.specific());
  if constexpr (Is<Entity, KdDbBlockReference>) {
    entity->block = database.blocks().idAt(record.text(Code::Name));
    // The blocks must be in the database before the references to them are read, or those become
    // proxies.
    if (!entity->block) return nullptr;
    filePlacement(file, *entity);
  } else if constexpr (requires { fileFields(file, *entity); }) {
    fileFields(file, *entity);
  } else {
    readFields(file, record, *entity);
  }
  if (coordinates == Coordinates::OwnPlane) moveOutOfPlane(file, *entity);
  if constexpr (Is<Entity, KdDbBlockReference>) readAttributes(file, record, *entity);
  if constexpr (Is<Entity, KdDbOrdinateDimension>) readTextStyle(record, database, *entity);
  return file.ok() ? std::move(entity) : nullptr;
}

void draftPlacement(Draft& draft, const Record& kept, const KdDbBlockReference& reference, std::string_view blockName) {
  const auto& attributes = reference.attributes;
  draft.specific.subclass("AcDbBlockReference");
  // Two attributes give a 1 here, two ATTRIB followers and an end mark. None give no group at all,
  // but the kept one is still out of date.
  draft.specific.integer(66, !attributes.empty(), 0);
  draft.specific.text(Code::Name, blockName);
  filePlacement(draft.specific, reference);
  // The reference is already in the drawing's coordinates, and a kept normal would move it again
  // at the next reading. draftReference does not come through draftKind, so this cannot be left to
  // that.
  draft.specific.supersedePoint(kNormal);
  for (std::size_t i = 0; i < attributes.size(); ++i) {
    const Record& keptAttribute = keptFollower(kept, i, attributes.size());
    Draft& follower = draft.followers.emplace_back(startDraft("ATTRIB", attributes[i].text, keptAttribute));
    draftFields(follower, keptAttribute, attributes[i]);
    follower.specific.supersedePoint(kNormal);
  }
  if (!attributes.empty()) addEndMark(draft, reference);
}

template <class Entity>
void draftKind(Draft& draft, const Record& kept, const KdDbEntity& anyEntity) {
  // The cast holds because draftEntity chooses this function by the exact class of the entity.
  const auto& entity = static_cast<const Entity&>(anyEntity);
  if constexpr (Is<Entity, KdDbBlockReference>) {
    const KdDbPtr<const KdDbBlockTableRecord> block(entity.block);
    draftPlacement(draft, kept, entity, block ? block->name : "");
  } else if constexpr (requires { fileFields(draft.specific, entity); }) {
    fileFields(draft.specific, entity);
  } else {
    draftFields(draft, kept, entity);
  }
  draft.specific.supersedePoint(kNormal);
}

// A row of the table. The two functions are instances for one class behind a common signature, and
// a mask of 0 lets the type alone decide.
struct Kind {
  std::string_view type;
  int flagMask, flags;  // tell apart the kinds that share a type
  std::type_index entityClass;
  std::unique_ptr<KdDbEntity> (*read)(const Record&, const KdDbDatabase&);
  void (*draft)(Draft&, const Record&, const KdDbEntity&);
};

template <class Entity, Coordinates coordinates>
Kind kind(std::string_view type, int flagMask = 0, int flags = 0) {
  return {type, flagMask, flags, typeid(Entity), readKind<Entity, coordinates>, draftKind<Entity>};
}

// With none of these flags a POLYLINE is read as a 2d one, with Spatial alone as a 3d one. A mesh
// matches neither row and becomes a proxy.
constexpr int kPolylineKinds = PolylineFlag::Spatial | PolylineFlag::Mesh | PolylineFlag::FaceMesh;

const Kind kKinds[] = {
    kind<KdDbPoint, Coordinates::World>("POINT"),
    kind<KdDbLine, Coordinates::World>("LINE"),
    kind<KdDbText, Coordinates::OwnPlane>("TEXT"),
    kind<KdDbPolyline, Coordinates::OwnPlane>("LWPOLYLINE"),
    kind<KdDbBlockReference, Coordinates::OwnPlane>("INSERT"),
    kind<KdDbCircle, Coordinates::OwnPlane>("CIRCLE"),
    kind<KdDbArc, Coordinates::OwnPlane>("ARC"),
    kind<KdDb2dPolyline, Coordinates::OwnPlane>("POLYLINE", kPolylineKinds, 0),
    kind<KdDb3dPolyline, Coordinates::World>("POLYLINE", kPolylineKinds, PolylineFlag::Spatial),
    kind<KdDbMText, Coordinates::World>("MTEXT"),
    kind<KdDbHatch, Coordinates::OwnPlane>("HATCH"),
    kind<KdDbOrdinateDimension, Coordinates::World>("DIMENSION", DimensionType::Mask, DimensionType::Ordinate),
};

// A missing colour, or one out of range such as -3, counts as ByLayer.
int readColor(FieldReader& file) {
  int color = KdColor::ByLayer;
  file.integer(kColor, color);
  return KdColor::ByBlock <= color && color <= KdColor::ByLayer ? color : KdColor::ByLayer;
}

}  // namespace

void readCommonFields(const Record& record, KdDbEntity& entity) {
  FieldReader file(record.common());
  file.text(Code::Layer, entity.layer);
  if (entity.layer.empty()) entity.layer = std::string(kDefaultLayer);
  file.text(kLinetype, entity.linetype);
  // An empty name stands for ByLayer in the entity, and startDraft writes no linetype for it.
  if (kdutEqualNoCase(entity.linetype, "ByLayer")) entity.linetype.clear();
  entity.color = readColor(file);
  bool invisible = false;
  file.flag(kInvisible, 1, invisible);
  entity.visible = !invisible;
  file.real(kLinetypeScale, entity.linetypeScale);
  // An unreadable number reads as 0, which must not stay as the scale. The entity itself is kept.
  if (!file.ok()) entity.linetypeScale = 1;
}

std::unique_ptr<KdDbProxyEntity> readProxy(const Record& record) {
  auto proxy = std::make_unique<KdDbProxyEntity>();
  readCommonFields(record, *proxy);
  return proxy;
}

bool readsAlone(std::string_view type) { return type == "DIMENSION"; }

std::unique_ptr<KdDbEntity> readEntity(const Record& record, const KdDbDatabase& database) {
  const Kind* kind = std::ranges::find_if(kKinds, [&](const Kind& k) {
    return k.type == record.type && (!k.flagMask || (record.integer(Code::Flags) & k.flagMask) == k.flags);
  });
  auto entity = kind == std::end(kKinds) ? nullptr : kind->read(record, database);
  if (!entity) {
    auto proxy = readProxy(record);
    // The proxy still knows its block, although the record could not be read as an entity.
    if (namesBlock(record.type)) proxy->block = database.blocks().idAt(record.text(Code::Name));
    return proxy;
  }
  readCommonFields(record, *entity);
  return entity;
}

Draft startDraft(std::string_view type, const KdDbEntity& entity, const Record& kept) {
  Draft draft{.type = type};
  FieldWriter& file = draft.common;
  file.subclass(kEntityMarker);
  file.text(Code::Layer, entity.layer.empty() ? kDefaultLayer : std::string_view(entity.layer));
  file.supersede(kLinetype);
  if (!entity.linetype.empty()) file.text(kLinetype, entity.linetype);
  file.integer(kColor, entity.color, KdColor::ByLayer);
  file.real(kLinetypeScale, entity.linetypeScale, 1);
  file.integer(kInvisible, !entity.visible, 0);

  FieldReader keptFile(kept.common());
  // The kept colour goes through the same limits as in reading, so only a real change drops the
  // true colour beside it.
  if (readColor(keptFile) != entity.color) file.supersedeTrueColor();
  return draft;
}

Draft draftEntity(const KdDbEntity& entity, const Record& kept) {
  const Kind* kind = std::ranges::find(kKinds, std::type_index(typeid(entity)), &Kind::entityClass);
  // Proxies end here, with the common part only.
  if (kind == std::end(kKinds)) return startDraft(kept.type, entity, kept);
  Draft draft = startDraft(kind->type, entity, kept);
  // When an entity read from a CIRCLE is now an arc, the kept specific fields belong to another
  // type and must not be matched with the new ones.
  kind->draft(draft, kept.type == kind->type ? kept : kNoRecord, entity);
  return draft;
}

Draft draftReference(const KdDbBlockReference& reference, std::string_view blockName) {
  Draft draft = startDraft("INSERT", reference, kNoRecord);
  draftPlacement(draft, kNoRecord, reference, blockName);
  return draft;
}

bool isOnPaper(const Record& record) {
  bool onPaper = false;
  FieldReader(record.common()).flag(kOnPaper, 1, onPaper);
  return onPaper;
}

// Call this once the followers are in the draft, since they take the mark too.
void draftOnPaper(Draft& draft, bool isOnPaper) {
  draft.common.integer(kOnPaper, isOnPaper, 0);
  for (Draft& follower : draft.followers) draftOnPaper(follower, isOnPaper);
}

// Three attributes and an end mark make four followers, and 4 - 1 matches a count of 3. With a
// count of 2 no position can be relied on, so each n gets the empty record. The result refers into
// `kept`, which must outlive it.
const Record& keptFollower(const Record& kept, std::size_t n, std::size_t count) {
  const bool hasEndMark = !kept.followers.empty() && kept.followers.back().type == "SEQEND";
  return kept.followers.size() - hasEndMark == count && n < kept.followers.size() ? kept.followers[n] : kNoRecord;
}

void addEndMark(Draft& draft, const KdDbEntity& entity) {
  draft.followers.push_back(startDraft("SEQEND", entity, kNoRecord));
}

}  // namespace dxf
