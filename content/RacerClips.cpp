/*
 * Computes a racer's pose from a state name and a time, and describes the same states to the
 * animator and its graph. One table holds each clip's name, length and looping; Sample looks the
 * state up there, wraps or clamps the time, and hands it to that clip's curve. Nothing is stored
 * between calls, so easing from one clip to the next is left to the caller.
 */
#include "content/RacerClips.h"

#include <algorithm>
#include <cmath>
#include <numbers>
#include <string>
#include <vector>

#include "engine/anim/Animator.h"
#include "engine/anim/AnimatorGraph.h"

namespace {
using Pose = RacerClips::Pose;
using Mode = engine::AnimatorTransition::Condition::Mode;
constexpr float kTau = 2.0f * std::numbers::pi_v<float>;

struct Clip {
  const char* name;
  float length;  // seconds
  bool loop;
};
// Order matters: Sample picks the curve by position, so a new or moved entry needs its case
// changed too. The curves repeat these lengths as literals, which must change together.
constexpr Clip kClips[] = {
    {"Idle", 1.6f, true},   {"Run", 0.5f, true},    {"Jump", 0.35f, false},   {"Fall", 0.6f, true},
    {"Land", 0.25f, false}, {"Death", 2.0f, false}, {"Rebirth", 0.8f, false}, {"Dance", 1.0f, true},
};

// Eases from 0 to 1 with no slope at either end, and holds outside that range, so callers may pass
// times past the end of a move.
float Smooth(float t) {
  t = std::clamp(t, 0.0f, 1.0f);
  return t * t * (3.0f - 2.0f * t);
}

Pose Idle(float t) {
  Pose p;
  const float breath = std::sin(kTau * t / 1.6f);
  p.rigOffset.y = 0.015f * breath;
  p.rigScale = {1.0f, 1.0f + 0.015f * breath, 1.0f};
  return p;
}

Pose Run(float t) {
  Pose p;
  const float stride = kTau * t / 0.5f;
  // The absolute value gives two bounces per 0.5 s cycle, one for each side the body rolls to.
  p.rigOffset.y = 0.08f * std::abs(std::sin(stride));
  p.rigEuler = {12.0f, 0.0f, 6.0f * std::sin(stride)};
  return p;
}

Pose Jump(float t) {
  Pose p;
  // Full stretch is reached at 0.15 s and held for the rest of the 0.35 s clip.
  const float s = Smooth(t / 0.15f);
  p.rigEuler.x = -5.0f * s;
  p.rigScale = {1.0f - 0.06f * s, 1.0f + 0.12f * s, 1.0f - 0.06f * s};
  return p;
}

Pose Fall(float t) {
  Pose p;
  // The 0.3 s sway fits twice into the 0.6 s loop, so it wraps without a jerk.
  p.rigEuler = {-8.0f, 0.0f, 4.0f * std::sin(kTau * t / 0.3f)};
  return p;
}

Pose Land(float t) {
  Pose p;
  const float squash = 1.0f - Smooth(t / 0.25f);
  p.rigScale = {1.0f + 0.1f * squash, 1.0f - 0.2f * squash, 1.0f + 0.1f * squash};
  return p;
}

// Thrown onto its back in 0.4 s; meanwhile the model rises as the body settles into the ground.
Pose Death(float t) {
  Pose p;
  const float fall = Smooth(t / 0.4f);
  p.rigEuler.x = -90.0f * fall;
  p.rigOffset.y = 0.3f * fall;
  // The lift takes about 0.89 s to reach 0.55 m, then holds there until the 2 s clip ends.
  p.modelHeight = std::min(RacerClips::kDeathLift, 0.62f * t);
  return p;
}

// Stands up from lying on its back; the body is already back on its feet.
Pose Rebirth(float t) {
  Pose p;
  // Runs from 1 down to 0, so the first frame has the lean of -90 degrees and the 0.3 m shift that
  // Death ends on.
  const float rise = 1.0f - Smooth(t / 0.8f);
  p.rigEuler.x = -90.0f * rise;
  p.rigOffset.y = 0.3f * rise;
  return p;
}

Pose Dance(float t) {
  Pose p;
  const float beat = kTau * t;
  p.rigOffset.y = 0.15f * std::abs(std::sin(beat * 2.0f));
  p.rigEuler = {0.0f, 360.0f * t, 10.0f * std::sin(beat * 2.0f)};
  return p;
}

const Clip* Find(std::string_view state) {
  for (const Clip& clip : kClips)
    if (state == clip.name) return &clip;
  return nullptr;
}

engine::AnimatorTransition To(std::string from, std::string to,
                              std::vector<engine::AnimatorTransition::Condition> c, float exitTime = -1.0f) {
  engine::AnimatorTransition t;
  t.from = std::move(from);
  t.to = std::move(to);
  t.conditions = std::move(c);
  t.exitTime = exitTime;
  return t;
}
}  // namespace

