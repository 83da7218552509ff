/*
 * Checks that undo, redo and marks bring a drawing back to its earlier states, and that isModified
 * compares the present state with the saved one instead of counting edits. Changes gather in an
 * open step until endStep or undo closes it, and marks divide that step further. The fixture
 * DbUndo starts from a saved drawing with one note. DbUndoAtRandom goes beyond the hand-written
 * cases by applying the same random actions to the drawing and to a plain list and comparing the
 * two after each turn.
 */
#include <random>

#include "tests/korvo/database/fixtures.h"

namespace database_test {
namespace {

// Members are initialised in the order they are declared, before the constructor's body runs. So
// database has to come first, and the note is already there when the drawing is marked saved and
// history begins: no undo in a test takes it away.
class DbUndo : public testing::Test {
 protected:
  DbUndo() {
    database.markSaved();
    history.enable();
  }

  KdDbDatabase database;
  KdDbBlockTableRecord& model = database.modelSpace();
  KdDbUndoHistory& history = database.history();
  const KdDbObjectId note = AddNote(database, "note", "start");
};

TEST_F(DbUndo, MarksWorkOnAnObjectThatIsOpenForWrite) {
  {
    const KdDbPtr<Note> open{note, OpenMode::Write};
    open->text = "before the marks";
    // The note is still open, so its new text has not been recorded by a close. The mark has to
    // take it in, or going back would lead to "start".
    history.mark();
    const auto line = open->link = Append(model, KdDbLine());
    history.mark();
    open->text = "inner";
    // Ending the inner mark keeps its changes as part of the outer one, so the single backToMark
    // undoes both the text "inner" and the line.
    history.endMark();
    ASSERT_TRUE(history.backToMark());
    EXPECT_EQ(open->text, "before the marks");
    EXPECT_FALSE(open->link || line.isValid());
    EXPECT_FALSE(history.backToMark());
    open->text += " and after";
  }
  ASSERT_TRUE(history.undo());
  EXPECT_EQ(KdDbPtr<Note>(note)->text, "start");
  ASSERT_TRUE(history.redo());
  EXPECT_EQ(KdDbPtr<Note>(note)->text, "before the marks and after");
}

TEST_F(DbUndo, AStepThatComesToNothingKeepsRedoAndLeavesTheDrawingUnmodified) {
  Append(model, KdDbLine());
  history.undo();
  const auto write = [&](const char* text) { KdDbPtr<Note>(note, OpenMode::Write)->text = text; };

  // The undone line can still be redone here. Writing equal text, writing "other" and then "start"
  // again, and adding a preview that is erased all cancel out, so the step is empty when it ends
  // and must not cost that redo.
  write("start");
  write("other");
  EXPECT_TRUE(database.isModified());
  history.mark();
  write("start");
  history.endMark();
  const auto preview = Append(model, KdDbLine());
  history.mark();
  kddbErase(preview);
  EXPECT_FALSE(database.isModified());
  history.endStep();

  EXPECT_FALSE(history.undo());
  EXPECT_TRUE(history.redo());
  EXPECT_TRUE(database.isModified());
}

TEST_F(DbUndo, ASaveInTheMiddleOfAStepMatchesNeitherOfItsEnds) {
  Append(model, KdDbLine());
  database.markSaved();
  EXPECT_FALSE(database.isModified());
  Append(model, KdDbLine());
  EXPECT_TRUE(database.isModified());
  // The undo takes back both lines, as they share a step. The saved state had one line, so the
  // empty drawing differs from it too.
  history.undo();
  EXPECT_TRUE(database.isModified());
}

TEST_F(DbUndo, ErasedObjectsEndWithTheirStep) {
  kddbErase(AddNote(database, "passing", ""));
  EXPECT_EQ(Note::living, 1);
  for (int step = 0; step < 300; ++step) {
    kddbErase(database.namedObjects().idAt("note"));
    AddNote(database, "note", std::to_string(step));
    history.endStep();
  }
  // One living note is in the drawing, and 100 erased ones are held by the steps that could bring
  // them back; older steps have been dropped with theirs. Undoing those 100 steps leads from the
  // text "299" back to "199".
  EXPECT_EQ(Note::living, 101);
  while (history.undo()) continue;
  EXPECT_EQ(KdDbPtr<Note>(database.namedObjects().idAt("note"))->text, "199");
}

TEST_F(DbUndo, RestoresDictionariesAndTables) {
  const auto folder = database.namedObjects().add("folder", std::make_unique<KdDbDictionary>());
  const auto inner = KdDbPtr<KdDbDictionary>(folder)->add("inner", std::make_unique<Note>());
  EXPECT_FALSE(AddNote(database, "folder", ""));
  AddNote(database, "last", "");
  history.endStep();

  kddbErase(folder);
  EXPECT_FALSE(inner.isValid());
  database.layers().ensure("new");
  KdDbPtr<KdDbLayerTableRecord>(database.layers().idAt("0"), OpenMode::Write)->frozen = true;
  history.undo();
  // The folder returns to its old place between "note" and "last", not to the end.
  EXPECT_EQ(database.namedObjects().entries().at(1).name, "folder");
  EXPECT_EQ(KdDbPtr<KdDbDictionary>(folder)->idAt("inner"), inner);
  EXPECT_FALSE(database.layers().has("new") || database.layers().find("0")->frozen);
}

// Appending finds an entity's layer by its kept name; that must not outlive the layer.
TEST_F(DbUndo, AnEntityOnALayerThatUndoTookAwayMakesItAgain) {
  KdDbLine line;
  line.layer = "track";
  Append(model, line);
  Append(model, line);  // which finds the layer that the first made
  history.endStep();
  ASSERT_TRUE(database.layers().has("track"));
  history.undo();
  ASSERT_FALSE(database.layers().has("track"));

  const KdDbPtr<KdDbLine> again{Append(model, line)};
  EXPECT_EQ(again->layer, "track");
  EXPECT_TRUE(database.layers().has("track"));
}

TEST_F(DbUndo, RestoresListsCurvesAndFileDataOfEntities) {
  KdDbBlockReference reference({}, Block(database, "mark").objectId());
  reference.attributes.resize(2);
  const auto data = std::make_shared<KdDbFileData>();
  reference.attributes[1].text.setFileData(data);
  const auto circle = KdGeCurve::circle({1, 2}, 3);
  const auto referenceId = Append(model, reference), polylineId = Append(model, KdDbPolyline(circle));
  history.endStep();

  KdDbPtr<KdDbBlockReference>(referenceId, OpenMode::Write)->attributes.clear();
  KdDbPtr<KdDbPolyline>(polylineId, OpenMode::Write)->shape = {};
  history.undo();
  // The very same data object must come back, not an equal one, so pointers are compared.
  EXPECT_EQ(KdDbPtr<KdDbBlockReference>(referenceId)->attributes.at(1).text.fileData().get(), data.get());
  EXPECT_EQ(KdDbPtr<KdDbPolyline>(polylineId)->shape.vertices(), circle.vertices());
  EXPECT_TRUE(KdDbPtr<KdDbPolyline>(polylineId)->shape.isClosed());
}

TEST_F(DbUndo, ReactorsHearOfEveryChangeOnceItIsRecorded) {
  struct Listener : KdDbDatabaseReactor {
    void objectChanged(KdDbObjectId id, KdDbObjectId owner) override {
      heard.emplace_back(id, owner, id.database()->isModified());
    }
    std::vector<std::tuple<KdDbObjectId, KdDbObjectId, bool>> heard;
  } listener;
  database.addReactor(&listener);
  const auto id = Append(model, KdDbPoint());
  KdDbPtr<KdDbPoint>(id, OpenMode::Write)->position.x = 1;
  history.undo();
  database.removeReactor(&listener);
  history.redo();

  const auto event = [&](bool modified) { return std::tuple(id, model.objectId(), modified); };
  // The append and the edit are each heard, but their common undo gives a single event for the
  // point. By then the database already counts as unmodified, so a listener may ask it. The redo
  // comes after removeReactor and is not heard.
  EXPECT_THAT(listener.heard, testing::ElementsAre(event(true), event(true), event(false)));
}

// Files its parts as a plug-in files a long list, each in a filer of its own, put together afterwards.
class Parts final : public KdDbCustomObject {
 public:
  std::string_view isA() const override { return "Parts"; }
  ErrorStatus ReadDwgFields(KdDbReadFiler& filer) override {
    head = filer.readString();
    parts.resize(filer.readCount());
    for (auto& part : parts) part = filer.readString();
    tail = filer.readString();
    return filer.status();
  }
  void WriteDwgFields(KdDbWriteFiler& filer) const override {
    filer.writeString(head);
    filer.writeCount(parts.size());
    // Each piece starts as a copy of an empty filer of the same database. Put together by
    // writeFiled, the bytes must equal strings written straight into filer, because ReadDwgFields
    // reads them back that way.
    std::vector<KdDbWriteFiler> pieces(parts.size(), KdDbWriteFiler(filer.database()));
    for (std::size_t i = 0; i < parts.size(); ++i) pieces[i].writeString(parts[i]);
    filer.writeFiled(pieces);
    filer.writeString(tail);
  }

