/*
 * Checks reading, editing and saving of workbooks with Python's openpyxl as the independent other
 * side. A test has Make() write the input, opens and edits it as a KdWorkbook, and has Saved()
 * write the output and read it back outside the class under test. Where openpyxl would not write
 * what is needed, kTamper defines a function that edits the parts inside the archive.
 */
#include "korvo/spreadsheet/workbook.h"

#include <gmock/gmock.h>

#include <random>

#include "tests/support/files.h"
#include "tests/support/workbooks.h"

namespace {

using testing::ElementsAre;
using testing::Pair;
using testing::UnorderedElementsAre;

class Workbook : public testing::Test {
 protected:
  // Writes the input with openpyxl, after `code` has worked on `book` and its `sheet`.
  void Make(const std::string& code) const {
    Python("book = openpyxl.Workbook(); sheet = book.active\n" + code + "\nbook.save(sys.argv[1])");
  }
  // The script finds the input as sys.argv[1] and the output as sys.argv[2], and what it prints is
  // returned. A failing script, also one stopped by an assert, fails the test here.
  std::string Python(const std::string& code) const {
    const auto result = RunPython("import sys, zipfile, openpyxl\nfrom openpyxl.styles import *\n" + code, {in_, out_});
    EXPECT_EQ(result.status, 0) << result.err;
    return result.out;
  }
  std::vector<SheetAsRead> Saved(const KdWorkbook& workbook) const {
    EXPECT_TRUE(workbook.save(out_));
    return ReadSheets({out_});
  }

