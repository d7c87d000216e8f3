#include "gamesdk/common/SdkSession.h"

#include "platform/net/HttpClient.h"

namespace gamesdk {

std::shared_ptr<platform::HttpClient> sdkSession() {
  // Kept until the process ends: a reply may still be on its way at exit,
  // and tearing the worker down then would race static destruction.
  static auto* session =
      new std::shared_ptr<platform::HttpClient>(std::make_shared<platform::HttpClient>(
          platform::HttpClientOptions{.label = "gamesdk.session"}));
  return *session;
}

platform::QueueRef sdkSessionQueue() {
  return sdkSession()->sessionQueue();
}

}  // namespace gamesdk
