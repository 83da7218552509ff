// Drawings that other programs made, with much in them that the host does not understand.
#include <fmt/format.h>
#include <gmock/gmock.h>

#include <regex>

#include "korvo/database/annotations.h"
#include "korvo/database/curves.h"
#include "korvo/database/store/fields.h"
#include "korvo/desktop/text.h"
#include "korvo/dxf/drawing_file.h"
#include "korvo/dxf/file_data.h"
#include "tests/support/drawings.h"
#include "tests/support/files.h"

namespace {

// Each entity that a test looks for lies on a layer of its own.
const std::string kRichDrawing = R"(
doc.header['$PDMODE'] = 34
doc.appids.add('SURVEY')
doc.linetypes.add('GAS', pattern='A,.5,-.2,["GAS",STANDARD,S=.1,U=0.0,X=-0.1,Y=-.05],-.25', length=1)
doc.layers.add('line', linetype='GAS', true_color=0x102030, lineweight=35).description = '管线'
doc.ucs.new('site')
line = msp.add_line((1, 2), (3, 4), {'layer': 'line', 'lineweight': 50, 'true_color': 0x804020, 'thickness': 2})
line.set_xdata('SURVEY', [(1000, '编码'), (1040, 1.5), (1005, line.dxf.handle)])
line.new_extension_dict().add_xrecord('NOTE').reset([(1, '附注')])
doc.groups.new('pair').extend([line, msp.add_ellipse((5, 5), (2, 0), 0.5, dxfattribs={'layer': 'ellipse'})])
msp.add_spline([(0, 0), (1, 2), (3, 1), (4, 4)], dxfattribs={'layer': 'spline'})
msp.add_leader([(0, 0), (1, 1), (2, 1)])
msp.add_lwpolyline([(0, 0, 0, 1, 0), (4, 0, 1, 2, 0.5), (4, 4, 0, 0, 0)], dxfattribs={'layer': 'tapered'})
msp.add_polyline2d([(0, 0, 0, 1), (4, 0, 1, 2), (4, 4, 0, 0)], format='xyse', dxfattribs={'layer': 'old'})
msp.add_polyface().append_face([(0, 0, 0), (1, 0, 0), (1, 1, 1)])
msp.add_text('斜体', dxfattribs={'oblique': 15, 'layer': 'text'})
msp.add_mtext('{\\C1;红}' + '长' * 300, {'layer': 'paragraph', 'line_spacing_factor': 1.5, 'text_direction': (0, 1)})
hatch = msp.add_hatch(dxfattribs={'layer': 'hatch'})
hatch.set_pattern_fill('BRICKS', definition=[[0, (0, 0), (0, 2), [1, -1]]])
hatch.associate(hatch.paths.add_polyline_path([(0, 0), (1, 0), (1, 1)]), [line])
tree = doc.blocks.new('树')
tree.add_circle((0, 0), 1)
tree.add_attdef('高', (0, 0))
msp.add_blockref('树', (9, 9), {'layer': 'tree'}).add_attrib('高', '12', (9, 9), {'oblique': 10})
msp.add_linear_dim((0, 3), (0, 0), (5, 0), dimstyle='Standard').render()
msp.add_ordinate_x_dim((7, 7), (0, 3), dimstyle='Standard', override={'dimdec': 3}, dxfattribs={'layer': 'ordinate'}).render()
msp.add_image(doc.add_image_def('map.png', (10, 10)), (0, 0), (1, 1))
doc.layout().add_text('图纸')
sheet = doc.layouts.new('二号图')
sheet.add_viewport((5, 5), (4, 4), (0, 0), 10)
sheet.add_circle((1, 1), 1)
doc.rootdict.add_new_dict('OTHER').add_xrecord('DATA').reset([(40, 0.25)])
)";

// Every record of the original is in the saved file under its handle, with the same groups.
const std::string kNothingLost = R"(
from ezdxf.lldxf.tagwriter import TagCollector
def groups(record):
    tags = TagCollector.dxftags(record, doc.dxfversion)
    return sorted(map(str, tags)) if record.dxftype() == 'DICTIONARY' else tags
