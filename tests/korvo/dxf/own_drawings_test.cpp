// Drawings that the host made: what comes back from a file, and what other programs make of it.
#include <gmock/gmock.h>

#include <random>
#include <sstream>

#include "korvo/database/annotations.h"
#include "korvo/database/curves.h"
#include "korvo/database/custom_object.h"
#include "korvo/desktop/text.h"
#include "korvo/dxf/drawing_file.h"
#include "tests/support/drawings.h"
#include "tests/support/files.h"

namespace {

using testing::HasSubstr;

// Builds a drawing with tables and entities whose values differ from the defaults, saves it, and
// compares what the reader, ezdxf and ogrinfo find in the result. Objects of the original and the
// reopened drawing are matched by handle, since an id belongs to one database. Smaller drawings
// test number precision, text escaping and paragraph breaks on their own. The last test sends a
// custom object through ezdxf and through a reader that does not have its class registered.
constexpr KdGePoint3d kSite{39'512'345.678901234, 4'318'765.432109876, 41.1};

// Offsets start from kSite, where neighbouring doubles are about 7.5e-9 apart in x, so a writer
// that drops digits shows up in every comparison of such points.
KdGePoint3d At(double x, double y) { return (kSite + KdGeVector3d{x, y}).inPlan(); }

// Appends a clone, so the caller may change its entity and add it again, as AddEntities does with
// the hatch.
template <class Entity>
KdDbObjectId Add(KdDbBlockTableRecord& block, const Entity& entity) {
  return block.append(entity.clone());
}

template <class Object>
KdDbPtr<const Object> Counterpart(KdDbObjectId id, const KdDbDatabase& other) {
  return KdDbPtr<const Object>(other.idOfHandle(id.handle()));
}

template <class Record>
Record& AddRecord(KdDbTable<Record>& table, std::string name) {
  auto record = std::make_unique<Record>();
  // Taken before the move, after which record is empty; the table owns the object from then on.
  Record& added = *record;
  record->name = std::move(name);
  table.add(std::move(record));
  return added;
}

KdDbText Text(std::string value) {
  KdDbText text;
  text.text = std::move(value);
  text.position = At(1, 2);
  return text;
}

// Text height and style are set on the dimension itself. OpensInEzdxf expects them back as the
// overrides dimtxt 3 and dimtxsty Standard, although the current text style is another one.
KdDbOrdinateDimension Dimension() {
  KdDbOrdinateDimension dimension;
  dimension.definingPoint = At(0, 0);
  dimension.leaderEndPoint = At(20, 0);
  dimension.usesXAxis = false;
  dimension.text = "里程";
  dimension.textHeight = 3;
  dimension.textColor = KdColor::Red;
  dimension.textStyle = kStandardStyle;
  return dimension;
}

void AddTables(KdDbDatabase& drawing) {
  // A positive length is a dash, a negative one a gap and zero a dot.
  AddRecord(drawing.linetypes(), "虚线").dashes = {0.5, -0.25, 0};
  auto& layer = AddRecord(drawing.layers(), "右线");
  layer.color = KdColor::Cyan;
  layer.linetype = "虚线";
  layer.locked = true;
  AddRecord(drawing.layers(), "关闭").off = true;
  auto& style = AddRecord(drawing.textStyles(), "汉字");
  style.fontFile = "txt.shx";
  style.bigFontFile = "hz.shx";
  style.widthFactor = 0.7;
  AddRecord(drawing.dimStyles(), "标注").textHeight = 4;
  // AddEntities has to run after this: its line and text name no layer or style, and OpensInEzdxf
  // expects them on 右线 and in 汉字.
  drawing.currentLayer = "右线";
  drawing.currentTextStyle = "汉字";
  drawing.linetypeScale = 2.5;
  drawing.view = KdDbView{At(5, 5), 321};
}

// One of each kind, with values other than the defaults.
void AddEntities(KdDbDatabase& drawing) {
  // The order of the entities matters to the tests. OpensInEzdxf unpacks model space into thirteen
  // names, the plugin test takes index 3 for the arc, and DoesNotGrowFromSaveToSave takes the last
  // entity for the dimension.
  auto& space = drawing.modelSpace();
  KdDbLine line(kSite, At(100, 0.1));
  line.color = KdColor::Red;
  line.linetype = "虚线";
  line.linetypeScale = 3;
  Add(space, line);
  Add(space, KdDbPoint(kSite));
  Add(space, KdDbCircle(kSite, 1.0 / 3));
  // The start angle of pi / 6 has to reach the file as 30 degrees.
  Add(space, KdDbArc(kSite, 450, kPi / 6, 2));
  // A bulge belongs to the segment that starts at its vertex, so the -1 of the last vertex makes
  // the closing segment a clockwise half circle.
  KdDbPolyline polyline(KdGeCurve::polyline({{At(0, 0), 0.3}, {At(10, 0)}, {At(10, 10), -1}}, true), 0.5);
  polyline.elevation = 12;
  Add(space, polyline);

  KdDb2dPolyline flat;
  flat.vertices = {{{At(0, 0), 0.5}}, {{At(3, 3)}, true}, {{At(5, 0)}}};
  flat.elevation = 7;
  flat.width = 0.2;
  Add(space, flat);
  KdDb3dPolyline spatial;
  spatial.vertices = {{{kSite}}, {{At(5, 0)}}, {{At(5, 5)}}};
  spatial.closed = true;
  Add(space, spatial);

  KdDbText text = Text("车站中心");
  text.alignmentPoint = At(4, 4);
  text.horizontalMode = KdTextHorzMode::Right;
  text.verticalMode = KdTextVertMode::Top;
  text.rotation = 1;
  Add(space, text);
  KdDbMText paragraph;
  paragraph.contents = "第一行\\P第二行";
  paragraph.location = At(0, 9);
  paragraph.attachment = KdTextAttachment::BottomRight;
  paragraph.rotation = kHalfPi;
  Add(space, paragraph);

  KdDbHatch hatch;
  // The second loop, a triangle, lies inside the first, and ezdxf has to find two paths.
  hatch.loops = {polyline.shape.vertices(), {{At(6, 2)}, {At(8, 2)}, {At(8, 4)}}};
  Add(space, hatch);
  // The same hatch again, now with lines. The angle of pi / 4 turns the pattern's lines to 90
  // degrees, and the scale of 2 sets them 6.35 apart, which is what OpensInEzdxf checks.
  hatch.pattern = kDiagonalPattern;
  hatch.patternScale = 2;
  hatch.patternAngle = kPi / 4;
  Add(space, hatch);

  auto& block = AddRecord(drawing.blocks(), "图框");
  block.origin = {1, 1};
  Add(block, KdDbCircle({2, 2}, 1));
  // The block has to be in the drawing by now, because the reference keeps its object id.
  KdDbBlockReference reference(At(50, 50), block.objectId());
  reference.scale = {2, -2, 1};
  reference.rotation = 0.5;
  reference.attributes = {{"图名", Text("一号线")}};
  Add(space, reference);
  Add(space, Dimension());
}

class OwnDrawing : public testing::Test {
 protected:
  OwnDrawing() {
    AddTables(drawing);
    AddEntities(drawing);
  }

