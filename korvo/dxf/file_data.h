// The text of a file stays in memory, and every object remembers its own stretch of it. A save reads that stretch again
// to see what has changed, and to carry over all that the host does not understand.
#pragma once

#include <memory>
#include <set>
#include <string>
#include <unordered_map>
#include <unordered_set>
#include <vector>

#include "korvo/database/object.h"
#include "korvo/dxf/outline.h"

namespace dxf {

inline constexpr std::string_view kPaperSpace = "*Paper_Space";

// A database's file data.
struct Source final : KdDbFileData {
  std::string text;
  Outline rest;                           // the records that did not become objects of the database
  std::set<std::string> dimensionBlocks;  // in upper case: they are saved only while a dimension still shows them
  // Kept records whose owner link was broken, and the dictionary that names them and is their owner from now on.
  std::unordered_map<Handle, Handle> repairedOwners;
  // Kept records whose owner the file never had: they are saved as they are.
  std::unordered_set<Handle> ownerless;
  std::vector<std::string> notes;  // what reading repaired or guessed, for the user
};

// An object's file data. Copies of the object share it, also those in other databases.
struct KeptRecord : KdDbFileData {
  std::shared_ptr<const Source> source;
  std::string_view text;
  Handle handle = 0;  // of the object that it was read into
};

struct KeptBlock final : KeptRecord {
  std::string_view begin, end;
};

struct KeptDictionary final : KeptRecord {
  struct Entry {
    std::string name;
    Handle handle = 0;
  };
  std::vector<Entry> hiddenEntries;  // those that the database's dictionary does not list
};

template <class Kept = KeptRecord>
const Kept* keptOf(const KdDbObject& object) {
  return dynamic_cast<const Kept*>(object.fileData.get());
}

// File data for an object that is about to be added to the database, which settles its handle.
template <class Kept = KeptRecord>
std::shared_ptr<Kept> keep(std::shared_ptr<const Source> source, std::string_view text) {
  auto kept = std::make_shared<Kept>();
  kept->source = std::move(source);
  kept->text = text;
  return kept;
}

}  // namespace dxf
