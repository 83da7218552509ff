// The sample line, designed by the real program and read back by other programs. The expected numbers are worked out
// by hand from what samples/line1.scr types.
#include <gmock/gmock.h>

#include <regex>

#include "korvo/desktop/files.h"
#include "tests/support/drawings.h"
#include "tests/support/files.h"
#include "tests/support/workbooks.h"

using testing::HasSubstr;
namespace fs = std::filesystem;

namespace {

using Words = std::vector<std::string>;
using Cells = std::map<std::string, std::string>;  // by address
using Sheets = std::map<std::string, Cells>;       // by name

ProgramResult RunWith(Words environment, const Words& command) {
  environment.insert(environment.begin(), "env");
  environment.insert(environment.end(), command.begin(), command.end());
  return RunProgram(environment);
}

int Count(const std::string& text, const std::string& pattern) {
  const std::regex expression(pattern);
  return std::distance(std::sregex_iterator(text.begin(), text.end(), expression), {});
}

class Sample {
 public:
  explicit Sample(const Words& environment = {}) {
    const fs::path korvo = kdutSpecialFolder(KdFolder::Program) / "korvo";
    made_ = RunWith(environment, {ProjectFile("tools/make_sample"), korvo, *this / ""});
  }

  fs::path operator/(const fs::path& name) const { return scratch_ / "sample" / name; }
  fs::path Kml() const { return *this / "results/documents/velmarco/temp/Route.kml"; }

  testing::AssertionResult WasMade() const {
    return made_.status == 0 ? testing::AssertionSuccess() : testing::AssertionFailure() << made_.err;
  }

  std::vector<fs::path> Workbooks() const {
    std::vector<fs::path> files;
    for (const fs::path& file : fs::directory_iterator(*this / "results"))
      if (file.extension() == ".xlsx") files.push_back(file);
    return files;
  }

  Sheets ReadWorkbooks() const {
    Sheets sheets;
    for (const SheetAsRead& sheet : ReadSheets(Workbooks())) sheets[sheet.name] = sheet.texts;
    return sheets;
  }

  // What the command line said, without the lines that name files.
  std::string Log() const { return std::regex_replace(ReadWholeFile(*this / "commands.log"), std::regex(".*/.*"), ""); }

