#pragma once

#include <string>

#include "engine/core/MonoBehaviour.h"
#include "engine/ui/UIDrawList.h"

/// Greys every image of a control (the home screen's buy button while the player is short of
/// gems) and gives them back their own look.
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

private:
  void SetMaterial(const std::string& material);
};
