// The segments of a curve with their cumulative lengths and a tree of boxes over them; private to this folder.
//
// A node covers a run of neighbouring segments, and its box is aligned with the run's chord. Such a box hugs a smooth
// line whichever way it heads, so a query from far off visits as few nodes as one from close by.
#pragma once

#include <span>
#include <vector>

#include "korvo/geometry/segment.h"

namespace geometry {

// A segment and its place in the chain.
struct Link : Segment {
  double offset = 0;  // the length before it
  size_t vertex = 0;  // where it starts
};

class Chain {
 public:
  // Vertices that all coincide make one link of no length.
  Chain(std::span<const KdGeVertex> vertices, bool closed);

  std::span<const Link> links() const { return links_; }
  bool isClosed() const { return closed_; }
  double length() const { return links_.empty() ? 0 : links_.back().offset + links_.back().length; }

  // These need a link. Beyond either end they follow the link at that end.
  const Link& linkAt(double distance) const;
  KdGePoint3d pointAt(double distance) const;

  // The link, prolonged if it is at an end of an open chain.
  Link extended(const Link& link) const;
  // The first of the nearest places; with an infinite gap when there is none.
  Foot footOf(const KdGePoint3d& point, bool extend) const;

  // Calls visit(link) for every link that may come within `reach` of the segment.
  void forEachNear(const Segment& segment, double reach, auto&& visit) const { walk(root(), segment, reach, visit); }

 private:
  struct Box {
    KdGePoint3d center;
    KdGeVector3d axis;
    double halfLength = 0, halfWidth = 0;

    static Box around(std::span<const Link> links);
    double radius() const { return std::sqrt(halfLength * halfLength + halfWidth * halfWidth); }
    double gapSquaredTo(const KdGePoint3d& point) const;
  };

  // The children of node i are 2i and 2i + 1.
  struct Node {
    static constexpr size_t kLeafSize = 4;
    size_t index;
    std::span<const Link> links;

    bool isLeaf() const { return links.size() <= kLeafSize; }
    Node first() const { return {2 * index, links.first(links.size() / 2)}; }
    Node second() const { return {2 * index + 1, links.subspan(links.size() / 2)}; }
  };

  Node root() const { return {1, links_}; }
  void boxChildren(const Node& node);
  void approach(const Node& node, const KdGePoint3d& point, Foot& best) const;

  void walk(const Node& node, const Segment& segment, double reach, auto& visit) const {
    if (node.isLeaf()) {
      for (const Link& link : node.links) visit(link);
      return;
    }
    for (const Node& child : {node.first(), node.second()}) {
      const Box& box = boxes_[child.index];
      if (segment.footOf(box.center).isWithin(box.radius() + reach)) walk(child, segment, reach, visit);
    }
  }

  std::vector<Link> links_;
  std::vector<Box> boxes_;  // by node; a chain that is one leaf needs none
  bool closed_;
};

}  // namespace geometry
