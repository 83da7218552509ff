#pragma once

#include "korvo/editor/input.h"

inline constexpr int kAllSnaps = KdSnap::End | KdSnap::Intersection | KdSnap::Nearest;

// Gives every system variable the value that it has when the program starts.
void kdedResetVars();
