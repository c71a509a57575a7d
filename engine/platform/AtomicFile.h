#pragma once

#include <cerrno>
#include <cstddef>
#include <filesystem>
#include <optional>
#include <string>
#include <string_view>

namespace engine {

/// The steps of a crash-safe write, in order.
enum class WriteStep { Open, Write, Sync, Close, Backup, Rename };

/// Makes part of a write fail as if the disk had refused it; for tests of what is left behind.
/// failAt fails one step; failCall fails the n-th system call of the write (from 1: the open,
/// each write, the sync, the close, the backup link, the rename, the folder's open and sync), with
/// error as its errno. shortWrite makes every write take at most that many bytes. calls counts the
/// calls made, so a test can walk failCall through all of them.
struct WriteFaults {
  std::optional<WriteStep> failAt;
  int failCall = 0;
  int error = EIO;
  size_t shortWrite = 0;
  mutable int calls = 0;
};

/// Crash-safe whole-file writes: the new bytes go to a temporary file in the same folder, are
/// flushed and synced, and are then renamed over the target, so a reader only ever sees the old
/// file or the new one. With keepBackup the previous file is kept as "<name>.bak" first.
/// The temporary file is always made anew (a file, link or FIFO already under its name is removed
/// first and never followed), so nothing outside the folder can be written through it.
/// Throws std::runtime_error (naming the file and the reason) when the write fails; the previous
/// file is then left as it was.
/// A failed backup does not stop the write: the new file still replaces the old one. Only a
/// regular file is kept as the backup.
void WriteFileAtomically(const std::filesystem::path& path, std::string_view bytes, bool keepBackup,
                         const WriteFaults* faults = nullptr);

/// How a whole-file read treats what it finds under the name.
struct ReadLimits {
  /// Largest file read; a larger one is refused rather than filling memory.
  size_t maxBytes = 16 * 1024 * 1024;
  /// Whether a symbolic link is followed. Files in the data folder are not: a link there is
  /// refused, so the game never reads or keeps what it points at.
  bool followLinks = true;
};

/// The limits for the small files the game keeps in its data folder (save, preferences, device id):
/// links are not followed and a file past 1 MiB is refused.
inline ReadLimits DataFileLimits() { return ReadLimits{1024 * 1024, false}; }

/// A whole-file read: the bytes, or why there are none.
struct FileRead {
  std::optional<std::string> bytes;
  std::string error;  ///< "not found", "is a FIFO, device or folder, not a file", ...
  bool missing = false;  ///< nothing at all is under the name
};

/// Reads a whole regular file without ever blocking: a FIFO, a device or a folder under the name
/// is refused at once, as is a file larger than the limit.
FileRead ReadFile(const std::filesystem::path& path, const ReadLimits& limits = {});

/// Reads a whole regular file as ReadFile does; empty when it does not exist or cannot be read.
std::optional<std::string> ReadWholeFile(const std::filesystem::path& path);

/// Whether anything at all (a file, folder, link, even a broken or looping one) has the name.
bool PathTaken(const std::filesystem::path& path);

/// Moves a damaged file aside as "<name>.corrupt-<suffix>" (never overwriting an earlier one)
/// and returns the new path; empty when there was nothing to move or the move failed. A link is
/// moved itself, not what it points at.
std::optional<std::filesystem::path> MoveAside(const std::filesystem::path& path, std::string_view suffix);

}  // namespace engine
