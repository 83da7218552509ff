// Reading a whole file, and replacing one so that no failure can leave it half written.
#include "korvo/desktop/files.h"

#include <fcntl.h>
#include <fmt/format.h>
#include <sys/file.h>
#include <sys/stat.h>
#include <unistd.h>

#include <array>
#include <cerrno>
#include <csignal>
#include <cstring>
#include <random>
#include <regex>
#include <streambuf>
#include <system_error>
#include <thread>

namespace fs = std::filesystem;

namespace {

std::string reasonOf(int error) {
  switch (error) {
    case ENOENT:
    case ENOTDIR: return "文件或文件夹不存在";
    case EACCES:
    case EPERM:
    case EROFS: return "文件为只读或没有权限";
    case ENOSPC:
    case EDQUOT: return "磁盘空间不足";
    case EFBIG: return "文件过大";
    case EINVAL: return "不是普通文件";
    default: return std::generic_category().message(error);
  }
}

KdFailure cannot(std::string_view verb, const fs::path& path, int error) {
  return {fmt::format("无法{} {}：{}", verb, path.string(), reasonOf(error))};
}

// The functions below return an errno value, 0 for success.
int errorOf(int returned) { return returned < 0 ? errno : 0; }

class Descriptor {
 public:
  Descriptor(const fs::path& path, int flags, mode_t mode = 0)
      : number_(open(path.c_str(), flags | O_CLOEXEC, mode)), error_(errorOf(number_)) {}
  ~Descriptor() {
    if (!error_) close(number_);
  }
  Descriptor(const Descriptor&) = delete;
  Descriptor& operator=(const Descriptor&) = delete;

  int number() const { return number_; }
  int error() const { return error_; }

 private:
  int number_, error_;
};

// A new file that is removed again unless it was renamed. Its lock tells others that it is being written, also on
// another machine that shares the folder.
struct TemporaryFile {
  TemporaryFile(const fs::path& folder, mode_t mode)
      : path(folder / fmt::format(".korvo-{}-{:08x}.tmp", getpid(), std::random_device()())),
        file(path, O_WRONLY | O_CREAT | O_EXCL, mode) {
    if (!file.error()) flock(file.number(), LOCK_EX | LOCK_NB);
  }
  ~TemporaryFile() {
    if (!file.error()) unlink(path.c_str());
  }

  fs::path path;
  Descriptor file;
};

int readAll(const fs::path& path, std::string& bytes) {
  // Without O_NONBLOCK, opening a named pipe would wait for ever.
  const Descriptor file(path, O_RDONLY | O_NONBLOCK);
  struct stat status = {};
  if (const int error = file.error() ? file.error() : errorOf(fstat(file.number(), &status))) return error;
  if (!S_ISREG(status.st_mode)) return EINVAL;

  std::array<char, 1 << 16> buffer;
  bytes.reserve(status.st_size);
  while (const ssize_t count = read(file.number(), buffer.data(), buffer.size())) {
    if (count < 0 && errno != EINTR) return errno;
    if (count > 0) bytes.append(buffer.data(), count);
  }
  return 0;
}

// Also a link whose target does not exist yet.
fs::path followLinks(fs::path path) {
  constexpr int kMostLinks = 40;
  std::error_code error;
  path = fs::absolute(path, error);
  for (int i = 0; i < kMostLinks && fs::is_symlink(path, error); ++i)
    path = path.parent_path() / fs::read_symlink(path, error);
  return path;
}

int checkWritable(const fs::path& target, const struct stat& status) {
  if (!S_ISREG(status.st_mode)) return EINVAL;
  if (!(status.st_mode & (S_IWUSR | S_IWGRP | S_IWOTH))) return EACCES;
  return errorOf(access(target.c_str(), W_OK));
}

// Writes straight to a file in large writes, and has the disk start on each stretch as soon as it is written, so that
// the flush at the end waits for little more than the last stretch: it waited some 80 ms for a drawing of 53 MB.
class FileWriter final : public std::streambuf {
 public:
  explicit FileWriter(int file) : file_(file) { setp(buffer_.data(), buffer_.data() + buffer_.size()); }

  // The errno value of the first write that failed, once all is written; 0 for none.
  int finish() {
    drain();
    return error_;
  }

