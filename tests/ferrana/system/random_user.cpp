/*
 * Plays a user who picks actions at random but often sensibly. NextLine is called with the
 * question in sight: it starts an action at the first call, answers prompts, dialogs and file
 * questions at the following ones, and returns nothing to end the action. Commands come with a
 * queue of good answers, which are mixed with odd numbers, texts and points so that runs get deep
 * and still go astray. Points are taken mostly from what the drawing already holds.
 */
#include "tests/ferrana/system/random_user.h"

#include "ferrana/profile/model/vertical_servers.h"
#include "korvo/desktop/text.h"
#include "tests/ferrana/system/system_test.h"

namespace {

using Texts = std::vector<std::string>;

constexpr int kLongestAction = 24;  // lines

const Texts kSaneNumbers = {"0",  "1",   "2",   "3",   "5",   "9",    "12",   "0.5",  "-3",   "20",
                            "60", "150", "350", "700", "950", "1300", "2298", "2900", "5000", "-100"};
// Includes the limits of 16-bit and 32-bit integers and their neighbourhood, and 1e999, which is
// beyond the range of a double.
const Texts kAbsurdNumbers = {"1e-300",     "1e-9",        "0.001", "0.01",  "-1",   "32767", "-32768",
                              "99999",      "999999",      "9e7",   "-9e7",  "1e12", "1e300", "-1e300",
                              "2147483647", "-2147483648", "1e308", "1e999", "nan",  "inf"};
// None of them leads out of the working folder.
const Texts kTexts = {"",    " ",       "甲",         "TC",         "ZF",      "a,b",
                      "a/b", "%s%n%d",  "<&\"'>",     "\\P{",       "1:1",     "1:500",
                      "1:0", "1:1e300", "1:0.000001", "1:99999999", "DK1+200", std::string(300, 'x')};

// Goes by the order of the command table, both ends included: AddVerticalNode lies inside,
// AddBridge before and TQ_About after. The table is copied once so that all the iterators belong
// to the same vector.
bool IsForProfile(const std::string& command) {
  const Texts all = FerranaCommands();
  const auto at = [&](std::string_view name) { return std::ranges::find(all, name); };
  return at("OpenPlaneLine") <= at(command) && at(command) <= at("GenVerticalSinglePlot");
}

std::vector<KdGePoint3d> PlanNodes() {
  std::vector<KdGePoint3d> points;
  if (GetDataKind() != DataKind::Plane) return points;
  const CPlaneDataSvr plane(OpenMode::Read);
  for (const auto& route : plane->routes)
    for (const Side side : {Side::Right, Side::Left})
      for (const CPlaneNode& node : route->Line(side).nodes) points.push_back(node.position);
  return points;
}

}  // namespace

std::optional<std::string> RandomUser::NextLine(const Question& question) {
  using enum Question::Kind;
  // The counter is raised at every call, so the first line leaves it at 1 and the 24th at 24. The
  // 25th call exceeds the limit and ends the action, and the reset to 0 makes the next call start
  // a new one.
  if (linesOfAction_++ == 0) return StartAction(question);
  if (question.kind == Command || linesOfAction_ > kLongestAction) {
    linesOfAction_ = 0;
    goodAnswers_.clear();
    return {};
  }
  // From the sixth line on, prompts get Esc more often, which gets the user out of commands that
  // keep asking.
  if (Chance(question.kind == Prompt && linesOfAction_ > 5 ? 15 : 3)) return "@esc";
  if (question.kind == Prompt) return AnswerPrompt(question.promptKind);
  return question.kind == Dialog ? AnswerDialog(question.controls) : "@file " + this->File();
}

std::string RandomUser::StartAction(const Question& question) {
  // Repeated entries weight the choice: U fills three places of ten, SAVE one.
  if (Chance(10)) return OneOf<std::string>({"U", "U", "U", "REDO", "REDO", "ERASE", "ERASE", "SAVE", "OPEN", "ZOOM"});
  if (Chance(10)) return "@dblclick " + Point();
  if (Chance(20) && !question.controls.empty()) return Operate(OneOf(question.controls));
  return StartCommand();
}

// Mostly one that suits the drawing.
std::string RandomUser::StartCommand() {
  const bool inProfile = IsProfile(GetDataKind());
  std::string command = OneOf(FerranaCommands());
  while (IsForProfile(command) != inProfile && Chance(90)) command = OneOf(FerranaCommands());
  // Without any data in the drawing, the choice is overruled by a command that starts a plan.
  if (GetDataKind() == DataKind::None) command = "AddPlaneNode";
  const Texts answers = GoodAnswers(command, inProfile ? Stage::Profile : Stage::Plan);
  goodAnswers_.assign(answers.begin(), answers.end());
  return command;
}

