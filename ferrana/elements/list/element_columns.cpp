/*
 * Lists, for each kind of element, the columns that its editor shows and its CSV files hold. Their
 * order is part of the file format: a kind's own file is normally read by position, so moving or
 * inserting a column would put the cells of existing files into the wrong fields. The titles count
 * too, as another kind's file is matched by them. The helpers at the top serve cells that need a
 * calculation, a second member or a setter.
 */
#include "ferrana/elements/list/element_columns.h"

#include "ferrana/model/plan_elements.h"
#include "ferrana/model/profile_elements.h"

namespace {

constexpr char kMarkTitle[] = "里程标识";

ElementColumn Stake(std::string title = "里程") { return RealColumn(std::move(title), &CSection::stake); }
ElementColumn Mark(std::string title = kMarkTitle) { return WholeColumn(std::move(title), &CSection::stakeMark); }
ElementColumn Name(std::string title = "名称") { return TextColumn(std::move(title), &CSection::name); }
ElementColumn Code() { return TextColumn("编号", &CSection::code); }

// A surveyor's x is north, which is the drawing's y.
constexpr auto kNorth = &KdGePoint3d::y, kEast = &KdGePoint3d::x;

ElementColumn PlatformTypeColumn() {
  ElementColumn column = CodeColumn("站台形式", &CPlatform::type, kPlatformTypeWords);
  // Unlike other code columns, this one does not skip a word that kPlatformTypeWords lacks:
  // GetPlatformTypeIndex turns the cell into a type, and the field is set either way.
  column.read = [](CSection& record, std::string_view cell) {
    const auto code = kPlatformTypeWords.CodeOf(cell);
    static_cast<CPlatform&>(record).type = code ? static_cast<PlatformType>(*code) : GetPlatformTypeIndex(cell);
  };
  return column;
}

// One cell stands for both radii: radius is shown, and reading a cell overwrites secondRadius as
// well, even where the two differed. The unary plus makes each lambda a function pointer, from
// which RecordField's constructor can deduce the record's class; a bare lambda would not match.
RecordField<double> BothRadii() {
  return {+[](const CCrossover& crossover) -> double { return crossover.radius; },
          +[](CCrossover& crossover, double radius) {
            crossover.radius = crossover.secondRadius = static_cast<int>(radius);
          }};
}

// Any stored side but the left one is the right one.
RecordField<int> AssistLineSideField() {
  // The comparison gives 0 for the left side and 1 for anything else, the codes then looked up in
  // kAssistLineSideWords.
  return {+[](const CAssistLine& line) -> int { return line.side != Side::Left; },
          +[](CAssistLine& line, int side) { line.side = static_cast<Side>(side); }};
}

template <auto kCoordinate>
RecordField<double> OffsetPointField() {
  return {+[](const COffsetPoint& record) { return record.OffsetPoint().*kCoordinate; },
          +[](COffsetPoint& record, double value) {
            // SetOffset takes the point and the offset together, so the present values are fetched
            // and one coordinate is changed. Starting from a fresh point would lose the coordinate
            // that the other column has read.
            KdGePoint3d point = record.OffsetPoint();
            point.*kCoordinate = value;
            record.SetOffset(point, record.Offset());
          }};
}

RecordField<double> OffsetField() {
  return {+[](const COffsetPoint& record) { return record.Offset(); },
          +[](COffsetPoint& record, double offset) { record.SetOffset(record.OffsetPoint(), offset); }};
}

std::string RowNumberCell(const CSection&, std::size_t row) { return std::to_string(row + 1); }

// The stake after the break less the one before it: 1000 before and 1005.5 after give 5.5000, and
// the other way round -5.5000.
std::string ChainValueCell(const CSection& chain, std::size_t) {
  return RealCell(static_cast<const CBrokenChain&>(chain).stakeAfter - chain.stake);
}

}  // namespace

ElementColumns PlatformColumns() {
  return {Stake("中心里程"),
          Mark("里程段标识"),
          Name("车站名称"),
          PlatformTypeColumn(),
          RealColumn("车站长度", &CPlatform::length, kPlatformSizeRange),
          RealColumn("左站台宽度", &CPlatform::leftWidth, kPlatformSizeRange),
          RealColumn("右站台宽度", &CPlatform::rightWidth, kPlatformSizeRange)};
}

