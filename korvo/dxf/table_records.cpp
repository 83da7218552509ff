/*
 * Turns the records of layers, linetypes, styles, blocks and viewports into fields of the
 * database, and those back into drafts. Reading works on the specific part of a record. Drafting
 * begins with a start function that sets type, markers and, for table records, the name, after
 * which the fields are added in file order. Flags are taken from the kept record and changed only
 * in the bits that the database knows, so the others survive a save.
 */
#include "korvo/dxf/table_records.h"

#include <numeric>

#include "korvo/desktop/text.h"
#include "korvo/dxf/markers.h"

namespace dxf {
namespace {

constexpr int kLayerColor = 62, kLayerLinetype = 6, kFrozen = 1, kLocked = 4;
constexpr int kDescription = 3, kDash = 49;
constexpr int kBlockOrigin = 10;
constexpr int kViewCenter = 12, kViewTarget = 17, kViewHeight = 40;

// `file` is a reader or a writer, so one list serves both directions and a field added here is
// both read and written.
void fileFields(auto& file, Is<KdDbTextStyleTableRecord> auto& style) {
  file.real(40, style.textSize);
  file.real(41, style.widthFactor);
  file.text(3, style.fontFile);
  file.text(4, style.bigFontFile);
}

void fileFields(auto& file, Is<KdDbDimStyleTableRecord> auto& style) {
  file.real(140, style.textHeight);
  file.real(147, style.textGap);
}

void readListedFields(const Record& record, auto& style) {
  FieldReader file(record.specific());
  fileFields(file, style);
}

Draft draftListedFields(std::string_view table, const auto& style, const Record& kept) {
  Draft draft = startTableDraft(table, style.name, kept.integer(Code::Flags));
  fileFields(draft.specific, style);
  return draft;
}

// The sign tells whether the layer is on.
int layerColorOf(int filed) {
  constexpr int kHighest = KdColor::ByLayer - 1;
  // The range is tested before std::abs, which has no result for the lowest int. A filed -5 gives
  // 5; 0 and numbers out of range give white.
  return filed != 0 && -kHighest <= filed && filed <= kHighest ? std::abs(filed) : KdColor::White;
}

Draft startMarkDraft(std::string_view type, std::string_view marker) {
  Draft draft{.type = type};
  draft.common.subclass(kEntityMarker);
  draft.common.text(Code::Layer, kDefaultLayer);
  draft.specific.subclass(marker);
  return draft;
}

// Leaves out the flags, which startTableDraft adds, because the draft of a block record has none.
Draft startNamedDraft(std::string_view table, std::string_view name) {
  Draft draft{.type = table};
  draft.common.subclass(kTableRecordMarker);
  draft.specific.subclass(markerOfTable(table));
  draft.specific.text(Code::Name, name);
  return draft;
}

}  // namespace

Draft startTableDraft(std::string_view table, std::string_view name, int flags) {
  Draft draft = startNamedDraft(table, name);
  draft.specific.integer(Code::Flags, flags);
  return draft;
}

void readFields(const Record& record, KdDbLayerTableRecord& layer) {
  FieldReader file(record.specific());
  file.flag(Code::Flags, kFrozen, layer.frozen);
  file.flag(Code::Flags, kLocked, layer.locked);
  file.text(kLayerLinetype, layer.linetype);
  layer.color = layerColorOf(record.integer(kLayerColor));
  // Only the sign counts here. Without a color group the number is 0, and the layer is on and
  // white.
  layer.off = record.integer(kLayerColor) < 0;
}

Draft draftRecord(const KdDbLayerTableRecord& layer, const Record& kept) {
  // Sets or clears both bits and keeps the rest: kept flags of 65 for a layer that is now locked
  // but not frozen lose the 1 and gain the 4, which gives 68.
  const int flags = withFlag(withFlag(kept.integer(Code::Flags), kFrozen, layer.frozen), kLocked, layer.locked);
  const int color = layerColorOf(layer.color);
  Draft draft = startTableDraft("LAYER", layer.name, flags);
  draft.specific.integer(kLayerColor, layer.off ? -color : color);
  draft.specific.text(kLayerLinetype, layer.linetype.empty() ? kContinuousLinetype : std::string_view(layer.linetype));
  // Colors are compared without their signs, so a layer that was merely turned off, say from 3 to
  // -3, keeps its true color. With another color the kept true color would contradict the new
  // number.
  if (color != layerColorOf(kept.integer(kLayerColor))) draft.specific.supersedeTrueColor();
  return draft;
}

void readFields(const Record& record, KdDbLinetypeTableRecord& linetype) {
  FieldReader file(record.specific());
  file.text(kDescription, linetype.description);
  // A pattern has one such group for each dash, in order. They are appended, so `linetype` must
  // come without dashes.
  for (const Group& group : file.groups())
    if (group.code == kDash) linetype.dashes.push_back(file.realOf(group));
}

Draft draftRecord(const KdDbLinetypeTableRecord& linetype, const Record& kept) {
  constexpr int kAlignment = 72, kDashCount = 73, kPatternLength = 40, kDashKind = 74;
  const auto& dashes = linetype.dashes;
  Draft draft = startTableDraft("LTYPE", linetype.name, kept.integer(Code::Flags));
  FieldWriter& file = draft.specific;
  file.supersedeAll();  // the texts and shapes of a pattern belong to single dashes
  file.text(kDescription, linetype.description);
  file.integer(kAlignment, 'A');
  file.integer(kDashCount, static_cast<int>(dashes.size()));
  // Gaps are negative but count towards the length: 0.5, -0.25, 0 gives 0.75. The start value must
  // be 0.0, as with an int 0 the sum would be cut to whole numbers at each step.
  file.real(kPatternLength,
            std::accumulate(dashes.begin(), dashes.end(), 0.0, [](double sum, double d) { return sum + std::abs(d); }));
  for (const double dash : dashes) {
    // Each length is followed at once by its kind, so the two must stay paired in this loop.
    file.real(kDash, dash);
    file.integer(kDashKind, 0);
  }
  return draft;
}

void readFields(const Record& record, KdDbTextStyleTableRecord& style) { readListedFields(record, style); }

Draft draftRecord(const KdDbTextStyleTableRecord& style, const Record& kept) {
  return draftListedFields("STYLE", style, kept);
}

void readFields(const Record& record, KdDbDimStyleTableRecord& style) { readListedFields(record, style); }

Draft draftRecord(const KdDbDimStyleTableRecord& style, const Record& kept) {
  return draftListedFields("DIMSTYLE", style, kept);
}

void readBlockBegin(const Record& record, KdDbBlockTableRecord& block) {
  FieldReader(record.specific()).point(kBlockOrigin, block.origin);
}

Draft draftBlockBegin(std::string_view name, const KdGePoint3d& origin, const Record& kept) {
  constexpr int kNameAgain = 3, kAnonymous = 1;
  // The spaces of a drawing also begin with an asterisk but are not anonymous: "*D12" is,
  // "*Model_Space" and "*Paper_Space0" are not.
  const bool isAnonymous = name.starts_with('*') && kdutUpperCase(name).find("_SPACE") == std::string::npos;
  Draft draft = startMarkDraft("BLOCK", "AcDbBlockBegin");
  draft.specific.text(Code::Name, name);
  draft.specific.integer(Code::Flags, withFlag(kept.integer(Code::Flags), kAnonymous, isAnonymous));
  draft.specific.point(kBlockOrigin, origin);
  draft.specific.text(kNameAgain, name);
  return draft;
}

Draft draftBlockEnd() { return startMarkDraft("ENDBLK", "AcDbBlockEnd"); }

Draft draftBlockRecord(std::string_view name) { return startNamedDraft("BLOCK_RECORD", name); }

std::optional<KdDbView> readView(const Record& viewport) {
  // Other named viewports give no view.
  if (!kdutEqualNoCase(viewport.text(Code::Name), kActiveViewport)) return std::nullopt;
  FieldReader file(viewport.specific());
  KdDbView view;
  KdGePoint3d target;
  file.planPoint(kViewCenter, view.center);
  file.planPoint(kViewTarget, target);
  file.real(kViewHeight, view.height);
  // The file gives the center relative to the target, the view has it in absolute terms: center
  // (5, 5) with target (100, 0) becomes (105, 5).
  view.center += target - KdGePoint3d{};
  // A value that cannot be read or a height that is not positive gives no view at all.
  return file.ok() && view.height > 0 ? std::optional(view) : std::nullopt;
}

Draft draftViewport(const KdDbView& view, const Record& kept) {
  constexpr int kLowerLeft = 10, kUpperRight = 11, kViewDirection = 16, kAspect = 41, kTwist = 51;
  constexpr double kUsualAspect = 1.6;
  Draft draft = startTableDraft("VPORT", kActiveViewport, kept.integer(Code::Flags));
  FieldWriter& file = draft.specific;
  // Only a viewport without a kept record needs these; otherwise the kept groups stay, as nothing
  // here supersedes them.
  if (kept.type.empty()) {
    file.planPoint(kLowerLeft, {0, 0});
    file.planPoint(kUpperRight, {1, 1});
    file.real(kAspect, kUsualAspect);
  }
  file.planPoint(kViewCenter, view.center);
  file.point(kViewDirection, {0, 0, 1});
  // The target goes to the origin because view.center is already absolute; any other target would
  // be added to it again by readView.
  file.point(kViewTarget, {});
  file.real(kViewHeight, view.height);
  file.angle(kTwist, 0);
  return draft;
}

}  // namespace dxf
