/*
 * Turns the progress record into save bytes and back, and chooses between the save and its backup
 * at load time. Load turns to the backup only when the save is absent, unreadable or short of
 * keys, and ReadSave moves an unreadable file aside as it fails. A damaged save has to leave its
 * path before RestoreFromBackup runs, because that step gives up while the path is taken.
 */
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
  // += adds the suffix to the name itself, giving data.dat.bak; the / operator would make it a
  // path component below data.dat.
  path += suffix;
  return path;
}

}  // namespace

// backupPath_ is derived from dataPath_, so dataPath_ must stay declared before it in the class.
SaveFileStore::SaveFileStore(const std::filesystem::path& folder, engine::Log& log)
    : log_(log), dataPath_(folder / kFileName), backupPath_(WithSuffix(dataPath_, ".bak")) {}

std::string SaveFileStore::Encode(const GameData& record) {
  return ObjectStreamString::Write(SerializeGameData(record));
}

GameData SaveFileStore::Decode(std::string_view bytes) {
  std::vector<std::string> missingKeys;
  return Decode(bytes, missingKeys);
}

GameData SaveFileStore::Decode(std::string_view bytes, std::vector<std::string>& missingKeys) {
  const auto json = nlohmann::ordered_json::parse(ObjectStreamString::Read(bytes));
  GameData record = json.get<GameData>();
  // Checked against the JSON, because the finished record cannot show whether a value was read or
  // is a default.
  missingKeys = MissingGameDataKeys(json);
  return record;
}

std::optional<GameData> SaveFileStore::Load() {
  auto save = ReadSave(dataPath_);
  if (save && save->missingKeys.empty()) return std::move(save->record);
  std::string missing;
  if (save) {
    for (const auto& key : save->missingKeys) missing += (missing.empty() ? "" : ", ") + key;
    missing = dataPath_.filename().string() + " lacks " + missing;
  }
  // The backup is only read when the save is in doubt: an unreadable backup is set aside.
  auto backup = ReadSave(backupPath_);
  // An incomplete save is preferred to a backup that is absent, unreadable or incomplete as well,
  // and it stays in place.
  if (save && !(backup && backup->missingKeys.empty())) {
    log_.Warning(missing + "; no whole backup, so those take their defaults");
    return std::move(save->record);
  }
  if (save) {
    log_.Error(missing + ", which every save holds: it is damaged");
    PutAside(dataPath_);
  }
  if (!backup) return std::nullopt;
  log_.Warning("Loaded the previous save from " + backupPath_.filename().string());
  // The backup's original bytes are written, not a new encoding. A failed restore is only logged,
  // and the record is still returned.
  RestoreFromBackup(backup->bytes);
  return std::move(backup->record);
}

void SaveFileStore::Save(const GameData& record) {
  // Encode finishes before the write begins, so a record that cannot be encoded throws with the
  // disk untouched.
  engine::WriteFileAtomically(dataPath_, Encode(record), true, faults_);
}

std::optional<SaveFileStore::Loaded> SaveFileStore::ReadSave(const std::filesystem::path& path) {
  if (!engine::PathTaken(path)) return std::nullopt;
  try {
    auto read = engine::ReadFile(path, engine::DataFileLimits());
    if (!read.bytes) throw std::runtime_error("could not read " + path.filename().string() + ": it " + read.error);
    std::vector<std::string> missingKeys;
    GameData record = Decode(*read.bytes, missingKeys);
    // The bytes may be moved out only now, after Decode has read them.
    return Loaded{std::move(*read.bytes), std::move(record), std::move(missingKeys)};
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
  // A damaged save that could not be moved aside is still in place; leave it rather than overwrite it.
  if (engine::PathTaken(dataPath_)) return;
  try {
    engine::WriteFileAtomically(dataPath_, bytes, false);
  } catch (const std::exception& e) {
    log_.Warning(std::string("Could not restore the save from its backup: ") + e.what());
  }
}
