// A seeded random walk over the commands. It prints its lines as it goes, so a crash shows what led to it.
//
// FERRANA_WALKS=500 build-sanitize/bin/ferrana_tests --gtest_filter='*RandomWalk*' takes more walks than the usual few.
#include <QWidget>
#include <cstdlib>
#include <iostream>

#include "korvo/app/application.h"
#include "korvo/editor/documents.h"
#include "korvo/ui/main_window.h"
#include "tests/ferrana/system/random_user.h"
#include "tests/ferrana/system/snapshot.h"
#include "tests/ferrana/system/system_test.h"
#include "tests/support/drawings.h"

namespace {

// Well within the depth of undo.
constexpr int kActions = 40;

// With the variable unset there are five seeds, 0 to 4. Text that is no number makes atoi give 0,
// and the range of seeds is then empty.
int WalkCount() {
  const char* asked = std::getenv("FERRANA_WALKS");
  return asked ? std::atoi(asked) : 5;
}

class RandomWalk : public SystemTest, public testing::WithParamInterface<int> {
 protected:
  void Walk() {
    RandomUser user(GetParam());
    for (int action = 0; action < kActions && !HasFailure(); ++action) {
      // Each call lasts until the user has no more lines and Esc has ended what was running, so
      // the next action starts between commands.
      ActAsUser(*application_, [&](const Question& question) {
        const auto line = user.NextLine(question);
        // Printed before it is played and flushed by endl, so the line that causes a crash is
        // already out.
        if (line) std::cout << *line << std::endl;
        return line;
      });
      // Repaints are held back during the action, so this grab makes the canvas draw what the
      // action left.
      application_->window().canvas().grab();
      EXPECT_EQ(Drawing().openObjectCount(), 0);
    }
  }
};

// Counts the steps back to the start and redoes exactly as many. Both ends are compared, so a
// change that escapes the history shows up.
void ExpectUndoAndRedo(KdDbDatabase& drawing, const Snapshot& start) {
  const Snapshot end = ContentsOf(drawing);
  int steps = 0;
  drawing.history().endStep();
  while (drawing.history().undo()) ++steps;
  EXPECT_TRUE(AreSame(ContentsOf(drawing), start)) << "after undoing everything";
  while (steps-- > 0) drawing.history().redo();
  EXPECT_TRUE(AreSame(ContentsOf(drawing), end)) << "after redoing everything";
}

TEST_P(RandomWalk, CanBeSavedAndUndone) {
  constexpr Stage kStages[] = {Stage::Empty, Stage::Plan, Stage::Profile, Stage::Plan, Stage::Profile};
  // Seed 7 gives index 2, the profile. Of five seeds in a row one starts empty, two on the plan
  // and two on the profile.
  Enter(kStages[GetParam() % std::size(kStages)]);
  KdDbDatabase& first = Drawing();
  const Snapshot start = ContentsOf(first);
  Walk();

  // Comes before the undoing, which would take away the very contents that saving is to be tried
  // on.
  for (const KdApDocument* document : kdDocManagerPtr()->documents()) {
    const KdDbDatabase& drawing = document->database();
    EXPECT_TRUE(AreSame(ContentsOf(*Reopened(drawing)), ContentsOf(drawing)))
        << "after reopening " << document->title();
  }
  ExpectUndoAndRedo(first, start);
}

INSTANTIATE_TEST_SUITE_P(Seed, RandomWalk, testing::Range(0, WalkCount()));

}  // namespace
