#ifndef PLATFORM_LOG_LOGFIELDS_H_
#define PLATFORM_LOG_LOGFIELDS_H_
// The one gate through which a body, a reply, a page message or a server's
// text reaches a log line at Info or above: it shows what is known to be
// safe and, of everything else, only its size.
//
//   log::info("pay: reply {}", log::fields(replyText));
//       -> pay: reply {code=0, msg=<12 bytes>, data=<230 bytes>}
//   log::info("push: closed ({} {})", code, log::sizeOf(reason));
//       -> push: closed (1000 <24 bytes>)
//
// fields() reads a JSON object or a form ("a=1&b=2"): its members in
// order, each key shown when it is a plain name (letters, digits, _ - .,
// at most 32 bytes; "?" otherwise), each value when its key is one of
// kShownFieldKeys and it is a number, true, false, null or a plain name
// (quoted) of at most 32 bytes; any other value is "<n bytes>". At most
// kMaxShownFields members, then "... N more". A JSON list, or a text that is
// neither, is "<n bytes>". Paths, statuses and lengths a caller knows
// itself go in as they are. What the gate shows still passes the log's
// redaction (RedactSecrets.h) like any other line. A text that skips the
// gate is shown by its size all the same at Warn and above once it is
// longer than kMaxShownTextBytes (Log.h), and cut with its line anywhere.
#include <array>
#include <cstddef>
#include <string>
#include <string_view>

#include <fmt/format.h>

namespace platform::log {

// Keys whose values say what happened, never who or with what: a reply's
// status and code, a page message's action, a push command, a wallet's
// result status.
inline constexpr std::array<std::string_view, 21> kShownFieldKeys = {
    "action", "cmd",      "code",   "count",   "errcode", "errno",        "error_code",
    "event",  "function", "menuid", "menu_id", "page",    "resultStatus", "result_code",
    "ret",    "state",    "status", "success", "total",   "type",         "z"};
inline constexpr std::size_t kMaxShownFields = 16;

std::string shownFields(std::string_view text);
// "<n bytes>".
std::string shownSize(std::string_view text);

// Format arguments that apply the gate when the line is written; the text
// must outlive the log call (a temporary in its arguments does).
struct Fields {
  std::string_view text;
};
inline Fields fields(std::string_view text) {
  return Fields{text};
}
struct SizeOf {
  std::string_view text;
};
inline SizeOf sizeOf(std::string_view text) {
  return SizeOf{text};
}

}  // namespace platform::log

template <>
struct fmt::formatter<platform::log::Fields> : fmt::formatter<std::string_view> {
  template <typename FormatContext>
  auto format(const platform::log::Fields& value, FormatContext& context) const {
    return fmt::formatter<std::string_view>::format(platform::log::shownFields(value.text),
                                                    context);
  }
};

template <>
struct fmt::formatter<platform::log::SizeOf> : fmt::formatter<std::string_view> {
  template <typename FormatContext>
  auto format(const platform::log::SizeOf& value, FormatContext& context) const {
    return fmt::formatter<std::string_view>::format(platform::log::shownSize(value.text), context);
  }
};

#endif  // PLATFORM_LOG_LOGFIELDS_H_
