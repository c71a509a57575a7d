/*
 * Frames one UTF-8 text as three binary records and takes it back out. Write checks the length and
 * the encoding before it builds anything, so a refused text never yields a partial stream. Read
 * moves a single Cursor through header, string record, length, text and end byte in that order,
 * since each read starts at the offset the one before it left. Both directions share
 * FirstInvalidUtf8 and the record constants. Write reports a bad text as std::invalid_argument,
 * while Read reports bad bytes as std::runtime_error through Fail.
 */
#include "src/state/ObjectStreamString.h"

#include <cstdio>
#include <limits>
#include <stdexcept>

namespace {

constexpr int32_t kRootId = 1;
constexpr int32_t kHeaderId = -1;
constexpr int32_t kMajorVersion = 1;
constexpr int32_t kMinorVersion = 0;
// Five groups of seven bits give 35 bits, enough for a 32-bit length; four would stop at 28.
constexpr size_t kMaxPrefixBytes = 5;

std::string Hex(uint8_t byte) {
  char text[8];
  std::snprintf(text, sizeof text, "0x%02X", static_cast<unsigned>(byte));
  return text;
}

[[noreturn]] void Fail(const std::string& what) { throw std::runtime_error("object stream: " + what); }

// Offset of the first byte that breaks UTF-8 (overlong forms, surrogates and code points past
// U+10FFFF included), or npos when the whole text is valid.
size_t FirstInvalidUtf8(std::string_view text) {
  size_t i = 0;
  while (i < text.size()) {
    // Where char is signed, a byte such as 0xC3 would be negative without the cast and pass the
    // ASCII test below.
    const auto lead = static_cast<uint8_t>(text[i]);
    size_t extra = 0;
    uint32_t low = 0;  // smallest code point allowed for this length, to refuse overlong forms
    uint32_t code = 0;
    if (lead < 0x80) {
      ++i;
      continue;
    } else if ((lead & 0xE0) == 0xC0) {
      extra = 1;
      low = 0x80;
      code = lead & 0x1Fu;
    } else if ((lead & 0xF0) == 0xE0) {
      extra = 2;
      low = 0x800;
      code = lead & 0x0Fu;
    } else if ((lead & 0xF8) == 0xF0) {
      extra = 3;
      low = 0x10000;
      code = lead & 0x07u;
    } else {
      // A continuation byte in lead position, or a byte from 0xF8 up, cannot start a sequence.
      return i;
    }
    // A sequence cut off by the end of the text is reported at its lead byte. Since i is below the
    // size here, the subtraction cannot wrap.
    if (text.size() - i <= extra) return i;
    for (size_t k = 1; k <= extra; ++k) {
      const auto next = static_cast<uint8_t>(text[i + k]);
      if ((next & 0xC0) != 0x80) return i;
      // Each continuation byte adds six bits: E2 82 AC goes from 0x02 to 0x82 to 0x20AC.
      code = (code << 6) | (next & 0x3Fu);
    }
    // The range can only be judged on the finished code point: C0 80 decodes to 0, which is below
    // the 0x80 that two bytes must reach.
    if (code < low || code > 0x10FFFF || (code >= 0xD800 && code <= 0xDFFF)) return i;
    i += extra + 1;
  }
  return std::string_view::npos;
}

void AppendInt32(std::string& out, int32_t value) {
  // The unsigned conversion wraps, so -1 is written as four 0xFF bytes.
  const auto bits = static_cast<uint32_t>(value);
  for (int shift = 0; shift < 32; shift += 8) out.push_back(static_cast<char>((bits >> shift) & 0xFFu));
}

// Walks the stream; every read checks the remaining length first and names what it was reading.
class Cursor {
public:
  // Only a view is kept, so the bytes must outlive the cursor and the views Take returns.
  explicit Cursor(std::string_view bytes) : bytes_(bytes) {}

  size_t Offset() const { return offset_; }

  uint8_t Byte(const char* what) {
    Need(1, what);
    return static_cast<uint8_t>(bytes_[offset_++]);
  }

  int32_t Int32(const char* what) {
    Need(4, what);
    // Assembling the value byte by byte makes it independent of the host's byte order and
    // alignment.
    uint32_t bits = 0;
    for (int k = 0; k < 4; ++k)
      bits |= static_cast<uint32_t>(static_cast<uint8_t>(bytes_[offset_ + k])) << (8 * k);
    offset_ += 4;
    return static_cast<int32_t>(bits);
  }

  std::string_view Take(size_t count, const char* what) {
    Need(count, what);
    const std::string_view part = bytes_.substr(offset_, count);
    offset_ += count;
    return part;
  }