original = ezdxf.readfile(path.replace('saved', 'original'))
for handle, record in original.entitydb.items():
    if record.dxftype() != 'TABLE' and int(handle, 16) < int(original.header['$HANDSEED'], 16):
        assert groups(record) == groups(doc.entitydb[handle]), (groups(record), groups(doc.entitydb[handle]))
for name in ['modelspace', 'layout']:
    assert [e.dxf.handle for e in getattr(original, name)()] == [e.dxf.handle for e in getattr(doc, name)()]
# The checking reader may stamp a file's creation time with the time it reads the file, so the two times are compared
# as the files hold them.
stamps = {'$TDCREATE', '$TDUPDATE'}
def stamped(file):
    lines = open(file, encoding='utf-8').read().split('\n')
    return [lines[lines.index(name) + 2] for name in sorted(stamps)]
assert stamped(path) == stamped(path.replace('saved', 'original'))
for name in set(original.header.varnames()) - {'$HANDSEED', '$DWGCODEPAGE'} - stamps:
    assert original.header[name] == doc.header[name], name
)";

// All that an entity holds, the text that it was read from included, to the last bit.
class FieldPrinter final : public KdDbFieldVisitor {
 public:
  // The string starts with the type and the handle, then has the fields in the order in which
  // visitFields hands them over, and ends with the record text kept from the file. An entity
  // without a kept record ends in "(none)", so it never equals one that has its record.
  static std::string Of(const KdDbEntity& entity) {
    FieldPrinter printer;
    // The printer only looks.
    const_cast<KdDbEntity&>(entity).visitFields(printer);
    const auto kept = dxf::keptEntityOf(entity);
    dxf::EntityTextReader texts;
    return fmt::format("{} {} {}{}", typeid(entity).name(), entity.objectId().handle(), printer.fields_,
                       kept ? texts.textOf(*kept).text : "(none)");
  }

  // Hexadecimal notation shows the exact value of a double, so coordinates that differ only in the
  // last bit print differently, where a fixed number of decimals would hide it.
  void real(double& value) override { fields_ += fmt::format("{:a} ", value); }
  void whole(std::int32_t& value) override { fields_ += fmt::format("{} ", value); }
  void string(std::string& value) override { fields_ += fmt::format("'{}' ", value); }
  void recordName(KdDbNameKind, KdDbName& name) override { fields_ += fmt::format("'{}' ", name.str()); }
  // The handle stands for the block, because the entities compared come from two databases read
  // from the same file.
  void block(KdDbObjectId& id) override { fields_ += fmt::format("#{} ", id.handle()); }
  void curve(KdGeCurve& curve) override {
    for (const auto& [point, bulge] : curve.vertices())
      fields_ += fmt::format("({:a} {:a} {:a} {:a}) ", point.x, point.y, point.z, bulge);
  }
  void proxyBytes(std::string& bytes) override { string(bytes); }

 private:
  std::string fields_;
};

// Make has to run before On, since drawing is empty until then. ExpectSaved takes the database as
// an argument, so that a test can also check one other than drawing.
class ForeignDrawing : public testing::Test {
 protected:
  // Runs the code between the creation of an ezdxf document and its saving, so the code finds doc
  // and msp ready, then reads the file into drawing. It throws instead of using ASSERT, which
  // would only return from this helper and let the test go on with a null drawing.
  void Make(const std::string& code, const std::string& version = "R2018") {
    const ProgramResult made = RunPython("import sys, ezdxf; doc = ezdxf.new(sys.argv[2]); msp = doc.modelspace()\n" +
                                             code + "\ndoc.saveas(sys.argv[1])",
                                         {original, version});
    // The exit status is checked as well as the reading, because a test that calls Make in a loop
    // still has the file of the round before, which would be read without complaint if the script
    // failed.
    auto read = kddbReadDrawing(original);
    if (made.status != 0 || !read) throw std::runtime_error(made.err + (read ? "" : read.why()));
    drawing = std::move(*read);
  }

