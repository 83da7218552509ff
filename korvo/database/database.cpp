/*
 * Puts a drawing's interface in front of its KdDbStore, to which the tables, handles, history and
 * reactors belong. It also keeps two pointers for the whole program, the current database and the
 * scoped one, and the scoped one wins while it is set. Neither owns its database, so the
 * destructor clears those that name the one being destroyed.
 */
#include "korvo/database/database.h"

#include <utility>

#include "korvo/database/store/store.h"

namespace {

KdDbDatabase* currentDatabase = nullptr;
KdDbDatabase* scopedDatabase = nullptr;

}  // namespace

// Delegating first means that store_ exists when the defaults are added through it.
KdDbDatabase::KdDbDatabase() : KdDbDatabase(Bare{}) { addMissingDefaults(); }

KdDbDatabase::KdDbDatabase(Bare start) : store_(std::make_unique<KdDbStore>(*this, start)) {}

KdDbDatabase::~KdDbDatabase() {
  if (currentDatabase == this) currentDatabase = nullptr;
  if (scopedDatabase == this) scopedDatabase = nullptr;
  // Moving the store out leaves store_ empty, so the member's own destruction frees nothing.
  if (kddbIsEnding()) KdDbStore::leave(std::move(store_));
}

void KdDbDatabase::addMissingDefaults() {
  blocks().ensure(kModelSpace);
  linetypes().ensure(kContinuousLinetype);
  layers().ensure(kDefaultLayer);
  textStyles().ensure(kStandardStyle);
  dimStyles().ensure(kStandardStyle);
  // Comes last, so that the defaults just added do not count as changes.
  markSaved();
}

KdDbTable<KdDbLayerTableRecord>& KdDbDatabase::layers() const { return store_->layers; }
KdDbTable<KdDbLinetypeTableRecord>& KdDbDatabase::linetypes() const { return store_->linetypes; }
KdDbTable<KdDbTextStyleTableRecord>& KdDbDatabase::textStyles() const { return store_->textStyles; }
KdDbTable<KdDbDimStyleTableRecord>& KdDbDatabase::dimStyles() const { return store_->dimStyles; }
KdDbTable<KdDbBlockTableRecord>& KdDbDatabase::blocks() const { return store_->blocks; }
KdDbDictionary& KdDbDatabase::namedObjects() const { return *store_->namedObjects; }

KdDbBlockTableRecord& KdDbDatabase::modelSpace() const {
  return static_cast<KdDbBlockTableRecord&>(*store_->find(blocks().ensure(kModelSpace).handle()));
}

KdDbObjectId KdDbDatabase::idOfHandle(std::uint64_t handle) const {
  // idOf() also gives ids for handles without an object, so find() has to be asked first.
  return store_->find(handle) ? store_->idOf(handle) : KdDbObjectId{};
}

std::uint64_t KdDbDatabase::nextHandle() const { return store_->nextHandle(); }

KdDbUndoHistory& KdDbDatabase::history() const { return store_->history; }
bool KdDbDatabase::isModified() const { return store_->isModified(); }
void KdDbDatabase::markSaved() { store_->markSaved(); }
int KdDbDatabase::openObjectCount() const { return store_->openCount(); }

void KdDbDatabase::addReactor(KdDbDatabaseReactor* reactor) {
  // A reactor added twice is thus listed once, at the end.
  removeReactor(reactor);
  store_->reactors.push_back(reactor);
}

void KdDbDatabase::removeReactor(KdDbDatabaseReactor* reactor) { std::erase(store_->reactors, reactor); }

KdDbDatabase* kddbWorkingDatabase() { return scopedDatabase ? scopedDatabase : currentDatabase; }
void kddbSetCurrentDatabase(KdDbDatabase* database) { currentDatabase = database; }

// Keeping the previous scope lets scopes nest, provided they end in reverse order: inside B and
// then C the working database is C, then B again, then the current one.
KdDbWorkingDatabaseScope::KdDbWorkingDatabaseScope(KdDbDatabase& database)
    : previous_(std::exchange(scopedDatabase, &database)) {}

KdDbWorkingDatabaseScope::~KdDbWorkingDatabaseScope() { scopedDatabase = previous_; }
