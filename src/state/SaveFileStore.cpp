#include "src/state/SaveFileStore.h"

#include <exception>
#include <stdexcept>
#include <system_error>
#include <utility>

#include "engine/platform/AsideSuffix.h"
#include "engine/platform/AtomicFile.h"
#include "src/state/ObjectStreamString.h"

namespace {

std::filesystem::path WithSuffix(std::filesystem::path path, const char* suffix) {
  path += suffix;
  return path;
}

}  // namespace

SaveFileStore::SaveFileStore(const std::filesystem::path& folder, engine::Log& log)
    : log_(log), dataPath_(folder / kFileName), backupPath_(WithSuffix(dataPath_, ".bak")) {}

std::string SaveFileStore::Encode(const GameData& record) {
  return ObjectStreamString::Write(SerializeGameData(record));
}

GameData SaveFileStore::Decode(std::string_view bytes) {
  return DeserializeGameData(ObjectStreamString::Read(bytes));
}

std::optional<GameData> SaveFileStore::Load() {
  if (auto save = ReadSave(dataPath_)) return std::move(save->record);
  auto backup = ReadSave(backupPath_);
  if (!backup) return std::nullopt;
  log_.Warning("Loaded the previous save from " + backupPath_.filename().string());
  RestoreFromBackup(backup->bytes);
  return std::move(backup->record);
}

void SaveFileStore::Save(const GameData& record) {
  engine::WriteFileAtomically(dataPath_, Encode(record), true);
}

std::optional<SaveFileStore::Loaded> SaveFileStore::ReadSave(const std::filesystem::path& path) {
  std::error_code ec;
  if (!std::filesystem::exists(path, ec)) return std::nullopt;
  try {
    auto bytes = engine::ReadWholeFile(path);
    if (!bytes) throw std::runtime_error("could not read " + path.filename().string());
    GameData record = Decode(*bytes);
    return Loaded{std::move(*bytes), std::move(record)};
  } catch (const std::exception& e) {
    log_.Error(e.what());
    PutAside(path);
    return std::nullopt;
  }
}

// Renaming keeps the unreadable bytes for a later look and stops the next save's backup step from
// replacing a good backup with them.
void SaveFileStore::PutAside(const std::filesystem::path& path) {
  const std::string name = path.filename().string();
  if (const auto moved = engine::MoveAside(path, engine::AsideSuffix())) {
    log_.Warning("Moved the unreadable save file " + name + " aside as " + moved->filename().string());
  } else {
    log_.Error("Could not move the unreadable save file " + name + " aside");
  }
}

void SaveFileStore::RestoreFromBackup(const std::string& bytes) {
  std::error_code ec;
  // A damaged save that could not be moved aside is still in place; leave it rather than overwrite it.
  if (std::filesystem::exists(dataPath_, ec)) return;
  try {
    engine::WriteFileAtomically(dataPath_, bytes, false);
  } catch (const std::exception& e) {
    log_.Warning(std::string("Could not restore the save from its backup: ") + e.what());
  }
}
