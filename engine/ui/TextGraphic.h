#pragma once

#include <climits>
#include <string>
#include <vector>

#include "engine/ui/Graphic.h"
#include "engine/ui/TextInfo.h"
#include "engine/ui/TextLayout.h"

namespace engine {

class FontLibrary;

/// What Text and RichText share: the text and its look, laid out in the object's rectangle with
/// the fonts of the engine's FontLibrary. The layout is rebuilt when any input changed (the
/// fields below, the rectangle's size, the canvas scale) the next time it is read or drawn.
class TextGraphic : public Graphic {
public:
  std::string text;                         ///< UTF-8
  std::string font = "DejaVuSans";          ///< font name in the FontLibrary
  float fontSize = 36.0f;                   ///< em size, canvas units
  FontStyle fontStyle = FontStyle::Normal;  ///< for the whole text; tags add to it
  TextAnchor alignment = TextAnchor::UpperLeft;
  float lineSpacing = 1.0f;  ///< multiplies the line height
  bool wrap = true;          ///< break lines at the rectangle's width
  bool truncate = false;     ///< hide lines below the rectangle
  bool richText = true;      ///< read <color>, <b>, ... tags
  bool bestFit = false;      ///< shrink or grow the size to fit the rectangle
  float minSize = 10.0f;     ///< best-fit bounds, em size
  float maxSize = 40.0f;

  /// The layout for the current inputs.
  const TextInfo& layout();
  /// The size drawn with (fontSize, or the best fit).
  float shownFontSize() { return layout().fontSize; }

  /// One quad per visible character on its atlas page, then the underline and strikethrough lines.
  void PopulateMesh(std::vector<UIDrawItem>& out) override;

protected:
  /// Characters from this index on are not shown.
  virtual int visibleLimit() const { return INT_MAX; }
  /// Called after each rebuild.
  virtual void OnLayoutRebuilt() {}
  /// The mesh the screen shows.
  virtual const TextMeshInfo& shownMesh() const { return info_.meshInfo.front(); }
  /// Lays out now, whether or not anything changed.
  void Rebuild();

  TextInfo info_;

private:
  struct Inputs {
    std::string text, font;
    float fontSize, lineSpacing, minSize, maxSize, width, height, pixelsPerUnit;
    FontStyle fontStyle;
    TextAnchor alignment;
    bool wrap, truncate, richText, bestFit;
    glm::vec4 color;
    int visibleLimit;
    bool operator==(const Inputs&) const = default;
  };
  Inputs CurrentInputs() const;
  float BestFitSize(FontLibrary& fonts, const std::vector<StyledChar>& chars, float baseSize,
                    TextLayoutSettings settings) const;

  Inputs built_{};
  bool hasBuilt_ = false;
  bool warnedNoFonts_ = false;
};

}  // namespace engine
