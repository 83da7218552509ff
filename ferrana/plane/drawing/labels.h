// The labels that the drawings of a plan share: chainage texts, a leader with two texts, the coordinates of a point,
// and the tick of a chainage query.
#pragma once

#include <string>

#include "ferrana/cadutil/pen.h"
#include "ferrana/cadutil/side.h"
#include "ferrana/model/plane_config.h"
#include "ferrana/model/plane_route.h"

inline constexpr int kStakeDecimals = 3;

// What the settings put before the numbers of the line on that side: 左 or 右.
const std::string& MarkOf(const CPlaneConfig& config, Side side);
// The side's mark, its line's prefix and the chainage: 右SSK1+212.345.
std::string FormatLineStakeText(const CPlaneRoute& route, const CPlaneConfig& config, Side side, double stake,
                                int decimals = kStakeDecimals);
// What follows a broken chain, whose `difference` is before minus after: =右SSK1+200.000 长链12.345m.
std::string FormatBrokenChainText(const CPlaneRoute& route, const CPlaneConfig& config, Side side, double stakeAfter,
                                  double difference);
// Surveyors call north X and east Y: X-3012345.6700, Y-500123.4000.
std::string FormatNorthing(const KdGePoint3d& point, const CPlaneConfig& config);
std::string FormatEasting(const KdGePoint3d& point, const CPlaneConfig& config);

// For a text that runs away from a line on that side, laid out to read towards the line's left on both; the pen turns
// it where that would read upside down.
TextLayout OutwardLayout(const KdGeVector3d& direction, Side side, double height);

// A leader square to a line, with a text above its middle and one below. An empty text is left out.
//
//   DrawLeaderLabel({Pen(contact.drawnIds), kLeaderLayer, kTextLayer}, line.centreLine, point,
//                   {.side = Side::Right, .length = 30 * scale, .above = {name, h1}, .below = {stake, h2}});
struct Leader {
  struct Caption {
    std::string text;
    double height;
  };

  Side side;
  double length;
  Caption above, below;
};
void DrawLeaderText(const LabelPens& pens, const KdGePoint3d& point, const KdGeVector3d& direction,
                    const Leader& leader);
// At a point of the centre line.
void DrawLeaderLabel(const LabelPens& pens, const KdGeCurve& centreLine, const KdGePoint3d& point,
                     const Leader& leader);

// Which way the leader of a coordinate label leaves its point, seen along the line.
enum class CoordLabelMode { BackLeft = 0, BackRight = 1, AheadLeft = 2, AheadRight = 3 };

// A bent leader with "X-" (north) above its second leg and "Y-" (east) below.
void DrawCoordLabel(const LabelPens& pens, const CPlaneConfig& config, const KdGePoint3d& point,
                    const KdGeVector3d& direction, CoordLabelMode mode);
// The same worked out first and drawn later, for labels that are worked out on several threads.
struct CoordLabel {
  KdGePoint3d point, knee, end;
  std::string north, east;
  KdGePoint3d northAt, eastAt;
  TextLayout layout;
};
CoordLabel SketchCoordLabel(const CPlaneConfig& config, const KdGePoint3d& point, const KdGeVector3d& direction,
                            CoordLabelMode mode);
CoordLabel SketchCoordLabelAt(const CPlaneConfig& config, const KdGeCurve& centreLine, const KdGePoint3d& point,
                              CoordLabelMode mode);
void DrawCoordLabel(const LabelPens& pens, const CoordLabel& label);
void DraftCoordLabel(Drafts& drafts, std::size_t linePen, std::size_t textPen, CoordLabel label);
// At a point of the centre line.
void DrawCoordLabelAt(const LabelPens& pens, const CPlaneConfig& config, const KdGeCurve& centreLine,
                      const KdGePoint3d& point, CoordLabelMode mode);

// Marks a point of the route's line on that side, in place of the last mark on that line.
void DrawStakeQueryLabel(CPlaneRoute& route, const CPlaneConfig& config, Side side, const KdGePoint3d& point);
