#pragma once

#include <cstdint>
#include <string>
#include <string_view>

/// The binary object-stream framing that holds one string: the save file "data.dat" and the campaign
/// cache store their JSON text this way. The stream is exactly three records, integers little-endian:
///   - serialization header: 0x00, root object id 1, header id -1, major version 1, minor version 0;
///   - string object: 0x06, object id 1, the text's length in UTF-8 bytes as a 7-bit encoded
///     integer (seven bits a byte, lowest group first, high bit set on all but the last byte), then
///     the UTF-8 bytes themselves (no byte-order mark, no terminator);
///   - message end: 0x0B.
/// Older saves were written over longer ones without truncating the file, so a reader stops at the
/// message-end record and ignores whatever follows it.
class ObjectStreamString {
public:
  ObjectStreamString() = delete;

  /// The stream holding text. Throws std::invalid_argument when text is not valid UTF-8 or is longer
  /// than a 32-bit length can say.
  static std::string Write(std::string_view text);

  /// The text held by a stream; bytes after the message-end record are ignored. Throws
  /// std::runtime_error, with a message saying what is wrong and where, when the bytes are empty,
  /// truncated, hold other records or hold text that is not valid UTF-8.
  static std::string Read(std::string_view bytes);

  /// Appends length as a 7-bit encoded integer (1 to 5 bytes).
  static void AppendLengthPrefix(std::string& out, uint32_t length);

  /// Record types of the framing.
  static constexpr uint8_t kHeaderRecord = 0x00;
  static constexpr uint8_t kStringRecord = 0x06;
  static constexpr uint8_t kMessageEndRecord = 0x0B;
};
