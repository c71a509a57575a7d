/*
 * Brings the two SDKs up and then passes the game's events on to the analytics one. Start leads
 * through OnDependencyChecked and, when the SDK is available, a remote fetch to OnFetchCompleted;
 * both the good and the failed routes end in LoadDataAndSettings, so the game data is requested
 * even without a network or an SDK. The stored dependencyStatus links this start-up to
 * GetGameConfig, which consults remote values only once the check has said Available. The social
 * SDK is started alongside and waits for none of this.
 */
#include "src/services/AnalyticsServiceController.h"

#include <charconv>

#include "engine/core/Engine.h"
#include "engine/platform/TextAssets.h"
#include "sdk/AnalyticsSdk.h"
#include "sdk/SocialSdk.h"
#include "src/services/AdsController.h"

engine::Ref<AnalyticsServiceController> AnalyticsServiceController::instance;

namespace {

// The shortest text that reads back as the same single-precision value, as the engine prints a float.
std::string FloatText(double value) {
  // Narrowing to float keeps the text short: 0.1f held in a double would print as
  // 0.10000000149011612, but as a float it prints 0.1. to_chars writes no terminating zero, so the
  // string's end is taken from result.ptr.
  char buffer[32];
  const auto result = std::to_chars(buffer, buffer + sizeof buffer, static_cast<float>(value));
  return std::string(buffer, result.ptr);
}

}  // namespace

sdk::AnalyticsSdk* AnalyticsServiceController::Analytics() const {
  return GetEngine().GetSystem<sdk::AnalyticsSdk>();
}

void AnalyticsServiceController::Start() {
  if (!instance) {
    instance = this;
    GetEngine().DontDestroyOnLoad(gameObject());
  }
  if (auto* analytics = Analytics()) {
    // The answer may come after this component is gone. The Ref then tests false and the answer is
    // dropped, where a bare this would dangle.
    analytics->CheckAndFixDependenciesAsync(
        [self = engine::Ref<AnalyticsServiceController>(this)](auto status) {
          if (self) self->OnDependencyChecked(status);
        });
  } else {
    Logger().Error("AnalyticsServiceController: no analytics SDK is installed");
    // Takes the same route as a failed check, so that a build without the SDK still gets its game
    // data and ad settings.
    OnDependencyChecked(sdk::DependencyStatus::UnavailableOther);
  }
  InitSocial();
}

void AnalyticsServiceController::InitSocial() {
  auto* social = GetEngine().GetSystem<sdk::SocialSdk>();
  if (!social) {
    Logger().Warning("AnalyticsServiceController: no social SDK is installed");
    return;
  }
  // An SDK that is already initialised only needs the activation; otherwise InitCallback does it
  // once Init has answered.
  if (social->IsInitialized()) {
    social->ActivateApp();
    return;
  }
  const engine::Ref<AnalyticsServiceController> self(this);
  social->Init(
      [self] {
        if (self) self->InitCallback();
      },
      [self](bool isGameShown) {
        if (self) self->OnHideUnity(isGameShown);
      });
}

void AnalyticsServiceController::InitCallback() {
  auto* social = GetEngine().GetSystem<sdk::SocialSdk>();
  if (social && social->IsInitialized())
    social->ActivateApp();
  else
    Logger().Warning("Failed to Initialize the social SDK");
}

void AnalyticsServiceController::OnHideUnity(bool isGameShown) {
  GetEngine().Time().timeScale = isGameShown ? 1.0 : 0.0;
}

void AnalyticsServiceController::OnDependencyChecked(sdk::DependencyStatus status) {
  // Stored before anything else because GetGameConfig, reached later through the ad set-up, reads
  // it to decide whether the remote value may be used.
  dependencyStatus = status;
  auto* analytics = Analytics();
  if (status == sdk::DependencyStatus::Available && analytics) {
    analytics->GetRemoteConfig().FetchAsync(
        0, [self = engine::Ref<AnalyticsServiceController>(this)](const sdk::FetchTask& task) {
          if (self) self->OnFetchCompleted(task);
        });
    return;
  }
  Logger().Error(std::string("Could not resolve all dependencies: ") + sdk::DependencyStatusName(status));
  LoadDataAndSettings();
}

void AnalyticsServiceController::OnFetchCompleted(const sdk::FetchTask& fetchTask) {
  // Failure is tested first, so a task that carries IsCompleted together with a failure flag is
  // logged as failed and its values are not activated.
  if (fetchTask.IsFaulted || fetchTask.IsCanceled) {
    Logger().Error("cant fetch remote config");
    Logger().Error(fetchTask.IsCanceled && fetchTask.Exception.empty() ? "the fetch was cancelled"
                                                                       : fetchTask.Exception);
  } else if (fetchTask.IsCompleted) {
    if (auto* analytics = Analytics()) analytics->GetRemoteConfig().ActivateAsync();
    Logger().Info("fetchTask IsCompleted: " + FloatText(Time().time));
  }
  LoadDataAndSettings();
}

