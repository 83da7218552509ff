/*
 * Owns a drawing's objects and takes additions, erasures and replacements along one path: owner
 * and handle table first, then the journal, then the reactors. attach(), detach() and exchange()
 * do only the first part, so that the journal can play changes back without recording them. Edits
 * go another way: open() takes an image, and record() compares the object with it when the writer
 * closes or when recordWriters() asks earlier. Live stores stand in a list, through which ids and
 * serials lead back to their store.
 */
#include "korvo/database/store/store.h"

#include <algorithm>
#include <cassert>

#include "korvo/database/store/admission.h"

namespace {

// Handles only ever grow. One from a file that leaves no room above it is not kept, and counting then goes on from a
// number that no ordinary file reaches.
constexpr std::uint64_t kHandleLimit = 0xFFFF'0000'0000'0000;
constexpr std::uint64_t kFallbackHandle = std::uint64_t{1} << 62;

// Never destroyed, because databases may end during the destruction of statics.
std::vector<KdDbStore*>& liveStores() {
  static auto& stores = *new std::vector<KdDbStore*>;
  return stores;
}

std::uint32_t lastSerial = 0;
bool ending = false;

// Those whose databases ended while the program was ending. Kept where they can be reached, as memory in use.
std::vector<std::unique_ptr<KdDbStore>>& leftStores() {
  static auto& stores = *new std::vector<std::unique_ptr<KdDbStore>>;
  return stores;
}

// The old object keeps its own place and name, since it has yet to be unlinked and may come back
// through the journal.
void inheritPlace(KdDbObject& heir, KdDbObject& old) {
  auto& to = KdDbStore::placeOf(heir);
  const auto& from = KdDbStore::placeOf(old);
  to.handle = from.handle;
  to.serial = from.serial;
  to.home = from.home;
  to.order = from.order;
  if (const auto* name = from.entryName()) to.setEntryName(std::make_unique<std::string>(*name));
}

}  // namespace

void KdDbRelease::operator()(KdDbObject* object) const {
  if (auto& place = KdDbStore::placeOf(*object); place.openCount > 0)
    place.abandoned = true;
  else
    delete object;
}

KdDbStore::KdDbStore(KdDbDatabase& database, KdDbDatabase::Bare start)
    : database(database),
      serial_(++lastSerial),
      nextHandle_(start.nextHandle > kHandleLimit ? kFallbackHandle : std::max<std::uint64_t>(start.nextHandle, 1)) {
  liveStores().push_back(this);
  auto dictionary = std::make_unique<KdDbDictionary>();
  namedObjects = dictionary.get();
  // It has no home, so no owner links it. The journal is not enabled yet: the addition cannot be
  // undone, but it does raise the revision.
  add(std::move(dictionary), nullptr, {}, start.namedObjectsHandle);
}

// Leaves the list before the members are destroyed, so a lookup of its ids during that time gives
// null.
KdDbStore::~KdDbStore() { std::erase(liveStores(), this); }

void KdDbStore::leave(std::unique_ptr<KdDbStore> store) {
  std::erase(liveStores(), store.get());
  leftStores().push_back(std::move(store));
}

void kddbEndProgram() { ending = true; }

bool kddbIsEnding() { return ending; }

const std::vector<KdDbStore*>& KdDbStore::all() { return liveStores(); }

KdDbStore* KdDbStore::of(KdDbObjectId id) {
  if (!id) return nullptr;
  for (auto* store : liveStores())
    if (store->idOf(id.handle()) == id) return store;
  return nullptr;
}

KdDbStore* KdDbStore::ofSerial(std::uint32_t serial) {
  const auto& stores = liveStores();
  const auto found = std::ranges::find(stores, serial, &KdDbStore::serial_);
  return found == stores.end() ? nullptr : *found;
}

void KdDbStore::protectHandle(std::uint64_t handle) {
  // With nextHandle_ at 200, protecting 500 moves it to 501 and protecting 90 changes nothing.
  // Handles from the fallback upwards are ignored, so one huge reference cannot use up the range.
  if (handle < kFallbackHandle) nextHandle_ = std::max(nextHandle_, handle + 1);
}

KdDbObjectId KdDbStore::add(std::unique_ptr<KdDbObject> object, KdDbOwner* home, KdDbObjectId ownerId,
                            std::uint64_t fileHandle) {
  // A file handle that is 0, too high or already in the table is passed over for the next free
  // one. With nextHandle_ at 200, keeping 350 moves it to 351, and keeping 80 leaves it.
  const bool keepsHandle = fileHandle != 0 && fileHandle < kHandleLimit && !find(fileHandle);
  const auto id = idOf(keepsHandle ? fileHandle : nextHandle_);
  nextHandle_ = std::max(nextHandle_, id.handle() + 1);

  // Filled in before attach(), which links through the home and files the object under its handle.
  auto& place = object->place_;
  place.handle = id.handle();
  place.serial = id.databaseSerial();
  assert(ownerId.handle() == (home ? home->ownerHandle() : 0) && (!ownerId || ownerId.databaseSerial() == serial_));
  place.home = home;
  place.order = nextOrder_++;
  attach(KdDbOwned(object.release()));
  journal.added(id.handle());
  tellReactors(id, ownerId);
  return id;
}

void KdDbStore::erase(KdDbObject& object) {
  // After detach() the object is no longer held and record() would skip it, so pending writes must
  // reach the journal first.
  if (object.place_.hasWriter) recordWriters();
  const auto id = object.objectId(), ownerId = object.ownerId();
  journal.erased(detach(object));
  tellReactors(id, ownerId);
}

