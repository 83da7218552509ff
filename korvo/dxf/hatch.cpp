// A hatch record spells out the lines of its pattern, already turned and scaled. Those of a pattern that the host does
// not know are taken from the kept record, and follow the hatch's angle and scale.
#include <algorithm>

#include "korvo/desktop/text.h"
#include "korvo/dxf/entity_kinds.h"
#include "korvo/dxf/hatch_boundary.h"

namespace dxf {
namespace {

constexpr int kElevation = 30, kIsSolid = 70, kStyle = 75, kPatternType = 76, kAngle = 52, kScale = 41, kIsDouble = 77;
constexpr int kLineAngle = 53, kBaseX = 43, kBaseY = 44, kOffsetX = 45, kOffsetY = 46, kDash = 49;
constexpr int kFirstGradientCode = 450;

struct PatternLine {
  double angle = 0;
  KdGeVector3d base, offset;
  std::vector<double> dashes;
};

// The angle and scale that the lines already have, so that writePattern applies only what differs
// from the hatch's own.
struct Pattern {
  double angle = 0, scale = 1;
  std::vector<PatternLine> lines;
};

Pattern diagonalPattern() {
  constexpr double kAngleOfLines = kPi / 4, kSpacing = 3.175;
  return {.lines = {{.angle = kAngleOfLines, .offset = KdGeVector3d::polar(kAngleOfLines, kSpacing).left()}}};
}

// From the group that follows the loops.
Groups afterLoops(Groups groups) { return {std::ranges::find(groups, kStyle, &Group::code), groups.end()}; }

Pattern readPattern(Groups groups) {
  Pattern pattern;
  FieldReader file(afterLoops(groups));
  file.angle(kAngle, pattern.angle);
  file.real(kScale, pattern.scale);
  // writePattern divides by the scale. The negated test also catches a value that is not a number.
  if (!(pattern.scale > 0)) pattern.scale = 1;
  for (const Group& group : file.groups()) {
    // A line angle opens a new line, and the groups up to the next one fill it; those before the
    // first are passed over. Dashes are gathered as they come, without reading their count.
    if (group.code == kLineAngle) pattern.lines.push_back({.angle = file.angleOf(group)});
    if (pattern.lines.empty()) continue;
    PatternLine& line = pattern.lines.back();
    if (group.code == kBaseX) line.base.x = file.realOf(group);
    if (group.code == kBaseY) line.base.y = file.realOf(group);
    if (group.code == kOffsetX) line.offset.x = file.realOf(group);
    if (group.code == kOffsetY) line.offset.y = file.realOf(group);
    if (group.code == kDash) line.dashes.push_back(file.realOf(group));
  }
  return pattern;
}

void writePattern(FieldWriter& file, const Pattern& pattern, const KdDbHatch& hatch) {
  // An unchanged hatch gives a turn of 0 and a factor of 1. If the record had scale 2 and the
  // hatch now has 4, lengths double: an offset of 6.35 becomes 12.7.
  const double turn = hatch.patternAngle - pattern.angle, scale = hatch.patternScale / pattern.scale;
  file.integer(78, static_cast<int>(pattern.lines.size()));
  for (const PatternLine& line : pattern.lines) {
    const KdGeVector3d base = line.base.rotated(turn) * scale, offset = line.offset.rotated(turn) * scale;
    file.angle(kLineAngle, line.angle + turn);
    file.real(kBaseX, base.x);
    file.real(kBaseY, base.y);
    file.real(kOffsetX, offset.x);
    file.real(kOffsetY, offset.y);
    file.integer(79, static_cast<int>(line.dashes.size()));
    for (const double dash : line.dashes) file.real(kDash, dash * scale);
  }
}

// The flag decides, whatever name a solid record carries, so that readFields and draftFields agree
// on the name.
std::string patternNameOf(const Record& record) {
  return record.integer(kIsSolid) ? std::string(kSolidPattern) : record.text(Code::Name);
}

}  // namespace

void readFields(FieldReader& file, const Record& record, KdDbHatch& hatch) {
  const Pattern pattern = readPattern(file.groups());
  hatch.loops = readLoops(file);
  hatch.pattern = patternNameOf(record);
  hatch.patternAngle = pattern.angle;
  hatch.patternScale = pattern.scale;
  double elevation = 0;
  file.real(kElevation, elevation);
  // The loops are read in plan, and one elevation holds for all of them.
  for (Loop& loop : hatch.loops)
    for (KdGeVertex& vertex : loop) vertex.point.z = elevation;
}

void draftFields(Draft& draft, const Record& kept, const KdDbHatch& hatch) {
  constexpr int kIsAssociative = 71, kSeedCount = 98, kPredefined = 1;
  const bool isSolid = kdutEqualNoCase(hatch.pattern, kSolidPattern);
  // If the name has changed, or there is no kept record, a hatch that is not solid gets the
  // diagonal lines and the predefined type.
  const bool keepsPattern = !kept.type.empty() && patternNameOf(kept) == hatch.pattern;
  const bool hasVertices = !hatch.loops.empty() && !hatch.loops.front().empty();

  FieldWriter& file = draft.specific;
  file.supersedeAll();
  file.subclass("AcDbHatch");
  file.point(10, {0, 0, hasVertices ? hatch.loops.front().front().point.z : 0});
  file.point(210, {0, 0, 1});
  file.text(Code::Name, hatch.pattern);
  file.integer(kIsSolid, isSolid);
  file.integer(kIsAssociative, 0);
  writeLoops(file, hatch.loops);
  // This has to follow the loops directly: readLoops stops at this code, and afterLoops starts
  // there.
  file.integer(kStyle, kept.integer(kStyle));
  file.integer(kPatternType, keepsPattern ? kept.integer(kPatternType) : kPredefined);
  if (!isSolid) {
    file.angle(kAngle, hatch.patternAngle);
    file.real(kScale, hatch.patternScale);
    file.integer(kIsDouble, kept.integer(kIsDouble));
    writePattern(file, keepsPattern ? readPattern(kept.specific()) : diagonalPattern(), hatch);
  }
  file.integer(kSeedCount, 0);
  // The gradient goes with the kept pattern, so another pattern drops it. A solid hatch comes this
  // way too.
  if (!keepsPattern) return;
  const Groups tail = afterLoops(kept.specific());
  for (const Group& group : Groups(std::ranges::find(tail, kFirstGradientCode, &Group::code), tail.end()))
    file.raw(group);
}

}  // namespace dxf
