#ifndef CHANNEL_SESSION_VLKEYCHAIN_H_
#define CHANNEL_SESSION_VLKEYCHAIN_H_
// The channel's keychain items: generic passwords whose service and account
// are both the key, holding a text. Class operations only, no state.
#include <optional>
#include <string>

namespace channel {

class VLKeyChain {
 public:
  VLKeyChain() = delete;

  struct Query {
    std::string service;
    std::string account;
  };

  static Query getKeychainQuery(const std::string& key);
  // Stores `data` under `key`, replacing any value, in one write; false (and
  // nothing changed) when the store cannot be written.
  static bool save(const std::string& key, const std::string& data);
  // The stored text; nothing when absent, unreadable or not a text (logged
  // with the key only).
  static std::optional<std::string> load(const std::string& key);
  static bool deleteKeyData(const std::string& key);
};

// The keychain item of the channel's device UUID.
inline constexpr const char* kDeviceUUIDKey = "com.vorlinsdk.app.game";

// The device UUID kept under kDeviceUUIDKey: the stored text, or a new
// upper-case random UUID stored there when none (or an empty one) is kept.
std::string createUUID();

}  // namespace channel

#endif  // CHANNEL_SESSION_VLKEYCHAIN_H_
