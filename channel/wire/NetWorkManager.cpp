#include "channel/wire/NetWorkManager.h"

#include <nlohmann/json.hpp>

#include "channel/wire/ChannelAddresses.h"
#include "channel/wire/DecodeGzipBase64.h"
#include "channel/wire/LoggableAddress.h"
#include "platform/foundation/ApplicationContext.h"
#include "platform/log/Log.h"
#include "platform/net/HttpClient.h"

namespace channel {

NetWorkManager& NetWorkManager::sharedInstance() {
  return platform::ApplicationContext::current().service<NetWorkManager>(
      [] { return std::shared_ptr<NetWorkManager>(new NetWorkManager()); });
}

NetWorkManager::NetWorkManager()
    : client_(std::make_shared<platform::HttpClient>(
          platform::HttpClientOptions{.label = "channel.encoded"})) {}

NetWorkManager::~NetWorkManager() = default;

platform::HttpRequest NetWorkManager::makeRequest(const std::string& url,
                                                  const platform::Json& parameters) {
  auto body = DecodeGzipBase64::codingJSON(parameters);
  if (!body) platform::log::error("channel: no body for {}", loggableAddress(url));
  platform::HttpRequest request =
      platform::HttpRequest::postBody(url, body.value_or(std::string()), kContentType);
  request.setTimeout(kTimeoutSeconds);
  return request;
}

void NetWorkManager::PostCouponURL(const std::string& path, const platform::Json& parameters,
                                   Success success, Failure failure) {
  POST(addresses::requestURL(path), parameters, std::move(success), std::move(failure));
}

void NetWorkManager::POST(const std::string& url, const platform::Json& parameters, Success success,
                          Failure failure) {
  platform::log::debug("channel: POST {}", loggableAddress(url));
  client_->send(makeRequest(url, parameters), platform::DeliverOn::MainQueue,
                [success = std::move(success), failure = std::move(failure),
                 address = loggableAddress(url)](platform::HttpResult result) {
                  if (result.has_value() && !result->body.empty()) {
                    const auto reply = DecodeGzipBase64::decodingJSON(result->body);
                    if (!reply)
                      platform::log::info("channel: undecodable reply from {} (HTTP {})", address,
                                          result->status);
                    if (success) success(reply.value_or(platform::Json()));
                    return;
                  }
                  const platform::HttpError error =
                      result.has_value()
                          ? platform::makeHttpError(platform::kHttpErrorZeroByteResource)
                          : result.error();
                  platform::log::info("channel: {} failed: {}", address, error.description);
                  if (failure) failure(error);
                });
}

}  // namespace channel