 private:
  ScratchFolder scratch_;
  ProgramResult made_;
};

constexpr char kPlan[] = "一号线.dxf", kRightProfile[] = "一号线_主线_右线_纵断面.dxf",
               kLeftProfile[] = "一号线_主线_左线_纵断面.dxf", kPlot[] = "一号线_主线_右线_纵断面_单张出图.dxf";

// The cell in `column` of a row in which some cell reads `key`.
std::string Lookup(Cells cells, const std::string& key, char column) {
  for (const auto& [address, text] : cells)
    if (text == key) return cells[column + address.substr(1)];
  return "no such row";
}

// The same in the row below that one.
std::string LookupBelow(Cells cells, const std::string& key, char column) {
  for (const auto& [address, text] : cells)
    if (text == key) return cells[column + std::to_string(std::stoi(address.substr(1)) + 1)];
  return "no such row";
}

void ExpectKnownNumbers(Sheets sheets) {
  const struct {
    const char *sheet, *row;
    char column;
    const char* text;
  } cases[] = {
      // JD1 turns by atan(3/4) with R 600 and l 70: T = (R + p)/3 + q = 235.109, L = R α + l = 456.101.
      {"主线_曲线表", "JD1", 'P', "235.109"},
      {"主线_曲线表", "JD1", 'J', "右DK1+820.991"},
      {"桩号坐标表", "DK1+364.891", 'C', "501364.8906"},
      // 12,150 m between the points, less 126.677 m that the seven curves cut off; the broken chain adds 3.5 m.
      {"右线平面特征表", "合计", 'C', "12.023"},
      {"桩号坐标表", "终点", 'A', "DK12+26.823"},
      {"坡度表", "终点", 'B', "右DK12+26.8229"},
      {"右线曲线统计表", "合计", 'E', "126°52′11.63″"},
      // The office chains have brought the left line back into step by the end.
      {"线间距及坐标表", "3404855.0000", 'G', "5.000"},
      {"线间距及坐标表", "509400.0000", 'D', "DK12+26.823"},
      // 564.118 m along the 3:4 straight from JD1, on the grade of 2 per mille that leaves DK2 at 6.8 m.
      {"车站表", "书院站", 'F', "3400338.4709"},
      {"车站表", "书院站", 'L', "14.000(岛式)"},
      {"车站表", "书院站", 'M', "7.1000"},
      // The rail lies R Δi²/8 off the point: 0.4225 m below 10.4 m on the first crest, 0.2256 m above -1.8 m in the
      // deepest sag. 25 m into the crest it lies x²/2R = 0.0625 m below the grade.
      {"坡度表", "右1", 'K', "9.978"},
      {"特殊点高程表", "最低点", 'B', "-1.5744"},
      {"诸桩高程表", "右DK0+660.000", 'C', "10.2575"},
      {"右线坡度统计表", "28≤i＜30", 'B', "2"},
  };
  for (const auto& [sheet, row, column, text] : cases)
    EXPECT_EQ(Lookup(sheets[sheet], row, column), text) << sheet << row;

  // Spacings stand between the rows of two stations. 创业园站 at DK9+800 and 东湖站 at DK11+520 lie 1716.5 m apart,
  // across the 3.5 m short chain. On the left line, 14 m inside JD1's turn of atan(3/4), 书院站 lies 2 × 14 × tan(α/2)
  // = 9.333 m nearer 西岭站 than on the right line.
  const struct {
    const char* row;
    char column;
    const char* text;
  } spacings[] = {{"创业园站", 'E', "1716.500"}, {"西岭站", 'E', "1670.000"}, {"西岭站", 'I', "1660.667"}};
  for (const auto& [row, column, text] : spacings) EXPECT_EQ(LookupBelow(sheets["车站表"], row, column), text) << row;
}

// Python for the checks of a drawing: `words` are all its texts, joined.
const std::string kWords = R"(
words = ' '.join(text.plain_text() for text in msp.query('TEXT MTEXT'))
def shows(expected):
    missing = [word for word in expected.split() if word not in words]
    assert not missing, missing
shows('西岭站 书院站 解放路站 钟楼站 体育中心站 滨江站 创业园站 东湖站')
)";

// The stop line, trimmed at either end by the 13.846 m tangent of a curve of R 250 and 1 in 9; and three crossovers.
const std::string kPlanChecks = R"(
shows('青溪大桥 8号联络通道 DK10+803.500')
tracks = [(line.dxf.start, line.dxf.end) for line in msp.query('LINE')]
tracks += [(points[0], points[-1]) for points in (list(line.vertices_in_wcs()) for line in msp.query('LWPOLYLINE'))]
for ends in [((503513.846, 3400907), (503806.154, 3400907)), ((500383, 3400014), (500320, 3400007)),
             ((505400, 3402730), (505386, 3402856)), ((509030, 3404855), (509075, 3404850))]:
    assert any(all(min(a.distance(end), b.distance(end)) < 0.001 for end in ends) for a, b in tracks), ends
assert len(msp.query('ARC[radius==150]')) == 6, 'the curves into the depot tracks'
# Read as a bare reader of the format does, which breaks the lines of a paragraph text only at "\P".
lines = open(path, encoding='utf-8').read().split('\n')
kind, paragraphs = None, []
for code, value in zip(lines[0::2], lines[1::2]):
    if code.strip() == '0':
        kind = value
        paragraphs += [[]] if kind == 'MTEXT' else []
    elif kind == 'MTEXT' and code.strip() in ('1', '3'):
        paragraphs[-1].append(value)
curves = [''.join(values).split('\\P') for values in paragraphs]
assert all('^J' not in line for texts in curves for line in texts), curves[0]
assert ['右JD2', 'αy-36°52′11.6″', 'R-800'] in [texts[:3] for texts in curves], curves
)";

// At its start the ground is 24 + 0.9 m high, by the formula of samples/make_survey.py.
const std::string kProfileChecks = R"(
shows('盾构法 环城西路')
assert any('燃气' in pipe.dxf.text for pipe in msp.query('DIMENSION'))
assert any(line.dxf.start.distance((0, 24.9)) < 0.05 for line in msp.query('LINE')), 'the ground'
)";

