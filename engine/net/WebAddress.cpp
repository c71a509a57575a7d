/*
 * Splits an address with libcurl's URL parser and decides whether it may be fetched. Check rejects
 * unfit characters, parses, then tests scheme and host; the loopback answer from IsLoopbackHost
 * decides whether plain http is allowed. Each refusal leaves the address empty and gives a fixed
 * text that quotes nothing from the input.
 */
#include "engine/net/WebAddress.h"

#include <arpa/inet.h>
#include <curl/curl.h>

#include <algorithm>
#include <cctype>
#include <memory>

namespace engine {

namespace {

struct UrlDeleter {
  void operator()(CURLU* url) const { curl_url_cleanup(url); }
};
struct PartDeleter {
  void operator()(char* part) const { curl_free(part); }
};

std::optional<std::string> Part(CURLU* url, CURLUPart which) {
  char* raw = nullptr;
  if (curl_url_get(url, which, &raw, 0) != CURLUE_OK || raw == nullptr) return std::nullopt;
  // curl_url_get hands over an allocated string; owning it before the copy frees it even if the
  // copy throws.
  std::unique_ptr<char, PartDeleter> owned(raw);
  return std::string(raw);
}

std::string Lower(std::string text) {
  // tolower is undefined for most negative values, so each char goes through unsigned char.
  std::transform(text.begin(), text.end(), text.begin(),
                 [](unsigned char c) { return static_cast<char>(std::tolower(c)); });
  return text;
}

}  // namespace

bool WebAddress::IsLoopbackHost(std::string_view hostText) {
  std::string host = Lower(std::string(hostText));
  if (host.size() >= 2 && host.front() == '[' && host.back() == ']') host = host.substr(1, host.size() - 2);
  if (host == "localhost") return true;
  in_addr v4{};
  if (inet_pton(AF_INET, host.c_str(), &v4) == 1) return (ntohl(v4.s_addr) >> 24) == 127;
  in6_addr v6{};
  if (inet_pton(AF_INET6, host.c_str(), &v6) == 1) return IN6_IS_ADDR_LOOPBACK(&v6);
  return false;
}

WebAddressCheck WebAddress::Check(std::string_view url) {
  for (unsigned char c : url)
    if (c <= 0x20 || c == 0x7f) return {std::nullopt, "the address holds spaces or control characters"};
  std::unique_ptr<CURLU, UrlDeleter> parsed(curl_url());
  if (!parsed) return {std::nullopt, "out of memory"};
  const std::string text(url);
  // No guessing of a scheme for a bare host: an address must say what it is.
  if (curl_url_set(parsed.get(), CURLUPART_URL, text.c_str(), 0) != CURLUE_OK)
    return {std::nullopt, "the address is not a valid URL"};
  WebAddress address;
  address.scheme = Lower(Part(parsed.get(), CURLUPART_SCHEME).value_or(""));
  address.host = Part(parsed.get(), CURLUPART_HOST).value_or("");
  if (address.scheme != "http" && address.scheme != "https")
    return {std::nullopt, "only http and https addresses are fetched"};
  if (address.host.empty()) return {std::nullopt, "the address has no host"};
  address.loopback = IsLoopbackHost(address.host);
  // The parser keeps the brackets of an IPv6 host: "[::1]" has 5 characters, so the middle 3 are
  // kept, "::1".
  if (address.host.front() == '[') address.host = address.host.substr(1, address.host.size() - 2);
  if (address.scheme == "http" && !address.loopback)
    return {std::nullopt, "plain http is sent only to this machine; use https"};
  return {address, ""};
}

}  // namespace engine
