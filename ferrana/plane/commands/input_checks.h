// Keeps absurd numbers out of the alignment. Each check has told the user why when it answers false.
#pragma once

#include <optional>

#include "ferrana/cadutil/strings.h"
#include "korvo/geometry/point.h"

bool CheckPosition(const KdGePoint3d& position);
bool CheckStake(double stake);
bool CheckCurve(double radius, double l1, double l2);

// Asks for a point in plan until one passes the check. Nothing for Esc and Enter.
std::optional<KdGePoint3d> AskPosition(Str prompt);
