// What other running programs may be doing to a file: holding it open, or having changed it.
#pragma once

#include <sys/types.h>

#include <filesystem>
#include <optional>

// Which version of a file lies on the disk. A replaced file is a new one, even when its size and time are the same.
struct KdFileStamp {
  dev_t device = 0;
  ino_t inode = 0;
  off_t size = 0;
  long long modified = 0;  // nanoseconds
  bool operator==(const KdFileStamp&) const = default;
};

// Empty when the file cannot be looked at, for example because it does not exist.
std::optional<KdFileStamp> kdutFileStamp(const std::filesystem::path& path);

// A claim on a file that every copy of the program honours, for as long as the claim is kept and the process lives:
// the system lets go of it when the process ends, however it ends, so a killed program leaves nothing that blocks.
// Two claims on one file exclude each other, also inside one process.
class KdFileLock {
 public:
  // Unavailable: the file cannot be opened, or its file system keeps no claims.
  enum class Outcome { Taken, HeldElsewhere, Unavailable };

  KdFileLock() = default;
  ~KdFileLock();
  KdFileLock(KdFileLock&& other) noexcept;
  KdFileLock& operator=(KdFileLock&& other) noexcept;

  // Gives up the claim held before, then claims the file.
  Outcome take(const std::filesystem::path& path);
  void release();
  bool isTaken() const { return descriptor_ >= 0; }

 private:
  int descriptor_ = -1;
};

// Whether another claim on the file is held now.
bool kdutIsFileLocked(const std::filesystem::path& path);
