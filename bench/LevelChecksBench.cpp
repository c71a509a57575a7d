// Cost of the level editor's checks, which run again after every edit while the designer drags:
// the shipped levels as they stand, and a 300 m course with a row of walls every 10 m.
#include <benchmark/benchmark.h>

#include <filesystem>
#include <fstream>
#include <sstream>

#include "src/editor/LevelChecks.h"
#include "src/state/MapCatalogue.h"

namespace {

const std::map<std::string, ObstacleShape> kTemplates = {
    {"LowBlock", {{2.5f, 0.9f, 0.8f}, false}}, {"Hurdle", {{4.0f, 0.6f, 0.4f}, false}},
    {"Log", {{5.0f, 0.7f, 0.7f}, false}},      {"Wall", {{3.0f, 3.5f, 0.8f}, true}},
    {"Pillar", {{0.9f, 3.5f, 0.9f}, true}},    {"Saw", {{2.0f, 1.6f, 0.3f}, false}},
    {"ElectricFence", {{4.0f, 1.2f, 0.2f}, false}},
};

void BM_ChecksOfTheShippedLevels(benchmark::State& state) {
  std::ifstream in(std::filesystem::path(FREEZELINE_ASSETS_DIR) / "Resources" / "MapLevels.txt");
  std::ostringstream text;
  text << in.rdbuf();
  const auto levels = MapCatalogue::Parse(text.str());
  for (auto _ : state)
    for (const MapData& level : levels) benchmark::DoNotOptimize(LevelChecks::Run(level, kTemplates, CourseBounds{}));
  state.counters["levels"] = static_cast<double>(levels.size());
}
BENCHMARK(BM_ChecksOfTheShippedLevels)->Unit(benchmark::kMillisecond);

void BM_ChecksOfALongWalledLevel(benchmark::State& state) {
  MapData level;
  level.FinishPositionZ = 300.0f;
  for (float z = 10.0f; z < 300.0f; z += 10.0f) {
    const float shift = static_cast<int>(z) % 20 ? 1.0f : 0.0f;  // rows alternate, so the way zigzags
    for (float x : {-9.0f, -4.0f, 2.0f, 8.0f})
      level.obstacleDatas.push_back({"Wall", {x + shift, 1.75f, z}, glm::vec3(1.0f), glm::vec3(0.0f)});
  }
  for (auto _ : state) benchmark::DoNotOptimize(LevelChecks::Run(level, kTemplates, CourseBounds{}));
  state.counters["walls"] = static_cast<double>(level.obstacleDatas.size());
}
BENCHMARK(BM_ChecksOfALongWalledLevel)->Unit(benchmark::kMillisecond);

}  // namespace
