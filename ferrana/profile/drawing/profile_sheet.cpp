#include "ferrana/profile/drawing/profile_sheet.h"

void DrawUprightFigure(const ProfileSheet& sheet, const Pen& pen, const BandPlace& band, double x, std::string figure) {
  const double height = sheet.BodyTextHeight();
  pen.Text(std::move(figure), {x - height, band.bottom + height / 5},
           {.height = height, .align = TextAlign::LeftMiddle, .rotation = kPi / 2, .widthFactor = kNarrowText});
}
