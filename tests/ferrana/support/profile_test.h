// The fixtures of the profile: a bare sheet for the drawers, and a project at the real window for commands and panels.
#pragma once

#include <filesystem>
#include <vector>

#include "ferrana/profile/model/vertical_servers.h"
#include "tests/ferrana/support/ferrana_test.h"
#include "tests/ferrana/support/plan_test.h"

struct GradePointAt {
  double x, y;  // metres from the start of the line; the elevation
  int radius = 0;
};

// Those of the working drawing, open for write until the end of the statement: ProfileSettings()->maxGrade = 30;
inline CVerticalDataSvr Profile() { return CVerticalDataSvr(OpenMode::Write); }
inline CVerticalConfigSvr ProfileSettings() { return CVerticalConfigSvr(OpenMode::Write, nullptr, IfMissing::Create); }

// Makes these the own grade line of the working drawing's profile, and redraws it.
void LayGrades(const std::vector<GradePointAt>& points);
// A copy of the points of that line.
std::vector<CVerticalNode> GradePoints();

// By their chainages and elevations.
std::vector<CGroundLine> GroundThrough(const std::vector<std::pair<double, double>>& points);

// Without a window or a document.
class ProfileSheetTest : public PlanTest {
 protected:
  // Turns the working drawing into a profile of this route, which is updated first. Nothing is drawn.
  void StartProfile(CPlaneRoute route, Side side = Side::Right);
};

class ProfileTest : public FerranaTest {
 protected:
  // Saves a plan with this route as PlanFile(), and creates the profile of one of its lines. Both drawings are then
  // open, and the profile is the current one.
  void StartProfile(CPlaneRoute route, Side side = Side::Right);
  // Only the plan.
  void StartSavedPlan(CPlaneRoute route);

  // Their folder's name holds "_" and ".".
  std::filesystem::path PlanFile() const { return folder_ / "metro_v1.2" / "plan.dxf"; }
  std::filesystem::path ProfileFile(Side side = Side::Right) const;
};
