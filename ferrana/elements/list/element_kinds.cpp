/*
 * Holds one table that ties a kind of list to its titles, CSV keyword, columns, editor and
 * preparation of new records, and uses its entries to turn records into rows of text and back. The
 * table is built at the first lookup, and callers then get pointers into it. Records pass through
 * here as CSection, and the editors and preparing functions cast them down without a check. A
 * caller must therefore first match the list's record class with the entry's editor.recordClass.
 */
#include "ferrana/elements/list/element_kinds.h"

#include "ferrana/elements/editors/chain_editors.h"
#include "ferrana/elements/editors/plan_editors.h"
#include "ferrana/elements/editors/platform_dlg.h"
#include "ferrana/elements/editors/profile_editors.h"
#include "ferrana/elements/editors/track_editors.h"
#include "ferrana/elements/list/element_columns.h"
#include "korvo/desktop/cores.h"

namespace {

// The lambda captures nothing, so it converts to the plain function pointer that ElementEditor
// holds. That is why extra dialog arguments come as template arguments: a captured value would not
// fit.
template <class Record, class Dialog, auto... kArguments>
ElementEditor Editor() {
  return {typeid(Record), [](CSection& section, [[maybe_unused]] CPlaneRoute& route) {
            auto& record = static_cast<Record&>(section);
            // A dialog that can be built from route and record gets both, and kArguments are then
            // ignored. Otherwise it gets the record and kArguments: CStructLimitedDlg receives the
            // record and StructLowerLimit or StructUpperLimit, which is how one dialog serves two
            // kinds.
            if constexpr (std::is_constructible_v<Dialog, CPlaneRoute&, Record&>)
              return Dialog(route, record).doModal();
            else
              return Dialog(record, kArguments...).doModal();
          }};
}

// The value is a template argument so that each use is a plain function, as `prepare` requires.
template <class Record, auto kType>
void SetType(CSection& record) {
  static_cast<Record&>(record).type = kType;
}

void SetDefaultLength(CSection& platform) { static_cast<CPlatform&>(platform).SetDefaultLength(); }

// Generated stakes carry 0 here.
void MarkAsAddedByHand(CSection& stake) { stake.reserved.wholeNumbers.front() = 1; }

// The entries are filled by position. A nullptr after the editor leaves `prepare` empty, so that
// the function behind it becomes `prepareAdded`: a platform made by AppendElement does not pass
// through SetDefaultLength, while an office chain gets its type there.
std::vector<ElementTypeInfo> MakeKinds() {
  using enum ElementKind;
  // Stop lines and turn-back lines share this editor and its record class, so the class cannot
  // tell them apart; only the type set by `prepare` does.
  const auto assistLineEditor = Editor<CAssistLine, CAssistLineDlg>();
  // The record class here is CSection itself, so it matches a list declared with CSection
  // elements, not one of a derived class.
  const auto stakeEditor = Editor<CSection, CStakeEditor>();
  const auto offsetPointEditor = Editor<COffsetPoint, COffsetPointEditor>();
  return {
      {Platform, "车站数据管理器", "车站", "PLATFORM", PlatformColumns(), Editor<CPlatform, CPlatformDlg>(), nullptr,
       SetDefaultLength},
      {Crossover, "渡线数据管理器", "渡线", "CROSSOVER", CrossoverColumns(), Editor<CCrossover, CCrossoverDlg>()},
      {StopLine, "停车线数据管理", "停车线", "STOPLINE", AssistLineColumns(), assistLineEditor,
       SetType<CAssistLine, LinePosition::StopLine>},
      {TurnBackLine, "折返线数据管理", "折返线", "TURNLINE", AssistLineColumns(), assistLineEditor,
       SetType<CAssistLine, LinePosition::TurnBackLine>},
      {Bridge, "高架桥数据管理", "桥", "BRIDGE", BridgeColumns(), Editor<CBridge, CBridgeDlg>()},
      {FieldChain, "外业断链数据管理器", "外业断链", "OUTERBC", FieldChainColumns(),
       Editor<CBrokenChain, COuterBCDlg>()},
      {OfficeChain, "内业断链数据管理器", "内业断链", "INTERBC", OfficeChainColumns(),
       Editor<CBrokenChain, CInterBCDlg>(), SetType<CBrokenChain, BrokenChainType::Office>},
      {Contact, "联络通道数据", "联络通道", "CONTACT", NamedStakeColumns(), Editor<CContact, CContactDlg>()},
      {GroundLine, "地面线数据管理", "地面线", "GROUNDLINE", GroundLineColumns(),
       Editor<CGroundLine, CGroundLineDlg>()},
      {Pipe, "电力管线数据管理", "电力管线", "EPIPE", PipeColumns(), Editor<CEPipe, CEPipeDlg>()},
      {ParallelPipe, "平行电力管线数据管理", "平行电力管线", "PARALLELEPIPE", ParallelPipeColumns(),
       Editor<CParallelEPipe, CParallelEPipeDlg>()},
      {PileFoundation, "桩基础资料管理", "桩基础资料", "STAKEBASE", PileFoundationColumns(),
       Editor<CStakeBase, CStakeBaseDlg>()},
      {StructLowerLimit, "结构下限数据管理", "结构下限", "STRUCTMIN", StructLimitColumns("结构下限与设计线高差值"),
       Editor<CStructLimited, CStructLimitedDlg, ElementKind::StructLowerLimit>()},
      {StructUpperLimit, "结构上限数据管理", "结构上限", "STRUCTMAX", StructLimitColumns("结构上限与设计线高差值"),
       Editor<CStructLimited, CStructLimitedDlg, ElementKind::StructUpperLimit>()},
      {ConstructionMethod, "施工方法数据管理", "施工方法", "CONSTRUCTIONMETHOD", ConstructionMethodColumns(),
       Editor<CConstructionMethod, CConstructionMethodDlg>()},
      {ControlPoint, "控制点数据管理器", "控制点", "CONTROLPOINT", ControlPointColumns(),
       Editor<CControlPoint, CControlPointDlg>()},
      {RoadRiver, "道路河流管理器", "道路河流", "ROADRIVER", RoadRiverColumns(), Editor<CRoadRiver, CRoadRiverDlg>()},
      {StakeAddition, "里程加桩数据", "里程加桩", "STAKEADD", NamedStakeColumns(), stakeEditor, nullptr,
       MarkAsAddedByHand},
      {StakeAdditionCoordinates, "里程加桩坐标", "里程加桩", "STAKEADD", StakeCoordinateColumns(), stakeEditor, nullptr,
       MarkAsAddedByHand},
      {Hole, "钻孔坐标数据", "钻孔坐标", "HOLE", OffsetPointColumns(), offsetPointEditor},
      {Pier, "桥墩坐标数据", "桥墩坐标", "PIER", OffsetPointColumns(), offsetPointEditor},
      {OffsetPoint, "偏距坐标数据", "偏距坐标", "OFFSET", OffsetPointColumns(), offsetPointEditor},
  };
}

}  // namespace

