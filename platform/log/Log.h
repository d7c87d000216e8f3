#pragma once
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
#include <fmt/format.h>

#include <string_view>
#include <type_traits>
#include <utility>

namespace platform::log {

enum class Level { Debug, Info, Warn, Error };

// Writes one message, redacted, to every output if `level` is enabled.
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

template <typename... Args>
void debug(fmt::format_string<Args...> format, Args&&... args) {
  if (isEnabled(Level::Debug))
    write(Level::Debug, fmt::format(format, std::forward<Args>(args)...));
}

template <typename... Args>
void info(fmt::format_string<Args...> format, Args&&... args) {
  if (isEnabled(Level::Info)) write(Level::Info, fmt::format(format, std::forward<Args>(args)...));
}

template <typename... Args>
void warn(fmt::format_string<Args...> format, Args&&... args) {
  if (isEnabled(Level::Warn)) write(Level::Warn, fmt::format(format, std::forward<Args>(args)...));
}

template <typename... Args>
void error(fmt::format_string<Args...> format, Args&&... args) {
  if (isEnabled(Level::Error))
    write(Level::Error, fmt::format(format, std::forward<Args>(args)...));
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
