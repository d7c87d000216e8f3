#ifndef APP_BRIDGETEXT_H_
#define APP_BRIDGETEXT_H_
// The texts of the game page's JavaScript bridge: reading what the page
// posts, writing the script that answers it, and the form both take in the
// log.
#include <array>
#include <cstddef>
#include <optional>
#include <string>
#include <string_view>
#include <utility>

#include "platform/values/Json.h"

namespace app {

// The page's function that receives every answer.
inline constexpr std::string_view kCallbackFunction = "CallbackFromIOS";

// The posted text read as JSON. Malformed UTF-8 and unpaired surrogate
// escapes ("\ud800") are replaced by U+FFFD instead of failing; anything
// that still is no JSON text gives nothing.
std::optional<platform::Json> readBridgeJson(std::string_view text);

// `text` with every malformed UTF-8 sequence replaced by U+FFFD.
std::string replaceMalformedUtf8(std::string_view text);

// `text` escaped to stand between single quotes in a script: backslash,
// the quote, carriage return, line feed, U+2028 and U+2029, so the literal
// reads back exactly as `text`.
std::string escapeForSingleQuotes(std::string_view text);

// A message to the page of the form the host sends: {"action": text}, then
// "data" as a text or as an object of texts (distinct keys, at most
// kMaxMembers), in the order added. It refers to the texts it is given,
// which must outlive it.
class BridgeMessage {
 public:
  static constexpr std::size_t kMaxMembers = 4;

  explicit BridgeMessage(std::string_view action) : action_(action) {}
  // "data": text.
  BridgeMessage& dataText(std::string_view text);
  // "data": {..., key: value}.
  BridgeMessage& dataMember(std::string_view key, std::string_view value);

  // The same message as a JSON value.
  platform::Json toJson() const;
  // Its compact JSON text appended to `out`.
  void appendJson(std::string& out) const;

 private:
  enum class Data { None, Text, Members };
  std::string_view action_;
  Data data_ = Data::None;
  std::string_view text_;
  std::array<std::pair<std::string_view, std::string_view>, kMaxMembers> members_{};
  std::size_t memberCount_ = 0;
};

// "CallbackFromIOS('JSON')": the message as compact JSON, escaped so the
// page's argument is exactly that JSON text.
std::string callbackScript(const platform::Json& message);
// The same for a message of the host's form, written without a JSON value.
std::string callbackScript(const BridgeMessage& message);

// A bridge text for the log: a JSON text with the values of tokens, signs
// and pay data (amounts, goods, order numbers, remarks) masked; any other
// text only by its length.
std::string bridgeTextForLog(std::string_view text);
// A bridge message already read, masked as above.
std::string bridgeJsonForLog(const platform::Json& message);
// The answer script for the log, with its message masked as above.
std::string callbackScriptForLog(const platform::Json& message);
std::string callbackScriptForLog(const BridgeMessage& message);

}  // namespace app

#endif  // APP_BRIDGETEXT_H_
