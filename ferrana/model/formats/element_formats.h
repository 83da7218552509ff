// The stored formats of the element records. Drawings depend on the order of the fields.
#pragma once

#include "ferrana/model/filing.h"
#include "ferrana/model/plan_elements.h"
#include "ferrana/model/profile_elements.h"
#include "ferrana/model/yard_link.h"

// Lays out the elements of plan and profile for storage, with a FileFields overload for each type.
// An element with fields of its own starts with FileElementHead, which files the common section
// and then the element's version; those fields follow only if it gives true. Parts without a head,
// such as the legs of a crossover and these reserved slots, have no version of their own, so their
// layout can change only together with the record that holds them.
void FileFields(auto& file, Is<ReservedFields> auto& reserved) {
  // These loops file no count: a reader fills as many slots as the object has, so resizing one of
  // the arrays would shift everything stored after it.
  for (auto& number : reserved.numbers) file.Double(number);
  for (auto& number : reserved.wholeNumbers) file.Int16(number);
  for (auto& text : reserved.texts) file.String(text);
}

// The CSection part of any element.
void FileSection(auto& file, auto& section) {
  // This version covers the section's fields alone. If the head gives false the section keeps its
  // values, but FileElementHead still goes on to the element's version.
  if (!FileRecordHead(file, section)) return;
  file.Double(section.stake);
  file.Boolean(section.stakeMark);
  file.String(section.name);
  file.String(section.code);
  file.Point(section.position);
  file.List(section.drawnIds);
  FileFields(file, section.reserved);
}

// The section and the element's own version. True when the element's own fields follow.
bool FileElementHead(auto& file, auto& element) {
  FileSection(file, element);
  // The element's version is separate from the section's, so either part can gain fields without
  // the other.
  return file.Version(1);
}

// In the plan.

void FileFields(auto& file, Is<CSection> auto& section) { FileSection(file, section); }
// The offset and its point are not filed as fields: COffsetPoint::SetOffset keeps them in the
// record's pairs, so the section is enough here.
void FileFields(auto& file, Is<COffsetPoint> auto& point) { FileSection(file, point); }
// The version is filed though no field follows it, which is why the result goes unused. Calling
// FileSection instead would change the layout of a contact.
void FileFields(auto& file, Is<CContact> auto& contact) { FileElementHead(file, contact); }

void FileFields(auto& file, Is<CBridge> auto& bridge) {
  if (!FileElementHead(file, bridge)) return;
  file.Double(bridge.endStake);
  file.Double(bridge.endMark);
  file.String(bridge.type);
  file.Int16(bridge.style);
  file.Int16(bridge.linePos);
  file.Int16(bridge.designType);
  file.Double(bridge.leftWidth);
  file.Double(bridge.rightWidth);
}

void FileFields(auto& file, Is<CBrokenChain> auto& chain) {
  if (!FileElementHead(file, chain)) return;
  file.Double(chain.stakeAfter);
  file.Double(chain.markAfter);
  file.String(chain.prefixAfter);
  file.String(chain.note);
  file.Int16(chain.state);
  file.Int16(chain.type);
}

// A leg has no head, so a change of its layout must go with the version of CCrossover. Its three
// ids are the ones that CCrossover::CopyFrom clears in the copy.
void FileFields(auto& file, Is<CrossoverLeg> auto& leg) {
  file.Double(leg.endStake);
  file.Double(leg.span);
  file.Point(leg.startPoint);
  file.Point(leg.endPoint);
  file.Id(leg.startMarkId);
  file.Id(leg.trackId);
  file.Id(leg.endMarkId);
}

void FileFields(auto& file, Is<CCrossover> auto& crossover) {
  if (!FileElementHead(file, crossover)) return;
  file.Int16(crossover.type);
  file.String(crossover.turnoutNumber);
  file.String(crossover.railType);
  // The two ends are filed field by field, start before end, and their arc radii come further
  // down, after the crossover's own lengths and radii. A helper that filed one end as a whole
  // would break this order.
  file.Int16(crossover.start.line);
  file.Int16(crossover.end.line);
  file.Int16(crossover.start.join);
  file.Int16(crossover.end.join);
  file.String(crossover.start.lineCode);
  file.String(crossover.end.lineCode);
  file.Int16(crossover.direction);
  file.Double(crossover.firstLength);
  file.Double(crossover.secondLength);
  file.Int32(crossover.radius);
  file.Int32(crossover.secondRadius);
  file.Double(crossover.intermediateStraight);
  file.Int32(crossover.start.arcRadius);
  file.Int32(crossover.end.arcRadius);
  FileFields(file, crossover.firstLeg);
  FileFields(file, crossover.secondLeg);
}