  std::string head = "head";
  std::vector<std::string> parts{"one", "two", "three"};
  std::string tail = "tail";
};

TEST_F(DbUndo, AWriterThatClosesRecordsExactlyTheChangesOfItsObjectsFiledBytes) {
  const struct {
    const char* what;
    std::function<void(Parts&)> edit;
    bool changes;
  } cases[] = {
      {"nothing", [](Parts&) {}, false},
      {"head", [](Parts& parts) { parts.head = "Head"; }, true},
      {"a part", [](Parts& parts) { parts.parts[1] = "twO"; }, true},
      {"a part, and back", [](Parts& parts) { parts.parts[1] = "twO", parts.parts[1] = "two"; }, false},
      {"a part more", [](Parts& parts) { parts.parts.push_back("four"); }, true},
      {"a part less", [](Parts& parts) { parts.parts.pop_back(); }, true},
      {"a longer tail", [](Parts& parts) { parts.tail += "s"; }, true},
      {"a shorter tail", [](Parts& parts) { parts.tail.pop_back(); }, true},
  };
  const auto id = database.namedObjects().add("parts", std::make_unique<Parts>());
  history.endStep();
  database.markSaved();
  for (const auto& [what, edit, changes] : cases) {
    {
      const KdDbPtr<Parts> open{id, OpenMode::Write};
      edit(*open);
      EXPECT_EQ(database.isModified(), changes) << what << ", while open";
    }
    EXPECT_EQ(database.isModified(), changes) << what;
    // Without a change there is no step of this case to undo, and undo would take back the earlier
    // step that added the parts.
    if (changes) {
      EXPECT_TRUE(history.undo()) << what;
    }
    EXPECT_EQ(KdDbPtr<Parts>(id)->parts, (std::vector<std::string>{"one", "two", "three"})) << what;
    EXPECT_FALSE(database.isModified()) << what;
  }
}

// Does the same to a drawing and to a plain list of points, which it copies whole to remember a state.
class DbUndoAtRandom : public DbUndo {
 protected:
  using State = std::vector<std::pair<KdDbObjectId, KdGePoint3d>>;