  KdDbDatabase drawing;
  ScratchFolder folder;
  std::filesystem::path path = folder / "平面.dxf";
};

TEST_F(OwnDrawing, OpensInEzdxf) {
  ASSERT_TRUE(kddbSaveDrawing(drawing, path));
  EXPECT_TRUE(PassesAudit(path));
  EXPECT_TRUE(PassesAudit(KdDbDatabase()));
  // The raw string hands \n to Python as an escape. Colours and alignments are compared as the
  // numbers of the format: 1 is red, 4 is cyan, and 2 and 3 stand for right and top.
  EXPECT_TRUE(EzdxfRuns(path, R"(
line, point, circle, arc, light, flat, spatial, text, paragraph, solid, lined, reference, dimension = msp
layer = doc.layers.get('右线')
assert (layer.color, layer.dxf.linetype, layer.is_locked(), doc.layers.get('关闭').is_off()) == (4, '虚线', True, True)
assert (line.dxf.layer, line.dxf.color, line.dxf.start) == ('右线', 1, (39512345.678901234, 4318765.432109876, 41.1))
assert (arc.dxf.radius, round(arc.dxf.start_angle, 12)) == (450, 30)
assert light.closed and light.dxf.const_width == 0.5 and [b for b, in light.get_points('b')] == [0.3, 0, -1]
assert flat.is_2d_polyline and flat.dxf.elevation.z == 7 and spatial.is_3d_polyline and len(spatial) == 3
assert (text.dxf.text, text.dxf.style, text.dxf.halign, text.dxf.valign) == ('车站中心', '汉字', 2, 3)
assert paragraph.plain_text() == '第一行\n第二行' and paragraph.get_rotation() == 90
assert solid.has_solid_fill and len(solid.paths) == 2
assert lined.pattern.lines[0].angle == 90 and lined.pattern.lines[0].offset.isclose((-6.35, 0))
assert (reference.dxf.name, reference.dxf.yscale, reference.get_attrib_text('图名')) == ('图框', -2, '一号线')
assert [part.dxftype() for part in dimension.get_geometry_block()] == ['LWPOLYLINE', 'MTEXT']
assert (dimension.dimtype, dimension.override()['dimtxt'], dimension.override()['dimtxsty']) == (6, 3, 'Standard')
)"));
}

TEST_F(OwnDrawing, OpensInGdal) {
  ASSERT_TRUE(kddbSaveDrawing(drawing, path));
  const ProgramResult report = RunProgram({"ogrinfo", "-al", path});
  EXPECT_EQ(report.status, 0);
  EXPECT_THAT(report.err, testing::Not(HasSubstr("ERROR")));
  // ogrinfo prints 15 significant digits, hence 39512345.6789012 for an x that was set with more.
  for (const char* expected :
       {"= 右线", "= 车站中心", "= 一号线", "= 里程", "POINT Z (39512345.6789012 4318765.43210988"})
    EXPECT_THAT(report.out, HasSubstr(expected));
}

// Without file data every record is written from what the reader understood, so whatever that missed would differ.
TEST_F(OwnDrawing, ComesBackWithEveryField) {
  const auto reopened = Reopened(drawing);
  EXPECT_FALSE(reopened->isModified());
  // Both drawings take the same way through wblock, so a difference in the bytes comes from the
  // entities and what they bring along, not from how the copy was made.
  const auto copyOf = [](const KdDbDatabase& source) {
    KdDbObjectIdArray ids;
    for (const KdDbEntity* entity : source.modelSpace().entities()) ids.push_back(entity->objectId());
    return DrawingBytes(*source.wblock(ids));
  };
  // Handles start at 1 and may have gaps; a handle without an object gives an empty pointer, which
  // the condition skips.
  for (std::uint64_t handle = 1; handle < reopened->nextHandle(); ++handle)
    if (KdDbPtr<KdDbObject> object{reopened->idOfHandle(handle), OpenMode::Write}) object->setFileData(nullptr);
  EXPECT_EQ(copyOf(*reopened), copyOf(drawing));

  // No entity names this layer or the dimension style below, so the comparison of the copies does
  // not cover them.
  EXPECT_TRUE(reopened->layers().find("关闭")->off);
  EXPECT_EQ(reopened->dimStyles().find("标注")->textHeight, 4);
  EXPECT_EQ(std::tie(reopened->currentLayer, reopened->currentTextStyle, reopened->linetypeScale),
            std::tie(drawing.currentLayer, drawing.currentTextStyle, drawing.linetypeScale));
  EXPECT_EQ(std::tie(reopened->view->center, reopened->view->height), std::tuple(At(5, 5), 321));
}

TEST_F(OwnDrawing, KeepsItsHandlesAndNeverReusesOne) {
  // The point is added last and erased before the save, so the file does not contain it. A reader
  // that only counted on from the highest handle it met could give this one out again.
  const KdDbObjectId erased = Add(drawing.modelSpace(), KdDbPoint());
  kddbErase(erased);
  const auto reopened = Reopened(drawing);
  for (const KdDbEntity* entity : drawing.modelSpace().entities()) {
    const auto counterpart = Counterpart<KdDbEntity>(entity->objectId(), *reopened);
    ASSERT_TRUE(counterpart);
    EXPECT_EQ(typeid(*counterpart.get()), typeid(*entity));
  }
  EXPECT_FALSE(reopened->idOfHandle(erased.handle()));
  EXPECT_GT(reopened->nextHandle(), erased.handle());
  // Another round through a file must not move the counter either.
  EXPECT_EQ(Reopened(*reopened)->nextHandle(), reopened->nextHandle());
}

TEST_F(OwnDrawing, DoesNotGrowFromSaveToSave) {
  const std::string first = DrawingBytes(drawing);
  EXPECT_EQ(DrawingBytes(drawing), first);
  auto reopened = Reopened(drawing);
  EXPECT_EQ(DrawingBytes(*reopened).size(), first.size());

  const std::size_t blockCount = reopened->blocks().ids().size();
  // The handle stays the same through every reopening, so it finds the dimension in each round.
  const KdDbObjectId dimension = drawing.modelSpace().entities().back()->objectId();
  for (const char* text : {"甲", "乙"}) {
    // The pointer is a temporary and closes at the end of the statement, before the drawing is
    // saved again.
    KdDbPtr<KdDbOrdinateDimension>(reopened->idOfHandle(dimension.handle()), OpenMode::Write)->text = text;
    reopened = Reopened(*reopened);
    EXPECT_EQ(reopened->blocks().ids().size(), blockCount);
  }
  // The first text must be gone from the whole file, also from the block that holds the
  // dimension's drawn parts.
  EXPECT_THAT(DrawingBytes(*reopened), testing::AllOf(HasSubstr("乙"), testing::Not(HasSubstr("甲"))));
}

TEST(DrawingFile, KeepsNumbersAndAnglesToTheLastBit) {
  KdDbDatabase drawing;
  // The fixed seed makes a failure repeatable.
  std::mt19937_64 random(1);
  const auto upTo = [&](double limit) { return std::uniform_real_distribution(-limit, limit)(random); };
  // The file holds angles in degrees, so each one is converted twice and still has to compare
  // equal. The ranges mix very large and very small values, and the radius and angles may be
  // negative.
  for (int i = 0; i < 2000; ++i)
    Add(drawing.modelSpace(), KdDbArc({upTo(4e7), upTo(1e-9), upTo(1e20)}, upTo(1), upTo(kTwoPi), upTo(1e-7)));

  const auto reopened = Reopened(drawing);
  for (const KdDbEntity* entity : drawing.modelSpace().entities()) {
    const auto fields = [](const KdDbArc& arc) {
      return std::tuple(arc.center, arc.radius, arc.startAngle, arc.endAngle);
    };
    ASSERT_EQ(fields(*Counterpart<KdDbArc>(entity->objectId(), *reopened)),
              fields(dynamic_cast<const KdDbArc&>(*entity)));
  }
}

TEST(DrawingFile, KeepsAnyText) {
  std::string lengthy = "x";
  // Gives 342 characters of three bytes and 58 carets, 1085 bytes with the leading x. That is too
  // long for one group of a paragraph, so it is cut into pieces, and no cut may split a character
  // or an escaped caret.
  for (int i = 0; i < 400; ++i) lengthy += i % 7 ? "轨" : "^";
  // Each value could be mistaken for something else in the file: a group code and EOF on lines of
  // their own, ^J for a line feed, \U+4E2D for the character with that code.
  for (const std::string& value :
       std::vector<std::string>{"", "  blanks  ", "two\nlines\r\n  0\nEOF", "^J ^ ^", "\\U+4E2D", "%%d 𠀀", lengthy}) {
    KdDbDatabase drawing;
    KdDbMText paragraph;
    paragraph.contents = value;
    const auto textId = Add(drawing.modelSpace(), Text(value)), paragraphId = Add(drawing.modelSpace(), paragraph);
    const auto reopened = Reopened(drawing);
    EXPECT_EQ(Counterpart<KdDbText>(textId, *reopened)->text, value);
    EXPECT_EQ(Counterpart<KdDbMText>(paragraphId, *reopened)->contents, value);
  }
}

// The values of the groups 1 and 3 of each paragraph text in a saved file, joined, as a reader of the bare format sees
// them.
std::vector<std::string> SavedParagraphs(const KdDbDatabase& drawing) {
  std::istringstream file(DrawingBytes(drawing));
  std::vector<std::string> paragraphs;
  bool inParagraph = false;
  // Groups are pairs of lines, a code and its value. Only the code is trimmed, since blanks in a
  // value belong to the text.
  for (std::string line, value; std::getline(file, line) && std::getline(file, value);) {
    const std::string_view code = kdutTrim(line);
    if (code == "0") inParagraph = value == "MTEXT";
    // Comes after the flag is set, so each MTEXT record starts an entry of its own, which stays
    // empty if the record has no text.
    if (code == "0" && inParagraph) paragraphs.emplace_back();
    if (inParagraph && (code == "1" || code == "3")) paragraphs.back() += value;
  }
  return paragraphs;
}

// Other programs break a paragraph's lines only at "\P", and show a line feed in it as "^J".
TEST(DrawingFile, BreaksTheLinesOfAParagraphTheWayOtherProgramsRead) {
  const struct {
    std::string contents, saved, reopened;
  } cases[] = {
      {"JD2\nαy-36°52′11.6″\nR-800", R"(JD2\Pαy-36°52′11.6″\PR-800)", "JD2\nαy-36°52′11.6″\nR-800"},
      {"\n{\\fSimSun;轨}\n\n", R"(\P{\fSimSun;轨}\P\P)", "\n{\\fSimSun;轨}\n\n"},
      // A paragraph code of another program's file reads as a line feed; a backslash before it makes it plain text.
      {"第一行\\P第二行", R"(第一行\P第二行)", "第一行\n第二行"},
      {"a\\\\Pb\\\\", R"(a\\Pb\\)", "a\\\\Pb\\\\"},
      {"a\\\nb", R"(a\^Jb)", "a\\\nb"},
  };
  for (const auto& [contents, saved, reopened] : cases) {
    KdDbDatabase drawing;
    KdDbMText paragraph;
    paragraph.contents = contents;
    const auto id = Add(drawing.modelSpace(), paragraph);
    EXPECT_EQ(SavedParagraphs(drawing), std::vector{saved}) << contents;
    // The reopened drawing is a temporary that lives to the end of this statement, long enough for
    // the pointer into it.
    EXPECT_EQ(Counterpart<KdDbMText>(id, *Reopened(drawing))->contents, reopened) << contents;
  }
}

// Reading has to take the fields in the order in which writing files them, and isA has to give the
// name under which the class is registered.
struct Note final : KdDbCustomObject {
  std::string_view isA() const override { return "FiledNote"; }
  ErrorStatus ReadDwgFields(KdDbReadFiler& filer) override {
    text = filer.readString();
    entity = filer.readHardPointerId();
    return filer.status();
  }
  void WriteDwgFields(KdDbWriteFiler& filer) const override {
    filer.writeString(text);
    filer.writeHardPointerId(entity);
  }

  std::string text;
  KdDbObjectId entity;
};

TEST_F(OwnDrawing, APluginsObjectSurvivesEzdxfAndAHostWithoutThePlugin) {
  auto note = std::make_unique<Note>();
  // The cast wraps around after 256, so the text holds every byte value, including zero, line ends
  // and bytes that are not valid UTF-8.
  for (int i = 0; i < 1000; ++i) note->text += static_cast<char>(i);
  note->entity = drawing.modelSpace().entities()[3]->objectId();
  // Copied now, because the note is moved into the dictionary below.
  const std::string text = note->text;
  const KdDbObjectId shelf = drawing.namedObjects().add("资料", std::make_unique<KdDbDictionary>());
  KdDbPtr<KdDbDictionary>(shelf)->add("备注", std::move(note));
  ASSERT_TRUE(kddbSaveDrawing(drawing, path));
  ASSERT_TRUE(EzdxfRuns(path, "msp.add_circle((0, 0), 1); doc.save()"));

  // The class is not registered yet, so the reader has to carry the note's data without knowing
  // what it means.
  const auto withoutPlugin = kddbReadDrawing(path);
  ASSERT_TRUE(withoutPlugin) << withoutPlugin.why();
  EXPECT_TRUE(PassesAudit(**withoutPlugin));
  // Registered only now, so that the next reading turns the carried data into a Note again.
  newKdRxClass(
      {.name = "FiledNote", .create = []() -> std::unique_ptr<KdDbCustomObject> { return std::make_unique<Note>(); }});
  const auto reopened = Reopened(**withoutPlugin);
  {
    const KdDbPtr<const Note> read(KdDbPtr<const KdDbDictionary>(reopened->namedObjects().idAt("资料"))->idAt("备注"));
    ASSERT_TRUE(read);
    EXPECT_EQ(read->text, text);
    // The pointer was filed as a handle and has to lead to the arc at index 3 in the new database.
    EXPECT_TRUE(KdDbPtr<const KdDbArc>(read->entity));
  }
  // The registration is global and would otherwise reach the tests that run later in this process.
  deleteKdRxClass("FiledNote");
}

}  // namespace
