#pragma once
// The process log: standard error, and syslog when asked. Every message goes
// through redactSecrets() before any output sees it.
//
//   platform::log::info("loaded {} items from {}", count, url);
//   platform::log::write(platform::log::Level::Warn, alreadyFormattedText);
#include <fmt/format.h>

#include <string_view>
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
