// Everything in a drawing is a KdDbObject. Until it is handed to a database it is an ordinary C++ object; from then on
// the database owns it, and it is reached by opening its id with a KdDbPtr.
#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <type_traits>
#include <utility>

#include "korvo/database/object_id.h"
#include "korvo/database/status.h"

enum class OpenMode { Read = 0, Write = 1 };

// What a drawing file said beyond what the host understands. Only the file's reader and writer look inside.
struct KdDbFileData {
  virtual ~KdDbFileData() = default;

  // The file data of a whole file may hold a row for each of many objects. A copy of such an object gets this instead:
  // the row on its own, which keeps `whole` alive. `handle` is that of the object that the row was read into.
  virtual std::shared_ptr<const KdDbFileData> rowAlone(std::uint32_t row, std::uint64_t handle,
                                                       const std::shared_ptr<const KdDbFileData>& whole) const;
};

// An object's file data, in one word, since every entity has one: none, file data of its own that copies share, or a
// row of the file data of the database that read it, which lives as long as that database.
class KdDbFileDataRef {
 public:
  KdDbFileDataRef() = default;
  KdDbFileDataRef(std::nullptr_t) {}
  KdDbFileDataRef(std::shared_ptr<const KdDbFileData> data);
  template <class Data>
  requires std::is_convertible_v<Data*, const KdDbFileData*> KdDbFileDataRef(std::shared_ptr<Data> data)
      : KdDbFileDataRef(std::shared_ptr<const KdDbFileData>(std::move(data))) {}
  static KdDbFileDataRef row(std::uint32_t databaseSerial, std::uint32_t row);
  KdDbFileDataRef(const KdDbFileDataRef& other) : bits_(other.bits_) {
    if (isShared()) hold();
  }
  KdDbFileDataRef& operator=(KdDbFileDataRef other) noexcept {
    std::swap(bits_, other.bits_);
    return *this;
  }
  ~KdDbFileDataRef() {
    if (isShared()) release();
  }

  explicit operator bool() const { return bits_ != 0; }
  // Null for a row.
  const KdDbFileData* get() const;
  const std::shared_ptr<const KdDbFileData>& shared() const;
  bool isRow() const { return bits_ & kRowBit; }
  std::uint32_t rowSerial() const { return static_cast<std::uint32_t>(bits_ >> 1); }
  std::uint32_t rowIndex() const { return static_cast<std::uint32_t>(bits_ >> kRowShift); }

  // Rows are equal by their place, the others as shared pointers are.
  bool operator==(const KdDbFileDataRef& other) const;

 private:
  static constexpr std::uint64_t kRowBit = 1;
  static constexpr int kRowShift = 33;
  struct Shared;

  bool isShared() const { return bits_ && !isRow(); }
  void hold() const;
  void release() const;

  std::uint64_t bits_ = 0;  // a Shared*, or a row: its index, the database's serial and kRowBit
};

// The largest row number that a file data reference holds.
inline constexpr std::uint32_t kKdDbLastFileDataRow = (std::uint32_t{1} << 31) - 1;

class KdDbFieldVisitor;
class KdDbObject;
class KdDbStore;

// A block, a dictionary or a table, as the database sees it: it is told when its members come, go and change.
class KdDbOwner {
 public:
  virtual void link(KdDbObject& member) = 0;
  virtual void unlink(KdDbObject& member) = 0;
  virtual void memberChanged(KdDbObject&) {}
  // Of the object whose members these are; 0 for the records of a table, which have no owner.
  virtual std::uint64_t ownerHandle() const = 0;

 protected:
  ~KdDbOwner() = default;
};

class KdDbObject {
 public:
  KdDbObject() = default;
  // A copy takes the object's file data as one that stands alone.
  KdDbObject(const KdDbObject& other) : fileData_(other.sharedFileData()) {}
  KdDbObject& operator=(const KdDbObject& other) {
    fileData_ = other.sharedFileData();
    return *this;
  }
  virtual ~KdDbObject() = default;

  // All null while the object is in no database.
  KdDbObjectId objectId() const { return {place_.serial, place_.handle}; }
  KdDbObjectId ownerId() const {
    return place_.home ? KdDbObjectId(place_.serial, place_.home->ownerHandle()) : KdDbObjectId();
  }
  KdDbDatabase* database() const { return objectId().database(); }

