// The named-object dictionary and all below it. The format's own dictionaries stay out of the database; any other entry
// that the host does not understand becomes a proxy without a class, so that its name is seen to be taken.
#include <algorithm>
#include <unordered_map>

#include "korvo/database/custom_object.h"
#include "korvo/dxf/custom_record.h"
#include "korvo/dxf/encoding.h"
#include "korvo/dxf/sections.h"

namespace dxf {
namespace {

constexpr int kEntryName = 3, kSoftEntry = 350, kHardEntry = 360, kOwnsHard = 280, kOnNameClash = 281,
              kDefaultEntry = 340;
constexpr std::string_view kDictionary = "DICTIONARY", kStandardPrefix = "ACAD_", kGroups = "ACAD_GROUP",
                           kPlotStyles = "ACAD_PLOTSTYLENAME";

using Entries = std::vector<KeptDictionary::Entry>;

Entries entriesOf(const Record& dictionary) {
  Entries entries;
  const Groups body = dictionary.body;
  for (std::size_t i = 1; i < body.size(); ++i)
    if (body[i - 1].code == kEntryName && (body[i].code == kSoftEntry || body[i].code == kHardEntry))
      entries.push_back({unescapeText(body[i - 1].value), parseHandle(body[i].value)});
  return entries;
}

class ObjectReader {
 public:
  explicit ObjectReader(const Input& input) : input_(input), texts_(input.source->rest.objects) {
    for (std::string_view& text : texts_) byHandle_.emplace(Record::parse(text).handle, &text);
    byHandle_.erase(0);
  }

  void run() {
    if (texts_.empty() || Record::parse(texts_.front()).type != kDictionary) return;
    KdDbDictionary& root = input_.database.namedObjects();
    const auto kept = keep<KeptDictionary>(input_.source, std::exchange(texts_.front(), {}));
    kept->handle = root.objectId().handle();
    root.fileData = kept;
    fill(root, *kept, 0);
    std::erase(texts_, std::string_view());
  }

 private:
  void fill(KdDbDictionary& dictionary, KeptDictionary& kept, int depth) {
    constexpr int kDeepest = 64;
    const Record record = Record::parse(kept.text);
    for (auto& entry : entriesOf(record)) {
      if (!byHandle_.contains(entry.handle)) continue;
      const bool isHidden = depth == 0 ? entry.name.starts_with(kStandardPrefix) : depth == kDeepest;
      if (isHidden || !adopt(dictionary, entry, record.handle, depth)) kept.hiddenEntries.push_back(std::move(entry));
    }
  }

  bool adopt(KdDbDictionary& dictionary, const KeptDictionary::Entry& entry, Handle owner, int depth) {
    std::string_view& text = *byHandle_[entry.handle];
    const Record record = Record::parse(text);
    if (text.empty() || (record.owner && record.owner != owner)) return false;

    const auto kept = keep<KeptDictionary>(input_.source, text);
    std::unique_ptr<KdDbObject> object = readObject(record);
    object->fileData = kept;
    const KdDbObjectId id = dictionary.add(entry.name, std::move(object), record.handle);
    if (!id) return false;
    kept->handle = id.handle();
    text = {};
    if (const KdDbPtr<KdDbDictionary> inner{id}) fill(*inner, *kept, depth + 1);
    return true;
  }

  std::unique_ptr<KdDbObject> readObject(const Record& record) const {
    if (record.type == kDictionary) return std::make_unique<KdDbDictionary>();
    if (const auto data = readCustomData(record))
      return kddbReadCustomObject(data->className, data->bytes, &input_.database);
    return std::make_unique<KdDbProxyObject>();
  }

