#pragma once

#include <map>
#include <typeindex>
#include <vector>

#include "src/tools/OxEventListener.h"

namespace Oxwelle::Tools {

/// The game's publish/subscribe bus, keyed by event type: a subscriber to OxEventListener<T>
/// receives every T that anybody triggers, in subscription order. Everything runs on the main
/// thread; nothing is locked.
///
/// A listener is subscribed at most once per type (adding it again changes nothing), and a type
/// whose last subscriber leaves loses its list. Subscribers may subscribe, unsubscribe or be freed
/// while an event is being delivered: one taken off the bus before its turn is not called, one
/// added during delivery first hears the next event.
class OxEventManager {
public:
  OxEventManager() = delete;

  /// Subscribes a listener to events of type T.
  template <typename T>
  static void AddListener(OxEventListener<T>* listener);
  /// Unsubscribes a listener from events of type T.
  template <typename T>
  static void RemoveListener(OxEventListener<T>* listener);
  /// Publishes an event to every subscriber of its type; with none, nothing happens.
  template <typename T>
  static void TriggerEvent(T newEvent);

private:
  friend class OxEventListenerBase;
  using SubscriberList = std::vector<OxEventListenerBase*>;

  /// Whether receiver itself is in the subscriber list of type.
  static bool SubscriptionExists(std::type_index type, const OxEventListenerBase* receiver);
  static void Add(std::type_index type, OxEventListenerBase* listener);
  static void Remove(std::type_index type, const OxEventListenerBase* listener);
  /// Takes a listener off every list (it is being freed).
  static void RemoveFromAll(const OxEventListenerBase* listener);

  /// Subscribers of each event type, in subscription order.
  inline static std::map<std::type_index, SubscriberList> _subscribersList;
};

template <typename T>
void OxEventManager::AddListener(OxEventListener<T>* listener) {
  if (listener) Add(typeid(T), listener);
}

template <typename T>
void OxEventManager::RemoveListener(OxEventListener<T>* listener) {
  if (listener) Remove(typeid(T), listener);
}

template <typename T>
void OxEventManager::TriggerEvent(T newEvent) {
  const std::type_index type(typeid(T));
  auto it = _subscribersList.find(type);
  if (it == _subscribersList.end()) return;
  const SubscriberList snapshot = it->second;
  for (OxEventListenerBase* receiver : snapshot)
    if (SubscriptionExists(type, receiver)) static_cast<OxEventListener<T>*>(receiver)->OnEvent(newEvent);
}

}  // namespace Oxwelle::Tools