  // Shows every data member to the visitor; undo knows no others. Each class of the host defines it in fields.cpp,
  // which also keeps the class's virtual table out of a plug-in that may be unloaded before its objects end.
  virtual void visitFields(KdDbFieldVisitor& visit);

  const KdDbFileDataRef& fileData() const { return fileData_; }
  void setFileData(KdDbFileDataRef data) { fileData_ = std::move(data); }
  // The file data as a copy of the object takes it: a row becomes one that stands alone.
  KdDbFileDataRef sharedFileData() const;

 private:
  friend class KdDbStore;

  KdDbFileDataRef fileData_;

  // Where the object lives. A copy lives nowhere, and assigning to an object does not move it. Every entity has one,
  // so it is packed: an object is in a block or in a dictionary, never in both.
  struct Place {
    Place() = default;
    Place(const Place&) {}
    Place& operator=(const Place&) { return *this; }
    ~Place() { setEntryName(nullptr); }

    // Null unless the object is in a dictionary.
    const std::string* entryName() const { return isEntry ? name : nullptr; }
    void setEntryName(std::unique_ptr<std::string> text) {
      if (isEntry) delete name;
      isEntry = text != nullptr;
      if (isEntry) name = text.release();
    }

    std::uint64_t handle = 0;
    KdDbOwner* home = nullptr;  // which knows the owner, in the same database
    std::uint64_t order = 0;    // an owner lists its members by this
    union {
      std::uint32_t indexSlot = 0;  // in a block
      std::string* name;            // in a dictionary, while isEntry; owned
    };
    std::uint32_t serial = 0;  // of the database
    std::uint32_t openCount : 29 = 0;
    bool hasWriter : 1 = false;
    bool abandoned : 1 = false;  // nothing owns it any more: it ends when it is closed
    bool isEntry : 1 = false;
  } place_;
};

// KdDbPtr's way into the database.
ErrorStatus kddbOpenObject(KdDbObjectId id, OpenMode mode, bool (*accepts)(const KdDbObject&), KdDbObject*& object);
void kddbCloseObject(KdDbObject& object, OpenMode mode);

// An opened object, closed when the pointer ends. It is empty when the id is null or erased or the object is no T.
//
//   if (KdDbPtr<KdDbLine> line{id, OpenMode::Write}) line->end = point;
//   if (KdDbPtr<const KdDbCurve> curve{id}) length = curve->geometry().length();
//
// What a writer changes is recorded for undo and marks the drawing as changed; a change that leaves an entity unfit to
// be appended is taken back. An object has at most one writer, and any number of readers beside it. One that is erased
// while open stays alive until it is closed.
template <class T>
class KdDbPtr {
 public:
  KdDbPtr() = default;
  explicit KdDbPtr(ErrorStatus failure) : status_(failure) {}
  explicit KdDbPtr(KdDbObjectId id, OpenMode mode = OpenMode::Read) : mode_(mode) {
    constexpr auto accepts = [](const KdDbObject& object) {
      const auto* asT = dynamic_cast<const T*>(&object);
      return asT != nullptr;
    };
    status_ = kddbOpenObject(id, mode, accepts, object_);
  }
  KdDbPtr(KdDbPtr&& other) noexcept { swap(other); }
  KdDbPtr& operator=(KdDbPtr other) noexcept {
    swap(other);
    return *this;
  }
  ~KdDbPtr() {
    if (object_) kddbCloseObject(*object_, mode_);
  }

  ErrorStatus status() const { return status_; }
  explicit operator bool() const { return object_ != nullptr; }
  T* get() const { return static_cast<T*>(object_); }
  T* operator->() const { return get(); }
  T& operator*() const { return *get(); }

 private:
  void swap(KdDbPtr& other) noexcept {
    std::swap(object_, other.object_);
    std::swap(mode_, other.mode_);
    std::swap(status_, other.status_);
  }

  KdDbObject* object_ = nullptr;
  OpenMode mode_ = OpenMode::Read;
  ErrorStatus status_ = ErrorStatus::NullId;
};

// Erases an entity or a dictionary entry. A null or erased id is harmless and gives false.
bool kddbErase(KdDbObjectId id);
