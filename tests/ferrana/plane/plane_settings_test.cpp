/*
 * Plays the settings dialog and the table dialog inside it, and compares what is stored afterwards
 * with what was entered. The settings dialog is accepted with button 146 and left with 147; button
 * 174 opens the table dialog, where 1 accepts and 2 cancels. The table relates radii, one to a
 * row, to speeds, one to a column, both in falling order. Tests that need a certain table write it
 * straight into the settings first. An accepted change of settings also redraws the plan, so some
 * tests look at the drawn route as well.
 */
#include <QtTest/qtestkeyboard.h>

#include "ferrana/plane/settings/rv_dlg.h"
#include "tests/ferrana/support/ferrana_test.h"

namespace {

using Strings = std::vector<std::string>;
using testing::HasSubstr;

class PlaneSettings : public FerranaTest {
 protected:
  void SetUp() override {
    FerranaTest::SetUp();
    StartWith(StraightDoubleRoute(300, 5));
  }

  // Returns a copy, so a test can compare it after the read access has ended, and has to call
  // again to see a later change.
  static CPlaneConfig Stored() { return *CPlaneConfigSvr(OpenMode::Read); }
  static void StoreTable(RVTable table) { CPlaneConfigSvr(OpenMode::Write)->rvTable = std::move(table); }