  uint32_t LengthPrefix() {
    // 64 bits wide because the fifth group is shifted by 28 and can reach bit 34. The bytes AC 02
    // give 44 + (2 << 7) = 300.
    uint64_t value = 0;
    for (size_t k = 0; k < kMaxPrefixBytes; ++k) {
      const uint8_t byte = Byte("string length");
      value |= static_cast<uint64_t>(byte & 0x7Fu) << (7 * k);
      if ((byte & 0x80u) == 0) {
        if (value > static_cast<uint64_t>(std::numeric_limits<int32_t>::max())) {
          Fail("the string length does not fit a 32-bit length");
        }
        return static_cast<uint32_t>(value);
      }
    }
    Fail("the string length runs past 5 bytes");
  }

private:
  void Need(size_t count, const char* what) const {
    // The offset only advances after this check has passed, so it never exceeds the size and the
    // subtraction cannot wrap.
    const size_t left = bytes_.size() - offset_;
    if (count > left) {
      Fail("the data ends inside the " + std::string(what) + " at offset " + std::to_string(offset_) + " (" +
           std::to_string(count) + " bytes needed, " + std::to_string(left) + " left)");
    }
  }

  std::string_view bytes_;
  size_t offset_ = 0;
};

// Hands the root id back unchecked; Read compares it with the string's own id, so an id other than
// 1 is accepted if both agree.
int32_t ReadHeader(Cursor& in) {
  const uint8_t type = in.Byte("header record");
  if (type != ObjectStreamString::kHeaderRecord) {
    Fail("expected the serialization header record (0x00) at offset 0, found " + Hex(type));
  }
  const int32_t rootId = in.Int32("header record");
  in.Int32("header record");  // the header id carries nothing for a single string
  const int32_t major = in.Int32("header record");
  const int32_t minor = in.Int32("header record");
  if (major != kMajorVersion || minor != kMinorVersion) {
    Fail("unsupported format version " + std::to_string(major) + "." + std::to_string(minor) +
         " (expected 1.0)");
  }
  return rootId;
}

}  // namespace

void ObjectStreamString::AppendLengthPrefix(std::string& out, uint32_t length) {
  // 300 is written as AC 02. A length below 0x80, zero included, skips the loop and takes one
  // byte.
  while (length >= 0x80u) {
    out.push_back(static_cast<char>((length & 0x7Fu) | 0x80u));
    length >>= 7;
  }
  out.push_back(static_cast<char>(length));
}

std::string ObjectStreamString::Write(std::string_view text) {
  if (text.size() > static_cast<size_t>(std::numeric_limits<int32_t>::max())) {
    throw std::invalid_argument("object stream: the text is too long for a 32-bit length");
  }
  if (const size_t bad = FirstInvalidUtf8(text); bad != std::string_view::npos) {
    throw std::invalid_argument("object stream: the text is not valid UTF-8 (byte " + std::to_string(bad) +
                                ")");
  }
  std::string out;
  // 28 is the largest framing: 17 header bytes, 5 for the string's type and id, up to 5 for the
  // length and 1 for the end.
  out.reserve(text.size() + 28);
  out.push_back(static_cast<char>(kHeaderRecord));
  AppendInt32(out, kRootId);
  AppendInt32(out, kHeaderId);
  AppendInt32(out, kMajorVersion);
  AppendInt32(out, kMinorVersion);
  out.push_back(static_cast<char>(kStringRecord));
  AppendInt32(out, kRootId);
  AppendLengthPrefix(out, static_cast<uint32_t>(text.size()));
  out.append(text);
  out.push_back(static_cast<char>(kMessageEndRecord));
  return out;
}

std::string ObjectStreamString::Read(std::string_view bytes) {
  if (bytes.empty()) Fail("the data is empty");
  Cursor in(bytes);
  const int32_t rootId = ReadHeader(in);
  // Taken before the type byte is consumed, so the message points at that byte.
  const size_t recordAt = in.Offset();
  const uint8_t type = in.Byte("string record");
  if (type != kStringRecord) {
    Fail("the root object is not a string (record type " + Hex(type) + " at offset " +
         std::to_string(recordAt) + ")");
  }
  const int32_t objectId = in.Int32("string record");
  if (objectId != rootId) {
    Fail("the string has object id " + std::to_string(objectId) + " but the root object is " +
         std::to_string(rootId));
  }
  const uint32_t length = in.LengthPrefix();
  const size_t textAt = in.Offset();
  // The declared length is checked against the bytes left before anything is copied, so an
  // oversized one fails without a large allocation.
  const std::string_view text = in.Take(length, "string");
  if (const size_t bad = FirstInvalidUtf8(text); bad != std::string_view::npos) {
    Fail("the string is not valid UTF-8 (byte at offset " + std::to_string(textAt + bad) + ")");
  }
  const size_t endAt = in.Offset();
  const uint8_t end = in.Byte("message-end record");
  if (end != kMessageEndRecord) {
    Fail("expected the message-end record (0x0B) at offset " + std::to_string(endAt) + ", found " + Hex(end));
  }
  return std::string(text);
}
