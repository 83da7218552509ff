// One drawing in memory: that of an open document, or a side database that a command reads, fills or saves.
#pragma once

#include <memory>
#include <optional>
#include <span>
#include <string>
#include <string_view>

#include "korvo/database/block.h"
#include "korvo/database/dictionary.h"
#include "korvo/database/tables.h"
#include "korvo/database/undo.h"

inline constexpr std::string_view kModelSpace = "*Model_Space";

// Told of every object that is added, erased, closed after writing, or changed by undo. It must change nothing.
class KdDbDatabaseReactor {
 public:
  virtual ~KdDbDatabaseReactor() = default;
  virtual void objectChanged(KdDbObjectId id, KdDbObjectId ownerId) = 0;
};

// The part of the plane that a window shows.
struct KdDbView {
  KdGePoint3d center;
  double height = 1000;
};

class KdDbDatabase {
 public:
  // With model space, layer "0", the continuous linetype, the standard styles and the named-object dictionary.
  KdDbDatabase();
  ~KdDbDatabase();

  // For a file reader. The database starts with nothing at all, and objects are added under their `fileHandle`; one
  // that has none, or whose handle is taken, gets a new one from `nextHandle` on. addMissingDefaults() completes it.
  struct Bare {
    std::uint64_t nextHandle = 1;
    std::uint64_t namedObjectsHandle = 0;
  };
  explicit KdDbDatabase(Bare start);
  void addMissingDefaults();

  KdDbTable<KdDbLayerTableRecord>& layers() const;
  KdDbTable<KdDbLinetypeTableRecord>& linetypes() const;
  KdDbTable<KdDbTextStyleTableRecord>& textStyles() const;
  KdDbTable<KdDbDimStyleTableRecord>& dimStyles() const;
  KdDbTable<KdDbBlockTableRecord>& blocks() const;
  KdDbBlockTableRecord& modelSpace() const;
  KdDbDictionary& namedObjects() const;

  // Null when no object has this handle.
  KdDbObjectId idOfHandle(std::uint64_t handle) const;
  std::uint64_t nextHandle() const;

  // Adds a linetype from a file of definitions in the program's folder.
  ErrorStatus loadLinetype(std::string_view name, std::string_view fileName);

  // wblock and insert copy entities together with the layers, linetypes, styles and nested blocks that they use.
  // A new database whose model space holds these entities, moved so that `basePoint` becomes the origin.
  std::unique_ptr<KdDbDatabase> wblock(std::span<const KdDbObjectId> entities, const KdGePoint3d& basePoint = {}) const;
  // The model space of `source` into this one.
  void insert(const KdGeMatrix3d& transform, const KdDbDatabase& source);
  // The model space of `source` as a block, new or defined anew. Null, with nothing changed, when the block would
  // contain itself.
  KdDbObjectId insert(std::string_view blockName, const KdDbDatabase& source);

  KdDbUndoHistory& history() const;
  // Whether it differs from what was last read or saved. Undoing back to that point, and writing an object without
  // changing it, leave it unmodified.
  bool isModified() const;
  void markSaved();
  int openObjectCount() const;

  void addReactor(KdDbDatabaseReactor* reactor);
  void removeReactor(KdDbDatabaseReactor* reactor);

  std::string currentLayer{kDefaultLayer}, currentTextStyle{kStandardStyle};
  double linetypeScale = 1;
  std::optional<KdDbView> view;  // none until a window has shown the drawing
  std::shared_ptr<const KdDbFileData> fileData;

 private:
  friend class KdDbStore;
  std::unique_ptr<KdDbStore> store_;
};

// The database on which commands act: the current document's, unless a KdDbWorkingDatabaseScope says otherwise. Null
// when there is none.
KdDbDatabase* kddbWorkingDatabase();
// The editor's: names the current document's database.
void kddbSetCurrentDatabase(KdDbDatabase* database);

// Once the program is ending, after all that must be saved is saved. A database that ends then leaves its objects to go
// with the process, which frees them all at once, and an unloaded class leaves its objects as they are: nothing reads,
// draws, saves or undoes them any more, and the code of a plug-in stays in memory.
void kddbEndProgram();
bool kddbIsEnding();

class KdDbWorkingDatabaseScope {
 public:
  explicit KdDbWorkingDatabaseScope(KdDbDatabase& database);
  ~KdDbWorkingDatabaseScope();
  KdDbWorkingDatabaseScope(const KdDbWorkingDatabaseScope&) = delete;
  KdDbWorkingDatabaseScope& operator=(const KdDbWorkingDatabaseScope&) = delete;

 private:
  KdDbDatabase* previous_;
};
