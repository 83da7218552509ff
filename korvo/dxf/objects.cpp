// The named-object dictionary and all below it. The format's own dictionaries stay out of the database; any other entry
// that the host does not understand becomes a proxy without a class, so that its name is seen to be taken.
// A record belongs to the dictionary that names it when its own owner link is broken, a lost named-object dictionary
// is built anew, and records whose owner the file never had are saved as they are: no object of a drawing is lost.
#include <fmt/format.h>

#include <algorithm>
#include <functional>
#include <unordered_map>
#include <unordered_set>

#include "korvo/database/custom_object.h"
#include "korvo/dxf/custom_record.h"
#include "korvo/dxf/encoding.h"
#include "korvo/dxf/sections.h"

namespace dxf {
namespace {

constexpr int kEntryName = 3, kSoftEntry = 350, kHardEntry = 360, kOwnsHard = 280, kOnNameClash = 281,
              kDefaultEntry = 340;
constexpr std::string_view kDictionary = "DICTIONARY", kDictionaryWithDefault = "ACDBDICTIONARYWDFLT",
                           kStandardPrefix = "ACAD_", kGroups = "ACAD_GROUP", kPlotStyles = "ACAD_PLOTSTYLENAME";

using Entries = std::vector<KeptDictionary::Entry>;

bool isDictionary(const Record& record) { return record.type == kDictionary || record.type == kDictionaryWithDefault; }

Entries entriesOf(const Record& dictionary) {
  Entries entries;
  const Groups body = dictionary.body;
  for (std::size_t i = 1; i < body.size(); ++i)
    if (body[i - 1].code == kEntryName && (body[i].code == kSoftEntry || body[i].code == kHardEntry))
      entries.push_back({unescapeText(body[i - 1].value), parseHandle(body[i].value)});
  return entries;
}

// The handle of a named-object dictionary that the file has lost, or 0. Its children have it as their owner, no object
// has it as its own, and no dictionary names them: of such groups of objects, the largest one with at least two.
Handle lostRootOf(const RecordTexts& objects) {
  const Record first = Record::parse(objects.empty() ? "" : objects.front());
  if (first.type == kDictionary && !first.owner) return 0;

  std::vector<std::pair<Handle, Handle>> owners;  // by handle, in the order of the file
  std::unordered_set<Handle> handles, named;
  for (const std::string_view text : objects) {
    const Record record = Record::parse(text);
    owners.emplace_back(record.handle, record.owner);
    handles.insert(record.handle);
    if (isDictionary(record))
      for (const auto& entry : entriesOf(record)) named.insert(entry.handle);
  }
  std::unordered_map<Handle, int> children;
  Handle lost = 0;
  for (const auto& [handle, owner] : owners) {
    if (!owner || handles.contains(owner) || named.contains(handle)) continue;
    if (++children[owner] > (lost ? children[lost] : 1)) lost = owner;
  }
  return lost;
}

// The name that a child of a lost named-object dictionary had there, as far as its contents tell: an application's
// objects name the dictionary that it keeps them in, and the standard dictionaries are known by what they hold.
std::string lostNameOf(const Record& record, const std::function<std::optional<Record>(Handle)>& find) {
  constexpr std::pair<std::string_view, std::string_view> kStandard[] = {{"LAYOUT", "ACAD_LAYOUT"},
                                                                         {"MATERIAL", "ACAD_MATERIAL"},
                                                                         {"MLINESTYLE", "ACAD_MLINESTYLE"},
                                                                         {"MLEADERSTYLE", "ACAD_MLEADERSTYLE"},
                                                                         {"GROUP", "ACAD_GROUP"},
                                                                         {"PLOTSETTINGS", "ACAD_PLOTSETTINGS"},
                                                                         {"SCALE", "ACAD_SCALELIST"},
                                                                         {"TABLESTYLE", "ACAD_TABLESTYLE"},
                                                                         {"VISUALSTYLE", "ACAD_VISUALSTYLE"},
                                                                         {"ACDBPLACEHOLDER", "ACAD_PLOTSTYLENAME"}};
  if (!isDictionary(record)) return {};
  for (const auto& entry : entriesOf(record)) {
    const std::optional<Record> member = find(entry.handle);
    if (!member) continue;
    if (const auto data = readCustomData(*member)) {
      const KdRxClass* description = kdrxFindClass(data->className);
      if (description && !description->dictionary.empty()) return description->dictionary;
    }
    for (const auto& [type, name] : kStandard)
      if (member->type == type) return std::string(name);
  }
  return {};
}

class ObjectReader {
 public:
  explicit ObjectReader(const Input& input) : input_(input), texts_(input.source->rest.objects) {
    for (std::string_view& text : texts_) {
      const Record record = Record::parse(text);
      byHandle_.emplace(record.handle, Known{&text, record.owner});
      if (isDictionary(record))
        for (const auto& entry : entriesOf(record)) namedBy_.emplace(entry.handle, record.handle);
    }
    byHandle_.erase(0);
  }

