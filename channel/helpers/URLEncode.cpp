/*
 * Offers static helpers for text, paths, money and signatures, with no state of their own beyond
 * patterns compiled on first use. The file-local functions carry the shared work: one trimmer
 * serves both trimming methods, and one clock reading serves the timestamps and order numbers. The
 * signature check and the web query hash the same field layout through the MD5 helper, so the two
 * must change together. Session values, settings and the bundle are read afresh at each call.
 */
#include "channel/helpers/URLEncode.h"

#include <iconv.h>

#include <algorithm>
#include <cctype>
#include <cmath>
#include <cstring>
#include <regex>

#include <fmt/format.h>

#include "channel/helpers/ChannelDecimal.h"
#include "channel/session/ShareVale.h"
#include "channel/session/VLKeyChain.h"
#include "platform/crypto/Md5.h"
#include "platform/crypto/SecureRandom.h"
#include "platform/dispatch/Clock.h"
#include "platform/foundation/Bundle.h"
#include "platform/foundation/DeviceInfo.h"
#include "platform/foundation/Settings.h"
#include "platform/foundation/SettingsKeys.h"

namespace channel {
namespace {

constexpr const char* kSdkBundleName = "VLSDK";

double secondsSince1970() {
  using namespace std::chrono;
  return duration<double>(platform::wallNow().time_since_epoch()).count();
}

bool wholeMatch(std::string_view text, const std::regex& pattern) {
  return std::regex_match(text.begin(), text.end(), pattern);
}

std::optional<std::string> toGb18030(std::string_view text) {
  iconv_t converter = iconv_open("GB18030", "UTF-8");
  if (converter == reinterpret_cast<iconv_t>(-1)) return std::nullopt;
  // GB 18030 uses at most four bytes a character and each character takes at least one UTF-8 byte,
  // so this buffer cannot run out.
  std::string out(text.size() * 4 + 4, '\0');
  char* in = const_cast<char*>(text.data());
  std::size_t inLeft = text.size();
  char* outAt = out.data();
  std::size_t outLeft = out.size();
  const std::size_t result = iconv(converter, &in, &inLeft, &outAt, &outLeft);
  iconv_close(converter);
  // Malformed or cut-off UTF-8 makes the conversion fail, and no partial text is returned.
  if (result == static_cast<std::size_t>(-1) || inLeft != 0) return std::nullopt;
  out.resize(out.size() - outLeft);
  return out;
}

std::string trimmed(std::string_view text, std::string_view characters) {
  const auto first = text.find_first_not_of(characters);
  // An empty text, or one made wholly of the trimmed characters, ends here, before the subtraction
  // below could use a missing position.
  if (first == std::string_view::npos) return {};
  const auto last = text.find_last_not_of(characters);
  return std::string(text.substr(first, last - first + 1));
}

}  // namespace

std::string URLEncode::md5String(std::string_view text) {
  // Without a zero byte the search gives npos, and the substring is then the whole text.
  return platform::md5Hex(text.substr(0, text.find('\0')));
}

std::string URLEncode::stringFromBytes(const unsigned char* bytes, std::size_t length) {
  std::string out;
  out.reserve(length * 2);
  for (std::size_t i = 0; i < length; ++i) out += fmt::format("{:02x}", bytes[i]);
  return out;
}

std::string URLEncode::getImagePath(const std::string& name) {
  if (platform::Bundle::mainBundle().pathForResource(kSdkBundleName, "bundle"))
    return fmt::format("{}.bundle/{}", kSdkBundleName, name);
  return name;
}

std::filesystem::path URLEncode::getBundlePath() {
  const auto main = platform::Bundle::mainBundle();
  const auto path = main.pathForResource(kSdkBundleName, "bundle");
  // The error-code overloads report file system failures without throwing, so an unreadable folder
  // raises no exception here.
  std::error_code error;
  if (path && !path->empty() && std::filesystem::is_directory(*path, error) &&
      !std::filesystem::is_empty(*path, error))
    return *path;
  return main.bundlePath();
}

platform::Bundle URLEncode::getSdkBundle() {
  return platform::Bundle(getBundlePath());
}

std::string URLEncode::getOrderNumber() {
  const double milliseconds = std::floor(secondsSince1970() * 1000.0);
  std::uint32_t random = 0;
  const std::string bytes = platform::secureRandomBytes(sizeof random);
  // The copy is bounded by both sizes; if fewer bytes arrive, the rest of the number stays zero.
  std::memcpy(&random, bytes.data(), std::min(bytes.size(), sizeof random));
  const std::uint32_t wrapped = random + 1000u;  // wraps at 2^32
  // The suffix is not padded, so the length varies: a random value of 4294966800 plus 1000 wraps
  // to 504 and adds just three digits after the milliseconds.
  return fmt::format("{:.0f}{}", milliseconds, wrapped % 10000u);
}

bool URLEncode::isNumber(const std::optional<std::string>& text) {
  // The empty text needs its own test, since the search below finds no foreign character in it and
  // would accept it.
  if (!text || text->empty()) return false;
  return text->find_first_not_of("0123456789.") == std::string::npos;
}

std::string URLEncode::getNowTimeTimestamp() {
  // Formatting rounds to the nearest second, so the result can be up to half a second ahead of the
  // clock.
  return fmt::format("{:.0f}", secondsSince1970());
}

bool URLEncode::isURL(std::string_view text) {
  static const std::regex pattern(R"([a-zA-z]+://[^\s]*)");
  return wholeMatch(text, pattern);
}

std::string URLEncode::calculateMoney(std::string_view first, std::string_view second,
                                      std::string_view way) {
  if (way != "-" && way != "*") return "(null)";
  // An unparsable text becomes not a number, which the arithmetic and rounding carry through to
  // the printed result.
  const auto a = ChannelDecimal::parse(first).value_or(ChannelDecimal::notANumber());
  const auto b = ChannelDecimal::parse(second).value_or(ChannelDecimal::notANumber());
  const ChannelDecimal result = way == "-" ? a.minus(b) : a.times(b);
  // Rounding goes down, not to nearest: "10" minus "0.345" is 9.655 and prints "9.65". "0.57"
  // times "100" is held as 5700 with scale 2 and prints "57".
  return result.roundedDown(2).text();
}

std::string URLEncode::createUUID() {
  // The namespace qualifier is needed: a bare createUUID would find this method and recurse
  // without end.
  return channel::createUUID();
}

std::string URLEncode::trimmedWhitespaceAndNewlineString(std::string_view text) {
  return trimmed(text, " \t\n\r\v\f");
}

std::optional<std::string> URLEncode::URLEncodedString(std::string_view text) {
  const auto bytes = toGb18030(text);
  if (!bytes) return std::nullopt;
  static constexpr std::string_view kEscaped = "!*'();:@&=+$,/?%#[] \"<>{}|\\^~`";
  std::string out;
  for (const char c : *bytes) {
    const auto byte = static_cast<unsigned char>(c);
    // Letters, digits, "-", "_" and "." pass through. The test works on single bytes, so a
    // trailing byte of a Chinese character that falls in the ASCII range is treated like the ASCII
    // character of that value.
    if (byte < 0x80 && byte > 0x20 && byte != 0x7F && kEscaped.find(c) == std::string_view::npos)
      out.push_back(c);
    else
      out += fmt::format("%{:02X}", byte);
  }
  return out;
}

bool URLEncode::isEmptyOrWhitespace(const std::optional<std::string>& text) {
  // Line breaks are not trimmed here, so a text holding just "\n" is not blank.
  return !text || trimmedWhitespaceString(*text).empty();
}

std::string URLEncode::trimmedWhitespaceString(std::string_view text) {
  return trimmed(text, " \t");
}

bool URLEncode::isTelephone(std::string_view text) {
  static const std::regex mobile(R"(1(3[0-9]|5[0-35-9]|8[0-9])[0-9]{8})");
  // No separators are accepted, and the total length runs from 10 to 12 digits.
  static const std::regex landline(R"(0([0-9]{2}|[0-9]{3})[0-9]{7,8})");
  return wholeMatch(text, mobile) || wholeMatch(text, landline);
}

bool URLEncode::isEmail(std::string_view text) {
  static const std::regex pattern(
      R"((?:[a-z0-9!#$%&'*+/=?^_`{|}~-]+(?:\.[a-z0-9!#$%&'*+/=?^_`{|}~-]+)*)"
      R"(|"(?:[\x01-\x08\x0b\x0c\x0e-\x1f\x21\x23-\x5b\x5d-\x7f]|\\[\x01-\x09\x0b\x0c\x0e-\x7f])*"))"
      R"(@(?:(?:[a-z0-9](?:[a-z0-9-]*[a-z0-9])?\.)+[a-z0-9](?:[a-z0-9-]*[a-z0-9])?)"
      R"(|\[(?:(?:25[0-5]|2[0-4][0-9]|[01]?[0-9][0-9]?)\.){3})"
      R"((?:25[0-5]|2[0-4][0-9]|[01]?[0-9][0-9]?|[a-z0-9-]*[a-z0-9]:)"
      R"((?:[\x01-\x08\x0b\x0c\x0e-\x1f\x21-\x5a\x53-\x7f]|\\[\x01-\x09\x0b\x0c\x0e-\x7f])+)\]))");
  // The pattern lists lower-case letters in its address parts, so capitals would fail without this
  // step.
  std::string lower(text);
  std::transform(lower.begin(), lower.end(), lower.begin(),
                 [](unsigned char c) { return static_cast<char>(std::tolower(c)); });
  return wholeMatch(lower, pattern);
}

bool URLEncode::isWeakPswd(std::string_view text) {
  // True means the text meets the rule. The lookaheads demand a digit and a letter in any order;
  // the length is counted in bytes, so a Chinese character in UTF-8 counts as three.
  static const std::regex pattern(R"((?=.*[0-9])(?=.*[a-zA-Z]).{6,20})");
  return wholeMatch(text, pattern);
}

bool URLEncode::isSignWithUserName(std::string_view text, std::string_view userName,
                                   std::string_view appKey, std::string_view sinceTime) {
  // The comparison is exact, so a signature in upper-case hex does not match.
  return text ==
         md5String(fmt::format("username={}&appkey={}&logintime={}", userName, appKey, sinceTime));
}

std::string URLEncode::getWebViewURLArgument() {
  auto& session = ShareVale::sharedInstance();
  const std::string gameId = session.gameID().value_or("(null)");
  const std::string userName = session.userName().value_or("(null)");
  // The time is taken once and used in both the signature and the query; two readings could differ
  // and break the match. Missing session values likewise appear as "(null)" in both places.
  const std::string loginTime = fmt::format("{:.0f}", secondsSince1970());
  const std::string appKey = platform::Settings::shared()
                                 .string(platform::settings_keys::ChannelWebViewArgumentKey)
                                 .value_or("");
  const std::string sign =
      md5String(fmt::format("username={}&appkey={}&logintime={}", userName, appKey, loginTime));
  return fmt::format("?gid={}&gameid={}&sid={}&username={}&logintime={}&sign={}&device=ios", gameId,
                     gameId, session.sid().value_or("(null)"), userName, loginTime, sign);
}

std::string DeveicePlatform::platform() {
  // Before "::" name lookup ignores functions, so this reaches the namespace although the class
  // has methods of the same name.
  return platform(platform::DeviceInfo::current().machine());
}

std::string DeveicePlatform::platform(std::string_view machine) {
  // Prefix tests cover families whose variants share one name; exact tests are used where the
  // number after the comma tells models apart, as with "iPhone7,1" and "iPhone7,2".
  if (machine.starts_with("iPhone3")) return "iPhone 4";
  if (machine == "iPhone4,1") return "iPhone 4S";
  if (machine == "iPhone5,1" || machine == "iPhone5,2") return "iPhone 5";
  if (machine == "iPhone5,3" || machine == "iPhone5,4") return "iPhone 5C";
  if (machine.starts_with("iPhone6")) return "iPhone 5S";
  if (machine == "iPhone7,1") return "iPhone 6 Plus";
  if (machine == "iPhone7,2") return "iPhone 6";
  if (machine == "i386" || machine == "x86_64") return "Simulator";
  return std::string(machine);
}

}  // namespace channel
