#pragma once

#include <string>

#include "engine/core/MonoBehaviour.h"
#include "engine/core/Ref.h"
#include "engine/ui/RichText.h"

/// A waiting text: ShowText followed by dots that fill up and empty again ("Loading   ",
/// "Loading.  ", "Loading.. ", "Loading...", "Loading.. ", "Loading.  ", "Loading   "), one step
/// every Time seconds of game time, on the rich-text label of its object. The dots always take
/// three characters, so the text keeps its width. It starts each time its object is switched on,
/// and when the scene starts if OnShowAtStart is set.
class TextAnimation : public engine::MonoBehaviour {
public:
  void OnEnable() override;
  void Start() override;

  /// Starts the dots from the beginning.
  void OnShow();
  /// Clears the label and stops the dots.
  void OnHide();
  /// Changes the text and starts the dots again.
  void SetText(const std::string& text);

  float Time = 0.5f;                  ///< seconds of game time per step
  engine::Ref<engine::RichText> txt;  ///< the label, found when the dots start
  bool OnShowAtStart = false;         ///< start when the scene starts
  std::string ShowText = "Loading";   ///< the text before the dots

private:
  engine::Routine IEDots();
};
