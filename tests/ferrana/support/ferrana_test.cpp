/*
 * Stores and redraws a route under one document write lock, then shows it in the panel; control
 * texts are read back by playing an @print line.
 */
#include "tests/ferrana/support/ferrana_test.h"

#include "ferrana/cadutil/doc_lock.h"
#include "ferrana/plane/panel/plane_line_bar.h"
#include "korvo/desktop/text.h"

void FerranaTest::StartWith(CPlaneRoute route, int index) {
  TqDocLockWrite lock(Drawing());
  lock.Lock();
  StoreRoute(std::move(route), index);
  CPlaneDataSvr(OpenMode::Write)->UpdateRoutes();
  UpdatePlaneLineBar({.route = index}, BarVisibility::Show);
}

std::string FerranaTest::Shown(const std::string& controlId) {
  return std::string(kdutTrim(Play("@print " + controlId)));
}
