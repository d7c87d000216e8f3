#ifndef PLATFORM_FOUNDATION_SETTINGSKEYS_H_
#define PLATFORM_FOUNDATION_SETTINGSKEYS_H_
// The keys of the deployment's Settings.plist. Everything that differs
// between deployments (addresses, signing keys, cipher key and vector,
// scramble table, size limits) is read through these names; the README
// lists them from here.
#include <array>
#include <string_view>

namespace platform::settings_keys {

inline constexpr std::string_view GamePageURL = "GamePageURL";
inline constexpr std::string_view SDKServerBaseURL = "SDKServerBaseURL";
inline constexpr std::string_view OperationsServerBaseURL = "OperationsServerBaseURL";
inline constexpr std::string_view OperationsWebSocketURL = "OperationsWebSocketURL";
inline constexpr std::string_view ChannelServerBaseURL = "ChannelServerBaseURL";
inline constexpr std::string_view CustomerServiceBaseURL = "CustomerServiceBaseURL";
inline constexpr std::string_view AgreementSiteBaseURL = "AgreementSiteBaseURL";
inline constexpr std::string_view PayPageBaseURL = "PayPageBaseURL";
inline constexpr std::string_view SDKSigningKey = "SDKSigningKey";
inline constexpr std::string_view OperationsSigningKey = "OperationsSigningKey";
inline constexpr std::string_view CryptKey = "CryptKey";
inline constexpr std::string_view CryptIV = "CryptIV";
inline constexpr std::string_view ChannelScrambleTable = "ChannelScrambleTable";
// Optional: the channel's companion box web page, and the app key its web
// pages are signed with (empty when absent).
inline constexpr std::string_view ChannelBoxPageURL = "ChannelBoxPageURL";
inline constexpr std::string_view ChannelWebAppKey = "ChannelWebAppKey";
// Optional: the channel's own app key the web-view query helper signs with
// (empty when absent); not the user centre's web-page key above.
inline constexpr std::string_view ChannelWebViewArgumentKey = "ChannelWebViewArgumentKey";
// Optional: the complete address of the outside smart customer-service
// page the user centre opens (empty when absent).
inline constexpr std::string_view ChannelSmartServiceURL = "ChannelSmartServiceURL";
// Optional: the id of the companion app allowed to hand the channel a
// quick-login account through its return address; absent, none is.
inline constexpr std::string_view ChannelCompanionAppID = "ChannelCompanionAppID";
inline constexpr std::string_view MaxResponseBytes = "MaxResponseBytes";
inline constexpr std::string_view MaxDecompressedBytes = "MaxDecompressedBytes";
// The most pixels (width x height) a downloaded or bundled picture may
// declare; larger ones are refused before decoding (default 4096 x 4096).
inline constexpr std::string_view MaxImagePixels = "MaxImagePixels";
// Optional: the come-back privilege server (a test environment's) and the
// fixed user id it is asked about; without them nothing is sent there.
inline constexpr std::string_view ComeBackServerBaseURL = "ComeBackServerBaseURL";
inline constexpr std::string_view ComeBackUserId = "ComeBackUserId";

// Every known key, in the order the README shows them.
inline constexpr std::array all = {
    GamePageURL,
    SDKServerBaseURL,
    OperationsServerBaseURL,
    OperationsWebSocketURL,
    ChannelServerBaseURL,
    CustomerServiceBaseURL,
    AgreementSiteBaseURL,
    PayPageBaseURL,
    SDKSigningKey,
    OperationsSigningKey,
    CryptKey,
    CryptIV,
    ChannelScrambleTable,
    ChannelBoxPageURL,
    ChannelWebAppKey,
    ChannelWebViewArgumentKey,
    ChannelSmartServiceURL,
    ChannelCompanionAppID,
    MaxResponseBytes,
    MaxDecompressedBytes,
    MaxImagePixels,
    ComeBackServerBaseURL,
    ComeBackUserId,
};

// Keys a deployment must set; the three limits have built-in defaults and the
// two optional channel keys read as empty.
inline constexpr std::array required = {
    GamePageURL,
    SDKServerBaseURL,
    OperationsServerBaseURL,
    OperationsWebSocketURL,
    ChannelServerBaseURL,
    CustomerServiceBaseURL,
    AgreementSiteBaseURL,
    PayPageBaseURL,
    SDKSigningKey,
    OperationsSigningKey,
    CryptKey,
    CryptIV,
    ChannelScrambleTable,
};

// Keys whose values hold secrets: never logged, never shown.
inline constexpr std::array secret = {
    SDKSigningKey,    OperationsSigningKey,      CryptKey, CryptIV, ChannelScrambleTable,
    ChannelWebAppKey, ChannelWebViewArgumentKey,
};

}  // namespace platform::settings_keys

#endif  // PLATFORM_FOUNDATION_SETTINGSKEYS_H_
