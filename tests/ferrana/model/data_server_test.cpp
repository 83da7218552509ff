/*
 * Checks how the data entries of a drawing are found, created and protected: a missing entry is
 * reported or made on request, and one that is in use or of another class is not replaced.
 */
#include "ferrana/model/data_server.h"

#include "tests/ferrana/support/plan_test.h"

using DataServer = PlanTest;

TEST_F(DataServer, TheHighestEntryTellsTheKindOfDrawing) {
  KdDbDatabase drawing;
  EXPECT_EQ(GetDataKind(&drawing), DataKind::None);
  // The entries are all of one class and stay in the drawing, so the kind has to come from the
  // highest name present.
  for (const int kind : {1, 2, 3, 4, 5}) {
    ASSERT_TRUE(AddDataEntry(GetDataEntryName(DataKind{kind}), std::make_unique<CTQDbObject>(), &drawing));
    EXPECT_EQ(GetDataKind(&drawing), DataKind{kind});
  }
}

TEST_F(DataServer, AMissingEntryIsReportedOrCreated) {
  KdDbDatabase drawing;
  EXPECT_FALSE(CPlaneDataSvr(OpenMode::Read, &drawing));
  EXPECT_EQ(Printed(), "\nTQTD_ERR_:CPlaneDataSvr::CPlaneDataSvr ->2\nTQTD_ERR_:CPlaneDataSvr::CPlaneDataSvr ->3");
  EXPECT_FALSE(CPlaneConfigSvr(OpenMode::Read, &drawing));
  EXPECT_EQ(Printed(), "\nTQTD_ERR_:3");

  // The server is a temporary and ends with this statement, which closes the entry before the read
  // that follows.
  CPlaneConfigSvr(OpenMode::Write, &drawing, IfMissing::Create)->defaultRadius = 650;
  EXPECT_EQ(CPlaneConfigSvr(OpenMode::Read, &drawing, IfMissing::Create)->defaultRadius, 650);
  EXPECT_EQ(Printed(), "");
}

TEST_F(DataServer, AnEntryThatCannotBeOpenedIsNotReplaced) {
  {
    // This server keeps the entry open until the inner scope ends, so the value can be read back
    // only after it.
    const CPlaneConfigSvr writer(OpenMode::Write);
    writer->defaultRadius = 650;
    EXPECT_FALSE(CPlaneConfigSvr(OpenMode::Write, nullptr, IfMissing::Create));
  }
  EXPECT_EQ(CPlaneConfigSvr(OpenMode::Read)->defaultRadius, 650);
}

TEST_F(DataServer, AForeignEntryIsServedAsDefaultsAndLeftAlone) {
  KdDbDatabase drawing;
  AddDataEntry("Plane", std::make_unique<CFrameData>(), &drawing);
  // Adding the entry changes the drawing, so this must come afterwards for the last check to mean
  // anything.
  drawing.markSaved();

  EXPECT_EQ(CPlaneDataSvr(OpenMode::Read, &drawing)->routes.at(0)->name, "主线");
  EXPECT_EQ(Printed(), "");
  EXPECT_FALSE(CPlaneDataSvr(OpenMode::Write, &drawing, IfMissing::Create));
  EXPECT_EQ(Printed(), "\n无法识别图形中的Plane数据，本次修改不会被保存！");
  EXPECT_TRUE(OpenDataEntry<CFrameData>("Plane", OpenMode::Read, &drawing));
  EXPECT_FALSE(drawing.isModified());
}
