/*
 * Checks that the attribution SDK writes its events to a file and reports a write that fails.
 * Events go out through SendEvent, and the file is then read back line by line as JSON. The
 * fixture's folder is a base placed before the engine, so it still exists when the engine and its
 * systems are destroyed.
 */
#include "sdk/AttributionSdk.h"

#include "tests/sdk/JsonLinesReader.h"
#include "tests/support/EngineFixture.h"
#include "tests/support/TempFolder.h"

namespace sdk {
namespace {

struct FolderHolder {
  engine::tests::TempFolder temp;
};

class AttributionSdkTest : public FolderHolder, public testing_support::EngineFixture {};

TEST_F(AttributionSdkTest, EachEventIsAppendedAsOneJsonLine) {
  auto& sdk = engine.AddSystem<AttributionSdk>(engine, temp.Path());
  RunFrames(30);
  sdk.SendEvent("af_inter_ads", {{"af_quantity", "1"}, {"af_adv_id", "abc"}});
  sdk.SendEvent("af_reward_video", {});
  const auto lines = tests::ReadJsonLines(temp.Path() / AttributionSdk::kFileName);
  ASSERT_EQ(lines.size(), 2u);
  EXPECT_EQ(lines[0]["event"], "af_inter_ads");
  // af_quantity was sent first but af_adv_id is expected first; ordered_json compares in stored
  // order, so the key order matters here.
  EXPECT_EQ(lines[0]["values"], (nlohmann::ordered_json{{"af_adv_id", "abc"}, {"af_quantity", "1"}}));
  EXPECT_NEAR(lines[0]["realtime"].get<double>(), 0.5, 1e-9);
  EXPECT_EQ(lines[1]["event"], "af_reward_video");
  EXPECT_TRUE(lines[1]["values"].empty());
  EXPECT_EQ(sdk.SentCount(), 2);
}

TEST_F(AttributionSdkTest, AFolderThatCannotBeWrittenLosesTheEventWithAnError) {
  engine::LogCapture log(engine.Logger());
  auto& sdk = engine.AddSystem<AttributionSdk>(engine, temp.Path() / "missing" / "folder");
  sdk.SendEvent("af_inter_ads", {});
  EXPECT_TRUE(log.Has(engine::LogLevel::Error,
                      "AttributionSdk: could not append to attribution_events.jsonl; the record is lost"));
}

}  // namespace
}  // namespace sdk
