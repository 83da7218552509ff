/*
 * Checks how open drawings are found, locked and zoomed, on files that the fixture saves and
 * opens.
 */
#include "ferrana/cadutil/documents.h"

#include "ferrana/cadutil/doc_lock.h"
#include "ferrana/cadutil/view.h"
#include "korvo/dxf/drawing_file.h"
#include "korvo/editor/input.h"
#include "tests/support/window_test.h"

namespace {

class Documents : public WindowTest {
 protected:
  // It becomes the current one.
  KdApDocument& Open(const std::string& name) {
    KdDbDatabase empty;
    EXPECT_TRUE(kddbSaveDrawing(empty, folder_ / name));
    OpenDrawingInAppContext(folder_ / name);
    Play("@esc");
    return *kdDocManagerPtr()->currentDocument();
  }
};

// A "." in the path makes no difference, but the case of a letter does.
TEST_F(Documents, AreFoundByTheirFile) {
  const KdApDocument& plan = Open("Plan.dxf");
  EXPECT_EQ(FindOpenDocument(folder_ / "." / "Plan.dxf"), &plan);
  EXPECT_EQ(FindOpenDocument(folder_ / "plan.dxf"), nullptr);
  EXPECT_EQ(FindOpenDocument(""), nullptr);
}

TEST_F(Documents, ALockGivesBackWhatItTookAndNothingElse) {
  KdApDocument &plan = Open("plan.dxf"), &profile = Open("profile.dxf");
  {
    TqDocLockWrite outer(plan.database());
    // Constructing the lock takes nothing yet.
    EXPECT_FALSE(plan.isWriteLocked());
    EXPECT_EQ(outer.LockAndMakeCurrent(), ErrorStatus::Ok);
    EXPECT_EQ(kddbWorkingDatabase(), &plan.database());

    // This temporary dies at the end of the statement. The document was locked before it came, so
    // the outer lock must outlive it.
    EXPECT_EQ(TqDocLockWrite(plan.database()).Lock(), ErrorStatus::Ok);
    EXPECT_TRUE(plan.isWriteLocked());

    // Moving on to another database releases the first one.
    EXPECT_EQ(outer.SetDatabaseAndLock(profile.database()), ErrorStatus::Ok);
    EXPECT_FALSE(plan.isWriteLocked());
    EXPECT_TRUE(profile.isWriteLocked());
  }
  EXPECT_FALSE(profile.isWriteLocked());
  // Opened last, it was current before the lock made the plan so.
  EXPECT_EQ(kdDocManagerPtr()->currentDocument(), &profile);

  // A database that no document holds has nothing to lock, which counts as success.
  const KdDbDatabase side;
  EXPECT_EQ(TqDocLockWrite(side).LockAndMakeCurrent(), ErrorStatus::Ok);
}

TEST_F(Documents, ZoomingFitsTheLongerSideOfTheBox) {
  ZoomToWindow({1000, 10}, {0, 0}, 1.5);
  // A box without width leaves the view alone: what is checked below is still the first call's,
  // 1000 * 1.5 = 1500 wide.
  ZoomToWindow({0, 0}, {0, 10}, 1);
  EXPECT_EQ(Drawing().view->center, (KdGePoint3d{500, 5}));
  EXPECT_NEAR(Drawing().view->height * kdedViewAspect(), 1500, 1e-6);
}

}  // namespace
