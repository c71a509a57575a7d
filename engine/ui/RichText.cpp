/*
 * Keeps a second copy of the first laid-out mesh for drawing, so edits to the layout stay off the
 * screen until UpdateVertexData copies them; each rebuild makes that copy itself, replacing
 * earlier edits.
 */
#include "engine/ui/RichText.h"

#include <algorithm>

namespace engine {

void RichText::UpdateVertexData() {
  if (!info_.meshInfo.empty()) shown_ = info_.meshInfo.front();
}

void RichText::SetCharacterColor(int characterIndex, Color32 color) {
  if (characterIndex < 0 || characterIndex >= info_.characterCount || info_.meshInfo.empty()) return;
  auto& colors = info_.meshInfo.front().colors32;
  const auto first =
      static_cast<size_t>(info_.characterInfo[static_cast<size_t>(characterIndex)].vertexIndex);
  if (first + 4 > colors.size()) return;
  std::fill_n(colors.begin() + static_cast<std::ptrdiff_t>(first), 4, color);
}

void RichText::OnLayoutRebuilt() { UpdateVertexData(); }

}  // namespace engine
