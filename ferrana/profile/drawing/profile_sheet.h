// What the drawers of a profile share: the sheet that they draw on, and a band's place in the table below the graph.
#pragma once

#include <string>
#include <vector>

#include "ferrana/cadutil/pen.h"
#include "ferrana/cadutil/side.h"
#include "ferrana/profile/model/vertical_config.h"

inline constexpr Layer kBandContentLayer{Str::LayerBandContent, KdColor::Cyan};

// The width factor of the figures in the bands.
inline constexpr double kNarrowText = 0.8;

inline constexpr TextAlign kMiddleOfText{KdTextHorzMode::Middle, KdTextVertMode::Middle};
inline constexpr TextAlign kRightOfBaseline{KdTextHorzMode::Right, KdTextVertMode::Baseline};

inline constexpr double kHundred = 100;  // metres between two marks of the chainage

// Made for one drawing of the profile. A drawer whose entities belong to an item takes `pen.For(item.drawnIds)`.
struct ProfileSheet {
  ProfileSheet(KdDbBlockTableRecord& block, const CVerticalConfig& config, KdDbObjectIdArray& sheetIds)
      : block(block), config(config), pen(block, sheetIds) {}

  // From metres along the profile. An elevation is its own Y.
  double X(double metres) const { return metres * hf; }
  KdGePoint3d At(const KdGePoint3d& inMetres) const { return {X(inMetres.x), inMetres.y, inMetres.z}; }
  // From millimetres on paper.
  double Paper(double millimetres) const { return millimetres * vf; }

  double BodyTextHeight() const { return Paper(config.bodyTextHeight); }
  double AnnotationHeight() const { return Paper(config.annotationTextHeight); }
  Pen BandPen() const { return pen.On(kBandContentLayer); }

  KdDbBlockTableRecord& block;
  const CVerticalConfig& config;
  const Pen pen;  // collects into the profile's `sheetIds`
  const double hf = config.HorizontalFactor(), vf = config.VerticalFactor();
};

// One row of the table. Its X are those of the graph above it.
struct BandPlace {
  double Middle() const { return bottom + height / 2; }
  double Top() const { return bottom + height; }

  Side side;  // of the line that the band shows
  double bottom, height;
};

// from, from + step, and so on as far as `to`. Empty for a step that is not positive, or that gives an absurd number.
std::vector<double> Graduation(double from, double to, double step);

// Rounded first, so that 199.999 reads 0.00 and not 100.00.
std::string MetresWithinHundred(double stake, int decimals);

// A figure that stands on the band's bottom line, just left of the sheet X that it belongs to, and reads upwards.
void DrawUprightFigure(const ProfileSheet& sheet, const Pen& pen, const BandPlace& band, double x, std::string figure);