  void run() {
    if (texts_.empty()) return;
    KdDbDictionary& root = input_.database.namedObjects();
    const Record first = Record::parse(texts_.front());
    const Handle lostRoot = lostRootOf(texts_);
    if (!lostRoot && first.type != kDictionary) return keepOwnerless();

    const auto kept = keep<KeptDictionary>(input_.source, lostRoot ? "" : std::exchange(texts_.front(), {}));
    kept->handle = root.objectId().handle();
    root.setFileData(kept);
    fill(root, *kept, lostRoot ? lostRoot : first.handle,
         lostRoot ? lostRootEntries(lostRoot, kept->handle) : entriesOf(first), 0);
    keepOwnerless();
    std::erase(texts_, std::string_view());

    Source& source = *input_.source;
    if (lostRoot) source.notes.push_back("图形的命名对象字典已丢失，已重建，其中的数据都已保留。");
    if (repairs_)
      source.notes.push_back(fmt::format("图形中有 {} 个对象的所属关系已损坏，已按列出它们的字典修复。", repairs_));
  }

 private:
  struct Known {
    std::string_view* text;  // empty once it is an object of the database
    Handle owner;
  };

  // `handle` is the dictionary's in the file, which its records name as their owner.
  void fill(KdDbDictionary& dictionary, KeptDictionary& kept, Handle handle, Entries entries, int depth) {
    constexpr int kDeepest = 64;
    for (auto& entry : entries) {
      if (!byHandle_.contains(entry.handle)) continue;
      const bool isHidden = depth == 0 ? entry.name.starts_with(kStandardPrefix) : depth == kDeepest;
      if (isHidden || !adopt(dictionary, entry, handle, depth)) {
        keepNamed(entry.handle, handle, kept.handle);
        kept.hiddenEntries.push_back(std::move(entry));
      }
    }
  }

  // Whether a record that `dictionary` names has an owner of its own that also names it, and so is not the
  // dictionary's.
  bool belongsElsewhere(Handle record, Handle owner, Handle dictionary) const {
    if (!owner || owner == dictionary) return false;
    const auto [first, last] = namedBy_.equal_range(record);
    return std::any_of(first, last, [&](const auto& naming) { return naming.second == owner; });
  }

  bool adopt(KdDbDictionary& dictionary, const KeptDictionary::Entry& entry, Handle owner, int depth) {
    std::string_view& text = *byHandle_[entry.handle].text;
    if (text.empty()) return false;
    const Record record = Record::parse(text);
    if (belongsElsewhere(record.handle, record.owner, owner)) return false;

    const auto kept = keep<KeptDictionary>(input_.source, text);
    std::unique_ptr<KdDbObject> object = readObject(record);
    object->setFileData(kept);
    const KdDbObjectId id = dictionary.add(entry.name, std::move(object), record.handle);
    if (!id) return false;
    if (record.owner && record.owner != owner) ++repairs_;
    kept->handle = id.handle();
    text = {};
    if (const KdDbPtr<KdDbDictionary> inner{id}) fill(*inner, *kept, record.handle, entriesOf(record), depth + 1);
    return true;
  }

  // A named record that stays outside the database is saved with the dictionary as its owner when its own is lost.
  void keepNamed(Handle record, Handle dictionary, Handle written) {
    const Known& known = byHandle_[record];
    if (known.text->empty() || known.owner == dictionary || belongsElsewhere(record, known.owner, dictionary)) return;
    if (known.owner && input_.source->repairedOwners.emplace(record, written).second) ++repairs_;
  }

