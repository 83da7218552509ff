/*
 * Opens, parses and saves drawings by running the section readers and writers in the order that
 * they need. Reading decodes the bytes, outlines the text and fills a bare database, which then
 * shares ownership of the Source with what was kept of the file. Writing collects all sections in
 * an Output, which finish completes, and hands the Output to another thread to be freed. Saving
 * adds the check of the extension, the replacing of the file and, on request, the backup.
 */
#include "korvo/dxf/drawing_file.h"

#include <fmt/format.h>

#include <system_error>
#include <thread>

#include "korvo/desktop/files.h"
#include "korvo/desktop/text.h"
#include "korvo/dxf/encoding.h"
#include "korvo/dxf/sections.h"

namespace {

using namespace dxf;

// The formats that are most likely mistaken for ours deserve their own advice.
std::optional<KdFailure> refuseOtherFormat(std::string_view bytes) {
  // Only the first 22 bytes are searched, so a text drawing that mentions " Binary DXF" further on
  // is not refused.
  constexpr std::size_t kSignatureLength = 22;
  if (bytes.starts_with("AC1")) return KdFailure{"这是 DWG 文件，不能直接打开，请先将它另存为 DXF 文件。"};
  if (bytes.substr(0, kSignatureLength).find(" Binary DXF") != std::string_view::npos)
    return KdFailure{"这是二进制 DXF 文件，不能直接打开，请先将它另存为文本 DXF 文件。"};
  return std::nullopt;
}

// Programs without a window leave the view at the origin, a continent away from any survey.
void forgetBlindView(KdDbDatabase& database) {
  // Only a view centred exactly on the origin is suspect. With a small view there and all entities
  // near (500000, 4000000), the view is dropped; an empty drawing keeps its view.
  if (!database.view || database.view->center != KdGePoint3d{}) return;
  const KdGeExtents extents = database.modelSpace().extents();
  if (!extents.isEmpty() && !extents.intersects(KdGeExtents::around({}, database.view->height))) database.view.reset();
}

std::optional<KdFailure> refuseExtension(const std::filesystem::path& path) {
  if (kdutEqualNoCase(path.extension().string(), kDrawingExtension)) return std::nullopt;
  return KdFailure{fmt::format("无法保存“{}”：图形文件的扩展名必须是 {}。", path.string(), kDrawingExtension)};
}

KdResult<std::unique_ptr<KdDbDatabase>> parse(std::string bytes, unsigned threads) {
  if (const auto refusal = refuseOtherFormat(bytes)) return *refusal;
  const auto source = std::make_shared<Source>();
  // The entities are read from the whole text, which ends with reading them.
  std::string text = decodeFile(std::move(bytes), source->notes);
  auto outline = outlineOf(text, threads);
  if (!outline) return outline.failure();
  source->rest = std::move(*outline);
  // What is needed after the entities gets a text of its own in the source, because the whole text
  // is released before the objects are read.
  copyAllButEntities(source->rest, text, source->text);

  auto database = std::make_unique<KdDbDatabase>(KdDbDatabase::Bare{
      .nextHandle = readNextHandle(source->rest), .namedObjectsHandle = readNamedObjectsHandle(source->rest)});
  database->fileData = source;
  source->databaseSerial = database->namedObjects().objectId().databaseSerial();
  const Input input{source, *database, threads};
  readTables(input);
  readBlockDefinitions(input);
  database->addMissingDefaults();
  readHeader(input);
  if (const auto read = readEntities(input); !read) return read.failure();
  // Swapping with an empty string gives the memory back at once, where clear() may keep the
  // capacity. Nothing below may refer to this text.
  std::string().swap(text);
  readObjects(input);
  forgetBlindView(*database);
  // Comes last, so that nothing done while reading makes a newly opened drawing count as modified.
  database->markSaved();
  return database;
}

void writeSections(Output& output) {
  const StandardObjects standardObjects = findStandardObjects(output);
  // The call in the argument runs before writeTables starts, which thus gets the finished list of
  // blocks, including the anonymous and empty ones that writing the entities called for.
  writeTables(output, writeBlocksAndEntities(output), standardObjects.normalPlotStyle);
  writeObjects(output, standardObjects);
  writeClasses(output);
  writeOtherSections(output);
  writeHeader(output);
}

// The text of a large drawing's records and the lists of their handles took 15 ms to give back, which the flush that
// follows the writing need not wait for.
void giveBackLater(std::unique_ptr<Output> output) {
  // When no thread can be started, the output is freed right here instead; the file is already
  // finished, so this must not fail the save.
  try {
    std::thread([output = std::move(output)] {}).detach();
  } catch (const std::system_error&) {
  }
}

}  // namespace

KdResult<std::unique_ptr<KdDbDatabase>> kddbReadDrawing(const std::filesystem::path& path, unsigned threads) {
  kdutRemoveLeftovers(path.parent_path());
  auto bytes = kdutReadFile(path);
  if (!bytes) return bytes.failure();
  auto database = parse(std::move(*bytes), threads);
  if (!database) return KdFailure{fmt::format("无法打开“{}”：{}", path.string(), database.why())};
  return database;
}

KdResult<std::unique_ptr<KdDbDatabase>> kddbParseDrawing(std::string_view bytes, unsigned threads) {
  return parse(std::string(bytes), threads);
}

std::vector<std::string> kddbReadingNotes(const KdDbDatabase& database) {
  // The cast gives null for a database whose file data is no DXF source, or that has none, and
  // then there are no notes.
  const auto source = std::dynamic_pointer_cast<const Source>(database.fileData);
  return source ? source->notes : std::vector<std::string>();
}

void kddbWriteDrawing(const KdDbDatabase& database, std::ostream& file, unsigned threads) {
  auto output = std::make_unique<Output>(database, threads);
  writeSections(*output);
  output->finish(file);
  giveBackLater(std::move(output));
}

KdResult<> kddbSaveDrawing(KdDbDatabase& database, const std::filesystem::path& path) {
  if (const auto refusal = refuseExtension(path)) return *refusal;
  // The entities are put into the file while they are drafted, so that the disk has them early.
  auto saved = kdutReplaceFileLaidOut(path, [&](KdFileOut& file) {
    auto output = std::make_unique<Output>(database);
    // Must precede writeSections, or nothing would reach the file while the entities are drafted.
    output->streamInto(file);
    writeSections(*output);
    output->finish(file);
    giveBackLater(std::move(output));
  });
  // After a failure the database keeps its state, so unsaved changes still count as such.
  if (saved) database.markSaved();
  return saved;
}

KdResult<> kddbSaveDrawingKeepingBackup(KdDbDatabase& database, const std::filesystem::path& path) {
  // Checked here as well as in kddbSaveDrawing, since a refused path such as plan.txt would
  // otherwise have plan.bak written first.
  if (const auto refusal = refuseExtension(path)) return *refusal;
  std::error_code unknown;
  // If it cannot be told whether the file exists, it is treated as existing: reading it then fails
  // and stops the save, rather than replacing a file without a backup.
  if (std::filesystem::exists(path, unknown) || unknown) {
    const auto old = kdutReadFile(path);
    if (!old) return old.failure();
    if (auto kept = kdutReplaceFile(kddbBackupPath(path), *old); !kept) return kept;
  }
  return kddbSaveDrawing(database, path);
}

std::filesystem::path kddbBackupPath(const std::filesystem::path& path) {
  // Works on a copy, since replace_extension changes its path in place. Only the last extension
  // goes: plan.v2.dxf gives plan.v2.bak.
  return std::filesystem::path(path).replace_extension(".bak");
}
