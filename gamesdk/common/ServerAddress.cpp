/*
 * Builds request addresses from a base read out of the settings at call time and a path, so the
 * two public builders differ only in the key they pass.
 */
#include "gamesdk/common/ServerAddress.h"

#include "platform/foundation/Settings.h"
#include "platform/foundation/SettingsKeys.h"
#include "platform/log/Log.h"

namespace gamesdk {
namespace {

// A missing setting is logged and becomes an empty base, so "/init" comes back as "/init" with no
// host.
std::string baseUrl(std::string_view key) {
  auto base = platform::Settings::shared().require(key);
  if (base.has_value()) return std::move(base).value();
  platform::log::error("{}", base.error().message);
  return {};
}

}  // namespace

// Slashes are trimmed on both sides first: "base//" and "/init" give "base/init", while an empty
// path leaves "base/".
std::string joinUrl(std::string_view base, std::string_view path) {
  while (!base.empty() && base.back() == '/') base.remove_suffix(1);
  while (!path.empty() && path.front() == '/') path.remove_prefix(1);
  std::string url(base);
  url += '/';
  url += path;
  return url;
}

std::string sdkServerUrl(std::string_view path) {
  return joinUrl(baseUrl(platform::settings_keys::SDKServerBaseURL), path);
}

std::string operationsServerUrl(std::string_view path) {
  return joinUrl(baseUrl(platform::settings_keys::OperationsServerBaseURL), path);
}

}  // namespace gamesdk
