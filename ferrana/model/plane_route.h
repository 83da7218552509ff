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

#include "ferrana/model/plane_line.h"
#include "ferrana/model/profile_elements.h"

struct CPlaneRoute : CTQObject {
  // Leaves out what was drawn, and the switches for grid, polylines and azimuths.
  void CopyFrom(const CPlaneRoute& other);

  // The lines.

  bool HasLeftLine() const { return !left.nodes.empty(); }
  CPlaneLine& Line(PanelLineIndex index) { return index == PanelLineIndex::Left ? left : right; }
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
  // Prints a line for each crossover with an end that lies on no line. True when there is none.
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
