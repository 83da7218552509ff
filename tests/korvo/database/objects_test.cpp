/*
 * Exercises how a database opens, appends, erases and copies its objects, how filers turn fields
 * into bytes and back, and how custom classes are registered and unloaded. Objects are reached
 * through KdDbPtr, which holds an object open while the pointer lives, so inner braces and
 * one-statement temporaries decide when a change closes. The class registry and the count
 * Note::living outlast a single test, so a test that registers a class deletes it again at its
 * end.
 */
#include "tests/korvo/database/fixtures.h"

namespace database_test {
namespace {

using testing::ElementsAre;

TEST(DbObjects, OpeningSaysWhyItFails) {
  KdDbDatabase database;
  const auto id = Append(database.modelSpace(), KdDbLine());
  EXPECT_EQ(KdDbPtr<KdDbLine>(KdDbObjectId{}).status(), ErrorStatus::NullId);
  EXPECT_EQ(KdDbPtr<KdDbArc>(id).status(), ErrorStatus::WrongClass);
  {
    // While this writer lives, a second writer and a replacement of the object are refused, but a
    // reader is let in, even under the base class. The temporaries close with their own
    // statements.
    const KdDbPtr<KdDbLine> writer{id, OpenMode::Write};
    EXPECT_EQ(KdDbPtr<KdDbLine>(id, OpenMode::Write).status(), ErrorStatus::WasOpenForWrite);
    EXPECT_TRUE(KdDbPtr<const KdDbCurve>(id));
    EXPECT_FALSE(kddbHandOver(id, std::make_unique<KdDbArc>()));
    EXPECT_EQ(database.openObjectCount(), 1);
  }
  EXPECT_EQ(database.openObjectCount(), 0);
  EXPECT_TRUE(kddbErase(id));
  EXPECT_EQ(KdDbPtr<KdDbLine>(id).status(), ErrorStatus::WasErased);
  for (const auto kept : {id, KdDbObjectId{}, database.modelSpace().objectId(), database.namedObjects().objectId()})
    EXPECT_FALSE(kddbErase(kept));
}

TEST(DbObjects, AnOpenObjectOutlivesItsErasureAndItsDatabase) {
  auto database = std::make_unique<KdDbDatabase>();
  KdDbPtr<Note> erased{AddNote(*database, "a", "first"), OpenMode::Write};
  KdDbPtr<Note> kept{AddNote(*database, "b", "second"), OpenMode::Write};
  const auto id = kept->objectId();
  kddbErase(erased->objectId());
  EXPECT_EQ(erased->text, "first");
  erased = {};
  EXPECT_EQ(Note::living, 1);

  // The new database is built before the old one ends, and the same additions get the same handles
  // in it. The equal handle must not make the old id valid, and the kept note stays readable.
  database = std::make_unique<KdDbDatabase>();
  AddNote(*database, "a", "");
  EXPECT_EQ(AddNote(*database, "b", "").handle(), id.handle());
  EXPECT_FALSE(id.isValid());
  EXPECT_EQ(kept->text, "second");
  kept = {};
  EXPECT_EQ(Note::living, 2);
}

TEST(DbObjects, HandlesOfAFileAreKeptAndNeverGivenOutAgain) {
  constexpr std::uint64_t kHuge = 0xABCD'0000'0000'0001;
  KdDbDatabase database({.nextHandle = 100, .namedObjectsHandle = 12});
  database.addMissingDefaults();
  const auto add = [&](std::uint64_t handle) {
    return database.modelSpace().append(std::make_unique<KdDbLine>(), handle).handle();
  };
  EXPECT_EQ(database.idOfHandle(12), database.namedObjects().objectId());
  // 50 lies below the next handle but is free, so it is kept. Asked for again it is taken, and the
  // line gets a fresh handle past 100.
  EXPECT_EQ(add(50), 50u);
  EXPECT_GT(add(50), 100u);

  // Stored data may still name an entity that another program erased.
  KdDbReadFiler(std::string_view("\0\x10\0\0\0\0\0\0", 8), &database).readHardPointerId();
  // The eight bytes just read are 0x1000, lowest byte first. Reading the reference is enough to
  // move fresh handles past it, so no new object becomes its target by accident.
  EXPECT_GT(add(0), 0x1000u);

  EXPECT_EQ(add(kHuge), kHuge);
  // Counting on from UINT64_MAX would wrap to 0, so a handle at the very top must not drag the
  // counter along.
  add(UINT64_MAX);
  EXPECT_GT(add(0), kHuge);
}

TEST(DbObjects, UnfitEntitiesAreRefusedAndUnfitChangesTakenBack) {
  KdDbDatabase database, other;
  auto& model = database.modelSpace();
  KdDbHatch hatch;
  hatch.layer = "unborn";
  hatch.loops = {{{{0, 0}, NAN}}};
  EXPECT_FALSE(Append(model, hatch));
  EXPECT_FALSE(Append(model, KdDbPolyline(KdGeCurve::line({}, {INFINITY, 0}))));
  EXPECT_FALSE(Append(model, KdDbBlockReference()));
  EXPECT_FALSE(Refer(model, Block(other, "foreign")));
  EXPECT_FALSE(database.isModified());

  const auto id = Append(model, KdDbCircle({}, 5));
  // The pointer closes at the end of this statement, and the NAN is rejected there: the circle
  // goes back to the radius of 5.
  KdDbPtr<KdDbCircle>(id, OpenMode::Write)->radius = NAN;
  EXPECT_EQ(KdDbPtr<KdDbCircle>(id)->radius, 5);
}

TEST(DbObjects, AnAppendedEntityGetsTheCurrentLayerAndStyle) {
  KdDbDatabase database;
  database.currentLayer = "Track线";
  const KdDbPtr<KdDbText> text{Append(database.modelSpace(), KdDbText())};
  EXPECT_EQ(text->layer, "Track线");
  EXPECT_EQ(text->style, kStandardStyle);
  EXPECT_EQ(database.layers().ensure("TRACK线"), database.layers().ids().at(1));
}

TEST(DbObjects, LinetypesComeFromTheProgramsFile) {
  KdDbDatabase database;
  ASSERT_EQ(database.loadLinetype("hidden", "Korvo.lin"), ErrorStatus::Ok);
  EXPECT_THAT(database.linetypes().find("HIDDEN")->dashes, ElementsAre(0.5, -0.25));
  EXPECT_EQ(database.loadLinetype("HID", "Korvo.lin"), ErrorStatus::KeyNotFound);
  EXPECT_NE(database.loadLinetype("DOT", "missing.lin"), ErrorStatus::Ok);
}

// The file data of a whole file, with a row for each of its entities.
struct Rows final : KdDbFileData {
  struct Row final : KdDbFileData {
    std::uint32_t row;
    std::uint64_t handle;
    std::shared_ptr<const KdDbFileData> whole;
  };
  // Makes a copy's own piece of file data out of a row number. Holding whole by shared pointer
  // lets the piece outlive the database that the row came from.
  std::shared_ptr<const KdDbFileData> rowAlone(std::uint32_t row, std::uint64_t handle,
                                               const std::shared_ptr<const KdDbFileData>& whole) const override {
    auto alone = std::make_shared<Row>();
    alone->row = row;
    alone->handle = handle;
    alone->whole = whole;
    return alone;
  }
};

TEST(DbObjects, ACopyOfAnEntityTakesItsRowOfTheFileDataAlongAsOneThatStandsAlone) {
  auto database = std::make_unique<KdDbDatabase>();
  const auto rows = std::make_shared<Rows>();
  database->fileData = rows;
  const std::uint32_t serial = database->namedObjects().objectId().databaseSerial();
  auto line = std::make_unique<KdDbLine>();
  // A row is named by the database's serial and an index, with no data object behind it, so get()
  // gives nullptr on the placed line and a Row on its copy.
  line->setFileData(KdDbFileDataRef::row(serial, kKdDbLastFileDataRow));
  KdDbLine unplaced = *line;
  const auto id = database->modelSpace().append(std::move(line));
  // Enabled after the append, so the undo below takes back the removal of the file data and leaves
  // the line in place.
  database->history().enable();
  {
    const KdDbPtr<KdDbLine> read{id, OpenMode::Write};
    EXPECT_EQ(read->fileData(), KdDbFileDataRef::row(serial, kKdDbLastFileDataRow));
    EXPECT_EQ(read->fileData().rowIndex(), kKdDbLastFileDataRow);
    EXPECT_EQ(read->fileData().rowSerial(), serial);
    EXPECT_EQ(read->fileData().get(), nullptr);
    read->setFileData(nullptr);
  }
  database->history().undo();
  EXPECT_EQ(KdDbPtr<KdDbLine>(id)->fileData(), KdDbFileDataRef::row(serial, kKdDbLastFileDataRow));

  const auto copy = KdDbPtr<KdDbLine>(id)->clone();
  database.reset();
  const auto* alone = dynamic_cast<const Rows::Row*>(copy->fileData().get());
  ASSERT_TRUE(alone);
  EXPECT_EQ(alone->row, kKdDbLastFileDataRow);
  EXPECT_EQ(alone->handle, id.handle());
  EXPECT_EQ(alone->whole, rows);
  EXPECT_EQ(copy->clone()->fileData().get(), alone);
  // A copy of an object that is in no database has no handle to name. A row whose database has ended is none.
  EXPECT_EQ(dynamic_cast<const Rows::Row&>(*unplaced.fileData().get()).handle, 0U);
  KdDbLine stray;
  stray.setFileData(KdDbFileDataRef::row(serial, 0));
  EXPECT_FALSE(stray.sharedFileData());
}

TEST(DbFiler, CarriesItsFieldsInAFixedLayout) {
  KdDbDatabase database, other;
  KdDbWriteFiler out(&database);
  out.writeBoolean(70000);
  out.writeString("桥");
  out.writeCount(32768);
  // 70000 is 0x11170 and takes four bytes, lowest first. The string has a four-byte length, 3, and
  // then its UTF-8 bytes. 32768 does not fit a signed 16-bit count, so the marker 0x8000 comes
  // first and the full number follows in four bytes: 4 + 7 + 6 = 17.
  EXPECT_EQ(out.bytes(), std::string("\x70\x11\x01\0\x03\0\0\0桥\0\x80\0\x80\0\0", 17));
  out.writeHardPointerId(database.modelSpace().objectId());
  out.writeHardPointerId(other.modelSpace().objectId());
  out.writePoint3d({1, 2, 3});
  out.writeString(std::string(32768, ' '));

  KdDbReadFiler in(out.bytes(), &database);
  EXPECT_EQ(in.readBoolean(), 70000);
  EXPECT_EQ(in.readString(), "桥");
  EXPECT_EQ(in.readCount(), 32768u);
  EXPECT_EQ(in.readHardPointerId(), database.modelSpace().objectId());
  EXPECT_FALSE(in.readHardPointerId());
  EXPECT_EQ(in.readPoint3d(), (KdGePoint3d{1, 2, 3}));
}

TEST(DbFiler, ReadsAreBoundedAndAnErrorSticks) {
  KdDbReadFiler string("\xFF\xFF\xFF\xFFrest");
  // The length claims 4294967295 bytes where 4 are left. The first error stays: the next read
  // gives 0, and a later fail() does not replace the status.
  EXPECT_EQ(string.readString(), "");
  EXPECT_EQ(string.readInt16(), 0);
  string.fail(ErrorStatus::NewerVersion);
  EXPECT_EQ(string.status(), ErrorStatus::EndOfData);

  KdDbReadFiler counts("\xFF\xFF\x01\x01rest");
  // FF FF is -1 as a 16-bit number and counts as none, without an error. 01 01 is 257, more items
  // than the 4 bytes left could hold, so that count fails.
  EXPECT_EQ(counts.readCount(), 0u);
  EXPECT_TRUE(counts.ok());
  EXPECT_EQ(counts.readCount(), 0u);
  EXPECT_FALSE(counts.ok());
}

TEST(DbClasses, BytesThatTheClassCannotReadStayAProxy) {
  newKdRxClass(Note::Class());
  for (const auto& bytes : {std::string("\x02\0newer", 7), std::string("\x01\0\x09", 3)}) {
    const auto object = kddbReadCustomObject("Note", bytes, nullptr);
    EXPECT_EQ(dynamic_cast<const KdDbProxyObject&>(*object).bytes, bytes);
  }
  // Registering Note again gives back the registered class, whereas another class of that name
  // ends the process. EXPECT_DEATH does that in a child, so the registry here still holds Note.
  EXPECT_EQ(newKdRxClass(Note::Class()), kdrxFindClass("Note"));
  EXPECT_DEATH(newKdRxClass({.name = "Note"}), "Note");
  deleteKdRxClass("Note");
}

TEST(DbClasses, DrawingAndHistoryOutliveAnUnloadedClass) {
  newKdRxClass(Note::Class());
  KdDbDatabase database;
  const auto edited = AddNote(database, "edited", "old"), erased = AddNote(database, "erased", "gone");
  database.history().enable();
  KdDbPtr<Note>(edited, OpenMode::Write)->text = "new";
  kddbErase(erased);
  database.history().endStep();
  database.markSaved();

  // No Note may be left, neither in the drawing nor in history. Becoming a proxy is no change of
  // the drawing, and undo still works until the class is back.
  deleteKdRxClass("Note");
  EXPECT_EQ(Note::living, 0);
  EXPECT_TRUE(KdDbPtr<KdDbProxyObject>(database.namedObjects().idAt("edited")));
  EXPECT_FALSE(database.isModified());
  ASSERT_TRUE(database.history().undo());

  newKdRxClass(Note::Class());
  EXPECT_EQ(KdDbPtr<Note>(edited)->text, "old");
  EXPECT_EQ(KdDbPtr<Note>(database.namedObjects().idAt("erased"))->text, "gone");
  ASSERT_TRUE(database.history().redo());
  EXPECT_EQ(KdDbPtr<Note>(edited)->text, "new");
  deleteKdRxClass("Note");
}

TEST(DbClasses, SeveralClassesUnloadTogether) {
  newKdRxClass(Note::Class());
  newKdRxClass({.name = "Gone"});
  newKdRxClass({.name = "Kept"});
  KdDbDatabase database;
  const auto note = AddNote(database, "note", "text");

  const std::string_view names[] = {"Gone", "Note", "Never"};
  deleteKdRxClasses(names);
  EXPECT_EQ(Note::living, 0);
  EXPECT_EQ(KdDbPtr<KdDbProxyObject>(note)->className, "Note");
  for (const auto name : names) EXPECT_FALSE(kdrxFindClass(name)) << name;
  EXPECT_TRUE(kdrxFindClass("Kept"));
  deleteKdRxClass("Kept");
}

}  // namespace
}  // namespace database_test
