#pragma once

#include <string_view>
#include <vector>

#include "engine/ui/TextInfo.h"

namespace engine {

/// Turns label text into styled code points. Tags (names of either case):
///   <b> </b>, <i> </i>, <u> </u>, <s> </s>     bold, italic, underline, strikethrough
///   <color=#RRGGBB> or <color=red> </color>    colour (#RGB, #RGBA, #RRGGBBAA, names; quotes allowed)
///   <alpha=#80> </alpha>                       alpha only
///   <size=40> <size=150%> <size=+4> </size>    em size: absolute, of the label's size, relative
///   <br>                                       line break
/// A tag colour's alpha is multiplied by the label's own alpha, so fading a label fades it all.
/// Closing tags close the latest open one of their kind; an unmatched closing tag is ignored.
/// Anything that is not one of these tags, malformed or unknown, is shown as typed.
class RichTextParser {
public:
  /// The styled characters of text (UTF-8). Without richText, tags are plain text.
  static std::vector<StyledChar> Parse(std::string_view text, const StyledChar& base, bool richText);
};

}  // namespace engine
