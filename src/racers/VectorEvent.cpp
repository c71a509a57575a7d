#include "src/racers/VectorEvent.h"

#include <utility>

void VectorEvent::AddListener(const void* owner, Listener listener) {
  listeners_.push_back(Entry{owner, std::move(listener)});
}

void VectorEvent::RemoveListener(const void* owner) {
  std::erase_if(listeners_, [owner](const Entry& e) { return e.owner == owner; });
}

void VectorEvent::Invoke(const glm::vec3& value) const {
  // A listener may add or remove listeners; it is called on a copy so the loop stays valid.
  const std::vector<Entry> current = listeners_;
  for (const auto& entry : current)
    if (entry.listener) entry.listener(value);
}
