// The part of the drawing that the window shows. The view is kept in the database, and so is saved with it.
#pragma once

#include "korvo/database/database.h"
#include "korvo/editor/input.h"

// How far from the cursor a pick and a snap reach.
inline constexpr int kPickReachPixels = 5, kSnapReachPixels = 10;

// The active document's database; without a document, the working one.
KdDbDatabase* kdedShownDatabase();

// Always one that can be painted, whatever a file has stored.
KdDbView kdedCurrentView();
double kdedUnitsPerPixel();

// The point stays where it is on the screen. A factor above 1 brings the drawing nearer.
void kdedZoomAbout(const KdGePoint3d& point, double factor);
// A box without any size is brought to the middle.
void kdedZoomWindow(const KdGeExtents& box);
// An empty drawing gets the view of a new one.
void kdedZoomExtents();