 protected:
  int_type overflow(int_type c) override {
    if (!drain()) return traits_type::eof();
    if (traits_type::eq_int_type(c, traits_type::eof())) return traits_type::not_eof(c);
    *pptr() = traits_type::to_char_type(c);
    pbump(1);
    return c;
  }

  std::streamsize xsputn(const char* bytes, std::streamsize count) override {
    if (count <= epptr() - pptr()) {
      std::memcpy(pptr(), bytes, count);
      pbump(static_cast<int>(count));
      return count;
    }
    return drain() && put(bytes, count) ? count : 0;
  }

  int sync() override { return drain() ? 0 : -1; }

 private:
  static constexpr std::size_t kStretch = std::size_t{4} << 20;

  bool drain() {
    const bool ok = put(pbase(), pptr() - pbase());
    setp(buffer_.data(), buffer_.data() + buffer_.size());
    return ok;
  }

  bool put(const char* bytes, std::size_t count) {
    while (count && !error_) {
      const ssize_t written = ::write(file_, bytes, std::min(count, kStretch - (written_ - started_)));
      if (written <= 0) {
        if (written == 0 || errno != EINTR) error_ = written == 0 ? EIO : errno;
        continue;
      }
      bytes += written;
      count -= written;
      written_ += written;
      if (written_ - started_ >= kStretch) startWriteBack();
    }
    return !error_;
  }

  // Only starts it: whether the file reached the disk is the flush's to say.
  void startWriteBack() {
    sync_file_range(file_, static_cast<off_t>(started_), static_cast<off_t>(written_ - started_),
                    SYNC_FILE_RANGE_WRITE);
    started_ = written_;
  }

  int file_, error_ = 0;
  std::size_t written_ = 0, started_ = 0;  // where the disk was last asked to start
  std::array<char, 1 << 16> buffer_;
};

// The same for a writer that writes each part at its place: the disk starts on each stretch of parts that follow each
// other, and on what came before a part that does not.
class PlacedWriter final : public KdFileOut {
 public:
  explicit PlacedWriter(int file) : file_(file) {}

  void write(std::uint64_t offset, std::string_view bytes) override {
    if (offset != end_) {
      startWriteBack();
      started_ = end_ = offset;
    }
    for (; !bytes.empty() && !error_;) {
      const ssize_t written = pwrite(file_, bytes.data(), bytes.size(), static_cast<off_t>(end_));
      if (written <= 0) {
        if (written == 0 || errno != EINTR) error_ = written == 0 ? EIO : errno;
        continue;
      }
      bytes.remove_prefix(written);
      end_ += written;
      if (end_ - started_ >= kStretch) startWriteBack();
    }
  }

  void truncate(std::uint64_t size) override {
    if (!error_) error_ = errorOf(ftruncate(file_, static_cast<off_t>(size)));
  }

  int error() const { return error_; }

 private:
  static constexpr std::uint64_t kStretch = std::uint64_t{4} << 20;

  void startWriteBack() {
    if (end_ > started_)
      sync_file_range(file_, static_cast<off_t>(started_), static_cast<off_t>(end_ - started_), SYNC_FILE_RANGE_WRITE);
    started_ = end_;
  }