  ScratchFolder folder_;
  // Both paths are built from folder_, which therefore has to be declared first.
  std::filesystem::path in_ = folder_ / "模板.xlsx", out_ = folder_ / "out.xlsx";
};

TEST_F(Workbook, RowsMoveWithTheirFormatsHeightsAndMerges) {
  Make(R"(
sheet['A1'] = 'top'; sheet['A1'].border = Border(left=Side('thin')); sheet.merge_cells('A1:B1')
sheet.row_dimensions[1].height = 40
sheet['A2'] = 'tall'; sheet.merge_cells('A2:A4'); sheet.merge_cells('C3:C4'); sheet['A5'] = 12.5)");
  auto workbook = KdWorkbook::open(in_);
  KdSheet& sheet = workbook->sheets()[0];
  const KdSheet::Block block = sheet.copyRows(1, 2);
  // Only row 3 goes. A2:A4 shrinks to A2:A3, C3:C4 is left with one cell and stops being a merge,
  // and 12.5 moves up to A4.
  sheet.deleteRows(3, 3);
  // Pushes 12.5 on to A6. The block brings A1:B1 along as A4:B4, but not the merge of A2, which
  // reached beyond the copied rows.
  sheet.insertRows(block, 4);
  // Takes the text from A4 and leaves its border, merge and height.
  sheet.clearRows(4, 4);
  sheet.pasteFormats({1, 1, 3, 2}, 8);
  // Unlike inserting, pasting moves no rows; it writes over rows 10 and 11.
  sheet.pasteRows(block, 10);

  const SheetAsRead read = Saved(*workbook).at(0);
  EXPECT_THAT(read.texts, UnorderedElementsAre(Pair("A1", "top"), Pair("A2", "tall"), Pair("A5", "tall"),
                                               Pair("A6", "12.5"), Pair("A10", "top"), Pair("A11", "tall")));
  EXPECT_THAT(read.merges, UnorderedElementsAre("A1:B1", "A2:A3", "A4:B4", "A8:B8", "A10:B10"));
  EXPECT_THAT(read.boxed, UnorderedElementsAre("A1", "A4", "A8", "A10"));
  EXPECT_EQ(read.heights.at(4), 40);
  EXPECT_EQ(read.heights.at(10), 40);
}

TEST_F(Workbook, WritesAnyTextAsAText) {
  Make("sheet['A2'] = '=1+1'; sheet.column_dimensions['B'].border = Border(left=Side('thin'))");
  auto workbook = KdWorkbook::open(in_);
  // In turn: a leading equals sign that must not become a formula, outer spaces and markup
  // characters, zeros that a number would lose, a control character and a byte that is not UTF-8,
  // and a text spelled like the format's own escape for the letter A.
  const std::vector<std::string> texts = {"=HYPERLINK(\"x\")", " <站> & \"名\" ", "0012.500", "a\x01\xFF", "_x0041_"};
  for (int column = 1; const std::string& text : texts) workbook->sheets()[0].setText(1, column++, text);

  const SheetAsRead read = Saved(*workbook).at(0);
  EXPECT_EQ(read["A1"], texts[0]);
  EXPECT_EQ(read["B1"], texts[1]);
  EXPECT_EQ(read["C1"], texts[2]);
  // Neither character can stand in XML, so each is replaced by one U+FFFD.
  EXPECT_EQ(read["D1"], "a\uFFFD\uFFFD");
  EXPECT_EQ(KdWorkbook::open(out_)->sheets()[0].text(1, 5), texts[4]);
  EXPECT_THAT(read.boxed, ElementsAre("B1")) << "a new cell looks like its column";
}

TEST_F(Workbook, RenamesSheetsToValidUniqueNames) {
  Make(R"(
sheet.print_title_rows = '1:2'; sheet.print_area = 'A1:B2'
for name in 'bcde': book.create_sheet(name)
book.active = 2)");
  auto workbook = KdWorkbook::open(in_);
  EXPECT_EQ(workbook->activeSheet(), 2u);
  // Thirty characters of three bytes each. A sheet name may have 31 UTF-16 units, and the emoji
  // added below takes two, so it has to go as a whole. The plain name then collides and is cut to
  // 27 to make room for the four of " (2)".
  const std::string thirty = "一二三四五六七八九十一二三四五六七八九十一二三四五六七八九十";
  for (size_t i = 0; const std::string& name : {std::string("'1/2's [线]:*?\\"), thirty + "😀", thirty, {}, {"History"}})
    workbook->renameSheet(i++, name);

  std::vector<std::string> names;
  for (const SheetAsRead& sheet : Saved(*workbook)) names.push_back(sheet.name);
  EXPECT_THAT(names, ElementsAre("_1_2's _线_____", thirty, thirty.substr(0, 27 * 3) + " (2)", "_", "History_"));
  const std::string main = Python("print(zipfile.ZipFile(sys.argv[2]).read('xl/workbook.xml').decode())");
  // The print titles refer to the sheet by name, so they have to follow the renaming, with the
  // apostrophe doubled inside the quotes.
  EXPECT_THAT(main, testing::HasSubstr(">'_1_2''s _线_____'!"));
  EXPECT_THAT(main, testing::Not(testing::HasSubstr("Print_Area")));
}

// Defines tamper(), which writes a copy of the input with texts replaced in its parts.
constexpr const char* kTamper = R"(
source = zipfile.ZipFile(sys.argv[1])
def tamper(name, *edits):
    with zipfile.ZipFile(sys.argv[1] + name, 'w', zipfile.ZIP_DEFLATED) as copy:
        parts = {part: source.read(part).decode() for part in source.namelist()}
        for part, old, new in edits:
            assert old in parts.setdefault(part, ''), old
            parts[part] = parts[part].replace(old, new, 1)
        for part, text in parts.items(): copy.writestr(part, text)
SHEET, RELS = 'xl/worksheets/sheet1.xml', 'xl/_rels/workbook.xml.rels'
)";

