/*
 * Keeps texts in the platform keychain, with a single mutex shared by the three public operations.
 * Each operation turns the service domain into an item query first and then touches the store
 * under that lock, so the comparison and the write in setData cannot interleave with another call
 * made through this class. What is read back passes a UTF-8 check before it reaches the caller.
 */
#include "gamesdk/core/ZRJHKeyChain.h"

#include <mutex>

#include "platform/foundation/Keychain.h"
#include "platform/log/Log.h"

namespace gamesdk {
namespace {

std::mutex& keychainMutex() {
  static std::mutex mutex;
  return mutex;
}

// Stored values are UTF-8 texts; anything else in an item is not ours to
// hand out (a damaged store, another writer), and reads as nothing.
bool isUtf8Text(const std::string& bytes) {
  for (std::size_t at = 0; at < bytes.size();) {
    const auto lead = static_cast<unsigned char>(bytes[at]);
    const std::size_t length = lead < 0x80           ? 1
                               : (lead >> 5) == 0x06 ? 2
                               : (lead >> 4) == 0x0E ? 3
                               : (lead >> 3) == 0x1E ? 4
                                                     : 0;
    // Length 0 means a byte that cannot start a character, such as 0x80, and a NUL is refused as
    // well. The size test comes before the inner loop reads ahead: a text ending in E2 82
    // announces three bytes but holds two, so it is refused here.
    if (length == 0 || lead == 0 || at + length > bytes.size()) return false;
    for (std::size_t i = 1; i < length; ++i) {
      if ((static_cast<unsigned char>(bytes[at + i]) & 0xC0) != 0x80) return false;
    }
    at += length;
  }
  return true;
}

}  // namespace

ZRJHKeyChain::Query ZRJHKeyChain::getKeychainQueryMap(const std::string& key) {
  return {key, key};
}

bool ZRJHKeyChain::setData(const std::string& value, const std::string& serviceDomain) {
  const Query query = getKeychainQueryMap(serviceDomain);
  auto& keychain = platform::Keychain::defaultKeychain();
  std::lock_guard lock(keychainMutex());
  // A missing item never compares equal, not even to an empty value, so it goes on to be written.
  if (keychain.get(query.service, query.account) == value) return true;
  const auto written = keychain.set(query.service, query.account, value);
  if (!written.has_value()) {
    // The message names the store, never the value.
    platform::log::warn("keychain: cannot write the item {}: {}", serviceDomain,
                        written.error().message);
    return false;
  }
  return true;
}

std::optional<std::string> ZRJHKeyChain::getDataWithServiceDomain(
    const std::string& serviceDomain) {
  const Query query = getKeychainQueryMap(serviceDomain);
  std::lock_guard lock(keychainMutex());
  auto stored = platform::Keychain::defaultKeychain().get(query.service, query.account);
  if (!stored || !isUtf8Text(*stored)) return std::nullopt;
  return stored;
}

bool ZRJHKeyChain::deleteDataWithServiceDomain(const std::string& serviceDomain) {
  const Query query = getKeychainQueryMap(serviceDomain);
  std::lock_guard lock(keychainMutex());
  return platform::Keychain::defaultKeychain().remove(query.service, query.account).has_value();
}

}  // namespace gamesdk
