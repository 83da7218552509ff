// All of Ferrana's data in a drawing are entries of one dictionary. Throughout, a null database is the working one.
#pragma once

#include <memory>
#include <optional>
#include <string_view>

#include "korvo/database/object.h"

// What a drawing is. One with several of these entries counts as the highest.
enum class DataKind { None = 0, Plane = 1, Vertical = 2, LeftVertical = 3, RightVertical = 4, FrameCut = 5 };

constexpr bool IsProfile(DataKind kind) { return kind >= DataKind::Vertical && kind <= DataKind::RightVertical; }
// A left or right profile follows one line of its route; a plain profile has no line of its own.
constexpr bool HasOwnSide(DataKind kind) { return kind == DataKind::LeftVertical || kind == DataKind::RightVertical; }

DataKind GetDataKind(const KdDbDatabase* database = nullptr);
// Empty for None.
std::string_view GetDataEntryName(DataKind kind);

// Null when there is no such entry.
KdDbObjectId FindDataEntry(std::string_view name, const KdDbDatabase* database = nullptr);
// Null, and the object is dropped, when it cannot be added. An entry of that name is never replaced.
KdDbObjectId AddDataEntry(std::string_view name, std::unique_ptr<KdDbObject> object, KdDbDatabase* database = nullptr);

// The status of an empty result is KeyNotFound for a missing entry, and WrongClass for one that is no `Object`.
template <class Object>
KdDbPtr<Object> OpenDataEntry(std::string_view name, OpenMode mode, const KdDbDatabase* database = nullptr) {
  const KdDbObjectId id = FindDataEntry(name, database);
  return id ? KdDbPtr<Object>(id, mode) : KdDbPtr<Object>(ErrorStatus::KeyNotFound);
}

// Nothing without a "Version" entry; 0 for an entry that tells no version.
std::optional<int> ReadDataVersion(const KdDbDatabase* database = nullptr);
void WriteDataVersion(KdDbDatabase* database = nullptr);
