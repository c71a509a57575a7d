#pragma once

#include <string>
#include <string_view>
#include <type_traits>
#include <utility>
#include <vector>

#include "engine/core/Component.h"

namespace engine {

/// What an animator reports about the state it is playing.
struct AnimatorStateInfo {
  std::string name;             ///< the state's name; empty when nothing plays
  float length = 0.0f;          ///< seconds of one pass through the state's clip
  float normalizedTime = 0.0f;  ///< passes played so far: 0.5 is halfway through the first pass
  bool loop = false;            ///< whether the clip repeats

  /// Whether this is the state of that name.
  bool IsName(std::string_view stateName) const { return name == stateName; }
};

/// Plays named animation states, one at a time on layer 0, and keeps the parameters that game code
/// sets on it. The content registers each state with its clip length; the current state's time
/// advances every frame with scaled time times `speed`. The first registered state is the default
/// one, current from the start. Time runs on past the end of a clip (normalizedTime above 1) for
/// looping and single-pass states alike, so "has it finished" reads normalizedTime >= 1.
class Animator : public Behaviour {
public:
  /// Registers (or replaces) a state with its clip length in seconds.
  void AddState(std::string name, float length, bool loop = false);
  /// Whether a state of that name is registered.
  bool HasState(std::string_view name) const;
  /// Switches at once to a state, starting it at a normalized time; an unknown state is logged and
  /// changes nothing. Only layer 0 exists.
  void Play(std::string_view stateName, int layer = 0, float normalizedTime = 0.0f);
  /// The state playing on a layer. Only layer 0 exists; another layer is logged and reads empty.
  AnimatorStateInfo GetCurrentAnimatorStateInfo(int layer) const;

  /// The name of the state playing on layer 0, and its passes played so far (what
  /// GetCurrentAnimatorStateInfo gives, without a copy); empty and 0 before any state.
  std::string_view currentStateName() const;
  float currentNormalizedTime() const;
  /// Seconds of one pass through the playing state's clip; 0 before any state.
  float currentStateLength() const {
    return current_ < 0 ? 0.0f : states_[static_cast<size_t>(current_)].length;
  }

  /// Parameters: reading one never set gives 0 / false.
  void SetFloat(std::string_view name, float value) { floats_.Set(name, value); }
  float GetFloat(std::string_view name) const { return floats_.Get(name); }
  void SetBool(std::string_view name, bool value) { bools_.Set(name, value); }
  bool GetBool(std::string_view name) const { return bools_.Get(name); }
  void SetInteger(std::string_view name, int value) { ints_.Set(name, value); }
  int GetInteger(std::string_view name) const { return ints_.Get(name); }
  /// A trigger stays set until a transition uses it or it is reset.
  void SetTrigger(std::string_view name) { triggers_.Set(name, true); }
  void ResetTrigger(std::string_view name) { triggers_.Set(name, false); }
  bool IsTriggerSet(std::string_view name) const { return triggers_.Get(name); }

  /// The registered states, in the order registered, and the index of the one playing on layer 0
  /// (-1 before any state): what a transition graph sorts its transitions by.
  int stateCount() const { return static_cast<int>(states_.size()); }
  std::string_view stateName(int index) const { return states_[static_cast<size_t>(index)].name; }
  int currentStateIndex() const { return current_; }
  /// Plays a registered state from its start, as Play does by name.
  void PlayState(int index);

  /// A parameter's place in its list, made (reading 0 / false) if never set; kept for the
  /// animator's life, so a graph reads the parameter each frame without looking for its name.
  int FloatSlot(std::string_view name) { return floats_.Slot(name); }
  int BoolSlot(std::string_view name) { return bools_.Slot(name); }
  int TriggerSlot(std::string_view name) { return triggers_.Slot(name); }
  float FloatAt(int slot) const { return floats_.At(slot); }
  bool BoolAt(int slot) const { return bools_.At(slot); }
  bool TriggerAt(int slot) const { return triggers_.At(slot); }
  void ResetTriggerAt(int slot) { triggers_.SetAt(slot, false); }
  /// Writes a parameter by its slot, as SetFloat / SetBool do by name; a slot this animator never
  /// made changes nothing.
  void SetFloatAt(int slot, float value) { floats_.SetAt(slot, value); }
  void SetBoolAt(int slot, bool value) { bools_.SetAt(slot, value); }

  /// Factor on the scaled time that drives the clip; 0 holds the pose.
  float speed = 1.0f;

  /// Advances the current state's time.
  void Update() override;

private:
  struct State {
    std::string name;
    float length;  // seconds
    bool loop;
  };
  const State* FindState(std::string_view name) const;

  // An animator has a handful of parameters, read every frame by its graph: a short list looked
  // through in order beats a tree of strings. The values lie apart from the names, side by side,
  // so a graph reading them by slot touches only a few bytes of each racer's animator.
  template <typename T>
  class Parameters {
  public:
    void Set(std::string_view name, T value) { values_[static_cast<size_t>(Slot(name))] = Stored(value); }
    T Get(std::string_view name) const {
      for (size_t i = 0; i < names_.size(); ++i)
        if (names_[i] == name) return T(values_[i]);
      return T{};
    }
    int Slot(std::string_view name) {
      for (size_t i = 0; i < names_.size(); ++i)
        if (names_[i] == name) return static_cast<int>(i);
      names_.emplace_back(name);
      values_.push_back(Stored{});
      return static_cast<int>(names_.size() - 1);
    }
    T At(int slot) const { return T(values_[static_cast<size_t>(slot)]); }
    void SetAt(int slot, T value) {
      if (slot >= 0 && static_cast<size_t>(slot) < values_.size()) values_[static_cast<size_t>(slot)] = Stored(value);
    }

  private:
    // One byte a flag (a vector of bool packs bits, each read a shift and a mask).
    using Stored = std::conditional_t<std::is_same_v<T, bool>, unsigned char, T>;
    std::vector<std::string> names_;
    std::vector<Stored> values_;
  };

  std::vector<State> states_;
  int current_ = -1;      // index into states_, -1 before any state is registered
  double stateTime_ = 0;  // seconds played in the current state
  Parameters<float> floats_;
  Parameters<bool> bools_;
  Parameters<int> ints_;
  Parameters<bool> triggers_;
};

}  // namespace engine
