#ifndef PLATFORM_FOUNDATION_KEYCHAIN_H_
#define PLATFORM_FOUNDATION_KEYCHAIN_H_
// Generic-password items keyed by (service, account), kept in one store file
// in the data folder that only its owner can read (mode 0600 from creation).
//
// Every operation reads the store afresh (the items still waiting for their
// write, else the file) and writes it behind, on the store file's own queue
// (WriteBehindFile.h), atomically and never on the caller's queue, so two
// keychains on one file agree and a reader of the file finds the newest
// items. A write that fails is logged and made again with the next change. A store that cannot be
// parsed is moved aside as "keychain.json.corrupt" and the keychain starts empty; a store that
// cannot be read for another reason (permissions, I/O) answers nothing and
// refuses writes, so a passing fault never wipes stored items.
#include <filesystem>
#include <optional>
#include <string>
#include <string_view>

#include "platform/values/Expected.h"

namespace platform {

class Keychain {
 public:
  // The store "keychain.json" in the current data folder, looked up at each
  // call so a test that changes the data folder gets a fresh store.
  Keychain() = default;
  explicit Keychain(std::filesystem::path storeFile);

  // The application context's keychain over the data folder.
  static Keychain& defaultKeychain();

  // Adds the item or replaces its value.
  Expected<void> set(const std::string& service, const std::string& account,
                     std::string_view value);
  // The stored bytes; nothing when absent or when the store cannot be read.
  std::optional<std::string> get(const std::string& service, const std::string& account) const;
  // Deletes the item; deleting an absent item succeeds.
  Expected<void> remove(const std::string& service, const std::string& account);

  std::filesystem::path storePath() const;

 private:
  std::filesystem::path storeFile_;
};

}  // namespace platform

#endif  // PLATFORM_FOUNDATION_KEYCHAIN_H_
