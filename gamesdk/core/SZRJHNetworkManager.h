#ifndef GAMESDK_CORE_SZRJHNETWORKMANAGER_H_
#define GAMESDK_CORE_SZRJHNETWORKMANAGER_H_
// The aggregation core's HTTP client for the SDK server and the game-
// operations server: class operations only, on the SDK's shared session.
// The conventions (headers, parameters, time-out, reply routing, failure
// texts, delivery queues) are those of SdkHttpClient.h; the core's profile
// takes its header values from CoreRequestHeaders and encrypts indented JSON.
//
//   SZRJHNetworkManager::PostWithURL(sdkServerUrl("/init"), params,
//       [](const platform::Json& reply) { ... on the session queue ... },
//       [](const std::optional<std::string>& text) { ... });
#include <optional>
#include <string>
#include <string_view>

#include "gamesdk/common/SdkHttpClient.h"
#include "platform/dispatch/Queue.h"
#include "platform/values/Expected.h"
#include "platform/values/Json.h"

namespace gamesdk {

class SZRJHNetworkManager {
 public:
  using Success = SdkHttpClient::Success;
  using Failure = SdkHttpClient::Failure;

  // `params`: a JSON object, or null for none. Success and failure run on
  // the main queue.
  static void getWithURL(const std::string& url, const platform::Json& params, Success success,
                         Failure failure);
  // Form post; success and failure run on the session queue.
  static void PostWithURL(const std::string& url, const platform::Json& params, Success success,
                          Failure failure);
  // Encrypted JSON post (null params: an empty object); on the session queue.
  static void cryptPostWithURL(const std::string& url, const platform::Json& params,
                               Success success, Failure failure);

  // The parameter text as sent ("k=v&k=v", form-encoded).
  static std::string dealWithParam(const platform::Json& params);
  // The failure text of an error code or HTTP status; nothing for 401.
  static std::optional<std::string> showErrorInfoWithStatusCode(long code);
  // Base64 of the text's encryption with the deployment's key and vector.
  static platform::Expected<std::string> doEncryptStr(std::string_view text);

  // The queue post replies arrive on.
  static platform::QueueRef sessionQueue();

 private:
  static const SdkHttpClient& client();
};

}  // namespace gamesdk

#endif  // GAMESDK_CORE_SZRJHNETWORKMANAGER_H_
