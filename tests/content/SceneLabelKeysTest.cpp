/*
 * Builds each scene, collects the keys of its translated labels and looks every key up in the
 * English and the Vietnamese dictionary. The scenes come in as test parameters, so each one is
 * reported as a test of its own. The language files are loaded only after the scene is built and
 * its keys are gathered.
 */
#include <functional>
#include <set>
#include <string>

#include <gtest/gtest.h>

#include "content/CandyScene.h"
#include "content/HomeScene.h"
#include "content/RaceScene.h"
#include "engine/platform/TextAssets.h"
#include "engine/tween/TweenSystem.h"
#include "src/home/LabelLanguages.h"
#include "src/home/Language.h"
#include "tests/physics/PhysicsFixture.h"

namespace {

struct SceneCase {
  const char* name;
  std::function<void(engine::Engine&)> build;
};

class SceneLabelKeysTest : public testing_support::PhysicsFixture,
                           public testing::WithParamInterface<SceneCase> {};

// A label whose key the language files lack shows the bare key to every player.
TEST_P(SceneLabelKeysTest, EveryLabelKeyHasAnEnglishAndAVietnameseText) {
  engine.AddSystem<engine::TweenSystem>();
  GetParam().build(engine);
  std::set<std::string> keys;
  for (const auto* label : engine.FindObjectsOfType<LabelLanguages>(true)) keys.insert(label->KEY);
  // Without this a scene with no labels would pass, as the loops below would have nothing to
  // check.
  EXPECT_FALSE(keys.empty()) << "the scene shows no translated label";

  // The loaded language sits behind static calls and outlives a single test, so it is dropped
  // before and after the check.
  Language::Unload();
  engine::Log log;
  engine::TextAssets assets(log, FREEZELINE_ASSETS_DIR);
  for (Languages language : {Languages::en, Languages::vn}) {
    Language::LoadLanguageFile(language, assets);
    // Fetched anew on each pass, after the load, so that the keys are checked against the language
    // just loaded.
    const Language::Dictionary& dictionary = *Language::GetLanguageDictionary();
    for (const std::string& key : keys) EXPECT_EQ(dictionary.count(key), 1u) << key;
  }
  Language::Unload();
}

// The lambda turns the case name into the test's suffix, such as Home; GoogleTest wants these
// unique and made of letters, digits or underscores.
INSTANTIATE_TEST_SUITE_P(Scenes, SceneLabelKeysTest,
                         testing::Values(SceneCase{"Home", BuildHomeScene}, SceneCase{"Race", BuildRaceScene},
                                         SceneCase{"Candy", BuildCandyScene}),
                         [](const auto& info) { return std::string(info.param.name); });

}  // namespace
