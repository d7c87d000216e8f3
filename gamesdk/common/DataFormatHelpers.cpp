/*
 * Gathers stateless static helpers for blank checks, JSON parsing, device facts and text encoding,
 * many of them thin calls into the platform layer. Nothing is cached here: the game id, device
 * values and clock are read again at each call. Failures come back as plain values (an empty
 * optional, "" or a default text), so callers test the result.
 */
#include "gamesdk/common/DataFormatHelpers.h"

#include <chrono>
#include <nlohmann/json.hpp>

#include "gamesdk/common/DeviceModelName.h"
#include "gamesdk/common/SignedForm.h"
#include "platform/crypto/Md5.h"
#include "platform/dispatch/Clock.h"
#include "platform/foundation/Bundle.h"
#include "platform/foundation/DeviceInfo.h"
#include "platform/ui/AttributedString.h"
#include "platform/ui/Screen.h"
#include "platform/values/Blank.h"
#include "platform/values/JsonAccess.h"
#include "platform/values/JsonText.h"
#include "platform/values/TextOf.h"

namespace gamesdk {
namespace {

// Mach-O processor types, as the system reports them.
constexpr std::int32_t kCpuTypeX86 = 7;
constexpr std::int32_t kCpuTypeArm = 12;
constexpr std::int32_t kCpuArchAbi64 = 0x01000000;

// Drops the parser's error and keeps just the value, so a caller learns that the text did not
// parse but not why.
std::optional<platform::Json> parsedText(std::string_view text) {
  auto parsed = platform::parseJson(text);
  if (!parsed.has_value()) return std::nullopt;
  return std::move(parsed).value();
}

}  // namespace

bool DataFormatHelpers::isBlankString(std::string_view text) {
  return platform::isBlank(text);
}

bool DataFormatHelpers::isBlankString(const platform::Json* value) {
  return platform::isBlank(value);
}

bool DataFormatHelpers::isBlankDictionary(const platform::Json* value) {
  // The null test must come first, since the later tests dereference the pointer.
  return value == nullptr || !value->is_object() || value->empty();
}

bool DataFormatHelpers::isBlankArr(const platform::Json* value) {
  return value == nullptr || !value->is_array() || value->empty();
}

// The kind of the result is not checked: "[1,2]" gives an array here too, so a caller that needs
// an object must test for one, for instance with isBlankDictionary.
std::optional<platform::Json> DataFormatHelpers::dictionaryWithJsonString(std::string_view text) {
  return parsedText(text);
}

std::optional<platform::Json> DataFormatHelpers::arrayWithJsonString(std::string_view text) {
  return parsedText(text);
}

std::string DataFormatHelpers::ZRJHGetGameID() {
  const auto list = platform::Bundle::mainBundle().propertyListResource("ZRJHPLIST");
  if (!list.has_value()) return {};
  const std::string gameId = platform::textOf(platform::jsonMember(*list, "game_id"));
  // The blank check also turns placeholder texts such as "(null)" into "", so callers need to test
  // for emptiness only.
  return platform::isBlank(gameId) ? std::string() : gameId;
}

std::string DataFormatHelpers::ZRJHMD5GetRandomStr() {
  return signRandomText();
}

std::string DataFormatHelpers::ZRJHMD5WithNSString(std::string_view text) {
  return platform::md5Hex(text);
}

std::string DataFormatHelpers::getCurrentDeviceModel() {
  return deviceModelName(platform::DeviceInfo::current().machine());
}

std::string DataFormatHelpers::getDeviceSystemVersion() {
  return platform::DeviceInfo::current().systemVersion();
}

std::string DataFormatHelpers::deviceCPUType() {
  switch (platform::DeviceInfo::current().cpuType()) {
    case kCpuTypeArm: return "arm";
    // The 64-bit variant is the base type with the ABI bit set: 12 | 0x01000000 is 0x0100000C,
    // which differs from plain 12 and so gets its own case.
    case kCpuTypeArm | kCpuArchAbi64: return "arm64";
    case kCpuTypeX86: return "x86";
    case kCpuTypeX86 | kCpuArchAbi64: return "x86_64";
    default: return "unkown";
  }
}

std::string DataFormatHelpers::deviceIsJailbreak() {
  return "legal";
}

std::string DataFormatHelpers::getNowTimeTimestamp() {
  // The cast drops the fraction: 12.9 seconds become "12".
  const auto seconds =
      std::chrono::duration_cast<std::chrono::seconds>(platform::wallNow().time_since_epoch());
  return std::to_string(seconds.count());
}

platform::AttributedString DataFormatHelpers::attContentText(std::string_view text) {
  platform::ParagraphStyle style;
  style.alignment = platform::TextAlignment::Left;
  style.lineSpacing = 2;
  style.firstLineHeadIndent = 15;
  platform::TextAttributes attributes;
  attributes.paragraphStyle = style;
  return platform::AttributedString(text, attributes);
}

// Works byte by byte and copies whatever is not in kEncoded, so non-ASCII bytes pass through
// unencoded. "%" is in the set, so a second pass encodes again: "a b" becomes "a%20b", then
// "a%2520b".
std::string DataFormatHelpers::urlEncodeStr(std::string_view text) {
  static constexpr std::string_view kEncoded = "?!@#$^&%*+,:;='\"`<>()[]{}/\\| ";
  static constexpr char kHex[] = "0123456789ABCDEF";
  std::string out;
  out.reserve(text.size());
  for (const char ch : text) {
    if (kEncoded.find(ch) == std::string_view::npos) {
      out += ch;
      continue;
    }
    const auto byte = static_cast<unsigned char>(ch);
    out += '%';
    // The high four bits give the first digit and the low four the second: a blank, 0x20, becomes
    // "%20".
    out += kHex[byte >> 4];
    out += kHex[byte & 0x0F];
  }
  return out;
}

bool DataFormatHelpers::isHasChineseChar(std::string_view text) {
  // A three-byte sequence starts with a lead byte 1110xxxx.
  for (const char ch : text) {
    // 0xE4, the lead byte of "中", masks to 0xE0 and matches; 0xC3 (two-byte "é") gives 0xC0 and
    // 0xF0 (four-byte emoji) gives 0xF0, so neither does. Other three-byte characters, such as
    // "€", match as well.
    if ((static_cast<unsigned char>(ch) & 0xF0) == 0xE0) return true;
  }
  return false;
}

bool DataFormatHelpers::isBangsScreen() {
  return platform::Screen::main().safeAreaInsets().bottom > 0;
}

}  // namespace gamesdk
