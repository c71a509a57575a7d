/*
 * Answers the end of a particle effect by despawning the target through SmartPool.
 */
#include "src/tools/AutoDespawnParticle.h"

#include "src/tools/SmartPool.h"

namespace Oxwelle::Tools {

void AutoDespawnParticle::OnFinished(engine::GameObject& target) { SmartPool::Instance(GetEngine())->Despawn(&target); }

}  // namespace Oxwelle::Tools
