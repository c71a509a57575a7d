#pragma once

#include <optional>

namespace engine {

/// Whether the internet is reachable, as the game asks before it offers an offline reward.
/// A forced answer (the "offline" setting, or `--offline`) wins; otherwise the last finished
/// request says it, when there was one (its host answered, or it could not be reached); before
/// any request the answer is whether a network interface other than loopback is up.
/// While forced offline the web layer sends nothing: every request fails at once.
class InternetReachability {
public:
  /// forcedOffline: true for "offline", false for "online", empty to look.
  explicit InternetReachability(std::optional<bool> forcedOffline = std::nullopt) : forcedOffline_(forcedOffline) {}

  /// The answer, as described above.
  bool IsReachable() const;
  /// Whether the game was told it is offline.
  bool IsForcedOffline() const { return forcedOffline_.value_or(false); }
  /// Forces an answer (true: offline, false: online) or, with empty, goes back to looking.
  void Force(std::optional<bool> forcedOffline) { forcedOffline_ = forcedOffline; }
  /// Told by the web layer when a request ends: whether its host answered at all.
  void ReportRequest(bool reachedHost) { lastRequestReached_ = reachedHost; }

  /// Whether an interface other than loopback is up and running with an address.
  static bool NonLoopbackInterfaceUp();

  /// The setting that forces the answer: "true" (offline) or "false" (online).
  static constexpr const char* kOfflineSetting = "offline";

private:
  std::optional<bool> forcedOffline_;
  std::optional<bool> lastRequestReached_;
};

}  // namespace engine