void AnalyticsServiceController::LoadDataAndSettings() {
  // Each half has its own guard: with no loader wired the error is logged and the ad settings are
  // still set up, and the other way round.
  if (loadData)
    loadData();
  else
    Logger().Error("AnalyticsServiceController: no data owner to load the game data");
  if (auto* ads = AdsController::Instance())
    ads->SetUpData();
  else
    Logger().Error("AnalyticsServiceController: no ad front to set the ad settings up");
}

std::string AnalyticsServiceController::GetGameConfig() const {
  auto* analytics = Analytics();
  // Until the check answers, dependencyStatus is UnavailableOther, so an early call gets the
  // packed text. A remote value that is present but empty counts as none.
  if (analytics && dependencyStatus == sdk::DependencyStatus::Available) {
    const auto remote = analytics->GetRemoteConfig().GetValue(kGameConfigKey);
    if (remote && !remote->empty() && !isTestMode) return *remote;
  }
  if (!textAssets) {
    Logger().Error("AnalyticsServiceController: no text assets to read the packed GameConfig from");
    return {};
  }
  // A missing asset gives an empty text, the same result as having no text assets;
  // GameConfig::FromJson rejects such a text as invalid JSON.
  return textAssets->Load(kGameConfigKey).value_or(std::string());
}

// --- Events ------------------------------------------------------------------------------------

void AnalyticsServiceController::LogEvent(const std::string& name,
                                          const std::vector<sdk::AnalyticsParameter>& parameters) {
  // The other event methods all end here. Without an SDK the event is lost, not queued for later.
  auto* analytics = Analytics();
  if (!analytics) {
    Logger().Warning("AnalyticsServiceController: no analytics SDK; the event " + name + " is dropped");
    return;
  }
  analytics->LogEvent(name, parameters);
}

void AnalyticsServiceController::FASetEvent(const std::string& name,
                                            const std::vector<sdk::AnalyticsParameter>& parameters) {
  LogEvent(name, parameters);
}

void AnalyticsServiceController::FALogEvent(const std::string& name) { LogEvent(name, {}); }

void AnalyticsServiceController::FASetUserProperty(const std::string& name, const std::string& property) {
  auto* analytics = Analytics();
  if (!analytics) {
    Logger().Warning("AnalyticsServiceController: no analytics SDK; the user property " + name +
                     " is dropped");
    return;
  }
  analytics->SetUserProperty(name, property);
}

void AnalyticsServiceController::EarnGold(const std::string& earnSource, int32_t value) {
  // Gold is reported under the currency name "coin", in SpendGold too. Changing it in one of the
  // two would split the earn and spend figures over two currencies.
  LogEventEarnVirtualCurrency("coin", earnSource, value);
}

void AnalyticsServiceController::SpendGold(const std::string& spentOn, int32_t value) {
  LogEventSpendVirtualCurrency("coin", spentOn, value);
}

void AnalyticsServiceController::EarnGem(const std::string& earnSource, int32_t value) {
  LogEventEarnVirtualCurrency("gem", earnSource, value);
}

void AnalyticsServiceController::SpendGem(const std::string& spentOn, int32_t value) {
  LogEventSpendVirtualCurrency("gem", spentOn, value);
}

void AnalyticsServiceController::LogEventEarnVirtualCurrency(const std::string& CurrencyName,
                                                             const std::string& earnSource, int32_t value) {
  // The source travels as the item name: EarnGold("chest", 50) sends currency "coin", value 50 and
  // item name "chest".
  LogEvent(sdk::AnalyticsSdk::kEventEarnVirtualCurrency,
           {{sdk::AnalyticsSdk::kParameterVirtualCurrencyName, CurrencyName},
            {sdk::AnalyticsSdk::kParameterValue, value},
            {sdk::AnalyticsSdk::kParameterItemName, earnSource}});
}

void AnalyticsServiceController::LogEventSpendVirtualCurrency(const std::string& CurrencyName,
                                                              const std::string& Source, int32_t value) {
  // Same three parameters as for earning, with the item name holding what was paid for. Only the
  // event name tells spending from earning; the value is sent as given, without a change of sign.
  LogEvent(sdk::AnalyticsSdk::kEventSpendVirtualCurrency,
           {{sdk::AnalyticsSdk::kParameterVirtualCurrencyName, CurrencyName},
            {sdk::AnalyticsSdk::kParameterValue, value},
            {sdk::AnalyticsSdk::kParameterItemName, Source}});
}