std::string RandomUser::AnswerPrompt(KdEdPrompt::Kind kind) {
  // Moving the mouse does not answer the prompt, so no good answer is used up.
  if (kind == KdEdPrompt::Kind::Point && Chance(20)) return "@move " + Point();
  if (!goodAnswers_.empty()) {
    const std::string good = goodAnswers_.front();
    // Removed even when it is not given, so that the remaining answers stay in step with their
    // prompts. The last one is given less often, which makes commands go wrong at their final
    // question too.
    goodAnswers_.pop_front();
    if (Chance(goodAnswers_.empty() ? 40 : 80)) return good;
  }
  if (Chance(10)) return "";
  if (kind == KdEdPrompt::Kind::Text) return Text();
  return kind == KdEdPrompt::Kind::Number || Chance(3) ? Number() : Point();
}

std::string RandomUser::AnswerDialog(const std::vector<ControlInSight>& controls) {
  const auto ok = std::ranges::find(controls, Texts{"确定"}, &ControlInSight::texts);
  if (ok != controls.end() && Chance(20)) return Operate(*ok);
  const ControlInSight control = OneOf(controls);
  // Cancel is drawn again once, so it takes two draws in a row to press it: with five controls,
  // about 1 time in 25.
  return Operate(control.texts == Texts{"取消"} ? OneOf(controls) : control);
}

std::string RandomUser::Operate(const ControlInSight& control) {
  using enum ControlInSight::Kind;
  if (control.kind == Button || control.kind == Toggle) return "@click " + control.name;
  if (control.kind == List) {
    const std::string row = fmt::format("{} {}", control.name, Below(control.rows));
    if (Chance(60)) return "@row " + row;
    const std::string cell = fmt::format("@cell {} {} ", row, Below(control.columns));
    // Drawn in a statement of its own, as is x in Point: the order in which the operands of + are
    // evaluated is not fixed, and the same draws should give the same line everywhere.
    return cell + Number();
  }
  const std::string present = OneOf(control.texts), set = "@set " + control.name + ' ';
  if (control.kind == Choice || (control.texts.size() > 1 && Chance(50))) return set + present;
  // A field that holds a number now mostly gets another number, so that its dialog can often be
  // accepted.
  return set + (Chance(kdutParseReal(present) ? 97 : 40) ? Number() : Text());
}

std::string RandomUser::Point() {
  if (Chance(6)) {
    const std::string x = Number();
    return x + ',' + Number();
  }
  KdGePoint3d point = PointOfDrawing();
  // Shifts each axis by up to the chosen scale: at 30, the draws -0.5 and 1 move the point by
  // (-15, 30). The scale 1e-5 gives points that almost coincide.
  if (Chance(25)) point += KdGeVector3d{Between(-1, 1), Between(-1, 1)} * OneOf<double>({1e-5, 1, 30, 500});
  return fmt::format("{},{}", point.x, point.y);
}

// The long entities are the lines, and are few.
KdGePoint3d RandomUser::PointOfDrawing() {
  if (const auto nodes = PlanNodes(); !nodes.empty() && Chance(25)) return OneOf(nodes);
  const auto entities = kddbWorkingDatabase()->modelSpace().entities();
  // Too little is drawn to aim at, or nothing at all, so the point comes from a fixed area.
  if (entities.size() < 20) return {Between(0, 3000), Between(0, 1000)};
  const KdDbEntity* chosen = OneOf(entities);
  // Keeps the widest of several random picks, which favours the long lines; with no tries the
  // first pick stands.
  for (std::size_t tries = Below(12); tries > 0; --tries)
    if (const KdDbEntity* other = OneOf(entities); other->extents().width() > chosen->extents().width()) chosen = other;

  const auto* curve = dynamic_cast<const KdDbCurve*>(chosen);
  if (!curve) return chosen->extents().center();
  const KdGeCurve shape = curve->geometry();
  // The range reaches past both ends and is clamped, so each exact end of the curve comes up in
  // 0.2 / 1.4, about one case in seven.
  return shape.pointAtDist(shape.length() * std::clamp(Between(-0.2, 1.2), 0.0, 1.0)).value_or(KdGePoint3d());
}

std::string RandomUser::Number() { return OneOf(Chance(30) ? kAbsurdNumbers : kSaneNumbers); }

std::string RandomUser::Text() { return OneOf(kTexts); }

std::string RandomUser::File() {
  Texts files = {"list.csv", "list.csv", "missing/new.dxf", "new.dxf", "."};
  for (const auto& entry : std::filesystem::directory_iterator("."))
    if (entry.path().extension() == ".dxf" || entry.path().extension() == ".csv")
      files.push_back(entry.path().filename());
  // Directory order is unspecified; sorting makes the same draw pick the same file.
  std::ranges::sort(files);
  return OneOf(files);
}
