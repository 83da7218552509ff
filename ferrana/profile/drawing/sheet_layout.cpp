/*
 * Works out the frames and columns of the sheet, in X from the left edge of the body and in Y down
 * from above the ruler, or fails when the paper size is unknown.
 */
#include "ferrana/profile/drawing/sheet_layout.h"

#include <cmath>

#include "korvo/desktop/text.h"

KdResult<SheetLayout> ComputeSheetLayout(const CVerticalConfig& config, double lineLength) {
  const auto paper = GetPaperSize(kdutUpperCase(config.sheetSize));
  if (!paper) return KdFailure{"无法识别图幅“" + config.sheetSize + "”，请在竖曲线设置中重新选择图幅！"};

  const double vf = config.VerticalFactor();
  // Cut to whole sheet units: at a vertical factor of 0.5 the binding is trunc(12.5) = 12.
  const double binding = std::trunc(vf * kBindingMargin), margin = std::trunc(vf * paper->margin);

  SheetLayout layout{.paper = *paper, .bodyLeft = config.originX};
  layout.bodyRight = layout.bodyLeft + (lineLength + vf * kBodyOverrun) * config.HorizontalFactor();
  layout.headerRight = layout.bodyLeft - vf * config.headerToBody;
  layout.headerLeft = layout.headerRight - vf * config.headerWidth;

  const double left = layout.headerLeft - vf * config.headerToFrame, right = layout.bodyRight + vf * config.bodyToFrame;
  const double top = config.rulerMax + config.rulerToTopBorder + vf * config.topMargin;
  // The top is fixed by the ruler, so a wider paper pushes the bottom down, and the table with it.
  const double bottom = top - std::trunc(vf * paper->width);
  layout.outerFrame = {left - binding, bottom, right + margin, top};
  layout.innerFrame = {left, bottom + margin, right, top - margin};
  return layout;
}
