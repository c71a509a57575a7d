/*
 * Normalises a configured base address so that fixed paths can be appended to it, and escapes text
 * for a query string.
 */
#include "src/services/ServiceHost.h"

#include <cctype>

#include "engine/platform/Settings.h"

std::optional<std::string> ServiceHost::FromSettings(const engine::Settings& settings, std::string_view key) {
  auto host = settings.Get(key);
  if (!host) return std::nullopt;
  while (!host->empty() && host->back() == '/') host->pop_back();
  // A value made only of slashes ends up empty and counts as not set.
  if (host->empty()) return std::nullopt;
  return host;
}

std::string ServiceHost::QueryEscape(std::string_view text) {
  static constexpr char kHex[] = "0123456789ABCDEF";
  std::string out;
  // Unsigned keeps bytes from 0x80 up valid for isalnum and the shift; 0xE9 becomes "%E9".
  for (unsigned char c : text) {
    if (std::isalnum(c) || c == '-' || c == '.' || c == '_' || c == '~') {
      out += static_cast<char>(c);
    } else {
      out += '%';
      out += kHex[c >> 4];
      out += kHex[c & 15];
    }
  }
  return out;
}