RacerClips::Pose RacerClips::Sample(std::string_view state, float seconds) {
  const Clip* clip = Find(state);
  // An unknown state gives the neutral pose, not Idle.
  if (!clip) return Pose{};
  float t = std::max(0.0f, seconds);
  // At 1.3 s Run is sampled at 0.3 s, while Death at 5 s stays on its last pose at 2 s.
  t = clip->loop ? std::fmod(t, clip->length) : std::min(t, clip->length);
  // The clip found is the state's: its place in kClips picks the pose, without naming it again.
  switch (clip - kClips) {
    case 1: return Run(t);
    case 2: return Jump(t);
    case 3: return Fall(t);
    case 4: return Land(t);
    case 5: return Death(t);
    case 6: return Rebirth(t);
    case 7: return Dance(t);
    default: return Idle(t);
  }
}

void RacerClips::AddStates(engine::Animator& animator) {
  for (const Clip& clip : kClips) animator.AddState(clip.name, clip.length, clip.loop);
}

void RacerClips::AddTransitions(engine::AnimatorGraph& graph) {
  const auto trigger = [](const char* name) {
    return engine::AnimatorTransition::Condition{Mode::If, name, 0.0f};
  };
  const auto grounded = engine::AnimatorTransition::Condition{Mode::If, "IsGrounded", 0.0f};
  const auto airborne = engine::AnimatorTransition::Condition{Mode::IfNot, "IsGrounded", 0.0f};
  const auto goingUp = engine::AnimatorTransition::Condition{Mode::Greater, "VerticalSpeed", 0.1f};
  // Between 0 and 0.1 neither vertical test holds, which keeps Jump and Fall from flickering at
  // the top of a leap.
  const auto goingDown = engine::AnimatorTransition::Condition{Mode::Less, "VerticalSpeed", 0.0f};
  const auto moving = engine::AnimatorTransition::Condition{Mode::Greater, "HorizontalSpeed", 0.5f};
  const auto still = engine::AnimatorTransition::Condition{Mode::Less, "HorizontalSpeed", 0.5f};

  // The empty source name ties death to no single state.
  graph.AddTransition(To("", "Death", {trigger("OnDeath")}));
  graph.AddTransition(To("Death", "Rebirth", {trigger("OnReBorn")}));
  graph.AddTransition(To("Rebirth", "Idle", {}, 1.0f));
  for (const char* from : {"Idle", "Run", "Jump", "Fall", "Land"})
    graph.AddTransition(To(from, "Dance", {trigger("Dancing2")}));
  for (const char* from : {"Idle", "Run"}) {
    // A rising racer meets the conditions of both transitions, so the narrower Jump is listed
    // before Fall.
    graph.AddTransition(To(from, "Jump", {airborne, goingUp}));
    graph.AddTransition(To(from, "Fall", {airborne}));
  }
  graph.AddTransition(To("Idle", "Run", {grounded, moving}));
  graph.AddTransition(To("Run", "Idle", {still}));
  // Listed ahead of the plain grounded exit, since both can hold on touchdown and that one would
  // skip the landing squash.
  graph.AddTransition(To("Jump", "Land", {trigger("OnLand")}));
  graph.AddTransition(To("Jump", "Idle", {grounded}));
  graph.AddTransition(To("Jump", "Fall", {goingDown}));
  graph.AddTransition(To("Fall", "Land", {trigger("OnLand")}));
  graph.AddTransition(To("Fall", "Jump", {airborne, goingUp}));
  graph.AddTransition(To("Fall", "Idle", {grounded}));
  graph.AddTransition(To("Land", "Idle", {}, 1.0f));
}
