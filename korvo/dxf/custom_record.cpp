/*
 * Packs a plug-in's custom data into an XRECORD and unpacks it again. Reading accepts a record
 * only if its type, signature, class name, hex digits and byte count all hold, so a change to the
 * layout must be made on both sides.
 */
#include "korvo/dxf/custom_record.h"

#include <charconv>

namespace dxf {
namespace {

constexpr int kSignature = 1, kClassName = 3, kByteCount = 90, kBytes = 310, kOnNameClash = 280;
constexpr std::string_view kType = "XRECORD", kKorvoObject = "KORVO_OBJECT";
constexpr std::size_t kBytesPerGroup = 127;

// Two digits make one byte: "4B" gives 0x4B, while "4G" stops from_chars after one digit and
// fails. A digit left over at the end fails as well.
bool appendBytes(std::string_view hex, std::string& bytes) {
  for (; hex.size() >= 2; hex.remove_prefix(2)) {
    unsigned char byte = 0;
    if (std::from_chars(hex.data(), hex.data() + 2, byte, 16).ptr != hex.data() + 2) return false;
    bytes += static_cast<char>(byte);
  }
  return hex.empty();
}

std::string toHex(std::string_view bytes) {
  constexpr std::string_view kDigits = "0123456789ABCDEF";
  std::string hex;
  for (const unsigned char byte : bytes) hex += {kDigits[byte / 16], kDigits[byte % 16]};
  return hex;
}

}  // namespace

std::optional<CustomData> readCustomData(const Record& record) {
  if (record.type != kType) return std::nullopt;
  FieldReader file(record.body);
  CustomData data;
  std::string signature;
  // No size equals -1, so a record without a count is refused.
  int byteCount = -1;
  file.text(kSignature, signature);
  file.text(kClassName, data.className);
  file.integer(kByteCount, byteCount);
  if (signature != kKorvoObject || data.className.empty()) return std::nullopt;
  for (const Group& group : file.groups())
    if (group.code == kBytes && !appendBytes(group.value, data.bytes)) return std::nullopt;
  return std::ssize(data.bytes) == byteCount ? std::optional(std::move(data)) : std::nullopt;
}

Draft draftCustomData(const CustomData& data) {
  constexpr int kKeepExisting = 1;
  Draft draft{.type = kType};
  FieldWriter& file = draft.common;
  file.supersedeAll();
  file.subclass("AcDbXrecord");
  file.integer(kOnNameClash, kKeepExisting);
  file.text(kSignature, kKorvoObject);
  file.text(kClassName, data.className);
  file.integer(kByteCount, static_cast<int>(data.bytes.size()));
  // 300 bytes make groups of 127, 127 and 46 bytes. No bytes make no group, and the count of 0
  // still matches on reading.
  for (std::size_t start = 0; start < data.bytes.size(); start += kBytesPerGroup)
    file.raw({kBytes, toHex(std::string_view(data.bytes).substr(start, kBytesPerGroup))});
  return draft;
}

}  // namespace dxf
