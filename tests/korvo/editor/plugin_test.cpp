/*
 * Registers entry functions under a name and checks what loading and unloading report.
 * CountingEntry passes each message to the one static app, whose counters rise in its start and
 * end callbacks, so a repeated load can be told from a second start. The counters are not reset,
 * so another test using app would inherit them.
 */
#include "korvo/editor/plugin.h"

#include <gmock/gmock.h>

#include <stdexcept>

namespace {

struct CountingApp final : KdRxKdxApp {
  void OnInitApp() override { ++starts; }
  void OnUnloadApp() override { ++ends; }
  int starts = 0, ends = 0;
} app;

std::int32_t CountingEntry(std::int32_t message, KdRxAppPacket* packet) { return app.dispatch(message, packet); }

}  // namespace

TEST(Plugins, StartOnceAndEndOnce) {
  ASSERT_TRUE(kdrxLoadModule("counting", CountingEntry));
  ASSERT_TRUE(kdrxLoadModule("counting", CountingEntry));
  for (const int message : {0, 3, 4, 5, 15, 99}) EXPECT_EQ(CountingEntry(message, nullptr), 0);
  EXPECT_TRUE(kdrxUnloadModule("counting"));
  EXPECT_FALSE(kdrxUnloadModule("counting"));

  EXPECT_EQ(app.starts, 1);
  EXPECT_EQ(app.ends, 1);
}

TEST(Plugins, OneThatCannotStartIsReportedByName) {
  // A name without an entry, an entry that returns 1 and one that throws all have to end as a
  // failed result; the exception must not reach the caller.
  const KdResult<> outcomes[] = {
      kdrxLoadModule("broken"), kdrxLoadModule("broken", [](std::int32_t, KdRxAppPacket*) { return 1; }),
      kdrxLoadModule("broken", [](std::int32_t, KdRxAppPacket*) -> std::int32_t { throw std::runtime_error("no"); })};
  for (const auto& outcome : outcomes) {
    ASSERT_FALSE(outcome);
    EXPECT_THAT(outcome.why(), testing::HasSubstr("broken"));
  }
}
