#pragma once

#include <compare>
#include <cstdint>
#include <functional>
#include <vector>

class KdDbDatabase;

// Names one object of one database. The handle is kept in the drawing file and never used twice; the database's
// serial number is never used twice while the program runs. So an id may safely outlive its object and its database.
class KdDbObjectId {
 public:
  constexpr KdDbObjectId() = default;
  constexpr KdDbObjectId(std::uint32_t databaseSerial, std::uint64_t handle)
      : handle_(handle), databaseSerial_(handle ? databaseSerial : 0) {}

  bool isNull() const { return handle_ == 0; }
  explicit operator bool() const { return !isNull(); }
  // Whether the object is there: not null, not erased, its database still alive.
  bool isValid() const;

  std::uint64_t handle() const { return handle_; }
  std::uint32_t databaseSerial() const { return databaseSerial_; }
  KdDbDatabase* database() const;

  auto operator<=>(const KdDbObjectId&) const = default;

 private:
  std::uint64_t handle_ = 0;
  std::uint32_t databaseSerial_ = 0;
};

using KdDbObjectIdArray = std::vector<KdDbObjectId>;

template <>
struct std::hash<KdDbObjectId> {
  std::size_t operator()(const KdDbObjectId& id) const { return id.handle(); }
};
