#pragma once

#include "src/tools/OxEventListenerBase.h"

namespace Oxwelle::Tools {

/// A subscriber to the events of type T on the OxEventManager bus. A class may listen to several
/// types by deriving from several OxEventListener<...>.
template <typename T>
class OxEventListener : public OxEventListenerBase {
public:
  /// Called with each published event of type T; each subscriber gets its own copy.
  virtual void OnEvent(T eventType) = 0;
};

}  // namespace Oxwelle::Tools
