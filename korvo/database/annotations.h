// Hatches and ordinate dimensions.
#pragma once

#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "korvo/database/entity.h"

inline constexpr std::string_view kSolidPattern = "SOLID";
inline constexpr std::string_view kDiagonalPattern = "ANSI31";  // lines at 45°, 3.175 apart at scale 1

// A hatch of any other pattern than these two shows only its loops.
class KdDbHatch final : public KdDbCloneable<KdDbHatch, KdDbEntity> {
 public:
  void transformBy(const KdGeMatrix3d& transform) override;
  void draw(KdDbGraphicsSink& sink) const override;
  void visitFields(KdDbFieldVisitor& visit) override;
  KdGeExtents extents() const override;

  std::vector<std::vector<KdGeVertex>> loops;  // each closed
  std::string pattern{kSolidPattern};
  double patternScale = 1, patternAngle = 0;
};

// A leader from a point, with a text along its end.
class KdDbOrdinateDimension final : public KdDbCloneable<KdDbOrdinateDimension, KdDbEntity> {
 public:
  // The leader and the text as ordinary entities.
  std::vector<std::unique_ptr<KdDbEntity>> parts() const;

  void transformBy(const KdGeMatrix3d& transform) override;
  void draw(KdDbGraphicsSink& sink) const override;
  void visitFields(KdDbFieldVisitor& visit) override;

  bool usesXAxis = true;
  KdGePoint3d origin, definingPoint, leaderEndPoint;
  std::string text;  // empty: the measured ordinate
  KdDbName dimStyle{kStandardStyle};

  // What is given here overrides the style.
  std::optional<KdDbName> textStyle;
  std::optional<int> textColor;
  std::optional<double> textHeight, textGap;
};
