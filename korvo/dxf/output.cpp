/*
 * Gathers the text of a drawing section by section and puts it into a file. Records are written
 * into the selected section as text with a list of where their pointers stand, and a pointer is
 * settled on rendering, since its target may be written after it. Pieces can be filled apart from
 * the whole and joined to it in turn, which is when the handles they asked for get their values.
 * Joined entities can go into the file early, on a guess about their place and pointers, and the
 * last step keeps them there if the guess held.
 */
#include "korvo/dxf/output.h"

#include <fmt/format.h>

#include <algorithm>
#include <optional>

#include "korvo/desktop/text.h"
#include "korvo/dxf/encoding.h"
#include "korvo/dxf/entities.h"

namespace dxf {
namespace {

// The table whose record such a group names; empty when it names none.
std::string_view tableNamedBy(int code, std::string_view type, bool inCommonPart) {
  constexpr int kDimStyle = 3, kLinetype = 6, kTextStyle = 7;
  const auto isOneOf = [&](std::initializer_list<std::string_view> types) { return std::ranges::count(types, type); };
  switch (code) {
    case Code::Application: return "APPID";
    case Code::Layer: return inCommonPart ? "LAYER" : "";
    // A LAYER record names its linetype outside a common part, as inCommonPart_ is set for
    // entities and blocks alone.
    case kLinetype: return inCommonPart || type == "LAYER" ? "LTYPE" : "";
    case kTextStyle: return isOneOf({"TEXT", "MTEXT", "ATTRIB", "ATTDEF"}) ? "STYLE" : "";
    case kDimStyle: return isOneOf({"DIMENSION", "LEADER", "TOLERANCE"}) ? "DIMSTYLE" : "";
    case Code::Name: return namesBlock(type) ? "BLOCK_RECORD" : "";
    default: return "";
  }
}

// The handles that a piece asks for stand for the place in its list of them until it is joined.
constexpr Handle kAskedFor = Handle{1} << 63;

// The section's number is the index, so the names must stand in the order of the enumerators.
// Section::Others has no name here, and renderSection does not ask for one.
std::string_view nameOf(Section section) {
  constexpr std::string_view kNames[] = {"HEADER", "CLASSES", "TABLES", "BLOCKS", "ENTITIES", "OBJECTS"};
  return kNames[static_cast<int>(section)];
}

}  // namespace

Output::Output(const KdDbDatabase& database, unsigned threads)
    : database_(database),
      source_(std::dynamic_pointer_cast<const Source>(database.fileData)),
      threads_(threads),
      nextHandle_(database.nextHandle()) {
  // With an empty source in its place, source_ can be followed without a check.
  if (!source_) source_ = std::make_shared<Source>();
}

// A piece starts in the section selected in the whole, but with texts of its own. It gives out no
// handles, so nextHandle_ stays 0. sections_ must be declared before section_, which points into
// it.
Output::Output(const Output& whole, Piece)
    : database_(whole.database_),
      source_(whole.source_),
      threads_(whole.threads_),
      nextHandle_(0),
      isPiece_(true),
      selected_(whole.selected_),
      section_(&sections_[whole.selected_]) {}

std::unique_ptr<Output> Output::piece() const { return std::unique_ptr<Output>(new Output(*this, Piece())); }

// Own is an object from this source that still has the handle it was read with, Copied one from
// this source under another handle. The rest is Foreign, and its kept pointers mean nothing here.
Provenance Output::provenanceOf(const KdDbObject& object) const {
  if (const auto row = keptEntityOf(object, source_.get())) {
    if (row->source != source_.get()) return Provenance::Foreign;
    return row->handle == object.objectId().handle() ? Provenance::Own : Provenance::Copied;
  }
  const Kept* kept = keptOf<Kept>(object);
  if (!kept || kept->source != source_.get()) return Provenance::Foreign;
  return kept->handle == object.objectId().handle() ? Provenance::Own : Provenance::Copied;
}

Handle Output::newHandle() { return keptOrNewHandle(0); }

// Gives back the handle a record was read with if it is still free, or else a new one. In a piece
// the result is only a ticket: the third request returns the top bit with 2 in the lower bits, and
// join puts the real handle in its place.
Handle Output::keptOrNewHandle(Handle kept) {
  // New handles count up from the database's next one, so a kept one below that cannot collide
  // with them.
  const bool isFree = kept && kept < database_.nextHandle() && !database_.idOfHandle(kept).isValid();
  if (isPiece_) {
    askedFor_.push_back(isFree ? kept : 0);
    return kAskedFor | (askedFor_.size() - 1);
  }
  // Two records may ask for the same kept handle. The first gets it, and the failed insert sends
  // the second to a new one.
  return isFree && claimed_.insert(kept).second ? kept : nextHandle_++;
}

// Handles are given out in the order of the joins, and within a piece in the order it asked. The
// text goes to the section selected here, so that must be the one the piece was written for.
void Output::join(Output& piece) {
  std::vector<Handle> handles;
  handles.reserve(piece.askedFor_.size());
  for (const Handle kept : piece.askedFor_)
    handles.push_back(kept && claimed_.insert(kept).second ? kept : nextHandle_++);
  // Handles without the top bit are real already and pass through.
  const auto settled = [&](Handle handle) { return handle & kAskedFor ? handles[handle & ~kAskedFor] : handle; };
  for (const Handle handle : piece.written_) written_.insert(settled(handle));
  // The spelling that came first stays when the names differ only in case.
  for (const auto& [table, names] : piece.usedNames_)
    for (const auto& [upperCase, name] : names) usedNames_[table].try_emplace(upperCase, name);
  borrowed.sources.insert(piece.borrowed.sources.begin(), piece.borrowed.sources.end());
  borrowed.types.insert(piece.borrowed.types.begin(), piece.borrowed.types.end());

  // Nearly all of a drawing is joined from pieces: their text is kept where they wrote it, unless handles are to be
  // put into it.
  SectionText& text = *piece.section_;
  if (text.groups.bytes().empty()) return;
  // What was written here directly comes before the piece, so it has to become a stretch of its
  // own first.
  closeStretch();
  joinText(text, settled);
  if (selected_ == Section::Entities) stream();
}

// Without open handles the text moves over as it is. Otherwise it is copied with the handles put
// in, and each pointer moves by the length of the handles before it: after one handle of three
// characters, a pointer at 40 stands at 43.
void Output::joinText(SectionText& text, const std::function<Handle(Handle)>& settled) {
  Stretch& stretch = section_->joined.emplace_back();
  if (text.laterHandles.empty()) {
    stretch = {text.groups.take(), std::move(text.pointers)};
    return;
  }
  const std::string_view bytes = text.groups.bytes();
  stretch.bytes.reserve(bytes.size() + text.laterHandles.size() * sizeof(Handle));
  std::size_t done = 0, shift = 0;
  auto pointer = text.pointers.begin();
  const auto movePointersUpTo = [&](std::size_t at) {
    for (; pointer != text.pointers.end() && pointer->start < at; ++pointer)
      stretch.pointers.push_back(
          {pointer->start + shift, pointer->end + shift, pointer->code, pointer->target, pointer->dangling});
  };
  // Both lists are in the order of the text, so one pass over each is enough. Pointers before the
  // gap must move before shift grows by its handle.
  for (const LaterHandle& later : text.laterHandles) {
    movePointersUpTo(later.at);
    const std::string handle = handleText(settled(later.handle));
    stretch.bytes.append(bytes.substr(done, later.at - done));
    stretch.bytes.append(handle);
    shift += handle.size();
    done = later.at;
  }
  movePointersUpTo(bytes.size());
  stretch.bytes.append(bytes.substr(done));
}

// Pointer places count from the start of their own stretch, so they leave together with its bytes.
void Output::closeStretch() {
  if (groups().bytes().empty()) return;
  section_->joined.push_back({groups().take(), std::move(section_->pointers)});
  section_->pointers.clear();
}

void Output::writeHandle(int code, Handle handle) {
  if (!(handle & kAskedFor)) return groups().handle(code, handle);
  groups().raw(code, "");
  // The group has an empty value, and its last byte is the line end. The handle belongs just
  // before that, so if the text is now 20 bytes long, the place is 19.
  section_->laterHandles.push_back({groups().bytes().size() - 1, handle});
}

// Selecting a section also creates it, so it gets its head and end in the file even if nothing is
// written to it.
void Output::select(Section section) {
  selected_ = section;
  section_ = &sections_[section];
}

void Output::use(std::string_view table, std::string_view name) {
  if (!name.empty()) usedNames_[table].try_emplace(kdutUpperCase(name), name);
}

void Output::put(const Group& group) {
  // Most records name the layer of the one before.
  if (const auto table = tableNamedBy(group.code, type_, inCommonPart_);
      !table.empty() && (table != lastUse_.table || group.value != lastUse_.value)) {
    // The value is compared as it stands in the file, which spares the unescaping and the lookup
    // for a repeated name.
    use(table, unescapeText(group.value));
    lastUse_ = {table, std::string(group.value)};
  }
  groups().raw(group);
}

void Output::putKept(const Group& group, Provenance provenance, Dangling dangling) {
  // A null pointer has no target to look for and is written like other groups.
  if (!isPointer(group.code) || group.value == "0") return put(group);
  const std::size_t start = groups().bytes().size();
  groups().raw(group);
  // A foreign handle could match an unrelated object of this drawing, so 0 is noted in its place.
  const Handle target = provenance == Provenance::Foreign ? 0 : parseHandle(group.value);
  section_->pointers.push_back({start, groups().bytes().size(), group.code, target, dangling});
}

void Output::putKept(Groups groups, Provenance provenance, Dangling dangling) {
  for (const Group& group : groups) putKept(group, provenance, dangling);
}

void Output::writePointer(int code, Handle target) {
  const std::size_t start = groups().bytes().size();
  groups().handle(code, target);
  section_->pointers.push_back({start, groups().bytes().size(), code, target, Dangling::Nulled});
}

// Sets type_, by which put tells what a group names, so it must run before the other groups of the
// record. Kept links go only with an object that still has its old handle. The owner is not noted
// as a pointer, so rendering leaves it as it is.
void Output::writeIdentity(std::string_view type, const Record& kept, Provenance provenance, Identity identity) {
  type_ = type;
  written_.insert(identity.handle);
  writeHandle(handleCodeOf(type), identity.handle);
  if (provenance == Provenance::Own) putKept(kept.links, provenance, Dangling::Dropped);
  writeHandle(Code::Owner, identity.owner);
}

void Output::writeExtra(const Record& kept, Provenance provenance) {
  putKept(kept.extra, provenance, Dangling::Nulled);
}

// Each subclass of the draft is followed by what is left of the kept one in the same place.
void Output::merge(const FieldWriter& fields, Groups kept, Provenance provenance) {
  const auto isMarker = [](const Group& group) { return group.code == Code::Marker; };
  auto next = kept.begin();
  // Nothing from the embedded part on is carried over.
  const auto keptEnd = std::ranges::find(kept, Code::Embedded, &Group::code);
  const auto carryOverUpTo = [&](Groups::iterator end) {
    for (; next != end; ++next)
      if (!isMarker(*next) && !fields.supersedes(next->code)) putKept(*next, provenance, Dangling::Dropped);
  };
  GroupScanner scanner(fields.written().bytes());
  while (const auto group = scanner.next()) {
    // A marker after the first ends a subclass of the draft, so the rest of the matching kept one
    // goes out before it. `next` stands on that kept subclass's own marker, hence the search from
    // next + 1. Subclasses are matched by their order, not by their names: at the draft's second
    // marker, the kept groups up to the second kept marker follow.
    if (isMarker(*group) && scanner.groupStart() > 0 && next != keptEnd)
      carryOverUpTo(std::find_if(next + 1, keptEnd, isMarker));
    put(*group);
  }
  carryOverUpTo(keptEnd);
}

void Output::write(const Draft& draft, Identity identity) {
  writeRecord(draft, nullptr, false, kNoRecord, Provenance::Foreign, identity);
}

void Output::write(const Record& kept, Provenance provenance, Identity identity) {
  // The same draft serves as both states, so no difference is found and the kept groups go out
  // unmerged.
  const Draft unchanged{.type = kept.type};
  write(unchanged, unchanged, kept, provenance, identity);
}

void Output::write(const Draft& now, const Draft& asRead, const Record& kept, Provenance provenance,
                   Identity identity) {
  if (kept.type.empty()) return write(now, identity);
  writeRecord(now, &asRead, now.hasSameShapeAs(asRead), kept, provenance, identity);
}

// Each part is copied from the kept record where the draft has not changed since reading, and
// merged with it where it has. The common part is compared by itself, so a change there leaves the
// specific groups as they were.
void Output::writeRecord(const Draft& now, const Draft* asRead, bool keepsShape, const Record& kept,
                         Provenance provenance, Identity identity) {
  groups().raw(Code::Type, now.type);
  writeIdentity(now.type, kept, provenance, identity);

  const bool isEntity = selected_ == Section::Entities || selected_ == Section::Blocks;
  inCommonPart_ = isEntity;
  if (asRead && now.common == asRead->common) {
    putKept(kept.common(), provenance, isEntity || now.type == "GROUP" ? Dangling::Dropped : Dangling::Nulled);
  } else {
    merge(now.common, kept.common(), provenance);
  }
  // Must be off before the specific part, where the same codes do not name a layer.
  inCommonPart_ = false;

  if (keepsShape) {
    putKept(kept.specific(), provenance, selected_ == Section::Tables ? Dangling::Dropped : Dangling::Nulled);
    writeExtra(kept, provenance);
  } else {
    // The specific groups of another type would not fit the new one, so none are carried over
    // then.
    merge(now.specific, kept.type == now.type ? kept.specific() : Groups(), provenance);
    mergeExtra(now.standardExtra, kept, provenance);
  }
  writeFollowers(now, asRead, keepsShape, kept, provenance, identity.handle);
}

void Output::mergeExtra(const GroupWriter& standardExtra, const Record& kept, Provenance provenance) {
  groups().append(standardExtra);
  bool isReplaced = false;
  // isReplaced holds from one application's name to the next, so the standard application's whole
  // kept stretch is left out, and only if the draft has brought its own.
  for (const Group& group : kept.extra) {
    if (group.code == Code::Application)
      isReplaced = !standardExtra.bytes().empty() && group.value == kStandardApplication;
    if (!isReplaced) putKept(group, provenance, Dangling::Nulled);
  }
}

void Output::writeFollowers(const Draft& now, const Draft* asRead, bool keepsShape, const Record& kept,
                            Provenance provenance, Handle leader) {
  const auto identityOf = [&](const Record& follower) {
    // Followers of a copy ask for new handles, since the old ones belong to those of the original.
    return Identity{keptOrNewHandle(provenance == Provenance::Own ? follower.handle : 0), leader};
  };
  // A draft without followers leaves the kept ones alone if the shape is the same. If the shape
  // has changed, none are written.
  if (now.followers.empty() && keepsShape)
    for (const Record& follower : kept.followers) write(follower, provenance, identityOf(follower));
  for (std::size_t i = 0; i < now.followers.size(); ++i) {
    const Record& candidate = keptFollower(kept, i, now.followers.size() - 1);
    // A kept follower is used only if its type matches and the draft as read has one at this place
    // to compare with. Otherwise the follower is written from the draft alone.
    const bool isKept = candidate.type == now.followers[i].type && asRead && i < asRead->followers.size();
    const Record& follower = isKept ? candidate : kNoRecord;
    writeRecord(now.followers[i], isKept ? &asRead->followers[i] : nullptr, isKept && keepsShape, follower, provenance,
                identityOf(follower));
  }
}

// Passes the bytes on, except for pointers to targets that are not written: a nulled one is
// replaced by its code with the value 0, a dropped one is left out. For a nulled one from 100 to
// 110, the bytes up to 100, the null group and the bytes from 110 on are put. The pointers must be
// in the order of the text.
void Output::render(std::string_view bytes, const std::vector<PointerSite>& pointers, auto&& isWritten,
                    auto&& put) const {
  // Nearly all are the owners of entities, which point to the same block.
  std::size_t done = 0;
  // Empty at first, so that a first target of 0 is looked up too.
  std::optional<Handle> known;
  bool isKnownWritten = false;
  for (const PointerSite& pointer : pointers) {
    if (known != pointer.target) {
      known = pointer.target;
      isKnownWritten = isWritten(pointer.target);
    }
    if (isKnownWritten) continue;
    put(bytes.substr(done, pointer.start - done));
    if (pointer.dangling == Dangling::Nulled) put(std::to_string(pointer.code) + "\n0\n");
    done = pointer.end;
  }
  put(bytes.substr(done));
}

// From its stretch `from` on, and the section's end.
void Output::renderSection(Section section, const SectionText& text, std::size_t from, auto&& put) const {
  const auto isWritten = [&](Handle target) { return hasWritten(target); };
  // A section that goes on from a later stretch has its head in the file already.
  if (from == 0 && section != Section::Others) put(fmt::format("  0\nSECTION\n  2\n{}\n", nameOf(section)));
  for (std::size_t i = from; i < text.joined.size(); ++i)
    render(text.joined[i].bytes, text.joined[i].pointers, isWritten, put);
  render(text.groups.bytes(), text.pointers, isWritten, put);
  if (section != Section::Others) put(std::string_view("  0\nENDSEC\n"));
}

// Call it when all records are written, as a pointer to one still to come would count as dangling.
void Output::finish(std::ostream& file) const {
  const auto put = [&](std::string_view bytes) { file << bytes; };
  for (const auto& [section, text] : sections_) renderSection(section, text, 0, put);
  file << "  0\nEOF\n";
}

namespace {

// Puts texts one after the other into a file from a place on, the short ones gathered into writes of their own.
class Placer {
 public:
  Placer(KdFileOut& file, std::uint64_t at) : file_(file), at_(at) {}
  ~Placer() { flush(); }
  Placer(const Placer&) = delete;
  Placer& operator=(const Placer&) = delete;

