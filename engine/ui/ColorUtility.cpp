/*
 * Converts between colour text and float colours. TryParseHtmlString sends text with a leading '#'
 * to ParseHex and looks anything else up in a table of names, ignoring case. Writing goes through
 * Color32, which clamps and rounds each channel to a byte.
 */
#include "engine/ui/ColorUtility.h"

#include <algorithm>
#include <array>
#include <cctype>
#include <cstdio>

#include "engine/ui/Color32.h"

namespace engine {
namespace {

struct NamedColor {
  const char* name;
  glm::vec4 color;
};

// The names designers use in rich-text tags.
constexpr std::array<NamedColor, 22> kNames{{
    {"red", {1, 0, 0, 1}},
    {"cyan", {0, 1, 1, 1}},
    {"blue", {0, 0, 1, 1}},
    {"darkblue", {0, 0, 0.627f, 1}},
    {"lightblue", {0.678f, 0.847f, 0.902f, 1}},
    {"purple", {0.502f, 0, 0.502f, 1}},
    {"yellow", {1, 1, 0, 1}},
    {"lime", {0, 1, 0, 1}},
    {"fuchsia", {1, 0, 1, 1}},
    {"magenta", {1, 0, 1, 1}},
    {"white", {1, 1, 1, 1}},
    {"silver", {0.753f, 0.753f, 0.753f, 1}},
    {"grey", {0.502f, 0.502f, 0.502f, 1}},
    {"gray", {0.502f, 0.502f, 0.502f, 1}},
    {"black", {0, 0, 0, 1}},
    {"orange", {1, 0.647f, 0, 1}},
    {"brown", {0.647f, 0.165f, 0.165f, 1}},
    {"maroon", {0.502f, 0, 0, 1}},
    {"green", {0, 0.502f, 0, 1}},
    {"olive", {0.502f, 0.502f, 0, 1}},
    {"navy", {0, 0, 0.502f, 1}},
    {"teal", {0, 0.502f, 0.502f, 1}},
}};

// Gives the digit's value, or -1 for a character that is not a hex digit.
int HexDigit(char c) {
  if (c >= '0' && c <= '9') return c - '0';
  if (c >= 'a' && c <= 'f') return c - 'a' + 10;
  if (c >= 'A' && c <= 'F') return c - 'A' + 10;
  return -1;
}

// Expects the digits without the '#'. The result is built in a local and copied out at the end, so
// a bad digit halfway through leaves color untouched.
bool ParseHex(std::string_view digits, glm::vec4& color) {
  const size_t n = digits.size();
  if (n != 3 && n != 4 && n != 6 && n != 8) return false;
  const bool shortForm = n <= 4;
  const size_t channels = shortForm ? n : n / 2;
  // Alpha starts at 1 and stays so when the text has just three channels.
  glm::vec4 out(0, 0, 0, 1);
  for (size_t i = 0; i < channels; ++i) {
    int value = 0;
    if (shortForm) {
      const int d = HexDigit(digits[i]);
      if (d < 0) return false;
      value = d * 17;  // "#f80" means "#ff8800"
    } else {
      const int hi = HexDigit(digits[2 * i]), lo = HexDigit(digits[2 * i + 1]);
      if (hi < 0 || lo < 0) return false;
      // Two digits make one byte: "80" is 8 * 16 + 0 = 128, stored as 128 / 255, about 0.502.
      value = hi * 16 + lo;
    }
    out[static_cast<int>(i)] = static_cast<float>(value) / 255.0f;
  }
  color = out;
  return true;
}

}  // namespace

bool ColorUtility::TryParseHtmlString(std::string_view text, glm::vec4& color) {
  if (text.empty()) return false;
  if (text.front() == '#') return ParseHex(text.substr(1), color);
  std::string lower(text);
  // The lambda takes unsigned char because std::tolower is undefined for negative values other
  // than EOF, which a plain char can hold.
  std::transform(lower.begin(), lower.end(), lower.begin(),
                 [](unsigned char c) { return static_cast<char>(std::tolower(c)); });
  for (const auto& named : kNames) {
    if (lower == named.name) {
      color = named.color;
      return true;
    }
  }
  return false;
}

std::string ColorUtility::ToHtmlStringRGBA(const glm::vec4& color) {
  const Color32 c = Color32::FromColor(color);
  // Eight digits and the terminating zero.
  char buffer[9];
  std::snprintf(buffer, sizeof buffer, "%02X%02X%02X%02X", c.r, c.g, c.b, c.a);
  return buffer;
}

}  // namespace engine
