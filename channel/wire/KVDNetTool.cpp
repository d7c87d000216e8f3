/*
 * Posts a request that NetWorkManager::makeRequest builds, so the body encoding, content type and
 * time-out stay the same as in the encoded transport; only the cache policy and the way the reply
 * is read differ. The reply goes through kvd_decodingJSON, which inflates and parses without
 * unscrambling. That decoding runs inside the completion handler, so here it takes place on the
 * main queue, just before success.
 */
#include "channel/wire/KVDNetTool.h"

#include <nlohmann/json.hpp>

#include "channel/wire/DecodeGzipBase64.h"
#include "channel/wire/NetWorkManager.h"
#include "platform/dispatch/MainQueue.h"
#include "platform/foundation/ApplicationContext.h"
#include "platform/log/Log.h"
#include "platform/net/HttpClient.h"

namespace channel {

KVDNetTool& KVDNetTool::sharedInstance() {
  return platform::ApplicationContext::current().service<KVDNetTool>(
      [] { return std::shared_ptr<KVDNetTool>(new KVDNetTool()); });
}

KVDNetTool::KVDNetTool()
    : client_(std::make_shared<platform::HttpClient>(
          platform::HttpClientOptions{.label = "channel.legacy"})) {}

KVDNetTool::~KVDNetTool() = default;

void KVDNetTool::POST(const std::string& url, const platform::Json& parameters, Success success,
                      Failure failure) {
  PLATFORM_ASSERT_MAIN_THREAD();
  platform::HttpRequest request = NetWorkManager::makeRequest(url, parameters);
  request.cachePolicy = platform::CachePolicy::ReloadIgnoringCache;
  client_->send(
      std::move(request), platform::DeliverOn::MainQueue,
      [success = std::move(success), failure = std::move(failure)](platform::HttpResult result) {
        if (!result.has_value()) {
          platform::log::info("***********************请求失败**************");
          platform::log::info("失败信息: {}", result.error().description);
          if (failure) failure(result.error());
          return;
        }
        platform::log::debug("*********************请求开始*********************");
        // A reply that does not inflate or parse reaches success as JSON null, not failure, so a
        // caller has to check for null.
        if (success)
          success(DecodeGzipBase64::kvd_decodingJSON(result->body).value_or(platform::Json()));
      });
}

}  // namespace channel
