// A route: its right line, on double track a left line, and the elements along them. The members that draw are
// defined with the plan drawing.
#pragma once

#include <array>
#include <optional>
#include <ranges>
#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "ferrana/model/chainage.h"
#include "ferrana/model/plane_line.h"
#include "ferrana/model/profile_elements.h"

// Inside the route update an element may take its chainage again from the place where it was last drawn, as the
// settings say. Right after it was added or edited, its stored chainage holds.
enum class ElementDrawMode { RouteUpdate = 0, Edited = 1 };

// The foot of a point on a tangent of a line, and the unit direction of that tangent.
struct TangentFoot {
  KdGePoint3d point;
  KdGeVector3d direction;
};

// The distances from a station's centre to those of its neighbours, or to the line's ends where it has none.
struct PlatformSpacing {
  double toPrevious, toNext;
};

struct CPlaneRoute : CTQObject {
  // Leaves out what was drawn, and the switches for grid, polylines and azimuths.
  void CopyFrom(const CPlaneRoute& other);

  // The lines.

  bool HasLeftLine() const { return !left.nodes.empty(); }
  CPlaneLine& Line(PanelLineIndex index) { return index == PanelLineIndex::Left ? left : right; }
  CPlaneLine& Line(Side side) { return side == Side::Left ? left : right; }
  const CPlaneLine& Line(Side side) const { return side == Side::Left ? left : right; }
  // The right line stands in for a left line without points.
  CPlaneLine& ShownLine(PanelLineIndex index) { return HasLeftLine() ? Line(index) : right; }
  // Tells both lines the route's name and their side.
  void NameLines();
  // Offsets the right line by one spacing for each of its segments, 5 m where the list ends. False, with nothing
  // changed, when there is a left line already or no right line.
  bool CreateLeftLine(std::span<const double> spacings);
  // The left line takes the place of a deleted right line.
  void DeleteLine(PanelLineIndex index);
  // Erases all that was drawn for the route and removes its elements. The lines' points and the ground points stay.
  void RemoveAll();
  bool IsPosOnLines(const KdGePoint3d& point) const;
  // Where a point that lies within Alignment::kOnLine of the line lies on its centre line: the point of the centre
  // line at the chainage of its foot. Every command that asks for a point on a line takes that place.
  std::optional<KdGePoint3d> PlaceOnLine(Side side, const KdGePoint3d& point) const;

  // Chainage and position, along the centre lines of the last update. None for a point off the line, a chainage beyond
  // its ends and a line without length. `afterChain` is an element's chainage mark.

  // The left line counts its own field chains or the shared ones, as the settings say, and its points' office chains.
  std::vector<CBrokenChain>& FieldChains(Side side, const CPlaneConfig& config);
  const std::vector<CBrokenChain>& FieldChains(Side side, const CPlaneConfig& config) const;
  // Keep one of these for a run of lookups: each of the functions further down sorts the chains anew.
  LineChainage RightChainage() const;
  LineChainage LeftChainage(const CPlaneConfig& config, const CBrokenChain* without = nullptr) const;
  LineChainage ChainageOf(Side side, const CPlaneConfig& config) const;

  std::optional<double> GetRightStakeByPos(const KdGePoint3d& point) const;
  std::optional<double> GetLeftStakeByPos(const CPlaneConfig& config, const KdGePoint3d& point) const;
  std::optional<double> GetLeftStakeByPosEx(const CPlaneConfig& config, const KdGePoint3d& point,
                                            const CBrokenChain* without) const;
  // Of any point: at the left line's closest point; at the foot on the right line or on its end tangents.
  std::optional<double> GetLeftStakeByNearPos(const CPlaneConfig& config, const KdGePoint3d& point) const;
  std::optional<double> GetStakeByProjection(const KdGePoint3d& point) const;
  std::optional<double> GetLeftStakeByRightStake(const CPlaneConfig& config, double rightStake) const;
  // Metres from the start of one of the lines to a place that is given by the right line's chainage, as stations are:
  // on the left line, where the perpendicular through that place meets it.
  std::optional<double> DistanceAtRightStake(double stake, bool afterChain, Side side) const;

  std::optional<double> GetRightDistByStake(double stake, bool afterChain) const;
  std::optional<double> GetLeftDistByStake(const CPlaneConfig& config, double stake, bool afterChain) const;
  std::optional<KdGePoint3d> GetRightPosByStake(double stake, bool afterChain) const;
  std::optional<KdGePoint3d> GetLeftPosByStake(const CPlaneConfig& config, double stake, bool afterChain) const;
  // Follows the end tangents beyond the ends.
  std::optional<KdGePoint3d> GetRightPosByStakeExt(double stake, bool afterChain) const;

