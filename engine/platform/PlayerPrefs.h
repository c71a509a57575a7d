#pragma once

#include <cstdint>
#include <filesystem>
#include <functional>
#include <map>
#include <nlohmann/json_fwd.hpp>
#include <string>
#include <string_view>
#include <variant>

#include "engine/core/Log.h"

namespace engine {

/// The preference store: a few integer, float and string values under string keys, kept as a
/// small JSON object in "prefs.json" in the data folder. Changes live in memory until Save().
///
/// Loading never fails: a file that cannot be read or parsed is moved aside (never overwritten),
/// the backup "prefs.json.bak" left by the previous save is tried next, and only when that fails
/// too does the store start empty. Each step writes a warning line.
class PlayerPrefs {
public:
  /// Loads "prefs.json" from the folder (which must exist to save).
  PlayerPrefs(Log& log, std::filesystem::path folder);

  /// Whether a value of any type is stored under the key.
  bool HasKey(std::string_view key) const;
  /// Stores an integer, replacing any value under the key.
  void SetInt(std::string_view key, int32_t value);
  /// The integer under the key; the default when the key is missing or holds another type.
  int32_t GetInt(std::string_view key, int32_t defaultValue = 0) const;
  /// Stores a float, replacing any value under the key.
  void SetFloat(std::string_view key, float value);
  /// The float under the key; the default when the key is missing or holds another type.
  float GetFloat(std::string_view key, float defaultValue = 0.0f) const;
  /// Stores a string, replacing any value under the key.
  void SetString(std::string_view key, std::string value);
  /// The string under the key; the default when the key is missing or holds another type.
  std::string GetString(std::string_view key, std::string_view defaultValue = {}) const;
  /// Forgets the key.
  void DeleteKey(std::string_view key);
  /// Forgets every key.
  void DeleteAll();
  /// Writes every value crash-safely, keeping the previous file as the backup. A failed write
  /// is logged as an error, leaves the previous file as it was, and returns false.
  bool Save();

  /// Where the preferences are written.
  const std::filesystem::path& FilePath() const { return path_; }

  /// The file's name inside the data folder.
  static constexpr const char* kFileName = "prefs.json";

private:
  using Value = std::variant<int32_t, float, std::string>;
  using Values = std::map<std::string, Value, std::less<>>;

  void Load();
  bool TryLoad(const std::filesystem::path& path, Values& into, std::string& reason) const;
  void ReadEntries(const nlohmann::json& object, Values& into) const;
  void SetAside(const std::filesystem::path& path, const std::string& reason) const;
  std::string Serialise() const;
  std::filesystem::path BackupPath() const;
  template <typename T>
  T Get(std::string_view key, T defaultValue) const;

  Log& log_;
  std::filesystem::path path_;
  Values values_;
};

}  // namespace engine
