/*
 * Turns JSON request bodies into the records the store keeps, and campaigns into the JSON answer
 * the game parses. Both body parsers take the same path: parse to an object, refuse unknown keys,
 * then read each field through a helper that checks presence, type and range. The first failed
 * check throws BadRequest, which the server answers with 400, so no half-filled record leaves a
 * parser. The functions share no changing state.
 */
#include "server/ServicesProtocol.h"

#include <cctype>
#include <limits>
#include <nlohmann/json.hpp>

namespace server {
namespace {

using nlohmann::json;
using nlohmann::ordered_json;

// Counted in bytes, not characters: 256 bytes pass and 257 are refused.
constexpr std::size_t kMaxText = 256;

json ParseObject(std::string_view body) {
  // With exceptions switched off, malformed input yields a discarded value. A thrown JSON error
  // would not be a BadRequest, and the server would answer 500 instead of 400.
  json value = json::parse(body.begin(), body.end(), nullptr, false);
  if (value.is_discarded()) throw BadRequest("the body is not JSON");
  if (!value.is_object()) throw BadRequest("the body is not a JSON object");
  return value;
}

/// Refuses keys the record does not have, so a misspelt key is caught instead of dropped.
void RequireOnly(const json& object, std::initializer_list<const char*> keys) {
  if (const auto key = ServicesProtocol::UnknownKey(object, keys)) {
    throw BadRequest("unknown key \"" + key->substr(0, 40) + "\"");
  }
}

// The result refers into `object`, so it must not outlive it. A key holding null counts as present
// and fails the caller's type check instead.
const json& Field(const json& object, const char* key) {
  const auto found = object.find(key);
  if (found == object.end()) throw BadRequest(std::string("missing key \"") + key + "\"");
  return *found;
}

std::string Text(const json& object, const char* key, bool mayBeEmpty = true) {
  const json& value = Field(object, key);
  if (!value.is_string()) throw BadRequest(std::string("\"") + key + "\" is not a string");
  std::string text = value.get<std::string>();
  if (text.size() > kMaxText) throw BadRequest(std::string("\"") + key + "\" is too long");
  if (!mayBeEmpty && text.empty()) throw BadRequest(std::string("\"") + key + "\" is empty");
  return text;
}

// Both bounds are inclusive, and `high` must not be negative because it is cast to unsigned. A
// value such as 1.0 is refused as a non-integer.
std::int64_t Integer(const json& object, const char* key, std::int64_t low, std::int64_t high) {
  const json& value = Field(object, key);
  if (!value.is_number_integer()) throw BadRequest(std::string("\"") + key + "\" is not an integer");
  // Checked before the signed conversion, which would turn 18446744073709551615 into -1 and let it
  // pass wherever `low` is negative.
  if (value.is_number_unsigned() && value.get<std::uint64_t>() > static_cast<std::uint64_t>(high)) {
    throw BadRequest(std::string("\"") + key + "\" is out of range");
  }
  const std::int64_t number = value.get<std::int64_t>();
  if (number < low || number > high) throw BadRequest(std::string("\"") + key + "\" is out of range");
  return number;
}

std::string AppId(const json& object) {
  std::string id = Text(object, "appId");
  if (!ServicesProtocol::IsAppId(id)) throw BadRequest("\"appId\" is not an application id");
  return id;
}

std::string PercentEncoded(const std::string& text) {
  static const char* hex = "0123456789ABCDEF";
  std::string out;
  // The unsigned type matters: a negative char would be invalid for isalnum and would index
  // outside `hex`.
  for (const unsigned char c : text) {
    if (std::isalnum(c) || c == '-' || c == '_' || c == '.' || c == '~') {
      out += static_cast<char>(c);
    } else {
      out += '%';
      // High half first: a space, 0x20, becomes %20, and the byte 0xC3 becomes %C3.
      out += hex[c >> 4];
      out += hex[c & 15];
    }
  }
  return out;
}

}  // namespace

const std::vector<std::string>& ServicesProtocol::EventPaths() {
  static const std::vector<std::string> paths = {"/api/user/trackscreen", "/api/user/event", "/api/user/log",
                                                 "/api/user/trackads"};
  return paths;
}

std::string ServicesProtocol::CampaignAnswer(const std::vector<Campaign>& campaigns,
                                             const std::string& mediaBase) {
  // The ordered type writes keys in the order they are assigned, so moving an assignment below
  // changes the answer's layout.
  ordered_json result = ordered_json::array();
  for (const Campaign& campaign : campaigns) {
    ordered_json images = ordered_json::array();
    for (const CampaignElement& element : campaign.arrImages) {
      ordered_json item;
      item["type"] = element.type;
      item["url"] = element.url.empty() ? mediaBase + MediaPath(element.name) : element.url;
      item["name"] = element.name;
      // An element without its own target or id inherits the campaign's.
      item["targetUrl"] = element.targetUrl.empty() ? campaign.targetUrl : element.targetUrl;
      item["id"] = element.id.empty() ? campaign.id : element.id;
      images.push_back(std::move(item));
    }
    ordered_json item;
    item["id"] = campaign.id;
    item["pknId"] = campaign.pknId;
    item["targetUrl"] = campaign.targetUrl;
    item["arrImages"] = std::move(images);
    item["time"] = campaign.time;
    result.push_back(std::move(item));
  }
  ordered_json answer;
  answer["code"] = 200;
  answer["result"] = std::move(result);
  return answer.dump();
}

std::string ServicesProtocol::MediaPath(const std::string& name) {
  // A slash in the name becomes %2F, keeping the name a single path segment.
  return kMediaPrefix + PercentEncoded(name);
}

StatusReport ServicesProtocol::ParseStatusReport(std::string_view body) {
  const json object = ParseObject(body);
  RequireOnly(object, {"appId", "deviceId", "campId", "os", "act", "type"});
  StatusReport report;
  report.appId = AppId(object);
  report.deviceId = Text(object, "deviceId", false);
  report.campId = Text(object, "campId", false);
  report.os = static_cast<int>(Integer(object, "os", 1, 2));
  report.act = static_cast<int>(Integer(object, "act", 1, 2));
  report.type = static_cast<int>(Integer(object, "type", 0, 999));
  // Keeps the body exactly as received, beside the checked fields.
  report.body = std::string(body);
  return report;
}

PlayerEvent ServicesProtocol::ParsePlayerEvent(std::string_view body) {
  const json object = ParseObject(body);
  RequireOnly(object, {"name", "value", "appId", "deviceId", "version", "os", "deviceName", "facebookId",
                       "firebaseId", "iapType"});
  PlayerEvent event;
  // Name, value and deviceId must have content; the other plain texts must be present but may be
  // "".
  event.name = Text(object, "name", false);
  event.value = Text(object, "value", false);
  event.appId = AppId(object);
  event.deviceId = Text(object, "deviceId", false);
  event.version = Text(object, "version");
  event.os = Text(object, "os");
  // Here the platform is a string, while a status report carries it as an integer.
  if (event.os != "1" && event.os != "2") throw BadRequest("\"os\" is neither \"1\" nor \"2\"");
  event.deviceName = Text(object, "deviceName");
  event.facebookId = Text(object, "facebookId");
  event.firebaseId = Text(object, "firebaseId");
  event.iapType = Integer(object, "iapType", 0, std::numeric_limits<std::int32_t>::max());
  event.body = std::string(body);
  return event;
}

std::optional<std::string> ServicesProtocol::UnknownKey(const nlohmann::json& object,
                                                       std::initializer_list<const char*> keys) {
  // Iteration follows sorted key order, not the order sent: with unknown keys "zeta" and "alpha",
  // "alpha" is returned.
  for (const auto& item : object.items()) {
    bool known = false;
    for (const char* key : keys) known = known || item.key() == key;
    if (!known) return item.key();
  }
  return std::nullopt;
}

bool ServicesProtocol::IsAppId(std::string_view text) {
  if (text.size() != 24) return false;
  for (const char c : text) {
    // Uppercase digits are refused, so an id has just one accepted spelling.
    if (!((c >= '0' && c <= '9') || (c >= 'a' && c <= 'f'))) return false;
  }
  return true;
}

int ServicesProtocol::ParseOs(std::string_view text) {
  // The match is exact, so "01" or an empty text throws.
  if (text == "1") return kOsAndroid;
  if (text == "2") return kOsOther;
  throw BadRequest("\"os\" is neither 1 nor 2");
}

bool ServicesProtocol::IsPlainFileName(std::string_view name) {
  if (name.empty() || name.size() > 128 || name == "." || name == "..") return false;
  for (const unsigned char c : name) {
    // Bytes from 0x80 up pass, which admits UTF-8 names; as signed chars they would fall below
    // 0x20 and be refused.
    if (c == '/' || c == '\\' || c < 0x20 || c == 0x7f) return false;
  }
  return true;
}

}  // namespace server
