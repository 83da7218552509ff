// Ordinate dimensions. What overrides the style is filed as extra data: a list of variable numbers, each with a value.
#include <map>

#include "korvo/database/database.h"
#include "korvo/dxf/entities.h"
#include "korvo/dxf/entity_kinds.h"
#include "korvo/dxf/markers.h"

namespace dxf {
namespace {

constexpr int kText = 1, kDimStyle = 3, kOrigin = 10, kTextMiddle = 11, kDefiningPoint = 13, kLeaderEnd = 14;
constexpr int kExtraText = 1000, kExtraBrace = 1002, kExtraReal = 1040, kExtraInteger = 1070;
constexpr std::string_view kOverrideList = "DSTYLE";
namespace Variable {
constexpr int TextHeight = 140, TextGap = 147, TextColor = 178, TextStyle = 340;
}

// Keyed by variable number: one that occurs twice keeps its later value, and the overrides come
// out in ascending order, not in that of the record.
std::map<int, Group> overridesOf(const Record& record) {
  std::map<int, Group> overrides;
  const Groups extra = record.extra;
  const auto list =
      std::ranges::find_if(extra, [](auto& g) { return g.code == kExtraText && g.value == kOverrideList; });
  // Skips the list's name and its opening brace. With an application group, DSTYLE, {, 1070 140,
  // 1040 2.5, }, the list is at index 1, the loop starts at 3 and files 1040 2.5 under 140; the
  // closing brace ends it. Without a list, the start lies past the end and the loop does not run.
  for (std::size_t i = list - extra.begin() + 2; i + 1 < extra.size() && extra[i].code == kExtraInteger; i += 2)
    if (const auto variable = parseInteger(extra[i].value)) overrides[*variable] = extra[i + 1];
  return overrides;
}

void writeOverrides(GroupWriter& file, const KdDbOrdinateDimension& dimension, KdDbObjectId textStyle,
                    const Record& kept) {
  // Writes the number and hands back the writer for its value, so that the two stay adjacent, as
  // overridesOf needs: a height of 2.5 becomes 1070 140, then 1040 2.5.
  const auto variable = [&](int number) -> GroupWriter& {
    file.integer(kExtraInteger, number);
    return file;
  };
  file.raw(Code::Application, kStandardApplication);
  file.raw(kExtraText, kOverrideList);
  file.raw(kExtraBrace, "{");
  if (dimension.textHeight) variable(Variable::TextHeight).real(kExtraReal, *dimension.textHeight);
  if (dimension.textGap) variable(Variable::TextGap).real(kExtraReal, *dimension.textGap);
  if (dimension.textColor) variable(Variable::TextColor).integer(kExtraInteger, *dimension.textColor);
  if (textStyle) variable(Variable::TextStyle).handle(Code::ExtraPointer, textStyle.handle());

  auto others = overridesOf(kept);
  // The dimension itself holds these three, and they are written above if set. Left in, a cleared
  // override would return from the kept record, and a changed one would be filed twice.
  for (const int known : {Variable::TextHeight, Variable::TextGap, Variable::TextColor}) others.erase(known);
  // An application group would start another application's data inside the list. Pointers are not
  // copied either; the text style's is written above, from its id.
  for (const auto& [number, value] : others)
    if (value.code >= kExtraText && value.code != Code::Application && !isPointer(value.code))
      variable(number).raw(value);
  file.raw(kExtraBrace, "}");
}

void writeDimension(Draft& draft, const Record& kept, const KdDbOrdinateDimension& dimension,
                    std::string_view blockName, KdDbObjectId textStyle) {
  constexpr int kAttachment = 71, kMeasurement = 42, kBlockShift = 12;
  FieldWriter& file = draft.specific;
  file.subclass("AcDbDimension");
  file.text(Code::Name, blockName);
  file.point(kOrigin, dimension.origin);
  // The text middle goes out equal to the leader end, and readFields takes only the latter back.
  file.point(kTextMiddle, dimension.leaderEndPoint);
  file.integer(Code::Flags, withFlag(DimensionType::Ordinate | DimensionType::OwnsBlock, DimensionType::AlongX,
                                     dimension.usesXAxis));
  file.integer(kAttachment, static_cast<int>(KdTextAttachment::MiddleCenter));
  file.text(kText, dimension.text);
  file.text(kDimStyle, dimension.dimStyle);
  file.subclass("AcDbOrdinateDimension");
  file.point(kDefiningPoint, dimension.definingPoint);
  file.point(kLeaderEnd, dimension.leaderEndPoint);
  file.supersede(kMeasurement);
  file.supersedePoint(kBlockShift);
  writeOverrides(draft.standardExtra, dimension, textStyle, kept);
}

}  // namespace

void readFields(FieldReader& file, const Record& record, KdDbOrdinateDimension& dimension) {
  file.point(kOrigin, dimension.origin);
  file.point(kDefiningPoint, dimension.definingPoint);
  file.point(kLeaderEnd, dimension.leaderEndPoint);
  file.flag(Code::Flags, DimensionType::AlongX, dimension.usesXAxis);
  file.text(kText, dimension.text);
  // Empty text and "<>" become one value, so both are drafted as empty text.
  if (dimension.text == "<>") dimension.text.clear();
  file.text(kDimStyle, dimension.dimStyle);
  for (const auto& [variable, value] : overridesOf(record)) {
    if (variable == Variable::TextHeight) dimension.textHeight = file.realOf(value);
    if (variable == Variable::TextGap) dimension.textGap = file.realOf(value);
    if (variable == Variable::TextColor) dimension.textColor = file.integerOf(value);
  }
}

void readTextStyle(const Record& record, const KdDbDatabase& database, KdDbOrdinateDimension& dimension) {
  // Without this override, operator[] makes an empty Group. The style is set only if the handle
  // leads to a text style record.
  const Handle handle = parseHandle(overridesOf(record)[Variable::TextStyle].value);
  if (const KdDbPtr<const KdDbTextStyleTableRecord> style{database.idOfHandle(handle)})
    dimension.textStyle = style->name;
}

void draftFields(Draft& draft, const Record& kept, const KdDbOrdinateDimension& dimension) {
  // The block name is the kept one and the style id is null, so neither makes two drafts from the
  // same record differ.
  writeDimension(draft, kept, dimension, kept.text(Code::Name), {});
  // For comparing only: a dimension that is written anew comes from draftDimension.
  draft.standardExtra.text(kExtraText, dimension.textStyle.value_or(""));
}

// The caller must supply the block: giveBlock passes the name of one that it has just added from
// the dimension's parts.
Draft draftDimension(const KdDbOrdinateDimension& dimension, std::string_view blockName, const KdDbDatabase& database,
                     const Record& kept) {
  Draft draft = startDraft("DIMENSION", dimension, kept);
  writeDimension(draft, kept, dimension, blockName, database.textStyles().idAt(dimension.textStyle.value_or("")));
  draft.specific.supersedePoint(210);
  return draft;
}

}  // namespace dxf
