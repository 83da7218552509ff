/*
 * Builds the drawings that the command tests start from and supplies the answers that fit them.
 * The fixture plays scripts to make a plan and then a profile from one rich design, saves both,
 * closes everything and opens the one asked for. The answer tables name points in those drawings,
 * so a change to the design, the yard script or the survey can leave an answer pointing at
 * nothing. The command names come from the live command stack rather than from a list kept here.
 */
#include "tests/ferrana/system/system_test.h"

#include <map>

#include "ferrana/cadutil/number_text.h"
#include "ferrana/cadutil/pen.h"
#include "ferrana/profile/model/vertical_servers.h"
#include "korvo/editor/commands.h"
#include "korvo/editor/documents.h"
#include "tests/ferrana/support/rich_design.h"

namespace {

using Answers = std::map<std::string, std::vector<std::string>>;

// The answers to each command stand in the order of its prompts. An empty text is an answer as
// well: it stands for a line with nothing on it.
const Answers kPlanAnswers = {
    {"AddPlaneNode", {"3000,1200"}},
    {"AddPlaneFork", {"3000,900"}},
    {"DelPlaneNode", {"2400,300"}},
    {"MovePlaneNode", {"2400,300", "2410,300"}},
    {"DragPlaneNode", {"2400,300", "2410,300"}},
    {"AddClipLine", {"2400,300", "2300,300", "2500,400"}},
    {"DelClipLine", {"1600,300", "2400,300"}},
    {"MoveClipLine", {"1200,0", "1600,300", "90", "5"}},
    {"RotateClipLine", {"1200,0", "1600,300", "1"}},
    {"DelPlatform", {"210,1.5"}},
    {"MovePlatform", {"210,1.5", "220,0"}},
    {"AddSingleCrossover", {"850,0", "976,14"}},
    {"AddCrossCrossover", {"850,0", "976,14"}},
    {"AddShortenCrossover", {"850,0", "976,14"}},
    {"MoveCrossover", {"763,7", "720,0"}},
    {"DelCrossover", {"763,7"}},
    {"AddStopLine", {"1010,7", "1060,7"}},
    {"AddTurnLine", {"1010,7", "1060,7"}},
    {"DelAssistLine", {"510,7"}},
    {"IntersectByCurve", {"368.5,3.5"}},
    {"IntersectByTurnout", {"368.5,3.5"}},
    {"ExtentAssistLine", {"590,7", "620,7"}},
    {"DelBridge", {"930,-5"}},
    {"PlaneLineSpace", {"1850,314", "1750,300", "15"}},
    {"ReverseCurve", {"1200,0", "1600,300", "20"}},
    {"BellDesign", {"", "0", "850,0", "1750,300"}},
    {"ConcentriCircles", {"1200,0", "1195.333,14", "0"}},
    {"CopyYardLine", {"450,-200", "5", "450,-190"}},
    {"AddYardBumper", {"490,-200"}},
    {"AddYardBumper2", {"490,-200"}},
    {"LinkYardLine", {"200,-205", "300,-215"}},
    {"ShortLinkYardLine", {"200,-205", "300,-215"}},
    {"YardCrossover", {"350,-200", "385,-205"}},
    {"YardShortCrossover", {"350,-205", "450,-215"}},
    {"EditYardLink", {"67.5,-202.5"}},
    {"DelYardLink", {"67.5,-202.5"}},
    {"Testdrag", {"450,-200", "", "10,10"}},
};

// On the sheet, which is drawn at 1:5000 along the line.
const Answers kProfileAnswers = {
    {"AddVerticalNode", {"580,61"}},   {"InsertVerticalNode", {"300,62"}},         {"DelVerticalNode", {"240,58"}},
    {"MoveSlopeLine", {"1", "60,63"}}, {"MoveVerticalNode", {"240,58", "250,59"}}, {"VerticalGetElev", {"700"}},
};

// Three yard lines and a crossover between the first two. The crossover runs from 50,-200 to
// 85,-205, and its middle is 67.5,-202.5, the point with which kPlanAnswers picks a yard link.
// Move one and the other must follow.
constexpr char kYard[] = R"(
  ZOOM
  0,-250
  300,50
  AddYardLine
  0,-200
  500,-200
  AddYardLine
  0,-205
  500,-205
  AddYardLine
  300,-215
  500,-215
  YardCrossover
  50,-200
  85,-205
)";

// Spot heights and a house beside the line.
void DrawSurvey(KdDbBlockTableRecord& modelSpace) {
  const auto addText = [&](const KdGePoint3d& position, std::string words) {
    auto text = std::make_unique<KdDbText>();
    text->position = position;
    text->text = std::move(words);
    modelSpace.append(std::move(text));
  };
  // Eleven heights, from x = 30 to 1030. The remainder by 3 spreads them over y = -8, 0 and 8: x =
  // 30 gives -8 and the height 75.06, x = 130 gives 0 and 75.26.
  for (int x = 30; x < 1100; x += 100) addText({1.0 * x, x % 3 * 8.0 - 8}, FormatFixed(75 + x / 500.0, 2));
  addText({645, -15}, "砖3");
  // The first corner is repeated at the end to close the outline, which surrounds the text at
  // 645,-15.
  Pen().Polyline({{640, -20}, {655, -20}, {655, -8}, {640, -8}, {640, -20}});
}

}  // namespace

// GoogleTest finds this by its name and shows the word instead of the bytes of the value. The
// words must stand in the order of the enum, as the value is the index.
void PrintTo(Stage stage, std::ostream* out) {
  *out << std::array{"Empty", "Plan", "Profile"}[static_cast<int>(stage)];
}

// Both drawings are made whichever of the two is asked for, because the profile is created out of
// the plan. The plan must be saved before CreateVerticalRightLine, as the later SAVE goes to the
// profile, which is then the current document.
void SystemTest::Enter(Stage stage) {
  if (stage == Stage::Empty) return;
  StartWith(RichRoute());
  DrawSurvey(Drawing().modelSpace());
  Play(kYard);
  Play("RefreshPlaneLine\nSAVEAS\n@file plan.dxf\nCreateVerticalRightLine");
  FillRichProfile(*CVerticalDataSvr(OpenMode::Write));
  CVerticalDataSvr(OpenMode::Write)->SaveGroundToPlane();
  Play("RefreshVerticalLine\nRefreshVerticalLine\nSAVE");

  KdApDocManager& documents = *kdDocManagerPtr();
  // A copy of the path, taken while the document still exists. Closing and opening again is what
  // leaves a single document without the steps that built it.
  const std::filesystem::path profile = documents.currentDocument()->path();
  documents.closeAllDocuments();
  ASSERT_TRUE(documents.openDocument(stage == Stage::Plan ? folder_ / "plan.dxf" : profile));
  Play(stage == Stage::Plan ? "ShowPlaneLineBar" : "ShowVerticalLineBar");
}

std::vector<std::string> FerranaCommands() {
  std::vector<std::string> names;
  for (const KdEdCommand& command : kdedCommandStack().commands())
    if (command.group == "TQTramora_2013") names.push_back(command.globalName);
  return names;
}

std::vector<std::string> GoodAnswers(const std::string& command, Stage stage) {
  // The empty stage shares the answers of the plan.
  const Answers& answers = stage == Stage::Profile ? kProfileAnswers : kPlanAnswers;
  // No entry gives an empty list, which the caller must take as "nothing special needed", not as
  // an unknown command.
  return answers.contains(command) ? answers.at(command) : std::vector<std::string>();
}
