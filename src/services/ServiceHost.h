#pragma once

#include <optional>
#include <string>
#include <string_view>

namespace engine {
class Settings;
}

/// The base address of one of the maker's services, as a setting gives it ("https://..." or
/// "http://127.0.0.1:PORT" for the local services).
class ServiceHost {
public:
  ServiceHost() = delete;

  /// The setting's value without a trailing "/"; empty when it is not set.
  static std::optional<std::string> FromSettings(const engine::Settings& settings, std::string_view key);
  /// text with every byte but letters, digits and "-._~" percent-encoded, for a query value.
  static std::string QueryEscape(std::string_view text);
};
