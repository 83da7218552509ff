// A record's format is written once, as an overload of FileFields that lists its fields in their filed order:
//
//   void FileFields(auto& file, Is<CControlPoint> auto& point) {
//     if (!FileElementHead(file, point)) return;
//     file.Double(point.elevation);
//     file.String(point.note);
//   }
//
// With a FieldWriter as `file` the list writes the record, and with a FieldReader it reads it. A reader's first error
// sticks, also one in a nested record, and from then on everything reads as zero or empty.
#pragma once

#include <concepts>
#include <functional>
#include <memory>
#include <string>
#include <type_traits>
#include <utility>
#include <vector>

#include "ferrana/model/pair_array.h"
#include "korvo/database/filer.h"
#include "korvo/geometry/curve.h"

// The record, which is const while it is written.
template <class T, class Record>
concept Is = std::same_as<std::remove_const_t<T>, Record>;

// A whole number, a flag or a code.
template <class T>
concept Whole = std::integral<T> || std::is_enum_v<T>;

class FieldWriter {
 public:
  explicit FieldWriter(KdDbWriteFiler& filer) : filer_(filer) {}

  // Gives the version whose fields follow.
  int Version(int current);

  void Int16(Whole auto value) { filer_.writeInt16(static_cast<std::int16_t>(value)); }
  void UInt16(std::uint16_t value) { filer_.writeUInt16(value); }
  void Int32(std::int32_t value) { filer_.writeInt32(value); }
  void Boolean(Whole auto value) { filer_.writeBoolean(static_cast<std::int32_t>(value)); }
  void Double(double value) { filer_.writeDouble(value); }
  void Point(const KdGePoint3d& point) { filer_.writePoint3d(point); }
  void String(const std::string& text) { filer_.writeString(text); }
  void Id(KdDbObjectId id) { filer_.writeHardPointerId(id); }
  void Polyline(const KdGeCurve& curve);

  // A count, then each item by its own FileFields.
  template <class Item>
  void List(const std::vector<Item>& items) {
    filer_.writeCount(items.size());
    Each(items.size(), [&](FieldWriter& file, std::size_t i) { FileFields(file, items[i]); });
  }
  template <class Item>
  void List(const std::vector<std::unique_ptr<Item>>& items) {
    filer_.writeCount(items.size());
    Each(items.size(), [&](FieldWriter& file, std::size_t i) { FileFields(file, std::as_const(*items[i])); });
  }

 private:
  // Writing a record only reads it, so a long list is written a piece at a time on the cores, each piece by a filer of
  // its own, and the pieces follow each other in order. An undo step writes every station of a plan.
  void Each(std::size_t count, const std::function<void(FieldWriter&, std::size_t)>& write);

  KdDbWriteFiler& filer_;
};

class FieldReader {
 public:
  explicit FieldReader(KdDbReadFiler& filer) : filer_(filer) {}

  // Gives the version whose fields follow, or 0 when none do. A version above `current` is the error NewerVersion.
  int Version(int current);

  template <Whole T>
  void Int16(T& value) {
    value = static_cast<T>(filer_.readInt16());
  }
  void UInt16(std::uint16_t& value) { value = filer_.readUInt16(); }
  void Int32(std::int32_t& value) { value = filer_.readInt32(); }
  template <Whole T>
  void Boolean(T& value) {
    value = static_cast<T>(filer_.readBoolean());
  }
  void Double(double& value) { value = filer_.readDouble(); }
  void Point(KdGePoint3d& point) { point = filer_.readPoint3d(); }
  void String(std::string& text) { text = filer_.readString(); }
  void Id(KdDbObjectId& id) { id = filer_.readHardPointerId(); }
  void Polyline(KdGeCurve& curve);

  // A list grows only as its items arrive, so a damaged count allocates nothing.
  template <class Item>
  void List(std::vector<Item>& items) {
    items.clear();
    for (std::size_t left = filer_.readCount(); left > 0 && filer_.ok(); --left)
      FileFields(*this, items.emplace_back());
  }
  // The items that are there keep their addresses: a command may hold one while it takes back its changes.
  template <class Item>
  void List(std::vector<std::unique_ptr<Item>>& items) {
    std::size_t read = 0;
    for (const std::size_t count = filer_.readCount(); read < count && filer_.ok(); ++read) {
      if (read == items.size()) items.push_back(std::make_unique<Item>());
      FileFields(*this, *items[read] = Item());
    }
    items.resize(read);
  }

 private:
  KdDbReadFiler& filer_;
};

// For a format that has something to restore after reading.
template <class File>
inline constexpr bool kIsReader = std::same_as<File, FieldReader&>;

// The bodies of a stored object's ReadDwgFields and WriteDwgFields.
ErrorStatus ReadRecord(KdDbReadFiler& filer, auto& record) {
  FieldReader file(filer);
  FileFields(file, record);
  return filer.status();
}

void WriteRecord(KdDbWriteFiler& filer, const auto& record) {
  FieldWriter file(filer);
  FileFields(file, record);
}

// The plain values that occur in lists.
void FileFields(auto& file, Is<KdDbObjectId> auto& id) { file.Id(id); }
void FileFields(auto& file, Is<KdGePoint3d> auto& point) { file.Point(point); }
void FileFields(auto& file, Is<std::string> auto& text) { file.String(text); }
void FileFields(auto& file, Is<std::vector<std::string>> auto& texts) { file.List(texts); }

void FileFields(auto& file, Is<CTQPair> auto& pair) {
  file.String(pair.key);
  file.String(pair.value);
}

// The block with which every record begins: its key/value list.
void FileBaseBlock(auto& file, auto& record) {
  const bool hasPairBlock = file.Version(1);
  if (hasPairBlock && file.Version(1)) file.List(record.pairs.items);
}

// The base block and the record's own version. Gives the version whose fields follow, or 0 when none do.
int FileRecordHead(auto& file, auto& record, int currentVersion = 1) {
  FileBaseBlock(file, record);
  return file.Version(currentVersion);
}