std::vector<std::string> ElementTypeInfo::Titles() const {
  std::vector<std::string> titles;
  for (const ElementColumn& column : columns) titles.push_back(column.title);
  return titles;
}

const ElementTypeInfo* GetElementTypeInfo(ElementKind kind) {
  // Built once, even when several threads ask at the same time, and never changed, so the returned
  // pointers stay good until the program ends.
  static const auto kKinds = MakeKinds();
  const auto found = std::ranges::find(kKinds, kind, &ElementTypeInfo::kind);
  return found == kKinds.end() ? nullptr : &*found;
}

CSection& AppendElement(const ElementTypeInfo& type, ElementList elements) {
  CSection& record = elements.Append();
  // Only `prepare` runs here; `prepareAdded` is left to the code that adds a record by hand. The
  // returned reference holds until the list next has to grow.
  if (type.prepare) type.prepare(record);
  return record;
}

// A column only formats or parses its own cell, so the rows are shared out among the cores.
ReportRows ElementsToRows(const ElementTypeInfo& type, ElementList elements) {
  // All rows exist before the work is shared out, and each piece fills only rows begin to end - 1,
  // so the pieces need no lock.
  ReportRows rows(elements.size());
  kdutInPieces(rows.size(), kdutThreadsFor(0), [&](std::size_t begin, std::size_t end) {
    for (std::size_t row = begin; row < end; ++row) {
      rows[row].reserve(type.columns.size());
      for (const ElementColumn& column : type.columns) rows[row].push_back(column.write(elements[row], row));
    }
  });
  return rows;
}

// The records are made in turn, as preparing one may open the drawing's settings, and then filled on the cores.
void RowsToElements(const ElementTypeInfo& type, const ReportRows& rows, ElementList elements) {
  // Records already in the list stay untouched: with 3 present, rows 0 and 1 fill records 3 and 4.
  const std::size_t first = elements.size();
  elements.Reserve(rows.size());
  for (std::size_t row = 0; row < rows.size(); ++row) AppendElement(type, elements);
  // All appending is done by now, so no record moves while the cores write. A column without
  // `read` is skipped and its cell ignored.
  kdutInPieces(rows.size(), kdutThreadsFor(0), [&](std::size_t begin, std::size_t end) {
    for (std::size_t row = begin; row < end; ++row)
      for (std::size_t i = 0; i < type.columns.size(); ++i)
        if (const auto& read = type.columns[i].read) read(elements[first + row], rows[row][i]);
  });
}
