#include "platform/foundation/Keychain.h"

#include "platform/foundation/ApplicationContext.h"

#include <mutex>
#include <utility>

#include "platform/foundation/DataFolder.h"
#include "platform/foundation/WriteBehindFile.h"
#include "platform/foundation/internal/KeychainStore.h"

namespace platform {
namespace {

// One lock for every keychain in the process: each change is a
// read-modify-write of a whole store file.
std::mutex& storeMutex() {
  static std::mutex mutex;
  return mutex;
}

// The store's items: those still waiting for their write when there are
// some (the newest), else the file's.
Expected<keychain_store::Items> loadItems(const std::filesystem::path& file) {
  if (auto unsaved = WriteBehindFile::forPath(file, 0600)->unsavedBytes()) {
    if (auto items = keychain_store::parse(*unsaved)) return std::move(*items);
  }
  return keychain_store::load(file);
}

// Keeps `items` as the store's: readers see them at once, the file is
// written behind on the store's own queue (owner-only, atomically).
void saveItems(const std::filesystem::path& file, const keychain_store::Items& items) {
  WriteBehindFile::forPath(file, 0600)->write(keychain_store::text(items));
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
  auto items = loadItems(storePath());
  if (!items.has_value()) return unexpected(items.error());
  (*items)[{service, account}] = std::string(value);
  saveItems(storePath(), *items);
  return {};
}

std::optional<std::string> Keychain::get(const std::string& service,
                                         const std::string& account) const {
  std::lock_guard lock(storeMutex());
  auto items = loadItems(storePath());
  if (!items.has_value()) return std::nullopt;
  auto found = items->find({service, account});
  if (found == items->end()) return std::nullopt;
  return found->second;
}

Expected<void> Keychain::remove(const std::string& service, const std::string& account) {
  std::lock_guard lock(storeMutex());
  auto items = loadItems(storePath());
  if (!items.has_value()) return unexpected(items.error());
  if (items->erase({service, account}) == 0) return {};
  saveItems(storePath(), *items);
  return {};
}

}  // namespace platform
