/*
 * Each enable starts a coroutine that waits out delay and then hands the object to the engine's
 * SmartPool.
 */
#include "src/tools/AutoDespawnAfterSeconds.h"

#include "src/tools/SmartPool.h"

namespace Oxwelle::Tools {

void AutoDespawnAfterSeconds::OnEnable() { StartCoroutine(IEDespawn()); }

engine::Routine AutoDespawnAfterSeconds::IEDespawn() {
  co_await engine::WaitSeconds{delay};
  SmartPool::Instance(GetEngine())->Despawn(&gameObject());
}

}  // namespace Oxwelle::Tools
