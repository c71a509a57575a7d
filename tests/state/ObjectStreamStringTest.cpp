/*
 * Checks the binary wrapper around the save text: ObjectStreamString::Write puts a UTF-8 string
 * behind a fixed 22-byte lead and a variable-size length, then closes it with one end byte, and
 * Read undoes this. Fixture pairs of .dat and .txt files fix the exact bytes in both directions.
 * The remaining tests damage good streams or build bad ones by hand, and expect Read to throw
 * std::runtime_error rather than return a partial text.
 */
#include <gtest/gtest.h>

#include <cstdint>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <stdexcept>
#include <string>

#include "engine/core/Random.h"
#include "src/state/ObjectStreamString.h"

namespace {

std::string ReadFixture(const std::string& name) {
  const auto path = std::filesystem::path(FREEZELINE_FIXTURES_DIR) / "object-stream" / name;
  std::ifstream in(path, std::ios::binary);
  // EXPECT_TRUE records a missing file but lets the test run on with an empty string, so this
  // message explains the failures that follow.
  EXPECT_TRUE(in) << "missing fixture " << path;
  std::ostringstream out;
  out << in.rdbuf();
  return out.str();
}

std::string Bytes(std::initializer_list<int> values) {
  std::string out;
  // Appending byte by byte keeps embedded zeros, which building from a C string would cut off.
  for (const int value : values) out.push_back(static_cast<char>(value));
  return out;
}

// Header and string-record start as the peer writes them, up to the length prefix.
std::string Lead() {
  // These 22 bytes fix the offsets used below: the major version starts at 9, the minor version at
  // 13, the string record's tag is at 17, its object id starts at 18, and the length prefix
  // follows at 22.
  return Bytes({0x00, 1, 0, 0, 0, 0xFF, 0xFF, 0xFF, 0xFF, 1, 0, 0, 0, 0, 0, 0, 0, 0x06, 1, 0, 0, 0});
}

const char* const kFixtures[] = {"short", "default-save", "long-3byte-length", "unicode"};

TEST(ObjectStreamStringTest, ReadsEveryPeerFixture) {
  for (const char* name : kFixtures) {
    const std::string base(name);
    EXPECT_EQ(ObjectStreamString::Read(ReadFixture(base + ".dat")), ReadFixture(base + ".txt")) << name;
  }
}

TEST(ObjectStreamStringTest, WritesTheSameBytesAsThePeer) {
  for (const char* name : kFixtures) {
    const std::string base(name);
    EXPECT_EQ(ObjectStreamString::Write(ReadFixture(base + ".txt")), ReadFixture(base + ".dat")) << name;
  }
}

TEST(ObjectStreamStringTest, LengthPrefixCountsUtf8Bytes) {
  const std::string text = ReadFixture("unicode.txt");
  const std::string bytes = ObjectStreamString::Write(text);
  size_t characters = 0;
  // UTF-8 continuation bytes have 10 as their top two bits, so counting the others counts
  // characters. A two-byte character such as C3 A9 adds one here but two to text.size().
  for (const char byte : text) characters += (static_cast<uint8_t>(byte) & 0xC0) != 0x80 ? 1 : 0;
  // Without a multi-byte character in the fixture, the two counts would agree and the test would
  // prove nothing.
  ASSERT_LT(characters, text.size());
  // Reading one byte as the whole length works only for texts under 128 bytes, so the fixture has
  // to stay that short.
  EXPECT_EQ(static_cast<uint8_t>(bytes[22]), text.size());
}

TEST(ObjectStreamStringTest, LengthPrefixSizes) {
  struct Case {
    uint32_t length;
    std::string prefix;
  };
  // The prefix holds seven bits per byte, lowest first, and the high bit says that another byte
  // follows. For 150 the low seven bits are 22, stored with the high bit as 0x96, and the
  // remaining 1 becomes 0x01. The cases sit on both sides of the points where the prefix grows.
  const Case cases[] = {
      {0, Bytes({0x00})},
      {1, Bytes({0x01})},
      {127, Bytes({0x7F})},
      {128, Bytes({0x80, 0x01})},
      {150, Bytes({0x96, 0x01})},
      {16383, Bytes({0xFF, 0x7F})},
      {16384, Bytes({0x80, 0x80, 0x01})},
      {2097151, Bytes({0xFF, 0xFF, 0x7F})},
      {2097152, Bytes({0x80, 0x80, 0x80, 0x01})},
      {0x7FFFFFFF, Bytes({0xFF, 0xFF, 0xFF, 0xFF, 0x07})},
  };
  for (const Case& c : cases) {
    std::string prefix;
    ObjectStreamString::AppendLengthPrefix(prefix, c.length);
    EXPECT_EQ(prefix, c.prefix) << c.length;
    // The largest length would need a text of 2 GiB, so for that case only the prefix is checked.
    if (c.length > 3'000'000) continue;
    const std::string text(c.length, 'a');
    const std::string bytes = ObjectStreamString::Write(text);
    EXPECT_EQ(bytes.substr(22, c.prefix.size()), c.prefix) << c.length;
    // The total is lead, prefix, text and end byte: for a length of 128 that is 22 + 2 + 128 + 1 =
    // 153.
    EXPECT_EQ(bytes.size(), 22 + c.prefix.size() + c.length + 1) << c.length;
    EXPECT_EQ(ObjectStreamString::Read(bytes), text) << c.length;
  }
}

TEST(ObjectStreamStringTest, IgnoresEverythingAfterTheMessageEnd) {
  const std::string longer = ReadFixture("default-save.dat");
  const std::string shorter = ReadFixture("short.dat");
  // What an in-place write of a shorter save over a longer one leaves on disk.
  const std::string overwritten = shorter + longer.substr(shorter.size());
  EXPECT_EQ(ObjectStreamString::Read(overwritten), ReadFixture("short.txt"));
  EXPECT_EQ(ObjectStreamString::Read(shorter + shorter), ReadFixture("short.txt"));
}

TEST(ObjectStreamStringTest, EveryTruncationThrows) {
  const std::string bytes = ReadFixture("default-save.dat");
  // The loop runs from the empty string to one byte short, where only the end byte is gone. The
  // fixture must therefore end exactly at its message end.
  for (size_t length = 0; length < bytes.size(); ++length) {
    EXPECT_THROW(ObjectStreamString::Read(bytes.substr(0, length)), std::runtime_error) << length;
  }
}

TEST(ObjectStreamStringTest, MalformedStreamsThrowWithAClearMessage) {
  const std::string good = ReadFixture("short.dat");
  // Replaces as many bytes as it inserts, so the later offsets in the stream stay valid.
  auto with = [&](size_t offset, std::string replacement) {
    std::string bytes = good;
    bytes.replace(offset, replacement.size(), replacement);
    return bytes;
  };
  struct Case {
    const char* name;
    std::string bytes;
    const char* message;
  };
  // Offset 32 is the end byte of the short fixture: 22 bytes of lead, 1 of prefix and 9 of text.
  // The prefix FF FF FF FF 0F decodes to 2^32-1, too large for a signed 32-bit length. In the cut
  // sequence the length of 2 ends the string right after E2, a lead byte that needs two more
  // bytes, so the end byte behind it must not be taken for part of the character.
  const Case cases[] = {
      {"empty", "", "empty"},
      {"not a header", with(0, Bytes({0x06})), "serialization header"},
      {"major version", with(9, Bytes({2})), "version 2.0"},
      {"minor version", with(13, Bytes({1})), "version 1.1"},
      {"root is an object", with(17, Bytes({0x01})), "not a string"},
      {"root is a null", with(17, Bytes({0x0A})), "not a string"},
      {"other object id", with(18, Bytes({2})), "object id 2"},
      {"no message end", with(32, Bytes({0x0C})), "message-end"},
      {"length past the data", with(22, Bytes({0x7F})), "ends inside the string"},
      {"length past 5 bytes", Lead() + Bytes({0x80, 0x80, 0x80, 0x80, 0x80, 0x01}), "past 5 bytes"},
      {"length above 2^31-1", Lead() + Bytes({0xFF, 0xFF, 0xFF, 0xFF, 0x0F}), "32-bit"},
      {"stray continuation byte", Lead() + Bytes({1, 0x80, 0x0B}), "UTF-8"},
      {"overlong slash", Lead() + Bytes({2, 0xC0, 0xAF, 0x0B}), "UTF-8"},
      {"surrogate", Lead() + Bytes({3, 0xED, 0xA0, 0x80, 0x0B}), "UTF-8"},
      {"past U+10FFFF", Lead() + Bytes({4, 0xF4, 0x90, 0x80, 0x80, 0x0B}), "UTF-8"},
      {"cut sequence", Lead() + Bytes({2, 'a', 0xE2, 0x0B}), "UTF-8"},
  };
  for (const Case& c : cases) {
    try {
      ObjectStreamString::Read(c.bytes);
      ADD_FAILURE() << c.name << ": no exception";
    } catch (const std::runtime_error& e) {
      EXPECT_NE(std::string(e.what()).find(c.message), std::string::npos) << c.name << ": " << e.what();
    }
  }
}

TEST(ObjectStreamStringTest, WriteRefusesInvalidUtf8) {
  // Bad text from the caller gives std::invalid_argument, whereas bad bytes in a stream give
  // std::runtime_error.
  EXPECT_THROW(ObjectStreamString::Write(Bytes({'a', 0xFF})), std::invalid_argument);
  EXPECT_NO_THROW(ObjectStreamString::Write(""));
}

TEST(ObjectStreamStringTest, RandomAndMutatedBytesNeverReadOutOfBounds) {
  engine::Random rng(20240611);
  const std::string good = ReadFixture("unicode.dat");
  for (int round = 0; round < 4000; ++round) {
    std::string bytes;
    // Even rounds use pure noise, which seldom gets past the header. Odd rounds change up to a few
    // bytes of a good stream, so that the length and text steps are reached too.
    if (round % 2 == 0) {
      bytes.resize(static_cast<size_t>(rng.Range(0, 64)));
      for (char& byte : bytes) byte = static_cast<char>(rng.Range(0, 256));
    } else {
      bytes = good;
      const int flips = rng.Range(1, 4);
      for (int k = 0; k < flips; ++k) {
        // This relies on Range leaving out its integer upper bound, since an index equal to the
        // size would lie past the last byte.
        bytes[static_cast<size_t>(rng.Range(0, static_cast<int>(bytes.size())))] =
            static_cast<char>(rng.Range(0, 256));
      }
    }
    try {
      const std::string text = ObjectStreamString::Read(bytes);
      // Both outcomes are accepted, a text no longer than its stream or a std::runtime_error. An
      // exception of another type escapes the catch and fails the test.
      EXPECT_LE(text.size(), bytes.size());
    } catch (const std::runtime_error&) {
    }
  }
}

}  // namespace
