/*
 * Converts the ad settings between JSON text and four 32-bit integers. FromJson fills a fresh
 * object field by field through ReadField and throws at the first bad one, so a caller never
 * receives a half-read configuration.
 */
#include "src/services/GameConfig.h"

#include <limits>
#include <stdexcept>

#include <nlohmann/json.hpp>

namespace {

using nlohmann::json;

int32_t ReadField(const json& object, const char* key) {
  const auto it = object.find(key);
  if (it == object.end()) return 0;
  // Only JSON integers pass: 2147483647 is accepted, while 2147483648, 3.0, "3" and null make the
  // function throw.
  const bool fits = (it->is_number_integer() && it->get<int64_t>() >= std::numeric_limits<int32_t>::min() &&
                     it->get<int64_t>() <= std::numeric_limits<int32_t>::max()) ||
                    (it->is_number_unsigned() && it->get<uint64_t>() <= std::numeric_limits<int32_t>::max());
  if (!fits) throw std::invalid_argument(std::string("\"") + key + "\" is not a 32-bit integer");
  return static_cast<int32_t>(it->get<int64_t>());
}

}  // namespace

GameConfig GameConfig::FromJson(std::string_view text) {
  // The last argument turns the parser's own exceptions off. A syntax error comes back as a
  // discarded value, which is then reported as the std::invalid_argument callers expect.
  const json object = json::parse(text, nullptr, false);
  if (object.is_discarded()) throw std::invalid_argument("the text is not valid JSON");
  if (!object.is_object()) throw std::invalid_argument("the text is not a JSON object");
  GameConfig config;
  config.LevelDisplayBanner = ReadField(object, "LevelDisplayBanner");
  config.LevelDisplayAdsFull = ReadField(object, "LevelDisplayAdsFull");
  config.DelayAdsFullAfterVideoReward = ReadField(object, "DelayAdsFullAfterVideoReward");
  config.DelayAdsFullAfterVideoRewardRemoveAds = ReadField(object, "DelayAdsFullAfterVideoRewardRemoveAds");
  return config;
}

std::string GameConfig::ToJson() const {
  // The ordered type keeps keys in insertion order; plain json would sort them by name.
  nlohmann::ordered_json json;
  to_json(json, *this);
  return json.dump();
}

void to_json(nlohmann::ordered_json& json, const GameConfig& config) {
  json = nlohmann::ordered_json{
      {"LevelDisplayBanner", config.LevelDisplayBanner},
      {"LevelDisplayAdsFull", config.LevelDisplayAdsFull},
      {"DelayAdsFullAfterVideoReward", config.DelayAdsFullAfterVideoReward},
      {"DelayAdsFullAfterVideoRewardRemoveAds", config.DelayAdsFullAfterVideoRewardRemoveAds},
  };
}
