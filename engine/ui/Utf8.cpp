/*
 * Converts between UTF-8 and code points by hand. Decode takes a sequence's length from its lead
 * byte, gathers the continuation bytes, then has the result checked; anything that fails becomes
 * one kReplacement and decoding resumes after the bad run. Encode picks the byte count from the
 * code point's range.
 */
#include "engine/ui/Utf8.h"

namespace engine {
namespace {

// Length of the sequence a lead byte starts, or 0 for a byte that cannot start one.
int SequenceLength(unsigned char lead) {
  if (lead < 0x80) return 1;
  // 0xC0 and 0xC1 are left out because they could only start overlong forms.
  if (lead >= 0xC2 && lead <= 0xDF) return 2;
  if (lead >= 0xE0 && lead <= 0xEF) return 3;
  if (lead >= 0xF0 && lead <= 0xF4) return 4;
  return 0;
}

bool IsContinuation(unsigned char c) { return (c & 0xC0) == 0x80; }

bool Valid(char32_t cp, int length) {
  // Indexed by length: the smallest code point that needs that many bytes.
  static constexpr char32_t kMinimum[] = {0, 0, 0x80, 0x800, 0x10000};
  if (cp < kMinimum[length]) return false;  // overlong
  if (cp >= 0xD800 && cp <= 0xDFFF) return false;
  return cp <= 0x10FFFF;
}

}  // namespace

std::u32string Utf8::Decode(std::string_view text) {
  std::u32string out;
  out.reserve(text.size());
  size_t i = 0;
  while (i < text.size()) {
    const auto lead = static_cast<unsigned char>(text[i]);
    const int length = SequenceLength(lead);
    if (length == 1) {
      out.push_back(lead);
      ++i;
      continue;
    }
    bool ok = length > 0 && i + static_cast<size_t>(length) <= text.size();
    // The mask drops the length bits: 0x1F, 0x0F or 0x07 for 2, 3 or 4 bytes. E1 BA A1 gives 1,
    // then 0x7A, then U+1EA1.
    char32_t cp = length > 0 ? static_cast<char32_t>(lead & (0x7F >> length)) : 0;
    for (int k = 1; ok && k < length; ++k) {
      const auto c = static_cast<unsigned char>(text[i + static_cast<size_t>(k)]);
      ok = IsContinuation(c);
      cp = (cp << 6) | (c & 0x3F);
    }
    if (ok && Valid(cp, length)) {
      out.push_back(cp);
      i += static_cast<size_t>(length);
      continue;
    }
    out.push_back(kReplacement);
    // Stepping past the lead byte guarantees progress. In E2 82 41 the stray 82 is skipped with
    // it, and 41 still decodes as 'A'.
    ++i;
    while (i < text.size() && IsContinuation(static_cast<unsigned char>(text[i]))) ++i;
  }
  return out;
}

std::string Utf8::Encode(std::u32string_view text) {
  std::string out;
  out.reserve(text.size());
  for (char32_t cp : text) {
    // Replaced before the branches, so the last one only sees values that fit four bytes.
    if ((cp >= 0xD800 && cp <= 0xDFFF) || cp > 0x10FFFF) cp = kReplacement;
    if (cp < 0x80) {
      out.push_back(static_cast<char>(cp));
    } else if (cp < 0x800) {
      out.push_back(static_cast<char>(0xC0 | (cp >> 6)));
      out.push_back(static_cast<char>(0x80 | (cp & 0x3F)));
    } else if (cp < 0x10000) {
      out.push_back(static_cast<char>(0xE0 | (cp >> 12)));
      out.push_back(static_cast<char>(0x80 | ((cp >> 6) & 0x3F)));
      out.push_back(static_cast<char>(0x80 | (cp & 0x3F)));
    } else {
      out.push_back(static_cast<char>(0xF0 | (cp >> 18)));
      out.push_back(static_cast<char>(0x80 | ((cp >> 12) & 0x3F)));
      out.push_back(static_cast<char>(0x80 | ((cp >> 6) & 0x3F)));
      out.push_back(static_cast<char>(0x80 | (cp & 0x3F)));
    }
  }
  return out;
}

}  // namespace engine
