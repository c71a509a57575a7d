/*
 * Each enable starts a coroutine that waits for delay, then despawns the object through the
 * engine's SmartPool.
 */
#include "src/tools/AutoDeActiveAfterDelay.h"

#include "src/tools/SmartPool.h"

namespace Oxwelle::Tools {

void AutoDeActiveAfterDelay::OnEnable() { StartCoroutine(IEDespawn()); }

engine::Routine AutoDeActiveAfterDelay::IEDespawn() {
  co_await engine::WaitSeconds{delay};
  SmartPool::Instance(GetEngine())->Despawn(&gameObject());
}

}  // namespace Oxwelle::Tools
