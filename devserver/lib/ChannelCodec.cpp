/*
 * Converts between JSON and the scrambled wire body in four layers. Encoding runs JSON text,
 * Base64, scrambling, then gzip; decoding undoes them in the reverse order and stops at the first
 * layer that fails, with an error code naming that layer. Requests and replies share both paths
 * and differ in their Base64 line breaks alone. The table is checked once in create and the
 * methods are const, so a codec keeps no state between bodies.
 */
#include "devserver/lib/ChannelCodec.h"

#include <charconv>

#include <nlohmann/json.hpp>

#include "devserver/lib/WireError.h"
#include "platform/crypto/Base64.h"
#include "platform/crypto/Gzip.h"
#include "platform/values/JsonText.h"

namespace devserver {
namespace {

// The code point of a text that holds exactly one UTF-8 character of the
// Basic Multilingual Plane, or -1.
long singleBmpCharacter(std::string_view text) {
  if (text.empty()) return -1;
  const auto lead = static_cast<unsigned char>(text[0]);
  std::size_t length = 0;
  long code = 0;
  if (lead < 0x80) {
    length = 1;
    code = lead;
  } else if ((lead & 0xE0) == 0xC0) {
    length = 2;
    code = lead & 0x1F;
  } else if ((lead & 0xF0) == 0xE0) {
    length = 3;
    code = lead & 0x0F;
  } else {
    // Four-byte characters end here too, since their code points do not fit one char16_t, as do
    // stray continuation bytes.
    return -1;
  }
  // An exact match refuses both a truncated character and a second one, and keeps the loop below
  // within the text.
  if (text.size() != length) return -1;
  for (std::size_t i = 1; i < length; ++i) {
    const auto next = static_cast<unsigned char>(text[i]);
    if ((next & 0xC0) != 0x80) return -1;
    code = (code << 6) | (next & 0x3F);
  }
  if ((length == 2 && code < 0x80) || (length == 3 && code < 0x800)) return -1;  // overlong
  if (code >= 0xD800 && code <= 0xDFFF) return -1;                               // surrogate
  return code;
}

}  // namespace

// The constructor is private, so a codec built from a table has passed these checks. The error
// gives the index of the first bad entry, counted from 0.
platform::Expected<ChannelCodec> ChannelCodec::create(const std::vector<std::string>& table) {
  if (table.size() != kTableSize)
    return wireFailure(WireErrorCode::BadConfiguration,
                       "scramble table has " + std::to_string(table.size()) + " entries, not 64");
  std::array<char16_t, kTableSize> codes{};
  for (std::size_t i = 0; i < kTableSize; ++i) {
    const long code = singleBmpCharacter(table[i]);
    if (code < 0)
      return wireFailure(WireErrorCode::BadConfiguration,
                         "scramble table entry " + std::to_string(i) + " is not one character");
    codes[i] = static_cast<char16_t>(code);
  }
  return ChannelCodec(codes);
}

// With table codes 66 and 67 at the start, "AB" (65, 66) becomes "x131_133y".
std::string ChannelCodec::scramble(std::string_view base64) const {
  std::string out = "x";
  out.reserve(base64.size() * 4 + 2);
  for (std::size_t i = 0; i < base64.size(); ++i) {
    if (i > 0) out.push_back('_');
    // The sum is kept wider than 16 bits: a code of 65535 plus 'A' (65) is written as 65600, not
    // wrapped.
    const unsigned number =
        static_cast<unsigned char>(base64[i]) + static_cast<unsigned>(tableCode(i));
    out += std::to_string(number);
  }
  out.push_back('y');
  return out;
}

platform::Expected<std::string> ChannelCodec::unscramble(std::string_view wrapped) const {
  // The wrapping characters are dropped whatever they are, as the client does.
  if (wrapped.size() < 2)
    return wireFailure(WireErrorCode::NotScrambled, "scrambled text is too short");
  // The size check above keeps this length from going below zero.
  const std::string_view numbers = wrapped.substr(1, wrapped.size() - 2);
  std::string out;
  std::size_t start = 0;
  // The bound is inclusive so that a trailing "_" yields an empty last part, which is refused.
  // After the last real part, start is one past the size and the loop ends.
  for (std::size_t index = 0; start <= numbers.size(); ++index) {
    std::size_t end = numbers.find('_', start);
    if (end == std::string_view::npos) end = numbers.size();
    const std::string_view part = numbers.substr(start, end - start);
    long value = 0;
    const auto [stop, failure] = std::from_chars(part.data(), part.data() + part.size(), value);
    // The number must fill its whole part: "12a", an empty part and a value too large for a long
    // are all refused. So "xy", with nothing between the wrappers, is an error.
    if (part.empty() || failure != std::errc() || stop != part.data() + part.size())
      return wireFailure(WireErrorCode::NotScrambled,
                         "scrambled value " + std::to_string(index) + " is not a number");
    // The subtraction is taken modulo 65536, so a number smaller than its table code wraps to a
    // large value: 5 with code 66 gives 65475, which the ASCII check refuses. With 131 and 66 it
    // gives 65, 'A'.
    const auto code = static_cast<std::uint16_t>(value - static_cast<long>(tableCode(index)));
    if (code > 0x7F)
      return wireFailure(WireErrorCode::NotScrambled,
                         "scrambled value " + std::to_string(index) + " is not an ASCII character");
    out.push_back(static_cast<char>(code));
    start = end + 1;
  }
  return out;
}

platform::Expected<platform::Json> ChannelCodec::decode(std::string_view body,
                                                        LineBreaks lineBreaks) const {
  auto text = platform::gunzip(body);
  if (!text.has_value())
    return wireFailure(WireErrorCode::NotCompressed, "body is not gzip: " + text.error().message);
  auto base64 = unscramble(*text);
  if (!base64.has_value()) return platform::unexpected(std::move(base64).error());
  // Line breaks are already back in the text at this point, as unscrambling treats them like other
  // characters; the mode decides whether Base64 decoding skips or refuses them.
  auto bytes = platform::base64Decode(*base64, lineBreaks == LineBreaks::Allowed
                                                   ? platform::Base64Decoding::IgnoreLineBreaks
                                                   : platform::Base64Decoding::Strict);
  if (!bytes.has_value())
    return wireFailure(WireErrorCode::NotBase64, "unscrambled text is not Base64");
  auto json = platform::parseJson(*bytes);
  if (!json.has_value())
    return wireFailure(WireErrorCode::NotJson, "decoded body is not JSON: " + json.error().message);
  return std::move(json).value();
}

platform::Expected<std::string> ChannelCodec::encode(const platform::Json& value,
                                                     bool wrapLines) const {
  const std::string json = platform::dumpJson(value);
  // Wrapping comes before scrambling, so line breaks use up table positions. After a first line of
  // 64 characters, "\r" and "\n" are indices 64 and 65 (entries 0 and 1), and the next line starts
  // at entry 2.
  const std::string base64 = platform::base64Encode(
      json, wrapLines ? platform::Base64Wrap::Crlf64 : platform::Base64Wrap::None);
  auto compressed = platform::gzip(scramble(base64));
  if (!compressed.has_value())
    return wireFailure(WireErrorCode::NotEncodable,
                       "cannot compress: " + compressed.error().message);
  return std::move(compressed).value();
}

platform::Expected<platform::Json> ChannelCodec::decodeRequest(std::string_view body) const {
  return decode(body, LineBreaks::Allowed);
}

platform::Expected<std::string> ChannelCodec::encodeReply(const platform::Json& reply) const {
  // A wrapped reply would fail decodeReply, which refuses line breaks.
  return encode(reply, false);
}

platform::Expected<std::string> ChannelCodec::encodeRequest(
    const platform::Json& parameters) const {
  return encode(parameters, true);
}

platform::Expected<platform::Json> ChannelCodec::decodeReply(std::string_view body) const {
  return decode(body, LineBreaks::Refused);
}

}  // namespace devserver
