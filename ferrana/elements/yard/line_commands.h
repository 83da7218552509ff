// The commands that draw yard lines and their buffer stops: plain entities on the current layer, without a record.
#pragma once

#include <optional>

#include "korvo/geometry/point.h"

void AddYardLine();
void CopyYardLine();
void AddYardBumper();
void AddYardBumper2();
void MoveYardPoint();

// The two prompts of a yard line or a link. Nothing for Esc, Enter and an absurd point.
std::optional<KdGePoint3d> AskYardStart();
std::optional<KdGePoint3d> AskYardEnd(const KdGePoint3d& start);