ElementColumns CrossoverColumns() {
  // Both ends have the same fields. Each pair in braces below names the end and then the field
  // inside it, which RecordField follows in turn.
  constexpr auto start = &CCrossover::start, end = &CCrossover::end;
  return {Code(),
          Stake(),
          Mark(),
          CodeColumn("渡线类型", &CCrossover::type, kCrossoverTypeWords),
          TextColumn("岔号", &CCrossover::turnoutNumber),
          TextColumn("钢轨类型", &CCrossover::railType),
          CodeColumn("方向", &CCrossover::direction, kCrossoverDirectionWords),
          CodeColumn("起点线位", {start, &CrossoverEnd::line}, kCrossoverLineWords),
          CodeColumn("终点线位", {end, &CrossoverEnd::line}, kCrossoverLineWords),
          CodeColumn("与起点线位相交类型", {start, &CrossoverEnd::join}, kIntersectTypeWords),
          CodeColumn("与终点线位相交类型", {end, &CrossoverEnd::join}, kIntersectTypeWords),
          TextColumn("起点线位编码", {start, &CrossoverEnd::lineCode}),
          TextColumn("终点线位编码", {end, &CrossoverEnd::lineCode}),
          WholeColumn("渡线半径", BothRadii()),
          ShortRealColumn("夹直线长", &CCrossover::intermediateStraight),
          WholeColumn("起点半径", {start, &CrossoverEnd::arcRadius}),
          WholeColumn("终点半径", {end, &CrossoverEnd::arcRadius})};
}

// Two columns here share the title in kMarkTitle. In matching by heading, the first such heading
// goes to the first of them, so the start's mark must stay ahead of the end's.
ElementColumns AssistLineColumns() {
  return {Code(),
          Stake("起点里程"),
          Mark(),
          RealColumn("终点里程", &CAssistLine::endStake),
          WholeColumn(kMarkTitle, &CAssistLine::endMark),
          CodeColumn("类型", &CAssistLine::type, kAssistLineTypeWords),
          CodeColumn("相对右线位置", AssistLineSideField(), kAssistLineSideWords),
          RealColumn("距离右线", &CAssistLine::distance),
          CodeColumn("起始端类型", &CAssistLine::startType, kAssistLineEndTypeWords),
          CodeColumn("结束端类型", &CAssistLine::endType, kAssistLineEndTypeWords)};
}

ElementColumns BridgeColumns() {
  return {Stake("起点里程"),
          Mark(),
          RealColumn("终点里程", &CBridge::endStake),
          WholeColumn(kMarkTitle, &CBridge::endMark),
          TextColumn("桥梁类型", &CBridge::type),
          Name("桥梁名称"),
          CodeColumn("式样", &CBridge::style, kBridgeStyleWords),
          CodeColumn("线位", &CBridge::linePos, kBridgeLinePosWords),
          CodeColumn("设计类型", &CBridge::designType, kDesignTypeWords),
          RealColumn("左侧至线路中心线距离", &CBridge::leftWidth),
          RealColumn("右侧至线路中心线距离", &CBridge::rightWidth)};
}

ElementColumns FieldChainColumns() {
  return {Stake("断前里程"), RealColumn("断后里程", &CBrokenChain::stakeAfter),
          TextColumn("断后里程字头", &CBrokenChain::prefixAfter), TextColumn("备注", &CBrokenChain::note)};
}

ElementColumns OfficeChainColumns() {
  // The row number and 断链值 are derived and have no reader, yet they keep their places in the file,
  // which reading by position counts on.
  return {{.title = "编号", .write = RowNumberCell},
          Stake("断前里程"),
          RealColumn("断后里程", &CBrokenChain::stakeAfter),
          WholeColumn("断后里程标记", &CBrokenChain::markAfter),
          {.title = "断链值", .write = ChainValueCell},
          CodeColumn("状态", &CBrokenChain::state, kBrokenChainStateWords),
          TextColumn("备注", &CBrokenChain::note)};
}

