// Every kind of list, from its editor's fields to the list's cells, into a file and back.
#include "ferrana/elements/list/element_kinds.h"

#include "ferrana/cadutil/number_text.h"
#include "korvo/desktop/text.h"
#include "tests/ferrana/elements/list/list_test.h"

namespace {

using enum ElementKind;

// Hands out one static vector per Record type, because the ElementList refers to the vector it is
// made from and would otherwise outlive it. Each call empties that vector first, so the second
// call in the test below starts without the records the first one left behind.
template <class Record>
ElementList NewList() {
  static std::vector<Record> records;
  records.clear();
  return records;
}

// `headings` and `row` hold the cells joined by commas, exactly as the exported file has them. A
// cell therefore must not contain an ASCII comma, since the test turns each comma into a tab to
// get the row that the list prints.
struct KindCase {
  ElementKind kind;
  ElementList (*newList)();
  std::string keyword, typeName;
  std::string typed;  // into the editor: "ID TEXT;ID TEXT"
  std::string headings, row;
};

// PrintToStringParamName builds the test names with this. The number after the keyword keeps them
// unique, which GoogleTest demands: STAKEADD stands for two kinds in the table.
void PrintTo(const KindCase& kind, std::ostream* out) { *out << kind.keyword << static_cast<int>(kind.kind); }

const std::string kAssistLineHeadings =
    "编号,起点里程,里程标识,终点里程,里程标识,类型,相对右线位置,距离右线,起始端类型,结束端类型";
const std::string kOffsetHeadings = "里程,里程标识,名称,线路点x,线路点y,偏距点x,偏距点y,偏距";
// Only the stake, mark, name and offset are typed, so the four coordinates between them appear as
// zeros. Typed numbers come back with four decimals, -5.25 as -5.2500.
const std::string kOffsetTyped = "105 12.5;106 1;107 K1;238 -5.25",
                  kOffsetRow = "12.5000,1,K1,0.0000,0.0000,0.0000,0.0000,-5.2500";

// Control ids mean something else in each editor: 109 takes the left platform width 8 for
// PLATFORM, but the end chainage 90 for PARALLELEPIPE. Cells follow the headings and not the
// typing order, so the platform's 186, typed last, comes before 8 and 9. A cell whose field isn't
// typed shows the record's default: TURNLINE types three fields and still expects 左侧, 5.0000 and
// 车挡.
const KindCase kKinds[] = {
    {Platform, NewList<CPlatform>, "PLATFORM", "车站",
     "105 1234.5;106 1;107 东站;112 单线车站:双侧式（左线 ）;109 8;110 9;111 186",
     "中心里程,里程段标识,车站名称,站台形式,车站长度,左站台宽度,右站台宽度",
     "1234.5000,1,东站,单线车站:双侧式（左线 ）,186.0000,8.0000,9.0000"},
    {Crossover, NewList<CCrossover>, "CROSSOVER", "渡线", "130 DX1;108 300;106 1;113 7.5;114 60",
     "编号,里程,里程标识,渡线类型,岔号,钢轨类型,方向,起点线位,终点线位,与起点线位相交类型,与终点线位相交类型,"
     "起点线位编码,终点线位编码,渡线半径,夹直线长,起点半径,终点半径",
     "DX1,300.0000,1,单渡线,7.5,60,向前左偏,右线,左线,相交成道岔,相交成道岔,,,250,20,250,250"},
    {StopLine, NewList<CAssistLine>, "STOPLINE", "停车线", "130 TC1;108 100;106 1;110 350;113 2;218 右侧;219 5.5",
     kAssistLineHeadings, "TC1,100.0000,1,350.0000,2,停车线,右侧,5.5000,车挡,车挡"},
    {TurnBackLine, NewList<CAssistLine>, "TURNLINE", "折返线", "130 ZF1;108 100;110 350", kAssistLineHeadings,
     "ZF1,100.0000,0,350.0000,0,折返线,左侧,5.0000,车挡,车挡"},
    {Bridge, NewList<CBridge>, "BRIDGE", "桥",
     "117 1200;118 1;108 1200.5;113 2;119 梁桥;107 大桥;120 中承式;102 三线;116 设计;109 3;110 4",
     "起点里程,里程标识,终点里程,里程标识,桥梁类型,桥梁名称,式样,线位,设计类型,左侧至线路中心线距离,"
     "右侧至线路中心线距离",
     "1200.0000,1,1200.5000,2,梁桥,大桥,中承式,三线,设计,3.0000,4.0000"},
    {FieldChain, NewList<CBrokenChain>, "OUTERBC", "外业断链", "121 1000;122 1005.25;123 BK;124 改线",
     "断前里程,断后里程,断后里程字头,备注", "1000.0000,1005.2500,BK,改线"},
    {Contact, NewList<CContact>, "CONTACT", "联络通道", "117 600;118 1;107 1号", "里程,里程标识,名称",
     "600.0000,1,1号"},
    {GroundLine, NewList<CGroundLine>, "GROUNDLINE", "地面线", "108 20;175 1;128 -3.125;112 隧道上",
     "里程,里程标识,标高,控制类型", "20.0000,1,-3.1250,隧道上"},
    {Pipe, NewList<CEPipe>, "EPIPE", "电力管线", "108 20;106 1;180 电缆;119 高压;178 2;177 铜;128 41;176 中心",
     "里程,里程标识,类别名称,类型,埋深,材料,标高,标高位置", "20.0000,1,电缆,高压,2.0000,铜,41.0000,中心"},
    {ParallelPipe, NewList<CParallelEPipe>, "PARALLELEPIPE", "平行电力管线",
     "117 20;182 1;109 90;107 2;180 电缆;119 高压;177 铜;183 3;184 4;181 5;130 6;176 管顶;179 7;129 8",
     "起点里程,里程标识,终点里程,里程标识,类别名称,类型,材料,起点埋深,起点高程,终点埋深,终点高程,标高位置,高度,"
     "左右偏差",
     "20.0000,1,90.0000,2,电缆,高压,铜,3.0000,4.0000,5.0000,6.0000,管顶,7.0000,8.0000"},
    {PileFoundation, NewList<CStakeBase>, "STAKEBASE", "桩基础资料", "117 20;106 1;185 40;186 15;108 6;109 2.5",
     "里程,里程标识,上端高程,下端高程,桩个数,间距", "20.0000,1,40.0000,15.0000,6,2.5000"},
    {StructLowerLimit, NewList<CStructLimited>, "STRUCTMIN", "结构下限", "117 20;118 1;187 -1.5",
     "里程,里程标识,结构下限与设计线高差值", "20.0000,1,-1.5000"},
    {StructUpperLimit, NewList<CStructLimited>, "STRUCTMAX", "结构上限", "117 20;118 1;187 5.2",
     "里程,里程标识,结构上限与设计线高差值", "20.0000,1,5.2000"},
    {ConstructionMethod, NewList<CConstructionMethod>, "CONSTRUCTIONMETHOD", "施工方法",
     "117 20;118 1;108 900;188 盾构", "起点里程,里程标识,终点里程,施工方法", "20.0000,1,900.0000,盾构"},
    {ControlPoint, NewList<CControlPoint>, "CONTROLPOINT", "控制点", "117 20;118 1;128 30;124 河底;125 18",
     "里程,里程标识,标高,备注,所需轨面高程", "20.0000,1,30.0000,河底,18.0000"},
    {RoadRiver, NewList<CRoadRiver>, "ROADRIVER", "道路河流", "117 20;118 1;107 环路;112 设计",
     "里程,里程标识,名称,类型", "20.0000,1,环路,设计"},
    {StakeAddition, NewList<CSection>, "STAKEADD", "里程加桩", "105 20;118 1;107 加1", "里程,里程标识,名称",
     "20.0000,1,加1"},
    {StakeAdditionCoordinates, NewList<CSection>, "STAKEADD", "里程加桩", "105 20;118 1;107 加1",
     "里程,里程标识,x,y,名称", "20.0000,1,0.0000,0.0000,加1"},
    {Hole, NewList<COffsetPoint>, "HOLE", "钻孔坐标", kOffsetTyped, kOffsetHeadings, kOffsetRow},
    {Pier, NewList<COffsetPoint>, "PIER", "桥墩坐标", kOffsetTyped, kOffsetHeadings, kOffsetRow},
    {OffsetPoint, NewList<COffsetPoint>, "OFFSET", "偏距坐标", kOffsetTyped, kOffsetHeadings, kOffsetRow},
};

class EveryKind : public ListTest, public testing::WithParamInterface<KindCase> {};

TEST_P(EveryKind, IsAddedExportedImportedAndEditedAgain) {
  const KindCase& kind = GetParam();
  std::string typing, printing, shown;
  for (const auto& entry : SplitFields(kind.typed, ";")) {
    // Only the first blank parts the id from the text. Later ones belong to the value, as in "112
    // 单线车站:双侧式（左线 ）".
    const auto blank = entry.find(' ');
    typing += "@set " + entry + "\n";
    printing += "@print " + entry.substr(0, blank) + "\n";
    shown += entry.substr(blank + 1) + "\n";
  }
  const std::string row = kdutReplaceAll(kind.row, ",", "\t") + "\n";
  EnsurePlaneData();

  // Of the last two clicks on 确定, one answers the message about the export and the other closes
  // the list.
  EXPECT_EQ(PlayInList(kind.newList(), kind.kind, "@click 新增\n" + typing + R"(@click 确定
      @print 113
      @click 导出
      @file list.csv
      @click 确定
      @click 确定)"),
            row + "导出成功！\n");
  // The file is written in GB18030, while the expected texts are UTF-8 literals, so it has to be
  // converted before any comparison.
  const std::string text = kdutToUtf8(ReadWholeFile("list.csv"), "GB18030");
  // MatchesRegex has to match the whole text, hence the closing `.*` for the headings and the row.
  // The date and time are checked by their form only, and the lines after the first are compared
  // exactly below.
  EXPECT_THAT(text, testing::MatchesRegex("Type," + kind.keyword + ",Ver,1,DateTime,[-0-9]{10} [:0-9]{8},Name," +
                                          kind.typeName + ",Note, \r\n.*"));
  EXPECT_EQ(text.substr(text.find('\n') + 1), kind.headings + "\r\n" + kind.row + "\r\n");

  // The list starts empty again, so the printed fields and row can only come from the file. It
  // carries the list's own type, and no question is expected before or after the import. The
  // editor must then show the very texts that were typed, not their four-decimal form.
  EXPECT_EQ(PlayInList(kind.newList(), kind.kind, R"(
      @click 导入
      @file list.csv
      @click 确定
      @click 编辑
)" + printing + "@click 确定\n@print 113\n@click 确定"),
            "导入完成！\n" + shown + row);
}

INSTANTIATE_TEST_SUITE_P(ElementKinds, EveryKind, testing::ValuesIn(kKinds), testing::PrintToStringParamName());

// The record that a row gives, which must give the row again unless `rewritten` says otherwise.
template <class Record>
Record ReadRow(ElementKind kind, const std::string& row, const std::string& rewritten = {}) {
  const ElementTypeInfo& type = *GetElementTypeInfo(kind);
  std::vector<Record> records;
  // One row goes in, and `at(0)` below throws if no record comes out. Without `rewritten` the row
  // is compared with itself, so callers must pass numbers in the form the list writes, such as
  // 5.0000.
  RowsToElements(type, {SplitFields(row, ",")}, records);
  EXPECT_EQ(ElementsToRows(type, records), ReportRows{SplitFields(rewritten.empty() ? row : rewritten, ",")});
  return records.at(0);
}

TEST(ElementRows, CarryWhatACrossoversEditorCannotChange) {
  const auto crossover = ReadRow<CCrossover>(
      Crossover, "DX,5.0000,0,缩短渡线,9,50,向后左偏,折返线,左线,相交成曲线,相交成道岔,ZF1,,300,120.255,180,190");
  EXPECT_EQ(std::tie(crossover.type, crossover.direction),
            std::tuple(CrossoverType::Shortened, CrossoverDirection::BackwardLeft));
  const auto &start = crossover.start, &end = crossover.end;
  EXPECT_EQ(std::tie(start.line, start.join, start.lineCode, start.arcRadius),
            std::tuple(LinePosition::TurnBackLine, IntersectType::Curve, "ZF1", 180));
  EXPECT_EQ(std::tie(end.line, end.join, end.arcRadius), std::tuple(LinePosition::Left, IntersectType::Turnout, 190));
  // The row has a single column for the crossover's radius, and its 300 must reach both radii. The
  // 180 and 190 at its end are the radii of the two ends.
  EXPECT_EQ(std::tie(crossover.radius, crossover.secondRadius), std::tuple(300, 300));
}

// The x column holds the northing, which is the point's y: the row's 4318000.1234 becomes
// position.y and 39512000.5678 position.x. The same swap turns the section's 20, 10 into the point
// (10, 20).
TEST(ElementRows, GiveNorthAsX) {
  const auto hole =
      ReadRow<COffsetPoint>(Hole, "1.0000,0,K,4318000.1234,39512000.5678,4318005.0001,39512001.0002,-5.0000");
  EXPECT_THAT(hole.position, IsAt(39512000.5678, 4318000.1234, 1e-6));
  EXPECT_THAT(hole.OffsetPoint(), IsAt(39512001.0002, 4318005.0001, 1e-6));
  EXPECT_THAT(ReadRow<CSection>(StakeAdditionCoordinates, "1.0000,1,20.0000,10.0000,a").position, IsAt(10, 20));
}

// The number and the value in the row are ignored when read. The first record is written as 1
// instead of 7, and the value as 1500 - 1512.5 = -12.5 instead of 99.
TEST(ElementRows, DeriveAnOfficeChainsNumberAndValue) {
  const auto chain = ReadRow<CBrokenChain>(OfficeChain, "7,1512.5,1500,1,99,用户删除,注",
                                           "1,1512.5000,1500.0000,1,-12.5000,用户删除,注");
  EXPECT_EQ(std::tie(chain.type, chain.state), std::tuple(BrokenChainType::Office, BrokenChainState::UserDeleted));
}

// A number is read as far as it goes: 12.5m gives 12.5, 2.9 gives the whole number 2, and an empty
// cell or x gives 0. A word must match exactly, so "右侧 " with its trailing blank falls back to 左侧,
// and 支线 to the type that belongs to the list's kind.
TEST(ElementRows, ReadLeadingNumbersAndKeepDefaultsForUnknownWords) {
  ReadRow<CAssistLine>(TurnBackLine, "ZF,12.5m,1.9,,2.9,支线,右侧 ,x,道岔,无",
                       "ZF,12.5000,1,0.0000,2,折返线,左侧,0.0000,道岔,无");
  ReadRow<CPlatform>(Platform, "1e3,0,站,未知,1,2,3", "1000.0000,0,站,岛式,1.0000,2.0000,3.0000");
}

TEST(ElementRows, KeepAllSixteenPlatformTypes) {
  // One more than there are types: code 16 has no word and must give an empty cell. It is
  // therefore left out when the types are compared after reading.
  std::vector<CPlatform> platforms(17), read;
  for (int code = 0; code < 17; ++code) platforms[code].type = static_cast<PlatformType>(code);
  const ElementTypeInfo& type = *GetElementTypeInfo(Platform);
  const ReportRows rows = ElementsToRows(type, platforms);
  RowsToElements(type, rows, read);
  for (int code = 0; code < 16; ++code) EXPECT_EQ(read.at(code).type, platforms[code].type);
  EXPECT_EQ(rows[9][3], "双岛式+右侧");
  EXPECT_EQ(rows[16][3], "");
}

}  // namespace
