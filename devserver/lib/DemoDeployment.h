#ifndef DEVSERVER_LIB_DEMODEPLOYMENT_H_
#define DEVSERVER_LIB_DEMODEPLOYMENT_H_
// The shared secrets of the demo deployment: the values the stand-in servers
// use and write into the Settings.plist they hand to the app. They protect
// nothing (everything runs on loopback); a real deployment has its own.
#include <string>
#include <string_view>
#include <vector>

namespace devserver::demo {

inline constexpr std::string_view kSdkSigningKey = "a84bba07931db925306a0799dc6ebd71";
inline constexpr std::string_view kOperationsSigningKey = "8b8c764d1c0acb3dea13519a60a077bb";
// 32 hex characters of which the first 24 are the Triple-DES key.
inline constexpr std::string_view kCryptKey = "d142880e8427abeec12975fd55911ea2";
inline constexpr std::string_view kCryptIV = "65614053";
// The 12-character app key the channel's web pages are signed with.
inline constexpr std::string_view kChannelWebAppKey = "vl7Dm2Qx9Kp4";
// The channel's 9-character app key its web-view query helper signs with.
inline constexpr std::string_view kChannelWebViewArgumentKey = "vq5Hn8Tw3";
// The channel codec's 64 scramble entries, one character each.
inline constexpr std::string_view kScrambleCharacters =
    "B0yjw1ISql7ct8ZYDfdAOrG/LM+XhHQgz3KpsPuToiek5CnFRb92WEmvxa46JUNV";

// kScrambleCharacters as the list of one-character texts stored under
// ChannelScrambleTable.
std::vector<std::string> scrambleTable();

}  // namespace devserver::demo

#endif  // DEVSERVER_LIB_DEMODEPLOYMENT_H_
