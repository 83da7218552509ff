// The track that joins two yard lines: a turnout leg and an arc at either line, and a straight between the arcs.
#pragma once

#include <array>
#include <cstddef>
#include <string>

#include "ferrana/model/section.h"

// "Inner" is a point inside a yard line, "End" one of its ends.
enum class YardLinkKind {
  LinkInnerInner = 0,
  LinkEndEnd = 1,
  LinkInnerEnd = 2,
  ShortLinkInnerInner = 3,
  ShortLinkEndEnd = 4,
  ShortLinkInnerEnd = 5,
  CrossoverLink = 6,
  ShortCrossoverLink = 7,
};

// The entities of a link, from the first yard line to the second. An arc's end mark is a line and a bar.
enum class YardSlot {
  FirstLine,
  Leg1,
  TurnoutMark1,
  Arc1,
  Arc1FirstMark,
  Arc1FirstBar,
  Arc1SecondMark,
  Arc1SecondBar,
  Straight,
  Arc2,
  Arc2FirstMark,
  Arc2FirstBar,
  Arc2SecondMark,
  Arc2SecondBar,
  Leg2,
  TurnoutMark2,
  SecondLine,
};
inline constexpr std::size_t kYardSlotCount = static_cast<std::size_t>(YardSlot::SecondLine) + 1;

// The half of a link that starts at one yard line.
struct YardLinkEnd {
  std::string turnoutNumber = "7";
  double legLength = 20;  // the turnout's rear length plus the straight behind it
  int arcRadius = 150;
  std::string reservedText = "50";
  KdGePoint3d point;
};

struct CYardLink : ElementRecord<CYardLink> {
  // Takes the other's entities too.
  void CopyFrom(const CYardLink& other);

  KdDbObjectId& Id(YardSlot slot) { return slotIds[static_cast<std::size_t>(slot)]; }
  KdDbObjectId Id(YardSlot slot) const { return slotIds[static_cast<std::size_t>(slot)]; }

  YardLinkKind kind = YardLinkKind::LinkInnerEnd;
  YardLinkEnd first, second;
  double intermediateStraight = 0;
  std::array<KdDbObjectId, kYardSlotCount> slotIds;  // null where the kind draws nothing
};
