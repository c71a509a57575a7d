/*
 * Answers the end of a particle effect by deactivating the target passed in.
 */
#include "src/tools/AutoDeactiveParticle.h"

#include "engine/core/GameObject.h"

namespace Oxwelle::Tools {

void AutoDeactiveParticle::OnFinished(engine::GameObject& target) { target.SetActive(false); }

}  // namespace Oxwelle::Tools