  // Plays the lines in the table dialog, and then accepts it and the settings.
  std::string EditTable(const std::string& lines) {
    // The lines run while the table dialog is open, so they must leave it open and close any
    // message they cause.
    return Play("PlaneLineCfg\n@click 174\n" + lines + "\n@click 1\n@click 146");
  }
  // The button asks for a value in a small dialog of its own, field 204, which the last click
  // accepts. Buttons 3 and 4 add and delete a radius, 5 and 6 a speed.
  static std::string UseTool(int button, const std::string& value) {
    return fmt::sprintf("@click %d\n@set 204 %s\n@click 1\n", button, value);
  }
};

// Pairs the id of a control with the setting it belongs to, as a pointer to member, so that one
// loop can check fields of the same type.
template <class Value>
using Field = std::pair<const char*, Value CPlaneConfig::*>;
using C = CPlaneConfig;

// As the ids differ, two fields wired to each other's settings would show up: 112.133 must arrive
// in minCurveLength and 112.134 in minRadius. The default radius is set on its own, because it is
// whole and 350.8 has to be cut to 350.
TEST_F(PlaneSettings, EveryNumberReachesItsOwnSetting) {
  const Field<double> reals[] = {{"112.133", &C::minCurveLength},
                                 {"112.134", &C::minRadius},
                                 {"112.135", &C::minIntermediateStraight},
                                 {"112.136", &C::minLineSpacing},
                                 {"112.137", &C::hundredMarkSpacing},
                                 {"112.138", &C::stationToLineSpacing},
                                 {"112.154", &C::defaultLineSpacing},
                                 {"112.156", &C::defaultTransitionLength},
                                 {"113.161", &C::stationNameHeight},
                                 {"113.160", &C::neighbourNameHeight},
                                 {"113.159", &C::stationStakeHeight},
                                 {"113.158", &C::textHeight},
                                 {"113.157", &C::digitHeight},
                                 {"113.126", &C::turnoutCentreLength},
                                 {"113.154", &C::turnoutLabelLength},
                                 {"113.155", &C::endLabelLength},
                                 {"113.156", &C::chainLabelLength},
                                 {"113.114", &C::spacingLabelLength},
                                 {"113.115", &C::hundredMarkLength},
                                 {"113.118", &C::nodeTextHeight},
                                 {"113.120", &C::nodeCircleRadius},
                                 {"113.124", &C::curveLabelTextHeight},
                                 {"113.121", &C::featureLabelLength},
                                 {"113.122", &C::curveLabelOffset}};
  const Field<int> wholes[] = {{"143", &C::radiusDecimals},       {"149", &C::deflectionDecimals},
                               {"150", &C::curveDecimals},        {"151", &C::coordinateDecimals},
                               {"152", &C::featurePointDecimals}, {"153", &C::stationSpacingDecimals}};
  // Each field is given its own id as its value.
  std::string script = "PlaneLineCfg\n@set 155 350.8\n";
  for (const auto& [id, member] : wholes) script += fmt::sprintf("@set %s %s\n", id, id);
  for (const auto& [id, member] : reals) script += fmt::sprintf("@set %s %s\n", id, id);
  Play(script + "@click 146");

  const CPlaneConfig config = Stored();
  // An exact comparison is right here, since the script typed the very text that stod reads.
  for (const auto& [id, member] : reals) EXPECT_EQ(config.*member, std::stod(id));
  for (const auto& [id, member] : wholes) EXPECT_EQ(config.*member, std::stoi(id));
  EXPECT_EQ(config.defaultRadius, 350);
}

TEST_F(PlaneSettings, EveryCheckBoxSwitchesItsOwnSetting) {
  const Field<bool> boxes[] = {{"112.139", &C::labelHyYh},
                               {"112.140", &C::labelCurveCoordinates},
                               {"112.141", &C::kilometresAtFeaturePoints},
                               {"112.142", &C::separateFieldChains},
                               {"112.148", &C::keepElementsInPlace},
                               {"113.149", &C::leftExtraChains},
                               {"113.150", &C::squaresForReverseCurves},
                               {"113.152", &C::stripTrailingZeros},
                               {"113.153", &C::hatchStations}};
  for (const auto& [id, member] : boxes) {
    // The opposite of the stored value is wanted, so the test cannot pass through a box that does
    // nothing, whatever its default is. Reading anew in each round takes in what earlier rounds
    // changed.
    const bool wanted = !(Stored().*member);
    Play(fmt::sprintf("PlaneLineCfg\n@set %s %d\n@click 146", id, wanted));
    EXPECT_EQ(Stored().*member, wanted) << id;
  }
}

TEST_F(PlaneSettings, ChoicesAndTextsAreStoredAndThePlanIsRedrawn) {
  EXPECT_THAT(Play(R"(PlaneLineCfg
                      @set 116 施工图设计
                      @set 118 地方Ⅱ级
                      @set 119 路签
                      @set 120 内燃
                      @set 121 C
                      @set 122 1:750
                      @set 113 A0
                      @set 157 Z
                      @set 158 Y
                      @set 159 F-
                      @set 112.144 1
                      @set 112.147 1
                      @set 148 绘图参数
                      @set 113.146 1
                      @set 113.148 1
                      @print 116
                      @print 123
                      @print 125
                      @print 127
                      @click 146)"),
              HasSubstr("-1\n-1\n0.5\n0.5\n"));
  const CPlaneConfig c = Stored();
  EXPECT_EQ(std::tuple(c.designStage, c.railwayClass, c.blockSystem, c.traction, c.vehicleType),
            std::tuple(DesignStage::Construction, RailwayClass::LocalII, BlockSystem::Token, Traction::Diesel,
                       VehicleType::C));
  EXPECT_EQ(std::tuple(c.nodeNumbering, c.nodeLabelStyle, c.curveLabelPosition, c.nodeCoordinatePlacement),
            std::tuple(NodeNumbering::Sequential, NodeLabelStyle::Swapped, CurveLabelPosition::Inside,
                       NodeCoordinatePlacement::AfterCurveData));
  EXPECT_EQ((Strings{c.scale, c.sheetSize, c.leftMark, c.rightMark, c.azimuthMark}),
            (Strings{"1:750", "A0", "Z", "Y", "F-"}));
  // The spacing label is read from the drawing, so its height shows that accepting the dialog
  // redrew the plan at the new scale.
  EXPECT_DOUBLE_EQ(EntitiesOn<KdDbText>("线路间距").at(0)->height, 1.875);

  // A single UNDO is enough to bring the former scale back.
  Play("UNDO");
  EXPECT_EQ(Stored().scale, "1:1000");
}

TEST_F(PlaneSettings, BadInputKeepsTheDialogOpenAndStoresNothing) {
  // Keeping the ids lets the end of the test show that no refused dialog redrew the route.
  const KdDbObjectIdArray drawn = StoredRoute().drawnIds;
  for (const char* bad : {"113.157 abc", "143 40000", "155 1e12", "155 -300", "156 -40", "156 1e5", "113.158 -3",
                          "113.124 -2.5", "122 0:1000", "122 1:-500", "122 1:0", "122 1:x"}) {
    // A good value, 77, is entered before the bad one. If the fields were stored one by one up to
    // the first error, minCurveLength would be 77 and no longer 20. The clicks try to accept,
    // close the message and leave the dialog.
    Play(fmt::sprintf("PlaneLineCfg\n@set 133 77\n@set %s\n@click 146\n@click 确定\n@click 147", bad));
    EXPECT_EQ(Stored().minCurveLength, 20) << bad;
  }
  EXPECT_EQ(StoredRoute().drawnIds, drawn);
}

TEST_F(PlaneSettings, ACodeThatNoEntryShowsIsKept) {
  // No entry of the list stands for 7, so nothing is selected. Accepting must not turn that into
  // the first entry or into -1.
  CPlaneConfigSvr(OpenMode::Write)->designStage = DesignStage{7};
  Play("PlaneLineCfg\n@click 146");
  EXPECT_EQ(Stored().designStage, DesignStage{7});
}

TEST_F(PlaneSettings, TheTableDialogStoresOnItsOwnOk) {
  // Changes a field, a speed, a cell and the number of rows in one go, so that the two ways of
  // closing below can be compared on the same edit.
  const std::string edit =
      "PlaneLineCfg\n@click 174\n@set 202 186\n@set 122 80\n@cell 113 0 1 33\n" + UseTool(4, "300");
  // Cancelling the table and accepting the settings stores nothing of the edit.
  Play(edit + "@click 2\n@click 146");
  EXPECT_EQ(Stored().rvTable.rows, CPlaneConfig().rvTable.rows);
  EXPECT_EQ(Stored().platformLength, 140);

  // The other way round, the table's own accept is enough, even though the settings dialog is then
  // cancelled. One of 19 radii is gone, which leaves 18 rows.
  Play(edit + "@click 1\n@click 147");
  const CPlaneConfig c = Stored();
  EXPECT_EQ(std::tuple(c.platformLength, c.maxSpeed, c.rvTable.rows.size(), c.rvTable.rows[0][1]),
            std::tuple(186, 80, 18, "33"));
}

TEST_F(PlaneSettings, RowsAndColumnsCopyTheirNeighbourAndKeepTypedCells) {
  using Rows = std::vector<Strings>;
  // A new row or column goes to its place in the falling order and copies the smaller neighbour
  // behind it: 320 between 400 and 300 takes the cells of 300. At the end there is none, so 100
  // copies the last row, 200. The same holds for speeds, where 62 takes the cells of 60 and 30
  // those of the last column.
  const struct {
    int button;
    const char* value;
    Strings header;
    Rows rows;
  } cases[] = {
      {3, "320", {"R", "80", "60"}, {{"400", "9", "2"}, {"320", "3", "4"}, {"300", "3", "4"}, {"200", "5", ""}}},
      {3, "100", {"R", "80", "60"}, {{"400", "9", "2"}, {"300", "3", "4"}, {"200", "5", ""}, {"100", "5", ""}}},
      {4, "300", {"R", "80", "60"}, {{"400", "9", "2"}, {"200", "5", ""}}},
      {5, "120", {"R", "120", "80", "60"}, {{"400", "9", "9", "2"}, {"300", "3", "3", "4"}, {"200", "5", "5", ""}}},
      {5, "62", {"R", "80", "62", "60"}, {{"400", "9", "2", "2"}, {"300", "3", "4", "4"}, {"200", "5", "", ""}}},
      {5, "30", {"R", "80", "60", "30"}, {{"400", "9", "2", "2"}, {"300", "3", "4", "4"}, {"200", "5", "", ""}}},
      {6, "60", {"R", "80"}, {{"400", "9"}, {"300", "3"}, {"200", "5"}}},
  };
  for (const auto& [button, value, header, rows] : cases) {
    // One row is too long and one too short on purpose. The surplus cell is dropped and the
    // missing one becomes an empty text, so the stored rows fit the header.
    StoreTable({{"R", "80", "60"}, {{"400", "1", "2"}, {"300", "3", "4", "surplus"}, {"200", "5"}}});
    // The 9 is typed before the tool runs. It must appear in the result, also in a copied column,
    // so the tool has to work on the cells as shown and not on the stored table.
    EditTable("@cell 113 0 1 9\n" + UseTool(button, value) + "# done");
    EXPECT_EQ(Stored().rvTable.header, header) << value;
    EXPECT_EQ(Stored().rvTable.rows, rows) << value;
  }
}

TEST_F(PlaneSettings, TheToolRefusesWhatCannotBeAddedOrDeleted) {
  // 300.5 counts as 300, which exists, though the message repeats it as typed. Deleting looks
  // along one axis: 60 is a speed and 300 a radius, so neither is found on the other.
  const std::tuple<int, const char*, const char*> cases[] = {{3, "abc", "输入值无效！"},
                                                             {3, "300.5", "半径300.5已存在！"},
                                                             {5, "60", "速度60已存在！"},
                                                             {4, "60", "输入值不在范围内"},
                                                             {6, "300", "输入值不在范围内"}};
  for (const auto& [button, value, message] : cases)
    EXPECT_THAT(EditTable(UseTool(button, value) + "@click 确定\n@click 2"), HasSubstr(message));
  EXPECT_EQ(Stored().rvTable.rows, CPlaneConfig().rvTable.rows);
}

TEST_F(PlaneSettings, TheSmallestTableCannotShrinkAndAnEmptyOneCanGrow) {
  StoreTable({{"R", "80"}, {{"400", "1"}, {"300", "3"}}});
  // With two radii and one speed neither delete button opens its dialog, so the script goes
  // straight on to the cell and the print. A dialog that did open would upset those steps.
  EXPECT_THAT(EditTable("@click 4\n@click 6\n@cell 113 0 0\n@print 113"), HasSubstr("400\t1\n300\t3\n"));

  StoreTable({});
  EditTable(UseTool(3, "300") + UseTool(5, "80") + "# done");
  // The radius came first, when there was no column, so adding the speed has to give the existing
  // row an empty cell.
  EXPECT_EQ(Stored().rvTable.rows, (std::vector<Strings>{{"300", ""}}));
}

TEST_F(PlaneSettings, TheDeleteKeyRemovesNoRadius) {
  CPlaneConfig config;
  const CRVDlg dialog(config);
  QTest::keyClick(dialog.control(113).widget(), Qt::Key_Delete);
  // The grid still has the 19 rows of the default table: rows may leave through the tool, not by
  // the key.
  EXPECT_EQ(dialog.control(113).itemCount(), 19);
}

}  // namespace
