/*
 * Takes a listener being destroyed out of every event type's list.
 */
#include "src/tools/OxEventListenerBase.h"

#include "src/tools/OxEventManager.h"

namespace Oxwelle::Tools {

OxEventListenerBase::~OxEventListenerBase() { OxEventManager::RemoveFromAll(this); }

}  // namespace Oxwelle::Tools
