// The tables. A file has all the standard ones, and in them every name that its records use.
#include <algorithm>

#include "korvo/desktop/text.h"
#include "korvo/dxf/encoding.h"
#include "korvo/dxf/sections.h"
#include "korvo/dxf/table_records.h"

namespace dxf {
namespace {

// writeTables writes all of these in this order, also when the source has none of them, and then
// the tables that only the source has.
constexpr std::string_view kStandardTables[] = {"VPORT", "LTYPE", "LAYER",    "STYLE",       "VIEW",
                                                "UCS",   "APPID", "DIMSTYLE", "BLOCK_RECORD"};
// They stand in the table of linetypes, though they are none.
constexpr std::string_view kPseudoLinetypes[] = {"ByBlock", "ByLayer"};

// Used twice: on reading, to fill the database, and on writing, to rebuild from the kept text the
// values as they were read.
template <class TableRecord>
TableRecord readRecord(const Record& record) {
  TableRecord result;
  result.name = record.text(Code::Name);
  readFields(record, result);
  return result;
}

// Leaves in `texts` the records that have no place in the database.
template <class TableRecord>
void readTable(const Input& input, RecordTexts& texts, KdDbTable<TableRecord>& table) {
  // The predicate does the work as it goes: true takes the text out of the list because the table
  // now has its record. What stays is found again by TableWriter, which writes it as it stands.
  std::erase_if(texts, [&](std::string_view text) {
    const Record record = Record::parse(text);
    auto object = std::make_unique<TableRecord>(readRecord<TableRecord>(record));
    const auto isNamed = [&](std::string_view name) { return kdutEqualNoCase(object->name, name); };
    // The type is tested too, so a layer that happens to be called "ByLayer" is still read into
    // the database.
    if (object->name.empty() || (record.type == "LTYPE" && std::ranges::any_of(kPseudoLinetypes, isNamed)))
      return false;
    // The text is kept before the object is moved into the table, and its handle is filled in
    // afterwards from what add returns, not from the record.
    const auto kept = keep(input.source, text);
    object->setFileData(kept);
    kept->handle = table.add(std::move(object), record.handle).handle();
    return true;
  });
}

// Writes one table. The constructor gathers what the source still has of it. Then exactly one of
// the write methods runs, each putting its records between begin and end.
class TableWriter {
 public:
  TableWriter(Output& output, std::string_view name, Handle normalPlotStyle)
      : output_(output), name_(name), normalPlotStyle_(normalPlotStyle) {
    // The loop goes on after a match, so the records of several source tables with the same name
    // are gathered into one.
    for (const Outline::Table& table : output.source().rest.tables) {
      if (table.name != name) continue;
      head_ = Record::parse(table.head);
      for (const std::string_view text : table.records) kept_.push_back(Record::parse(text));
    }
    // Settled before anything is written, because identityOf puts this handle into each record of
    // the table.
    handle_ = output.keptOrNewHandle(head_.handle);
  }

  // For a table that the database does not have.
  void writeKept() {
    // With no database table to ask, a used name is missing as soon as no kept record has it.
    const auto missing = missingNames([](std::string_view) { return false; });
    begin(missing.size());
    for (const Record& record : kept_) output_.write(record, Provenance::Own, identityOf(record));
    for (const std::string& name : missing) output_.write(startTableDraft(name_, name, 0), identityOf(kNoRecord));
    end();
  }

  // Kept records come first, then a default record for each name that is used but found nowhere,
  // then the objects of the database.
  template <class TableRecord>
  void write(const KdDbTable<TableRecord>& table) {
    const auto ids = table.ids();
    const auto missing = missingNames([&](std::string_view name) { return table.has(name); });
    begin(ids.size() + missing.size());
    for (const Record& record : kept_) output_.write(record, Provenance::Own, identityOf(record));
    for (const std::string& name : missing) {
      TableRecord record;
      record.name = name;
      writeRecord(record, output_.newHandle());
    }
    for (const KdDbObjectId id : ids) writeRecord(*KdDbPtr<const TableRecord>(id), id.handle());
    end();
  }

