// The "PlaneCfg" entry: the design and drawing settings of a plan. Sizes of texts and marks are paper millimetres at
// 1:1000; the getters give them in drawing units.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "ferrana/model/db_object.h"
#include "ferrana/model/section.h"

enum class DesignStage { PreFeasibility = 0, Preliminary = 1, Technical = 2, Construction = 3 };
enum class RailwayClass { Metro = 0, I = 1, II = 2, III = 3, LocalI = 4, LocalII = 5, LocalIII = 6 };
enum class BlockSystem { SemiAutomatic = 0, Automatic = 1, Token = 2 };
enum class Traction { Electric = 0, Diesel = 1, Maglev = 2 };
enum class VehicleType { A = 0, B = 1, C = 2 };
enum class NodeNumbering { Sequential = 0, Paired = 1 };
enum class NodeLabelStyle { Norwick = 0, Swapped = 1 };
enum class CurveLabelPosition { Outside = 0, Left = 1, Inside = 2, Right = 3 };
enum class NodeCoordinatePlacement { AfterCurveData = 0, OnLeader = 1 };

// The shortest transition curves, by radius and speed. The header is "R\V" and the speeds in km/h; a row is a radius
// and a length for each speed, empty where there is none. The rows run from the largest radius to the smallest.
struct RVTable {
  std::vector<std::string> header;
  std::vector<std::vector<std::string>> rows;
};

// A point of the drawing whose place on the globe is known, in degrees.
struct MapPoint {
  KdGePoint3d point;
  double longitude = 0, latitude = 0;
};

class CPlaneConfig final : public CTQDbObject {
 public:
  static constexpr std::string_view kClassName = "CPlaneConfig";
  static void RegisterClass();

  CPlaneConfig();
  // All but the reserved fields.
  void CopyFrom(const CPlaneConfig& other);

  std::string_view isA() const override { return kClassName; }
  ErrorStatus ReadDwgFields(KdDbReadFiler& filer) override;
  void WriteDwgFields(KdDbWriteFiler& filer) const override;

  // Fills in the standard table.
  void InitRVTable();
  // What the table objects to; empty when the value passes.
  std::string CheckRadius(int radius) const;
  std::string CheckTransitionLength(int radius, double length) const;

  // Drawing units to a paper millimetre: 1 at 1:1000, 0.5 at 1:500.
  double ScaleFactor() const;
  double GetTextHeight() const { return ScaleFactor() * textHeight; }
  double GetDigitHeight() const { return ScaleFactor() * digitHeight; }
  double GetEndLabelLength() const { return ScaleFactor() * endLabelLength; }
  double GetChainLabelLength() const { return ScaleFactor() * chainLabelLength; }
  double GetSpacingLabelLength() const { return ScaleFactor() * spacingLabelLength; }
  double GetHundredMarkLength() const { return ScaleFactor() * hundredMarkLength; }
  double GetNodeCircleRadius() const { return ScaleFactor() * nodeCircleRadius; }
  double GetCurveLabelOffset() const { return ScaleFactor() * curveLabelOffset; }

  // The basis of the design.
  DesignStage designStage = DesignStage::Technical;
  RailwayClass railwayClass = RailwayClass::Metro;
  BlockSystem blockSystem = BlockSystem::Automatic;
  Traction traction = Traction::Electric;
  VehicleType vehicleType = VehicleType::A;
  std::string scale = "1:1000", sheetSize = "A2";
  double maxSpeed = 100;  // km/h
  RVTable rvTable;

  // Limits and distances, in metres.
  double minCurveLength = 20, minRadius = 200, minIntermediateStraight = 20, minLineSpacing = 4;
  double hundredMarkSpacing = 100, stationToLineSpacing = 1.5;

  // What new lines, points and stations start with.
  double defaultLineSpacing = 5;
  int defaultRadius = 300;
  double defaultTransitionLength = 40;
  double platformLength = 140;

  // How chainages are kept.
  bool separateFieldChains = false;  // the left line has a list of its own
  bool leftExtraChains = true;
  bool keepElementsInPlace = true;  // when the line changes, stations and sidings keep their place, not their chainage

  // What the labels say.
  bool labelHyYh = true, labelCurveCoordinates = true, kilometresAtFeaturePoints = false;
  bool squaresForReverseCurves = true, stripTrailingZeros = false, hatchStations = true;
  std::string leftMark, rightMark;  // before the chainages and point names of either line
  std::string azimuthMark = "Aj-";
  NodeNumbering nodeNumbering = NodeNumbering::Paired;
  NodeLabelStyle nodeLabelStyle = NodeLabelStyle::Norwick;
  CurveLabelPosition curveLabelPosition = CurveLabelPosition::Outside;
  NodeCoordinatePlacement nodeCoordinatePlacement = NodeCoordinatePlacement::OnLeader;
  int radiusDecimals = 0, deflectionDecimals = 1, curveDecimals = 3, coordinateDecimals = 4;
  int featurePointDecimals = 3, stationSpacingDecimals = 3;

  // Sizes on paper.
  double textHeight = 3, digitHeight = 2.5;
  double stationNameHeight = 4, neighbourNameHeight = 3.5, stationStakeHeight = 4;
  double turnoutCentreLength = 2, turnoutLabelLength = 30;
  double endLabelLength = 45, chainLabelLength = 60, spacingLabelLength = 18, hundredMarkLength = 2.5;
  double nodeLineWidth = -1, nodeTextHeight = 2.5, nodeCircleRadius = 1;
  double curveLabelLineWidth = -1, curveLabelTextHeight = 2.5;
  double featureLabelLength = 30, curveLabelOffset = 35;
  double assistLength1 = 2, assistLength2 = 4, assistLength3 = 6;  // the end marks of stop and turn-back lines
  double sidingLineWidth = 0.5, bridgeLineWidth = 0.5;

  MapPoint mapLowerLeft, mapUpperRight;

  // Filed, and otherwise unused.
  bool keptFlag = false;
  std::uint16_t keptNodeNumber = 256, keptCurveNumber = 2;
  ReservedFields reserved;

 private:
  // A drawing asks for the factor of every text and mark; it is worked out again only when the scale has changed.
  mutable std::string factorScale_;
  mutable double factor_ = 0;
};
