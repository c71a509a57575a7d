#pragma once

namespace engine {

class Engine;

/// The moments of a frame at which engine systems (physics, tweens, drawing, input, web
/// requests) do their work, in frame order.
enum class FramePhase {
  PlatformEvents,  ///< step 1: input, pause/resume and focus are read
  PhysicsStep,     ///< step 3, once per fixed step after FixedUpdate: the world steps, contacts are sent
  Routines,        ///< step 5, after routines resumed: finished web requests complete
  Tweens,          ///< step 6
  Draw,            ///< step 8
};

/// A part of the engine that runs at given moments of every frame. Systems run in the order they
/// were added.
class EngineSystem {
public:
  virtual ~EngineSystem() = default;
  /// Called at each phase of the frame.
  virtual void Run(FramePhase /*phase*/, Engine& /*engine*/) {}
  /// Called before the objects of the old scene are destroyed by a scene load.
  virtual void OnSceneUnloading(Engine& /*engine*/) {}
};

}  // namespace engine
