// Any bytes, imported into a list of any kind, give an error or records. What these export can be imported again.
//
// Folders: korvo/desktop korvo/geometry korvo/database korvo/editor/output.cpp ferrana/model ferrana/cadutil
// Folders: ferrana/elements/list/column.cpp ferrana/elements/list/csv_file.cpp ferrana/elements/editors/code_words.cpp
// Folders: ferrana/elements/list/element_columns.cpp ferrana/elements/list/element_kinds.cpp
#include <cstdlib>

#include "ferrana/elements/list/csv_file.h"
#include "ferrana/model/plane_route.h"
#include "korvo/desktop/text.h"

namespace {

template <class Record>
void Import(const ElementCsvFile& file, const ElementTypeInfo& type) {
  if (type.editor.recordClass != typeid(Record)) return;
  const auto rows = file.RowsFor(type);
  if (!rows) return;
  std::vector<Record> records;
  const ElementList list(records);
  RowsToElements(type, *rows, list);
  list.SortByStake();

  const std::string text =
      FormatElementCsv({type.typeName, type.keyword, type.Titles()}, ElementsToRows(type, list), {.tm_mday = 1});
  const auto again = ElementCsvFile(text).RowsFor(type);
  if (!again || again->size() != records.size()) std::abort();
}

template <class... Records>
void ImportAsItsClass(const ElementCsvFile& file, const ElementTypeInfo& type) {
  (Import<Records>(file, type), ...);
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const char* data, std::size_t size) {
  constexpr int kMostKinds = 64;
  const ElementCsvFile file(kdutDecodeText({data, size}));
  for (int kind = 0; kind < kMostKinds; ++kind)
    if (const ElementTypeInfo* type = GetElementTypeInfo(static_cast<ElementKind>(kind)))
      ImportAsItsClass<CSection, CPlatform, CCrossover, CAssistLine, CBridge, CBrokenChain, CContact, COffsetPoint,
                       CElevData, CGroundLine, CEPipe, CParallelEPipe, CStakeBase, CStructLimited, CConstructionMethod,
                       CControlPoint, CRoadRiver>(file, *type);
  return 0;
}
