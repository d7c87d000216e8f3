#include "platform/foundation/Keychain.h"

#include "platform/foundation/ApplicationContext.h"

#include <mutex>

#include "platform/foundation/DataFolder.h"
#include "platform/foundation/internal/KeychainStore.h"

namespace platform {
namespace {

// One lock for every keychain in the process: each change is a
// read-modify-write of a whole store file.
std::mutex& storeMutex() {
  static std::mutex mutex;
  return mutex;
}

}  // namespace

Keychain::Keychain(std::filesystem::path storeFile) : storeFile_(std::move(storeFile)) {}

Keychain& Keychain::defaultKeychain() {
  return ApplicationContext::current().service<Keychain>();
}

std::filesystem::path Keychain::storePath() const {
  return storeFile_.empty() ? dataPath("keychain.json") : storeFile_;
}

Expected<void> Keychain::set(const std::string& service, const std::string& account,
                             std::string_view value) {
  std::lock_guard lock(storeMutex());
  auto items = keychain_store::load(storePath());
  if (!items.has_value()) return unexpected(items.error());
  (*items)[{service, account}] = std::string(value);
  return keychain_store::save(storePath(), *items);
}

std::optional<std::string> Keychain::get(const std::string& service,
                                         const std::string& account) const {
  std::lock_guard lock(storeMutex());
  auto items = keychain_store::load(storePath());
  if (!items.has_value()) return std::nullopt;
  auto found = items->find({service, account});
  if (found == items->end()) return std::nullopt;
  return found->second;
}

Expected<void> Keychain::remove(const std::string& service, const std::string& account) {
  std::lock_guard lock(storeMutex());
  auto items = keychain_store::load(storePath());
  if (!items.has_value()) return unexpected(items.error());
  if (items->erase({service, account}) == 0) return {};
  return keychain_store::save(storePath(), *items);
}

}  // namespace platform
