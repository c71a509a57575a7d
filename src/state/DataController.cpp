/*
 * Loads the persistent state at boot and hands control to the first playable scene. Awake has to
 * run before a load or save, because it creates the store. LoadData fills the catalogue before it
 * reads the save, since the saved level is clamped to the catalogue's size. AddGem and AddEXP
 * alter only the record in memory, which reaches the disk through SaveData.
 */
#include "src/state/DataController.h"

#include <algorithm>
#include <stdexcept>

#include "engine/core/Engine.h"
#include "engine/platform/PlatformServices.h"
#include "src/state/MapCatalogue.h"
#include "src/state/SceneIndex.h"
#include "src/tools/ToolHelper.h"

engine::Ref<DataController> DataController::instance;

namespace {
engine::PlatformServices& Platform(engine::Engine& engine) {
  auto* platform = engine.GetSystem<engine::PlatformServices>();
  if (!platform) throw std::runtime_error("DataController: the engine has no platform services");
  return *platform;
}
}  // namespace

void DataController::Awake() {
  // A later copy is not registered and is ignored.
  if (!instance) {
    instance = this;
    GetEngine().DontDestroyOnLoad(transform().root().gameObject());
  }
  auto& platform = Platform(GetEngine());
  store.emplace(platform.Data().Path(), Logger());
  dataPath = store->DataPath().string();
}

void DataController::OnDestroy() {
  // Only the registered copy clears the reference, so destroying a duplicate leaves the registered
  // one reachable.
  if (instance == this) instance = nullptr;
}

void DataController::LoadData() {
  const auto text = Platform(GetEngine()).Assets().Load("MapLevels");
  if (!text) throw std::runtime_error("DataController: the level catalogue \"MapLevels\" is missing");
  Logger().Info(*text);
  ListMapData = MapCatalogue::Parse(*text);
  Logger().Info("LoadData");
  LoadLocalData();
}

void DataController::LoadLocalData() {
  // The store logs a damaged save with its failure message, sets it aside and tries the backup.
  if (auto loaded = store->Load()) {
    gameData = std::move(*loaded);
    ClampLoadedValues();
  } else {
    // A full disk must not stop the boot: the fresh record plays and is saved at the next save.
    ResetData();
  }
  Logger().Info("LoadLocalData");
  StartCoroutine(IEDelayLoad());
}

engine::Routine DataController::IEDelayLoad() {
  co_await engine::WaitSeconds{1.0};
  auto& prefs = Platform(GetEngine()).Prefs();
  // The key's presence, not its value, marks a later launch. It is written as soon as the race has
  // been requested, so a first race that is abandoned still leads to the home scene next time.
  if (prefs.HasKey(kFirstDownloadKey)) {
    GetEngine().LoadScene(static_cast<int>(SceneIndex::Home));
  } else {
    GetEngine().LoadScene(static_cast<int>(SceneIndex::Race));
    prefs.SetInt(kFirstDownloadKey, 1);
    prefs.Save();
  }
}

bool DataController::SaveData() {
  // Stamped before the write so that the file carries it; after a failed write the new stamp stays
  // on the record in memory.
  gameData.SaveTime = ToolHelper::ConvertToUnixTimeNow();
  try {
    store->Save(gameData);
  } catch (const std::exception& e) {
    // The play goes on with the record in memory; the next save tries again.
    Logger().Error(std::string("DataController: progress not saved, the previous save is kept: ") + e.what());
    unsavedProgress = true;
    return false;
  }
  unsavedProgress = false;
  return true;
}

bool DataController::ResetData() {
  gameData = GameData{};
  return SaveData();
}

void DataController::ClampLoadedValues() {
  // With 30 levels in the catalogue, a saved Level of 45 becomes 30.
  const auto changes = gameData.Clamp(static_cast<int32_t>(ListMapData.size()));
  if (changes.empty()) return;
  std::string joined;
  for (const auto& change : changes) joined += (joined.empty() ? "" : ", ") + change;
  Logger().Warning("DataController: the save held values the game cannot hold; clamped " + joined);
}

const MapData& DataController::GetMapData(int Level) { return MapCatalogue::GetMapData(ListMapData, Level, Rng()); }

void DataController::AddGem(int value, bool) { gameData.AddGems(value); }

// From 7 points, adding 5 gives 12: ten are spent, 2 remain, the level rises and the result is
// true. One call spends ten points at most once. At level 21 the points are still spent and true
// is returned, but the level stays.
bool DataController::AddEXP(int value) {
  gameData.CurrentEXP = SaturatingAdd(gameData.CurrentEXP, value);
  if (gameData.CurrentEXP < 10) return false;
  if (gameData.Level <= 20) gameData.Level += 1;
  gameData.CurrentEXP -= 10;
  return true;
}

// The index is ignored: each character has the same price.
int DataController::GetCostUnlockChar(int) const { return kCharacterPrice; }

bool DataController::IsUnlockCharacter(int index) const {
  return std::find(gameData.UnlockChar.begin(), gameData.UnlockChar.end(), index) != gameData.UnlockChar.end();
}