  int file_, error_ = 0;
  std::uint64_t end_ = 0, started_ = 0;  // of the parts written one after the other, and where the disk last started
};

// Fills the temporary file with what a writer writes, and flushes it; an errno value, 0 for success.
using Filler = std::function<int(int file)>;

int fillWith(const std::function<void(std::ostream&)>& write, int file) {
  FileWriter writer(file);
  std::ostream stream(&writer);
  stream.imbue(std::locale::classic());
  write(stream);
  if (const int error = writer.finish()) return error;
  return stream ? 0 : EIO;
}

int fillWith(const std::function<void(KdFileOut&)>& write, int file) {
  PlacedWriter writer(file);
  write(writer);
  return writer.error();
}

int fill(const TemporaryFile& temporary, const Filler& filler) {
  if (temporary.file.error()) return temporary.file.error();
  if (const int error = filler(temporary.file.number())) return error;
  return errorOf(fsync(temporary.file.number()));
}

// As far as the file system and the user's rights allow.
void keepOwnerAndPermissions(const Descriptor& file, const struct stat& old) {
  if (fchown(file.number(), old.st_uid, old.st_gid) != 0) std::ignore = fchown(file.number(), -1, old.st_gid);
  fchmod(file.number(), old.st_mode & ACCESSPERMS);
}

// Whether a temporary file was left by a process that no longer runs, and nobody writes it.
bool isLeftover(const fs::path& path) {
  static const std::regex kName(R"(\.korvo-([0-9]{1,9})-[0-9a-f]{8}\.tmp)");
  std::smatch match;
  const std::string name = path.filename().string();
  if (!std::regex_match(name, match, kName)) return false;
  const pid_t writer = std::stoi(match[1]);
  if (writer == getpid() || kill(writer, 0) == 0 || errno != ESRCH) return false;
  const Descriptor file(path, O_RDONLY | O_NOFOLLOW | O_NONBLOCK);
  struct stat status = {};
  return !file.error() && fstat(file.number(), &status) == 0 && S_ISREG(status.st_mode) &&
         flock(file.number(), LOCK_EX | LOCK_NB) == 0;
}

// The file that a rename replaces is held open until it is gone from its folder, and let go on another thread: freeing
// the blocks of a file of 53 MB took 30 ms, which would otherwise be spent in the rename itself.
class OldFile {
 public:
  OldFile(const fs::path& path, bool missing)
      : file_(missing ? -1 : open(path.c_str(), O_RDONLY | O_NONBLOCK | O_CLOEXEC)) {}
  ~OldFile() {
    if (file_ < 0) return;
    try {
      std::thread([file = file_] { close(file); }).detach();
    } catch (const std::system_error&) {
      close(file_);
    }
  }
  OldFile(const OldFile&) = delete;
  OldFile& operator=(const OldFile&) = delete;

 private:
  int file_;
};

int replace(const fs::path& target, const Filler& write) {
  kdutRemoveLeftovers(target.parent_path());
  struct stat old = {};
  const int missing = errorOf(stat(target.c_str(), &old));
  if (const int error = missing ? missing : checkWritable(target, old); error && error != ENOENT) return error;

  const TemporaryFile temporary(target.parent_path(), missing ? DEFFILEMODE : S_IRUSR | S_IWUSR);
  if (const int error = fill(temporary, write)) return error;
  if (!missing) keepOwnerAndPermissions(temporary.file, old);
  flock(temporary.file.number(), LOCK_UN);
  OldFile replaced(target, missing);
  if (const int error = errorOf(rename(temporary.path.c_str(), target.c_str()))) return error;

  // The new name is on the disk only once the folder is. Not every file system can flush one.
  fsync(Descriptor(target.parent_path(), O_RDONLY | O_DIRECTORY).number());
  return 0;
}

fs::path resolved(const fs::path& path) {
  std::error_code error;
  const fs::path absolute = followLinks(path), canonical = fs::weakly_canonical(absolute, error);
  return (error ? absolute.lexically_normal() : canonical) / "";
}

}  // namespace

KdResult<std::string> kdutReadFile(const fs::path& path) {
  std::string bytes;
  if (const int error = readAll(path, bytes)) return cannot("读取", path, error);
  return bytes;
}

KdResult<> kdutReplaceFile(const fs::path& path, const std::function<void(std::ostream&)>& write) {
  if (const int error = replace(followLinks(path), [&](int file) { return fillWith(write, file); }))
    return cannot("写入", path, error);
  return {};
}

KdResult<> kdutReplaceFileLaidOut(const fs::path& path, const std::function<void(KdFileOut&)>& write) {
  if (const int error = replace(followLinks(path), [&](int file) { return fillWith(write, file); }))
    return cannot("写入", path, error);
  return {};
}

void kdutRemoveLeftovers(const fs::path& folder) {
  std::error_code error;
  for (fs::directory_iterator entry(folder.empty() ? "." : folder, error), end; !error && entry != end;
       entry.increment(error))
    if (isLeftover(entry->path())) unlink(entry->path().c_str());
}

KdResult<> kdutReplaceFile(const fs::path& path, std::string_view bytes) {
  return kdutReplaceFile(path, [bytes](std::ostream& stream) { stream << bytes; });
}

bool kdutSamePath(const fs::path& a, const fs::path& b) {
  std::error_code error;
  return fs::equivalent(a, b, error) || resolved(a) == resolved(b);
}
