#ifndef GAMESDK_COMMON_DATAFORMATHELPERS_H_
#define GAMESDK_COMMON_DATAFORMATHELPERS_H_
// The game SDK's small utilities, one implementation for both of its halves:
// the core's ZRJHDaxDataFormat and the service's ZRJHDataFormat are this
// class under their own names, so the two always give equal results.
#include <optional>
#include <string>
#include <string_view>

#include "platform/ui/Forward.h"
#include "platform/values/Json.h"

namespace gamesdk {

class DataFormatHelpers {
 public:
  // Blank: absent, null, empty, "NULL", "(null)" or only white space and
  // line breaks. "null" is not blank.
  static bool isBlankString(std::string_view text);
  static bool isBlankString(const platform::Json* value);
  // Absent, not an object (an array), or empty.
  static bool isBlankDictionary(const platform::Json* value);
  static bool isBlankArr(const platform::Json* value);

  // The JSON of a text, of whatever kind; nothing for an empty text or one
  // that is not JSON. The two names are one operation.
  static std::optional<platform::Json> dictionaryWithJsonString(std::string_view text);
  static std::optional<platform::Json> arrayWithJsonString(std::string_view text);

  // "game_id" of the main bundle's ZRJHPLIST.plist, read at every call and
  // taken as its text; "" when it is missing or blank.
  static std::string ZRJHGetGameID();
  // Five digits, 10000 to 99999, for a signed form.
  static std::string ZRJHMD5GetRandomStr();
  // Lower-case hex MD5 of the text's UTF-8 bytes.
  static std::string ZRJHMD5WithNSString(std::string_view text);

  // The device model name of this device's machine identifier.
  static std::string getCurrentDeviceModel();
  static std::string getDeviceSystemVersion();
  // "arm", "arm64", "x86", "x86_64", else "unkown".
  static std::string deviceCPUType();
  // Always "legal".
  static std::string deviceIsJailbreak();
  // Whole seconds since 1970 on the dispatch clock's wall time, as text.
  static std::string getNowTimeTimestamp();

  // The text with one paragraph style over all of it: left aligned, line
  // spacing 2 points, first-line indent 15 points.
  static platform::AttributedString attContentText(std::string_view text);
  // Percent-encodes exactly ?!@#$^&%*+,:;='"`<>()[]{}/\| and the blank.
  static std::string urlEncodeStr(std::string_view text);
  // True when a character takes three bytes in UTF-8 (U+0800 to U+FFFF).
  static bool isHasChineseChar(std::string_view text);
  // True when the screen has an unsafe area at its bottom edge.
  static bool isBangsScreen();
};

}  // namespace gamesdk

#endif  // GAMESDK_COMMON_DATAFORMATHELPERS_H_