  // Gives the first entity in model space order that is on the layer and also opens as Entity; one
  // of another type is passed over. It is open for writing as long as the returned pointer lives,
  // which in most calls here is to the end of the statement.
  template <class Entity = KdDbEntity>
  KdDbPtr<Entity> On(std::string_view layer) {
    for (const KdDbEntity* entity : drawing->modelSpace().entities())
      if (entity->layer == layer)
        if (KdDbPtr<Entity> opened{entity->objectId(), OpenMode::Write}) return opened;
    throw std::runtime_error("no such entity on " + std::string(layer));
  }

  // In the checks, on(layer) gives the entities of a layer.
  void ExpectSaved(KdDbDatabase& database, const std::string& checks) {
    // A failed ASSERT leaves only this helper, so the two checks below are not run on a file that
    // was not written, while the calling test goes on.
    ASSERT_TRUE(kddbSaveDrawing(database, saved));
    EXPECT_TRUE(PassesAudit(saved));
    // The lambda is put in front of the checks, which also use doc, msp and path for the saved
    // file.
    EXPECT_TRUE(EzdxfRuns(saved, "on = lambda layer: [e for e in msp if e.dxf.layer == layer]\n" + checks));
  }

  // Members are set up in the order of declaration, so the folder has to stand before the two
  // paths made from it. They are destroyed in reverse, so drawing goes before the folder does.
  ScratchFolder folder;
  // The two names matter: kNothingLost finds the original by replacing "saved" with "original" in
  // the path.
  std::filesystem::path original = folder / "original.dxf", saved = folder / "saved.dxf";
  std::unique_ptr<KdDbDatabase> drawing;
};

// The paragraph has no rotation in the script, only the text direction (0, 1), which has to arrive
// as a quarter turn.
TEST_F(ForeignDrawing, ComesBackWithNothingLost) {
  Make(kRichDrawing);
  EXPECT_EQ(On<KdDbMText>("paragraph")->rotation, kHalfPi);
  EXPECT_EQ(On<KdDbBlockReference>("tree")->attributes.at(0).text.text, "12");
  ExpectSaved(*drawing, kNothingLost);
  // Saving, reading that back and saving again has to give the same bytes as the first save, so
  // nothing drifts from one round to the next.
  EXPECT_EQ(DrawingBytes(*Reopened(*drawing)), ReadWholeFile(saved));
}

TEST_F(ForeignDrawing, ShowsChangesAndKeepsTheRest) {
  Make(kRichDrawing);
  // Together the two take (x, y) to (-2y, 2x): the line's start (1, 2) goes to (-4, 2), the tree's
  // (9, 9) to (-18, 18), and the ellipse's major axis (2, 0) to (0, 4).
  const KdGeMatrix3d transform = KdGeMatrix3d::rotation(kHalfPi) * KdGeMatrix3d::scaling({2, 2, 2});
  for (const char* layer : {"line", "tapered", "old", "text", "paragraph", "hatch", "tree", "ordinate", "ellipse"})
    On(layer)->transformBy(transform);
  // The spline is only recoloured, not transformed, and has to keep its four fit points.
  On("spline")->color = KdColor::Green;
  // The new colour has to replace the layer's true colour too, so rgb is None below, while its
  // line weight and description stay. The line has a true colour of its own, which does not
  // change.
  KdDbPtr<KdDbLayerTableRecord>(drawing->layers().idAt("line"), OpenMode::Write)->color = KdColor::Red;
  // Widths double and bulges stay: (1, 2, 0.5) becomes (2, 4, 0.5). The paragraph turns from 90 to
  // 180 degrees, and its spacing stays 1.5 because it is a factor. The hatch's dashes go from 1 to
  // 2 and its offset from (0, 2) to (-4, 0).
  ExpectSaved(*drawing, R"(
line, = on('line')
assert line.dxf.start.isclose((-4, 2)) and (line.dxf.lineweight, line.dxf.true_color, line.dxf.thickness) == (50, 0x804020, 2)
assert line.get_xdata('SURVEY')[0].value == '编码' and line.get_extension_dict()['NOTE'].tags[0].value == '附注'
assert [tuple(round(w, 9) for w in p) for p in on('tapered')[0].get_points('seb')] == [(0, 2, 0), (2, 4, 0.5), (0, 0, 0)]
assert [round(v.dxf.end_width, 9) for v in on('old')[0].vertices] == [2, 4, 0]
assert (on('text')[0].dxf.oblique, on('text')[0].dxf.rotation) == (15, 90)
paragraph, = on('paragraph')
assert (paragraph.get_rotation(), paragraph.dxf.line_spacing_factor, paragraph.text) == (180, 1.5, '{\\C1;红}' + '长' * 300)
bricks, = on('hatch')[0].pattern.lines
assert (bricks.angle, bricks.dash_length_items) == (90, [2, -2]) and bricks.offset.isclose((-4, 0))
height, = on('tree')[0].attribs
assert height.dxf.insert.isclose((-18, 18)) and height.dxf.oblique == 10
assert on('ordinate')[0].override()['dimdec'] == 3 and on('ordinate')[0].dxf.defpoint2.isclose((-14, 14))
ellipse, = on('ellipse')[0].virtual_entities()
assert ellipse.dxf.center.isclose((-10, 10)) and ellipse.dxf.major_axis.isclose((0, 4))
assert on('spline')[0].dxf.color == 3 and len(on('spline')[0].fit_points) == 4
layer = doc.layers.get('line')
assert (layer.color, layer.rgb, layer.dxf.lineweight, layer.description) == (1, None, 35, '管线')
)");
}

