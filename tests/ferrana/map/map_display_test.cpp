// The map calibration and the KML file, through the commands and as an independent reader sees the file.
#include "ferrana/map/route_map.h"
#include "tests/ferrana/support/ferrana_test.h"
#include "tests/ferrana/support/plan_test.h"

using testing::HasSubstr;
using testing::Not;

namespace {

// The two widths differ so that a platform on the wrong side shows up in the outline. The length
// puts the ends 50 m before and after the stake.
CPlatform Station(std::string name, double stake, PlatformType type) {
  CPlatform station;
  station.name = std::move(name);
  station.stake = stake;
  station.type = type;
  station.length = 100;
  station.leftWidth = 4;
  station.rightWidth = 6;
  return station;
}

using RouteMap = PlanTest;

// The right line runs along y = 0 and the left one along y = 20, and a degree is a metre.
TEST_F(RouteMap, OutlinesThePlatformsOfEachStationType) {
  // A platform as a rectangle, with the edge that faces its track first, since the ring is
  // expected to start there.
  struct Box {
    double fromX, toX, nearY, farY;
  };
  // Platform edges keep 1.5 m from the track. The right outer one then goes 6 m out, to -7.5, and
  // the left outer one 4 m, from 21.5 to 25.5. An island fills the space between the tracks, from
  // 1.5 to 18.5, whatever its widths.
  constexpr Box kRightOuter{450, 550, -1.5, -7.5}, kRightInner{450, 550, 1.5, 7.5}, kIsland{450, 550, 1.5, 18.5};
  constexpr Box kLeftOuter{450, 550, 21.5, 25.5}, kLeftInner{450, 550, 18.5, 14.5};
  const CPlaneRoute twoTracks = StraightDoubleRoute(1000, 20), oneTrack = StraightRoute(1000);
  CPlaneRoute shifted = twoTracks, shortLeft = twoTracks;
  // The left line gets a chainage of its own, which must not move the platform: it stays opposite
  // the place on the right line.
  shifted.left.startStake = 30;
  shortLeft.left = LineThrough({{0, 20}, {520, 20}});
  shortLeft.left.Calc();

  using enum PlatformType;
  // Stakes follow the chainage. In the case behind a chain it jumps from 100 to 300, so stake 700
  // is 500 m along the line. Platforms that reach past an end are cut there: stake 980 would give
  // 930 to 1030 and ends at 1000.
  const struct {
    const char* name;
    CPlaneRoute route;
    double stake;
    PlatformType type;
    std::vector<Box> boxes;
  } cases[] = {
      {"island", twoTracks, 500, Island, {kIsland}},
      {"side", twoTracks, 500, Side, {kRightOuter, kLeftOuter}},
      {"double island", twoTracks, 500, DoubleIsland, {kLeftInner, kRightInner}},
      {"mixed", twoTracks, 500, Mixed, {kRightOuter, kLeftOuter, kIsland}},
      {"both mixed", twoTracks, 500, DoubleIslandMixed, {kLeftInner, kRightInner, kRightOuter, kLeftOuter}},
      {"custom", twoTracks, 500, Custom, {}},
      {"single track", oneTrack, 500, Mixed, {kRightOuter}},
      {"opposite, whatever the left chainage", shifted, 500, Side, {kRightOuter, kLeftOuter}},
      {"behind a chain", StraightRoute(1000, {{100, 300}}), 700, Side, {kRightOuter}},
      {"over the end", twoTracks, 980, Side, {{930, 1000, -1.5, -7.5}, {930, 1000, 21.5, 25.5}}},
      {"over the start", twoTracks, 20, Island, {{0, 70, 1.5, 18.5}}},
      {"over the left line's end", shortLeft, 500, Side, {kRightOuter, {450, 520, 21.5, 25.5}}},
      {"beyond the end", twoTracks, 1200, Mixed, {}},
  };
  CPlaneConfig config;
  // The landmark has the same numbers as coordinates and as degrees, so points pass through
  // unchanged and can be compared in metres.
  config.mapUpperRight = {{1, 1}, 1, 1};
  for (auto [name, route, stake, type, boxes] : cases) {
    SCOPED_TRACE(name);
    route.platforms = {Station("站", stake, type)};
    MapData map = BuildRouteMap(route, config);
    // The station keeps its point in each case, even when it lies beyond the end and gets no
    // outline.
    EXPECT_EQ(map.points.size(), 1u);
    // Drops the route's own lines, which leaves the outlines in the order of the expected boxes.
    std::erase_if(map.lines, [](const CMapLine& line) { return line.name != "站"; });
    ASSERT_EQ(map.lines.size(), boxes.size());
    for (std::size_t i = 0; i < boxes.size(); ++i) {
      std::vector<KdGePoint3d> ring;
      for (const LonLat& vertex : map.lines[i].vertices) ring.push_back({vertex.longitude, vertex.latitude});
      const auto [from, to, near, far] = boxes[i];
      // The ring closes by repeating its first vertex.
      EXPECT_THAT(ring, testing::ElementsAre(IsAt(from, near), IsAt(to, near), IsAt(to, far), IsAt(from, far),
                                             IsAt(from, near)));
    }
  }
}

TEST_F(RouteMap, FollowsACurveMetreByMetre) {
  // A right angle with radius 300 has tangents of 300 m, so the arc runs from (200, 0) to (500,
  // 300) around (200, 300).
  CPlaneRoute route = RouteThrough({{0, 0}, {500, 0, 300, 0, 0}, {500, 500}});
  route.right.Calc();
  CPlaneConfig config;
  config.mapUpperRight = {{1, 1}, 1, 1};
  const MapData map = BuildRouteMap(route, config);
  ASSERT_EQ(map.lines.size(), 1u);
  const auto isOnArc = [](const LonLat& p) {
    return std::abs(std::hypot(p.longitude - 200, p.latitude - 300) - 300) < 1e-6;
  };
  EXPECT_GE(std::ranges::count_if(map.lines[0].vertices, isOnArc), 471);  // a quarter circle is 471.2 m long
}

class MapDisplay : public FerranaTest {
 protected:
  static constexpr double kEast = 39'512'000, kNorth = 4'318'000;