void FileFields(auto& file, Is<CPlatform> auto& platform) {
  if (!FileElementHead(file, platform)) return;
  file.Double(platform.length);
  file.Double(platform.leftWidth);
  file.Double(platform.rightWidth);
  // No count is filed and the type comes straight after, so a change in the number of these slots
  // would move the type.
  for (auto& width : platform.reservedWidths) file.Double(width);
  file.Int16(platform.type);
}

void FileFields(auto& file, Is<CAssistLine> auto& line) {
  if (!FileElementHead(file, line)) return;
  file.Double(line.endStake);
  file.Double(line.endMark);
  file.Int16(line.type);
  file.Boolean(line.side);
  file.Double(line.distance);
  file.Int16(line.startType);
  file.Int16(line.endType);
  file.Id(line.startMarkId);
  file.Id(line.lineId);
  file.Id(line.endMarkId);
  // The two reserved numbers hold their place between the ids and the points; without them the
  // points would be read too early.
  file.Double(line.reservedLength);
  file.Double(line.reservedNumber);
  file.Point(line.startPoint);
  file.Point(line.endPoint);
}

void FileFields(auto& file, Is<CYardLink> auto& link) {
  if (!FileElementHead(file, link)) return;
  file.Int16(link.kind);
  // The fields run along the link from end to end: number, leg and arc of the first side, the
  // straight between, then the second side mirrored as arc, leg and number. One helper for both
  // sides would therefore not fit.
  file.String(link.first.turnoutNumber);
  file.Double(link.first.legLength);
  file.Int32(link.first.arcRadius);
  file.Double(link.intermediateStraight);
  file.Int32(link.second.arcRadius);
  file.Double(link.second.legLength);
  file.String(link.second.turnoutNumber);
  file.String(link.first.reservedText);
  file.String(link.second.reservedText);
  for (auto& id : link.slotIds) file.Id(id);
  file.Point(link.first.point);
  file.Point(link.second.point);
}

// In the profile.

void FileFields(auto& file, Is<CElevData> auto& point) {
  if (!FileElementHead(file, point)) return;
  file.Double(point.x);
  file.Double(point.y);
  file.Double(point.elevation);
  file.String(point.text);
  file.List(point.samples);
}

void FileFields(auto& file, Is<CEPipe> auto& pipe) {
  if (!FileElementHead(file, pipe)) return;
  file.String(pipe.type);
  file.Double(pipe.depth);
  file.String(pipe.material);
  file.Double(pipe.elevation);
  file.Int16(pipe.elevationPos);
}

void FileFields(auto& file, Is<CParallelEPipe> auto& pipe) {
  if (!FileElementHead(file, pipe)) return;
  file.Double(pipe.endStake);
  file.Double(pipe.endMark);
  file.String(pipe.type);
  file.String(pipe.material);
  // Depth and elevation go in pairs, the start before the end, whereas CEPipe has the material
  // between its depth and its elevation. The two layouts cannot share a helper.
  file.Double(pipe.startDepth);
  file.Double(pipe.startElevation);
  file.Double(pipe.endDepth);
  file.Double(pipe.endElevation);
  file.Int16(pipe.elevationPos);
  file.Double(pipe.height);
  file.Double(pipe.offset);
}

void FileFields(auto& file, Is<CStakeBase> auto& piles) {
  if (!FileElementHead(file, piles)) return;
  file.Double(piles.topElevation);
  file.Double(piles.bottomElevation);
  file.Boolean(piles.pileCount);
  file.Double(piles.spacing);
}

void FileFields(auto& file, Is<CConstructionMethod> auto& stretch) {
  if (!FileElementHead(file, stretch)) return;
  file.Double(stretch.endStake);
  file.String(stretch.method);
}

void FileFields(auto& file, Is<CControlPoint> auto& point) {
  if (!FileElementHead(file, point)) return;
  file.Double(point.elevation);
  file.String(point.note);
  file.Double(point.requiredRailElevation);
}

void FileFields(auto& file, Is<CGroundLine> auto& point) {
  if (!FileElementHead(file, point)) return;
  file.Double(point.elevation);
  file.Int16(point.controlType);
}

void FileFields(auto& file, Is<CStructLimited> auto& limit) {
  // With a single field the test is turned round: after a false head heightDifference is skipped
  // and keeps its value.
  if (FileElementHead(file, limit)) file.Double(limit.heightDifference);
}

void FileFields(auto& file, Is<CRoadRiver> auto& crossing) {
  if (FileElementHead(file, crossing)) file.Int16(crossing.designType);
}
