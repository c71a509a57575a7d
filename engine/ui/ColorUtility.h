#pragma once

#include <glm/glm.hpp>
#include <string>
#include <string_view>

namespace engine {

/// Reads and writes colours as HTML colour text, as rich-text tags and designers write them.
class ColorUtility {
public:
  /// Parses "#RGB", "#RGBA", "#RRGGBB", "#RRGGBBAA" (hex digits of either case) or a colour name
  /// ("red", "white", "grey", ...). On success writes color (alpha 1 unless given) and returns
  /// true; otherwise leaves color alone and returns false.
  static bool TryParseHtmlString(std::string_view text, glm::vec4& color);
  /// The colour as "RRGGBBAA" in upper-case hex, without the '#'.
  static std::string ToHtmlStringRGBA(const glm::vec4& color);
};

}  // namespace engine
