/*
 * Trims white space from UTF-8 text by comparing whole byte sequences, without decoding code
 * points. Two helpers measure the space at one end of the text, and Trim cuts that many bytes off
 * until they report 0. The work is done on a view, so the caller's text isn't changed.
 */
#include "src/home/WhiteSpace.h"

#include <array>

namespace {

// The UTF-8 forms of every white-space code point a label trims.
constexpr std::array<std::string_view, 25> kSpaces = {" ",
                                                      "\t",
                                                      "\n",
                                                      "\v",
                                                      "\f",
                                                      "\r",
                                                      "\xC2\x85",
                                                      "\xC2\xA0",
                                                      "\xE1\x9A\x80",
                                                      "\xE2\x80\x80",
                                                      "\xE2\x80\x81",
                                                      "\xE2\x80\x82",
                                                      "\xE2\x80\x83",
                                                      "\xE2\x80\x84",
                                                      "\xE2\x80\x85",
                                                      "\xE2\x80\x86",
                                                      "\xE2\x80\x87",
                                                      "\xE2\x80\x88",
                                                      "\xE2\x80\x89",
                                                      "\xE2\x80\x8A",
                                                      "\xE2\x80\xA8",
                                                      "\xE2\x80\xA9",
                                                      "\xE2\x80\xAF",
                                                      "\xE2\x81\x9F",
                                                      "\xE3\x80\x80"};

// Returns the byte length of the space the text begins with, or 0 when there is none. No table
// entry is a prefix of another, so the table's order doesn't affect the result.
size_t SpaceAtFront(std::string_view text) {
  for (std::string_view s : kSpaces)
    if (text.starts_with(s)) return s.size();
  return 0;
}

// Each multi-byte entry starts with a UTF-8 lead byte, so in valid UTF-8 a match at the end is a
// whole character, not the tail of another.
size_t SpaceAtBack(std::string_view text) {
  for (std::string_view s : kSpaces)
    if (text.ends_with(s)) return s.size();
  return 0;
}

}  // namespace

// A tab and a no-break space before "Hi" go in two passes, 1 byte and then 2. Text that is all
// white space is used up by the first loop, and the second then finds nothing.
std::string WhiteSpace::Trim(std::string_view text) {
  while (size_t n = SpaceAtFront(text)) text.remove_prefix(n);
  while (size_t n = SpaceAtBack(text)) text.remove_suffix(n);
  return std::string(text);
}
