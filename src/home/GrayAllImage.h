#pragma once

#include <string>
#include <utility>
#include <vector>

#include <glm/glm.hpp>

#include "engine/core/MonoBehaviour.h"
#include "engine/core/Ref.h"
#include "engine/ui/Image.h"
#include "engine/ui/UIDrawList.h"

/// Greys every image of a control (the home screen's buy button while the player is short of
/// gems) and gives them back their own look. The grey material greys an image's picture; a plain
/// fill is a white picture under a coloured tint, which would stay as it was, so while grey each
/// image's tint is a flat grey too, and its own tint comes back with its look.
class GrayAllImage : public engine::MonoBehaviour {
public:
  /// Gives every active image under this object the grey look, unless they are already grey.
  void DoGray();
  /// Gives every active image under this object its default look, grey or not.
  void UndoGray();

  static constexpr int kGray = 1;       ///< Status while grey
  static constexpr int kNormal = -991;  ///< Status otherwise

  std::string matGray = engine::kUIGreyMaterial;  ///< the grey look
  int Status = kNormal;                           ///< kGray or kNormal
  static constexpr float kGreyTint = 0.6f;        ///< the tint of a grey image, light enough for dark text

private:
  void SetMaterial(const std::string& material);
  std::vector<std::pair<engine::Ref<engine::Image>, glm::vec4>> ownTints_;  ///< tints to give back
};
