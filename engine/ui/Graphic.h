#pragma once

#include <glm/glm.hpp>
#include <string>
#include <vector>

#include "engine/core/Component.h"
#include "engine/ui/UIDrawList.h"

namespace engine {

class RectTransform;

/// Something drawn on a canvas: an image or a label. It needs a RectTransform on its object
/// (without one it draws nothing and takes no pointer). Its colour is multiplied by a tint that a
/// button fades between its states; the colour itself stays what the game set.
class Graphic : public Behaviour {
public:
  glm::vec4 color{1.0f};      ///< RGBA 0..1
  bool raycastTarget = true;  ///< takes pointer events (and blocks those behind it)
  std::string material;       ///< empty: the default look; kUIGreyMaterial: grey

  /// Fades the tint to target over duration seconds of real time (at once for 0).
  void CrossFadeColor(const glm::vec4& target, double duration);
  /// The tint now, partway through a fade.
  glm::vec4 tint() const;

  /// The RectTransform of this object, or nullptr.
  RectTransform* rectTransform() const;

  /// Appends what this graphic draws, in its local space (origin at the pivot, canvas units),
  /// with colours already tinted. The caller places it on the screen.
  virtual void PopulateMesh(std::vector<UIDrawItem>& out) = 0;

protected:
  /// Appends one axis-aligned quad of one colour; uvMin is the texture corner at the top left
  /// of the area, uvMax the one at the bottom right.
  static void AppendQuad(UIDrawItem& item, glm::vec2 min, glm::vec2 max, glm::vec2 uvMin, glm::vec2 uvMax,
                         const glm::vec4& color);
  /// The colour to draw with: color x tint.
  glm::vec4 drawColor() const { return color * tint(); }
  double Now() const;

private:
  glm::vec4 tintFrom_{1.0f};
  glm::vec4 tintTo_{1.0f};
  double fadeStart_ = 0.0;
  double fadeDuration_ = 0.0;
};

}  // namespace engine
