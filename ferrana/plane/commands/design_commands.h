// The design tools, which shape a part of a line to given measures, and the check of the whole plan.
#pragma once

void PlaneLineSpace();
void PlaneCheck();
void ReverseCurve();
void BellDesign();
void ConcentriCircles();
