#pragma once

#include <cstdint>
#include <filesystem>
#include <functional>
#include <set>
#include <string>
#include <vector>

#include <glm/glm.hpp>

#include "engine/core/EngineSystem.h"
#include "engine/input/InputScriptParser.h"

namespace engine {

class Clock;
class Engine;
class Input;

/// Plays an input script (InputScriptParser) into Input, as a player's fingers and keys would:
/// a run that plays itself, for headless checks and scripted screenshots.
///
/// When actions play: each frame, at the platform-events step, every action whose time has come
/// is queued into Input. The time is read from the clock the engine runs on, as seconds since
/// this system was made (make it with the engine, before the first frame): it is the real time
/// the frame about to run will see (Time().realtimeSinceStartup), so time scale and pauses do not
/// move the script. On the manual clock at 1/60 s a frame, an action at 1.5 s reaches frame 90.
///
/// Order: Input applies its queue at the same step, so this system must run BEFORE Input, or
/// every action reaches the game one frame late. Install takes care of it when the engine has
/// no Input yet (it adds Input after the script); the engine cannot put a system before one that
/// is already there, so when Input exists Install says so in a warning and the script plays a
/// frame late. The event system runs after Input and sees each action in the same frame.
///
/// What the actions do:
///  - click: the first active object of that name with a Button, on a screen canvas; a finger
///    lands on the centre of its rectangle and lifts the next frame. An unknown name, or a button
///    on a world canvas, is a warning and nothing happens.
///  - down, move, up: down lands a new finger; move and up act on the finger of the latest down
///    still held (a warning when there is none).
///  - hold: its own finger lands and lifts when the seconds have passed (one frame at least).
///  - key: pressed now, released the next frame; key-down and key-up as written.
///  - quit: Engine::Quit, so the run stops after this frame.
///  - screenshot: handed to the screenshot handler, which writes a picture of the frame the action
///    plays in (a window sets one); with no handler (a headless run) a line says it was skipped.
/// Fingers use the lowest ids that neither the script nor Input's current touches hold.
class InputScript final : public EngineSystem {
public:
  /// Plays actions (in time order, as the parser gives them) against clock, from now.
  InputScript(std::vector<InputScriptAction> actions, const Clock& clock);

  /// Adds a script to the engine, before Input when the engine has none yet (Input is added
  /// after it then); see the class comment.
  static InputScript& Install(Engine& engine, std::vector<InputScriptAction> actions, const Clock& clock);

  /// Plays the actions that are due, at the platform-events step.
  void Run(FramePhase phase, Engine& engine) override;

  /// Every action played and every release it arranged (after a click, a hold, a key) sent; a
  /// "down" or "key-down" the script never undoes stays down.
  bool Finished() const { return next_ >= actions_.size() && releases_.empty(); }
  /// Seconds since the script started, on its clock.
  double Elapsed() const;

  /// Called with the file of each screenshot action as it plays, at the platform-events step of
  /// the frame to be pictured; the handler writes the picture once that frame is drawn.
  using ScreenshotHandler = std::function<void(const std::filesystem::path& file)>;
  /// Sets the handler; with an empty one (the default) each screenshot is skipped with a line.
  void SetScreenshotHandler(ScreenshotHandler handler) { screenshotHandler_ = std::move(handler); }
  /// Whether any action of the script is a screenshot.
  bool TakesScreenshots() const;

private:
  struct Release {
    double time;        // seconds on the script's clock
    int64_t notBefore;  // frame number: a press lasts one frame at least
    int finger;         // -1 for a key
    glm::vec2 position;
    std::string key;
  };

  void SendReleases(double now, int64_t frame, Input& input);
  void Play(const InputScriptAction& action, int64_t frame, Engine& engine, Input& input);
  void Click(const InputScriptAction& action, int64_t frame, Engine& engine, Input& input);
  void Screenshot(const InputScriptAction& action, Engine& engine);
  int Land(glm::vec2 position, Input& input);
  void Lift(int finger, glm::vec2 position, Input& input);

  std::vector<InputScriptAction> actions_;
  size_t next_ = 0;
  const Clock& clock_;
  double start_;
  std::vector<Release> releases_;
  std::set<int> held_;         // finger ids the script holds down
  std::vector<int> dragging_;  // fingers from "down", latest last
  bool warnedNoInput_ = false;
  ScreenshotHandler screenshotHandler_;
};

}  // namespace engine
