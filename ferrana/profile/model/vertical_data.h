// The profile of one line of a route: the entry "LeftVertical" or "RightVertical" of a drawing of its own. It keeps
// copies of what it needs from the plan and from the other line's profile, so that it can be drawn and queried alone.
#pragma once

#include <filesystem>
#include <optional>
#include <vector>

#include "ferrana/model/data_dictionary.h"
#include "ferrana/model/plane_config.h"
#include "ferrana/model/plane_route.h"
#include "ferrana/profile/model/vertical_config.h"
#include "ferrana/profile/model/vertical_item.h"
#include "ferrana/profile/model/vertical_line.h"

class KdDbBlockTableRecord;
struct BandPlace;
struct ProfileSheet;

// How a place along the profile is given: in metres from the line's start, or as an X on the sheet.
enum class Abscissa { Metres, SheetX };

enum class StructLimit { Upper, Lower };

constexpr DataKind ProfileKind(Side side) {
  return side == Side::Left ? DataKind::LeftVertical : DataKind::RightVertical;
}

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
  // The two are inverse: both go through the line's chains. They count on in plain metres beyond the line's ends.
  // GetStakeBySheetX gives 0 when the route has no such line.
  double GetStakeBySheetX(double x, Abscissa unit, const CVerticalConfig& config, Side side) const;
  double GetSheetXByStake(MarkedStake stake, Abscissa unit, const CVerticalConfig& config, Side side) const;
  // In metres along the own line: a station, which is given by the right line's chainage.
  std::optional<double> MetresAtStation(const CPlatform& station) const;
  // Of the own line: with its vertical curves, and along its straight grades.
  std::optional<double> GetRailElevBySheetX(double sheetX) const;
  std::optional<double> GetDesignElevBySheetX(double sheetX, const CVerticalConfig& config) const;
  // In metres along the profile: the length of the own line.
  double DesignLength() const;

  // The other drawings of the route, open or not, which are found by the file name of this one's document. Both print
  // what they could not do.

  // Copies the settings, the route and its ground points from the plan, and the other line's grades from its profile.
  // False when the route was not found, and the old copy stays.
  bool UpdateFromPlane();
  // The same for a profile that is in no document, and is to be saved as `file`.
  bool UpdateFromPlane(const std::filesystem::path& file);
  // Makes the ground line the plan's ground points. An open plan is left unsaved; a closed one is saved if it changed.
  void SaveGroundToPlane() const;

  // Drawing, which also settles the own grade line and stores what it computes on the points. The profile must be open
  // for write.

  // Erases the sheet and draws it anew. False outside a database, and when Draw fails.
  bool Redraw();
  void EraseEntities();
  // False, with the reason printed and nothing drawn, when the settings name no paper size.
  bool Draw(KdDbBlockTableRecord& block);

  // Its steps: the graph,
  void DrawGrid(const ProfileSheet& sheet) const;
  void DrawRuler(const ProfileSheet& sheet) const;
  void DrawGradeLine(const ProfileSheet& sheet);
  // the contents of the bands,
  void DrawRailElevBand(const ProfileSheet& sheet, const BandPlace& band) const;
  void DrawStakeMarkBand(const ProfileSheet& sheet, const BandPlace& band) const;
  void DrawCurveBand(const ProfileSheet& sheet, const BandPlace& band) const;
  void DrawDesignElevBand(const ProfileSheet& sheet, const BandPlace& band) const;
  void DrawGradeBand(const ProfileSheet& sheet, const BandPlace& band) const;
  void DrawStationBand(const ProfileSheet& sheet, const BandPlace& band) const;
  void DrawPlaneCurveBand(const ProfileSheet& sheet, const BandPlace& band) const;
  void DrawStakeBand(const ProfileSheet& sheet, const BandPlace& band) const;
  void DrawGroundElevBand(const ProfileSheet& sheet, const BandPlace& band) const;
  void DrawConstructionMethodBand(const ProfileSheet& sheet, const BandPlace& band);
  // the marks that stand on the table,
  void DrawStartEnd(const ProfileSheet& sheet, double tableTop) const;
  void DrawInterBC(const ProfileSheet& sheet, double tableTop) const;
  void DrawOuterBC(const ProfileSheet& sheet, double tableTop) const;
  // and what lies along the line. Passages, roads and stations stand on the ground line, so that comes first.
  void DrawGroundLine(const ProfileSheet& sheet);
  void DrawStructLimitLine(const ProfileSheet& sheet, StructLimit limit);
  void DrawContacts(const ProfileSheet& sheet);
  void DrawRoadRivers(const ProfileSheet& sheet);
  void DrawStakeBases(const ProfileSheet& sheet);
  void DrawControlPoints(const ProfileSheet& sheet);
  void DrawEPipes(const ProfileSheet& sheet);
  void DrawParallelEPipes(const ProfileSheet& sheet);
  void DrawPlatforms(const ProfileSheet& sheet) const;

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
