#include "ferrana/frame/command_table.h"

#include "ferrana/elements/background_commands.h"
#include "ferrana/elements/commands/crossover_commands.h"
#include "ferrana/elements/commands/list_managers.h"
#include "ferrana/elements/commands/siding_commands.h"
#include "ferrana/elements/commands/structure_commands.h"
#include "ferrana/elements/tools/tool_commands.h"
#include "ferrana/elements/yard/line_commands.h"
#include "ferrana/elements/yard/link_commands.h"
#include "ferrana/frame/help_commands.h"
#include "ferrana/map/map_commands.h"
#include "ferrana/plane/commands/clip_line_commands.h"
#include "ferrana/plane/commands/design_commands.h"
#include "ferrana/plane/commands/node_commands.h"
#include "ferrana/plane/commands/node_drag.h"
#include "ferrana/plane/commands/panel_commands.h"
#include "ferrana/plane/commands/query_commands.h"
#include "ferrana/plane/commands/route_commands.h"
#include "ferrana/profile/commands/grade_commands.h"
#include "ferrana/profile/commands/item_commands.h"
#include "ferrana/profile/commands/query_commands.h"
#include "ferrana/profile/commands/sheet_commands.h"
#include "ferrana/profile/files/file_commands.h"
#include "ferrana/profile/pickup/pickup_command.h"
#include "ferrana/profile/plot/single_plot.h"
#include "ferrana/project/project_commands.h"
#include "ferrana/reports/export_commands.h"
#include "korvo/editor/commands.h"

