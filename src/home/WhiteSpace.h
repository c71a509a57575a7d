#pragma once

#include <string>
#include <string_view>

/// White space as label texts count it: the ASCII blanks and the Unicode spaces (no-break space,
/// the typographic spaces, the line and paragraph separators, the ideographic space), in UTF-8.
class WhiteSpace {
public:
  WhiteSpace() = delete;

  /// The text without white space at either end; the bytes between are kept as they are.
  static std::string Trim(std::string_view text);
};