// At 1:5000. The line is 12026.823 m long, less the 3.5 m that the chain at DK10+800 skips; DK11 stands that much
// before the eleventh kilometre along the line.
const std::string kRightProfileChecks = kProfileChecks + R"(
ticks = [t.dxf.align_point.x for t in msp.query('TEXT[layer=="TQ_Layer_竖曲线栏目内容"]') if t.dxf.text == 'DK11']
assert len(ticks) == 1 and abs(ticks[0] - 10996.5 * 0.2) < 1e-6, ticks
ends = [line.dxf.start.x for line in msp.query('LINE[layer=="TQ_Layer_起点终点界限"]')]
assert abs(max(ends) - 12023.323 * 0.2) < 1e-3, ends
flags = [t.dxf.align_point.x for t in msp.query('TEXT[layer=="TQ_Layer_竖曲线车站"]') if t.dxf.text == '书院站']
assert any(abs(x - 2150 * 0.2) < 1e-6 for x in flags), flags
)";

// 书院站 stands on the left line 9.333 m nearer its start than on the right one.
const std::string kLeftProfileChecks = kProfileChecks + R"(
flags = [t.dxf.align_point.x for t in msp.query('TEXT[layer=="TQ_Layer_竖曲线车站"]') if t.dxf.text == '书院站']
assert any(abs(x - (2150 - 28 / 3) * 0.2) < 1e-4 for x in flags), flags
)";

}  // namespace

TEST(Sample, IsSoundAndGivesTheNumbersWorkedOutByHand) {
  const Sample sample;
  ASSERT_TRUE(sample.WasMade());
  EXPECT_EQ(Count(sample.Log(), "没有检查出错误"), 3) << "the plan and both profiles\n" << sample.Log();
  EXPECT_EQ(Count(sample.Log(), "失败|必须|请检查|ERROR"), 0) << sample.Log();

  for (const auto& [drawing, checks] : {std::pair{kPlan, kPlanChecks},
                                        {kRightProfile, kRightProfileChecks},
                                        {kLeftProfile, kLeftProfileChecks},
                                        {kPlot, "shows('盾构法')"}}) {
    EXPECT_TRUE(PassesAudit(sample / drawing)) << drawing;
    EXPECT_TRUE(EzdxfRuns(sample / drawing, kWords + checks)) << drawing;
  }

  EXPECT_EQ(sample.Workbooks().size(), 8);
  ExpectKnownNumbers(sample.ReadWorkbooks());

  // 西岭站 lies 480 m of the 9400 m between the two landmarks, which are 0.0982° apart.
  const std::string map = RunProgram({"ogrinfo", "-al", "-q", sample.Kml()}).out;
  EXPECT_THAT(map, HasSubstr("POINT Z (114.005014 30.72 0)"));
  EXPECT_EQ(Count(map, "POINT Z"), 8);
  EXPECT_EQ(Count(map, "LINESTRING Z"), 2 + 5 + 3 * 2) << "the lines, the islands and the side platforms";
}

TEST(Sample, GivesTheSameNumbersUnderALocaleWithADecimalComma) {
  const ScratchFolder locales;
  const ProgramResult compiled = RunProgram({"localedef", "-i", "de_DE", "-f", "UTF-8", locales / "de_DE.UTF-8"});
  const Words german{"LOCPATH=" + locales.path().string(), "LC_ALL=de_DE.UTF-8"};
  ASSERT_EQ(RunWith(german, {"printf", "%.1f", "3"}).out, "3,0") << compiled.err;

  const Sample withPoint({"LC_ALL=C.UTF-8"}), withComma(german);
  ASSERT_TRUE(withPoint.WasMade());
  ASSERT_TRUE(withComma.WasMade());
  EXPECT_EQ(withComma.Log(), withPoint.Log());
  for (const char* drawing : {kPlan, kRightProfile, kLeftProfile, kPlot})
    EXPECT_TRUE(ReadWholeFile(withComma / drawing) == ReadWholeFile(withPoint / drawing)) << drawing;
  EXPECT_TRUE(ReadWholeFile(withComma.Kml()) == ReadWholeFile(withPoint.Kml()));
  EXPECT_TRUE(withComma.ReadWorkbooks() == withPoint.ReadWorkbooks());
}
