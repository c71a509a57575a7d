#pragma once

#include <memory>
#include <vector>

#include "engine/core/MonoBehaviour.h"
#include "engine/core/Ref.h"

namespace engine {
class GameObject;
class Material;
}  // namespace engine

class Outline;

/// Shows one of the character models a racer (or the home screen's showcase) carries as children,
/// in the normal or the locked look, and shows or hides its red outline.
class ChangeModelController : public engine::MonoBehaviour {
public:
  /// Shows model index (all others hidden) with the normal look (isUnlock) or the locked one. An
  /// index outside the list hides every model, logs an error and changes nothing else.
  void ChangeModel(int index, bool isUnlock);
  /// Gives the visible model's main renderer the normal or the locked look.
  void ChangeModelMatertial(bool isUnlock);
  /// Outline width 5 on the visible model.
  void ShowRed();
  /// Outline width 0 on the visible model.
  void HideRed();
  /// Number of models.
  int NumberChar() const { return static_cast<int>(ListModel.size()); }

  std::shared_ptr<engine::Material> matLock;               ///< look of a character the player does not own
  std::shared_ptr<engine::Material> matUnlock;             ///< normal look
  std::vector<engine::Ref<engine::GameObject>> ListModel;  ///< one model per roster index
  int CurrentSelect = 0;                                   ///< roster index of the visible model
  engine::Ref<Outline> outLinie;                           ///< outline of the visible model

  /// Outline width while the red outline shows, screen pixels.
  static constexpr float kRedOutlineWidth = 5.0f;
};
