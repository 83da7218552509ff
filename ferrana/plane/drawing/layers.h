// The layers that several drawings of a plan use. A layer that only one of them uses is declared beside it.
#pragma once

#include "ferrana/cadutil/tables.h"

inline constexpr int kCentreLineColor = KdColor::Green;

inline constexpr Layer kLineSpacingLayer{Str::LayerLineSpacing, KdColor::Magenta};
inline constexpr Layer kEndTextLayer{"线路端点文字", KdColor::Red};
inline constexpr Layer kEndLeaderLayer{"线路端点标注线", KdColor::Yellow};
inline constexpr Layer kCoordTextLayer{"点位置坐标注文字", KdColor::Yellow};
inline constexpr Layer kCoordLeaderLayer{"点位置标注线", KdColor::Yellow};
inline constexpr Layer kStakeLayer{"线路里程", KdColor::Red};
inline constexpr Layer kFeaturePointLayer{"曲线特征点标注", KdColor::Cyan};
inline constexpr Layer kNodeLayer{"交点", KdColor::Yellow};
inline constexpr Layer kNodeNameLayer{"交点名称", KdColor::Magenta};
inline constexpr Layer kCurveDataLayer{"交点标注", KdColor::Yellow};
