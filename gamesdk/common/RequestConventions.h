#ifndef GAMESDK_COMMON_REQUESTCONVENTIONS_H_
#define GAMESDK_COMMON_REQUESTCONVENTIONS_H_
// Fixed values of every request the game SDK sends to the maker's servers,
// from both of its HTTP clients.
#include <chrono>
#include <string_view>

namespace gamesdk {

// A request that gets no answer within this time fails with the time-out text.
inline constexpr std::chrono::milliseconds kRequestTimeout{3000};
inline constexpr std::string_view kSdkVersion = "2.3.4";
// The operating-system type the maker's servers expect from this SDK.
inline constexpr std::string_view kOsType = "2";

// The three kinds of request.
enum class RequestKind { Get, FormPost, EncryptedPost };

}  // namespace gamesdk

#endif  // GAMESDK_COMMON_REQUESTCONVENTIONS_H_
