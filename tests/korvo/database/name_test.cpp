/*
 * Checks that a KdDbName behaves as the text it was made from, in comparisons, in copies of an
 * entity and through undo and redo. It also checks from many threads that equal texts share one
 * stored string, by comparing the addresses that str returns.
 */
#include "korvo/database/name.h"

#include <fmt/format.h>

#include <latch>
#include <thread>

#include "tests/korvo/database/fixtures.h"

using testing::ElementsAre;

namespace database_test {
namespace {

// Reduces an int from compare and the result of <=> to the same three values, since compare
// promises only a sign.
int SignOf(auto order) { return order < 0 ? -1 : order > 0 ? 1 : 0; }

TEST(DbName, ComparesExactlyAsItsTextDoes) {
  const struct {
    const char* a;
    const char* b;
  } cases[] = {{"Road", "Road"}, {"Road", "ROAD"},  {"", ""},        {"0", ""},
               {"道路", "道路"}, {"道路", "道路 "}, {"DIM", "DIMS"}, {"b", "a"}};
  for (const auto& [a, b] : cases) {
    // The second name is made by copy initialization, so this also needs the conversion from
    // std::string to be implicit.
    const KdDbName name(a), other = std::string(b);
    const std::string text(a), otherText(b);
    EXPECT_EQ(name.str(), text);
    EXPECT_EQ(name.empty(), text.empty()) << a;
    EXPECT_EQ(name == other, text == otherText) << a << " " << b;
    EXPECT_EQ(name == otherText, text == otherText) << a << " " << b;
    EXPECT_EQ(std::string_view(b) == name, text == otherText) << a << " " << b;
    EXPECT_EQ(name != b, text != otherText) << a << " " << b;
    EXPECT_EQ(SignOf(name <=> other), SignOf(text.compare(otherText))) << a << " " << b;
    EXPECT_EQ(SignOf(name <=> otherText), SignOf(text.compare(otherText))) << a << " " << b;
  }
  KdDbName cleared("Road");
  cleared.clear();
  EXPECT_EQ(cleared, KdDbName());
  EXPECT_EQ(cleared, "");
}

// Every name of one text is the one kept copy, whichever thread gave it first.
TEST(DbName, ThreadsThatNameAtOnceAgreeOnEachName) {
  constexpr int kThreads = 16, kTexts = 40, kRounds = 200;
  std::vector<std::string> texts;
  // The odd wording makes it unlikely that another test has already stored these texts, so the
  // threads really compete to be first.
  for (int i = 0; i < kTexts; ++i) texts.push_back(fmt::format("图层 {} of a test that runs once", i));
  std::vector<std::vector<const std::string*>> kept(kThreads, std::vector<const std::string*>(kTexts));
  // Holds every thread until all have started, so that their first rounds overlap.
  std::latch start(kThreads);
  std::vector<std::thread> threads;
  for (int t = 0; t < kThreads; ++t)
    threads.emplace_back([&, t] {
      start.arrive_and_wait();
      for (int round = 0; round < kRounds; ++round)
        for (int i = 0; i < kTexts; ++i) {
          // 7 and 40 have no common factor, so each round visits every text once. Round 0
          // therefore fills the thread's whole row of kept before later rounds compare with it.
          const int which = (i * 7 + t + round) % kTexts;  // each thread in an order of its own
          const KdDbName name(texts[which]);
          // Each thread writes only its own row, so kept needs no lock.
          if (round == 0) kept[t][which] = &name.str();
          EXPECT_EQ(&name.str(), kept[t][which]);
        }
    });
  for (auto& thread : threads) thread.join();
  for (int i = 0; i < kTexts; ++i) {
    // The names are gone by now, so this also relies on the stored strings outliving them.
    EXPECT_EQ(*kept[0][i], texts[i]);
    for (int t = 1; t < kThreads; ++t) EXPECT_EQ(kept[t][i], kept[0][i]) << t << " " << i;
  }
}

TEST(DbName, AnEntitysCopyAndUndoKeepItsNames) {
  KdDbDatabase database;
  database.markSaved();
  database.history().enable();
  KdDbText text;
  text.layer = "地形";
  text.linetype = std::string("Dashed");
  text.style = std::string_view("Fine");
  const auto copy = text.clone();
  const auto& copied = static_cast<const KdDbText&>(*copy);
  EXPECT_EQ(std::tie(copied.layer, copied.linetype, copied.style), std::tie(text.layer, text.linetype, text.style));

  const auto id = Append(database.modelSpace(), text);
  // Closes the append as a step of its own. Otherwise the undo below would take the text away
  // together with the edit.
  database.history().endStep();
  {
    // The inner scope closes the entity before the step is ended.
    const KdDbPtr<KdDbText> open{id, OpenMode::Write};
    open->layer = "ROAD";
    open->linetype.clear();
    open->style = "fine";
  }
  database.history().endStep();
  // Opens the text anew by its id on each call, so it reads the state after the latest undo or
  // redo.
  const auto names = [&] {
    const KdDbPtr<KdDbText> open{id};
    return std::vector<std::string>{open->layer, open->linetype, open->style};
  };
  ASSERT_TRUE(database.history().undo());
  EXPECT_THAT(names(), ElementsAre("地形", "Dashed", "Fine"));
  ASSERT_TRUE(database.history().redo());
  // The cleared linetype must come back as empty, not as the "Dashed" it had before.
  EXPECT_THAT(names(), ElementsAre("ROAD", "", "fine"));
}

}  // namespace
}  // namespace database_test
