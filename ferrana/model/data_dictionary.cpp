/*
 * Finds and adds the entries of one dictionary, which itself lies under kDataDictionaryName among
 * the database's named objects. Lookups and additions both begin at NamedObjectsOf, which puts the
 * working database in the place of null. A drawing's kind follows from which entries exist, not
 * from what they hold. Looking up creates nothing; the dictionary is made by the first addition.
 */
#include "ferrana/model/data_dictionary.h"

#include <utility>

#include "ferrana/model/db_object.h"
#include "korvo/database/database.h"

namespace {

constexpr char kVersion[] = "Version";  // the entry's name, and the key of its one pair

// The highest kind first.
constexpr std::pair<DataKind, std::string_view> kEntryNames[] = {
    {DataKind::FrameCut, "FrameCut"},
    {DataKind::RightVertical, "RightVertical"},
    {DataKind::LeftVertical, "LeftVertical"},
    {DataKind::Vertical, "Vertical"},
    {DataKind::Plane, "Plane"},
};

KdDbDictionary* NamedObjectsOf(const KdDbDatabase* database) {
  if (!database) database = kddbWorkingDatabase();
  return database ? &database->namedObjects() : nullptr;
}

}  // namespace

// The table's order decides: with both a Plane and a LeftVertical entry, LeftVertical is met first
// and returned.
DataKind GetDataKind(const KdDbDatabase* database) {
  for (const auto& [kind, name] : kEntryNames)
    if (FindDataEntry(name, database)) return kind;
  return DataKind::None;
}

std::string_view GetDataEntryName(DataKind kind) {
  for (const auto& [namedKind, name] : kEntryNames)
    if (namedKind == kind) return name;
  return {};
}

KdDbObjectId FindDataEntry(std::string_view name, const KdDbDatabase* database) {
  const KdDbDictionary* namedObjects = NamedObjectsOf(database);
  if (!namedObjects) return {};
  const KdDbPtr<const KdDbDictionary> entries(namedObjects->idAt(kDataDictionaryName));
  return entries ? entries->idAt(name) : KdDbObjectId();
}

KdDbObjectId AddDataEntry(std::string_view name, std::unique_ptr<KdDbObject> object, KdDbDatabase* database) {
  KdDbDictionary* namedObjects = NamedObjectsOf(database);
  if (!namedObjects) return {};
  if (!namedObjects->idAt(kDataDictionaryName))
    namedObjects->add(kDataDictionaryName, std::make_unique<KdDbDictionary>());
  const KdDbPtr<KdDbDictionary> entries(namedObjects->idAt(kDataDictionaryName));
  return entries ? entries->add(std::string(name), std::move(object)) : KdDbObjectId();
}

std::optional<int> ReadDataVersion(const KdDbDatabase* database) {
  const auto entry = OpenDataEntry<const CTQDbObject>(kVersion, OpenMode::Read, database);
  // Only a missing entry gives nothing. One of another class has the status WrongClass and goes on
  // to the next line, where its empty pointer gives 0.
  if (entry.status() == ErrorStatus::KeyNotFound) return std::nullopt;
  return entry ? entry->pairs.GetShort(kVersion).value_or(0) : 0;
}

// AddDataEntry replaces nothing, so a drawing that already has this entry keeps the version it was
// first given.
void WriteDataVersion(KdDbDatabase* database) {
  auto entry = std::make_unique<CTQDbObject>();
  entry->pairs.SetVersionValue(kVersion);
  AddDataEntry(kVersion, std::move(entry), database);
}
