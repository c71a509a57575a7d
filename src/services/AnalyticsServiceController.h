#pragma once

#include <cstdint>
#include <functional>
#include <string>
#include <vector>

#include "engine/core/MonoBehaviour.h"
#include "engine/core/Ref.h"
#include "sdk/AnalyticsTypes.h"

namespace engine {
class TextAssets;
}
namespace sdk {
class AnalyticsSdk;
}

/// The game's adapter over the analytics SDK (with remote configuration) and the social SDK, a
/// persistent component of the boot scene.
///
/// It drives the start of the app: it checks the analytics SDK's dependencies, fetches the remote
/// configuration, and only when the fetch has finished or failed (or the check said the SDK is
/// unavailable) has the game data loaded and then the ad settings set up. Those settings come
/// from the remote value "GameConfig", or from the packed text asset "GameConfig" when there is
/// no remote value or in test mode. After the start it logs the game's analytics events. It also
/// initialises the social SDK and activates the app; while the social SDK covers the game, the
/// time scale is 0.
class AnalyticsServiceController : public engine::MonoBehaviour {
public:
  /// The registered instance, or nullptr.
  static AnalyticsServiceController* Instance() { return instance.Get(); }

  void Start() override;

  /// The ad settings text: the remote "GameConfig" value when there is a non-empty one and test
  /// mode is off, else the packed text asset "GameConfig" (empty when that is missing too).
  std::string GetGameConfig() const;

  void FASetEvent(const std::string& name, const std::vector<sdk::AnalyticsParameter>& parameters);
  void FALogEvent(const std::string& name);
  void FASetUserProperty(const std::string& name, const std::string& property);
  void EarnGold(const std::string& earnSource, int32_t value);
  void SpendGold(const std::string& spentOn, int32_t value);
  void EarnGem(const std::string& earnSource, int32_t value);
  void SpendGem(const std::string& spentOn, int32_t value);
  void LogEventEarnVirtualCurrency(const std::string& CurrencyName, const std::string& earnSource,
                                   int32_t value);
  void LogEventSpendVirtualCurrency(const std::string& CurrencyName, const std::string& Source,
                                    int32_t value);

  /// The social SDK's init-complete callback.
  void InitCallback();
  /// The end of the remote fetch: logs its outcome, then loads the game data and sets the ad
  /// settings up, in that order, whatever the outcome.
  void OnFetchCompleted(const sdk::FetchTask& fetchTask);

  bool isTestMode = false;  ///< ad settings always from the packed text asset
  /// The analytics SDK's dependency status; "unavailable, other" until the check answers.
  sdk::DependencyStatus dependencyStatus = sdk::DependencyStatus::UnavailableOther;

  /// Loads the game data (the data owner's LoadData); wired when the boot scene is built.
  std::function<void()> loadData;
  /// The text assets packed with the game, where the default "GameConfig" is read.
  const engine::TextAssets* textAssets = nullptr;

  static constexpr const char* kGameConfigKey = "GameConfig";

private:
  void OnDependencyChecked(sdk::DependencyStatus status);
  void OnHideUnity(bool isGameShown);
  void InitSocial();
  void LoadDataAndSettings();
  void LogEvent(const std::string& name, const std::vector<sdk::AnalyticsParameter>& parameters);
  sdk::AnalyticsSdk* Analytics() const;

  static engine::Ref<AnalyticsServiceController> instance;
};