TEST_F(ForeignDrawing, StaysValidWhenEntitiesAreClonedAndErased) {
  Make(kRichDrawing);
  // Each layer in model space now has its entities twice, the clones after the originals. The
  // clones from paper space come last, which is why msp[-1] below is the sheet's text.
  for (const KdDbEntity* entity : drawing->modelSpace().entities()) drawing->modelSpace().append(entity->clone());
  for (const KdDbEntity* entity : drawing->blocks().find("*Paper_Space")->entities())
    drawing->modelSpace().append(entity->clone());
  // On finds the original, as it comes before its clone. Once that is erased, the same call finds
  // the clone, which is then coloured blue.
  const KdDbObjectId line = On("line")->objectId();
  kddbErase(line);
  On("line")->color = KdColor::Blue;
  kddbErase(drawing->namedObjects().idAt("OTHER"));
  // The clone keeps the line weight but has no extension dictionary, so the note goes from the
  // file with the erased line. The group is left with the ellipse alone, as the clone does not
  // join it. The two ordinate dimensions must name different geometry blocks, or a change to one
  // would show in the other.
  ExpectSaved(*drawing, R"(
copy, = on('line')
assert (copy.dxf.color, copy.rgb, copy.dxf.lineweight, copy.has_extension_dict) == (5, None, 50, False)
assert [e.dxftype() for e in doc.groups.get('pair')] == ['ELLIPSE']
assert len(on('tree')) == 2 and len({e.dxf.geometry for e in on('ordinate')}) == 2 and msp[-1].dxf.text == '图纸'
assert '附注' not in open(path).read() and 'OTHER' not in doc.rootdict
)");
}

TEST_F(ForeignDrawing, CanBeCopiedIntoAnotherDrawing) {
  Make(kRichDrawing);
  KdDbDatabase target;
  // Inserted twice, once in place and once moved by 100, so that the second insertion meets layers
  // and blocks of the same names that the first one brought.
  target.insert(KdGeMatrix3d{}, *drawing);
  target.insert(KdGeMatrix3d::translation({100, 0}), *drawing);
  // The source is destroyed before the target is saved, so the target must hold all that it needs
  // by itself.
  drawing.reset();
  // The fit point (1, 2) has to be at (101, 2) in the moved copy and unmoved in the other. The
  // block's single ATTDEF shows that the second insertion did not add to its contents. The
  // dimension spans (0, 0) to (5, 0), hence the text 5.
  ExpectSaved(target, R"(
assert [line.dxf.start.x for line in on('line')] == [1, 101] and on('line')[0].get_xdata('SURVEY')[1].value == 1.5
assert doc.layers.get('line').dxf.linetype == 'GAS'
spline, moved = on('spline')
assert next(moved.virtual_entities()).fit_points[1] == (101, 2, 0) and spline.fit_points[1] == (1, 2, 0)
linear = msp.query('DIMENSION').first
assert linear.dimtype == 0 and linear.get_geometry_block().query('MTEXT').first.text == '5'
assert len(doc.blocks.get('树').query('ATTDEF')) == 1
)");
}

