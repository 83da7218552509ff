// The byte stream in which a plug-in's object is kept, in the drawing file and in the undo record. Fields follow each
// other without tags, little-endian: a string is an Int32 byte count and UTF-8, an id its 64-bit handle.
#pragma once

#include <cstdint>
#include <optional>
#include <span>
#include <string>
#include <string_view>

#include "korvo/database/object_id.h"
#include "korvo/database/status.h"
#include "korvo/geometry/point.h"

class KdDbWriteFiler {
 public:
  // Ids of another database than this one are filed as null.
  explicit KdDbWriteFiler(const KdDbDatabase* database = nullptr) : database_(database) {}
  // One that only tells whether it writes the same bytes as another did: the long stretches that other filers wrote
  // are compared where they lie instead of being copied, and bytes() holds only what came after the last of them.
  KdDbWriteFiler(const KdDbDatabase* database, std::string_view expected) : database_(database), expected_(expected) {}

  void writeInt16(std::int16_t value);
  void writeUInt16(std::uint16_t value);
  void writeInt32(std::int32_t value);
  void writeBoolean(std::int32_t value);  // carries the whole number
  void writeDouble(double value);
  void writePoint3d(const KdGePoint3d& point);
  void writeString(std::string_view text);
  void writeHardPointerId(KdDbObjectId id);
  // An Int16; above 32767, -32768 and an Int32.
  void writeCount(std::size_t count);

  // What other filers of the same database wrote, in turn, as if it had been written here.
  void writeFiled(std::span<const KdDbWriteFiler> others);

  const KdDbDatabase* database() const { return database_; }
  const std::string& bytes() const { return bytes_; }
  // Of one that compares.
  bool wroteExpected() const;

 private:
  void compare(std::string_view stretch);

  const KdDbDatabase* database_;
  std::string bytes_;
  std::optional<std::string_view> expected_;
  std::size_t compared_ = 0;
  bool differs_ = false;
};

// Reads are bounded and the first error sticks: from then on every read gives zero or nothing.
class KdDbReadFiler {
 public:
  explicit KdDbReadFiler(std::string_view bytes, const KdDbDatabase* database = nullptr)
      : rest_(bytes), database_(database) {}

  std::int16_t readInt16();
  std::uint16_t readUInt16();
  std::int32_t readInt32();
  std::int32_t readBoolean();
  double readDouble();
  KdGePoint3d readPoint3d();
  std::string readString();
  KdDbObjectId readHardPointerId();
  // A negative count is 0; one larger than the bytes that are left is an error.
  std::size_t readCount();

  ErrorStatus status() const { return status_; }
  bool ok() const { return status_ == ErrorStatus::Ok; }
  void fail(ErrorStatus why);

 private:
  template <class Number>
  Number read();
  std::string_view take(std::size_t size);

  std::string_view rest_;
  const KdDbDatabase* database_;
  ErrorStatus status_ = ErrorStatus::Ok;
};
