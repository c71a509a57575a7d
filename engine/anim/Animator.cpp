/*
 * Keeps a list of named states, the index of the current one and the seconds played in it. Play
 * and PlayState change the index and the time together, Update moves the time on, and the readers
 * derive names and normalized time from them.
 */
#include "engine/anim/Animator.h"

#include <string>

#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"

namespace engine {

void Animator::AddState(std::string name, float length, bool loop) {
  if (length < 0.0f) length = 0.0f;
  // A known name is updated in place, so its index, which current_ and callers of PlayState may
  // hold, stays the same.
  for (auto& s : states_)
    if (s.name == name) {
      s.length = length;
      s.loop = loop;
      return;
    }
  states_.push_back(State{std::move(name), length, loop});
  if (current_ < 0) current_ = 0;
}

bool Animator::HasState(std::string_view name) const { return FindState(name) != nullptr; }

const Animator::State* Animator::FindState(std::string_view name) const {
  for (auto& s : states_)
    if (s.name == name) return &s;
  return nullptr;
}

void Animator::Play(std::string_view stateName, int layer, float normalizedTime) {
  const State* state = FindState(stateName);
  if (layer != 0 || !state) {
    GetEngine().Logger().Warning("Animator on '" + gameObject().name() + "': state '" +
                                 std::string(stateName) + "' on layer " + std::to_string(layer) +
                                 " could not be found");
    return;
  }
  current_ = static_cast<int>(state - states_.data());
  // Time is kept in seconds: 0.5 of a 2 s clip starts at 1 s. A clip of no length starts at 0.
  stateTime_ = static_cast<double>(normalizedTime) * state->length;
}

// The index is not checked, so it must be one of a registered state.
void Animator::PlayState(int index) {
  current_ = index;
  stateTime_ = 0;
}

AnimatorStateInfo Animator::GetCurrentAnimatorStateInfo(int layer) const {
  if (layer != 0) {
    GetEngine().Logger().Warning("Animator on '" + gameObject().name() + "': invalid layer index " +
                                 std::to_string(layer));
    return {};
  }
  if (current_ < 0) return {};
  const State& s = states_[static_cast<size_t>(current_)];
  return AnimatorStateInfo{s.name, s.length, currentNormalizedTime(), s.loop};
}

std::string_view Animator::currentStateName() const {
  return current_ < 0 ? std::string_view() : std::string_view(states_[static_cast<size_t>(current_)].name);
}

float Animator::currentNormalizedTime() const {
  if (current_ < 0) return 0.0f;
  // A clip of no length is over as soon as it starts.
  const State& s = states_[static_cast<size_t>(current_)];
  return s.length > 0.0f ? static_cast<float>(stateTime_ / s.length) : 1.0f;
}

void Animator::Update() {
  if (current_ < 0) return;
  stateTime_ += GetEngine().Time().deltaTime * static_cast<double>(speed);
  // A negative speed plays backwards and holds at the start.
  if (stateTime_ < 0) stateTime_ = 0;
}

}  // namespace engine
