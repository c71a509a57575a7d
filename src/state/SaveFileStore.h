#pragma once

#include <filesystem>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "engine/core/Log.h"
#include "engine/platform/AtomicFile.h"
#include "src/state/GameData.h"

/// Reads and writes the progress record's save file "data.dat" in the app's private data folder:
/// the record's JSON text wrapped in the single-string object stream (ObjectStreamString).
///
/// Saving is crash-safe: the new bytes go to a temporary file that is synced and renamed over the
/// save, so the save on disk is always a whole one, and the save it replaces is kept as
/// "data.dat.bak". Loading never loses what the player earned: a save that cannot be read is
/// logged with the failure's message and moved aside (renamed, never overwritten), and the backup
/// is tried next. A good backup is copied back as "data.dat" and its record returned; only when
/// neither file gives a record is there "no save", and the caller starts a fresh record.
class SaveFileStore {
public:
  /// The store for the save file in folder.
  SaveFileStore(const std::filesystem::path& folder, engine::Log& log);

  /// The save file's name in the data folder.
  static constexpr const char* kFileName = "data.dat";

  /// Full path of the save file.
  const std::filesystem::path& DataPath() const { return dataPath_; }
  /// Full path of the backup of the previous save.
  const std::filesystem::path& BackupPath() const { return backupPath_; }

  /// The saved record, from the save file or else its backup; empty when there is no save.
  /// A save that reads but lacks keys every save holds (a damaged key name reads as a missing key,
  /// which would quietly give its default) counts as damaged when the backup is whole: it is moved
  /// aside like an unreadable one and the backup taken. Without a whole backup it is taken as it
  /// reads, the missing keys at their defaults, with a warning naming them.
  std::optional<GameData> Load();
  /// Writes record as the save file, keeping the previous save as the backup. Throws
  /// std::runtime_error when the write fails; the previous save is then left as it was.
  void Save(const GameData& record);
  /// Makes the following saves fail as faults says (nullptr for none); for tests of the disk
  /// refusing a write. faults must outlive the saves.
  void SetWriteFaults(const engine::WriteFaults* faults) { faults_ = faults; }

  /// The save file's bytes for record.
  static std::string Encode(const GameData& record);
  /// The record in a save file's bytes; throws, with a message saying what is wrong, when the bytes
  /// do not hold one.
  static GameData Decode(std::string_view bytes);

private:
  struct Loaded {
    std::string bytes;
    GameData record;
    std::vector<std::string> missingKeys;  ///< keys every save holds that this one lacks
  };

  static GameData Decode(std::string_view bytes, std::vector<std::string>& missingKeys);

  std::optional<Loaded> ReadSave(const std::filesystem::path& path);
  void PutAside(const std::filesystem::path& path);
  void RestoreFromBackup(const std::string& bytes);

  engine::Log& log_;
  const engine::WriteFaults* faults_ = nullptr;
  std::filesystem::path dataPath_;
  std::filesystem::path backupPath_;
};
