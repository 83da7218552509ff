// Every command is led to each prompt and dialog that good answers and its dialogs' buttons reach, and left there by
// Esc.
#include <fmt/ranges.h>

#include <set>

#include "korvo/editor/documents.h"
#include "tests/ferrana/system/snapshot.h"
#include "tests/ferrana/system/system_test.h"
#include "tests/ferrana/system/user.h"

namespace {

using Lines = std::vector<std::string>;

// They draw entities that no record knows, and then go on asking.
const std::set<std::string> kDrawingOnTheWay = {"SumAreaData"};

class Escape : public SystemTest, public testing::WithParamInterface<Stage> {
 protected:
  void SetUp() override {
    SystemTest::SetUp();
    Enter(GetParam());
    document_ = kdDocManagerPtr()->currentDocument();
    picture_ = PictureOf(Drawing());
    records_ = RecordsOf(Drawing());
  }

  // `lines` are a command's name and what it is told.
  void Explore(const Lines& lines) {
    const Question question = PlayAndEscape(lines);
    const Lines answers = GoodAnswers(lines.front(), GetParam());
    if (question.kind == Question::Kind::Prompt && lines.size() <= answers.size())
      return Explore(With(lines, {answers[lines.size() - 1]}));
    if (GetParam() != Stage::Empty) {
      EXPECT_GT(lines.size(), answers.size()) << lines.front() << " did not ask for " << answers[lines.size() - 1];
    }

    // A dialog that several commands share is explored once.
    if (!seen_.insert(question.text + (question.kind == Question::Kind::Prompt ? lines.front() : "")).second) return;
    for (const Lines& more : WaysOn(question)) Explore(With(lines, more));
  }

 private:
  static Lines With(Lines lines, const Lines& more) {
    lines.insert(lines.end(), more.begin(), more.end());
    return lines;
  }

  static std::vector<Lines> WaysOn(const Question& question) {
    if (question.kind == Question::Kind::Prompt)
      return {{question.promptKind == KdEdPrompt::Kind::Number ? "1" : "850,0"}};
    if (question.kind != Question::Kind::Dialog) return {};
    Lines selecting;
    for (const auto& control : question.controls)
      if (control.kind == ControlInSight::Kind::List) selecting.push_back("@row " + control.name + " 0");
    std::vector<Lines> ways;
    for (const auto& control : question.controls)
      if (control.kind == ControlInSight::Kind::Button && control.texts.front() != "取消")
        ways.push_back(With(selecting, {"@click " + control.name}));
    return ways;
  }

  // Gives the question that Esc answered. The mouse moves first, which brings up a preview.
  Question PlayAndEscape(const Lines& lines) {
    SCOPED_TRACE(fmt::format("Esc after: {}", fmt::join(lines, " | ")));
    const Lines all = With(lines, {"@move 870,9"});
    Question last;
    std::size_t played = 0;
    ActAsUser(*application_, [&](const Question& question) -> std::optional<std::string> {
      last = question;
      if (played == all.size() || (played > 0 && question.kind == Question::Kind::Command)) return {};
      return all[played++];
    });
    if (last.kind != Question::Kind::Command && !kDrawingOnTheWay.contains(lines.front())) ExpectNoPreview();
    Restore();
    return last;
  }

  // What was designed before Esc may stay.
  void ExpectNoPreview() {
    const KdDbDatabase& drawing = document_->database();
    if (drawing.isModified() && RecordsOf(drawing) == records_) {
      EXPECT_TRUE(AreSame(PictureOf(drawing), picture_));
    }
  }

  void Restore() {
    KdApDocManager& documents = *kdDocManagerPtr();
    for (KdApDocument* document : documents.documents()) {
      ASSERT_EQ(document->database().openObjectCount(), 0);
      ASSERT_FALSE(document->isWriteLocked());
      if (document != document_) documents.closeDocument(*document);
    }
    ActAsUser(*application_, [](const Question&) { return std::nullopt; });
    while (Drawing().history().undo()) documents.notifyRestored();
  }

  KdApDocument* document_ = nullptr;
  Snapshot picture_, records_;
  std::set<std::string> seen_;
};

TEST_P(Escape, LeavesNoObjectOpenAndNoPreviewAtAnyQuestionOfAnyCommand) {
  for (const std::string& command : FerranaCommands()) Explore({command});
}

INSTANTIATE_TEST_SUITE_P(In, Escape, testing::Values(Stage::Empty, Stage::Plan, Stage::Profile),
                         testing::PrintToStringParamName());

}  // namespace
