// The first pass over a file checks its structure and cuts its text into the texts of its records.
#pragma once

#include <string>
#include <string_view>
#include <vector>

#include "korvo/desktop/result.h"
#include "korvo/dxf/groups.h"

namespace dxf {

using RecordTexts = std::vector<std::string_view>;

struct Outline {
  struct Table {
    std::string_view name, head;
    RecordTexts records;
  };
  struct Block {
    std::string_view begin, end;
    RecordTexts entities;
  };

  std::vector<Group> header;
  RecordTexts classes;
  std::vector<Table> tables;
  std::vector<Block> blocks;
  RecordTexts entities, objects;
  std::vector<std::string_view> otherSections;  // each without its end mark
  Handle highestHandle = 0;
};

// A long text is scanned on up to `threads` threads (0 for as many as there are cores).
KdResult<Outline> outlineOf(std::string_view text, unsigned threads = 1);

// Copies the text without the records of the entities to `rest`, to which all but those of the outline's views then
// point. The views of the entities stay in `text`.
void copyAllButEntities(Outline& outline, std::string_view text, std::string& rest);

}  // namespace dxf
