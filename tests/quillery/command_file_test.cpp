/*
 * Checks how LoadCommandFile turns a text file of groups and buttons into a list. Load writes the
 * given bytes to a scratch file, reads them back through LoadCommandFile and flattens the groups
 * into one string, so a whole outline is compared at once. The tests cover single lines, the
 * accepted encodings and an absent file.
 */
#include "quillery/panel/command_file.h"

#include <gmock/gmock.h>

#include "korvo/desktop/text.h"
#include "tests/support/files.h"

namespace {

// As "[group]caption:command,".
std::string Load(const std::string& bytes) {
  const ScratchFolder folder;
  WriteWholeFile(folder / "cmd.txt", bytes);
  std::string outline;
  for (const auto& group : LoadCommandFile(folder / "cmd.txt")) {
    outline += '[' + group.caption + ']';
    for (const auto& [caption, command] : group.buttons) outline += caption + ':' + command + ',';
  }
  return outline;
}

TEST(CommandFile, KeepsToItsRulesLineByLine) {
  const std::pair<const char*, const char*> cases[] = {
      {"kind=leaf;text=A b;cmd=zoom a", "A b:zoom a,"},
      {" \t;;kind=LEAF;text=A;cmd=X;more; ", "A:X,"},
      {"kind=leaf;;cmd=X", ":X,"},
      {"kind=leaf;text=A=B;cmdx=X=", ":X,"},
      {"kind=leaf;text=A;cmd=X=Y", ""},
      {"kind=leaf;text=A;cmd==X", ""},
      {"kind=leaf;text=A; cmd=X", ""},
      {"kind=leaf;text=A;cmd=", ""},
      {"kind=leaf;text=A", ""},
      {"kindx=DIR;text=H", "[H]"},
      {"kind=dir; text=H", "[]"},
      {"kind=dir;", ""},
      {"Kind=dir;text=H", ""},
      {"kind=other;text=H;cmd=X", ""},
  };
  // The leaf before the first dir has no group to join and must vanish. The case's line then
  // follows group G, so an expected "" means that it left no trace.
  const std::string start = "kind=leaf;text=Stray;cmd=X\nkind=dir;text=G\n";
  for (const auto& [line, added] : cases) EXPECT_EQ(Load(start + line), std::string("[G]") + added) << line;
}

TEST(CommandFile, IsReadInEitherEncodingOrNotAtAll) {
  const std::string text = "kind=dir;text=平面\r\nkind=leaf;text=交点;cmd=X\r\n";
  for (const auto& bytes : {text, "\xEF\xBB\xBF" + text, kdutFromUtf8(text, "GB18030")})
    EXPECT_EQ(Load(bytes), "[平面]交点:X,");
  EXPECT_TRUE(LoadCommandFile(ScratchFolder() / "cmd.txt").empty());
}

}  // namespace
