#pragma once

#include <string>
#include <string_view>

namespace engine {

/// UTF-8 text to code points and back. Labels hold UTF-8 (Vietnamese among other languages);
/// layout works on code points.
class Utf8 {
public:
  /// The code points of the text. A malformed or truncated sequence, an overlong form, a
  /// surrogate or a value past U+10FFFF decodes as one U+FFFD per bad byte run, never a crash.
  static std::u32string Decode(std::string_view text);
  /// The UTF-8 form of code points; invalid values are written as U+FFFD.
  static std::string Encode(std::u32string_view text);

  static constexpr char32_t kReplacement = 0xFFFD;  ///< stands for bytes that are not UTF-8
};

}  // namespace engine
