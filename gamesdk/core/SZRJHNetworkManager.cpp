/*
 * Offers static calls that share one SdkHttpClient. The request functions hand URL, parameters and
 * handlers to client(), which builds that object on first use from the core's profile and the SDK
 * session. The text helpers go straight to the common functions and do not need the client.
 */
#include "gamesdk/core/SZRJHNetworkManager.h"

#include "gamesdk/common/EncryptedJsonBody.h"
#include "gamesdk/common/FailureText.h"
#include "gamesdk/common/RequestParameters.h"
#include "gamesdk/common/SdkSession.h"
#include "gamesdk/core/CoreRequestHeaders.h"

namespace gamesdk {

const SdkHttpClient& SZRJHNetworkManager::client() {
  // A function-local static is initialised once even when threads race for the first call, so
  // callers share one client and the reference stays valid until program exit. The profile holds
  // the address of the header function, not header values taken at this moment.
  static const SdkHttpClient client(
      SdkHttpClient::Profile{
          .name = "core",
          .headerValues = &CoreRequestHeaders::current,
          .encryptedLayout = JsonLayout::Pretty,
          .willSend = nullptr,
          .didEnd = nullptr,
      },
      sdkSession());
  return client;
}

void SZRJHNetworkManager::getWithURL(const std::string& url, const platform::Json& params,
                                     Success success, Failure failure) {
  client().get(url, params, std::move(success), std::move(failure));
}

void SZRJHNetworkManager::PostWithURL(const std::string& url, const platform::Json& params,
                                      Success success, Failure failure) {
  client().post(url, params, std::move(success), std::move(failure));
}

void SZRJHNetworkManager::cryptPostWithURL(const std::string& url, const platform::Json& params,
                                           Success success, Failure failure) {
  client().cryptPost(url, params, std::move(success), std::move(failure));
}

std::string SZRJHNetworkManager::dealWithParam(const platform::Json& params) {
  return parameterText(params);
}

std::optional<std::string> SZRJHNetworkManager::showErrorInfoWithStatusCode(long code) {
  return failureTextForCode(code);
}

platform::Expected<std::string> SZRJHNetworkManager::doEncryptStr(std::string_view text) {
  return encryptText(text);
}

// Goes through client(), so asking for the queue first also creates the client.
platform::QueueRef SZRJHNetworkManager::sessionQueue() {
  return client().sessionQueue();
}

}  // namespace gamesdk
