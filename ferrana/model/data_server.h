// A data server holds one entry of the data dictionary open for the length of an operation:
//
//   CPlaneDataSvr plane(OpenMode::Write);
//   if (!plane) return;  // it has printed why
//   plane->routes ...
#pragma once

#include <memory>
#include <string_view>

#include "ferrana/model/data_dictionary.h"
#include "ferrana/model/plane_config.h"
#include "ferrana/model/plane_data.h"

enum class IfMissing { Fail, Create };

// An entry's name, and the tags that its server prints after "TQTD_ERR_:". An empty tag prints nothing.
struct ServedEntry {
  std::string_view name;
  std::string_view cannotAdd, cannotOpen, nothingHeld;
};

void PrintDataError(std::string_view tag);
void WarnOfForeignData(std::string_view entryName);

// An entry of a foreign class, such as the proxy of a newer version's data, is never touched. It is read as a temporary
// object with the defaults, and is not served for writing at all: what a command changed there would be lost, and what
// it drew for it would stay in the drawing with no record to erase it.
template <class Object>
class CDataSvr {
 public:
  explicit operator bool() const { return get() != nullptr; }
  Object* get() const { return temporary_ ? temporary_.get() : opened_.get(); }
  Object* operator->() const { return get(); }
  Object& operator*() const { return *get(); }

 protected:
  // A missing entry is created as Object(arguments...).
  CDataSvr(const ServedEntry& entry, OpenMode mode, KdDbDatabase* database, IfMissing ifMissing,
           const auto&... arguments) {
    if (ifMissing == IfMissing::Create && !FindDataEntry(entry.name, database) &&
        !AddDataEntry(entry.name, std::make_unique<Object>(arguments...), database))
      PrintDataError(entry.cannotAdd);

    opened_ = OpenDataEntry<Object>(entry.name, mode, database);
    if (opened_.status() == ErrorStatus::WrongClass) {
      if (mode == OpenMode::Write)
        WarnOfForeignData(entry.name);
      else
        temporary_ = std::make_unique<Object>();
    } else if (!opened_) {
      PrintDataError(entry.cannotOpen);
      PrintDataError(entry.nothingHeld);
    }
  }

 private:
  KdDbPtr<Object> opened_;
  std::unique_ptr<Object> temporary_;
};

class CPlaneDataSvr : public CDataSvr<CPlaneData> {
 public:
  explicit CPlaneDataSvr(OpenMode mode, KdDbDatabase* database = nullptr, IfMissing ifMissing = IfMissing::Fail);
};

class CPlaneConfigSvr : public CDataSvr<CPlaneConfig> {
 public:
  explicit CPlaneConfigSvr(OpenMode mode, KdDbDatabase* database = nullptr, IfMissing ifMissing = IfMissing::Fail);
};

// Turns the working drawing into a plan, unless it holds data already.
void EnsurePlaneData();
