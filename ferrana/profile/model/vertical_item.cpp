/*
 * Builds the default bands from one table of band kinds, in which each row serves both lines.
 * DefaultBands puts the band for stations at the bottom and then goes through the table twice, so
 * the order of the rows and of the loops is the order on the sheet.
 */
#include "ferrana/profile/model/vertical_item.h"

#include "ferrana/cadutil/strings.h"

namespace {

using enum VerticalItemType;

struct BandKind {
  VerticalItemType left, right;
  const char* word;
  double heightInLeftProfile, heightInRightProfile;
  bool shownForBothLines;
};

constexpr BandKind kBandsFromTheBottom[] = {
    {LeftPlaneCurves, RightPlaneCurves, "平面曲线", 20, 20, true},
    {LeftStakes, RightStakes, "里程", 10, 10, false},
    {LeftGroundElevation, RightGroundElevation, "地面高程", 15, 15, false},
    {LeftDesignGrade, RightDesignGrade, "设计坡度", 15, 10, true},
    {LeftDesignElevation, RightDesignElevation, "设计标高", 15, 15, true},
    {LeftVerticalCurves, RightVerticalCurves, "竖曲线", 10, 10, true},
    {LeftConstructionMethods, RightConstructionMethods, "施工方法", 20, 20, false},
    {LeftStakeMarks, RightStakeMarks, "里程加标", 15, 15, false},
    {LeftRailElevation, RightRailElevation, "轨面高程", 15, 15, true},
};

CVerticalItem Band(VerticalItemType type, const std::string& name, double height) {
  return {.type = type, .name = name, .caption = name, .height = height};
}

}  // namespace

std::vector<CVerticalItem> DefaultBands(Side ownLine) {
  std::vector bands{Band(StationsAndSidings, "车站及配线", 20)};
  for (const Side line : {Side::Right, Side::Left}) {
    const bool left = line == Side::Left;
    for (const BandKind& kind : kBandsFromTheBottom) {
      // A left profile gets 1 + 5 + 9 = 15 bands: the stations, five of the right line and all
      // nine of the left.
      if (line != ownLine && !kind.shownForBothLines) continue;
      // The height follows the profile, not the band's line: in a left profile both grade bands
      // are 15 high, in a right one both are 10.
      bands.push_back(Band(left ? kind.left : kind.right, Text(left ? Str::LeftLine : Str::RightLine) + kind.word,
                           ownLine == Side::Left ? kind.heightInLeftProfile : kind.heightInRightProfile));
    }
  }
  return bands;
}
