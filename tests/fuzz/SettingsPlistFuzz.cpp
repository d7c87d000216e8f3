// A deployment's Settings.plist (XML or binary property list) read through
// libplist into settings, then every known key read with each typed getter,
// and the values written back as both formats.
#include <spdlog/spdlog.h>

#include <cstddef>
#include <cstdint>
#include <nlohmann/json.hpp>
#include <string_view>

#include "platform/foundation/PropertyList.h"
#include "platform/foundation/Settings.h"
#include "platform/foundation/SettingsKeys.h"

extern "C" int LLVMFuzzerInitialize(int* /*argc*/, char*** /*argv*/) {
  spdlog::set_level(spdlog::level::off);
  return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  const std::string_view bytes(reinterpret_cast<const char*>(data), size);
  const auto parsed = platform::parsePropertyList(bytes);
  if (!parsed.has_value()) return 0;

  const platform::Settings settings(*parsed);
  for (std::string_view key : platform::settings_keys::all) {
    (void)settings.value(key);
    (void)settings.string(key);
    (void)settings.integer(key);
    (void)settings.boolean(key);
    (void)settings.stringArray(key);
    (void)settings.integerArray(key);
    (void)settings.require(key);
    (void)settings.requireInteger(key);
    (void)settings.requireStringArray(key);
    (void)settings.requireIntegerArray(key);
  }
  (void)settings.requireKeys(platform::settings_keys::required);

  // What was read can be written again, and that reads back.
  for (auto format : {platform::PropertyListFormat::xml, platform::PropertyListFormat::binary}) {
    const auto written = platform::serializePropertyList(*parsed, format);
    if (written.has_value()) (void)platform::parsePropertyList(*written);
  }
  return 0;
}