// With the extrusion (0, 0, -1), the X axis of an entity's own coordinates points the other way,
// so (10, 5) lies at (-10, 5) in the world. A LINE is the exception here, as DXF gives its points
// in world coordinates.
TEST_F(ForeignDrawing, PutsFlippedEntitiesAndCurvedHatchEdgesInTheRightPlace) {
  Make(R"(
flipped = lambda layer: {'layer': layer, 'extrusion': (0, 0, -1)}
msp.add_circle((10, 5), 1, flipped('circle'))
msp.add_arc((10, 5), 2, 0, 90, dxfattribs=flipped('arc'))
msp.add_lwpolyline([(10, 0, 1), (12, 0, 0)], format='xyb', dxfattribs=flipped('light'))
msp.add_polyline2d([(10, 0, 1), (12, 0, 0)], format='xyb', dxfattribs=flipped('old'))
msp.add_line((10, 0), (12, 1), flipped('line'))
msp.add_text('中', dxfattribs={'insert': (10, 0), 'height': 2, **flipped('text')})
doc.blocks.new('B').add_line((0, 0), (2, 1))
msp.add_blockref('B', (10, 0), {'rotation': 90, **flipped('reference')})
edges = lambda attributes: msp.add_hatch(dxfattribs=attributes).paths.add_edge_path()
path = edges(flipped('hatch'))
path.add_line((8, 0), (12, 0))
path.add_arc((10, 0), 2, 180, 360, ccw=False)
edges({'layer': 'oval'}).add_ellipse((0, 0), (0, 4), 0.5)
edges({'layer': 'bent'}).add_spline(control_points=[(0, 0), (1, 2), (2, 0)], knot_values=[0, 0, 0, 1, 1, 1], degree=2)
)");
  // The circle's centre goes to (-10, 5), so with radius 1 its box is -11 to -9 and 4 to 6. The
  // bulge of 1 makes a half circle that reaches 1 below its chord. The spline edge peaks halfway
  // at 0.5 * 2 = 1, below its control point at 2.
  const struct {
    const char* layer;
    KdGeExtents box;
  } cases[] = {{"circle", {-11, 4, -9, 6}},    {"arc", {-12, 5, -10, 7}},
               {"light", {-12, -1, -10, 0}},   {"old", {-12, -1, -10, 0}},
               {"line", {10, 0, 12, 1}},       {"text", {-10 - 2 * kddbTextAdvance("中"), 0, -10, 2}},
               {"reference", {-10, 0, -9, 2}}, {"hatch", {-12, -2, -8, 0}},
               {"oval", {-2, -4, 2, 4}},       {"bent", {0, 0, 2, 1}}};
  // The first round checks the entities as ezdxf wrote them. The second checks them after a move
  // by 100, a save and a reading, so a flipped entity must also be written back in its own
  // coordinates.
  for (const double shift : {0, 100}) {
    for (const auto& [layer, box] : cases) {
      const KdGeExtents found = On(layer)->extents();
      // The outer parentheses keep the commas in the braces from splitting the macro's argument.
      EXPECT_THAT((std::array{found.minX - shift, found.minY, found.maxX - shift, found.maxY}),
                  testing::Pointwise(testing::DoubleNear(1e-9), {box.minX, box.minY, box.maxX, box.maxY}))
          << layer << " moved by " << shift;
      On(layer)->transformBy(KdGeMatrix3d::translation({100, 0}));
    }
    drawing = Reopened(*drawing);
  }
}

// The script adds a point at survey coordinates but sets no view, so the drawing has to come
// without one.
TEST_F(ForeignDrawing, HasNoViewWhenItsOwnWasNeverTurnedToTheSurvey) {
  Make("msp.add_point((39512000, 4318000))");
  EXPECT_FALSE(drawing->view);
}

