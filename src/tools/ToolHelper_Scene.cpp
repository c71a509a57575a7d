#include "src/tools/ToolHelper.h"

void ToolHelper::SetDefaultTransform(engine::Transform& transform) {
  transform.gameObject().SetActive(true);
  transform.SetLocalPosition(glm::vec3(0.0f));
  transform.SetLocalScale(glm::vec3(1.0f));
}