  const Input& input_;
  RecordTexts& texts_;  // emptied as they become objects of the database
  std::unordered_map<Handle, std::string_view*> byHandle_;
};

std::optional<CustomData> customDataOf(const KdDbObject& object) {
  if (const auto* custom = dynamic_cast<const KdDbCustomObject*>(&object)) {
    KdDbWriteFiler filer(object.database());
    custom->WriteDwgFields(filer);
    return CustomData{std::string(custom->isA()), filer.bytes()};
  }
  const auto* proxy = dynamic_cast<const KdDbProxyObject*>(&object);
  if (proxy && !proxy->className.empty()) return CustomData{proxy->className, proxy->bytes};
  return std::nullopt;
}

void writeDictionaryRecord(Output& output, std::string_view type, const Entries& entries, const Record& kept,
                           Provenance provenance, Identity identity) {
  FieldReader keptFile(kept.body);
  int ownsHard = 0, onNameClash = 1;
  keptFile.integer(kOwnsHard, ownsHard);
  keptFile.integer(kOnNameClash, onNameClash);
  const int entryCode = findGroup(kept.body, kHardEntry) ? kHardEntry : kSoftEntry;

  GroupWriter& file = output.groups();
  file.raw(Code::Type, type);
  output.writeIdentity(type, kept, provenance, identity);
  file.raw(Code::Marker, "AcDbDictionary");
  if (ownsHard) file.integer(kOwnsHard, ownsHard);
  file.integer(kOnNameClash, onNameClash);
  for (const auto& [name, handle] : entries) {
    file.text(kEntryName, name);
    output.writePointer(entryCode, handle);
  }
  output.writeExtra(kept, provenance);
}

void writeObject(Output& output, const KdDbObject& object, const Entries& moreEntries = {}) {
  const KeptRecord* kept = keptOf(object);
  const Record record = Record::parse(kept ? kept->text : "");
  const Provenance provenance = output.provenanceOf(object);
  const Identity identity{object.objectId().handle(), object.ownerId().handle()};

  if (const auto* dictionary = dynamic_cast<const KdDbDictionary*>(&object)) {
    const auto* keptDictionary = keptOf<KeptDictionary>(object);
    Entries entries = keptDictionary && provenance == Provenance::Own ? keptDictionary->hiddenEntries : Entries();
    for (const auto& more : moreEntries) {
      std::erase_if(entries, [&](const auto& entry) { return entry.name == more.name; });
      entries.push_back(more);
    }
    std::erase_if(entries, [&](const auto& entry) { return !dictionary->idAt(entry.name).isNull(); });
    for (const auto& [name, id] : dictionary->entries()) entries.push_back({name, id.handle()});
    writeDictionaryRecord(output, kDictionary, entries, record, provenance, identity);
    for (const auto& [name, id] : dictionary->entries()) writeObject(output, *KdDbPtr<const KdDbObject>(id));
  } else if (const auto data = customDataOf(object)) {
    output.write(draftCustomData(*data), {}, record, provenance, identity);
  } else if (kept) {
    output.write(record, provenance, identity);
  }
}

void writePlotStyles(Output& output, const StandardObjects& standard) {
  const Handle root = output.database().namedObjects().objectId().handle();
  writeDictionaryRecord(output, "ACDBDICTIONARYWDFLT", {{"Normal", standard.normalPlotStyle}}, kNoRecord,
                        Provenance::Foreign, {standard.newPlotStyles, root});
  output.groups().raw(Code::Marker, "AcDbDictionaryWithDefault");
  output.writePointer(kDefaultEntry, standard.normalPlotStyle);
  output.write(Draft{.type = "ACDBPLACEHOLDER"}, {standard.normalPlotStyle, standard.newPlotStyles});
}

// An object goes with its owner: the extension dictionary of an erased entity is left out, with all that it holds.
void writeKeptObjects(Output& output) {
  std::vector<Record> records;
  for (const std::string_view text : output.source().rest.objects) records.push_back(Record::parse(text));

  std::unordered_multimap<Handle, std::size_t> waiting;  // by the owner
  std::vector<std::size_t> owned;
  for (std::size_t i = 0; i < records.size(); ++i) {
    if (!records[i].owner || output.hasWritten(records[i].owner)) {
      owned.push_back(i);
    } else {
      waiting.emplace(records[i].owner, i);
    }
  }
  for (std::size_t done = 0; done < owned.size(); ++done)
    while (auto child = waiting.extract(records[owned[done]].handle)) owned.push_back(child.mapped());

  std::ranges::sort(owned);
  for (const std::size_t i : owned)
    output.write(records[i], Provenance::Own, {output.keptOrNewHandle(records[i].handle), records[i].owner});
}

// 0 unless both the dictionary and the style are going to be written.
Handle firstPlotStyle(const Output& output, Handle dictionary) {
  const auto find = [&](Handle handle, Handle owner) {
    for (const std::string_view text : output.source().rest.objects)
      if (Record record = Record::parse(text); record.handle == handle && (!record.owner || record.owner == owner))
        return record;
    return Record();
  };
  if (!dictionary) return 0;
  const Entries styles = entriesOf(find(dictionary, output.database().namedObjects().objectId().handle()));
  return styles.empty() ? 0 : find(styles.front().handle, dictionary).handle;
}

}  // namespace

Handle readNamedObjectsHandle(const Outline& outline) {
  const Record first = Record::parse(outline.objects.empty() ? "" : outline.objects.front());
  return first.type == kDictionary ? first.handle : 0;
}

void readObjects(const Input& input) { ObjectReader(input).run(); }

StandardObjects findStandardObjects(Output& output) {
  const auto* root = keptOf<KeptDictionary>(output.database().namedObjects());
  const Entries hidden = root ? root->hiddenEntries : Entries();
  const auto handleOf = [&](std::string_view name) {
    const auto entry = std::ranges::find(hidden, name, &KeptDictionary::Entry::name);
    return entry == hidden.end() ? 0 : entry->handle;
  };

  StandardObjects standard;
  if (!handleOf(kGroups)) standard.newGroups = output.newHandle();
  standard.normalPlotStyle = firstPlotStyle(output, handleOf(kPlotStyles));
  if (!standard.normalPlotStyle) {
    standard.newPlotStyles = output.newHandle();
    standard.normalPlotStyle = output.newHandle();
  }
  return standard;
}

void writeObjects(Output& output, const StandardObjects& standard) {
  const KdDbDictionary& root = output.database().namedObjects();
  Entries added;
  if (standard.newGroups) added.push_back({std::string(kGroups), standard.newGroups});
  if (standard.newPlotStyles) added.push_back({std::string(kPlotStyles), standard.newPlotStyles});

  output.select(Section::Objects);
  writeObject(output, root, added);
  writeKeptObjects(output);
  if (standard.newGroups)
    writeDictionaryRecord(output, kDictionary, {}, kNoRecord, Provenance::Foreign,
                          {standard.newGroups, root.objectId().handle()});
  if (standard.newPlotStyles) writePlotStyles(output, standard);
}

}  // namespace dxf