  // The view goes into the first record that can be read as one, which is also the one that
  // readTables took it from. If there is none, a new record is written ahead of the others.
  // Without a view the records stay as they are.
  void writeViewports(const std::optional<KdDbView>& view) {
    const auto active = std::ranges::find_if(kept_, [](const Record& record) { return readView(record).has_value(); });
    const bool isNew = view && active == kept_.end();
    // The flag serves as the count: 1 for the new record, or 0.
    begin(isNew);
    if (isNew) output_.write(draftViewport(*view, kNoRecord), identityOf(kNoRecord));
    for (const Record& record : kept_) {
      // The first two tests must come first: they rule out the end iterator, which may not be
      // dereferenced.
      if (view && !isNew && &record == &*active) {
        output_.write(draftViewport(*view, record), draftViewport(*readView(record), record), record, Provenance::Own,
                      identityOf(record));
      } else {
        output_.write(record, Provenance::Own, identityOf(record));
      }
    }
    end();
  }

  void writeBlocks(const std::vector<WrittenBlock>& blocks) {
    begin(blocks.size());
    for (const auto& [name, handle, block] : blocks) {
      // An entry may come without a block object. It then has no kept text and is written as
      // Foreign.
      const KeptRecord* kept = block ? keptOf(*block) : nullptr;
      const Record record = Record::parse(kept ? kept->text : "");
      output_.write(draftBlockRecord(name), draftBlockRecord(record.text(Code::Name)), record,
                    block ? output_.provenanceOf(*block) : Provenance::Foreign, {handle, handle_});
    }
    end();
  }

 private:
  Identity identityOf(const Record& kept) { return {output_.keptOrNewHandle(kept.handle), handle_}; }

  // The used names are keyed by their upper case form, so a kept "Dashed" strikes out "DASHED"
  // however the user of the name spelled it. The database is asked with the name as it was used.
  std::vector<std::string> missingNames(auto isInDatabase) {
    auto names = output_.usedNames(name_);
    for (const Record& record : kept_) names.erase(kdutUpperCase(record.text(Code::Name)));
    std::vector<std::string> missing;
    for (const auto& [upperCase, name] : names)
      if (!isInDatabase(name)) missing.push_back(name);
    return missing;
  }

  // The count covers the kept records and those that the caller adds: 3 kept and 2 others give 5.
  // It has to be known here, before any record is written.
  void begin(std::size_t countBesideKept) {
    GroupWriter& file = output_.groups();
    file.raw(Code::Type, "TABLE");
    file.raw(Code::Name, name_);
    output_.writeIdentity("TABLE", head_, Provenance::Own, {handle_, 0});
    file.raw(Code::Marker, "AcDbSymbolTable");
    // The largest signed 16-bit integer. A table of 40000 records announces 32767 but still writes
    // all of them.
    constexpr std::size_t kLargestCount = 32767;
    file.integer(Code::Flags, static_cast<int>(std::min(kept_.size() + countBesideKept, kLargestCount)));
    if (name_ == "DIMSTYLE") file.raw(Code::Marker, "AcDbDimStyleTable");
    output_.writeExtra(head_, Provenance::Own);
  }

  void end() { output_.groups().raw(Code::Type, "ENDTAB"); }

  template <class TableRecord>
  void writeRecord(const TableRecord& object, Handle handle) {
    constexpr int kPlotStyle = 390, kShapeStyle = 340;
    const KeptRecord* kept = keptOf(object);
    const Record record = Record::parse(kept ? kept->text : "");
    const Provenance provenance = output_.provenanceOf(object);
    const bool isForeign = provenance == Provenance::Foreign;

    // Both drafts are made against the same kept record, so they differ only where the object has
    // changed since it was read. The plot style below goes into the present draft alone. A Foreign
    // layer gets it even if its record names one.
    Draft now = draftRecord(object, record), asRead = draftRecord(readRecord<TableRecord>(record), record);
    // Other programs refuse a layer without a plot style, and a linetype whose shapes have no style.
    if (name_ == "LAYER" && (isForeign || !findGroup(record.specific(), kPlotStyle)))
      now.specific.handle(kPlotStyle, normalPlotStyle_);
    if (name_ == "LTYPE" && isForeign && findGroup(record.specific(), kShapeStyle)) asRead.specific = {};
    output_.write(now, asRead, record, provenance, {handle, handle_});
  }

