/*
 * Files numbers, strings and object ids as one run of bytes and reads them back. Nothing in the
 * bytes tells their type, so reads must follow the order and widths of the writes. A write filer
 * that was given expected bytes compares large stretches against them instead of collecting them.
 * A read filer takes from the front of what is left, and after its first error further reads give
 * zero or empty values.
 */
#include "korvo/database/filer.h"

#include <bit>
#include <cstring>
#include <limits>

#include "korvo/database/store/store.h"

static_assert(std::endian::native == std::endian::little, "numbers are filed as they lie in memory");

namespace {

// This is -32768, which cannot be mistaken for a short count, as those run from 0 to 32767.
constexpr std::int16_t kLongCountMark = std::numeric_limits<std::int16_t>::min();

template <class Number>
void append(std::string& bytes, Number value) {
  bytes.append(reinterpret_cast<const char*>(&value), sizeof value);
}

}  // namespace

void KdDbWriteFiler::writeInt16(std::int16_t value) { append(bytes_, value); }
void KdDbWriteFiler::writeUInt16(std::uint16_t value) { append(bytes_, value); }
void KdDbWriteFiler::writeInt32(std::int32_t value) { append(bytes_, value); }
void KdDbWriteFiler::writeBoolean(std::int32_t value) { append(bytes_, value); }
void KdDbWriteFiler::writeDouble(double value) { append(bytes_, value); }

void KdDbWriteFiler::writePoint3d(const KdGePoint3d& point) {
  for (const double coordinate : {point.x, point.y, point.z}) writeDouble(coordinate);
}

void KdDbWriteFiler::writeString(std::string_view text) {
  // The length goes first, in four bytes, so "abc" takes seven.
  writeInt32(static_cast<std::int32_t>(text.size()));
  bytes_ += text;
}

void KdDbWriteFiler::writeHardPointerId(KdDbObjectId id) {
  // A handle has meaning only within its own database, so an id from another one is filed as 0.
  append(bytes_, database_ && id.database() == database_ ? id.handle() : std::uint64_t{0});
}

void KdDbWriteFiler::compare(std::string_view stretch) {
  // differs_ must be tested first: after a mismatch compared_ may lie beyond the end, where the
  // subtraction would wrap around and substr would throw.
  differs_ = differs_ || expected_->size() - compared_ < stretch.size() ||
             expected_->substr(compared_, stretch.size()) != stretch;
  compared_ += stretch.size();
}

// bytes_ holds what has not been compared yet, and it must match the whole remainder; expected
// bytes left over count as a difference.
bool KdDbWriteFiler::wroteExpected() const { return !differs_ && expected_->substr(compared_) == bytes_; }

void KdDbWriteFiler::writeFiled(std::span<const KdDbWriteFiler> others) {
  if (expected_) {
    // The filer's own pending bytes precede the others, so they are compared first, then cleared
    // so as not to count twice.
    compare(bytes_);
    bytes_.clear();
    for (const auto& other : others) compare(other.bytes_);
    return;
  }
  std::size_t size = bytes_.size();
  for (const auto& other : others) size += other.bytes_.size();
  // Room for what follows as well: the next small write would otherwise copy all of it. Room that is never written to
  // takes no memory.
  if (size > bytes_.capacity()) bytes_.reserve(2 * size);
  for (const auto& other : others) bytes_ += other.bytes_;
}

void KdDbWriteFiler::writeCount(std::size_t count) {
  // A count of 5 takes two bytes; 40000 takes six, the mark and then the number.
  if (count <= std::numeric_limits<std::int16_t>::max()) return writeInt16(static_cast<std::int16_t>(count));
  writeInt16(kLongCountMark);
  writeInt32(static_cast<std::int32_t>(count));
}

void KdDbReadFiler::fail(ErrorStatus why) {
  // Only the first error is kept, since later ones may merely follow from it.
  if (ok()) status_ = why;
}

// Nothing when there are fewer bytes left, or after an error.
std::string_view KdDbReadFiler::take(std::size_t size) {
  if (size > rest_.size()) fail(ErrorStatus::EndOfData);
  if (!ok()) return {};
  const auto taken = rest_.substr(0, size);
  rest_.remove_prefix(size);
  return taken;
}

template <class Number>
Number KdDbReadFiler::read() {
  Number value{};
  // Copied by memcpy because the bytes may lie at an unaligned address. After a failure the value
  // stays zero.
  if (const auto bytes = take(sizeof value); !bytes.empty()) std::memcpy(&value, bytes.data(), sizeof value);
  return value;
}

std::int16_t KdDbReadFiler::readInt16() { return read<std::int16_t>(); }
std::uint16_t KdDbReadFiler::readUInt16() { return read<std::uint16_t>(); }
std::int32_t KdDbReadFiler::readInt32() { return read<std::int32_t>(); }
std::int32_t KdDbReadFiler::readBoolean() { return read<std::int32_t>(); }
double KdDbReadFiler::readDouble() { return read<double>(); }

KdGePoint3d KdDbReadFiler::readPoint3d() {
  // Braces evaluate from left to right, which keeps x, y, z in filed order.
  const KdGePoint3d point{readDouble(), readDouble(), readDouble()};
  return ok() ? point : KdGePoint3d{};
}

std::string KdDbReadFiler::readString() { return std::string(take(read<std::uint32_t>())); }

// The object need not be there: it may be read later, or have been erased.
KdDbObjectId KdDbReadFiler::readHardPointerId() {
  // Read even without a database, so that the next field is found in its place.
  const auto handle = read<std::uint64_t>();
  if (!database_) return {};
  auto& store = KdDbStore::of(*database_);
  store.protectHandle(handle);
  return store.idOf(handle);
}

std::size_t KdDbReadFiler::readCount() {
  std::int32_t count = readInt16();
  if (count == kLongCountMark) count = readInt32();
  if (count < 0) return 0;
  // Assumes that each counted item takes at least one byte, so a damaged count fails here before a
  // caller makes room for it.
  if (static_cast<std::size_t>(count) > rest_.size()) fail(ErrorStatus::EndOfData);
  return ok() ? count : 0;
}
