// Points and the curve entities.
#pragma once

#include <vector>

#include "korvo/database/entity.h"

// Derived from KdDbEntity directly and not from KdDbCurve, so a point has no geometry() and cannot
// be split.
class KdDbPoint final : public KdDbCloneable<KdDbPoint, KdDbEntity> {
 public:
  explicit KdDbPoint(const KdGePoint3d& position = {}) : position(position) {}

  void transformBy(const KdGeMatrix3d& transform) override;
  void draw(KdDbGraphicsSink& sink) const override;
  void visitFields(KdDbFieldVisitor& visit) override;

  KdGePoint3d position;
};

class KdDbLine final : public KdDbCloneable<KdDbLine, KdDbCurve> {
 public:
  KdDbLine() = default;
  KdDbLine(const KdGePoint3d& start, const KdGePoint3d& end) : start(start), end(end) {}

  KdGeCurve geometry() const override;
  void transformBy(const KdGeMatrix3d& transform) override;
  void draw(KdDbGraphicsSink& sink) const override;
  void visitFields(KdDbFieldVisitor& visit) override;

  KdGePoint3d start, end;

 private:
  // KdDbCurve::splitAt calls this once for each part of geometry() and uses the result at once, so
  // it must not be null. Layer, linetype, colour and visibility need no copying here: splitAt sets
  // them afterwards.
  std::unique_ptr<KdDbCurve> piece(const KdGeCurve& part) const override;
};

// Runs counter-clockwise from its start angle to its end angle.
class KdDbArc final : public KdDbCloneable<KdDbArc, KdDbCurve> {
 public:
  KdDbArc() = default;
  // Exchanging the angles gives the rest of the circle, not the same arc: from 0 to a quarter turn
  // covers one quarter, from a quarter turn to 0 the other three.
  KdDbArc(const KdGePoint3d& center, double radius, double startAngle, double endAngle)
      : center(center), radius(radius), startAngle(startAngle), endAngle(endAngle) {}

  KdGeCurve geometry() const override;
  // Mirroring reverses the sense of rotation, so to stay counter-clockwise a mirrored arc has to
  // start where the image of its old end lies.
  void transformBy(const KdGeMatrix3d& transform) override;
  void draw(KdDbGraphicsSink& sink) const override;
  void visitFields(KdDbFieldVisitor& visit) override;

  KdGePoint3d center;
  double radius = 0, startAngle = 0, endAngle = 0;

 private:
  std::unique_ptr<KdDbCurve> piece(const KdGeCurve& part) const override;
};

class KdDbCircle final : public KdDbCloneable<KdDbCircle, KdDbCurve> {
 public:
  KdDbCircle() = default;
  KdDbCircle(const KdGePoint3d& center, double radius) : center(center), radius(radius) {}

  KdGeCurve geometry() const override;
  void transformBy(const KdGeMatrix3d& transform) override;
  void draw(KdDbGraphicsSink& sink) const override;
  void visitFields(KdDbFieldVisitor& visit) override;

  KdGePoint3d center;
  double radius = 0;

 private:
  // The result is of another class than this one, since part of a circle is an arc.
  std::unique_ptr<KdDbCurve> piece(const KdGeCurve& part) const override;
};

// The lightweight polyline. Its shape is shared with the curve it was made from, not copied.
class KdDbPolyline final : public KdDbCloneable<KdDbPolyline, KdDbCurve> {
 public:
  explicit KdDbPolyline(KdGeCurve shape = {}, double width = 0) : shape(std::move(shape)), width(width) {}

  // The shape carries neither width nor elevation, so callers that need them must read the
  // members.
  KdGeCurve geometry() const override { return shape; }
  void transformBy(const KdGeMatrix3d& transform) override;
  void draw(KdDbGraphicsSink& sink) const override;
  void visitFields(KdDbFieldVisitor& visit) override;

  KdGeCurve shape;
  double width = 0, elevation = 0;

 private:
  // The one place where width and elevation can pass to the pieces: `part` lacks them, and
  // setPropertiesFrom copies only the members of KdDbEntity.
  std::unique_ptr<KdDbCurve> piece(const KdGeCurve& part) const override;
};

// The two older kinds of polyline, which surveys bring along.
class KdDbVertexPolyline : public KdDbCurve {
 public:
  struct Vertex : KdGeVertex {
    bool isSplineControl = false;  // steers a fitted curve without lying on it
  };

  // Through the vertices that are no spline controls.
  KdGeCurve geometry() const override;
  void transformBy(const KdGeMatrix3d& transform) override;
  void draw(KdDbGraphicsSink& sink) const override;
  void visitFields(KdDbFieldVisitor& visit) override;

  bool closed = false;  // first, where it fits beside the entity's last member
  // Spline controls stand among the others, so an index here is not one into geometry(): with A, a
  // control and B, the curve's second vertex is B, which is number 2 here, counted from 0.
  std::vector<Vertex> vertices;
  double width = 0;

 private:
  // Neither derived class overrides this, so both kinds split through the same code.
  std::unique_ptr<KdDbCurve> piece(const KdGeCurve& part) const override;
};

// KdDbCloneable stands between the two classes so that clone() copies a whole KdDb2dPolyline,
// elevation included; KdDbVertexPolyline leaves clone() pure.
class KdDb2dPolyline final : public KdDbCloneable<KdDb2dPolyline, KdDbVertexPolyline> {
 public:
  // The base's version cannot reach elevation, which only this kind has; the 3D kind inherits that
  // version as it is.
  void transformBy(const KdGeMatrix3d& transform) override;
  void visitFields(KdDbFieldVisitor& visit) override;

  double elevation = 0;
};

class KdDb3dPolyline final : public KdDbCloneable<KdDb3dPolyline, KdDbVertexPolyline> {
 public:
  void visitFields(KdDbFieldVisitor& visit) override;
};
