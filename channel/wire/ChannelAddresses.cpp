/*
 * Answers lookups in the address table, joining constants with two deployment settings that are
 * read at each call. The other functions take the base from baseAddress, so its closing slash is
 * ensured in one place.
 */
#include "channel/wire/ChannelAddresses.h"

#include <nlohmann/json.hpp>

#include "platform/foundation/Settings.h"
#include "platform/foundation/SettingsKeys.h"
#include "platform/net/Url.h"

namespace channel::addresses {

namespace keys = platform::settings_keys;

std::string baseAddress() {
  std::string base = platform::Settings::shared().string(keys::ChannelServerBaseURL).value_or("");
  if (!base.empty() && base.back() != '/') base.push_back('/');
  return base;
}

std::string refererAddress() {
  const std::string base = baseAddress();
  if (base.empty()) return {};
  const auto url = platform::Url::parse(base);
  // An address that does not parse or has no host gives an empty Referer, like a missing one.
  if (!url.has_value() || url->host.empty()) return {};
  return url->host + "://";
}

std::string boxPageAddress() {
  return platform::Settings::shared().string(keys::ChannelBoxPageURL).value_or("");
}

std::string entry(std::size_t index) {
  switch (index) {
    case 0: return std::string(kSdkVersion);
    case 1: return baseAddress();
    case 2: return std::string(kBoxAppScheme);
    case 3: return std::string(kBoxRebatePage);
    case 4: return refererAddress();
    case 5: return boxPageAddress();
    default: break;
  }
  // Index 6 is the first path and 70 the last, so entry(9) is kAll[3], "login/idcheck".
  if (index >= 6 && index < 6 + paths::kAll.size()) return std::string(paths::kAll[index - 6]);
  return {};
}

std::string requestURL(std::string_view path) {
  // With no base address set, the result is the bare path.
  return baseAddress() + std::string(path);
}

}  // namespace channel::addresses
