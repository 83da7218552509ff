// A grade line: the chain of grade-change points that the designer lays along one line of a route.
#pragma once

#include <array>
#include <cstddef>
#include <optional>
#include <string>
#include <vector>

#include "ferrana/model/section.h"
#include "korvo/geometry/curve.h"

// What drawing the grade line computes at a point, in metres. Without a curve, the main points are the point itself.
struct VerticalCurveElements {
  double deflection = 0;  // between the two grades, in [0, π]
  double tangent = 0, length = 0, external = 0;
  KdGePoint3d zh, hy, yh, hz;  // the entry, the two ends of the arc, the exit
  bool isSag = false;
};

// A grade-change point.
struct CVerticalNode : CTQObject {
  // All but the ids of what was drawn.
  void CopyFrom(const CVerticalNode& other);
  void SetPoint(double x, double y, double z = 0) { point = {x, y, z}; }

  KdGePoint3d point;  // x: metres from the start of the line; y: the elevation
  std::string name;
  int radius = 300;  // 0: no vertical curve
  double l1 = 40, l2 = 40;
  KdDbObjectId incomingId, outgoingId, circleId;
  VerticalCurveElements curve;
  std::array<double, 4> reservedNumbers{};

  // As of the last drawing. Grades are per mille.
  double gradeLength = 0, grade = 0;  // of the grade that ends here
  double stake = 0, elevation = 0;
  double gradeDifference = 0;  // between the two grades that meet here; never negative
};

struct CVerticalLine : CTQObject {
  CVerticalLine();
  // All but the ids of what was drawn.
  void CopyFrom(const CVerticalLine& other);

  void ClearNodes() { nodes.clear(); }
  // Before the first point that is not to its left, but after a line's only point. Gives its index.
  std::size_t InsertNode(CVerticalNode node);
  // The first point nearer than the radius of its circle, by the working drawing's settings. `position` is in metres.
  std::optional<std::size_t> FindNodeNear(const KdGePoint3d& position) const;
  std::optional<std::size_t> FindNodeById(KdDbObjectId circleId) const;

  // None outside the line, and where it steps straight up or down. The first is read from the grade polyline, at a
  // sheet X; the second from the straight grades between the points, at metres from the start.
  std::optional<double> RailElevationAt(double sheetX) const;
  std::optional<double> DesignElevationAt(double metres) const;

  std::vector<CVerticalNode> nodes;  // by ascending x
  KdGeCurve gradePolyline;           // with its vertical curves, in sheet coordinates; it never runs backwards

  // Filed, and otherwise unused.
  std::string title, name, stakePrefix = "SSK";
  int firstNodeNumber = 1, firstForkNumber = 1;
  double startValue = 0;
  std::array<KdDbObjectIdArray, 3> reservedIds;
};
