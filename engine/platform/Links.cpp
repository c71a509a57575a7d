/*
 * Checks a link against a short list of rules and, when it passes, records and logs it. OpenURL
 * relies on Refusal for the decision: a returned reason means refused, no value means accepted. A
 * refused link leaves the last accepted one in place, and an accepted one is logged only in the
 * shortened form ForLog gives.
 */
#include "engine/platform/Links.h"

#include <algorithm>
#include <cctype>

namespace engine {

namespace {

std::string Lower(std::string_view text) {
  std::string out(text);
  for (char& c : out) c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
  return out;
}

bool IsSchemeText(std::string_view scheme) {
  if (scheme.empty() || !std::isalpha(static_cast<unsigned char>(scheme.front()))) return false;
  return std::all_of(scheme.begin(), scheme.end(), [](char c) {
    return std::isalnum(static_cast<unsigned char>(c)) || c == '+' || c == '-' || c == '.';
  });
}

// Bytes from 0x80 up pass. Refusing control bytes also keeps line breaks out of the log line
// OpenURL writes.
bool HasSpaceOrControl(std::string_view url) {
  return std::any_of(url.begin(), url.end(), [](char c) {
    const auto byte = static_cast<unsigned char>(c);
    return byte <= 0x20 || byte == 0x7f;
  });
}

}  // namespace

bool Links::OpenURL(std::string_view url) {
  if (auto reason = Refusal(url)) {
    log_.Warning("refused link: " + *reason);
    return false;
  }
  lastOpened_ = std::string(url);
  log_.Info("open link " + ForLog(url));
  return true;
}

std::optional<std::string> Links::Refusal(std::string_view url) {
  if (url.empty()) return "empty";
  if (HasSpaceOrControl(url)) return "holds a space or control character";
  const auto colon = url.find(':');
  // Without a colon the scheme is empty, which IsSchemeText refuses, so the text after the colon
  // is taken only when there is one.
  const auto scheme = url.substr(0, colon == std::string_view::npos ? 0 : colon);
  if (!IsSchemeText(scheme)) return "no scheme";
  const std::string lower = Lower(scheme);
  const auto rest = url.substr(colon + 1);
  if (lower == "market") {
    if (rest.empty()) return "nothing after the scheme";
    return std::nullopt;
  }
  if (lower != "http" && lower != "https") return "scheme '" + lower + "' is not allowed";
  if (rest.size() < 3 || rest.substr(0, 2) != "//" ||
      std::string_view("/?#").find(rest[2]) != std::string_view::npos) {
    return "no host";
  }
  return std::nullopt;
}

std::string Links::ForLog(std::string_view url) {
  // Query strings carry campaign and device ids, and a user name may precede the host.
  url = url.substr(0, url.find_first_of("?#"));
  const auto start = url.find("//");
  if (start == std::string_view::npos) return std::string(url);
  const auto hostEnd = url.find('/', start + 2);
  const auto at = url.substr(0, hostEnd).rfind('@');
  if (at == std::string_view::npos || at < start) return std::string(url);
  return std::string(url.substr(0, start + 2)) + std::string(url.substr(at + 1));
}

}  // namespace engine
