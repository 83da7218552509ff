// The profile of one line of a route: the entry "LeftVertical" or "RightVertical" of a drawing of its own. It keeps
// copies of what it needs from the plan and from the other line's profile, so that it can be drawn and queried alone.
#pragma once

#include <optional>
#include <vector>

#include "ferrana/model/data_dictionary.h"
#include "ferrana/model/plane_config.h"
#include "ferrana/model/plane_route.h"
#include "ferrana/profile/model/vertical_config.h"
#include "ferrana/profile/model/vertical_item.h"
#include "ferrana/profile/model/vertical_line.h"

// How a place along the profile is given: in metres from the line's start, or as an X on the sheet.
enum class Abscissa { Metres, SheetX };

class CVerticalData final : public CTQDbObject {
 public:
  static constexpr std::string_view kClassName = "CVerticalData";
  static void RegisterClass();

  // A left or a right profile starts with the default bands.
  explicit CVerticalData(DataKind kind = DataKind::None);

  std::string_view isA() const override { return kClassName; }
  ErrorStatus ReadDwgFields(KdDbReadFiler& filer) override;
  void WriteDwgFields(KdDbWriteFiler& filer) const override;

  // The line that is designed here: the right one, unless this is a left profile.
  Side OwnSide() const { return kind == DataKind::LeftVertical ? Side::Left : Side::Right; }
  CVerticalLine& Line(Side side) { return side == Side::Left ? left : right; }
  const CVerticalLine& Line(Side side) const { return side == Side::Left ? left : right; }
  CVerticalLine& OwnLine() { return Line(OwnSide()); }
  const CVerticalLine& OwnLine() const { return Line(OwnSide()); }

  // Between the sheet and the route.

  // Keep it for a run of lookups: its StakeAtDistance takes metres along the profile.
  LineChainage ChainageOf(Side side) const { return route.ChainageOf(side, planeConfig); }
  // Counts on in plain metres beyond the line's ends. 0 when the route has no such line.
  double GetStakeBySheetX(double x, Abscissa unit, const CVerticalConfig& config, Side side) const;
  // Takes no account of broken chains.
  double GetSheetXByStake(double stake, Abscissa unit, const CVerticalConfig& config, Side side) const;
  // Of the own line: with its vertical curves, and along its straight grades.
  std::optional<double> GetRailElevBySheetX(double sheetX) const;
  std::optional<double> GetDesignElevBySheetX(double sheetX, const CVerticalConfig& config) const;

  DataKind kind;
  CVerticalLine left, right;
  CPlaneConfig planeConfig;
  CPlaneRoute route;
  std::vector<CVerticalItem> bands;  // from the bottom up

  std::vector<CGroundLine> groundPoints;
  std::vector<CEPipe> pipes;
  std::vector<CParallelEPipe> parallelPipes;
  std::vector<CStakeBase> pileFoundations;
  std::vector<CStructLimited> upperLimits, lowerLimits;
  std::vector<CConstructionMethod> constructionMethods;
  std::vector<CControlPoint> controlPoints;
  std::vector<CRoadRiver> roadsAndRivers;

  KdGeCurve groundPolyline;  // in sheet coordinates, as last drawn
  KdDbObjectIdArray groundLineIds, upperLimitIds, lowerLimitIds;
  KdDbObjectIdArray sheetIds;  // all else that no item owns
};
