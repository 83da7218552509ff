// The named records of a drawing. Entities refer to them by name, and names ignore case.
#pragma once

#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "korvo/database/name.h"
#include "korvo/database/object.h"

// Colours are indexes: 1 to 255, or one of the last two.
namespace KdColor {
inline constexpr int Red = 1, Yellow = 2, Green = 3, Cyan = 4, Blue = 5, Magenta = 6, White = 7, Grey = 8;
inline constexpr int ByBlock = 0, ByLayer = 256;
}  // namespace KdColor

inline constexpr std::string_view kDefaultLayer = "0";
inline constexpr std::string_view kContinuousLinetype = "CONTINUOUS";
inline constexpr std::string_view kStandardStyle = "Standard";

class KdDbTableRecord : public KdDbObject {
 public:
  std::string name;  // fixed once the record is in a table
};

class KdDbLayerTableRecord final : public KdDbTableRecord {
 public:
  void visitFields(KdDbFieldVisitor& visit) override;

  bool isShown() const { return !off && !frozen; }

  int color = KdColor::White;
  KdDbName linetype{kContinuousLinetype};
  bool off = false, frozen = false, locked = false;
};

class KdDbLinetypeTableRecord final : public KdDbTableRecord {
 public:
  void visitFields(KdDbFieldVisitor& visit) override;

  std::string description;
  std::vector<double> dashes;  // positive: a dash; negative: a gap; 0: a dot. Empty for a continuous line.
};

class KdDbTextStyleTableRecord final : public KdDbTableRecord {
 public:
  void visitFields(KdDbFieldVisitor& visit) override;

  std::string fontFile, bigFontFile;
  double textSize = 0, widthFactor = 1;
};

class KdDbDimStyleTableRecord final : public KdDbTableRecord {
 public:
  void visitFields(KdDbFieldVisitor& visit) override;

  double textHeight = 2.5, textGap = 0.625;
};

class KdDbTableBase {
 public:
  explicit KdDbTableBase(KdDbStore& store);
  ~KdDbTableBase();

  // Null when there is no such record.
  KdDbObjectId idAt(std::string_view name) const;
  // The same for a name as an entity keeps it; after the first look-up it is found by where its text is kept. For the
  // drawing's own thread, which appends the entities.
  KdDbObjectId idAtName(const KdDbName& name) const;
  bool has(std::string_view name) const { return !idAt(name).isNull(); }
  // In the order in which they were added.
  KdDbObjectIdArray ids() const;

 protected:
  KdDbTableRecord* findRecord(std::string_view name) const;
  KdDbObjectId addRecord(std::unique_ptr<KdDbTableRecord> record, std::uint64_t fileHandle);

 private:
  class Records;
  KdDbStore& store_;
  std::unique_ptr<Records> records_;
};

template <class Record>
class KdDbTable final : public KdDbTableBase {
 public:
  using KdDbTableBase::KdDbTableBase;

  // Null when there is no such record. To change one, open its id.
  const Record* find(std::string_view name) const { return static_cast<const Record*>(findRecord(name)); }
  // Null, and the record is dropped, when the name is empty or taken.
  KdDbObjectId add(std::unique_ptr<Record> record, std::uint64_t fileHandle = 0) {
    return addRecord(std::move(record), fileHandle);
  }
  // The record of this name, added with its defaults when missing.
  KdDbObjectId ensure(std::string_view name) {
    if (const auto id = idAt(name)) return id;
    auto record = std::make_unique<Record>();
    record->name = name;
    return add(std::move(record));
  }
  KdDbObjectId ensureName(const KdDbName& name) {
    const auto id = idAtName(name);
    return id ? id : ensure(name);
  }
};
