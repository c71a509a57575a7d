#include "engine/anim/Animator.h"

#include <string>

#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"

namespace engine {

namespace {
template <typename Map>
typename Map::mapped_type ValueOr(const Map& map, const std::string& key) {
  auto it = map.find(key);
  return it == map.end() ? typename Map::mapped_type{} : it->second;
}
}  // namespace

void Animator::AddState(std::string name, float length, bool loop) {
  if (length < 0.0f) length = 0.0f;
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
  stateTime_ = static_cast<double>(normalizedTime) * state->length;
}

AnimatorStateInfo Animator::GetCurrentAnimatorStateInfo(int layer) const {
  if (layer != 0) {
    GetEngine().Logger().Warning("Animator on '" + gameObject().name() + "': invalid layer index " +
                                 std::to_string(layer));
    return {};
  }
  if (current_ < 0) return {};
  const State& s = states_[static_cast<size_t>(current_)];
  // A clip of no length is over as soon as it starts.
  const float normalized = s.length > 0.0f ? static_cast<float>(stateTime_ / s.length) : 1.0f;
  return AnimatorStateInfo{s.name, s.length, normalized, s.loop};
}

float Animator::GetFloat(const std::string& name) const { return ValueOr(floats_, name); }
bool Animator::GetBool(const std::string& name) const { return ValueOr(bools_, name); }
int Animator::GetInteger(const std::string& name) const { return ValueOr(ints_, name); }
bool Animator::IsTriggerSet(const std::string& name) const { return ValueOr(triggers_, name); }

void Animator::Update() {
  if (current_ < 0) return;
  stateTime_ += GetEngine().Time().deltaTime * static_cast<double>(speed);
  if (stateTime_ < 0) stateTime_ = 0;
}

}  // namespace engine
