/*
 * Splits decoded label text into characters that each carry their own colour, style and size.
 * Parse scans the code points once; at each '<' ReadTag checks the syntax, and Styler then decides
 * whether the tag is known and its value usable. An accepted tag changes the Styler's counters and
 * stacks and produces no character, except br, which becomes a newline. Styled combines that state
 * with the label's base look for every character emitted.
 */
#include "engine/ui/RichTextParser.h"

#include <algorithm>
#include <cctype>
#include <charconv>
#include <optional>
#include <string>

#include "engine/ui/ColorUtility.h"
#include "engine/ui/Utf8.h"

namespace engine {
namespace {

struct Tag {
  bool closing = false;
  std::string name;   // lower case
  std::string value;  // after '=', quotes removed
  size_t length = 0;  // code points from '<' to '>' inclusive
};

// Expects start to be at the '<'. It checks syntax only and returns nothing for a malformed tag;
// whether the name and value mean something is left to Styler. For <color=red> the length is 11,
// both brackets included.
std::optional<Tag> ReadTag(const std::u32string& text, size_t start) {
  Tag tag;
  size_t i = start + 1;
  if (i < text.size() && text[i] == U'/') {
    tag.closing = true;
    ++i;
  }
  // The range check comes first because std::isalpha is only defined for values that fit an
  // unsigned char (or EOF).
  while (i < text.size() && text[i] < 0x80 && std::isalpha(static_cast<int>(text[i])))
    tag.name.push_back(static_cast<char>(std::tolower(static_cast<int>(text[i++]))));
  if (tag.name.empty() || i >= text.size()) return std::nullopt;
  if (text[i] == U'=' && !tag.closing) {
    for (++i; i < text.size() && text[i] != U'>'; ++i) {
      // Giving up at a second '<' lets Parse reach it and try it as the start of a tag of its own.
      if (text[i] >= 0x80 || text[i] == U'<') return std::nullopt;
      tag.value.push_back(static_cast<char>(text[i]));
    }
    if (tag.value.size() >= 2 && (tag.value.front() == '"' || tag.value.front() == '\'') &&
        tag.value.back() == tag.value.front())
      tag.value = tag.value.substr(1, tag.value.size() - 2);
    if (tag.value.empty()) return std::nullopt;
  }
  if (i >= text.size() || text[i] != U'>') return std::nullopt;
  tag.length = i - start + 1;
  return tag;
}

std::optional<float> ReadNumber(std::string_view text) {
  float value = 0.0f;
  const auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), value);
  // The whole text has to be a number, so "40px" is refused rather than read as 40.
  if (error != std::errc() || end != text.data() + text.size()) return std::nullopt;
  return value;
}

// The current look while parsing: stacks of open tags.
class Styler {
public:
  explicit Styler(const StyledChar& base) : base_(base) {}

  // Applies a tag; false when it is not one this parser knows (then it is shown as text).
  bool Apply(const Tag& tag) {
    if (tag.name == "b") return Flag(tag, bold_);
    if (tag.name == "i") return Flag(tag, italic_);
    if (tag.name == "u") return Flag(tag, underline_);
    if (tag.name == "s") return Flag(tag, strike_);
    if (tag.name == "color") return Colour(tag);
    if (tag.name == "alpha") return Alpha(tag);
    if (tag.name == "size") return Size(tag);
    return false;
  }

