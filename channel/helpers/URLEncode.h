#ifndef CHANNEL_HELPERS_URLENCODE_H_
#define CHANNEL_HELPERS_URLENCODE_H_
// The channel's text helpers that need no view: MD5, the resource bundle's
// paths, order numbers, money arithmetic, format tests, the device UUID,
// and the routines no road reaches (percent-escaping in GB 18030, phone,
// e-mail and password tests, the web pages' signed query, the device name).
// Class operations only; main queue.
#include <cstddef>
#include <filesystem>
#include <optional>
#include <string>
#include <string_view>

#include "platform/foundation/Forward.h"

namespace channel {

class URLEncode {
 public:
  URLEncode() = delete;

  // Lower-case hex MD5 of the text's bytes up to the first zero byte.
  static std::string md5String(std::string_view text);
  // Each byte as two lower-case hex digits.
  static std::string stringFromBytes(const unsigned char* bytes, std::size_t length);
  // `name` inside the channel's resource bundle folder (its bundle name, a
  // slash, the name) when the main bundle holds that bundle, else `name`.
  static std::string getImagePath(const std::string& name);
  // The channel's resource bundle folder when it exists and is not empty,
  // else the main bundle's folder.
  static std::filesystem::path getBundlePath();
  static platform::Bundle getSdkBundle();
  // Milliseconds since 1970, then a random number below 10000.
  static std::string getOrderNumber();
  // Non-empty and made only of "0123456789." ("1.2.3" and "." count).
  static bool isNumber(const std::optional<std::string>& text);
  // Seconds since 1970 on the dispatch clock, rounded.
  static std::string getNowTimeTimestamp();
  // The whole text matches "[a-zA-z]+://[^\s]*" (the range A-z also takes
  // "[", "\", "]", "^", "_" and "`").
  static bool isURL(std::string_view text);
  // `first` minus (way "-") or times (way "*") `second`, rounded down to two
  // places, without trailing zeros ("9.66", "57"); "(null)" for another way;
  // "NaN" when a text is no number or the result does not fit.
  static std::string calculateMoney(std::string_view first, std::string_view second,
                                    std::string_view way);
  // The keychain device UUID (session/VLKeyChain.h).
  static std::string createUUID();
  // Without leading and trailing white space and line breaks.
  static std::string trimmedWhitespaceAndNewlineString(std::string_view text);

  // No road reaches these.
  // Percent-escapes the GB 18030 bytes of the text, also the reserved URL
  // characters, space, '"', '<', '>', '%', '{', '}', '|', '\', '^', '~' and
  // '`'; nothing when the text is not valid UTF-8.
  static std::optional<std::string> URLEncodedString(std::string_view text);
  // Blank once spaces and tabs are trimmed (nothing counts as blank).
  static bool isEmptyOrWhitespace(const std::optional<std::string>& text);
  static std::string trimmedWhitespaceString(std::string_view text);
  // Eleven-digit mainland mobile numbers of 13x, 15x (not 154) and 18x, or
  // landlines: 0, a 2- or 3-digit area code, 7 or 8 digits.
  static bool isTelephone(std::string_view text);
  // The lower-cased text against the common RFC 5322 address pattern.
  static bool isEmail(std::string_view text);
  // 6 to 20 characters with at least one digit and one letter.
  static bool isWeakPswd(std::string_view text);
  // The text equals the MD5 of "username=U&appkey=K&logintime=T".
  static bool isSignWithUserName(std::string_view text, std::string_view userName,
                                 std::string_view appKey, std::string_view sinceTime);
  // "?gid=G&gameid=G&sid=S&username=U&logintime=T&sign=MD5&device=ios" from
  // the session, now, and the deployment's ChannelWebViewArgumentKey (the
  // channel's 9-character app key, not the user centre's web-page key).
  static std::string getWebViewURLArgument();
};

// The device's marketing name from its machine identifier ("iPhone7,2" is
// "iPhone 6"); an unknown identifier comes back unchanged.
class DeveicePlatform {
 public:
  DeveicePlatform() = delete;
  static std::string platform();
  static std::string platform(std::string_view machine);
};

}  // namespace channel

#endif  // CHANNEL_HELPERS_URLENCODE_H_
