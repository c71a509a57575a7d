#include <gtest/gtest.h>

#include "engine/ui/Utf8.h"

namespace engine {
namespace {

TEST(Utf8Test, DecodesEveryLengthAndRoundTrips) {
  const std::string text = "A\xC3\xA9\xE1\xBA\xBF\xF0\x9F\x98\x80";  // A, é, ế, an emoji
  const std::u32string cps = Utf8::Decode(text);
  EXPECT_EQ(cps, (std::u32string{U'A', 0xE9, 0x1EBF, 0x1F600}));
  EXPECT_EQ(Utf8::Encode(cps), text);
}

TEST(Utf8Test, BadBytesBecomeReplacementCharacters) {
  struct Case {
    std::string bytes;
    std::u32string decoded;
  };
  const char32_t R = Utf8::kReplacement;
  const Case cases[] = {
      {"\xFF", {R}},
      {"a\xC3", {U'a', R}},  // cut short at the end
      {"\xE1\xBA"
       "b",
       {R, U'b'}},                // cut short before a letter
      {"\xC0\xAF", {R}},          // overlong slash
      {"\xED\xA0\x80", {R}},      // a surrogate
      {"\xF4\x90\x80\x80", {R}},  // past U+10FFFF
      {"\x80\x80x", {R, U'x'}},   // stray continuation bytes
  };
  for (const auto& c : cases) EXPECT_EQ(Utf8::Decode(c.bytes), c.decoded) << c.bytes.size();
  EXPECT_EQ(Utf8::Encode(std::u32string{0xD800, 0x110000}), "\xEF\xBF\xBD\xEF\xBF\xBD");
}

}  // namespace
}  // namespace engine
