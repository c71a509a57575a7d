#pragma once

#include <memory>

#include "engine/core/Component.h"

namespace Oxwelle::Tools {

class Pool;

/// Marks an object that a pool made, so that giving it back finds its pool.
class PoolIdentify : public engine::Component {
public:
  /// The pool that made the object; empty once that pool is gone with its scene.
  std::weak_ptr<Pool> pool;
};

}  // namespace Oxwelle::Tools
