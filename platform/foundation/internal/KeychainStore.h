#ifndef PLATFORM_FOUNDATION_INTERNAL_KEYCHAINSTORE_H_
#define PLATFORM_FOUNDATION_INTERNAL_KEYCHAINSTORE_H_
// Private to Keychain: the store file's items and their text form.
#include <filesystem>
#include <map>
#include <optional>
#include <string>
#include <utility>

#include "platform/values/Expected.h"

namespace platform::keychain_store {

using Items = std::map<std::pair<std::string, std::string>, std::string>;

// ENOENT → no items; unparsable → moved aside, no items; other read faults
// fail so that nothing is written over a store that may be fine.
Expected<Items> load(const std::filesystem::path& file);
// The items of a well-formed store's text, or nothing when any part is
// malformed.
std::optional<Items> parse(const std::string& text);
// The store's text of `items`.
std::string text(const Items& items);

}  // namespace platform::keychain_store

#endif  // PLATFORM_FOUNDATION_INTERNAL_KEYCHAINSTORE_H_
