// Checking stored formats. A FieldFiller is a third kind of `file` for the lists of fields.
#pragma once

#include <gmock/gmock.h>

#include <string>

#include "ferrana/model/filing.h"

// Gives every filed field a value of its own and every list `listLength` items, and notes the fields' types.
class FieldFiller {
 public:
  explicit FieldFiller(std::size_t listLength) : listLength_(listLength) {}

  int Version(int current) {
    layout += std::to_string(current);
    return current;
  }
  void Int16(auto& value) { Fill('h', value); }
  void UInt16(auto& value) { Fill('u', value); }
  void Int32(auto& value) { Fill('i', value); }
  void Boolean(auto& value) { Fill('b', value); }
  void Double(double& value) { Fill('d', value); }
  void Point(KdGePoint3d& point) { Fill('p', point.y); }
  void String(std::string& text) { text = "文" + std::to_string(Next('s')); }
  void Id(KdDbObjectId&) { Next('#'); }
  void Polyline(KdGeCurve& curve) { curve = KdGeCurve::arc({}, Next('~'), 0, 1); }

  template <class Item>
  void List(std::vector<Item>& items) {
    Next('*');
    items.resize(listLength_);
    for (Item& item : items) FileFields(*this, item);
  }

  std::string layout;  // a version as its digit, any other field as the letter above

 private:
  int Next(char type) {
    layout += type;
    return ++count_;
  }
  template <class T>
  void Fill(char type, T& value) {
    value = static_cast<T>(Next(type));
  }

  std::size_t listLength_;
  int count_ = 0;
};

template <class Record>
std::string LayoutOf() {
  Record record;
  FieldFiller filler(0);
  FileFields(filler, record);
  return filler.layout;
}

template <class Record>
Record Filled() {
  Record record;
  FieldFiller filler(2);
  FileFields(filler, record);
  return record;
}

// Of a record or a stored object.
std::string BytesOf(const auto& record, const KdDbDatabase* database = nullptr) {
  KdDbWriteFiler filer(database);
  if constexpr (requires { record.WriteDwgFields(filer); })
    record.WriteDwgFields(filer);
  else
    WriteRecord(filer, record);
  return filer.bytes();
}

ErrorStatus ReadBytes(std::string_view bytes, auto& record, const KdDbDatabase* database = nullptr) {
  KdDbReadFiler filer(bytes, database);
  if constexpr (requires { record.ReadDwgFields(filer); })
    return record.ReadDwgFields(filer);
  else
    return ReadRecord(filer, record);
}

// Every field comes back, and a record that is cut short is an error.
template <class Record>
void ExpectSurvivesFiling() {
  SCOPED_TRACE(typeid(Record).name());
  const std::string bytes = BytesOf(Filled<Record>());
  Record record;
  EXPECT_EQ(ReadBytes(bytes, record), ErrorStatus::Ok);
  EXPECT_TRUE(BytesOf(record) == bytes);
  EXPECT_NE(ReadBytes(bytes.substr(0, bytes.size() - 1), record), ErrorStatus::Ok);
}
