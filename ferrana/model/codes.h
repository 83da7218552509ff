// The codes that several kinds of record share. Their numbers are stored in drawings and must not change.
#pragma once

enum class LinePosition { WholeRoute = 1, Left = 2, Right = 3, StopLine = 6, TurnBackLine = 7 };

constexpr bool IsMainLine(LinePosition line) { return line == LinePosition::Left || line == LinePosition::Right; }
constexpr bool IsAssistLine(LinePosition line) {
  return line == LinePosition::StopLine || line == LinePosition::TurnBackLine;
}

// A route's line as the plane-line panel lists it.
enum class PanelLineIndex { None = -1, Right = 0, Left = 1 };

enum class DesignType { Existing = 0, Designed = 1 };

// What a list editor shows, or what a double-click has hit.
enum class ElementKind {
  None = 0,
  LeftLine = 2,
  RightLine = 3,
  Platform = 4,
  Crossover = 5,
  StopLine = 6,
  TurnBackLine = 7,
  Bridge = 8,
  FieldChain = 9,
  OfficeChain = 10,
  Contact = 11,
  GroundLine = 12,
  Pipe = 13,
  ParallelPipe = 14,
  PileFoundation = 15,
  StructLowerLimit = 16,
  StructUpperLimit = 17,
  ConstructionMethod = 18,
  ControlPoint = 19,
  RoadRiver = 20,
  AlignmentPoint = 21,
  YardLink = 22,
  StakeAddition = 23,
  StakeAdditionCoordinates = 24,
  Hole = 25,
  Pier = 26,
  OffsetPoint = 27,
  PlainTable = 28,
};