  // By the tangent at the right line's closest point.
  std::optional<TangentFoot> GetRightNearPos(const KdGePoint3d& point) const;
  std::optional<KdGeVector3d> GetRightDirAtNearPos(const KdGePoint3d& point) const;

  double GetRightLength() const { return right.centreLine.length(); }
  double GetLeftLength() const { return left.centreLine.length(); }
  std::optional<double> GetRightEndStake() const;
  std::optional<double> GetLeftEndStake(const CPlaneConfig& config) const;

  // Of one of the route's stations, along one of its lines. The first one's counts from the start of the line.
  std::optional<PlatformSpacing> GetPlatformSpacing(const CPlatform& platform, Side side) const;

  // Drawing, into the working database.

  // Recomputes the route and draws all of it anew. Every command that changes a line ends with it.
  void UpdateRoute();
  // Its steps. The stakes include the broken chains and the ends of the lines, and place the office chains.
  void DrawStakes(const CPlaneConfig& config);
  void DrawRightLineStakes(const CPlaneConfig& config);
  void DrawLeftLineStakes(const CPlaneConfig& config);
  void DrawFeaturePoints(const CPlaneConfig& config);
  void DrawLineSpacing(const CPlaneConfig& config);
  // These two only erase while their switch is off.
  void DrawAzimuths(const CPlaneConfig& config);
  void DrawGrid(const CPlaneConfig& config);
  // Each erases the elements of its kind and draws them anew.
  void DrawBridges(ElementDrawMode mode);
  void DrawPlatforms(ElementDrawMode mode);
  void DrawAssistLines(ElementDrawMode mode);
  void DrawCrossovers(ElementDrawMode mode);
  void DrawContacts(ElementDrawMode mode);

  // Marks that the designer asks for: a tick, which replaces the line's last one, and a dimension that stays.
  void DimRightPosByStake(const CPlaneConfig& config, double stake, bool afterChain);
  void DimLeftPosByStake(const CPlaneConfig& config, double stake, bool afterChain);
  void DrawStakeDimAtPos(const CPlaneConfig& config, const KdGePoint3d& point) const;

  // Stop and turn-back lines, and the crossovers that join them. Of several lines that match, the last is found.

  auto AssistLines() { return std::array{std::span(stopLines), std::span(turnBackLines)} | std::views::join; }
  auto AssistLines() const { return std::array{std::span(stopLines), std::span(turnBackLines)} | std::views::join; }
  CAssistLine* FindAssistLineByCode(std::string_view code);
  std::optional<KdDbObjectId> GetAssistLineIdByCode(std::string_view code) const;
  std::optional<std::string> GetAssistLineCodeById(KdDbObjectId lineId) const;
  // By a line other than `line`, which is told by its address.
  bool IsAssistLineCodeUsed(const CAssistLine& line, std::string_view code) const;
  // Both make the crossovers follow the new code. The automatic one is like TC600左5, with "_1" until it is unique.
  void MakeAssistLineCode(CAssistLine& line);
  void RenameAssistLine(CAssistLine& line, std::string newCode);
  bool ReplaceCrossoverLineCode(std::string_view oldCode, std::string_view newCode);
  // Where a crossover joins such a line by a curve: moves the line's end to the crossover, or the crossover to it.
  void AttachCrossoversToAssistLines();
  void UpdateCrossoverStakes();
  void UpdateAssistLineEndTypes();
  // Points the crossovers that join `line` towards the lines at their other ends, after the line has changed sides.
  void AimCrossoversAt(const CAssistLine& line);
  // Prints a line for each crossover that does not join its two lines: an end lies elsewhere, or it runs away from the
  // line that it should reach. True when there is none.
  bool CheckCrossovers() const;

  std::string name;
  int kind = 0;  // filed, and otherwise unused
  CPlaneLine right, left;

  std::vector<CBridge> bridges;
  std::vector<CPlatform> platforms;
  std::vector<CCrossover> crossovers;
  std::vector<CAssistLine> stopLines, turnBackLines;
  // The first list serves both lines, unless the settings keep the left line's field chains apart.
  std::vector<CBrokenChain> fieldChains, leftFieldChains;
  std::vector<CContact> contacts;
  std::vector<CSection> stakeAdditions;
  std::vector<COffsetPoint> holes, piers;
  std::vector<CElevData> leftGroundPoints, rightGroundPoints;

  bool showGrid = false, showPolylines = false, showAzimuths = false;
  KdDbObjectIdArray gridIds, azimuthIds;
  KdDbObjectId rightQueryTickId, leftQueryTickId;  // of the last chainage query on either line
  KdDbObjectIdArray drawnIds;                      // stakes and the other labels of the route as a whole
};
