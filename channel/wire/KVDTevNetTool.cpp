/*
 * Sends form-encoded requests and turns each finished result into parsed JSON or an HttpError. The
 * request methods all end in requestReadingWithURLString: the path variants first build the full
 * address, and the Success variants wrap their callback with passReply. From there makeRequest
 * picks the verb, readReply judges the result on the session queue, and the outcome is posted to
 * the main queue, where the call itself must also start.
 */
#include "channel/wire/KVDTevNetTool.h"

#include <algorithm>
#include <array>
#include <cctype>
#include <string_view>

#include <nlohmann/json.hpp>

#include "channel/wire/ChannelAddresses.h"
#include "channel/wire/LoggableAddress.h"
#include "platform/dispatch/MainQueue.h"
#include "platform/foundation/ApplicationContext.h"
#include "platform/log/Log.h"
#include "platform/net/HttpClient.h"
#include "platform/values/JsonText.h"
#include "platform/values/TextOf.h"

namespace channel {
namespace {

constexpr std::array<std::string_view, 4> kAcceptableTypes = {"application/json", "text/json",
                                                              "text/javascript", "text/html"};

// "Text/HTML; charset=utf-8" -> "text/html".
std::string mimeType(std::string_view contentType) {
  // Without a ';', find returns npos and substr keeps the whole text. With one, as in "text/html ;
  // charset=utf-8", a space is left at the end, which the trimming below removes.
  contentType = contentType.substr(0, contentType.find(';'));
  // The cast matters: isspace is undefined for negative values other than EOF, and a char above
  // 0x7F may be negative.
  while (!contentType.empty() && std::isspace(static_cast<unsigned char>(contentType.front())))
    contentType.remove_prefix(1);
  while (!contentType.empty() && std::isspace(static_cast<unsigned char>(contentType.back())))
    contentType.remove_suffix(1);
  std::string type(contentType);
  std::transform(type.begin(), type.end(), type.begin(),
                 [](unsigned char c) { return static_cast<char>(std::tolower(c)); });
  return type;
}

platform::HttpFields formFields(const platform::Json& parameters) {
  platform::HttpFields fields;
  // Null, an array or a plain value gives no fields; the request is still made, just without
  // parameters.
  if (!parameters.is_object()) return fields;
  for (auto it = parameters.begin(); it != parameters.end(); ++it)
    fields.emplace_back(it.key(), platform::textOf(it.value()));
  return fields;
}

platform::Unexpected<platform::HttpError> refused(int code, const std::string& detail) {
  return platform::Unexpected<platform::HttpError>(platform::makeHttpError(code, detail));
}

}  // namespace

KVDTevNetTool& KVDTevNetTool::sharedTool() {
  return platform::ApplicationContext::current().service<KVDTevNetTool>(
      [] { return std::shared_ptr<KVDTevNetTool>(new KVDTevNetTool()); });
}

KVDTevNetTool::KVDTevNetTool()
    : client_(std::make_shared<platform::HttpClient>(
          platform::HttpClientOptions{.label = "channel.form"})) {}

KVDTevNetTool::~KVDTevNetTool() = default;

std::optional<platform::HttpRequest> KVDTevNetTool::makeRequest(const std::string& url,
                                                                const platform::Json& parameters,
                                                                int method) {
  // The method arrives as a plain int, so codes outside the enum are possible and end in nullopt.
  switch (method) {
    case kPost: return platform::HttpRequest::postForm(url, formFields(parameters));
    case kGet: return platform::HttpRequest::get(url, formFields(parameters));
    default: return std::nullopt;
  }
}

platform::Expected<platform::Json, platform::HttpError> KVDTevNetTool::readReply(
    const platform::HttpResult& result) {
  // The checks run from the outside in: transport error, status, content type, then body. A 404
  // carrying an HTML page is therefore reported by its status and not as a parse error.
  if (!result.has_value()) return platform::Unexpected<platform::HttpError>(result.error());
  const platform::HttpResponse& response = *result;
  if (response.status < 200 || response.status > 299)
    return refused(platform::kHttpErrorBadServerResponse,
                   "Request failed: HTTP " + std::to_string(response.status));
  const auto contentType = response.header("Content-Type");
  // Only a reply with neither a Content-Type nor a body skips the type check, such as a bare 204.
  // A body without the header is compared as "" and refused, and an empty body typed "image/png"
  // is refused too.
  const bool untypedEmpty = !contentType && response.body.empty();
  if (!untypedEmpty) {
    const std::string type = contentType ? mimeType(*contentType) : std::string();
    if (std::find(kAcceptableTypes.begin(), kAcceptableTypes.end(), type) == kAcceptableTypes.end())
      return refused(platform::kHttpErrorCannotDecodeContentData,
                     "unacceptable content type \"" + type + "\"");
  }
  // This has to come before parsing, since empty text is not valid JSON; here it counts as a
  // successful null reply.
  if (response.body.empty()) return platform::Json();
  auto json = platform::parseJson(response.body);
  if (!json.has_value())
    return refused(platform::kHttpErrorCannotParseResponse, "the reply is not JSON");
  return std::move(json).value();
}

void KVDTevNetTool::PostWithURLString(const std::string& path, const platform::Json& parameters,
                                      Success success, Failure failure) {
  requestWithURLString(addresses::requestURL(path), parameters, kPost, std::move(success),
                       std::move(failure));
}

void KVDTevNetTool::PostReadingWithURLString(const std::string& path,
                                             const platform::Json& parameters, Reader read,
                                             Failure failure) {
  requestReadingWithURLString(addresses::requestURL(path), parameters, kPost, std::move(read),
                              std::move(failure));
}

void KVDTevNetTool::requestWithURLString(const std::string& url, const platform::Json& parameters,
                                         int method, Success success, Failure failure) {
  requestReadingWithURLString(url, parameters, method, passReply(std::move(success)),
                              std::move(failure));
}

void KVDTevNetTool::requestReadingWithURLString(const std::string& url,
                                                const platform::Json& parameters, int method,
                                                Reader read, Failure failure) {
  PLATFORM_ASSERT_MAIN_THREAD();
  auto request = makeRequest(url, parameters, method);
  // Returning here means neither callback runs, so a caller waiting for one gets no sign of the
  // unknown method.
  if (!request) return;
  // Only kPost and kGet get past makeRequest, so a two-way choice is enough for the log.
  platform::log::debug("channel: form {} {}", method == kGet ? "GET" : "POST",
                       loggableAddress(url));
  // Parsed and read on the session queue; the step, failure and the
  // captures of both end on the main queue.
  client_->send(
      std::move(*request), platform::DeliverOn::SessionQueue,
      [read = std::move(read), failure = std::move(failure),
       address = loggableAddress(url)](platform::HttpResult result) mutable {
        auto reply = readReply(result);
        if (!reply.has_value()) {
          platform::log::info("channel: {} error = {}", address, reply.error().description);
          // The task does not call read; it carries it along so that its captures are not
          // destroyed on the session queue with this handler. The handler is mutable so that both
          // callbacks can be moved out of it.
          platform::mainQueue()->async([error = std::move(reply).error(), read = std::move(read),
                                        failure = std::move(failure)] {
            if (failure) failure(error);
          });
          return;
        }
        // read runs on the session queue and must not touch state that belongs to the main queue;
        // such work goes into the step it returns.
        MainStep step = read ? read(*reply) : MainStep();
        // Posted even when the step is empty, because the task also takes read and failure back to
        // the main queue.
        platform::mainQueue()->async(
            [step = std::move(step), read = std::move(read), failure = std::move(failure)] {
              if (step) step();
            });
      });
}

}  // namespace channel
