/*
 * Posts parameters encoded by DecodeGzipBase64 and decodes the replies with the same codec. The
 * posting methods all lead to POSTReading, which sends the request and splits the outcome in two:
 * a result with a non-empty body goes to the reader, anything else to failure. Decoding and
 * reading happen on the session queue, and the resulting step or the failure call is then queued
 * for the main queue.
 */
#include "channel/wire/NetWorkManager.h"

#include <nlohmann/json.hpp>

#include "channel/wire/ChannelAddresses.h"
#include "channel/wire/DecodeGzipBase64.h"
#include "channel/wire/LoggableAddress.h"
#include "platform/dispatch/MainQueue.h"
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

// KVDNetTool::POST builds its requests here as well, so a change to the content type, time-out or
// encoding affects both transports.
platform::HttpRequest NetWorkManager::makeRequest(const std::string& url,
                                                  const platform::Json& parameters) {
  // With no valid scramble table, or when compression fails, there is no encoded body; the request
  // is then still built with an empty one, and the log line is the only sign of it.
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

void NetWorkManager::PostCouponURLReading(const std::string& path, const platform::Json& parameters,
                                          Reader read, Failure failure) {
  POSTReading(addresses::requestURL(path), parameters, std::move(read), std::move(failure));
}

void NetWorkManager::POST(const std::string& url, const platform::Json& parameters, Success success,
                          Failure failure) {
  POSTReading(url, parameters, passReply(std::move(success)), std::move(failure));
}

void NetWorkManager::POSTReading(const std::string& url, const platform::Json& parameters,
                                 Reader read, Failure failure) {
  PLATFORM_ASSERT_MAIN_THREAD();
  platform::log::debug("channel: POST {}", loggableAddress(url));
  // Decoded on the session queue; the callbacks themselves (and their
  // captures) end on the main queue.
  client_->send(
      makeRequest(url, parameters), platform::DeliverOn::SessionQueue,
      [read = std::move(read), failure = std::move(failure),
       address = loggableAddress(url)](platform::HttpResult result) mutable {
        // The status plays no part in this choice: a 500 with a body is decoded like a 200, and
        // the status is only logged when decoding fails.
        if (result.has_value() && !result->body.empty()) {
          const auto reply = DecodeGzipBase64::decodingJSON(result->body);
          if (!reply)
            platform::log::info("channel: undecodable reply from {} (HTTP {})", address,
                                result->status);
          // An undecodable reply reaches the reader as JSON null and does not go to failure, so
          // readers must accept null.
          MainStep step = read ? read(reply.value_or(platform::Json())) : MainStep();
          platform::mainQueue()->async(
              [step = std::move(step), read = std::move(read), failure = std::move(failure)] {
                if (step) step();
              });
          return;
        }
        // Two cases end here: a result with an empty body, which gets the zero-byte error, and a
        // transport error, passed on as it is. An empty 200 is thus a failure here, while
        // KVDTevNetTool can treat it as a null reply.
        const platform::HttpError error =
            result.has_value() ? platform::makeHttpError(platform::kHttpErrorZeroByteResource)
                               : result.error();
        platform::log::info("channel: {} failed: {}", address, error.description);
        platform::mainQueue()->async([error, read = std::move(read), failure = std::move(failure)] {
          if (failure) failure(error);
        });
      });
}

}  // namespace channel
