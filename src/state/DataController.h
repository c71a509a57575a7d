#pragma once

#include <optional>
#include <string>
#include <vector>

#include "engine/core/MonoBehaviour.h"
#include "src/state/GameData.h"
#include "src/state/MapData.h"
#include "src/state/SaveFileStore.h"

/// The one owner of what the game keeps between scenes and launches: the progress record, the
/// level catalogue, and two values that live only while the app runs. It sits in the boot scene,
/// survives every scene load, and performs the boot hand-off.
///
/// Boot: the analytics service calls LoadData once its remote configuration has been fetched (or
/// has failed). LoadData reads the catalogue, then the save (a damaged save is set aside and its
/// backup tried, so progress survives), then waits one second of game time and opens the home
/// scene, or the race on the very first launch.
class DataController : public engine::MonoBehaviour {
public:
  /// The registered instance, or nullptr before the boot scene has made one.
  static DataController* Instance() { return instance.Get(); }

  void Awake() override;
  void OnDestroy() override;

  /// Reads the catalogue and the save file, then hands the boot scene off. A missing or malformed
  /// catalogue is a build fault: it throws and no hand-off starts.
  void LoadData();
  /// Reads the save file (or starts a fresh record), then starts the hand-off.
  void LoadLocalData();
  /// Stamps SaveTime and writes the save file. A failed write is logged as an error and leaves the
  /// previous save on disk; the record plays on in memory, UnsavedProgress() says so, and the next
  /// save tries again. Returns whether the save was written.
  bool SaveData();
  /// Replaces the record by a fresh one and saves it at once; returns whether it was saved.
  bool ResetData();
  /// Whether the last save failed, so the record in memory holds progress the disk does not.
  bool UnsavedProgress() const { return unsavedProgress; }
  /// The save file's store; tests reach its fault hook through it.
  SaveFileStore& Store() { return *store; }
  /// The catalogue level with this LevelID, else a random one.
  const MapData& GetMapData(int Level);
  /// Gem += value; the flag has no effect and nothing is saved.
  void AddGem(int value, bool flag);
  /// Adds experience; each 10 points raise the level by one (to 21 at most). True when 10 were used.
  bool AddEXP(int value);
  GameData& GetGameData() { return gameData; }
  /// The gem price of a character.
  int GetCostUnlockChar(int index) const;
  /// Whether the player owns the character.
  bool IsUnlockCharacter(int index) const;

  int Level() const { return gameData.Level; }
  void SetLevel(int value) { gameData.Level = value; }
  int Gem() const { return gameData.Gem; }
  void SetGem(int value) { gameData.Gem = value; }

  std::string dataPath;            ///< the save file: private data folder + "data.dat"
  int RandomCandy = -999;          ///< candy shape 0..3 drawn at each race start
  GameData gameData;               ///< the progress record in memory
  int CharacterTryByAds = 1;       ///< character lent for the next race, -1 for none
  std::vector<MapData> ListMapData;  ///< the level catalogue in file order

  static constexpr const char* kFirstDownloadKey = "FIRST_DOWNLOAD";
  static constexpr int kCharacterPrice = 300;

private:
  engine::Routine IEDelayLoad();
  /// Clamps what a loaded save holds (GameData::Clamp) and logs what changed.
  void ClampLoadedValues();

  static engine::Ref<DataController> instance;
  std::optional<SaveFileStore> store;
  bool unsavedProgress = false;
};
