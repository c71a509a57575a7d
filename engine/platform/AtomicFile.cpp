#include "engine/platform/AtomicFile.h"

#include <fcntl.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>
#include <fstream>
#include <sstream>
#include <stdexcept>
#include <system_error>

namespace engine {

namespace {

[[noreturn]] void Fail(const std::filesystem::path& path, const std::string& what, int err) {
  throw std::runtime_error("could not write " + path.string() + ": " + what + ": " + std::strerror(err));
}

void WriteAll(int fd, std::string_view bytes, const std::filesystem::path& path) {
  size_t done = 0;
  while (done < bytes.size()) {
    ssize_t n = ::write(fd, bytes.data() + done, bytes.size() - done);
    if (n < 0) {
      if (errno == EINTR) continue;
      Fail(path, "write", errno);
    }
    done += static_cast<size_t>(n);
  }
}

void SyncFolder(const std::filesystem::path& folder) {
  int fd = ::open(folder.empty() ? "." : folder.c_str(), O_RDONLY | O_DIRECTORY);
  if (fd < 0) return;
  ::fsync(fd);
  ::close(fd);
}

}  // namespace

void WriteFileAtomically(const std::filesystem::path& path, std::string_view bytes, bool keepBackup,
                         const WriteFaults* faults) {
  auto injected = [faults](WriteStep step) {
    if (!faults || faults->failAt != step) return false;
    errno = EIO;
    return true;
  };
  const auto folder = path.parent_path();
  auto temp = path;
  temp += ".tmp";
  int fd = injected(WriteStep::Open) ? -1 : ::open(temp.c_str(), O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC, 0644);
  if (fd < 0) Fail(path, "open", errno);
  try {
    if (injected(WriteStep::Write)) Fail(path, "write", errno);
    WriteAll(fd, bytes, path);
    if (injected(WriteStep::Sync) || ::fsync(fd) != 0) Fail(path, "sync", errno);
  } catch (...) {
    ::close(fd);
    ::unlink(temp.c_str());
    throw;
  }
  const bool closeFailed = ::close(fd) != 0;
  if (closeFailed || injected(WriteStep::Close)) {
    int err = errno;
    ::unlink(temp.c_str());
    Fail(path, "close", err);
  }
  if (keepBackup && !injected(WriteStep::Backup) && std::filesystem::exists(path)) {
    auto backup = path;
    backup += ".bak";
    // A hard link keeps the old file whole under its backup name while the rename replaces it.
    ::unlink(backup.c_str());
    if (::link(path.c_str(), backup.c_str()) != 0) {
      std::error_code ec;
      std::filesystem::copy_file(path, backup, std::filesystem::copy_options::overwrite_existing, ec);
    }
  }
  if (injected(WriteStep::Rename) || ::rename(temp.c_str(), path.c_str()) != 0) {
    int err = errno;
    ::unlink(temp.c_str());
    Fail(path, "rename", err);
  }
  SyncFolder(folder);
}

std::optional<std::string> ReadWholeFile(const std::filesystem::path& path) {
  std::ifstream in(path, std::ios::binary);
  if (!in) return std::nullopt;
  std::ostringstream out;
  out << in.rdbuf();
  if (in.bad()) return std::nullopt;
  return out.str();
}

std::optional<std::filesystem::path> MoveAside(const std::filesystem::path& path, std::string_view suffix) {
  std::error_code ec;
  if (!std::filesystem::exists(path, ec)) return std::nullopt;
  for (int attempt = 0; attempt < 1000; ++attempt) {
    auto target = path;
    target += ".corrupt-";
    target += std::string(suffix);
    if (attempt > 0) target += "-" + std::to_string(attempt);
    if (std::filesystem::exists(target, ec)) continue;
    std::filesystem::rename(path, target, ec);
    if (ec) return std::nullopt;
    return target;
  }
  return std::nullopt;
}

}  // namespace engine
