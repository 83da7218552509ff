// Reading and writing the sections of a file.
#pragma once

#include <memory>

#include "korvo/desktop/result.h"
#include "korvo/dxf/output.h"

namespace dxf {

// A file on its way into a database. What does not become an object of the database stays in the source's outline.
struct Input {
  std::shared_ptr<Source> source;
  KdDbDatabase& database;
  unsigned threads = 0;  // that may read at once; 0 for as many as there are cores
};

// header.cpp
Handle readNextHandle(const Outline& outline);
void readHeader(const Input& input);
void writeHeader(Output& output);
void writeClasses(Output& output);
void writeOtherSections(Output& output);

// blocks_in.cpp, blocks_out.cpp
struct WrittenBlock {
  std::string name;
  Handle handle = 0;
  const KdDbBlockTableRecord* block = nullptr;  // null for one that only the file has
};
void readBlockDefinitions(const Input& input);
KdResult<> readEntities(const Input& input);
std::vector<WrittenBlock> writeBlocksAndEntities(Output& output);

// objects.cpp
// The objects that other programs expect in every drawing: found in the source, or else to be written.
struct StandardObjects {
  Handle normalPlotStyle = 0;
  Handle newPlotStyles = 0, newGroups = 0;  // dictionaries; 0 when the source has one
};
Handle readNamedObjectsHandle(const Outline& outline);
void readObjects(const Input& input);
StandardObjects findStandardObjects(Output& output);
void writeObjects(Output& output, const StandardObjects& standard);

// tables.cpp
void readTables(const Input& input);
void writeTables(Output& output, const std::vector<WrittenBlock>& blocks, Handle normalPlotStyle);

}  // namespace dxf
