// The stored formats of a profile and its settings. Drawings depend on the order of the fields.
#pragma once

#include "ferrana/model/formats/config_format.h"
#include "ferrana/model/formats/route_formats.h"
#include "ferrana/profile/model/vertical_data.h"

// The curve has no record head of its own: its fields lie directly inside the node's record, so a
// change here changes the format of every node.
void FileFields(auto& file, Is<VerticalCurveElements> auto& curve) {
  file.Double(curve.deflection);
  file.Double(curve.tangent);
  file.Double(curve.length);
  file.Double(curve.external);
  file.Point(curve.zh);
  file.Point(curve.hy);
  file.Point(curve.yh);
  file.Point(curve.hz);
  file.Boolean(curve.isSag);
}

void FileFields(auto& file, Is<CVerticalNode> auto& node) {
  // Without an accepted head no field is filed, and the node keeps the values that it had.
  if (!FileRecordHead(file, node)) return;
  file.Point(node.point);
  file.String(node.name);
  file.Int32(node.radius);
  file.Double(node.l1);
  file.Double(node.l2);
  file.Id(node.incomingId);
  file.Id(node.outgoingId);
  file.Id(node.circleId);
  FileFields(file, node.curve);
  // The count of the reserved numbers is as much a part of the format as their position.
  for (auto& number : node.reservedNumbers) file.Double(number);
  // ComputeGradeLine overwrites the five numbers from here on; what is filed is the result of the
  // last computation.
  file.Double(node.gradeLength);
  file.Double(node.grade);
  file.Double(node.stake);
  file.Double(node.elevation);
  file.Double(node.gradeDifference);
}

void FileFields(auto& file, Is<CVerticalLine> auto& line) {
  if (!FileRecordHead(file, line)) return;
  file.String(line.title);
  file.String(line.name);
  file.String(line.stakePrefix);
  file.Boolean(line.firstNodeNumber);
  file.Boolean(line.firstForkNumber);
  file.Double(line.startValue);
  file.List(line.nodes);
  // In sheet coordinates, so it fits only the horizontal scale at which it was last computed.
  file.Polyline(line.gradePolyline);
  for (auto& ids : line.reservedIds) file.List(ids);
}

void FileFields(auto& file, Is<CVerticalItem> auto& band) {
  if (!FileRecordHead(file, band)) return;
  file.Int16(band.type);
  file.String(band.name);
  file.String(band.caption);
  file.Double(band.height);
  file.Boolean(band.drawn);
}

// The CVerticalConfig is not part of this record, so lookups that need a scale have it passed in.
// The two lines, the plan settings and the route are nested whole, each through its own
// FileFields.
void FileFields(auto& file, Is<CVerticalData> auto& profile) {
  if (!FileRecordHead(file, profile)) return;
  file.Int16(profile.kind);
  FileFields(file, profile.left);
  FileFields(file, profile.right);
  FileFields(file, profile.planeConfig);
  FileFields(file, profile.route);
  file.List(profile.bands);
  file.List(profile.groundPoints);
  file.List(profile.pipes);
  file.List(profile.parallelPipes);
  file.List(profile.pileFoundations);
  file.List(profile.upperLimits);
  file.List(profile.lowerLimits);
  file.List(profile.constructionMethods);
  file.List(profile.controlPoints);
  file.List(profile.roadsAndRivers);
  // From here on come the results of the last drawing: the ground line in sheet coordinates, and
  // the ids by which a profile that is read back still knows its entities.
  file.Polyline(profile.groundPolyline);
  file.List(profile.groundLineIds);
  file.List(profile.upperLimitIds);
  file.List(profile.lowerLimitIds);
  file.List(profile.sheetIds);
}

void FileProfileDesignSettings(auto& file, auto& config) {
  file.String(config.horizontalScale);
  file.String(config.verticalScale);
  file.String(config.sheetSize);
  // Enumerations are filed as their numbers, GridMode::Dotted as 3, so renumbering one would
  // change the meaning of stored drawings.
  file.Int16(config.gridMode);
  file.Int16(config.coverLength);
  file.Double(config.originX);
  file.Double(config.originY);
  file.Double(config.curveCondition);
  file.Double(config.minGradeLength);
  file.Double(config.maxGrade);
  file.Boolean(config.elevationAtGradePoints);
  file.Boolean(config.elevationAtHundreds);
  file.Int16(config.convention);
  file.Int16(config.gradeEntryMode);
  file.Double(config.rulerSpacing);
  file.Double(config.rulerMin);
  file.Double(config.rulerMax);
  file.Double(config.rulerToTopBorder);
  file.Int16(config.groundDecimals);
  file.Int16(config.railDecimals);
  file.Int16(config.curveDecimals);
  file.Int16(config.gradeLengthDecimals);
  file.Int16(config.gradeDecimals);
  file.Int16(config.railBeddingHeight);
  file.Boolean(config.risingStakes);
}

void FileProfileSheetSettings(auto& file, auto& config) {
  file.Double(config.headerWidth);
  // Some of the margins affect no drawing, yet they keep their places: leaving one out would shift
  // every field after it.
  file.Double(config.leftMargin);
  file.Double(config.rightMargin);
  file.Double(config.topMargin);
  file.Double(config.bottomMargin);
  file.Double(config.headerToFrame);
  file.Double(config.headerToBody);
  file.Double(config.bodyToFrame);
  file.Double(config.bodyTextHeight);
  file.Double(config.headerTextHeight);
  file.Double(config.annotationTextHeight);
  file.Double(config.largeAnnotationTextHeight);
  file.Double(config.flagLength);
  file.Boolean(config.stripTrailingZeros);
  file.Double(config.nodeSymbolFactor);
}

void FileFields(auto& file, Is<CVerticalConfig> auto& config) {
  if (!FileRecordHead(file, config)) return;
  FileProfileDesignSettings(file, config);
  FileProfileSheetSettings(file, config);
  for (auto& number : config.reservedNumbers) file.Double(number);
  // A bool, but filed as a whole number, unlike the flags above. Stored drawings fix both its
  // width and its place between the two reserved blocks.
  file.Int16(config.showNodeNumbers);
  for (auto& number : config.reservedWholeNumbers) file.Int16(number);
  for (auto& text : config.reservedTexts) file.String(text);
}
