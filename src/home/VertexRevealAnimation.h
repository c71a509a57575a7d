#pragma once

#include <functional>

#include <glm/glm.hpp>

#include "engine/core/MonoBehaviour.h"
#include "engine/core/Ref.h"
#include "engine/ui/RichText.h"
#include "src/home/DelegateEvent.h"

/// Listener of a finished fade-in.
using CompleteAnimationFadeIn = std::function<void()>;

/// Fades the characters of its object's rich-text label in, one after another.
///
/// How it works: the start hides every visible character (vertex alpha 0). Then, every
/// 0.25 - 0.01 x FadeSpeed seconds of game time, one more character joins the fading range, and
/// every visible character of the range gains 255 / RolloverCharacterSpread alpha (at least 1)
/// and is tinted by ColorTintFadeIn once more, so the tint compounds. Each time a character of
/// the range is fully opaque the range's start moves on by one; when it has passed the last
/// visible character the label is laid out afresh from its own colours and
/// OnCompleteAnimationFadeIn is raised. Stopping shows the whole text at once and raises it too.
class VertexRevealAnimation : public engine::MonoBehaviour {
public:
  /// Finds the label.
  void Awake() override;

  /// Starts the fade-in from the beginning (a running one is dropped).
  void StartAnimateVertexFadeInColors();
  /// Stops the fade-in, shows every character opaque and raises OnCompleteAnimationFadeIn.
  void StopAnimateVertexFadeInColors();

  engine::Ref<engine::RichText> m_TextComponent;  ///< the label on the same object
  float FadeSpeed = 1.0f;                         ///< shortens each step by 0.01 s per unit
  int RolloverCharacterSpread = 10;               ///< steps a character takes to fade in (about)
  glm::vec4 ColorTintFadeIn{1.0f};                ///< multiplies a fading character's colour each step
  DelegateEvent<> OnCompleteAnimationFadeIn;      ///< raised when the text is fully shown

private:
  engine::Routine AnimateVertexColors();
  /// Fades the range in by one step; true when the fade-in is complete.
  bool FadeStep(engine::RichText& label, int& startingCharacterRange, int currentCharacter) const;
  /// Sets the alpha of every vertex of one character.
  static void SetCharacterAlpha(engine::TextMeshInfo& mesh, int vertexIndex, uint8_t alpha);
};
