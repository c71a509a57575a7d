/*
 * Switches a racer between its character models and keeps the selection, material and outline in
 * step with the visible one. ChangeModel sets CurrentSelect and outLinie; ChangeModelMatertial,
 * ShowRed and HideRed then work on whatever these two point at, and do nothing when the model or
 * outline is absent.
 */
#include "src/racers/ChangeModelController.h"

#include <string>

#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/render/MeshRenderer.h"
#include "src/racers/Outline.h"

void ChangeModelController::ChangeModel(int index, bool isUnlock) {
  for (int i = 0; i < NumberChar(); ++i)
    if (auto* model = ListModel[static_cast<size_t>(i)].Get()) model->SetActive(i == index);
  // Checked after the loop, so a bad index has already hidden the models while CurrentSelect and
  // outLinie keep their former values.
  if (index < 0 || index >= NumberChar()) {
    Logger().Error("ChangeModel: no character model " + std::to_string(index) + " on '" +
                   gameObject().name() + "' (it has " + std::to_string(NumberChar()) + ")");
    return;
  }
  CurrentSelect = index;
  // Needs the new CurrentSelect, which it uses to find the model to repaint.
  ChangeModelMatertial(isUnlock);
  engine::GameObject* visible = ListModel[static_cast<size_t>(index)].Get();
  outLinie = visible ? visible->GetComponent<Outline>() : nullptr;
}

void ChangeModelController::ChangeModelMatertial(bool isUnlock) {
  if (CurrentSelect < 0 || CurrentSelect >= NumberChar()) return;
  engine::GameObject* visible = ListModel[static_cast<size_t>(CurrentSelect)].Get();
  if (!visible) return;
  if (auto* renderer = visible->GetComponentInChildren<engine::MeshRenderer>(true))
    renderer->sharedMaterial = isUnlock ? matUnlock : matLock;
}

void ChangeModelController::ShowRed() {
  if (auto* outline = outLinie.Get()) outline->SetOutlineWidth(kRedOutlineWidth);
}

void ChangeModelController::HideRed() {
  if (auto* outline = outLinie.Get()) outline->SetOutlineWidth(0.0f);
}
