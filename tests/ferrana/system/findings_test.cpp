// What the random walk and the fuzzers have found, each in its smallest form.
#include "tests/ferrana/support/plan_test.h"
#include "tests/ferrana/support/rich_design.h"

namespace {

class Findings : public PlanTest {
 protected:
  static void Draw(CPlaneRoute route) {
    StoreRoute(std::move(route));
    CPlaneDataSvr(OpenMode::Write)->UpdateRoutes();
  }
};

TEST_F(Findings, APointThatLacksADigitDoesNotFillTheDrawingWithTicks) {
  Draw(RouteThrough({{500'000, 3'400'000}, {501'000, 340'000}}));
  EXPECT_LT(EntityCount(), 100u);
}

}  // namespace
