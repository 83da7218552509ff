// The fixture of computations and drawings: a new plan as the working database, without a window or a document.
#pragma once

#include "ferrana/frame/class_table.h"
#include "ferrana/model/data_server.h"
#include "korvo/editor/output.h"
#include "tests/ferrana/support/drawing.h"
#include "tests/ferrana/support/routes.h"

class PlanTest : public testing::Test {
 protected:
  PlanTest() {
    RegisterClasses();
    EnsurePlaneData();
  }
  ~PlanTest() override {
    EXPECT_EQ(database_.openObjectCount(), 0);
    DeleteClasses();
  }

  // Open for write until the end of the statement: Settings()->scale = "1:500";
  static CPlaneConfigSvr Settings() { return CPlaneConfigSvr(OpenMode::Write); }
  // What the command line was told since the last call.
  std::string Printed() { return transcript_.take(); }

  KdDbDatabase database_;

 private:
  KdDbWorkingDatabaseScope working_{database_};
  KdEdTranscript transcript_;
};