TEST_F(ForeignDrawing, OldVersionsInAChineseCodePageComeBackWhole) {
  for (const char* version : {"R12", "R2000"}) {
    SCOPED_TRACE(version);
    // The Hangul syllable has no code in GBK, so it has to survive in the text and as a layer name
    // by other means than the code page.
    Make(R"(
doc.encoding = 'gbk'
doc.header['$HANDLING'] = 0
doc.layers.add('地形', color=3)
doc.appids.add('SURVEY')
msp.add_text('高程點 한', dxfattribs={'layer': '地形', 'oblique': 15}).set_xdata('SURVEY', [(1000, '编码')])
msp.add_solid([(0, 0), (1, 0), (0, 1)], {'layer': '한'})
msp.add_arc((1, 1), 2, 10, 20)
msp.add_polyline3d([(0, 0, 1), (1, 1, 2)])
msp.add_polyface().append_face([(0, 0, 0), (1, 0, 0), (1, 1, 1)])
doc.blocks.new('井').add_attdef('深', (0, 0))
msp.add_blockref('井', (3, 3)).add_attrib('深', '五米')
msp.add_linear_dim((0, 3), (0, 0), (5, 0), angle=30, dimstyle='Standard').render()
doc.layout().add_circle((1, 1), 1)
)",
         version);
    // Makes sure that the file really holds GBK bytes; if it were in UTF-8, the test would pass
    // without any conversion.
    ASSERT_THAT(ReadWholeFile(original), testing::HasSubstr(kdutFromUtf8("高程點", "GBK")));
    EXPECT_EQ(On<KdDbText>("地形")->text, "高程點 한");
    // Unpacking into seven names also proves that model space holds exactly these entities, in the
    // order in which they were added.
    ExpectSaved(*drawing, R"(
text, solid, arc, spatial, mesh, well, dimension = msp
assert (text.dxf.text, text.dxf.oblique, text.get_xdata('SURVEY')[0].value) == ('高程點 한', 15, '编码')
assert doc.layers.get('地形').color == 3 and (solid.dxf.layer, solid.dxf.vtx1) == ('한', (1, 0))
assert (arc.dxf.radius, arc.dxf.end_angle) == (2, 20) and list(spatial.points())[1] == (1, 1, 2)
assert len(list(mesh.faces())) == 1 and well.get_attrib_text('深') == '五米' and well.block()[0].dxf.tag == '深'
assert (dimension.dxf.angle, dimension.dxf.defpoint3) == (30, (5, 0)) and len(dimension.get_geometry_block()) > 2
assert [e.dxftype() for e in doc.layout()] == ['CIRCLE']
)");
  }
}

// As some converters write them: the texts in UTF-8, and the code page left as it was.
TEST(CodePage, ThatLiesGivesWayToUtf8WhenOnlyUtf8ReadsTheFile) {
  // In the last case the byte FF makes the file invalid as UTF-8 too, so the code page stays in
  // force, the byte becomes U+FFFD and no note is made.
  const struct {
    std::string codePage, bytes, text;
    bool isNoted;
  } cases[] = {
      {"ANSI_936", "K1中心线", "K1中心线", true},
      {"ANSI_936", kdutFromUtf8("K1中心线", "GBK"), "K1中心线", false},
      {"ANSI_950", "隧道", "隧道", true},
      {"ANSI_936", "\xFF" + kdutFromUtf8("中心线", "GBK"), "\uFFFD中心线", false},
  };
  for (const auto& [codePage, bytes, text, isNoted] : cases) {
    SCOPED_TRACE(codePage + " " + text);
    // AC1015 is R2000, a version whose texts are in the code page that the header names; from
    // AC1021 on, DXF files are in UTF-8.
    const std::string file = "0\nSECTION\n2\nHEADER\n9\n$ACADVER\n1\nAC1015\n9\n$DWGCODEPAGE\n3\n" + codePage +
                             "\n0\nENDSEC\n0\nSECTION\n2\nENTITIES\n0\nTEXT\n10\n0\n20\n0\n1\n" + bytes +
                             "\n0\nENDSEC\n0\nEOF\n";
    const auto read = kddbParseDrawing(file);
    ASSERT_TRUE(read);
    ASSERT_EQ((*read)->modelSpace().entities().size(), 1u);
    EXPECT_EQ(KdDbPtr<const KdDbText>((*read)->modelSpace().entities().front()->objectId())->text, text);
    const std::vector<std::string> notes = kddbReadingNotes(**read);
    if (isNoted) {
      // Exactly one note is expected, and it has to name both the code page in the header and the
      // encoding used instead.
      EXPECT_THAT(notes,
                  testing::ElementsAre(testing::AllOf(testing::HasSubstr(codePage), testing::HasSubstr("UTF-8"))));
    } else {
      EXPECT_THAT(notes, testing::IsEmpty());
    }
    EXPECT_THAT(DrawingBytes(**read), testing::HasSubstr("\n" + text + "\n"));
  }
}

