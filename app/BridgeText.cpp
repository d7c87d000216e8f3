#include "app/BridgeText.h"

#include <algorithm>
#include <array>
#include <cassert>
#include <cstdint>
#include <nlohmann/json.hpp>
#include <string>

#include "platform/log/RedactSecrets.h"
#include "platform/values/JsonText.h"

namespace app {
namespace {

constexpr std::string_view kReplacement = "\xEF\xBF\xBD";  // U+FFFD

// What a lead byte asks for: the sequence length (0: cannot start one) and
// the range of the second byte (Unicode table 3-7).
struct LeadByte {
  std::size_t length = 0;
  unsigned char low = 0x80, high = 0xBF;
};

LeadByte leadByte(unsigned char lead) {
  if (lead < 0x80) return {1};
  if (lead >= 0xC2 && lead <= 0xDF) return {2};
  if (lead == 0xE0) return {3, 0xA0, 0xBF};
  if (lead == 0xED) return {3, 0x80, 0x9F};  // no surrogates
  if (lead >= 0xE1 && lead <= 0xEF) return {3};
  if (lead == 0xF0) return {4, 0x90, 0xBF};
  if (lead == 0xF4) return {4, 0x80, 0x8F};
  if (lead >= 0xF1 && lead <= 0xF3) return {4};
  return {};
}

// How many bytes at `i` belong to one sequence: all of a well-formed one
// (answered with `wellFormed` set), else its maximal subpart, at least 1.
std::size_t sequenceAt(std::string_view text, std::size_t i, bool& wellFormed) {
  const auto byte = [&](std::size_t k) { return static_cast<unsigned char>(text[k]); };
  const LeadByte lead = leadByte(byte(i));
  wellFormed = false;
  if (lead.length == 0) return 1;
  std::size_t k = i + 1;
  for (; k < i + lead.length && k < text.size(); ++k) {
    const bool second = k == i + 1;
    const unsigned char low = second ? lead.low : 0x80, high = second ? lead.high : 0xBF;
    if (byte(k) < low || byte(k) > high) break;
  }
  wellFormed = k == i + lead.length;
  return k - i;
}

bool isWellFormedUtf8(std::string_view text) {
  std::size_t i = 0;
  while (i < text.size()) {
    if (static_cast<unsigned char>(text[i]) < 0x80) {
      ++i;
      continue;
    }
    bool wellFormed = false;
    i += sequenceAt(text, i, wellFormed);
    if (!wellFormed) return false;
  }
  return true;
}

bool isHex(char c) {
  return (c >= '0' && c <= '9') || (c >= 'a' && c <= 'f') || (c >= 'A' && c <= 'F');
}

// The code unit of "\uXXXX" at `i` (pointing at the backslash), if it is one.
std::optional<std::uint16_t> escapedUnit(std::string_view text, std::size_t i) {
  if (i + 6 > text.size() || text[i] != '\\' || text[i + 1] != 'u') return std::nullopt;
  for (std::size_t k = i + 2; k < i + 6; ++k)
    if (!isHex(text[k])) return std::nullopt;
  return static_cast<std::uint16_t>(std::stoul(std::string(text.substr(i + 2, 4)), nullptr, 16));
}

bool isHighSurrogate(std::uint16_t unit) {
  return unit >= 0xD800 && unit <= 0xDBFF;
}
bool isLowSurrogate(std::uint16_t unit) {
  return unit >= 0xDC00 && unit <= 0xDFFF;
}

// Unpaired surrogate escapes become "\ufffd"; everything else is kept.
std::string replaceUnpairedSurrogateEscapes(std::string_view text) {
  std::string out;
  out.reserve(text.size());
  std::size_t i = 0;
  while (i < text.size()) {
    if (text[i] != '\\' || i + 1 >= text.size()) {
      out += text[i++];
      continue;
    }
    const auto unit = escapedUnit(text, i);
    if (!unit) {  // another escape: copy it whole, so "\\u..." stays text
      out.append(text.substr(i, 2));
      i += 2;
      continue;
    }
    if (isHighSurrogate(*unit)) {
      const auto next = escapedUnit(text, i + 6);
      if (next && isLowSurrogate(*next)) {
        out.append(text.substr(i, 12));
        i += 12;
        continue;
      }
      out += "\\ufffd";
    } else if (isLowSurrogate(*unit)) {
      out += "\\ufffd";
    } else {
      out.append(text.substr(i, 6));
    }
    i += 6;
  }
  return out;
}

// Keys whose values are pay data: masked in the log, as are secrets. Masking
// the parsed value (rather than only the text) also covers values holding
// escaped quotes.
constexpr std::array kPayKeys = {"money",         "good_id",  "good_name",
                                 "game_order_sn", "order_id", "channel_order",
                                 "cp_order",      "cpOrder",  "remark"};

bool isPayKey(std::string_view key) {
  for (std::string_view payKey : kPayKeys)
    if (key == payKey) return true;
  return false;
}

// A key the log rules count as naming a secret (token, sign, password...).
bool isSecretKey(const std::string& key) {
  const std::string pair = key + "=x";
  return platform::redactSecrets(pair) != pair;
}

platform::Json masked(const platform::Json& value) {
  if (value.is_array()) {
    platform::Json out = platform::Json::array();
    for (const auto& element : value) out.push_back(masked(element));
    return out;
  }
  if (!value.is_object()) return value;
  platform::Json out = platform::Json::object();
  for (const auto& [key, member] : value.items())
    out[key] = isPayKey(key) || isSecretKey(key) ? platform::Json("***") : masked(member);
  return out;
}

}  // namespace

std::string replaceMalformedUtf8(std::string_view text) {
  std::string out;
  out.reserve(text.size());
  std::size_t i = 0;
  while (i < text.size()) {
    bool wellFormed = false;
    const std::size_t length = sequenceAt(text, i, wellFormed);
    if (wellFormed) {
      out.append(text.substr(i, length));
    } else {
      out.append(kReplacement);
    }
    i += length;
  }
  return out;
}

std::optional<platform::Json> readBridgeJson(std::string_view text) {
  // Most messages are well-formed UTF-8 without escapes: parsed as they are, uncopied.
  std::string cleaned;
  std::string_view readable = text;
  if (!isWellFormedUtf8(text)) {
    cleaned = replaceMalformedUtf8(text);
    readable = cleaned;
  }
  if (readable.find("\\u") != std::string_view::npos) {
    cleaned = replaceUnpairedSurrogateEscapes(readable);
    readable = cleaned;
  }
  auto parsed = platform::parseJson(readable);
  if (!parsed.has_value()) return std::nullopt;
  return std::move(parsed).value();
}

namespace {

// The bytes escapeForSingleQuotes rewrites, and the lead byte of U+2028 and
// U+2029.
inline bool mayNeedEscape(char c) {
  return c == '\\' || c == '\'' || c == '\n' || c == '\r' || c == '\xE2';
}

// Appends `text` escaped to `out`.
void appendEscapedForSingleQuotes(std::string& out, std::string_view text) {
  // Runs of plain bytes are copied whole; only the bytes below are rewritten.
  std::size_t plainFrom = 0;
  for (std::size_t i = 0; i < text.size(); ++i) {
    const char c = text[i];
    if (!mayNeedEscape(c)) continue;
    std::string_view escaped;
    std::size_t length = 1;
    switch (c) {
      case '\\': escaped = "\\\\"; break;
      case '\'': escaped = "\\'"; break;
      case '\n': escaped = "\\n"; break;
      case '\r': escaped = "\\r"; break;
      default:
        // U+2028 and U+2029 end a line inside a script literal.
        if (i + 2 < text.size() && text[i + 1] == '\x80' &&
            (text[i + 2] == '\xA8' || text[i + 2] == '\xA9')) {
          escaped = text[i + 2] == '\xA8' ? "\\u2028" : "\\u2029";
          length = 3;
        }
        break;
    }
    if (escaped.empty()) continue;
    out.append(text.substr(plainFrom, i - plainFrom));
    out.append(escaped);
    i += length - 1;
    plainFrom = i + 1;
  }
  out.append(text.substr(plainFrom));
}

}  // namespace

std::string escapeForSingleQuotes(std::string_view text) {
  std::string out;
  out.reserve(text.size() + 8);
  appendEscapedForSingleQuotes(out, text);
  return out;
}

namespace {

// "CallbackFromIOS('" + the JSON text `writeJson` appends + "')", written in
// place and escaped only from its first byte that may need it (most texts
// have none).
template <class WriteJson>
std::string scriptAround(WriteJson&& writeJson) {
  std::string script;
  script.reserve(kCallbackFunction.size() + 160);
  script.append(kCallbackFunction).append("('");
  const std::size_t jsonFrom = script.size();
  writeJson(script);
  const auto first = std::find_if(script.begin() + static_cast<std::ptrdiff_t>(jsonFrom),
                                  script.end(), [](char c) { return mayNeedEscape(c); });
  if (first != script.end()) {
    const std::size_t from = static_cast<std::size_t>(first - script.begin());
    const std::string tail = script.substr(from);
    script.resize(from);
    appendEscapedForSingleQuotes(script, tail);
  }
  script.append("')");
  return script;
}

}  // namespace

BridgeMessage& BridgeMessage::dataText(std::string_view text) {
  data_ = Data::Text;
  text_ = text;
  return *this;
}

BridgeMessage& BridgeMessage::dataMember(std::string_view key, std::string_view value) {
  assert(memberCount_ < kMaxMembers && "a bridge message holds at most kMaxMembers members");
  if (memberCount_ == kMaxMembers) return *this;
  data_ = Data::Members;
  members_[memberCount_++] = {key, value};
  return *this;
}

platform::Json BridgeMessage::toJson() const {
  platform::Json message = platform::Json::object();
  message["action"] = std::string(action_);
  if (data_ == Data::Text) {
    message["data"] = std::string(text_);
  } else if (data_ == Data::Members) {
    platform::Json data = platform::Json::object();
    for (std::size_t i = 0; i < memberCount_; ++i)
      data[std::string(members_[i].first)] = std::string(members_[i].second);
    message["data"] = std::move(data);
  }
  return message;
}

void BridgeMessage::appendJson(std::string& out) const {
  out.append("{\"action\":");
  platform::appendJsonText(out, action_);
  if (data_ == Data::Text) {
    out.append(",\"data\":");
    platform::appendJsonText(out, text_);
  } else if (data_ == Data::Members) {
    out.append(",\"data\":{");
    for (std::size_t i = 0; i < memberCount_; ++i) {
      if (i) out += ',';
      platform::appendJsonText(out, members_[i].first);
      out += ':';
      platform::appendJsonText(out, members_[i].second);
    }
    out += '}';
  }
  out += '}';
}

std::string callbackScript(const platform::Json& message) {
  return scriptAround([&](std::string& out) { platform::appendJson(out, message); });
}

std::string callbackScript(const BridgeMessage& message) {
  return scriptAround([&](std::string& out) { message.appendJson(out); });
}

std::string bridgeTextForLog(std::string_view text) {
  auto parsed = readBridgeJson(text);
  if (!parsed) return "(" + std::to_string(text.size()) + " bytes, not JSON)";
  return bridgeJsonForLog(*parsed);
}

std::string bridgeJsonForLog(const platform::Json& message) {
  return platform::redactSecrets(platform::dumpJson(masked(message)));
}

std::string callbackScriptForLog(const platform::Json& message) {
  return platform::redactSecrets(callbackScript(masked(message)));
}

std::string callbackScriptForLog(const BridgeMessage& message) {
  return callbackScriptForLog(message.toJson());
}

}  // namespace app
