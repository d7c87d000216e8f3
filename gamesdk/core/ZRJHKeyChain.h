#ifndef GAMESDK_CORE_ZRJHKEYCHAIN_H_
#define GAMESDK_CORE_ZRJHKEYCHAIN_H_
// A small keychain store for texts, one generic-password item per key (the
// "service domain"), whose service and account are both the key.
//
// Writes are made under one lock and only when the value changed; the item
// is replaced atomically, so a failed write leaves the previous value in
// place and two writers never leave the item missing.
#include <optional>
#include <string>

namespace gamesdk {

class ZRJHKeyChain {
 public:
  // What names an item.
  struct Query {
    std::string service;
    std::string account;
  };

  static Query getKeychainQueryMap(const std::string& key);
  // Stores `value` under `serviceDomain`; true when the item holds it after
  // the call (also when it already did).
  static bool setData(const std::string& value, const std::string& serviceDomain);
  // The stored text; nothing when there is none or it is not a text.
  static std::optional<std::string> getDataWithServiceDomain(const std::string& serviceDomain);
  // True when the item is gone after the call.
  static bool deleteDataWithServiceDomain(const std::string& serviceDomain);
};

}  // namespace gamesdk

#endif  // GAMESDK_CORE_ZRJHKEYCHAIN_H_