  // Must outlive the writer, which holds only a reference.
  Output& output_;
  std::string_view name_;
  Handle normalPlotStyle_;
  Record head_;
  // Records of the source that the database did not take, in their order there.
  std::vector<Record> kept_;
  Handle handle_ = 0;
};

// The names that the tables themselves and the header use, some before the table that has them is written.
void useNamesOfTables(Output& output, const std::vector<WrittenBlock>& blocks) {
  // Has to run before the first table is written. LTYPE comes before LAYER, so a linetype that
  // only a layer names would otherwise be noticed after its table is finished.
  const KdDbDatabase& database = output.database();
  // Never in the database, as readTable leaves them out. Registered here, they are written as
  // missing names when the source lacks them.
  for (const std::string_view name : kPseudoLinetypes) output.use("LTYPE", name);
  for (const KdDbObjectId id : database.layers().ids())
    output.use("LTYPE", KdDbPtr<const KdDbLayerTableRecord>(id)->linetype);
  output.use("LAYER", database.currentLayer);
  output.use("STYLE", database.currentTextStyle);
  output.use("APPID", kStandardApplication);

  // Extended data names the application that it belongs to, and that name needs a record in APPID.
  const auto useApplications = [&](const KdDbObject& object) {
    if (const KeptRecord* kept = keptOf(object))
      for (const Group& group : Record::parse(kept->text).extra)
        if (group.code == Code::Application) output.use("APPID", unescapeText(group.value));
  };
  for (const KdDbObjectId id : database.dimStyles().ids()) useApplications(*KdDbPtr<const KdDbObject>(id));
  for (const WrittenBlock& written : blocks)
    if (written.block) useApplications(*written.block);
}

}  // namespace

void readTables(const Input& input) {
  KdDbDatabase& database = input.database;
  for (auto& [name, head, records] : input.source->rest.tables) {
    if (name == "LTYPE") readTable(input, records, database.linetypes());
    if (name == "LAYER") readTable(input, records, database.layers());
    if (name == "STYLE") readTable(input, records, database.textStyles());
    if (name == "DIMSTYLE") readTable(input, records, database.dimStyles());
    // The viewport records are only looked at and stay in the source, where writeViewports needs
    // them. The first one that gives a view wins.
    if (name != "VPORT") continue;
    for (const std::string_view text : records)
      if (!database.view) database.view = readView(Record::parse(text));
  }
}

void writeTables(Output& output, const std::vector<WrittenBlock>& blocks, Handle normalPlotStyle) {
  const KdDbDatabase& database = output.database();
  useNamesOfTables(output, blocks);
  std::vector<std::string_view> names(std::begin(kStandardTables), std::end(kStandardTables));
  // Names are compared with the list as it grows, so a table that the source has twice is still
  // written once.
  for (const Outline::Table& table : output.source().rest.tables)
    if (!std::ranges::count(names, table.name)) names.push_back(table.name);

  output.select(Section::Tables);
  for (const std::string_view name : names) {
    TableWriter table(output, name, normalPlotStyle);
    if (name == "VPORT") {
      table.writeViewports(database.view);
    } else if (name == "LTYPE") {
      table.write(database.linetypes());
    } else if (name == "LAYER") {
      table.write(database.layers());
    } else if (name == "STYLE") {
      table.write(database.textStyles());
    } else if (name == "DIMSTYLE") {
      table.write(database.dimStyles());
    } else if (name == "BLOCK_RECORD") {
      table.writeBlocks(blocks);
    } else {
      // VIEW, UCS, APPID and the tables that only the source knows have no counterpart in the
      // database.
      table.writeKept();
    }
  }
}

}  // namespace dxf