  void operator()(std::string_view bytes) {
    constexpr std::size_t kGathered = std::size_t{1} << 16;
    // Texts longer than the limit also get here, so what was gathered before them is in the file
    // first and the order holds.
    if (gathered_.size() + bytes.size() > kGathered) flush();
    if (bytes.size() > kGathered) return put(bytes);
    gathered_ += bytes;
  }
  // The place counts only bytes handed to the file, so the gathered ones must go out first.
  std::uint64_t end() {
    flush();
    return at_;
  }

 private:
  void flush() {
    put(gathered_);
    gathered_.clear();
  }
  void put(std::string_view bytes) {
    if (bytes.empty()) return;
    file_.write(at_, bytes);
    at_ += bytes.size();
  }

  KdFileOut& file_;
  std::uint64_t at_;
  std::string gathered_;
};

// Must be the same text that renderSection puts at the head of this section, because stream writes
// it in its place.
constexpr std::string_view kEntitiesStart = "  0\nSECTION\n  2\nENTITIES\n";

}  // namespace

// Guesses where the entities will start: where they did at the last save, or else where they do in
// the text that was read. If neither is known, nothing is streamed.
void Output::streamInto(KdFileOut& file) {
  const std::uint64_t saved = source_->savedEntitiesStart;
  const std::uint64_t start = saved ? saved : source_->text.find(kEntitiesStart);
  if (start == std::string::npos) return;
  streamed_ = {.file = &file, .start = start, .end = start};
}

// Stands in for hasWritten while records are still being written: an object in the database is
// expected to be written too.
bool Output::mayBeWritten(Handle target) const { return target && database_.idOfHandle(target).isValid(); }

// Writes the stretches joined since the last call. They also stay in memory, so finish can render
// them again if the guess fails.
void Output::stream() {
  const auto it = sections_.find(Section::Entities);
  if (!streamed_.file || it == sections_.end() || streamed_.stretches == it->second.joined.size()) return;
  Placer put(*streamed_.file, streamed_.end);
  if (streamed_.end == streamed_.start) put(kEntitiesStart);
  const auto mayBe = [&](Handle target) { return mayBeWritten(target); };
  for (const std::vector<Stretch>& joined = it->second.joined; streamed_.stretches < joined.size();
       ++streamed_.stretches)
    render(joined[streamed_.stretches].bytes, joined[streamed_.stretches].pointers, mayBe, put);
  streamed_.end = put.end();
}

// Judges the streamed pointers again, now that the written handles are known. One wrong guess is
// enough, such as a pointer to an object that is in the database but was not written.
bool Output::isStreamedRight() const {
  const auto it = sections_.find(Section::Entities);
  if (!streamed_.file || it == sections_.end() || streamed_.end == streamed_.start) return false;
  for (std::size_t i = 0; i < streamed_.stretches; ++i)
    for (const PointerSite& pointer : it->second.joined[i].pointers)
      if (mayBeWritten(pointer.target) != hasWritten(pointer.target)) return false;
  return true;
}

void Output::finish(KdFileOut& file) const {
  // The sections before the entities are gathered first, since their length decides whether the
  // streamed text is in the right place.
  std::string before;
  const auto gather = [&](std::string_view bytes) { before += bytes; };
  for (auto it = sections_.begin(); it != sections_.end() && it->first < Section::Entities; ++it)
    renderSection(it->first, it->second, 0, gather);
  if (sections_.contains(Section::Entities)) source_->savedEntitiesStart = before.size();

  // If the entities were streamed to 5000 but the text before them is now 5012 bytes long,
  // everything is written anew.
  if (isStreamedRight() && before.size() == streamed_.start) {
    file.write(0, before);
    Placer put(file, streamed_.end);
    for (auto it = sections_.find(Section::Entities); it != sections_.end(); ++it)
      renderSection(it->first, it->second, it->first == Section::Entities ? streamed_.stretches : 0, put);
    put(std::string_view("  0\nEOF\n"));
    return;
  }
  Placer put(file, 0);
  put(before);
  for (auto it = sections_.lower_bound(Section::Entities); it != sections_.end(); ++it)
    renderSection(it->first, it->second, 0, put);
  put(std::string_view("  0\nEOF\n"));
  // The streamed text may have reached further than the new end.
  file.truncate(put.end());
}

}  // namespace dxf