TEST_F(Workbook, RefusesDamagedAndHostileFiles) {
  Make("sheet['A1'] = 'a'; sheet.merge_cells('A1:B1'); book.create_sheet()");
  // Each edit goes into a copy of its own, named after the input plus a number, and the script
  // prints how many there are. They cover impossible or misplaced cell and row numbers, reversed
  // and overlapping merges, a missing end tag, 20 million spaces, two sheets sharing one part, and
  // targets that lead nowhere usable.
  const int count = std::stoi(Python(kTamper + std::string(R"(
edits = [(SHEET, '<row r="1"', '<row r="2147483647"'), (SHEET, '<c r="A1"', '<c r="ZZZZZZZZZZ1"'),
         (SHEET, '<c r="A1"', '<c r="XFD1"'), (SHEET, 'A1:B1"/></m', 'B1:A1"/></m'), (SHEET, '</worksheet>', ''),
         (SHEET, '</mergeCells>', '<mergeCell ref="B1:B2"/></mergeCells>'), (SHEET, '<row', ' ' * 20_000_000 + '<row'),
         (RELS, 'sheet2.xml', 'sheet1.xml'), (RELS, 'sheet2.xml', '../../../etc/passwd'), ('_rels/.rels', 'xl/', 'no/')]
for number, edit in enumerate(edits): tamper(str(number), edit)
print(len(edits)))")));
  for (int i = 0; i < count; ++i) EXPECT_FALSE(KdWorkbook::open(in_.string() + std::to_string(i))) << i;

  // Kept in memory because the input file is overwritten from here on.
  const std::string good = ReadWholeFile(in_);
  // The directory of a zip archive is at its end, so the first half has none.
  for (const std::string& bytes : {std::string(), std::string("里程,X,Y"), good.substr(0, good.size() / 2)}) {
    WriteWholeFile(in_, bytes);
    EXPECT_FALSE(KdWorkbook::open(in_));
  }
  // Seeded by default, so each run damages the same bytes.
  std::mt19937 random;
  for (int i = 0; i < 200; ++i) {
    std::string scrambled = good;
    // Always changes the byte. The damage may hit something that does not matter, so opening may
    // succeed, but A1 must not then hold more than its one character.
    scrambled[random() % good.size()] ^= 0x55;
    WriteWholeFile(in_, scrambled);
    auto workbook = KdWorkbook::open(in_);
    EXPECT_TRUE(!workbook || workbook->sheets()[0].text(1, 1).size() <= 1);
  }
}

// What is saved can be opened again, also when the template had one element twice.
TEST_F(Workbook, WritesEachPartOfASheetOnce) {
  Make("sheet['A1'] = 'a'");
  // The edits apply one after the other to the same text. The sheet ends up with an empty
  // sheetData, the real one, and a third with a row numbered 0.
  Python(kTamper + std::string(R"(
tamper('1', (SHEET, '<sheetData>', '<sheetData/><sheetData>'), (SHEET, '</sheetData>', '</sheetData><sheetData><row r="0"/></sheetData>')))"));
  auto workbook = KdWorkbook::open(in_.string() + "1");
  ASSERT_TRUE(workbook);
  workbook->sheets()[0].setText(2, 1, "b");
  ASSERT_TRUE(workbook->save(out_));
  // Opening the result is the actual check; the new row must also have landed in an element that
  // is read.
  auto again = KdWorkbook::open(out_);
  ASSERT_TRUE(again) << again.why();
  EXPECT_EQ(again->sheets()[0].text(2, 1), "b");
}

TEST_F(Workbook, KeepsTheResultOfAFormulaAndForgetsItsCalculation) {
  Make("sheet['A1'] = 7");
  // A1 becomes a formula with its stored result. The two cells after it carry no reference and
  // count on from there: B1 points at shared string 99, which does not exist, and C1 holds its
  // text in three runs. Replacing an empty text in a part that is absent creates the part.
  Python(kTamper + std::string(R"(
tamper('1', (SHEET, '<v>7</v></c>', '<f>3+4</f><v>7</v></c><c t="s"><v>99</v></c>'
                    '<c t="inlineStr"><is><r><t>a</t></r><r><t> </t></r><r><t>b</t></r></is></c>'),
       ('xl/calcChain.xml', '', '<calcChain/>'),
       (RELS, '</Rel', '<Relationship Id="c" Type="x/calcChain" Target="calcChain.xml"/></Rel'),
       ('[Content_Types].xml', '</Types>', '<Override PartName="/xl/calcChain.xml" ContentType="x"/></Types>')))"));
  // B1 is expected to have no text rather than to spoil the sheet.
  EXPECT_THAT(Saved(*KdWorkbook::open(in_.string() + "1")).at(0).texts,
              ElementsAre(Pair("A1", "7"), Pair("C1", "a b")));
  // Searches the contents of every part, so a leftover relationship or content type would show up
  // as well as the chain itself.
  EXPECT_EQ(Python("z = zipfile.ZipFile(sys.argv[2]); print([n for n in z.namelist() if b'calcChain' in z.read(n)])"),
            "[]\n");
}

}  // namespace
