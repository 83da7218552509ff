// The file that is being put together. Its sections are filled in any order, since the early ones list what the later
// ones use; pointers are settled last, when it is known which records the file has.
#pragma once

#include <functional>
#include <map>
#include <memory>
#include <ostream>
#include <set>
#include <unordered_set>

#include "korvo/database/database.h"
#include "korvo/desktop/files.h"
#include "korvo/dxf/fields.h"
#include "korvo/dxf/file_data.h"

namespace dxf {

// In the order of the file.
enum class Section { Header, Classes, Tables, Blocks, Entities, Objects, Others };

// How a kept record relates to the object that is being written.
enum class Provenance {
  Own,      // it was read into that very object
  Copied,   // the object is a copy, so the record's handles, reactors and extension dictionary are another's
  Foreign,  // it comes from another file, so that none of its pointers mean anything
};

struct Identity {
  Handle handle = 0, owner = 0;
};

class Output {
 public:
  // The records of a section are written on up to `threads` threads, 0 for as many as there are cores; the bytes are
  // the same.
  explicit Output(const KdDbDatabase& database, unsigned threads = 0);

  const KdDbDatabase& database() const { return database_; }
  unsigned threads() const { return threads_; }
  // An empty one for a drawing that was not read from a file.
  const Source& source() const { return *source_; }
  Provenance provenanceOf(const KdDbObject& object) const;

  // For records that are no objects of the database. Such handles are not taken from the database, which a save
  // leaves as it is.
  Handle newHandle();
  Handle keptOrNewHandle(Handle kept);
  Handle nextHandle() const { return nextHandle_; }
  bool hasWritten(Handle handle) const { return written_.contains(handle); }

  void select(Section section);
  // A stretch of the selected section that may be written on another thread, and is then joined to it in the order
  // of the file. Its handles are handed out when it is joined, so that they are those that writing it in turn gives.
  std::unique_ptr<Output> piece() const;
  void join(Output& piece);
  GroupWriter& groups() { return section_->groups; }

  void write(const Draft& draft, Identity identity);
  void write(const Record& kept, Provenance provenance, Identity identity);
  // The parts in which `now` agrees with `asRead`, the draft of the kept record, are copied from that record. The
  // others are written anew, with those of its groups that they do not supersede.
  void write(const Draft& now, const Draft& asRead, const Record& kept, Provenance provenance, Identity identity);

  // For records that are put together by hand.
  void writeIdentity(std::string_view type, const Record& kept, Provenance provenance, Identity identity);
  void writeExtra(const Record& kept, Provenance provenance);
  void writePointer(int code, Handle target);

  // The names of that table that the written records use, in upper case and as they were spelt.
  const std::map<std::string, std::string>& usedNames(std::string_view table) { return usedNames_[table]; }
  void use(std::string_view table, std::string_view name);

  // The other files whose records are in this one, and the types of those records.
  struct Borrowed {
    std::set<const Source*> sources;
    std::set<std::string, std::less<>> types;
  } borrowed;

  void finish(std::ostream& file) const;

  // Has the entities' section written into the file as its pieces are joined, at the place where it began in the file
  // that was read: what comes before it is written last, and often has as many bytes as it had. When it has not, or a
  // pointer of the section turns out to have been written wrongly, finish() writes the whole file again.
  void streamInto(KdFileOut& file);
  void finish(KdFileOut& file) const;

 private:
  // What becomes of a pointer whose target is not in the file. It must stay where it is counted or known by its place.
  enum class Dangling { Dropped, Nulled };
  struct PointerSite {
    std::size_t start, end;
    int code;
    Handle target;
    Dangling dangling;
  };
  // Where a piece has yet to write a handle that it asked for: before the line end at `at`.
  struct LaterHandle {
    std::size_t at;
    Handle handle;
  };
  // Text that is settled but for its pointers, which are known by their place in it.
  struct Stretch {
    std::string bytes;
    std::vector<PointerSite> pointers;
  };
  // A section's text is the stretches of the pieces joined to it, each in the room that its piece wrote it in, and
  // what is being written after them.
  struct SectionText {
    std::vector<Stretch> joined;
    GroupWriter groups;
    std::vector<PointerSite> pointers;
    std::vector<LaterHandle> laterHandles;
  };
  struct Piece {};

  Output(const Output& whole, Piece);
  void writeHandle(int code, Handle handle);
  void closeStretch();
  void joinText(SectionText& text, const std::function<Handle(Handle)>& settled);
  // Calls `put` with the text of a stretch, the pointers whose targets are not written left out or nulled. Whether a
  // target is written is what `isWritten` says of it.
  void render(std::string_view bytes, const std::vector<PointerSite>& pointers, auto&& isWritten, auto&& put) const;
  void renderSection(Section section, const SectionText& text, std::size_t from, auto&& put) const;
  void stream();
  bool isStreamedRight() const;
  bool mayBeWritten(Handle target) const;

  void put(const Group& group);
  void putKept(const Group& group, Provenance provenance, Dangling dangling);
  void putKept(Groups groups, Provenance provenance, Dangling dangling);
  void merge(const FieldWriter& fields, Groups kept, Provenance provenance);
  void writeRecord(const Draft& now, const Draft* asRead, bool keepsShape, const Record& kept, Provenance provenance,
                   Identity identity);
  void mergeExtra(const GroupWriter& standardExtra, const Record& kept, Provenance provenance);
  void writeFollowers(const Draft& now, const Draft* asRead, bool keepsShape, const Record& kept, Provenance provenance,
                      Handle leader);

  const KdDbDatabase& database_;
  std::shared_ptr<const Source> source_;
  unsigned threads_;
  Handle nextHandle_;
  // Of a piece: for each handle that it asked for, the kept one if that was free, else 0 for a new one.
  bool isPiece_ = false;
  std::vector<Handle> askedFor_;
  std::unordered_set<Handle> written_, claimed_;
  std::map<Section, SectionText> sections_;
  Section selected_ = Section::Header;
  SectionText* section_ = nullptr;
  std::string_view type_;  // of the record that is being written
  bool inCommonPart_ = false;
  std::map<std::string_view, std::map<std::string, std::string>> usedNames_;
  struct {
    std::string_view table;
    std::string value;
  } lastUse_;  // the group by which a record last used a name
  struct {
    KdFileOut* file = nullptr;
    std::uint64_t start = 0, end = 0;  // of what is written of the entities' section
    std::size_t stretches = 0;         // of it that are written
  } streamed_;
};

}  // namespace dxf
