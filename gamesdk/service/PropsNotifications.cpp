#include "gamesdk/service/PropsNotifications.h"

#include <nlohmann/json.hpp>

#include "platform/values/TextOf.h"

namespace gamesdk {
namespace {

platform::Json flag(const char* key, bool on) {
  return platform::Json{{key, on ? "1" : "0"}};
}

// The flag's text under `key`, read as the product reads it ("1" is on);
// nothing when the user info is not an object holding the key.
std::optional<bool> readFlag(const platform::Json& userInfo, const char* key) {
  if (!userInfo.is_object() || !userInfo.contains(key)) return std::nullopt;
  return platform::textOf(userInfo[key]) == "1";
}

}  // namespace

platform::Json PropsOpenStateNotice::toUserInfo() const {
  return flag("isopen", isOpen);
}

std::optional<PropsOpenStateNotice> PropsOpenStateNotice::fromUserInfo(
    const platform::Json& userInfo) {
  auto isOpen = readFlag(userInfo, "isopen");
  if (!isOpen) return std::nullopt;
  return PropsOpenStateNotice{*isOpen};
}

platform::Json PropsPaySuccessNotice::toUserInfo() const {
  return nullptr;
}

std::optional<PropsPaySuccessNotice> PropsPaySuccessNotice::fromUserInfo(const platform::Json&) {
  return PropsPaySuccessNotice{};
}

platform::Json PropsLogoutNotice::toUserInfo() const {
  return flag("islogout", isLogout);
}

std::optional<PropsLogoutNotice> PropsLogoutNotice::fromUserInfo(const platform::Json& userInfo) {
  auto isLogout = readFlag(userInfo, "islogout");
  if (!isLogout) return std::nullopt;
  return PropsLogoutNotice{*isLogout};
}

}  // namespace gamesdk