  void StartWithStation(const std::string& name) {
    // The line is 2000 m long with the station at its middle, so the platform covers 1950 to 2050
    // m east of the lower left landmark's easting.
    CPlaneRoute route = RouteThrough({{kEast + 1000, kNorth + 500}, {kEast + 3000, kNorth + 500}},
                                     {{kEast + 1000, kNorth + 520}, {kEast + 3000, kNorth + 520}});
    route.platforms = {Station(name, 1000, PlatformType::Island)};
    StartWith(std::move(route));
  }

  // A metre is 0.00001° of longitude and 0.00002° of latitude.
  void Calibrate() {
    Play(R"(
      MapSetting
      @set 121 116.3
      @set 122 39
      @click 226
      39512000,4318000
      @click 193
      39522000,4323000
      @set 123 116.4
      @set 124 39.1
      @click 1
    )");
  }

  // Reads the file with GDAL's own tool, so that a mistake shared by the writer and these tests
  // would not go unseen.
  static std::string ReadByOgr() {
    const ProgramResult result = RunProgram({"ogrinfo", "-ro", "-al", "-q", GetRouteKmlPath()});
    EXPECT_EQ(result.status, 0) << result.err;
    return result.out;
  }
};

TEST_F(MapDisplay, ShowsTheRouteWhereTheLandmarksPutIt) {
  StartWithStation("西单");
  Calibrate();
  EXPECT_THAT(Play("DisplayInMap"), HasSubstr("open: " + GetRouteKmlPath().string()));

  const std::string read = ReadByOgr();
  // The station lies 2000 m east and 500 m north of the lower left landmark: 116.3 + 0.02 = 116.32
  // and 39 + 0.01 = 39.01. The left track is 20 m further north, which adds 0.0004. The island's
  // edges at 501.5 and 518.5 m give 39.01003 and 39.01037.
  for (const char* expected :
       {"= 西单\n", "POINT Z (116.32 39.01 0)", "= #主线_Right\n", "LINESTRING Z (116.31 39.01 0,116.33 39.01 0)",
        "= #主线_Left\n", "LINESTRING Z (116.31 39.0104 0,116.33 39.0104 0)", "= #西单\n",
        "(116.3195 39.01003 0,116.3205 39.01003 0,116.3205 39.01037 0,116.3195 39.01037 0,116.3195 39.01003 0)"})
    EXPECT_THAT(read, HasSubstr(expected));

  const std::string bytes = ReadWholeFile(GetRouteKmlPath());
  // The bytes are compared as well, because a reader accepts many spellings of the same content.
  // KML colours run alpha, blue, green, red, so 7f00ffff is a half transparent yellow.
  EXPECT_TRUE(bytes.starts_with("\xEF\xBB\xBF<?xml version=\"1.0\" encoding=\"utf-8\"?>\n<kml xmlns="));
  EXPECT_THAT(bytes, HasSubstr("<Folder>\n<Style id=\"主线_Right\">\n<LineStyle>\n<color>7f00ffff</color>\n"
                               "<width>3</width>\n</LineStyle>\n</Style>\n<Placemark>\n<name>#主线_Right</name>\n"
                               "<description>\n</description>\n<styleUrl>#主线_Right</styleUrl>\n<LineString>\n"
                               "<coordinates>\n116.310000,39.010000,0\n"));
  EXPECT_THAT(bytes, HasSubstr("<Style id=\"西单\">\n<LineStyle>\n<color>7f00ff00</color>"));
}

TEST_F(MapDisplay, KeepsHostileNamesIntact) {
  // Holds what could break markup, a format string or a CDATA section, an entity that must not be
  // decoded twice, and a character of four bytes in UTF-8.
  const std::string name = "A&B <站> \"x\" 'y' ]]></name> %s &amp; 𠀀";
  // XML 1.0 does not allow the first byte and UTF-8 does not allow the second, so each becomes one
  // replacement character.
  StartWithStation(name + "\x01\xFF");
  Calibrate();
  Play("DisplayInMap");
  const std::string read = ReadByOgr();
  EXPECT_THAT(read, HasSubstr("= " + name + "\uFFFD\uFFFD\n"));
  EXPECT_THAT(read, HasSubstr("= #" + name + "\uFFFD\uFFFD\n"));
}

TEST_F(MapDisplay, WritesNothingWithoutAPlanACalibrationOrALine) {
  for (const char* command : {"MapSetting", "DisplayInMap", "SumAreaData"})
    EXPECT_THAT(Play(command), HasSubstr("当前图形不是平面图"));
  // A refused command must not turn the drawing into a plan by creating data.
  EXPECT_EQ(GetDataKind(), DataKind::None);

  StartWith(RouteThrough({{0, 0}}));
  // Each landmark leaves at least one span to the lower left one at zero or nearly so, and no
  // scale can be derived from it. The 1e-9 shows that a comparison with exactly zero would not do.
  const MapPoint upperRights[] = {{}, {{0, 9}, 1, 1}, {{9, 1e-9}, 1, 1}, {{9, 9}, 0, 1}, {{9, 9}, 1, 0}};
  for (const MapPoint& upperRight : upperRights) {
    CPlaneConfigSvr(OpenMode::Write)->mapUpperRight = upperRight;
    EXPECT_THAT(Play("DisplayInMap"), HasSubstr("需要先进行地图标配！"));
  }
  Calibrate();
  EXPECT_THAT(Play("DisplayInMap"), HasSubstr("线路为空！"));
  EXPECT_FALSE(exists(GetRouteKmlPath()));
}

TEST_F(MapDisplay, SaysWhyTheFileCannotBeWritten) {
  StartWithStation("西单");
  Calibrate();
  const auto folder = GetRouteKmlPath().parent_path();
  // The parent must exist so that a plain file can take the folder's name, and creating the folder
  // then fails.
  create_directories(folder.parent_path());
  WriteWholeFile(folder, "a file in the folder's place");
  const std::string printed = Play("DisplayInMap");
  EXPECT_THAT(printed, HasSubstr("导出失败："));
  EXPECT_THAT(printed, Not(HasSubstr("open: ")));
}

TEST_F(MapDisplay, CalibrationChangesOnAValidOkAlone) {
  StartWithStation("西单");
  Calibrate();
  // Abandoning the pick keeps the old upper right point and the longitude typed before. The new
  // lower left point and that longitude are then held by the dialog alone, as "north" makes the OK
  // fail and the dialog is left without saving.
  const std::string printed = Play(R"(
    MapSetting
    @set 121 100
    @click 193
    @esc
    @print 224
    @print 225
    @print 121
    @click 226
    5,6
    @set 124 north
    @click 1
    @click 确定
    @click 2
  )");
  EXPECT_THAT(printed, HasSubstr("39522000\n4323000\n100\n"));
  {
    // Neither the picked point 5,6 nor the longitude 100 may have reached the settings.
    const CPlaneConfigSvr config(OpenMode::Read);
    EXPECT_THAT(config->mapLowerLeft.point, IsAt(kEast, kNorth));
    EXPECT_EQ(config->mapLowerLeft.longitude, 116.3);
  }
  // A failure is reported with the number of its script line, here the second.
  EXPECT_THAT(PlayToFailure("MapSetting\n@set 222 1"), testing::StartsWith("2:"));
}

}  // namespace
