// Text entities. Their extents come from fixed metrics, not from installed fonts, so that a drawing is the same on
// every machine.
#pragma once

#include <string>
#include <string_view>

#include "korvo/database/entity.h"

// In text heights, at width factor 1. Capitals, digits and Chinese characters are one text height tall.
double kddbGlyphAdvance(char32_t codePoint);
double kddbTextAdvance(std::string_view text);

enum class KdTextHorzMode { Left = 0, Center = 1, Right = 2, Aligned = 3, Middle = 4, Fit = 5 };
enum class KdTextVertMode { Baseline = 0, Bottom = 1, Middle = 2, Top = 3 };

class KdDbText final : public KdDbCloneable<KdDbText, KdDbEntity> {
 public:
  // The left end of the baseline: `position` for a left, baseline text, else worked out from `alignmentPoint`.
  KdGePoint3d baselineStart() const;

  void transformBy(const KdGeMatrix3d& transform) override;
  void draw(KdDbGraphicsSink& sink) const override;
  void visitFields(KdDbFieldVisitor& visit) override;

  std::string text;
  KdDbName style;  // left empty, it becomes the current text style when the text is appended
  KdGePoint3d position, alignmentPoint;
  KdTextHorzMode horizontalMode = KdTextHorzMode::Left;
  KdTextVertMode verticalMode = KdTextVertMode::Baseline;
  double height = 2.5, widthFactor = 1, rotation = 0;
};

enum class KdTextAttachment {
  TopLeft = 1,
  TopCenter,
  TopRight,
  MiddleLeft,
  MiddleCenter,
  MiddleRight,
  BottomLeft,
  BottomCenter,
  BottomRight,
};

class KdDbMText final : public KdDbCloneable<KdDbMText, KdDbEntity> {
 public:
  void transformBy(const KdGeMatrix3d& transform) override;
  void draw(KdDbGraphicsSink& sink) const override;
  void visitFields(KdDbFieldVisitor& visit) override;

  std::string contents;  // a line feed or "\P" ends a line; other formatting codes are kept but not shown
  KdDbName style;        // as for KdDbText
  KdGePoint3d location;
  KdTextAttachment attachment = KdTextAttachment::TopLeft;
  double height = 2.5, rotation = 0;
  double width = 0;  // at which lines wrap; 0 for none
};
