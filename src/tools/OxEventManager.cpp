/*
 * Keeps a list of listener pointers for each event type, in subscription order. Add ignores a
 * listener already listed for that type, and both ways of removing drop a type once its list is
 * empty.
 */
#include "src/tools/OxEventManager.h"

#include <algorithm>
#include <iterator>

namespace Oxwelle::Tools {

bool OxEventManager::SubscriptionExists(std::type_index type, const OxEventListenerBase* receiver) {
  auto it = _subscribersList.find(type);
  if (it == _subscribersList.end()) return false;
  return std::find(it->second.begin(), it->second.end(), receiver) != it->second.end();
}

void OxEventManager::Add(std::type_index type, OxEventListenerBase* listener) {
  if (!SubscriptionExists(type, listener)) _subscribersList[type].push_back(listener);
}

void OxEventManager::Remove(std::type_index type, const OxEventListenerBase* listener) {
  auto it = _subscribersList.find(type);
  if (it == _subscribersList.end()) return;
  std::erase(it->second, listener);
  if (it->second.empty()) _subscribersList.erase(it);
}

void OxEventManager::RemoveFromAll(const OxEventListenerBase* listener) {
  // The loop header has no increment because erasing invalidates the iterator; the body continues
  // from the one erase returns.
  for (auto it = _subscribersList.begin(); it != _subscribersList.end();) {
    std::erase(it->second, listener);
    it = it->second.empty() ? _subscribersList.erase(it) : std::next(it);
  }
}

}  // namespace Oxwelle::Tools
