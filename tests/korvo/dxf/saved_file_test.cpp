// A save to a file puts the entities into it while they are drafted, where they began in the file before; what comes
// before them is written last.
#include <gmock/gmock.h>

#include "korvo/database/curves.h"
#include "korvo/database/tables.h"
#include "korvo/dxf/drawing_file.h"
#include "tests/support/drawings.h"
#include "tests/support/files.h"

namespace {

// More entities than one piece of them, on a layer of their own, at survey coordinates.
void AddLines(KdDbDatabase& drawing, int count) {
  auto layer = std::make_unique<KdDbLayerTableRecord>();
  layer->name = "线";
  drawing.layers().add(std::move(layer));
  for (int i = 0; i < count; ++i) {
    auto line = std::make_unique<KdDbLine>();
    line->start = {39'512'345.5 + i, 4'318'765.25, 0};
    line->end = {39'512'345.5 + i, 4'318'770.125, 0};
    line->layer = std::string("线");
    drawing.modelSpace().append(std::move(line));
  }
}

// Also when what comes before the entities grows or shrinks from one save to the next, so that they have to be
// written again at another place, and the file ends earlier than the one that the save started with.
TEST(SavedFile, IsWhatTheDrawingWritesWhereverItsEntitiesBegin) {
  const ScratchFolder folder;
  const auto path = folder / "lines.dxf";
  {
    KdDbDatabase drawing;
    AddLines(drawing, 3000);
    ASSERT_TRUE(kddbSaveDrawing(drawing, path));
  }
  auto opened = kddbReadDrawing(path);
  ASSERT_TRUE(opened);
  KdDbDatabase& drawing = **opened;
  const auto expectSavedAsWritten = [&](std::string_view step) {
    ASSERT_TRUE(kddbSaveDrawing(drawing, path)) << step;
    EXPECT_TRUE(ReadWholeFile(path) == DrawingBytes(drawing)) << step;
  };
  expectSavedAsWritten("unchanged");
  expectSavedAsWritten("unchanged again");

  // Longer by far than what follows the entities.
  std::vector<KdDbObjectId> layers;
  for (int i = 0; i < 500; ++i) {
    auto layer = std::make_unique<KdDbLayerTableRecord>();
    layer->name = std::to_string(i) + std::string(100, 'L');
    layers.push_back(drawing.layers().add(std::move(layer)));
  }
  expectSavedAsWritten("with layers of long names");
  for (std::size_t i = 0; i < layers.size(); ++i)
    KdDbPtr<KdDbLayerTableRecord>(layers[i], OpenMode::Write)->name = "L" + std::to_string(i);
  expectSavedAsWritten("with their names shortened");

  const KdDbObjectId first = drawing.modelSpace().entities().front()->objectId();
  KdDbPtr<KdDbLine>(first, OpenMode::Write)->end = {0, 0, 0};
  kddbErase(drawing.modelSpace().entities().back()->objectId());
  expectSavedAsWritten("with a line moved and another erased");
  const auto reopened = kddbReadDrawing(path);
  ASSERT_TRUE(reopened);
  EXPECT_EQ((*reopened)->modelSpace().entities().size(), 2999);
}

}  // namespace
