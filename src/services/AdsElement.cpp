/*
 * Resolves one campaign medium to a path in the data folder and converts it to and from JSON.
 * IsAdsAvaiable goes through GetAdsPath, which goes through IsPlainFileName, so a refused name
 * never reaches the file system.
 */
#include "src/services/AdsElement.h"

#include <system_error>

#include "src/state/JsonFields.h"

bool AdsElement::IsPlainFileName(std::string_view name) {
  if (name.empty() || name == "." || name == "..") return false;
  // Bytes are read as unsigned so that UTF-8 bytes from 0x80 up do not turn negative and fall
  // below 0x20.
  for (unsigned char c : name)
    if (c == '/' || c == '\\' || c < 0x20 || c == 0x7f) return false;
  return true;
}

std::optional<std::filesystem::path> AdsElement::GetAdsPath(const std::filesystem::path& dataFolder) const {
  if (!IsPlainFileName(name)) return std::nullopt;
  return dataFolder / name;
}

bool AdsElement::IsAdsAvaiable(const std::filesystem::path& dataFolder) const {
  const auto path = GetAdsPath(dataFolder);
  std::error_code ec;
  // symlink_status does not follow a link, and with the error code a missing file gives false
  // instead of an exception.
  return path && std::filesystem::symlink_status(*path, ec).type() == std::filesystem::file_type::regular;
}

void to_json(nlohmann::ordered_json& json, const AdsElement& element) {
  json = nlohmann::ordered_json{{"type", element.type},
                                {"url", element.url},
                                {"name", element.name},
                                {"targetUrl", element.targetUrl},
                                {"id", element.id}};
}

void from_json(const nlohmann::ordered_json& json, AdsElement& element) {
  JsonFields::Object(json, "arrImages[]");
  JsonFields::ReadString(json, "type", element.type);
  JsonFields::ReadString(json, "url", element.url);
  JsonFields::ReadString(json, "name", element.name);
  JsonFields::ReadString(json, "targetUrl", element.targetUrl);
  JsonFields::ReadString(json, "id", element.id);
}
