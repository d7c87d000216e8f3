#include "channel/wire/DecodeGzipBase64.h"

#include <algorithm>
#include <array>
#include <charconv>
#include <cstdint>
#include <limits>

#include <nlohmann/json.hpp>

#include "channel/wire/Utf16.h"
#include "channel/wire/kvdWYNGzipUtillity.h"
#include "platform/crypto/Base64.h"
#include "platform/foundation/Settings.h"
#include "platform/foundation/SettingsKeys.h"
#include "platform/log/Log.h"
#include "platform/values/JsonText.h"

namespace channel {
namespace {

// The JSON of a decoded text; the log line names the error's kind only,
// since a parser's message may quote the reply.
std::optional<platform::Json> parseLogged(std::string_view text) {
  auto json = platform::parseJson(text);
  if (!json.has_value()) {
    platform::log::warn("JSON序列化失败----error {}", json.error().code);
    return std::nullopt;
  }
  return std::move(json).value();
}

// The integer value of one part: its leading number (white space, a sign,
// digits; 0 when none; saturating at the int range); code units outside
// ASCII are no digits.
template <typename Unit>
int partValue(std::basic_string_view<Unit> part) {
  std::size_t at = 0;
  while (at < part.size() && (part[at] == ' ' || (part[at] >= '\t' && part[at] <= '\r'))) ++at;
  bool negative = false;
  if (at < part.size() && (part[at] == '+' || part[at] == '-')) negative = part[at++] == '-';
  long long value = 0;
  for (; at < part.size() && part[at] >= '0' && part[at] <= '9'; ++at) {
    value = value * 10 + (part[at] - '0');
    if (value > 1LL << 32) value = 1LL << 32;  // far past the int range; saturates below
  }
  if (negative) value = -value;
  value = std::clamp<long long>(value, std::numeric_limits<int>::min(),
                                std::numeric_limits<int>::max());
  return static_cast<int>(value);
}

// Unscrambles the code units between the wrapping characters in one pass:
// a part of plain digits (every part the server writes) is read on the way;
// any other part is read as partValue reads it.
template <typename Unit>
std::optional<std::string> unscrambleUnits(std::basic_string_view<Unit> numbers,
                                           const ScrambleTable& table) {
  constexpr int kPlainDigits = 9;                 // fits an int as it stands
  std::string out(numbers.size() / 2 + 1, '\0');  // parts are at least a unit and a '_' apart
  char* written = out.data();
  const Unit* at = numbers.data();
  const Unit* const end = at + numbers.size();
  for (std::size_t index = 0;; ++index) {
    const Unit* const start = at;
    long long value = 0;
    while (at != end && at - start < kPlainDigits && *at >= '0' && *at <= '9')
      value = value * 10 + (*at++ - '0');
    if (at != end && *at != Unit('_')) {
      while (at != end && *at != Unit('_')) ++at;
      value = partValue(std::basic_string_view<Unit>(start, static_cast<std::size_t>(at - start)));
    }
    const auto unit = static_cast<char16_t>(static_cast<std::uint64_t>(value - table.code(index)));
    // Base64 is ASCII: any other code unit makes the text undecodable.
    if (unit >= 0x80) return std::nullopt;
    if (written == out.data() + out.size()) {  // only parts of no units come this far
      const std::size_t size = out.size();
      out.resize(size * 2);
      written = out.data() + size;
    }
    *written++ = static_cast<char>(unit);
    if (at == end) break;
    ++at;  // the '_'
  }
  out.resize(static_cast<std::size_t>(written - out.data()));
  return out;
}

// The value of each standard Base64 character; kNotBase64 for any other
// ASCII, kPad for '='.
constexpr std::int8_t kNotBase64 = -1;
constexpr std::int8_t kPad = -2;
constexpr std::array<std::int8_t, 128> kBase64Values = [] {
  std::array<std::int8_t, 128> values{};
  values.fill(kNotBase64);
  constexpr std::string_view kAlphabet =
      "ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz0123456789+/";
  for (std::size_t i = 0; i < kAlphabet.size(); ++i)
    values[static_cast<unsigned char>(kAlphabet[i])] = static_cast<std::int8_t>(i);
  values['='] = kPad;
  return values;
}();

// The bytes of the text the server writes, in one pass: each part plain
// digits (at most nine) whose unscrambled unit is a Base64 character, the
// whole padded to a multiple of four. Nothing for any other text, which
// then takes the general path (unscramble, then strict Base64): for the
// texts taken here both give the same bytes.
// Reads a part of plain digits (at most nine) up to its '_' or `end`,
// leaving `at` there; false for any other part. Parts of two or three
// digits (all the server writes) are read without branching on their
// length, which varies unpredictably from one part to the next.
bool readPlainPart(const char*& at, const char* end, std::uint32_t& value) {
  constexpr int kPlainDigits = 9;
  const auto digit = [](char c) {
    return static_cast<std::uint32_t>(static_cast<unsigned char>(c)) - '0';
  };
  if (end - at >= 4) {
    const std::uint32_t d0 = digit(at[0]), d1 = digit(at[1]), d2 = digit(at[2]);
    const bool three = at[3] == '_';
    const bool plain = (d0 <= 9) & (d1 <= 9) & ((three & (d2 <= 9)) | (!three & (at[2] == '_')));
    if (plain) {
      const std::uint32_t two = d0 * 10 + d1;
      value = three ? two * 10 + d2 : two;
      at += three ? 3 : 2;
      return true;
    }
  }
  const char* const start = at;
  value = 0;
  while (at != end && digit(*at) <= 9) value = value * 10 + digit(*at++);
  return at != start && at - start <= kPlainDigits && (at == end || *at == '_');
}

std::optional<std::string> decodeServerText(std::string_view wrapped, const ScrambleTable& table) {
  if (wrapped.size() < 3 || static_cast<unsigned char>(wrapped.front()) >= 0x80 ||
      static_cast<unsigned char>(wrapped.back()) >= 0x80) {
    return std::nullopt;
  }
  const char* at = wrapped.data() + 1;
  const char* const end = wrapped.data() + wrapped.size() - 1;
  // Each unit takes at least a digit and a '_'.
  const std::size_t mostUnits = static_cast<std::size_t>(end - at) / 2 + 1;
  std::string bytes(mostUnits / 4 * 3 + 3, '\0');
  char* written = bytes.data();
  std::uint32_t quad = 0;
  std::size_t units = 0;
  std::size_t pads = 0;
  for (;;) {
    std::uint32_t value = 0;
    if (!readPlainPart(at, end, value)) return std::nullopt;
    const auto unit = static_cast<char16_t>(value - table.code(units));
    if (unit >= 0x80) return std::nullopt;
    const std::int8_t digit = kBase64Values[unit];
    if (digit == kNotBase64 || (pads > 0 && digit != kPad)) return std::nullopt;
    if (digit == kPad) {
      ++pads;
      quad <<= 6;
    } else {
      quad = quad << 6 | static_cast<std::uint32_t>(digit);
    }
    if (++units % 4 == 0) {
      written[0] = static_cast<char>(quad >> 16);
      written[1] = static_cast<char>(quad >> 8);
      written[2] = static_cast<char>(quad);
      written += 3;
      quad = 0;
    }
    if (at == end) break;
    ++at;  // the '_'
  }
  if (units % 4 != 0 || pads > 2) return std::nullopt;
  bytes.resize(static_cast<std::size_t>(written - bytes.data()) - pads);
  return bytes;
}

bool isAscii(std::string_view text) {
  return std::all_of(text.begin(), text.end(),
                     [](char c) { return static_cast<unsigned char>(c) < 0x80; });
}

}  // namespace

std::string DecodeGzipBase64::scramble(std::string_view base64, const ScrambleTable& table) {
  // One pass into room for the longest numbers: a byte plus a code unit
  // has at most six digits, and a '_' follows each.
  constexpr std::size_t kLongestPart = 7;
  std::string out(base64.size() * kLongestPart + 2, '\0');
  char* at = out.data();
  char* const last = out.data() + out.size();
  *at++ = 'x';
  for (std::size_t i = 0; i < base64.size(); ++i) {
    if (i > 0) *at++ = '_';
    const unsigned number = static_cast<unsigned char>(base64[i]) + unsigned{table.code(i)};
    at = std::to_chars(at, last, number).ptr;
  }
  *at++ = 'y';
  out.resize(static_cast<std::size_t>(at - out.data()));
  return out;
}

std::optional<std::string> DecodeGzipBase64::unscramble(std::string_view wrapped,
                                                        const ScrambleTable& table) {
  // The wrapping characters go whatever they are; they are code units, so a
  // text outside ASCII is walked as UTF-16.
  if (isAscii(wrapped)) {
    if (wrapped.size() < 2) return std::nullopt;
    return unscrambleUnits(wrapped.substr(1, wrapped.size() - 2), table);
  }
  const auto units = utf16FromUtf8(wrapped);
  if (!units || units->size() < 2) return std::nullopt;
  return unscrambleUnits(std::u16string_view(*units).substr(1, units->size() - 2), table);
}

std::optional<std::string> DecodeGzipBase64::codingJSON(const platform::Json& parameters,
                                                        const ScrambleTable& table) {
  const std::string base64 =
      platform::base64Encode(platform::dumpJson(parameters), platform::Base64Wrap::Crlf64);
  return kvdWYNGzipUtillity::gzipData(scramble(base64, table));
}

std::optional<platform::Json> DecodeGzipBase64::decodingJSON(std::string_view body,
                                                             const ScrambleTable& table,
                                                             std::size_t inflateLimit) {
  const auto text = kvdWYNGzipUtillity::uncompressZippedData(body, inflateLimit);
  if (!text || text->empty()) return std::nullopt;
  const auto bytes = replyBytes(*text, table);
  if (!bytes) return std::nullopt;
  return parseLogged(*bytes);
}

std::optional<std::string> DecodeGzipBase64::replyBytes(std::string_view wrapped,
                                                        const ScrambleTable& table) {
  if (auto bytes = decodeServerText(wrapped, table)) return bytes;
  const auto base64 = unscramble(wrapped, table);
  if (!base64) return std::nullopt;
  auto bytes = platform::base64Decode(*base64, platform::Base64Decoding::Strict);
  if (!bytes.has_value()) return std::nullopt;
  return std::move(bytes).value();
}

std::optional<std::string> DecodeGzipBase64::codingJSON(const platform::Json& parameters) {
  const auto table = ScrambleTable::fromSettings();
  if (!table) return std::nullopt;
  return codingJSON(parameters, *table);
}

std::optional<platform::Json> DecodeGzipBase64::decodingJSON(std::string_view body) {
  const auto table = ScrambleTable::fromSettings();
  if (!table) return std::nullopt;
  return decodingJSON(body, *table, kvdWYNGzipUtillity::decompressionLimit());
}

std::optional<platform::Json> DecodeGzipBase64::kvd_decodingJSON(std::string_view body) {
  const auto text = kvdWYNGzipUtillity::uncompressZippedData(body);
  if (!text) return std::nullopt;
  return parseLogged(*text);
}

std::vector<std::string> DecodeGzipBase64::getArrayFromStr(std::string_view text) {
  std::vector<std::string> characters;
  for (std::size_t at = 0; at < text.size();) {
    const auto lead = static_cast<unsigned char>(text[at]);
    const std::size_t length = lead < 0x80           ? 1
                               : (lead >> 5) == 0x06 ? 2
                               : (lead >> 4) == 0x0E ? 3
                               : (lead >> 3) == 0x1E ? 4
                                                     : 1;
    const std::size_t take = std::min(length, text.size() - at);
    characters.emplace_back(text.substr(at, take));
    at += take;
  }
  return characters;
}

std::vector<std::string> DecodeGzipBase64::getArray() {
  return platform::Settings::shared()
      .stringArray(platform::settings_keys::ChannelScrambleTable)
      .value_or(std::vector<std::string>{});
}

}  // namespace channel
