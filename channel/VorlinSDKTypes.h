#ifndef CHANNEL_VORLINSDKTYPES_H_
#define CHANNEL_VORLINSDKTYPES_H_
// The callback shapes of the channel facade (VorlinSDK.h).
#include <functional>
#include <optional>
#include <string>

namespace channel {

// A finished channel login: the chosen account's login time, user name and
// sign, and the account's real-name status. A value the channel lacks is
// absent.
using VorlinLoginSuccess = std::function<void(
    const std::optional<std::string>& loginTime, const std::optional<std::string>& userName,
    const std::optional<std::string>& sign, const std::optional<std::string>& realNameStatus)>;

// A login that did not finish: the code and the channel's message. Codes the
// caller may meet: the channel server's login status, 501 (the login request
// failed), -8 (one-tap registration refused), -9 (the player logged out from
// the channel's own screens), -10 (an SDK update is required).
using VorlinLoginFailure = std::function<void(long code, const std::string& message)>;

// The pay centre's answers: paid (message, money), or failed or left
// (message, code, money).
using VorlinPaySuccess = std::function<void(const std::string& message, const std::string& money)>;
using VorlinPayFailure =
    std::function<void(const std::string& message, long code, const std::string& money)>;

// The role report's result: 2 refused locally (an empty field), 1 accepted by
// the channel server, 0 refused by it or not delivered.
using VorlinRoleResult = std::function<void(long code)>;

inline constexpr long kVorlinLoginLoggedOut = -9;
inline constexpr long kVorlinLoginUpdateRequired = -10;
inline constexpr long kVorlinLoginRequestFailed = 501;

}  // namespace channel

#endif  // CHANNEL_VORLINSDKTYPES_H_
