/*
 * Sends the service's requests through one shared SdkHttpClient, whose profile supplies the
 * headers, the JSON layout and the hooks that drive the loading overlay. The four request methods
 * hand their callbacks straight to that client, so routing and queues are decided there; the text
 * helpers forward to common functions and need no client.
 */
#include "gamesdk/service/net/ZRJHNetworkManager.h"

#include "gamesdk/common/EncryptedJsonBody.h"
#include "gamesdk/common/FailureText.h"
#include "gamesdk/common/RequestParameters.h"
#include "gamesdk/common/SdkSession.h"
#include "gamesdk/service/net/QuietRequests.h"
#include "gamesdk/service/net/ServiceRequestHeaders.h"
#include "gamesdk/service/progress/ZRJHProgressView.h"

namespace gamesdk {

const SdkHttpClient& ZRJHNetworkManager::client() {
  // Built once, on the first call that needs it, and kept for the life of the process; C++ makes
  // this initialisation thread-safe. The headers are given as a function, not as values, so the
  // client can ask for current ones although the profile itself is fixed.
  static const SdkHttpClient client(SdkHttpClient::Profile{
                                        .name = "service",
                                        .headerValues = &ServiceRequestHeaders::current,
                                        .encryptedLayout = JsonLayout::Compact,
                                        .willSend =
                                            [](RequestKind kind, const std::string& address) {
                                              // Being quiet affects showing alone. The end hook
                                              // below ignores the kind, so a quiet "/boot/level"
                                              // request that ends while another is still loading
                                              // also hides that one's overlay.
                                              if (!isQuietRequest(kind, address))
                                                ZRJHProgressView::show();
                                            },
                                        .didEnd = [](RequestKind) { ZRJHProgressView::dissmiss(); },
                                    },
                                    sdkSession());
  return client;
}

void ZRJHNetworkManager::getWithURL(const std::string& url, const platform::Json& params,
                                    Success success, Failure failure) {
  client().get(url, params, std::move(success), std::move(failure));
}

void ZRJHNetworkManager::getReadingWithURL(const std::string& url, const platform::Json& params,
                                           SdkHttpClient::Reader read, Failure failure) {
  // `read` takes the place of a success callback: it gets the reply first and returns the step to
  // run afterwards.
  client().getReading(url, params, std::move(read), std::move(failure));
}

void ZRJHNetworkManager::PostWithURL(const std::string& url, const platform::Json& params,
                                     Success success, Failure failure) {
  client().post(url, params, std::move(success), std::move(failure));
}

void ZRJHNetworkManager::cryptPostWithURL(const std::string& url, const platform::Json& params,
                                          Success success, Failure failure) {
  client().cryptPost(url, params, std::move(success), std::move(failure));
}

std::string ZRJHNetworkManager::dealWithParam(const platform::Json& params) {
  return parameterText(params);
}

std::optional<std::string> ZRJHNetworkManager::showErrorInfoWithStatusCode(long code) {
  return failureTextForCode(code);
}

platform::Expected<std::string> ZRJHNetworkManager::doEncryptStr(std::string_view text) {
  return encryptText(text);
}

// Asks the same client that sends the requests, so work put on this queue shares it with post
// replies; calling it first also builds the client.
platform::QueueRef ZRJHNetworkManager::sessionQueue() {
  return client().sessionQueue();
}

}  // namespace gamesdk
