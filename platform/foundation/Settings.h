#ifndef PLATFORM_FOUNDATION_SETTINGS_H_
#define PLATFORM_FOUNDATION_SETTINGS_H_
// The deployment's Settings.plist (see SettingsKeys.h): read once at startup
// from the main bundle and installed process-wide; tests install their own.
// Values are partly secrets: this class never logs them, and its errors name
// keys only.
//
// Typed reads are strict: a key holding another type reads as nothing, and
// require*() explains which key is missing or of the wrong type.
#include <cstdint>
#include <filesystem>
#include <memory>
#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "platform/values/Expected.h"
#include "platform/values/Json.h"

namespace platform {

class Bundle;

class Settings {
 public:
  // No values: every require() fails.
  Settings();
  // `values` should be a JSON object; anything else gives empty settings.
  explicit Settings(const Json& values);

  // Reads a Settings.plist; fails when it is missing, unreadable or not a
  // dictionary.
  static Expected<Settings> load(const std::filesystem::path& plist);
  // "Settings.plist" at the top of `bundle`.
  static Expected<Settings> fromBundle(const Bundle& bundle);
  // Loads from the main bundle, checks `requiredKeys` and installs the result.
  static Expected<void> installFromMainBundle(std::span<const std::string_view> requiredKeys);

  // The installed settings (empty before install). Copies are cheap.
  static Settings shared();
  static void install(Settings settings);

  // Writes `values` (a JSON object) as an XML property list, atomically.
  static Expected<void> writePlist(const std::filesystem::path& path, const Json& values);

  // A copy with `key` set to the text `value` (added when absent), for a
  // value the command line overrides; this one is left as it is.
  Settings replacing(std::string_view key, std::string_view value) const;

  bool contains(std::string_view key) const;
  // The raw value, or null.
  Json value(std::string_view key) const;
  std::optional<std::string> string(std::string_view key) const;
  std::optional<std::int64_t> integer(std::string_view key) const;
  std::optional<bool> boolean(std::string_view key) const;
  std::optional<std::vector<std::string>> stringArray(std::string_view key) const;
  std::optional<std::vector<std::int64_t>> integerArray(std::string_view key) const;

  // A non-empty text, or `Settings.plist: missing required key "KEY"` (or
  // "... is not a text" / "... is empty").
  Expected<std::string> require(std::string_view key) const;
  Expected<std::int64_t> requireInteger(std::string_view key) const;
  Expected<std::vector<std::string>> requireStringArray(std::string_view key) const;
  Expected<std::vector<std::int64_t>> requireIntegerArray(std::string_view key) const;
  // Succeeds when every key is present; else the error of the first missing.
  Expected<void> requireKeys(std::span<const std::string_view> keys) const;

 private:
  std::shared_ptr<const Json> values_;
};

}  // namespace platform

#endif  // PLATFORM_FOUNDATION_SETTINGS_H_
