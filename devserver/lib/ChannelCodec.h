#ifndef DEVSERVER_LIB_CHANNELCODEC_H_
#define DEVSERVER_LIB_CHANNELCODEC_H_
// The channel server's encoded transport, both ways. A body is the gzip of
// "x", then one decimal number per character of a Base64 text joined by "_",
// then "y"; each number is the character's code plus the code of the
// scramble-table entry at the character's index modulo 64. The Base64 text
// holds the compact JSON of the parameters or the reply.
//
// Requests wrap their Base64 in lines of 64 characters ("\r\n" between
// lines, scrambled like the rest); replies must carry one line, because the
// client decodes them strictly. The server side is decodeRequest and
// encodeReply; encodeRequest and decodeReply are the client's half, for
// tests and tools.
#include <array>
#include <string>
#include <string_view>
#include <vector>

#include "platform/values/Expected.h"
#include "platform/values/Json.h"

namespace devserver {

class ChannelCodec {
 public:
  static constexpr std::size_t kTableSize = 64;

  // `table`: 64 texts of one character each (any character of the Basic
  // Multilingual Plane, written as UTF-8).
  static platform::Expected<ChannelCodec> create(const std::vector<std::string>& table);

  platform::Expected<platform::Json> decodeRequest(std::string_view body) const;
  platform::Expected<std::string> encodeReply(const platform::Json& reply) const;

  platform::Expected<std::string> encodeRequest(const platform::Json& parameters) const;
  platform::Expected<platform::Json> decodeReply(std::string_view body) const;

  // The middle layer on its own: Base64 text <-> "x...y".
  std::string scramble(std::string_view base64) const;
  platform::Expected<std::string> unscramble(std::string_view wrapped) const;

  // The code unit of table entry `index % 64`.
  char16_t tableCode(std::size_t index) const { return codes_[index % kTableSize]; }

 private:
  explicit ChannelCodec(const std::array<char16_t, kTableSize>& codes) : codes_(codes) {}

  enum class LineBreaks { Allowed, Refused };
  platform::Expected<platform::Json> decode(std::string_view body, LineBreaks lineBreaks) const;
  platform::Expected<std::string> encode(const platform::Json& value, bool wrapLines) const;

  std::array<char16_t, kTableSize> codes_{};
};

}  // namespace devserver

#endif  // DEVSERVER_LIB_CHANNELCODEC_H_
