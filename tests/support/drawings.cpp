/*
 * Writes databases out as DXF text and has drawings judged by ezdxf, run in Python. Both forms of
 * PassesAudit end in EzdxfRuns, the one for a database by way of a scratch file. Reopened instead
 * sends the same bytes through the program's own parser, for tests of what survives saving and
 * loading.
 */
#include "tests/support/drawings.h"

#include <sstream>
#include <stdexcept>

#include "korvo/dxf/drawing_file.h"
#include "tests/support/files.h"

namespace {

// ezdxf mends some faults of handles silently while it loads, so those are looked for in the text.
const std::string kAudit = R"(
lines = open(path, encoding='utf-8', newline='\n').read().split('\n')
groups = [(int(code), value) for code, value in zip(lines[::2], lines[1::2])]
groups = groups[groups.index((0, 'ENDSEC')):]
handles = [int(value, 16) for code, value in groups if code in (5, 105)]
assert len(handles) == len(set(handles)), 'a handle is used twice'
assert max(handles) < int(lines[lines.index('$HANDSEED') + 2], 16), 'the next handle is taken'
pointers = {int(value, 16) for code, value in groups if 330 <= code <= 369 or code in (390, 1005)}
dangling = pointers - set(handles) - {0}
assert not dangling, f'pointers to nowhere: {[hex(handle) for handle in dangling]}'
auditor = doc.audit()
assert not auditor.errors and not auditor.fixes, [entry.message for entry in auditor.errors + auditor.fixes]
)";

}  // namespace

std::string DrawingBytes(const KdDbDatabase& database, unsigned threads) {
  std::ostringstream file;
  kddbWriteDrawing(database, file, threads);
  return std::move(file).str();
}

std::unique_ptr<KdDbDatabase> Reopened(const KdDbDatabase& database) {
  auto reopened = kddbParseDrawing(DrawingBytes(database));
  // There is no assertion result to return here, so a drawing that cannot be parsed ends the test
  // by an exception that carries the parser's reason.
  if (!reopened) throw std::runtime_error(reopened.why());
  return std::move(*reopened);
}

testing::AssertionResult PassesAudit(const std::filesystem::path& drawing) { return EzdxfRuns(drawing, kAudit); }

testing::AssertionResult PassesAudit(const KdDbDatabase& database) {
  // Must outlive the audit, which opens the file by its path.
  const ScratchFolder folder;
  WriteWholeFile(folder / "audited.dxf", DrawingBytes(database));
  return PassesAudit(folder / "audited.dxf");
}

testing::AssertionResult EzdxfRuns(const std::filesystem::path& drawing, const std::string& code) {
  // Defines the names `path`, `doc` and `msp` that the checks rely on. The line break at the end
  // lets `code` start on a line of its own.
  const std::string opening =
      "import sys, ezdxf; path = sys.argv[1]; doc = ezdxf.readfile(path); msp = doc.modelspace()\n";
  const ProgramResult result = RunPython(opening + code, {drawing});
  // A failed Python assert or a file that ezdxf cannot load ends the script with a nonzero status,
  // and the traceback becomes the failure message.
  return result.status == 0 ? testing::AssertionSuccess() : testing::AssertionFailure() << result.out << result.err;
}
