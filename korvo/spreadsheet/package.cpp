/*
 * Turns a zip archive into a map from part names to bytes and back, with the whole archive in
 * memory both ways. Reading runs from the file through unpack, writing from pack into a replaced
 * file, and an error in a single part fails the whole call. The map holds printed XML, not
 * documents: changes to a parsed document count once its printed text is stored under the part's
 * name again.
 */
#include "korvo/spreadsheet/package.h"

#include <zip.h>

#include <array>
#include <memory>
#include <optional>
#include <sstream>

#include "korvo/desktop/files.h"

namespace spreadsheet {
namespace {

constexpr size_t kMostBytes = 16 << 20;
constexpr zip_int64_t kMostParts = 1000;
constexpr zip_uint32_t kFastCompression = 2;

template <class T, auto release>
using Owned = std::unique_ptr<T, decltype([](T* owned) { release(owned); })>;

// Opening takes over the source on success, so the extra reference lets both members release it,
// and lets pack read it after the archive is closed. `zip` is declared last and thus destroyed
// first.
struct Archive {
  // Reads from `bytes`, which must outlive it.
  Archive(std::string_view bytes, int flags)
      : source(zip_source_buffer_create(bytes.data(), bytes.size(), 0, nullptr)) {
    if (source) zip.reset(zip_open_from_source(source.get(), flags, nullptr));
    if (zip) zip_source_keep(source.get());
  }

  Owned<zip_source_t, zip_source_free> source;
  Owned<zip_t, zip_discard> zip;
};

// None after an error, or beyond `limit` bytes.
std::optional<std::string> readToEnd(auto* from, auto read, size_t limit) {
  std::string bytes;
  std::array<char, 1 << 14> buffer;
  while (const zip_int64_t count = read(from, buffer.data(), buffer.size())) {
    // The negative count of an error is tested first, since adding it to an unsigned size would
    // wrap.
    if (count < 0 || bytes.size() + count > limit) return std::nullopt;
    bytes.append(buffer.data(), count);
  }
  return bytes;
}

std::optional<Parts> unpack(std::string_view bytes) {
  const Archive archive(bytes, ZIP_RDONLY);
  const zip_int64_t count = archive.zip ? zip_get_num_entries(archive.zip.get(), 0) : 0;
  if (count <= 0 || count > kMostParts) return std::nullopt;

  Parts parts;
  // One limit for all parts together: after a part of 6 MiB, 10 MiB are left for the rest.
  size_t room = kMostBytes;
  for (zip_int64_t i = 0; i < count; ++i) {
    const char* name = zip_get_name(archive.zip.get(), i, 0);
    const Owned<zip_file_t, zip_fclose> file(zip_fopen_index(archive.zip.get(), i, 0));
    auto part = name && file ? readToEnd(file.get(), zip_fread, room) : std::nullopt;
    if (!part) return std::nullopt;
    room -= part->size();
    if (!std::string_view(name).ends_with('/')) parts[name] = std::move(*part);
  }
  return parts;
}

// The bytes are not copied and are compressed only in zip_close, so they must live until then. A
// source that was not added still belongs to the caller, hence the release on failure.
bool addPart(zip_t* zip, const std::string& name, const std::string& bytes) {
  zip_source_t* source = zip_source_buffer(zip, bytes.data(), bytes.size(), 0);
  const zip_int64_t index = source ? zip_file_add(zip, name.c_str(), source, 0) : -1;
  if (index < 0) zip_source_free(source);
  return index >= 0 && zip_set_file_compression(zip, index, ZIP_CM_DEFLATE, kFastCompression) == 0;
}

std::optional<std::string> pack(const Parts& parts) {
  Archive archive({}, ZIP_TRUNCATE);
  if (!archive.zip) return std::nullopt;
  for (const auto& [name, bytes] : parts)
    if (!addPart(archive.zip.get(), name, bytes)) return std::nullopt;
  if (zip_close(archive.zip.get()) != 0) return std::nullopt;
  std::ignore = archive.zip.release();  // closing has freed it

  if (zip_source_open(archive.source.get()) != 0) return std::nullopt;
  return readToEnd(archive.source.get(), zip_source_read, std::string::npos);
}

}  // namespace

KdResult<Parts> readPackage(const std::filesystem::path& path) {
  const KdFailure unusable{path.string() + " 不是 xlsx 工作簿、已损坏或过大"};
  std::error_code error;
  // On an error the size comes back as the largest number; `!error` then lets kdutReadFile run,
  // whose own failure is returned.
  if (std::filesystem::file_size(path, error) > kMostBytes && !error) return unusable;
  const auto bytes = kdutReadFile(path);
  if (!bytes) return bytes.failure();
  auto parts = unpack(*bytes);
  if (!parts) return unusable;
  return std::move(*parts);
}

KdResult<> writePackage(const std::filesystem::path& path, const Parts& parts) {
  const auto bytes = pack(parts);
  if (!bytes) return KdFailure{"无法生成工作簿 " + path.string()};
  return kdutReplaceFile(path, *bytes);
}

pugi::xml_document parsePart(const Parts& parts, const std::string& name) {
  // A text run of a cell may be a single blank.
  constexpr unsigned kOptions = pugi::parse_default | pugi::parse_ws_pcdata_single;
  pugi::xml_document document;
  const auto part = parts.find(name);
  // A failed load can leave the nodes read so far, hence the reset.
  if (part != parts.end() && !document.load_buffer(part->second.data(), part->second.size(), kOptions))
    document.reset();
  return document;
}

std::string printPart(const pugi::xml_document& document) {
  std::ostringstream stream;
  document.save(stream, "", pugi::format_raw, pugi::encoding_utf8);
  return std::move(stream).str();
}

}  // namespace spreadsheet