// Enough records of every sort for each core to read many, which must come together in the order of the file.
TEST_F(ForeignDrawing, IsTheSameReadOnOneCoreAsOnAll) {
  const struct {
    const char* version;
    const char* records;
  } cases[] = {
      {"R12", R"(
for i in range(2500):
    x, y = 39512000 + i * 7.5, 4318000 + i * 37 % 500
    msp.add_point((x, y, 40 + i % 9), {'layer': '高程点'})
    msp.add_text(f'{40 + i % 9:.2f}', dxfattribs={'insert': (x + 0.5, y), 'layer': '注记'})
    msp.add_line((x, y), (x + 3, y + 4), {'layer': '道路', 'color': i % 256})
    msp.add_polyline2d([(x, y), (x + 5, y), (x + 5, y + 5)], close=True, dxfattribs={'layer': '居民地'})
    if i % 10 == 0: msp.add_blockref('井', (x, y)).add_attrib('深', str(i), (x, y))
    if i % 100 == 0: msp.add_linear_dim((x, y + 3), (x, y), (x + 5, y), dimstyle='Standard').render()
)"},
      {"R2018", R"(
for i in range(1500):
    x, y = 39512000 + i * 7.5, 4318000 + i * 37 % 500
    line = msp.add_line((x, y), (x + 3, y + 4), {'layer': '道路'})
    line.set_xdata('SURVEY', [(1000, f'编码{i}'), (1040, i / 8), (1005, line.dxf.handle)])
    msp.add_lwpolyline([(x, y, 0, 0, 0.5), (x + 5, y, 0.2, 0.2, 0), (x + 5, y + 5)], dxfattribs={'layer': '房屋'})
    msp.add_text(f'{i / 100:.2f}', dxfattribs={'insert': (x, y, 40 + i % 7), 'layer': '高程点'})
    msp.add_mtext(f'第{i}号' + '\\P' * (i % 3), {'insert': (x, y)})
    if i % 10 == 0: msp.add_blockref('井', (x, y)).add_attrib('深', str(i), (x, y))
    if i % 25 == 0: msp.add_spline([(x, y), (x + 1, y + 2), (x + 3, y + 1)])
    if i % 50 == 0: msp.add_ordinate_x_dim((x, y), (0, 3), dimstyle='Standard').render()
    if i % 75 == 0: doc.layout().add_circle((i, 1), 1)
)"},
  };
  for (const auto& [version, records] : cases) {
    SCOPED_TRACE(version);
    // Both sets of records insert the block, and the second also uses the application name, so
    // these are defined first.
    Make(std::string("doc.appids.add('SURVEY')\ndoc.blocks.new('井').add_attdef('深', (0, 0))\n") + records, version);
    const auto alone = kddbReadDrawing(original, 1), together = kddbReadDrawing(original, 8);
    ASSERT_TRUE(alone && together);
    for (const std::string_view space : {kModelSpace, dxf::kPaperSpace}) {
      const auto one = (*alone)->blocks().find(space)->entities(), all = (*together)->blocks().find(space)->entities();
      ASSERT_EQ(one.size(), all.size());
      // Comparing by index checks the order as well as the contents. ASSERT stops at the first
      // difference, as one entity out of place would make thousands after it fail.
      for (std::size_t i = 0; i < one.size(); ++i) ASSERT_EQ(FieldPrinter::Of(*one[i]), FieldPrinter::Of(*all[i]));
    }
    // Guards against a comparison of nearly empty drawings. The first set makes 4 * 2500 + 250 +
    // 25 = 10275 entities in model space, the second 4 * 1500 + 150 + 60 + 30 = 6240.
    EXPECT_GT((*alone)->modelSpace().entities().size(), 5000U);
    EXPECT_EQ(DrawingBytes(**alone), DrawingBytes(**together));

    // Written on one core and on all: the records keep their handles, and those of a copy's are handed out anew.
    std::vector<KdDbObjectId> ids;
    for (const KdDbEntity* entity : (*alone)->modelSpace().entities()) ids.push_back(entity->objectId());
    const auto copy = (*alone)->wblock(ids);
    // This drawing hides the fixture's member of the same name inside the loop.
    for (const KdDbDatabase* drawing : {alone->get(), copy.get()})
      EXPECT_EQ(DrawingBytes(*drawing, 1), DrawingBytes(*drawing, 8));

    // Cut short, with a line too many and with one too few, somewhere in the middle of what each core reads; and with
    // an attribute far into the file under the handle of one near its start, which the first one keeps.
    const std::string bytes = ReadWholeFile(original);
    // Looks for the first ATTRIB record after the given fraction of the file, then for its group
    // 5, and returns the handle there. The 5 added is the length of the text searched for, so
    // value is where the handle begins.
    const auto attributeHandleAfter = [&](double at) {
      const std::size_t value = bytes.find("\n  5\n", bytes.find("\nATTRIB\n", bytes.size() * at)) + 5;
      return bytes.substr(value, bytes.find('\n', value) - value);
    };
    const std::string early = attributeHandleAfter(0.1), late = attributeHandleAfter(0.8);
    ASSERT_NE(early, late);
    const std::string twice = std::regex_replace(bytes, std::regex("\n  5\n" + late + "\n"), "\n  5\n" + early + "\n");
    // If the pattern matched nothing, the file would be undamaged and the checks on it would prove
    // nothing.
    ASSERT_NE(twice, bytes);
    std::vector<std::string> damaged = {twice};
    for (const double at : {0.3, 0.55, 0.9}) {
      // Moves on to the start of the next line, so that whole lines are cut, added or left out.
      const std::size_t line = bytes.find('\n', static_cast<std::size_t>(bytes.size() * at)) + 1;
      const std::string before = bytes.substr(0, line), after = bytes.substr(line);
      // DXF pairs each code line with a value line, so one line more or less shifts all the pairs
      // after it. With three kinds of damage at three places and the doubled handle, ten files are
      // tried.
      damaged.insert(damaged.end(), {before, before + "x\n" + after, before + after.substr(after.find('\n') + 1)});
    }
    for (const std::string& file : damaged) {
      const auto readAlone = kddbParseDrawing(file, 1), readTogether = kddbParseDrawing(file, 8);
      // Damage may be read or refused, but one thread and eight have to agree: on the same bytes
      // if it is read, on the same reason if not.
      ASSERT_EQ(bool(readAlone), bool(readTogether));
      if (readAlone) {
        EXPECT_EQ(DrawingBytes(**readAlone, 1), DrawingBytes(**readTogether, 8));
      } else {
        EXPECT_EQ(readAlone.why(), readTogether.why());
      }
    }
    const auto read = kddbParseDrawing(twice);
    ASSERT_TRUE(read);
    const std::string saved = DrawingBytes(**read);
    const std::string asHandle = "\n  5\n" + early + "\n";
    EXPECT_NE(saved.find(asHandle), std::string::npos);
    // The first and the last match being the same means that the handle occurs once, so the later
    // attribute was given another. The check before is needed because two failed searches would be
    // equal as well.
    EXPECT_EQ(saved.find(asHandle), saved.rfind(asHandle));
  }
}

}  // namespace
