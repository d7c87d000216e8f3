/*
 * Builds the cashier's addresses from two settings, the SDK server's base and the payment-page
 * base. A setting that cannot be read is logged and becomes an empty text, and paths are joined
 * only to a base that is present, so a missing base leaves the member empty instead of holding a
 * bare path.
 */
#include "gamesdk/core/cashier/CashierConfiguration.h"

#include "gamesdk/common/ServerAddress.h"
#include "platform/foundation/Settings.h"
#include "platform/foundation/SettingsKeys.h"
#include "platform/log/Log.h"
#include "platform/net/Url.h"

namespace gamesdk {
namespace {

std::string setting(std::string_view key) {
  auto value = platform::Settings::shared().require(key);
  if (value.has_value()) return std::move(value).value();
  platform::log::error("cashier: {}", value.error().message);
  return {};
}

}  // namespace

CashierConfiguration CashierConfiguration::fromSettings() {
  CashierConfiguration configuration;
  configuration.sdkBaseUrl = setting(platform::settings_keys::SDKServerBaseURL);
  configuration.sdkHostName = hostNameOf(configuration.sdkBaseUrl);
  const std::string payPages = setting(platform::settings_keys::PayPageBaseURL);
  if (!payPages.empty()) configuration.weChatCheckPage = joinUrl(payPages, kWeChatCheckPagePath);
  if (!configuration.sdkBaseUrl.empty()) {
    configuration.weChatImageUrl = joinUrl(configuration.sdkBaseUrl, kWeChatImagePath);
    configuration.alipayImageUrl = joinUrl(configuration.sdkBaseUrl, kAlipayImagePath);
  }
  return configuration;
}

std::string CashierConfiguration::hostNameOf(const std::string& address) {
  auto url = platform::Url::parse(address);
  // A failed parse and an address without a host both give the empty text.
  return url.has_value() ? url->host : std::string();
}

}  // namespace gamesdk
