/*
 * Judges reachability from stored answers first and asks the system for its interfaces only when
 * neither a forced answer nor a request result is held.
 */
#include "engine/net/InternetReachability.h"

#include <ifaddrs.h>
#include <net/if.h>
#include <sys/socket.h>

namespace engine {

bool InternetReachability::IsReachable() const {
  if (forcedOffline_) return !*forcedOffline_;
  if (lastRequestReached_) return *lastRequestReached_;
  return NonLoopbackInterfaceUp();
}

bool InternetReachability::NonLoopbackInterfaceUp() {
  ifaddrs* list = nullptr;
  if (getifaddrs(&list) != 0) return false;
  bool up = false;
  for (ifaddrs* entry = list; entry != nullptr && !up; entry = entry->ifa_next) {
    // An interface without an address is listed with a null ifa_addr, so this test must come
    // before the family is read.
    if (entry->ifa_addr == nullptr) continue;
    const int family = entry->ifa_addr->sa_family;
    if (family != AF_INET && family != AF_INET6) continue;
    const unsigned flags = entry->ifa_flags;
    up = (flags & IFF_UP) && (flags & IFF_RUNNING) && !(flags & IFF_LOOPBACK);
  }
  freeifaddrs(list);
  return up;
}

}  // namespace engine
