#include "gamesdk/common/SdkSession.h"

#include "platform/foundation/ApplicationContext.h"
#include "platform/net/HttpClient.h"

namespace gamesdk {

namespace {

// The session kept in the application context: made at first use, ended
// with the context (the runner's at exit, a test's with the test).
struct SdkSessionHolder {
  std::shared_ptr<platform::HttpClient> client = std::make_shared<platform::HttpClient>(
      platform::HttpClientOptions{.label = "gamesdk.session"});
};

}  // namespace

std::shared_ptr<platform::HttpClient> sdkSession() {
  return platform::ApplicationContext::current().service<SdkSessionHolder>().client;
}

platform::QueueRef sdkSessionQueue() {
  return sdkSession()->sessionQueue();
}

}  // namespace gamesdk
