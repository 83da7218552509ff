#include "ferrana/profile/plot/plot_layout.h"

#include "ferrana/profile/drawing/sheet_layout.h"

namespace {

// Paper millimetres.
constexpr double kSheetGap = 30;
constexpr double kTitleRise = 10;         // lifts the table over the title block of tools/make_frame_templates.py
constexpr double kRulerRoom = 5;          // by which the first stretch reaches back
constexpr double kFrameClearance = 0.01;  // keeps the strip's own frame out of the windows

constexpr double kMaxSheets = 2000;

std::string FormatOf(const PaperSize& paper) {
  for (const char* format : {"A0", "A1", "A2", "A3", "A4", "A5", "A6"})
    if (GetPaperSize(format) == paper) return format;
  return {};
}

// In whole millimetres on paper.
double StretchLength(const CVerticalConfig& config, const PaperSize& paper) {
  const double taken = kBindingMargin + config.headerWidth + config.headerToBody + config.bodyToFrame + paper.margin;
  return std::trunc(paper.height - taken) * config.VerticalFactor();
}

// The strip is laid out for the right line. A longer left line, or chainages that jump forwards, run on beyond it.
double ProfileEnd(const CVerticalData& profile, const CVerticalConfig& config, const SheetLayout& strip) {
  const double metres = profile.DesignLength();
  return std::max(strip.bodyRight, metres * config.HorizontalFactor());
}

}  // namespace

KdResult<PlotLayout> ComputePlotLayout(const CVerticalData& profile, const CVerticalConfig& config) {
  const auto strip = ComputeSheetLayout(config, profile.route.GetRightLength());
  if (!strip) return strip.failure();

  const double length = StretchLength(config, strip->paper), end = ProfileEnd(profile, config, *strip);
  const double count = std::ceil((end - strip->bodyLeft) / length);
  if (!(length > 0 && count >= 1 && count <= kMaxSheets))
    return KdFailure{"图幅“" + config.sheetSize + "”容纳不下纵断面，请在竖曲线设置中调整图幅、比例尺或表头尺寸！"};

  const double vf = config.VerticalFactor();
  const double bottom = strip->innerFrame.minY, top = strip->innerFrame.maxY - vf * kFrameClearance;
  const double rightmost = end + vf * (config.bodyToFrame - kFrameClearance);
  const KdGeExtents header{strip->headerLeft, bottom, strip->headerRight, top};
  const KdGeVector3d toHeader = KdGeVector3d{kBindingMargin, strip->paper.margin + kTitleRise} * vf;
  const KdGeVector3d toBody = toHeader + kXAxis * (strip->bodyLeft - strip->innerFrame.minX);

  PlotLayout layout{.format = FormatOf(strip->paper), .frameScale = vf};
  for (int k = 0; k < count; ++k) {
    const KdGePoint3d frame{k * (strip->paper.height + kSheetGap) * vf}, start{strip->bodyLeft + k * length, bottom};
    const KdGeExtents stretch{start.x - (k == 0 ? vf * kRulerRoom : 0), bottom, std::min(start.x + length, rightmost),
                              top};
    layout.sheets.push_back({frame, {header, frame + toHeader - header.minPoint()}, {stretch, frame + toBody - start}});
  }
  return layout;
}