  std::size_t Below(std::size_t limit) { return random() % limit; }
  // No two are equal, so every change is a real one.
  KdGePoint3d Anywhere() { return {Below(100) * 1.0, Below(100) * 1.0, ++serial}; }

  // Makes one change in the drawing and in now alike: 0 and 1 append, 2 edits, 3 hands over a new
  // point, 4 and 5 erase. An empty list gets an append, which also keeps Below from dividing by
  // zero. Half of the choices fall on the last five points.
  void ChangeOne(std::size_t how) {
    const auto point = Anywhere();
    if (how < 2 || now.empty()) return (void)now.emplace_back(Append(model, KdDbPoint(point)), point);
    const auto chosen = now.end() - 1 - Below(Below(2) ? now.size() : std::min<std::size_t>(now.size(), 5));
    chosen->second = point;
    if (how == 2) KdDbPtr<KdDbPoint>(chosen->first, OpenMode::Write)->position = point;
    if (how == 3) kddbHandOver(chosen->first, std::make_unique<KdDbPoint>(point));
    if (how < 4) return;
    kddbErase(chosen->first);
    now.erase(chosen);
  }

  void EndStep() {
    history.endStep();
    marks.clear();
    // An unchanged state keeps the states ahead for redo. Otherwise they are dropped: at position
    // 1 of four states, resize(2) keeps the first two and the new state becomes steps[2].
    if (now == steps[position]) return;
    steps.resize(++position);
    steps.push_back(now);
  }

  void Travel(bool back) {
    EndStep();
    const bool possible = back ? position > 0 : position + 1 < steps.size();
    ASSERT_EQ(back ? history.undo() : history.redo(), possible);
    if (possible) now = steps[back ? --position : ++position];
  }

  void LeaveMark(bool back) {
    if (marks.empty()) return;
    back ? (void)history.backToMark() : history.endMark();
    if (back) now = marks.back();
    marks.pop_back();
  }

  // Of the 13 actions, 0 to 5 make a run of changes, up to 299 for 0 and up to 39 for the others.
  // 6 ends the step, 7 undoes, 8 redoes, 9 goes back to a mark, 10 ends one, and 11 and 12 set
  // one.
  void Act(std::size_t what) {
    if (what < 6)
      for (auto count = Below(what == 0 ? 300 : 40); count > 0; --count) ChangeOne(what);
    if (what == 6) EndStep();
    if (what == 7 || what == 8) Travel(what == 7);
    if (what == 9 || what == 10) LeaveMark(what == 9);
    if (what < 11) return;
    history.mark();
    marks.push_back(now);
  }

  void Compare() {
    State found;
    for (const auto* entity : model.entities())
      found.emplace_back(entity->objectId(), static_cast<const KdDbPoint*>(entity)->position);
    // Compared inside ASSERT_TRUE, so a failure does not print the whole lists.
    ASSERT_TRUE(found == now);
    ASSERT_EQ(database.isModified(), now != steps[0]);
    if (Below(2)) return;

    const auto box = KdGeExtents::around(Anywhere(), Below(30));
    KdDbObjectIdArray inside;
    for (const auto& [id, point] : now)
      if (box.contains(point)) inside.push_back(id);
    ASSERT_TRUE(IdsOf(model.entitiesIn(box)) == inside);
  }

  // Seeded by default, so a failing turn number comes up again on the next run.
  std::mt19937 random;
  double serial = 0;
  State now;
  std::vector<State> steps{now}, marks;
  std::size_t position = 0;
};

TEST_F(DbUndoAtRandom, OrderIndexAndHistoryAgreeWithAPlainList) {
  for (int turn = 0; turn < 700; ++turn) {
    Act(Below(13));
    ASSERT_NO_FATAL_FAILURE(Compare()) << "turn " << turn;
  }
}

}  // namespace
}  // namespace database_test
