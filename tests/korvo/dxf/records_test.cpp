// Records as the reader cuts them out of a file.
#include <fmt/format.h>
#include <gmock/gmock.h>

#include "korvo/desktop/text.h"
#include "korvo/dxf/record.h"

namespace {

// Every part of a record, its followers' included.
std::string Printed(const dxf::Record& record) {
  std::string printed = fmt::format("{} {:X} {:X} {}:", record.type, record.handle, record.owner, record.specificStart);
  for (const auto* part : {&record.links, &record.body, &record.extra}) {
    for (const dxf::Group& group : *part) printed += fmt::format(" {}={}", group.code, group.value);
    printed += " |";
  }
  for (const dxf::Record& follower : record.followers) printed += "\n  " + Printed(follower);
  return printed;
}

// Blanks stand for line ends.
std::string Text(std::string_view groups) { return kdutReplaceAll(std::string(groups), " ", "\n"); }

TEST(Record, ReadAgainIsTheSameAsOneReadAfresh) {
  // Followers come and go, R12 records get their markers, and a later one has links and extra data.
  const std::string texts[] = {
      Text("0 POLYLINE 8 A 66 1 70 1 0 VERTEX 8 A 10 1 20 2 0 VERTEX 8 A 10 3 20 4 42 0.5 0 VERTEX 8 A 10 5 20 6 "
           "0 SEQEND 8 A "),
      Text("0 POINT 8 B 10 1 20 2 30 3 "),
      Text("0 POLYLINE 8 A 66 1 0 VERTEX 8 A 10 7 20 8 0 SEQEND "),
      Text("0 LINE 5 2F 102 {ACAD_REACTORS 330 1A 102 } 330 1F 100 AcDbEntity 8 C 100 AcDbLine 10 0 20 0 11 1 21 1 "
           "1001 SURVEY 1000 code "),
      "",
      Text("0 INSERT 8 D 66 1 2 WELL 10 0 20 0 0 ATTRIB 8 D 1 12 2 DEPTH 0 SEQEND "),
  };
  dxf::Record again;
  for (int round = 0; round < 2; ++round) {
    for (const std::string& text : texts) {
      again.reparse(text);
      ASSERT_EQ(Printed(again), Printed(dxf::Record::parse(text))) << text;
    }
  }
  EXPECT_EQ(dxf::Record::parse(texts[0]).followers.size(), 4U);
}

}  // namespace
