#pragma once

#include <optional>
#include <string>
#include <string_view>

namespace engine {

struct WebAddressCheck;

/// An address the web layer may send to, taken apart by libcurl's own URL parser so that what
/// is checked is exactly what will be fetched.
struct WebAddress {
  std::string scheme;  ///< "http" or "https", lower case
  std::string host;    ///< as written, without brackets around an IPv6 address
  bool loopback = false;  ///< the host is this machine: "localhost", 127.0.0.0/8 or ::1

  /// The address when the web layer accepts it: https to any host, plain http only to a loopback
  /// host (the local services), nothing else. Otherwise the reason it is refused, in words that
  /// name neither the host nor the query (hosts are settings and queries carry ids).
  static WebAddressCheck Check(std::string_view url);

  /// Whether a host name or address text names this machine.
  static bool IsLoopbackHost(std::string_view host);
};

/// What WebAddress::Check found: the address, or why it is refused.
struct WebAddressCheck {
  std::optional<WebAddress> address;
  std::string refusal;
};

}  // namespace engine
