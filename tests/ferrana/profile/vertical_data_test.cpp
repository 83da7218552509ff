/*
 * Checks the profile record and its parts: the default bands, the stored form, the conversion
 * between sheet abscissa and stake, and the design elevation along a grade line. These tests work
 * on records built in place. The last one needs a plan drawing, opens the records through their
 * servers and compares the messages printed.
 */
#include "ferrana/profile/model/vertical_data.h"

#include "ferrana/profile/model/formats.h"
#include "ferrana/profile/model/vertical_servers.h"
#include "tests/ferrana/support/filing.h"
#include "tests/ferrana/support/plan_test.h"

using testing::ElementsAre;

namespace {

std::vector<int> BandTypes(DataKind kind) {
  std::vector<int> types;
  for (const auto& band : CVerticalData(kind).bands) types.push_back(static_cast<int>(band.type));
  return types;
}

// The nodes go in one by one in the order given, so a caller may pass them unsorted to test how
// the line orders them.
CVerticalLine GradeLineThrough(const std::vector<KdGePoint3d>& points) {
  CVerticalLine line;
  for (const auto& point : points) line.InsertNode({.point = point});
  return line;
}

}  // namespace

TEST(ProfileData, StartsWithTheBandsOfItsLine) {
  EXPECT_THAT(BandTypes(DataKind::LeftVertical), ElementsAre(23, 22, 19, 18, 17, 13, 12, 11, 10, 9, 8, 7, 6, 4, 3));
  EXPECT_THAT(BandTypes(DataKind::RightVertical), ElementsAre(23, 22, 21, 20, 19, 18, 17, 16, 14, 13, 12, 9, 8, 7, 3));
  EXPECT_THAT(BandTypes(DataKind::Vertical), ElementsAre());

  const CVerticalItem grade = CVerticalData(DataKind::LeftVertical).bands[2];
  EXPECT_EQ(grade.caption, "右线设计坡度");
  EXPECT_EQ(grade.height, 15);
}

TEST(ProfileData, SurvivesFilingInItsFieldOrder) {
  ExpectSurvivesFiling<CVerticalData>();
  ExpectSurvivesFiling<CVerticalConfig>();
  // A round trip alone would not notice two swapped fields, because writer and reader would change
  // together. These strings pin the order.
  EXPECT_EQ(LayoutOf<CVerticalNode>(), "11*1psidd###ddddppppbddddddddd");
  EXPECT_EQ(LayoutOf<CVerticalLine>(), "11*1sssbbd*~***");
  EXPECT_EQ(LayoutOf<CVerticalItem>(), "11*1hssdb");
  EXPECT_EQ(LayoutOf<CVerticalConfig>(), "11*1ssshhdddddbbhhddddhhhhhhb" + std::string(13, 'd') + "b" +
                                             std::string(11, 'd') + std::string(10, 'h') + std::string(10, 's'));
}

TEST(ProfileData, RefusesANewerRecordInsideIt) {
  CVerticalData profile(DataKind::RightVertical);
  std::string bytes = BytesOf(profile);
  constexpr int kOwnVersionOffset = 6;  // behind an empty base block
  // The version is raised in the fourth band alone, so the error has to travel up from the nested
  // record to the profile.
  bytes[bytes.find(BytesOf(profile.bands[3])) + kOwnVersionOffset] = 2;
  EXPECT_EQ(ReadBytes(bytes, profile), ErrorStatus::NewerVersion);
}

TEST(ProfileData, PutsTheStartOfTheLineAtXZero) {
  CVerticalData profile(DataKind::RightVertical);
  const CVerticalConfig config;
  profile.route = StraightRoute(1000, {{.before = 2000, .after = 2010}});
  profile.route.right.startStake = 1250;

  // Sheet abscissa 160 is 800 m from the start. The first 750 m reach stake 2000, where the count
  // jumps to 2010, and the other 50 give 2060. An abscissa of -2 counts back from 1250 to 1240.
  const struct { double sheetX, stake; } cases[] = {{0, 1250}, {10, 1300}, {160, 2060}, {210, 2310}, {-2, 1240}};
  for (const auto& [sheetX, stake] : cases)
    EXPECT_NEAR(profile.GetStakeBySheetX(sheetX, Abscissa::SheetX, config, Side::Right), stake, 1e-9) << sheetX;
  EXPECT_NEAR(profile.GetSheetXByStake({1300, false}, Abscissa::SheetX, config, Side::Right), 10, 1e-9);
  EXPECT_EQ(profile.GetStakeBySheetX(50, Abscissa::Metres, config, Side::Left), 0);
}

TEST(GradeLine, HasOneElevationOrNone) {
  // Of the two nodes at 200 the one inserted later comes first: 100 lies between elevations 10 and
  // 12, 300 between 14 and 20. At 200 itself the elevation is ambiguous, so there is none.
  const CVerticalLine line = GradeLineThrough({{0, 10}, {400, 20}, {200, 14}, {200, 12}});
  const struct {
    double x;
    std::optional<double> elevation;
  } cases[] = {{-1, {}}, {0, 10}, {100, 11}, {200, {}}, {300, 17}, {400 + 1e-9, 20}, {401, {}}};
  for (const auto& [x, elevation] : cases) EXPECT_EQ(line.DesignElevationAt(x), elevation) << x;
  EXPECT_FALSE(GradeLineThrough({{0, 10}}).DesignElevationAt(0));
}

using ProfileServers = PlanTest;

TEST_F(ProfileServers, CreateAnEntryOnlyWhenAsked) {
  EXPECT_TRUE(CVerticalDataSvr(DataKind::RightVertical, OpenMode::Read, nullptr, IfMissing::Create));
  // Opening without a kind finds the right-hand profile created just before. The request for the
  // left one then fails and creates nothing.
  EXPECT_EQ(CVerticalDataSvr(OpenMode::Read)->bands.size(), 15u);
  EXPECT_FALSE(CVerticalDataSvr(DataKind::LeftVertical, OpenMode::Read));
  EXPECT_FALSE(CVerticalConfigSvr(OpenMode::Read));
  EXPECT_EQ(Printed(), "\nTQTD_ERR_:CVerticalDataSvr 6\nTQTD_ERR_:7");
}
