#pragma once

namespace Oxwelle::Tools {

/// Marks an object that subscribes to events on the OxEventManager bus. A subscriber that goes
/// away is taken off the bus as it does, so the bus never calls a freed object.
class OxEventListenerBase {
public:
  OxEventListenerBase() = default;
  OxEventListenerBase(const OxEventListenerBase&) = default;
  OxEventListenerBase& operator=(const OxEventListenerBase&) = default;
  virtual ~OxEventListenerBase();
};

}  // namespace Oxwelle::Tools