void KdDbStore::replace(KdDbObject& old, std::unique_ptr<KdDbObject> replacement) {
  // Read first, because the journal frees the old object at once if it needs no record of it.
  const auto id = old.objectId(), ownerId = old.ownerId();
  journal.replaced(exchange(old, KdDbOwned(replacement.release())));
  tellReactors(id, ownerId);
}

void KdDbStore::attach(KdDbOwned object) {
  if (auto* home = object->place_.home) home->link(*object);
  // Read before the move below, which empties the pointer.
  const auto handle = object->objectId().handle();
  objects_.insert(handle, std::move(object));
}

KdDbOwned KdDbStore::detach(KdDbObject& object) {
  // The object must have a home; the named-objects dictionary, added without one, cannot go
  // through here.
  object.place_.home->unlink(object);
  return objects_.extract(object.objectId().handle());
}

KdDbOwned KdDbStore::exchange(KdDbObject& old, KdDbOwned replacement) {
  inheritPlace(*replacement, old);
  // Unlinking comes first because a table's Records keep the entry already under a name: the
  // replacement would not get in, and unlinking the old one would then remove the name.
  old.place_.home->unlink(old);
  old.place_.home->link(*replacement);
  return std::exchange(objects_.at(old.objectId().handle()), std::move(replacement));
}

void KdDbStore::tellOwner(KdDbObject& changed) {
  if (auto* home = changed.place_.home) home->memberChanged(changed);
}

void KdDbStore::tellReactors(KdDbObjectId id, KdDbObjectId ownerId) const {
  for (auto* reactor : reactors) reactor->objectChanged(id, ownerId);
}

void KdDbStore::substitute(const std::function<std::unique_ptr<KdDbObject>(const KdDbObject&)>& standIn) {
  // An exchanged object is no longer held, so whatever its writer had changed would be lost at
  // close().
  recordWriters();
  // Only dictionaries hold objects that have a stand-in.
  objects_.forEach([&](KdDbObject& object) {
    if (auto other = object.place_.isEntry ? standIn(object) : nullptr) exchange(object, KdDbOwned(other.release()));
  });
  journal.forEachHeld([&](KdDbOwned& object) {
    if (auto other = object->place_.isEntry ? standIn(*object) : nullptr) {
      // Objects held by the journal are linked to no owner, so only the place is carried over.
      inheritPlace(*other, *object);
      object.reset(other.release());
    }
  });
}

ErrorStatus KdDbStore::open(KdDbObject& object, OpenMode mode) {
  if (mode == OpenMode::Write) {
    // One writer at a time; opening for reading is not refused.
    if (object.place_.hasWriter) return ErrorStatus::WasOpenForWrite;
    object.place_.hasWriter = true;
    writers_.push_back({&object, KdDbImage(object)});
  }
  ++openCount_;
  return ErrorStatus::Ok;
}

void KdDbStore::close(KdDbObject& object, OpenMode mode) {
  --openCount_;
  if (mode != OpenMode::Write) return;
  // Relies on a matching open() for writing that succeeded, since the entry is used without a
  // check.
  const auto writer = std::ranges::find(writers_, &object, &Writer::object);
  record(*writer, false);
  writers_.erase(writer);
  object.place_.hasWriter = false;
  // An object erased or replaced while open has nobody left to tell. Otherwise the reactors hear
  // here also of edits that recordWriters() took earlier, as record() does not tell them.
  if (!holds(object)) return;
  tellOwner(object);
  tellReactors(object.objectId(), object.ownerId());
}

bool KdDbStore::hasUnrecordedChange(const Writer& writer) const {
  return holds(*writer.object) && !writer.recorded.matches(*writer.object);
}

void KdDbStore::record(Writer& writer, bool goesOn) {
  auto& object = *writer.object;
  if (!holds(object)) return;
  // An image that is not kept is not made: that of a plug-in's data can be tens of megabytes.
  std::optional<KdDbImage> now;
  if (goesOn ? now.emplace(object) == writer.recorded : writer.recorded.matches(object)) return;
  auto* entity = dynamic_cast<KdDbEntity*>(&object);
  // A refused entity goes back to its last recorded state, and the journal hears nothing.
  if (entity && !kddbAdmit(*entity, object.ownerId())) {
    writer.recorded.restore(object);
  } else {
    if (goesOn && entity) now.emplace(object);  // as admission completed it
    // The journal gets the image from before the change. A writer that goes on compares with the
    // new image from here, so the same change is not reported twice.
    journal.edited(object.objectId().handle(),
                   goesOn ? std::exchange(writer.recorded, std::move(*now)) : std::move(writer.recorded));
  }
  tellOwner(object);
}

void KdDbStore::recordWriters() {
  for (auto& writer : writers_) record(writer, true);
}

void KdDbStore::rebaseWriters() {
  // Writes made up to now never reach the journal and cannot be undone, because later comparisons
  // start from this image.
  for (auto& writer : writers_) writer.recorded = KdDbImage(*writer.object);
}

bool KdDbStore::isModified() const {
  return journal.revision() != savedRevision_ ||
         std::ranges::any_of(writers_, [&](const Writer& writer) { return hasUnrecordedChange(writer); });
}

void KdDbStore::markSaved() {
  // Pending writes are counted first; recorded later, they would raise the revision and make the
  // saved drawing look modified. If 12 is saved and a step leads to 15, undoing it returns to 12,
  // which is unmodified.
  recordWriters();
  savedRevision_ = journal.revision();
}
