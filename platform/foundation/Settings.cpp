/*
 * Holds the dictionary from Settings.plist as unchanging JSON and answers typed lookups on it. At
 * start, installFromMainBundle() loads the bundle's file, checks the required keys and puts the
 * result in the application context, from where shared() hands out copies. Copies share one JSON
 * value, so they are cheap, and a later install() does not alter those already handed out. The
 * plain lookups give nothing for an absent key or a wrong type alike, while the require functions
 * return an error that tells the two apart.
 */
#include "platform/foundation/Settings.h"

#include "platform/foundation/ApplicationContext.h"

#include <cerrno>
#include <mutex>
#include <nlohmann/json.hpp>

#include "platform/foundation/Bundle.h"
#include "platform/foundation/PropertyList.h"

namespace platform {
namespace {

constexpr int kSettingsError = EINVAL;

Unexpected<Error> settingsError(std::string_view key, std::string_view problem) {
  return unexpected(kSettingsError,
                    "Settings.plist: " + std::string(problem) + " \"" + std::string(key) + "\"");
}

Unexpected<Error> wrongType(std::string_view key, std::string_view type) {
  return unexpected(kSettingsError,
                    "Settings.plist: key \"" + std::string(key) + "\" is not " + std::string(type));
}

// All or nothing: one element of another type rejects the whole array, so ["a", 1] read as texts
// gives nothing. An empty array gives an empty vector.
template <typename T>
std::optional<std::vector<T>> arrayOf(const Json& value, bool (Json::*isType)() const noexcept) {
  if (!value.is_array()) return std::nullopt;
  std::vector<T> items;
  for (const auto& item : value) {
    if (!(item.*isType)()) return std::nullopt;
    items.push_back(item.get<T>());
  }
  return items;
}

// The installed settings, one slot in the application context.
struct InstalledSettings {
  std::mutex mutex;
  Settings settings;
};

InstalledSettings& installedSettings() {
  return ApplicationContext::current().service<InstalledSettings>();
}

}  // namespace

// An empty object rather than null, so lookups on default settings need no special case.
Settings::Settings() : values_(std::make_shared<const Json>(Json::object())) {}

// Anything but an object is replaced by an empty one, because the lookups search by key. load()
// reports such a file as an error before it gets this far.
Settings::Settings(const Json& values)
    : values_(std::make_shared<const Json>(values.is_object() ? values : Json::object())) {}

Expected<Settings> Settings::load(const std::filesystem::path& plist) {
  auto read = readPropertyList(plist);
  if (!read.has_value()) {
    return unexpected(read.error().code, "Settings.plist: " + read.error().message);
  }
  if (!read->is_object()) {
    return unexpected(kSettingsError, "Settings.plist: " + plist.string() + " is not a dictionary");
  }
  return Settings(*read);
}

Expected<Settings> Settings::fromBundle(const Bundle& bundle) {
  return load(bundle.bundlePath() / "Settings.plist");
}

// Installing comes last, so a failed load or a missing key leaves the settings installed before in
// place.
Expected<void> Settings::installFromMainBundle(std::span<const std::string_view> requiredKeys) {
  auto settings = fromBundle(Bundle::mainBundle());
  if (!settings.has_value()) return unexpected(settings.error());
  if (auto checked = settings->requireKeys(requiredKeys); !checked.has_value()) return checked;
  install(std::move(*settings));
  return {};
}

// Returns a copy made under the lock, so the caller can keep reading it while another thread
// installs new settings.
Settings Settings::shared() {
  auto& installed = installedSettings();
  std::lock_guard lock(installed.mutex);
  return installed.settings;
}

void Settings::install(Settings settings) {
  auto& installed = installedSettings();
  std::lock_guard lock(installed.mutex);
  installed.settings = std::move(settings);
}

Expected<void> Settings::writePlist(const std::filesystem::path& path, const Json& values) {
  // Checked here because the property list writer would also accept an array or a single value.
  if (!values.is_object()) return unexpected(kSettingsError, "Settings.plist must be a dictionary");
  return writePropertyList(path, values, PropertyListFormat::xml);
}

// Changes a full copy of the JSON, so this object and its copies keep the old value. The new value
// is stored as text: after replacing a key with "5", integer() gives nothing for it.
Settings Settings::replacing(std::string_view key, std::string_view value) const {
  Json values = *values_;
  values[std::string(key)] = std::string(value);
  return Settings(values);
}

bool Settings::contains(std::string_view key) const {
  return values_->contains(std::string(key));
}

// An absent key gives null, which fails the type checks of the lookups below, so they need no
// separate test for absence.
Json Settings::value(std::string_view key) const {
  auto found = values_->find(std::string(key));
  return found != values_->end() ? *found : Json();
}

std::optional<std::string> Settings::string(std::string_view key) const {
  Json found = value(key);
  if (!found.is_string()) return std::nullopt;
  return found.get<std::string>();
}

std::optional<std::int64_t> Settings::integer(std::string_view key) const {
  Json found = value(key);
  // A real is not converted: 2.0 gives nothing.
  if (!found.is_number_integer()) return std::nullopt;
  return found.get<std::int64_t>();
}

std::optional<bool> Settings::boolean(std::string_view key) const {
  Json found = value(key);
  if (!found.is_boolean()) return std::nullopt;
  return found.get<bool>();
}

std::optional<std::vector<std::string>> Settings::stringArray(std::string_view key) const {
  return arrayOf<std::string>(value(key), &Json::is_string);
}

std::optional<std::vector<std::int64_t>> Settings::integerArray(std::string_view key) const {
  return arrayOf<std::int64_t>(value(key), &Json::is_number_integer);
}

// Tests presence, then type, then emptiness, so the error names the first thing wrong. A key set
// to "" fails here, though string() returns it.
Expected<std::string> Settings::require(std::string_view key) const {
  if (!contains(key)) return settingsError(key, "missing required key");
  auto text = string(key);
  if (!text) return wrongType(key, "a text");
  if (text->empty()) return settingsError(key, "empty required key");
  return std::move(*text);
}

// Any integer passes, including 0 and negative ones.
Expected<std::int64_t> Settings::requireInteger(std::string_view key) const {
  if (!contains(key)) return settingsError(key, "missing required key");
  auto number = integer(key);
  if (!number) return wrongType(key, "an integer");
  return *number;
}

// An empty array passes, unlike an empty text in require().
Expected<std::vector<std::string>> Settings::requireStringArray(std::string_view key) const {
  if (!contains(key)) return settingsError(key, "missing required key");
  auto items = stringArray(key);
  if (!items) return wrongType(key, "an array of texts");
  return std::move(*items);
}

Expected<std::vector<std::int64_t>> Settings::requireIntegerArray(std::string_view key) const {
  if (!contains(key)) return settingsError(key, "missing required key");
  auto items = integerArray(key);
  if (!items) return wrongType(key, "an array of integers");
  return std::move(*items);
}

// Checks presence only and stops at the first missing key. A key with an empty text or an
// unexpected type passes here and fails later, when a require function reads it.
Expected<void> Settings::requireKeys(std::span<const std::string_view> keys) const {
  for (auto key : keys) {
    if (!contains(key)) return settingsError(key, "missing required key");
  }
  return {};
}

}  // namespace platform
