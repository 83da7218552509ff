/*
 * Turns numbers into the graduations and the figures that the drawers of grid, ruler and bands
 * share, and keeps no state.
 */
#include "ferrana/profile/drawing/profile_sheet.h"

#include "ferrana/cadutil/number_text.h"
#include "ferrana/cadutil/steps.h"

std::vector<double> Graduation(double from, double to, double step) {
  return StepsBetween(from, to, step).value_or(std::vector<double>());
}

std::string MetresWithinHundred(double stake, int decimals) {
  return FormatFixed(std::fmod(RoundToDecimals(decimals, stake), kHundred), decimals);
}

void DrawUprightFigure(const ProfileSheet& sheet, const Pen& pen, const BandPlace& band, double x, std::string figure) {
  const double height = sheet.BodyTextHeight();
  // The anchor is the text's middle line, so the figure keeps half its height clear of x.
  pen.Text(std::move(figure), {x - height, band.bottom + height / 5},
           {.height = height, .align = TextAlign::LeftMiddle, .rotation = kHalfPi, .widthFactor = kNarrowText});
}
