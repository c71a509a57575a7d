#pragma once

#include <filesystem>
#include <optional>
#include <string>
#include <string_view>

namespace engine {

/// The steps of a crash-safe write, in order.
enum class WriteStep { Open, Write, Sync, Close, Backup, Rename };

/// Makes one step of a write fail as if the disk had refused it; for tests of what is left behind.
struct WriteFaults {
  std::optional<WriteStep> failAt;
};

/// Crash-safe whole-file writes: the new bytes go to a temporary file in the same folder, are
/// flushed and synced, and are then renamed over the target, so a reader only ever sees the old
/// file or the new one. With keepBackup the previous file is kept as "<name>.bak" first.
/// Throws std::runtime_error (naming the file and the reason) when the write fails; the previous
/// file is then left as it was.
/// A failed backup does not stop the write: the new file still replaces the old one.
void WriteFileAtomically(const std::filesystem::path& path, std::string_view bytes, bool keepBackup,
                         const WriteFaults* faults = nullptr);

/// Reads a whole file; empty when the file does not exist or cannot be opened.
std::optional<std::string> ReadWholeFile(const std::filesystem::path& path);

/// Moves a damaged file aside as "<name>.corrupt-<suffix>" (never overwriting an earlier one)
/// and returns the new path; empty when there was nothing to move or the move failed.
std::optional<std::filesystem::path> MoveAside(const std::filesystem::path& path, std::string_view suffix);

}  // namespace engine