  // The children of a lost named-object dictionary, under the names that their contents tell. Those whose name is
  // not told stay outside it, with it as their owner. A dictionary that no other names, and whose owner link is
  // broken too, is taken in when its name is told.
  Entries lostRootEntries(Handle lostRoot, Handle root) {
    const auto find = [&](Handle handle) -> std::optional<Record> {
      const auto known = byHandle_.find(handle);
      if (known == byHandle_.end()) return std::nullopt;
      return Record::parse(*known->second.text);
    };
    Entries entries;
    for (const std::string_view text : texts_) {
      const Record record = Record::parse(text);
      const bool isChild = record.owner == lostRoot;
      if (!isChild && (!isOwnerLost(record.owner) || namedBy_.contains(record.handle))) continue;
      std::string name = lostNameOf(record, find);
      if (!name.empty() && std::ranges::find(entries, name, &KeptDictionary::Entry::name) == entries.end()) {
        entries.push_back({std::move(name), record.handle});
      } else if (isChild && lostRoot != root) {
        input_.source->repairedOwners.emplace(record.handle, root);
      }
    }
    return entries;
  }

  // Whether an owner is neither a record of the file nor an object that was read from it.
  bool isOwnerLost(Handle owner) const {
    return owner && !byHandle_.contains(owner) && !input_.database.idOfHandle(owner);
  }

  // Records whose owner is no record of the file are saved all the same, and their own records with them.
  void keepOwnerless() {
    for (const auto& [handle, known] : byHandle_)
      if (!known.text->empty() && isOwnerLost(known.owner) && !input_.source->repairedOwners.contains(handle))
        input_.source->ownerless.insert(handle);
  }

  std::unique_ptr<KdDbObject> readObject(const Record& record) const {
    if (record.type == kDictionary) return std::make_unique<KdDbDictionary>();
    if (const auto data = readCustomData(record))
      return kddbReadCustomObject(data->className, data->bytes, &input_.database);
    return std::make_unique<KdDbProxyObject>();
  }

  const Input& input_;
  RecordTexts& texts_;  // emptied as they become objects of the database
  std::unordered_map<Handle, Known> byHandle_;
  std::unordered_multimap<Handle, Handle> namedBy_;  // the dictionaries that name a record
  int repairs_ = 0;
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
  writeDictionaryRecord(output, kDictionaryWithDefault, {{"Normal", standard.normalPlotStyle}}, kNoRecord,
                        Provenance::Foreign, {standard.newPlotStyles, root});
  output.groups().raw(Code::Marker, "AcDbDictionaryWithDefault");
  output.writePointer(kDefaultEntry, standard.normalPlotStyle);
  output.write(Draft{.type = "ACDBPLACEHOLDER"}, {standard.normalPlotStyle, standard.newPlotStyles});
}

Handle ownerOf(const Source& source, const Record& record) {
  const auto repaired = source.repairedOwners.find(record.handle);
  return repaired == source.repairedOwners.end() ? record.owner : repaired->second;
}

// An object goes with its owner: the extension dictionary of an erased entity is left out, with all that it holds.
void writeKeptObjects(Output& output) {
  const Source& source = output.source();
  std::vector<Record> records;
  for (const std::string_view text : source.rest.objects) records.push_back(Record::parse(text));

  std::unordered_multimap<Handle, std::size_t> waiting;  // by the owner
  std::vector<std::size_t> owned;
  for (std::size_t i = 0; i < records.size(); ++i) {
    const Handle owner = ownerOf(source, records[i]);
    if (!owner || output.hasWritten(owner) || source.ownerless.contains(records[i].handle)) {
      owned.push_back(i);
    } else {
      waiting.emplace(owner, i);
    }
  }
  for (std::size_t done = 0; done < owned.size(); ++done)
    while (auto child = waiting.extract(records[owned[done]].handle)) owned.push_back(child.mapped());

  std::ranges::sort(owned);
  for (const std::size_t i : owned)
    output.write(records[i], Provenance::Own, {output.keptOrNewHandle(records[i].handle), ownerOf(source, records[i])});
}

// 0 unless both the dictionary and the style are going to be written.
Handle firstPlotStyle(const Output& output, Handle dictionary) {
  const auto find = [&](Handle handle, Handle owner) {
    for (const std::string_view text : output.source().rest.objects)
      if (Record record = Record::parse(text);
          record.handle == handle && (!record.owner || ownerOf(output.source(), record) == owner))
        return record;
    return Record();
  };
  if (!dictionary) return 0;
  const Entries styles = entriesOf(find(dictionary, output.database().namedObjects().objectId().handle()));
  return styles.empty() ? 0 : find(styles.front().handle, dictionary).handle;
}

}  // namespace

Handle readNamedObjectsHandle(const Outline& outline) {
  if (const Handle lost = lostRootOf(outline.objects)) return lost;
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
