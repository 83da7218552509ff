// One line of a route: its points from start to end, the centre line computed from them, and what was drawn for it.
#pragma once

#include <array>
#include <cstddef>
#include <optional>
#include <string>
#include <vector>

#include "ferrana/cadutil/side.h"
#include "ferrana/model/plan_elements.h"
#include "korvo/geometry/curve.h"

class CPlaneConfig;
struct PlaneCurve;

// What the route update computes at a point. Where there is no curve, the four main points are the point itself.
struct CurveElements {
  double deflection = 0;  // α, in [0, π]
  bool turnsLeft = false;
  double t1 = 0, t2 = 0;      // the tangent lengths before and after the point
  double length = 0;          // L: the arc and both transitions
  double external = 0;        // E
  double circularLength = 0;  // the arc alone
  KdGePoint3d zh, hy, yh, hz;
};

// An intersection point, with an arc between two transition curves; or, without a radius, a fork point.
struct CPlaneNode : CTQObject {
  void CopyFrom(const CPlaneNode& other);
  void SetPosition(double x, double y) { position = {x, y, 0}; }
  bool IsFork() const { return radius <= 0; }
  // The chain is not deleted, and has been placed or edited.
  bool HasOfficeChain() const;

  KdGePoint3d position;
  std::string name;
  int radius = 300;
  double l1 = 40, l2 = 40;                      // the transition curves before and after the arc
  CBrokenChain chain{BrokenChainType::Office};  // counts on a left line only
  CurveElements curve;
  KdDbObjectId incomingId, outgoingId;  // the straights drawn before and after the point
  KdDbObjectId circleId;
  std::array<double, 4> reservedNumbers{};
};

// The indexes of the points at the two ends of a drawn straight.
struct SegmentNodes {
  std::size_t start, end;
};

struct CPlaneLine : CTQObject {
  CPlaneLine();
  void CopyFrom(const CPlaneLine& other);

  void AppendNode(CPlaneNode node);
  // Between the ends of the nearest segment.
  void InsertNode(CPlaneNode node);
  // Both erase the labels of the points' chains, to which nothing else leads.
  void RemoveNode(std::size_t index);
  void ClearNodes();

  // The first point within twice the radius of a point's circle, by the working drawing's settings.
  std::optional<std::size_t> FindNodeNear(const KdGePoint3d& pick) const;
  std::optional<std::size_t> FindNodeByEntity(KdDbObjectId circleId) const;
  std::optional<SegmentNodes> FindNodesBySegment(KdDbObjectId straightId) const;
  // The straight drawn between the two points on whose connection `point` lies; of several, the last.
  std::optional<KdDbObjectId> FindSegmentAtPos(const KdGePoint3d& point) const;

  // 起点, JD1, CD1, JD2 ... 终点: one name for each point.
  std::vector<std::string> NodeNames() const;
  // 右线, 左线, or 单线 for the only line of a route.
  std::string DisplayName() const;
  // The layer of the centre line; that of a single line is a right line's.
  std::string LayerName() const;
  // The side's mark from the settings; a single line has none.
  std::string LabelPrefix(const CPlaneConfig& config) const;
  // None for a single line.
  std::optional<Side> TrackSide() const;

  bool IsInnerNode(std::size_t index) const { return index > 0 && index + 1 < nodes.size(); }
  // From the points as they are now. None at an end, a fork point or a corner.
  std::optional<PlaneCurve> CurveAt(std::size_t index) const;
  // Computes the points' curve elements and the centre line. The ends keep the lengths and angles that they had.
  void Calc();
  // Also draws the line and labels its curves; ClearEntities comes first.
  void CalcAndDraw(const CPlaneConfig& config);

  // Erases all that the route update drew for the line.
  void ClearEntities();
  // Erases the copy of the centre line that the drawing holds and, with `show`, makes a new one.
  void ExportPolyline(bool show);

  std::string title, name;
  std::string stakePrefix = "SSK";
  int firstNodeNumber = 1, firstForkNumber = 1;
  double startStake = 0;
  std::vector<CPlaneNode> nodes;
  KdGeCurve centreLine;  // every chainage is measured along it

  KdDbObjectIdArray circleIds, straightIds, arcIds, spiralIds, labelIds;
  KdDbObjectId exportedPolylineId;

  // Not filed: CPlaneRoute::NameLines keeps them.
  std::string routeName;
  LinePosition position = LinePosition::WholeRoute;  // Left or Right on double track
};