namespace {

constexpr char kCommandGroup[] = "TQTramora_2013";

struct Command {
  const char* name;
  void (*handler)();
};

constexpr Command kCommands[] = {
    {"dttest", [] {}},  // answers whether the plug-in is loaded, and does nothing
    {"AddPlaneNode", AddPlaneNode},
    {"AddPlaneFork", AddPlaneFork},
    {"DelPlaneNode", DelPlaneNode},
    {"MovePlaneNode", MovePlaneNode},
    {"DragPlaneNode", DragPlaneNode},
    {"InsertPlaneNode", InsertPlaneNode},
    {"InsertPlaneFork", InsertPlaneFork},
    {"AddClipLine", AddClipLine},
    {"DelClipLine", DelClipLine},
    {"MoveClipLine", MoveClipLine},
    {"RotateClipLine", RotateClipLine},
    {"PlaneLineCfg", PlaneLineCfg},
    {"AddPlaneRoute", AddPlaneRoute},
    {"CopyPlaneLine", CopyPlaneLine},
    {"DelPlaneLine", DelPlaneLine},
    {"RefreshPlaneLine", RefreshPlaneLine},
    {"ShowPlaneLineBar", ShowPlaneLineBar},
    {"EditPlaneLine", EditPlaneLine},
    {"FindPlaneNode", FindPlaneNode},
    {"CreatePlaneRoute", CreatePlaneRoute},
    {"AddPlatform", AddPlatform},
    {"DelPlatform", DelPlatform},
    {"MovePlatform", MovePlatform},
    {"AddSingleCrossover", AddSingleCrossover},
    {"AddCrossCrossover", AddCrossCrossover},
    {"AddShortenCrossover", AddShortenCrossover},
    {"MoveCrossover", MoveCrossover},
    {"DelCrossover", DelCrossover},
    {"AddStopLine", AddStopLine},
    {"AddTurnLine", AddTurnLine},
    {"DelAssistLine", DelAssistLine},
    {"IntersectByCurve", IntersectByCurve},
    {"IntersectByTurnout", IntersectByTurnout},
    {"ExtentAssistLine", ExtentAssistLine},
    {"TurnLineMng", TurnLineMng},
    {"StopLineMng", StopLineMng},
    {"AddBridge", AddBridge},
    {"DelBridge", DelBridge},
    {"AddBrokenChain", AddBrokenChain},
    {"GetStakeByPos", GetStakeByPos},
    {"DimStakeByPos", DimStakeByPos},
    {"GetPosByStake", GetPosByStake},
    {"DimPosByStake", DimPosByStake},
    {"LineDirect", LineDirect},
    {"RouteDirect", RouteDirect},
    {"RouteGrid", RouteGrid},
    {"RoutePolyline", RoutePolyline},
    {"PlatformMng", PlatformMng},
    {"CrossoverMng", CrossoverMng},
    {"BridgeMng", BridgeMng},
    {"ContactPassageMng", ContactPassageMng},
    {"ContactMng", ContactPassageMng},
    {"StakeAddMng", StakeAddMng},
    {"HoleMng", HoleMng},
    {"PierMng", PierMng},
    {"ContourOffset", ContourOffset},
    {"PickupElev", PickupElev},
    {"OuterBCMng", OuterBCMng},
    {"PlaneLineSpace", PlaneLineSpace},
    {"PlaneCheck", PlaneCheck},
    {"ReverseCurve", ReverseCurve},
    {"BellDesign", BellDesign},
    {"ConcentriCircles", ConcentriCircles},
    {"InsertBG", InsertBG},
    {"InterBCMng", InterBCMng},
    {"CreateVerticalLine", CreateVerticalLine},
    {"CreateVerticalRightLine", CreateVerticalRightLine},
    {"CreateVerticalLeftLine", CreateVerticalLeftLine},
    {"OpenPlaneLine", OpenPlaneLine},
    {"OpenVerticalRightLine", OpenVerticalRightLine},
    {"OpenVerticalLeftLine", OpenVerticalLeftLine},
    {"ExportLineSpace", ExportLineSpace},
    {"ExportLineSpaceBySimpleStyle", ExportLineSpaceBySimpleStyle},
    {"ExportCurveData", ExportCurveData},
    {"ExportCurveDataBySimpleStyle", ExportCurveDataBySimpleStyle},
    {"ExportStakePosData", ExportStakePosTable},
    {"ExportStakePosDataBySimpleStyle", ExportStakePosDataBySimpleStyle},
    {"RefreshVerticalLine", RefreshVerticalLine},
    {"AddVerticalNode", AddVerticalNode},
    {"DelVerticalNode", DelVerticalNode},
    {"MoveSlopeLine", MoveSlopeLine},
    {"MoveVerticalNode", MoveVerticalNode},
    {"InsertVerticalNode", InsertVerticalNode},
    {"VerticalLineCfg", VerticalLineCfg},
    {"FindVerticalNode", FindVerticalNode},
    {"VerticalGetPos", VerticalGetPos},
    {"VerticalGetElev", VerticalGetElev},
    {"VerticalCheck", VerticalCheck},
    {"ShowVerticalLineBar", ShowVerticalLineBar},
    {"GroundLineMng", GroundLineMng},
    {"EPipeMng", EPipeMng},
    {"ParallelEPipeMng", ParallelEPipeMng},
    {"StakeDataMng", StakeDataMng},
    {"StructMaxMng", StructMaxMng},
    {"StructMinMng", StructMinMng},
    {"ConstructionMethodMng", ConstructionMethodMng},
    {"ControlPointMng", ControlPointMng},
    {"ContactChannelMng", ContactChannelMng},
    {"RoadRiverMng", RoadRiverMng},
    {"VerticaItemMng", VerticaItemMng},
    {"ExportPlatform", ExportPlatformTable},
    {"ExportPlatformBySimpleStyle", ExportPlatformBySimpleStyle},
    {"ExportCurveSlope", ExportCurveSlopeTables},
    {"ExportCurveSlope1BySimpleStyle", ExportCurveSlope1BySimpleStyle},
    {"ExportCurveSlope2BySimpleStyle", ExportCurveSlope2BySimpleStyle},
    {"ExportCurveSlope3BySimpleStyle", ExportCurveSlope3BySimpleStyle},
    {"ExportSlopeValue", ExportSlopeValue},
    {"ExportSlopeValueBySimpleStyle", ExportSlopeValueBySimpleStyle},
    {"ExportStakeElev", ExportStakeElevTable},
    {"ExportStakeElevBySimpleStyle", ExportStakeElevBySimpleStyle},
    {"ExportSpecialPtElev", ExportSpecialPtElevTable},
    {"ExportSpecialPtElevBySimpleStyle", ExportSpecialPtElevBySimpleStyle},
    {"GenVerticalSinglePlot", GenVerticalSinglePlot},
    {"TQ_About", TQ_About},
    {"TQ_Help", TQ_Help},
    {"ProjectMng", ProjectMng},
    {"HistoryView", HistoryView},
    {"SumAreaData", SumAreaData},
    {"MapSetting", MapSetting},
    {"DisplayInMap", DisplayInMap},
    {"AddYardLine", AddYardLine},
    {"CopyYardLine", CopyYardLine},
    {"AddYardBumper", AddYardBumper},
    {"AddYardBumper2", AddYardBumper2},
    {"LinkYardLine", LinkYardLine},
    {"ShortLinkYardLine", ShortLinkYardLine},
    {"YardCrossover", YardCrossover},
    {"YardShortCrossover", YardShortCrossover},
    {"MoveYardPoint", MoveYardPoint},
    {"MoveYardLine", MoveYardPoint},
    {"EditYardLink", EditYardLink},
    {"RefreshYardLink", RefreshYardLink},
    {"DelYardLink", DelYardLink},
    {"Testdrag", Testdrag},
};

}  // namespace

void RegisterCommands() {
  for (const auto& [name, handler] : kCommands)
    kdedCommandStack().addCommand({kCommandGroup, name, name, KdCommandFlag::Transparent, handler});
}

void RemoveCommands() {
  for (const auto& command : kCommands) kdedCommandStack().removeCommand(kCommandGroup, command.name);
}
