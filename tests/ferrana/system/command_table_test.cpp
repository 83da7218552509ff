// The commands' names, in the table, on the panel's buttons and in the manual.
#include <regex>
#include <sstream>

#include "korvo/editor/commands.h"
#include "tests/ferrana/system/system_test.h"

namespace {

using CommandTable = FerranaTest;

// Split at white space, so line breaks and indentation do not matter, but the order does: it is
// compared with the table item by item. The random user also relies on it, because it tells
// profile commands from plan commands by their position between two names.
constexpr char kNames[] = R"(
  dttest AddPlaneNode AddPlaneFork DelPlaneNode MovePlaneNode DragPlaneNode InsertPlaneNode InsertPlaneFork
  AddClipLine DelClipLine MoveClipLine RotateClipLine PlaneLineCfg AddPlaneRoute CopyPlaneLine DelPlaneLine
  RefreshPlaneLine ShowPlaneLineBar EditPlaneLine FindPlaneNode CreatePlaneRoute AddPlatform DelPlatform MovePlatform
  AddSingleCrossover AddCrossCrossover AddShortenCrossover MoveCrossover DelCrossover AddStopLine AddTurnLine
  DelAssistLine IntersectByCurve IntersectByTurnout ExtentAssistLine TurnLineMng StopLineMng AddBridge DelBridge
  AddBrokenChain GetStakeByPos DimStakeByPos GetPosByStake DimPosByStake LineDirect RouteDirect RouteGrid
  RoutePolyline PlatformMng CrossoverMng BridgeMng ContactPassageMng ContactMng StakeAddMng HoleMng PierMng
  ContourOffset PickupElev OuterBCMng PlaneLineSpace PlaneCheck ReverseCurve BellDesign ConcentriCircles InsertBG
  InterBCMng CreateVerticalLine CreateVerticalRightLine CreateVerticalLeftLine OpenPlaneLine OpenVerticalRightLine
  OpenVerticalLeftLine ExportLineSpace ExportLineSpaceBySimpleStyle ExportCurveData ExportCurveDataBySimpleStyle
  ExportStakePosData ExportStakePosDataBySimpleStyle RefreshVerticalLine AddVerticalNode DelVerticalNode MoveSlopeLine
  MoveVerticalNode InsertVerticalNode VerticalLineCfg FindVerticalNode VerticalGetPos VerticalGetElev VerticalCheck
  ShowVerticalLineBar GroundLineMng EPipeMng ParallelEPipeMng StakeDataMng StructMaxMng StructMinMng
  ConstructionMethodMng ControlPointMng ContactChannelMng RoadRiverMng VerticaItemMng ExportPlatform
  ExportPlatformBySimpleStyle ExportCurveSlope ExportCurveSlope1BySimpleStyle ExportCurveSlope2BySimpleStyle
  ExportCurveSlope3BySimpleStyle ExportSlopeValue ExportSlopeValueBySimpleStyle ExportStakeElev
  ExportStakeElevBySimpleStyle ExportSpecialPtElev ExportSpecialPtElevBySimpleStyle GenVerticalSinglePlot TQ_About
  TQ_Help ProjectMng HistoryView SumAreaData MapSetting DisplayInMap AddYardLine CopyYardLine AddYardBumper
  AddYardBumper2 LinkYardLine ShortLinkYardLine YardCrossover YardShortCrossover MoveYardPoint MoveYardLine
  EditYardLink RefreshYardLink DelYardLink Testdrag)";

TEST_F(CommandTable, HoldsExactlyTheKnownCommandsInTheirOrder) {
  std::istringstream words(kNames);
  const std::vector<std::string> names{std::istream_iterator<std::string>(words), {}};
  // A second check on the list itself: a name lost or split while editing it shows up here, before
  // the comparison. A new command therefore needs both its name above and a higher count.
  ASSERT_EQ(names.size(), 135u);
  EXPECT_EQ(FerranaCommands(), names);
  for (const std::string& name : FerranaCommands()) {
    EXPECT_EQ(kdedCommandStack().find(name)->localName, name);
    // Compares the whole flag value, so a command with a further flag fails as well as one that is
    // not transparent.
    EXPECT_EQ(kdedCommandStack().find(name)->flags, KdCommandFlag::Transparent) << name;
  }
}

TEST_F(CommandTable, HasTheCommandOfEveryPanelButton) {
  // The button file belongs to this module, and its buttons may call commands other than
  // Ferrana's, so the lookup goes to the whole command stack.
  ASSERT_TRUE(kdrxLoadModule("quillery"));
  const std::string buttons = ReadWholeFile(ProjectFile("res/quillery/cmd.txt"));
  const std::regex command(R"(cmd=(\w+))");
  // The iterator refers to the text and the expression instead of copying them, so both are named
  // variables that outlive the loop.
  std::sregex_iterator match(buttons.begin(), buttons.end(), command), end;
  // Without a single match the loop would not run and the test would pass having checked nothing.
  ASSERT_NE(match, end);
  for (; match != end; ++match) EXPECT_TRUE(kdedCommandStack().find(match->str(1))) << match->str(1);
}

// Searching for the name with its tags keeps a longer name from standing in for a shorter one:
// AddYardBumper2 alone does not cover AddYardBumper. The check goes one way, so the manual may
// also describe things that are not commands.
TEST_F(CommandTable, IsCoveredByTheManual) {
  const std::string manual = ReadWholeFile(ProjectFile("res/ferrana/doc/manual.html"));
  for (const std::string& name : FerranaCommands())
    EXPECT_NE(manual.find("<code>" + name + "</code>"), manual.npos) << name;
}

}  // namespace
