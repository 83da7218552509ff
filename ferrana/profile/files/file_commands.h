// The commands that lead from a plan to the profiles of its lines, between the two profiles, and back.
#pragma once

// In a plan, for the route that is selected in the plane-line panel; the first takes the selected line too.
void CreateVerticalLine();
void CreateVerticalRightLine();
void CreateVerticalLeftLine();

// In a profile.
void OpenPlaneLine();
void OpenVerticalRightLine();
void OpenVerticalLeftLine();
