// The stored formats of a route, its lines and their points. Drawings depend on the order of the fields.
#pragma once

#include "ferrana/model/formats/element_formats.h"
#include "ferrana/model/plane_route.h"

// Lays out a route from the inside out: the curve of a node, the node, the line with its list of
// nodes, and the route with its right and left lines and the elements along them. Nodes, lines and
// routes begin with a record head and stop there when it gives 0, while the curve has none and
// depends on the version of its node.
void FileFields(auto& file, Is<CurveElements> auto& curve) {
  file.Double(curve.deflection);
  file.Double(curve.t1);
  file.Double(curve.t2);
  file.Double(curve.length);
  file.Double(curve.external);
  file.Double(curve.circularLength);
  file.Point(curve.zh);
  file.Point(curve.hy);
  file.Point(curve.yh);
  file.Point(curve.hz);
  file.Boolean(curve.turnsLeft);
}

void FileFields(auto& file, Is<CPlaneNode> auto& node) {
  if (!FileRecordHead(file, node)) return;
  file.Point(node.position);
  file.String(node.name);
  file.Int32(node.radius);
  file.Double(node.l1);
  file.Double(node.l2);
  FileFields(file, node.chain);
  file.Id(node.incomingId);
  file.Id(node.outgoingId);
  file.Id(node.circleId);
  FileFields(file, node.curve);
  for (auto& number : node.reservedNumbers) file.Double(number);
}

void FileFields(auto& file, Is<CPlaneLine> auto& line) {
  if (!FileRecordHead(file, line)) return;
  file.String(line.title);
  file.String(line.name);
  file.String(line.stakePrefix);
  file.Boolean(line.firstNodeNumber);
  file.Boolean(line.firstForkNumber);
  file.Double(line.startStake);
  file.List(line.nodes);
  file.Polyline(line.centreLine);
  file.List(line.circleIds);
  file.List(line.straightIds);
  file.List(line.arcIds);
  file.List(line.spiralIds);
  file.List(line.labelIds);
  file.Id(line.exportedPolylineId);
}

void FileFields(auto& file, Is<CPlaneRoute> auto& route) {
  // Version 2 is the layout with the three lists at the end. The result is the version to go by,
  // or 0 when nothing more is to be filed.
  const int version = FileRecordHead(file, route, 2);
  if (!version) return;
  file.String(route.name);
  file.Int16(route.kind);
  FileFields(file, route.right);
  FileFields(file, route.left);
  // Tested at compile time, so the writing instance has no such call. It stands after both lines
  // so that it works on lines already read.
  if constexpr (kIsReader<decltype(file)>) route.NameLines();

  file.List(route.bridges);
  file.List(route.platforms);
  file.List(route.crossovers);
  file.List(route.stopLines);
  file.List(route.turnBackLines);
  file.List(route.fieldChains);
  file.List(route.leftFieldChains);
  file.List(route.contacts);
  file.List(route.leftGroundPoints);
  file.List(route.rightGroundPoints);

  file.Boolean(route.showGrid);
  file.List(route.gridIds);
  file.Boolean(route.showPolylines);
  file.Boolean(route.showAzimuths);
  file.List(route.azimuthIds);
  file.Id(route.rightQueryTickId);
  file.Id(route.leftQueryTickId);
  file.List(route.drawnIds);

  // A version 1 route ends here and the three lists keep what they had; at 2 they follow.
  if (version < 2) return;
  file.List(route.stakeAdditions);
  file.List(route.holes);
  file.List(route.piers);
}
