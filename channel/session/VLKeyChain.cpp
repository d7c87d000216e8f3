/*
 * Wraps the platform keychain so that one key names one text item. Save, load and delete build
 * their query in getKeychainQuery, which keeps them on the same item, and report failure as false
 * or nothing. createUUID sits on top and turns one such item into a lasting device identifier.
 */
#include "channel/session/VLKeyChain.h"

#include "channel/wire/Utf16.h"
#include "platform/crypto/Uuid.h"
#include "platform/foundation/Keychain.h"
#include "platform/log/Log.h"

namespace channel {

VLKeyChain::Query VLKeyChain::getKeychainQuery(const std::string& key) {
  return {key, key};
}

bool VLKeyChain::save(const std::string& key, const std::string& data) {
  const Query query = getKeychainQuery(key);
  const auto written =
      platform::Keychain::defaultKeychain().set(query.service, query.account, data);
  if (!written.has_value()) {
    platform::log::warn("keychain: cannot write the item {}: {}", key, written.error().message);
    return false;
  }
  return true;
}

std::optional<std::string> VLKeyChain::load(const std::string& key) {
  const Query query = getKeychainQuery(key);
  auto stored = platform::Keychain::defaultKeychain().get(query.service, query.account);
  if (!stored) return std::nullopt;
  // The conversion serves as a UTF-8 check and its result is dropped; the caller gets the stored
  // bytes.
  if (!utf16FromUtf8(*stored)) {
    platform::log::warn("Unarchive of {} failed: {}", key, "the item holds no text");
    return std::nullopt;
  }
  return stored;
}

bool VLKeyChain::deleteKeyData(const std::string& key) {
  const Query query = getKeychainQuery(key);
  return platform::Keychain::defaultKeychain().remove(query.service, query.account).has_value();
}

std::string createUUID() {
  if (auto stored = VLKeyChain::load(kDeviceUUIDKey); stored && !stored->empty()) return *stored;
  std::string uuid = platform::makeUuidV4(platform::LetterCase::Upper);
  // The new UUID is returned even when this save fails; the next call then makes a different one.
  VLKeyChain::save(kDeviceUUIDKey, uuid);
  return uuid;
}

}  // namespace channel
