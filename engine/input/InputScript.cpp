/*
 * Plays a time-sorted list of actions into Input by queueing touches and keys as the script's
 * clock reaches them. Each frame Run first sends the releases that earlier presses left in
 * releases_, then moves next_ through the due actions, and Play turns them into queue calls.
 * Clicks, holds and single keys do not wait: they press now and leave a Release for a later frame.
 * Finger ids enter held_ through Land and leave it through Lift, while dragging_ remembers which
 * of them came from a Down.
 */
#include "engine/input/InputScript.h"

#include <algorithm>

#include "engine/core/Clock.h"
#include "engine/core/Engine.h"
#include "engine/input/Input.h"
#include "engine/ui/Button.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/RectTransform.h"

namespace engine {

namespace {
// Times add up from many small clock steps; an action is due when its time is reached within this.
constexpr double kTimeEpsilon = 1e-6;

std::string Where(const InputScriptAction& action) {
  return "input script: line " + std::to_string(action.line) + ": ";
}
}  // namespace

// The sort is stable, so a down and a move both at 2.0 keep the order they were given in. The
// clock is kept by reference and must outlive the script.
InputScript::InputScript(std::vector<InputScriptAction> actions, const Clock& clock)
    : actions_(std::move(actions)), clock_(clock), start_(clock.Now()) {
  std::stable_sort(actions_.begin(), actions_.end(),
                   [](const InputScriptAction& a, const InputScriptAction& b) { return a.time < b.time; });
}

InputScript& InputScript::Install(Engine& engine, std::vector<InputScriptAction> actions,
                                  const Clock& clock) {
  // Asked before the script is added, because the order of the AddSystem calls settles which of
  // the two runs first.
  const bool inputFirst = engine.GetSystem<Input>() != nullptr;
  auto& script = engine.AddSystem<InputScript>(std::move(actions), clock);
  if (inputFirst)
    engine.Logger().Warning(
        "input script: added after Input; every action reaches the game one frame after its time");
  else
    engine.AddSystem<Input>();
  return script;
}

double InputScript::Elapsed() const { return clock_.Now() - start_; }

bool InputScript::TakesScreenshots() const {
  return std::any_of(actions_.begin(), actions_.end(),
                     [](const InputScriptAction& a) { return a.verb == InputScriptVerb::Screenshot; });
}

void InputScript::Screenshot(const InputScriptAction& action, Engine& engine) {
  if (screenshotHandler_)
    screenshotHandler_(action.name);
  else
    engine.Logger().Info(Where(action) + "no window to picture; screenshot " + action.name + " skipped");
}

void InputScript::Run(FramePhase phase, Engine& engine) {
  if (phase != FramePhase::PlatformEvents) return;
  const double now = Elapsed();
  const int64_t frame = engine.Time().frameCount;
  Input* input = engine.GetSystem<Input>();
  // Without Input the loop below still steps past touch and key actions, so they are dropped, not
  // kept for an Input added later.
  if (!input && !warnedNoInput_ && !Finished()) {
    warnedNoInput_ = true;
    engine.Logger().Warning("input script: the engine has no Input; only quit and screenshot are played");
  }
  // Releases go ahead of new actions: when a key is pressed again on the frame its last press
  // ends, Input gets up and then down. The other way round, the old release would end the new
  // press.
  if (input) SendReleases(now, frame, *input);
  // A long frame can cover several actions, which then play together in order. With now at
  // 1.4999995 an action at 1.5 is due, since adding 0.000001 passes it. Quit does not end the
  // loop, so later actions already due still play.
  while (next_ < actions_.size() && actions_[next_].time <= now + kTimeEpsilon) {
    const InputScriptAction& action = actions_[next_++];
    if (action.verb == InputScriptVerb::Quit)
      engine.Quit();
    else if (action.verb == InputScriptVerb::Screenshot)
      Screenshot(action, engine);
    else if (input)
      Play(action, frame, engine, *input);
  }
}

void InputScript::SendReleases(double now, int64_t frame, Input& input) {
  // In the order they were made, so a key pressed twice is released in turn.
  for (auto it = releases_.begin(); it != releases_.end();) {
    // A release needs both its time and its frame. A hold at 3.0 for 1.5 s waits for 4.5; a hold
    // of 0 s played on frame 180 has reached its time but still waits for frame 181.
    if (it->time > now + kTimeEpsilon || it->notBefore > frame) {
      ++it;
      continue;
    }
    if (it->finger >= 0)
      Lift(it->finger, it->position, input);
    else
      input.QueueKey(it->key, false);
    it = releases_.erase(it);
  }
}

void InputScript::Play(const InputScriptAction& action, int64_t frame, Engine& engine, Input& input) {
  switch (action.verb) {
    case InputScriptVerb::Click:
      Click(action, frame, engine, input);
      return;
    case InputScriptVerb::Down:
      dragging_.push_back(Land(action.position, input));
      return;
    case InputScriptVerb::Move:
    case InputScriptVerb::Up: {
      if (dragging_.empty()) {
        engine.Logger().Warning(Where(action) + "no finger is down to " +
                                (action.verb == InputScriptVerb::Move ? "move" : "lift"));
        return;
      }
      // With fingers 0 and 1 put down in that order, an up lifts 1 and the next move acts on 0.
      // Fingers from clicks and holds are not in this list, so they cannot be moved by mistake.
      const int finger = dragging_.back();
      if (action.verb == InputScriptVerb::Move) {
        input.QueueTouch(finger, action.position, TouchPhase::Moved);
        return;
      }
      dragging_.pop_back();
      Lift(finger, action.position, input);
      return;
    }
    case InputScriptVerb::Hold: {
      const int finger = Land(action.position, input);
      releases_.push_back({action.time + action.seconds, frame + 1, finger, action.position, ""});
      return;
    }
    case InputScriptVerb::Key:
      input.QueueKey(action.name, true);
      // Finger -1 makes SendReleases queue a key instead of lifting a finger. The time is already
      // reached, so the frame number decides.
      releases_.push_back({action.time, frame + 1, -1, glm::vec2(0.0f), action.name});
      return;
    case InputScriptVerb::KeyDown:
    case InputScriptVerb::KeyUp:
      input.QueueKey(action.name, action.verb == InputScriptVerb::KeyDown);
      return;
    case InputScriptVerb::Quit:
      engine.Quit();
      return;
    case InputScriptVerb::Screenshot:
      Screenshot(action, engine);
      return;
  }
}

void InputScript::Click(const InputScriptAction& action, int64_t frame, Engine& engine, Input& input) {
  Button* button = nullptr;
  for (Button* b : engine.FindObjectsOfType<Button>())
    if (b->gameObject().name() == action.name) {
      button = b;
      break;
    }
  // A null at one step carries through to canvas, so one test covers them all; button is kept
  // apart to choose the warning.
  RectTransform* rect = button ? button->GetComponent<RectTransform>() : nullptr;
  Canvas* canvas = rect ? rect->canvas() : nullptr;
  if (!canvas || canvas->renderMode != RenderMode::ScreenSpaceOverlay) {
    const std::string quoted = "\"" + action.name + "\"";
    engine.Logger().Warning(Where(action) + (button ? "button " + quoted + " is not on a screen canvas"
                                                    : "no active button named " + quoted));
    return;
  }
  canvas->UpdateLayout();  // the screen may have changed size since the last frame laid it out
  const auto corners = rect->GetWorldCorners();
  const glm::vec3 centre = (corners[0] + corners[2]) * 0.5f;
  const glm::vec2 screen =
      canvas->CanvasToScreen(glm::vec2(canvas->WorldToCanvas() * glm::vec4(centre, 1.0f)));
  const int finger = Land(screen, input);
  releases_.push_back({action.time, frame + 1, finger, screen, ""});
}

// Takes the lowest free id. Input's touches alone are not enough, because a touch queued a moment
// ago may not show there yet: two downs in one frame would both get 0 without held_.
int InputScript::Land(glm::vec2 position, Input& input) {
  int id = 0;
  const auto taken = [&](int candidate) {
    if (held_.count(candidate)) return true;
    const auto& touches = input.touches();
    return std::any_of(touches.begin(), touches.end(),
                       [&](const Touch& t) { return t.fingerId == candidate; });
  };
  while (taken(id)) ++id;
  held_.insert(id);
  input.QueueTouch(id, position, TouchPhase::Began);
  return id;
}

void InputScript::Lift(int finger, glm::vec2 position, Input& input) {
  held_.erase(finger);
  input.QueueTouch(finger, position, TouchPhase::Ended);
}

}  // namespace engine