// These titles must stay equal to those in StakeCoordinateColumns. A five-column file of that
// table under the same keyword is then seen as wider and read by heading; with one title different
// it would be read by position, and x would land in the name.
ElementColumns NamedStakeColumns() { return {Stake(), Mark(), Name()}; }

ElementColumns StakeCoordinateColumns() {
  // A position with a drawing x of 500 and y of 300 is written as x 300.0000 and y 500.0000.
  return {Stake(), Mark(), RealColumn("x", {&CSection::position, kNorth}),
          RealColumn("y", {&CSection::position, kEast}), Name()};
}

ElementColumns OffsetPointColumns() {
  return {Stake(),
          Mark(),
          Name(),
          RealColumn("线路点x", {&CSection::position, kNorth}),
          RealColumn("线路点y", {&CSection::position, kEast}),
          RealColumn("偏距点x", OffsetPointField<kNorth>()),
          RealColumn("偏距点y", OffsetPointField<kEast>()),
          RealColumn("偏距", OffsetField())};
}

ElementColumns GroundLineColumns() {
  return {Stake(), Mark(), RealColumn("标高", &CGroundLine::elevation),
          CodeColumn("控制类型", &CGroundLine::controlType, kGroundControlTypeWords)};
}

ElementColumns PipeColumns() {
  return {Stake(),
          Mark(),
          Name("类别名称"),
          TextColumn("类型", &CEPipe::type),
          RealColumn("埋深", &CEPipe::depth),
          TextColumn("材料", &CEPipe::material),
          RealColumn("标高", &CEPipe::elevation),
          CodeColumn("标高位置", &CEPipe::elevationPos, kPipeElevPosWords)};
}

// As with assist lines, the mark title occurs twice, for the start and then for the end.
ElementColumns ParallelPipeColumns() {
  return {Stake("起点里程"),
          Mark(),
          RealColumn("终点里程", &CParallelEPipe::endStake),
          WholeColumn(kMarkTitle, &CParallelEPipe::endMark),
          Name("类别名称"),
          TextColumn("类型", &CParallelEPipe::type),
          TextColumn("材料", &CParallelEPipe::material),
          RealColumn("起点埋深", &CParallelEPipe::startDepth),
          RealColumn("起点高程", &CParallelEPipe::startElevation),
          RealColumn("终点埋深", &CParallelEPipe::endDepth),
          RealColumn("终点高程", &CParallelEPipe::endElevation),
          CodeColumn("标高位置", &CParallelEPipe::elevationPos, kPipeElevPosWords),
          RealColumn("高度", &CParallelEPipe::height),
          RealColumn("左右偏差", &CParallelEPipe::offset)};
}

// The pile count is cut to a whole number, so 12.9 is stored as 12.
ElementColumns PileFoundationColumns() {
  return {Stake(),
          Mark(),
          RealColumn("上端高程", &CStakeBase::topElevation),
          RealColumn("下端高程", &CStakeBase::bottomElevation),
          WholeColumn("桩个数", &CStakeBase::pileCount),
          RealColumn("间距", &CStakeBase::spacing)};
}

// The title is also the CSV heading, so lists built with different titles do not find each other's
// difference column by heading.
ElementColumns StructLimitColumns(std::string differenceTitle) {
  return {Stake(), Mark(), RealColumn(std::move(differenceTitle), &CStructLimited::heightDifference)};
}

ElementColumns ConstructionMethodColumns() {
  return {Stake("起点里程"), Mark(), RealColumn("终点里程", &CConstructionMethod::endStake),
          TextColumn("施工方法", &CConstructionMethod::method)};
}

ElementColumns ControlPointColumns() {
  return {Stake(), Mark(), RealColumn("标高", &CControlPoint::elevation), TextColumn("备注", &CControlPoint::note),
          RealColumn("所需轨面高程", &CControlPoint::requiredRailElevation)};
}

// Shares kDesignTypeWords with the bridges' 设计类型, so a change to those words alters the cells of
// both tables.
ElementColumns RoadRiverColumns() {
  return {Stake(), Mark(), Name(), CodeColumn("类型", &CRoadRiver::designType, kDesignTypeWords)};
}
