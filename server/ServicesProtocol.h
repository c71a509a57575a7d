#pragma once

#include <initializer_list>
#include <nlohmann/json_fwd.hpp>
#include <optional>
#include <stdexcept>
#include <string>
#include <string_view>
#include <vector>

#include "server/Records.h"

namespace server {

/// A request the services refuse; the text says why, without echoing what was sent.
class BadRequest : public std::runtime_error {
public:
  using std::runtime_error::runtime_error;
};

/// What travels between the game and the services: the campaign answer the game parses, and the
/// two bodies it posts (a campaign status report and a player event), checked key by key.
class ServicesProtocol {
public:
  static constexpr const char* kCampaignListPath = "/api/camp/get";
  static constexpr const char* kStatusPath = "/api/camp/update";
  static constexpr const char* kMediaPrefix = "/media/";
  /// The four player event addresses; the game posts level events to the second.
  static const std::vector<std::string>& EventPaths();

  /// The campaign list answer: {"code":200,"result":[...]} with each campaign's keys in the
  /// order the game reads them. Media this server holds get addresses under `mediaBase`.
  static std::string CampaignAnswer(const std::vector<Campaign>& campaigns, const std::string& mediaBase);
  /// The address path of a medium this server holds.
  static std::string MediaPath(const std::string& name);

  /// Reads a status report body (appId, deviceId, campId, os, act, type); throws BadRequest.
  static StatusReport ParseStatusReport(std::string_view body);
  /// Reads a player event body (name, value, appId, deviceId, version, os, deviceName,
  /// facebookId, firebaseId, iapType); throws BadRequest.
  static PlayerEvent ParsePlayerEvent(std::string_view body);

  /// The first key of `object` that is not among `keys`, so a misspelt key is caught instead of
  /// silently dropped.
  static std::optional<std::string> UnknownKey(const nlohmann::json& object, std::initializer_list<const char*> keys);
  /// An application id: 24 lowercase hexadecimal digits.
  static bool IsAppId(std::string_view text);
  /// The platform code of the campaign request: "1" or "2".
  static int ParseOs(std::string_view text);
  /// A media name this server can hold: a plain file name, no folders, no control characters.
  static bool IsPlainFileName(std::string_view name);
};

}  // namespace server
