#ifndef GAMESDK_SERVICE_NET_ZRJHNETWORKMANAGER_H_
#define GAMESDK_SERVICE_NET_ZRJHNETWORKMANAGER_H_
// The operations service's HTTP client for the game-operations server: class
// operations only, on the SDK's shared session, with the core's conventions
// (SdkHttpClient.h: headers, parameters, the 3-second time-out, reply
// routing, failure texts, delivery queues). Where it differs from the core's
// SZRJHNetworkManager:
//
//  - "platformId" and "devicesInfo" come from the operations facade
//    (ServiceRequestHeaders.h);
//  - the encrypted post writes its JSON on one line;
//  - the loading overlay (ZRJHProgressView) shows while a request runs,
//    unless the request is quiet (QuietRequests.h), and the end of any
//    request hides it, whoever showed it: there is no count. A transport
//    failure shows no text of its own; only a post's "400" reply shows its
//    msg in the HUD.
//
//   ZRJHNetworkManager::PostWithURL(operationsServerUrl("/getprop/index"), form,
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

class ZRJHNetworkManager {
 public:
  using Success = SdkHttpClient::Success;
  using Failure = SdkHttpClient::Failure;

  // `params`: a JSON object, or null for none. Success and failure run on
  // the main queue.
  static void getWithURL(const std::string& url, const platform::Json& params, Success success,
                         Failure failure);
  // The same GET with its reply read (mapped into records) on the session
  // queue; the step `read` returns runs on the main queue.
  static void getReadingWithURL(const std::string& url, const platform::Json& params,
                                SdkHttpClient::Reader read, Failure failure);
  // Form post; success and failure run on the session queue.
  static void PostWithURL(const std::string& url, const platform::Json& params, Success success,
                          Failure failure);
  // Encrypted one-line JSON post (null params: an empty object); on the
  // session queue.
  static void cryptPostWithURL(const std::string& url, const platform::Json& params,
                               Success success, Failure failure);

  // The parameter text as sent ("k=v&k=v", form-encoded).
  static std::string dealWithParam(const platform::Json& params);
  // The failure text of an error code or HTTP status; nothing for 401.
  static std::optional<std::string> showErrorInfoWithStatusCode(long code);
  // Base64 of the text's encryption with the deployment's key and vector
  // (also the user data handed to the customer-service page).
  static platform::Expected<std::string> doEncryptStr(std::string_view text);

  // The queue post replies arrive on.
  static platform::QueueRef sessionQueue();

 private:
  static const SdkHttpClient& client();
};

}  // namespace gamesdk

#endif  // GAMESDK_SERVICE_NET_ZRJHNETWORKMANAGER_H_
