#ifndef PLATFORM_LOG_LOG_H_
#define PLATFORM_LOG_LOG_H_
// The process log: standard error, and syslog when asked. Every message goes
// through redactSecrets() before any output sees it.
//
//   platform::log::info("loaded {} items from {}", count, url);
//   platform::log::write(platform::log::Level::Warn, alreadyFormattedText);
//
// Arguments are evaluated before the call; one that is costly to build (a
// dump, a masked copy) goes in lazy(), which builds it only when the line is
// written:
//   platform::log::info("message {}", platform::log::lazy([&] { return maskedCopy(body); }));
//
// The log bounds what any call site can write, whatever it is handed:
// - Lines of one kind (one format at one level; a message written whole is
//   a kind of its own by its first kKindNameBytes) at Info and above: at
//   most kLinesPerKind every kKindWindow, on the dispatch clock (the manual
//   one in tests). The rest are dropped before they are formatted or
//   redacted, and counted: once the window is over, the next line the log
//   is asked for, of any kind, is preceded by
//     "… 1234 similar lines dropped: <the kind's format>"
//   at the kind's level, so a flood leaves one such line a window. Debug
//   lines, written only when asked for (gamehost --log-level debug), are
//   not limited.
// - A line is formatted into at most kMaxLogLineBytes
//   (platform/log/RedactSecrets.h), whatever its arguments' sizes, then cut
//   there and redacted: a long line costs what a line may hold.
// - At Warn and above, where a page or a server decides how often a line is
//   written, a text argument (a string, a string view, a C string) of more
//   than kMaxShownTextBytes is shown by its size, "<61440 bytes>", not its
//   content; so is a lazy() argument that makes such a text. Texts from
//   outside go through log::fields() or log::sizeOf() at any level
//   (platform/log/LogFields.h).
#include <fmt/core.h>

#include <chrono>
#include <cstddef>
#include <string>
#include <string_view>
#include <type_traits>
#include <utility>

#include "platform/log/LogFields.h"

namespace platform::log {

enum class Level { Debug, Info, Warn, Error };

inline constexpr std::size_t kLinesPerKind = 50;
inline constexpr std::chrono::seconds kKindWindow{10};
inline constexpr std::size_t kKindNameBytes = 48;
inline constexpr std::size_t kMaxShownTextBytes = 256;

// Writes one message, redacted, to every output if `level` is enabled and
// its kind has not used up its lines.
void write(Level level, std::string_view message);

bool isEnabled(Level level);
Level level();
// The lowest level written; Info until changed.
void setLevel(Level lowest);

// Also writes to syslog under `ident` (the program name when empty).
void enableSyslog(std::string_view ident = {});
void disableSyslog();

// A log argument made by `make` when, and only when, the line is formatted.
template <typename Make>
struct Lazy {
  Make make;
};
template <typename Make>
Lazy<Make> lazy(Make make) {
  return Lazy<Make>{std::move(make)};
}

namespace detail {

// Whether a line of the kind `format` names may be written at `level` now;
// counts it when not. Writes the count lines that fell due first.
bool admit(Level level, std::string_view format);
// Formats (into at most kMaxLogLineBytes), redacts and writes one line.
void writeFormatted(Level level, fmt::string_view format, fmt::format_args args);

// A text argument at Warn and above: its content when short, else its size.
struct ShownText {
  std::string_view text;
};
template <typename Make>
struct ShownLazy {
  const Lazy<Make>& lazy;
};

template <typename T>
inline constexpr bool kIsText =
    std::is_same_v<T, std::string> || std::is_same_v<T, std::string_view> ||
    std::is_same_v<std::decay_t<T>, const char*> || std::is_same_v<std::decay_t<T>, char*>;

template <typename T>
decltype(auto) shownAtWarning(const T& value) {
  if constexpr (std::is_pointer_v<T> && kIsText<T>) {
    return ShownText{value != nullptr ? std::string_view(value) : std::string_view()};
  } else if constexpr (kIsText<T>) {
    return ShownText{std::string_view(value)};
  } else {
    return (value);
  }
}

template <typename Make>
decltype(auto) shownAtWarning(const Lazy<Make>& value) {
  if constexpr (std::is_same_v<std::decay_t<std::invoke_result_t<const Make&>>, std::string>) {
    return ShownLazy<Make>{value};
  } else {
    return (value);
  }
}

template <typename... Args>
void writeArguments(Level level, fmt::string_view format, const Args&... args) {
  writeFormatted(level, format, fmt::make_format_args(args...));
}

template <typename... Args>
void writeLine(Level level, fmt::string_view format, const Args&... args) {
  if (!isEnabled(level) || !admit(level, std::string_view(format.data(), format.size()))) return;
  if (level >= Level::Warn) {
    writeArguments(level, format, shownAtWarning(args)...);
  } else {
    writeArguments(level, format, args...);
  }
}

}  // namespace detail

template <typename... Args>
void debug(fmt::format_string<Args...> format, Args&&... args) {
  detail::writeLine(Level::Debug, fmt::string_view(format), args...);
}

template <typename... Args>
void info(fmt::format_string<Args...> format, Args&&... args) {
  detail::writeLine(Level::Info, fmt::string_view(format), args...);
}

template <typename... Args>
void warn(fmt::format_string<Args...> format, Args&&... args) {
  detail::writeLine(Level::Warn, fmt::string_view(format), args...);
}

template <typename... Args>
void error(fmt::format_string<Args...> format, Args&&... args) {
  detail::writeLine(Level::Error, fmt::string_view(format), args...);
}

}  // namespace platform::log

template <typename Make>
struct fmt::formatter<platform::log::Lazy<Make>>
    : fmt::formatter<std::decay_t<std::invoke_result_t<const Make&>>> {
  template <typename FormatContext>
  auto format(const platform::log::Lazy<Make>& value, FormatContext& context) const {
    return fmt::formatter<std::decay_t<std::invoke_result_t<const Make&>>>::format(value.make(),
                                                                                   context);
  }
};

template <>
struct fmt::formatter<platform::log::detail::ShownText> : fmt::formatter<std::string_view> {
  template <typename FormatContext>
  auto format(const platform::log::detail::ShownText& value, FormatContext& context) const {
    if (value.text.size() <= platform::log::kMaxShownTextBytes)
      return fmt::formatter<std::string_view>::format(value.text, context);
    return fmt::formatter<std::string_view>::format(platform::log::shownSize(value.text), context);
  }
};

template <typename Make>
struct fmt::formatter<platform::log::detail::ShownLazy<Make>> : fmt::formatter<std::string_view> {
  template <typename FormatContext>
  auto format(const platform::log::detail::ShownLazy<Make>& value, FormatContext& context) const {
    const std::string made = value.lazy.make();
    if (made.size() <= platform::log::kMaxShownTextBytes)
      return fmt::formatter<std::string_view>::format(made, context);
    return fmt::formatter<std::string_view>::format(platform::log::shownSize(made), context);
  }
};

#endif  // PLATFORM_LOG_LOG_H_
