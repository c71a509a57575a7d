#pragma once

#include <climits>

#include "engine/ui/TextGraphic.h"

namespace engine {

/// A rich-text label whose characters can be worked on one by one, for text effects.
///
/// ForceMeshUpdate lays the text out now; textInfo() then gives every character (visible flag,
/// quad corners, colour, line) and the mesh: four vertices per character with per-vertex colours.
/// Edit those colours (or vertices) in textInfo().meshInfo[0] and call UpdateVertexData to show
/// them; the screen keeps showing the pushed vertices until the text is laid out again (a change
/// of the text or its look, or ForceMeshUpdate), which starts again from the tags' colours.
class RichText final : public TextGraphic {
public:
  int maxVisibleCharacters = INT_MAX;  ///< characters from this index on are not shown

  /// Lays the text out now and shows the fresh mesh.
  void ForceMeshUpdate() { Rebuild(); }
  /// The layout, editable: laid out again first only when the text or its look changed.
  TextInfo& textInfo() {
    layout();
    return info_;
  }
  /// Shows the vertices and colours now in textInfo().meshInfo.
  void UpdateVertexData();
  /// Sets the four vertex colours of one character in textInfo() (not yet shown).
  void SetCharacterColor(int characterIndex, Color32 color);
  /// The per-vertex colours the screen shows.
  const std::vector<Color32>& shownColors() const { return shown_.colors32; }

protected:
  int visibleLimit() const override { return maxVisibleCharacters; }
  /// A fresh layout is shown as it is.
  void OnLayoutRebuilt() override;
  const TextMeshInfo& shownMesh() const override { return shown_; }

private:
  TextMeshInfo shown_;
};

}  // namespace engine
