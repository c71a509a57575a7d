/*
 * Replaces files in one step, reads them within a size limit and moves damaged ones aside. A write
 * fills and syncs a temporary file, optionally links the old file to a backup name, renames the
 * new one into place and then syncs the folder. Errors up to the rename throw, whereas backup and
 * folder sync errors are ignored. Reads report failure in their result instead of throwing for it.
 * An optional fault record is consulted along the write path so tests can make chosen calls fail.
 */
#include "engine/platform/AtomicFile.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <cstring>
#include <new>
#include <stdexcept>
#include <system_error>

namespace engine {

namespace {

[[noreturn]] void Fail(const std::filesystem::path& path, const std::string& what, int err) {
  throw std::runtime_error("could not write " + path.string() + ": " + what + ": " + std::strerror(err));
}

// Counts one system call of a write and says whether the test's fault falls on it (errno set).
class Faults {
public:
  explicit Faults(const WriteFaults* faults) : faults_(faults) {}

  bool Hit(WriteStep step) const {
    if (!faults_) return false;
    // The count is raised before the comparison, so calls number from 1 and a failCall of 0
    // matches none of them. A match on failAt skips the count.
    const bool hit = faults_->failAt == step || ++faults_->calls == faults_->failCall;
    if (hit) errno = faults_->error;
    return hit;
  }
  size_t Chunk(size_t left) const {
    return faults_ && faults_->shortWrite > 0 ? std::min(left, faults_->shortWrite) : left;
  }

private:
  const WriteFaults* faults_;
};

void WriteAll(int fd, std::string_view bytes, const std::filesystem::path& path, const Faults& faults) {
  size_t done = 0;
  // The body runs before the test, so empty content still makes one write call. A short write
  // advances done by what was taken, and the next pass sends the rest.
  do {
    if (faults.Hit(WriteStep::Write)) Fail(path, "write", errno);
    ssize_t n = ::write(fd, bytes.data() + done, faults.Chunk(bytes.size() - done));
    if (n < 0) {
      if (errno == EINTR) continue;
      Fail(path, "write", errno);
    }
    done += static_cast<size_t>(n);
  } while (done < bytes.size());
}

// The rename is done by now; a failed folder sync only loses durability, not the file. Its two
// calls still count as calls of the write, so a test can fail them too.
void SyncFolder(const std::filesystem::path& folder, const Faults& faults) {
  // A bare file name has an empty parent path, so the current folder is synced in its place.
  int fd = faults.Hit(WriteStep::Rename) ? -1 : ::open(folder.empty() ? "." : folder.c_str(), O_RDONLY | O_DIRECTORY);
  if (fd < 0) return;
  if (!faults.Hit(WriteStep::Rename)) ::fsync(fd);
  ::close(fd);
}

bool IsRegularFile(const std::filesystem::path& path) {
  // lstat looks at the name itself, so a symbolic link does not count as a regular file even when
  // it points at one.
  struct stat info {};
  return ::lstat(path.c_str(), &info) == 0 && S_ISREG(info.st_mode);
}

void KeepBackup(const std::filesystem::path& path, const Faults& faults) {
  if (faults.Hit(WriteStep::Backup) || !IsRegularFile(path)) return;
  auto backup = path;
  backup += ".bak";
  // A hard link keeps the old file whole under its backup name while the rename replaces it.
  ::unlink(backup.c_str());
  // Where a hard link cannot be made, the old file is copied. The copy's error goes into ec and is
  // dropped, so the write carries on.
  if (::link(path.c_str(), backup.c_str()) != 0) {
    std::error_code ec;
    std::filesystem::copy_file(path, backup, std::filesystem::copy_options::overwrite_existing, ec);
  }
}

std::string Describe(mode_t mode) {
  if (S_ISDIR(mode)) return "is a folder, not a file";
  if (S_ISFIFO(mode)) return "is a FIFO, not a file";
  if (S_ISCHR(mode) || S_ISBLK(mode)) return "is a device, not a file";
  if (S_ISSOCK(mode)) return "is a socket, not a file";
  return "is not a regular file";
}

}  // namespace

void WriteFileAtomically(const std::filesystem::path& path, std::string_view bytes, bool keepBackup,
                         const WriteFaults* faults) {
  const Faults fault(faults);
  const auto folder = path.parent_path();
  auto temp = path;
  temp += ".tmp";
  // Whatever a crash or someone else left under the temporary name goes; O_EXCL and O_NOFOLLOW
  // then make sure the file written is one this call created.
  ::unlink(temp.c_str());
  int fd = fault.Hit(WriteStep::Open)
               ? -1
               : ::open(temp.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_NOFOLLOW | O_CLOEXEC, 0644);
  if (fd < 0) Fail(path, "open", errno);
  try {
    WriteAll(fd, bytes, path, fault);
    // The data must reach the disk before the rename does; otherwise a crash could leave the new
    // name on incomplete content.
    if (fault.Hit(WriteStep::Sync) || ::fsync(fd) != 0) Fail(path, "sync", errno);
  } catch (...) {
    ::close(fd);
    ::unlink(temp.c_str());
    throw;
  }
  const bool closeFailed = fault.Hit(WriteStep::Close) || ::close(fd) != 0;
  if (closeFailed) {
    // Saved first, because the unlink below may overwrite errno.
    int err = errno;
    ::unlink(temp.c_str());
    Fail(path, "close", err);
  }
  // Left until the new bytes are synced and closed, so an earlier failure leaves the previous
  // backup in place.
  if (keepBackup) KeepBackup(path, fault);
  if (fault.Hit(WriteStep::Rename) || ::rename(temp.c_str(), path.c_str()) != 0) {
    int err = errno;
    ::unlink(temp.c_str());
    Fail(path, "rename", err);
  }
  SyncFolder(folder, fault);
}

FileRead ReadFile(const std::filesystem::path& path, const ReadLimits& limits) {
  FileRead result;
  // O_NONBLOCK lets the open of a FIFO return without waiting for a writer, so the type check
  // below can refuse it.
  const int flags = O_RDONLY | O_NONBLOCK | O_CLOEXEC | (limits.followLinks ? 0 : O_NOFOLLOW);
  const int fd = ::open(path.c_str(), flags);
  if (fd < 0) {
    result.missing = errno == ENOENT;
    result.error = errno == ELOOP ? "is a symbolic link, not a file"
                   : result.missing ? "not found"
                                    : std::string("cannot be opened: ") + std::strerror(errno);
    return result;
  }
  struct stat info {};
  // Examines the opened descriptor rather than the path, so the file checked is the one read even
  // if the name is replaced meanwhile.
  const bool examined = ::fstat(fd, &info) == 0;
  if (!examined || !S_ISREG(info.st_mode)) {
    result.error = examined ? Describe(info.st_mode) : "cannot be examined";
    ::close(fd);
    return result;
  }
  const std::string tooLarge = "is larger than " + std::to_string(limits.maxBytes) + " bytes";
  if (static_cast<uint64_t>(info.st_size) > limits.maxBytes) {
    ::close(fd);
    result.error = tooLarge;
    return result;
  }
  try {
    std::string bytes(static_cast<size_t>(info.st_size), '\0');
    size_t done = 0;
    // The file may grow while it is read; read on to the limit, one byte past it to notice.
    for (;;) {
      // Growing whenever the buffer is full means read is not given zero room, which would look
      // like the end of the file. With a limit of 1048576, a file of just that size gets one spare
      // byte: reading 0 accepts it, reading 1 refuses it. An empty file starts with 4096 bytes, or
      // limit plus one if smaller.
      if (done == bytes.size()) bytes.resize(std::min(limits.maxBytes + 1, std::max<size_t>(bytes.size() * 2, 4096)));
      const ssize_t n = ::read(fd, bytes.data() + done, bytes.size() - done);
      if (n < 0 && errno == EINTR) continue;
      if (n < 0) {
        result.error = std::string("cannot be read: ") + std::strerror(errno);
        break;
      }
      if (n == 0) {
        // Cuts off the unused tail. An empty file yields an empty string, which differs from
        // having no bytes at all.
        bytes.resize(done);
        result.bytes = std::move(bytes);
        break;
      }
      done += static_cast<size_t>(n);
      if (done > limits.maxBytes) {
        result.error = tooLarge;
        break;
      }
    }
  } catch (const std::bad_alloc&) {
    result.bytes.reset();
    result.error = "is too large to hold in memory";
  }
  ::close(fd);
  return result;
}

std::optional<std::string> ReadWholeFile(const std::filesystem::path& path) { return ReadFile(path).bytes; }

bool PathTaken(const std::filesystem::path& path) {
  struct stat info {};
  return ::lstat(path.c_str(), &info) == 0;
}

std::optional<std::filesystem::path> MoveAside(const std::filesystem::path& path, std::string_view suffix) {
  if (!PathTaken(path)) return std::nullopt;
  for (int attempt = 0; attempt < 1000; ++attempt) {
    auto target = path;
    target += ".corrupt-";
    target += std::string(suffix);
    if (attempt > 0) target += "-" + std::to_string(attempt);
    // A rename would replace an existing file, so taken names are passed over: "a.corrupt-S", then
    // "a.corrupt-S-1", up to "-999" before giving up.
    if (PathTaken(target)) continue;
    std::error_code ec;
    std::filesystem::rename(path, target, ec);
    if (ec) return std::nullopt;
    return target;
  }
  return std::nullopt;
}

}  // namespace engine
