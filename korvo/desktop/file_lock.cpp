/*
 * Tells versions of a file apart through stat, and claims a file through flock. A claim is an open
 * descriptor with an exclusive lock on it, and -1 stands for none. Taking sets the descriptor,
 * releasing closes it and so ends the lock, and a move leaves -1 behind so that one object owns
 * it. The check for a lock tries to take a claim of its own.
 */
#include "korvo/desktop/file_lock.h"

#include <fcntl.h>
#include <sys/file.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <utility>

std::optional<KdFileStamp> kdutFileStamp(const std::filesystem::path& path) {
  struct stat status = {};
  if (stat(path.c_str(), &status) != 0) return std::nullopt;
  return KdFileStamp{status.st_dev, status.st_ino, status.st_size,
                     static_cast<long long>(status.st_mtim.tv_sec) * 1'000'000'000 + status.st_mtim.tv_nsec};
}

KdFileLock::~KdFileLock() { release(); }

KdFileLock::KdFileLock(KdFileLock&& other) noexcept : descriptor_(std::exchange(other.descriptor_, -1)) {}

KdFileLock& KdFileLock::operator=(KdFileLock&& other) noexcept {
  if (this != &other) {
    release();
    descriptor_ = std::exchange(other.descriptor_, -1);
  }
  return *this;
}

KdFileLock::Outcome KdFileLock::take(const std::filesystem::path& path) {
  release();
  // Not inherited, or a viewer started from here would keep the claim after the drawing was closed.
  const int descriptor = open(path.c_str(), O_RDONLY | O_NONBLOCK | O_CLOEXEC);
  if (descriptor < 0) return Outcome::Unavailable;
  int locked = 0;
  do {
    locked = flock(descriptor, LOCK_EX | LOCK_NB);
  } while (locked != 0 && errno == EINTR);
  if (locked != 0) {
    // The close below may change errno, so the reason is read first.
    const bool held = errno == EWOULDBLOCK;
    close(descriptor);
    // A file system without locks cannot tell, and must not make every drawing read-only.
    return held ? Outcome::HeldElsewhere : Outcome::Unavailable;
  }
  descriptor_ = descriptor;
  return Outcome::Taken;
}

void KdFileLock::release() {
  if (descriptor_ >= 0) close(std::exchange(descriptor_, -1));
}

// A free file is claimed for a moment, until the probe is destroyed. One that cannot be opened
// counts as not locked.
bool kdutIsFileLocked(const std::filesystem::path& path) {
  KdFileLock probe;
  return probe.take(path) == KdFileLock::Outcome::HeldElsewhere;
}
