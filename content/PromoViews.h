#pragma once

namespace engine {
class Engine;
class Transform;
struct Prefab;
}  // namespace engine

/// The cross-promotion views' templates and the home screen's icon.
struct PromoViewTemplates {
  const engine::Prefab* verticalInterstitial = nullptr;
  const engine::Prefab* landscapeInterstitial = nullptr;
  const engine::Prefab* verticalVideo = nullptr;
  const engine::Prefab* landscapeVideo = nullptr;
};

/// Registers the four full-screen templates (a picture or a video, upright or sideways); each is a
/// screen canvas above the game's own. Registering again replaces them.
PromoViewTemplates RegisterPromoViewTemplates(engine::Engine& engine);
/// The icon button under a screen's canvas, hidden until the icon's routine finds a picture.
void BuildPromoIcon(engine::Transform& canvas);