  StyledChar Styled(char32_t c) const {
    StyledChar out = base_;
    out.character = c;
    glm::vec4 colour = colours_.empty() ? base_.color.ToColor() : colours_.back();
    // An open alpha tag replaces the alpha of the colour tag, whichever was opened first. Its
    // stack holds raw values, so the label's alpha is multiplied in here; colours_ already had
    // that done when pushed.
    if (!alphas_.empty()) colour.w = alphas_.back() * base_.color.ToColor().w;
    out.color = Color32::FromColor(colour);
    // Tags only add to the label's own style: </b> can't remove bold that comes from the base.
    FontStyle style = base_.style;
    if (bold_ > 0) style = style | FontStyle::Bold;
    if (italic_ > 0) style = style | FontStyle::Italic;
    if (underline_ > 0) style = style | FontStyle::Underline;
    if (strike_ > 0) style = style | FontStyle::Strikethrough;
    out.style = style;
    out.size = sizes_.empty() ? base_.size : sizes_.back();
    return out;
  }

private:
  static bool Flag(const Tag& tag, int& depth) {
    if (!tag.value.empty()) return false;
    // A counter rather than a switch, so after <b><b></b> the text is still bold; stopping at zero
    // keeps a stray closing tag from cancelling a later opening one.
    depth = tag.closing ? std::max(0, depth - 1) : depth + 1;
    return true;
  }
  template <typename T>
  static bool Close(std::vector<T>& stack) {
    if (!stack.empty()) stack.pop_back();
    return true;
  }
  bool Colour(const Tag& tag) {
    if (tag.closing) return Close(colours_);
    glm::vec4 c;
    if (!ColorUtility::TryParseHtmlString(tag.value, c)) return false;
    c.w *= base_.color.ToColor().w;
    colours_.push_back(c);
    return true;
  }
  bool Alpha(const Tag& tag) {
    if (tag.closing) return Close(alphas_);
    glm::vec4 c;
    if (tag.value.size() != 3 || tag.value[0] != '#' ||
        !ColorUtility::TryParseHtmlString("#000000" + tag.value.substr(1), c))
      return false;
    alphas_.push_back(c.w);
    return true;
  }
  bool Size(const Tag& tag) {
    if (tag.closing) return Close(sizes_);
    std::string_view v = tag.value;
    const float current = sizes_.empty() ? base_.size : sizes_.back();
    std::optional<float> size;
    if (v.back() == '%') {
      // Percentages refer to the label's size, signed values to the enclosing tag's. With a base
      // of 40, 150% gives 60, +4 inside that gives 64, and 50% inside that gives 20.
      if (auto n = ReadNumber(v.substr(0, v.size() - 1))) size = base_.size * *n / 100.0f;
    } else if (v.front() == '+' || v.front() == '-') {
      // The sign is cut off first because std::from_chars doesn't accept a leading plus.
      if (auto n = ReadNumber(v.substr(1))) size = current + (v.front() == '+' ? *n : -*n);
    } else {
      size = ReadNumber(v);
    }
    if (!size || !(*size > 0.0f)) return false;
    sizes_.push_back(*size);
    return true;
  }

  StyledChar base_;
  int bold_ = 0, italic_ = 0, underline_ = 0, strike_ = 0;
  std::vector<glm::vec4> colours_;
  std::vector<float> alphas_;
  std::vector<float> sizes_;
};

}  // namespace

std::vector<StyledChar> RichTextParser::Parse(std::string_view text, const StyledChar& base, bool richText) {
  const std::u32string codepoints = Utf8::Decode(text);
  std::vector<StyledChar> out;
  // An upper bound, since each code point yields at most one character.
  out.reserve(codepoints.size());
  Styler styler(base);
  for (size_t i = 0; i < codepoints.size(); ++i) {
    if (richText && codepoints[i] == U'<') {
      if (auto tag = ReadTag(codepoints, i)) {
        if (tag->name == "br" && !tag->closing && tag->value.empty()) {
          out.push_back(styler.Styled(U'\n'));
          i += tag->length - 1;
          continue;
        }
        if (styler.Apply(*tag)) {
          // One less than the length, because the loop's own increment takes the last step past
          // the '>'.
          i += tag->length - 1;
          continue;
        }
      }
    }
    // A refused tag lands here with only its '<'; the characters after it are then scanned as
    // usual.
    out.push_back(styler.Styled(codepoints[i]));
  }
  return out;
}

}  // namespace engine
