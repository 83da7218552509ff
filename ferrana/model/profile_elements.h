// The items of a profile, and the ground points that a route keeps for its lines. Lengths and elevations are metres.
#pragma once

#include <string>
#include <vector>

#include "ferrana/model/codes.h"
#include "ferrana/model/section.h"

// A ground elevation that was picked from a survey drawing.
struct CElevData : ElementRecord<CElevData> {
  // The other's samples are appended to this record's.
  void CopyFrom(const CElevData& other);
  // Marks the point and its samples in the working drawing, adds the marks to `ids`, and gives the area to show.
  KdGeExtents DrawMarkers(KdDbObjectIdArray& ids) const;

  double x = 0, y = 0, elevation = 0;
  std::string text;                  // from which the elevation was read
  std::vector<KdGePoint3d> samples;  // from which it was interpolated
};

// The part of a pipe whose elevation is given.
enum class PipeElevPos { Bottom = 0, Top = 1, Centre = 2 };

// A pipeline that crosses the line.
struct CEPipe : ElementRecord<CEPipe> {
  std::string type, material;
  double depth = 0, elevation = 0;
  PipeElevPos elevationPos = PipeElevPos::Bottom;
};

// A pipeline that runs along the line.
struct CParallelEPipe : ElementRecord<CParallelEPipe> {
  double endStake = 0, endMark = 0;
  std::string type, material;
  double startDepth = 0, startElevation = 0, endDepth = 0, endElevation = 0;
  PipeElevPos elevationPos = PipeElevPos::Bottom;
  double height = 0;
  double offset = 0;  // sideways from the line
};

// A pile foundation.
struct CStakeBase : ElementRecord<CStakeBase> {
  double topElevation = 0, bottomElevation = 0;
  int pileCount = 0;
  double spacing = 0;
};

// A stretch that is built by one method.
struct CConstructionMethod : ElementRecord<CConstructionMethod> {
  double endStake = 0;
  std::string method;
};

struct CControlPoint : ElementRecord<CControlPoint> {
  double elevation = 0;
  std::string note;
  double requiredRailElevation = 0;
};

enum class GroundControlType {
  None = 0,
  StationEntrance = 1,
  StationExit = 2,
  OnBridge = 3,
  OnLevelCrossing = 4,
  OnTunnel = 5,
  ControlPoint = 6,
};

// A point of the profile's ground line.
struct CGroundLine : ElementRecord<CGroundLine> {
  double elevation = 0;
  GroundControlType controlType = GroundControlType::None;
};

// A point of the structure's upper or lower limit.
struct CStructLimited : ElementRecord<CStructLimited> {
  double heightDifference = 0;  // from the design line
};

// A road or a river that crosses the line.
struct CRoadRiver : ElementRecord<CRoadRiver> {
  DesignType designType = DesignType::Existing;
};
