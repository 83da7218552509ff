// Asking for a point that must hit the alignment. At the zoom of a whole line a pixel is metres wide and the line is
// crowded with ticks and leaders, so the cursor is led to what the command is about to look for.
#pragma once

#include <optional>
#include <string_view>

#include "ferrana/model/plane_route.h"
#include "korvo/editor/input.h"
#include "korvo/editor/snap_target.h"

// The points of every line; those of one line.
KdEdInput<KdGePoint3d> AskNodePoint(std::string_view prompt);
KdEdInput<KdGePoint3d> AskNodePoint(std::string_view prompt, const CPlaneLine& line);

// The centre lines and sidings of every route.
KdEdSnapTarget AimAtTracks();
KdEdInput<KdGePoint3d> AskTrackPoint(std::string_view prompt);

KdEdInput<KdGePoint3d> AskRightLinePoint(std::string_view prompt, const CPlaneRoute& route,
                                         std::optional<KdGePoint3d> base = {});
