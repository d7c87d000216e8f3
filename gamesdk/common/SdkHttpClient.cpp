/*
 * Sends the SDK's GET, form POST and encrypted POST requests over one HTTP session and routes each
 * reply to the caller's callbacks. A Profile supplies the name, header values, body layout and the
 * hooks willSend and didEnd, which bracket each request. Replies arrive and are parsed on the
 * session queue. From there the two kinds part: a GET hops to the main queue for didEnd and the
 * callbacks, while both POSTs run them on the session queue, so a POST callback that touches views
 * must change queues itself.
 */
#include "gamesdk/common/SdkHttpClient.h"

#include <nlohmann/json.hpp>

#include "gamesdk/common/FailureText.h"
#include "gamesdk/common/HudPresenter.h"
#include "gamesdk/common/ReplyReading.h"
#include "gamesdk/common/RequestParameters.h"
#include "platform/dispatch/MainQueue.h"
#include "platform/log/Log.h"
#include "platform/net/HttpClient.h"

namespace gamesdk {

// Held by shared pointer and captured in every pending request, so the profile and its hooks
// outlive a client destroyed before the reply arrives.
struct SdkHttpClient::Shared {
  Profile profile;
  std::shared_ptr<platform::HttpClient> session;
};

namespace {

// setTimeout takes seconds, so 3000 ms becomes 3.0 here.
constexpr double kTimeoutSeconds = std::chrono::duration<double>(kRequestTimeout).count();

const char* kindName(RequestKind kind) {
  switch (kind) {
    case RequestKind::Get: return "GET";
    case RequestKind::FormPost: return "POST";
    case RequestKind::EncryptedPost: return "POST (encrypted)";
  }
  return "?";
}

// The address without its query or fragment: what a log line may show.
std::string loggableAddress(const std::string& url) {
  // With neither mark present the search returns npos and substr keeps the whole text;
  // "/login?x=1" is cut to "/login".
  return url.substr(0, url.find_first_of("?#"));
}

void deliverFailure(const SdkHttpClient::Failure& failure, int code) {
  // For 401 the callback still runs, with an empty optional, so the caller learns the request
  // ended though there is no text to show.
  if (failure) failure(failureTextForCode(code));
}

// The reply of either POST, on the session queue.
void routePostReply(const platform::HttpResult& result, const SdkHttpClient::Success& success,
                    const SdkHttpClient::Failure& failure) {
  if (!result.has_value()) {
    deliverFailure(failure, result.error().code);
    return;
  }
  platform::Json reply = parseReplyBody(result->body);
  if (auto message = badRequestMessage(reply)) {
    // The presenter must be called on the main queue and this code runs on the session queue. It
    // is looked up when the block runs, not when it is queued.
    platform::mainQueue()->async(
        [text = std::move(*message)] { hudPresenter()->showErrorWithStatus(text); });
  }
  // Runs after a "400" reply too, so the callback must check the code itself. A body that is not
  // JSON arrives as null.
  if (success) success(reply);
}

}  // namespace

SdkHttpClient::SdkHttpClient(Profile profile, std::shared_ptr<platform::HttpClient> session)
    : shared_(std::make_shared<const Shared>(Shared{std::move(profile), std::move(session)})) {}

platform::QueueRef SdkHttpClient::sessionQueue() const {
  return shared_->session->sessionQueue();
}

void SdkHttpClient::get(const std::string& url, const platform::Json& parameters, Success success,
                        Failure failure) const {
  // Wraps the success callback as a reader that does no work on the session queue and just hands
  // back a step that delivers the reply on the main queue.
  getReading(
      url, parameters,
      [success = std::move(success)](const platform::Json& reply) mutable -> MainStep {
        if (!success) return {};
        // Moves the callback out of the reader, so this reader is good for one call, which is all
        // getReading makes.
        return [success = std::move(success), reply] { success(reply); };
      },
      std::move(failure));
}

// `read` gets the parsed reply on the session queue and may do slow work there; the step it
// returns runs on the main queue after didEnd. An empty step means there is nothing to deliver.
void SdkHttpClient::getReading(const std::string& url, const platform::Json& parameters,
                               Reader read, Failure failure) const {
  const Profile& profile = shared_->profile;
  platform::HttpRequest request =
      platform::HttpRequest::get(encodeUrlText(url), parameterFields(parameters));
  request.setTimeout(kTimeoutSeconds);
  // The values are asked for at each request, so a change in their source shows in the next one.
  if (profile.headerValues) request.headers = commonHeaderFields(profile.headerValues());

  platform::log::debug("{}: {} {}", profile.name, kindName(RequestKind::Get), loggableAddress(url));
  // The hook gets the full address with its query, which the log line above leaves out.
  if (profile.willSend) profile.willSend(RequestKind::Get, request.fullUrl());

  // Parsed and read on the session queue, so a large reply never holds the
  // main queue; the hooks and callbacks (and their captures) end there.
  shared_->session->send(std::move(request), platform::DeliverOn::SessionQueue,
                         [shared = shared_, read = std::move(read),
                          failure = std::move(failure)](platform::HttpResult result) mutable {
                           // Only the error code crosses to the main queue; the result itself
                           // stays on the session queue.
                           std::optional<int> errorCode;
                           MainStep step;
                           if (result.has_value()) {
                             if (read) step = read(parseReplyBody(result->body));
                           } else {
                             errorCode = result.error().code;
                           }
                           platform::mainQueue()->async(
                               [shared = std::move(shared), read = std::move(read),
                                failure = std::move(failure), step = std::move(step), errorCode] {
                                 // didEnd comes before either callback, so whatever it tears down
                                 // is gone when the callback starts.
                                 if (shared->profile.didEnd)
                                   shared->profile.didEnd(RequestKind::Get);
                                 if (errorCode)
                                   deliverFailure(failure, *errorCode);
                                 else if (step)
                                   step();
                               });
                         });
}

void SdkHttpClient::post(const std::string& url, const platform::Json& parameters, Success success,
                         Failure failure) const {
  const Profile& profile = shared_->profile;
  platform::HttpRequest request =
      platform::HttpRequest::postForm(encodeUrlText(url), parameterFields(parameters));
  request.setTimeout(kTimeoutSeconds);
  if (profile.headerValues) request.headers = commonHeaderFields(profile.headerValues());

  platform::log::debug("{}: {} {}", profile.name, kindName(RequestKind::FormPost),
                       loggableAddress(url));
  if (profile.willSend) profile.willSend(RequestKind::FormPost, request.url);

  shared_->session->send(std::move(request), platform::DeliverOn::SessionQueue,
                         [shared = shared_, success = std::move(success),
                          failure = std::move(failure)](platform::HttpResult result) {
                           // Same order as for a GET, didEnd first, but on the session queue.
                           if (shared->profile.didEnd)
                             shared->profile.didEnd(RequestKind::FormPost);
                           routePostReply(result, success, failure);
                         });
}

void SdkHttpClient::cryptPost(const std::string& url, const platform::Json& parameters,
                              Success success, Failure failure) const {
  const Profile& profile = shared_->profile;
  platform::log::debug("{}: {} {}", profile.name, kindName(RequestKind::EncryptedPost),
                       loggableAddress(url));

  auto body = encryptedJsonBody(parameters, profile.encryptedLayout);
  if (!body.has_value()) {
    // The request cannot be made; it still ends once, where a reply would.
    platform::log::error("{}: cannot encrypt the body for {}: {}", profile.name,
                         loggableAddress(url), body.error().message);
    // The hook is still called so that the didEnd below has its partner; code that pairs the two
    // would otherwise lose count.
    if (profile.willSend) profile.willSend(RequestKind::EncryptedPost, url);
    // Queued rather than called directly, so the failure arrives on the same queue as one from the
    // network.
    sessionQueue()->async([shared = shared_, failure = std::move(failure)] {
      if (shared->profile.didEnd) shared->profile.didEnd(RequestKind::EncryptedPost);
      deliverFailure(failure, platform::kHttpErrorUnknown);
    });
    return;
  }

  platform::HttpRequest request = platform::HttpRequest::postBody(
      encodeUrlText(url), std::move(body).value(), "application/json");
  request.setTimeout(kTimeoutSeconds);
  if (profile.willSend) profile.willSend(RequestKind::EncryptedPost, request.url);

  shared_->session->send(std::move(request), platform::DeliverOn::SessionQueue,
                         [shared = shared_, success = std::move(success),
                          failure = std::move(failure)](platform::HttpResult result) {
                           if (shared->profile.didEnd)
                             shared->profile.didEnd(RequestKind::EncryptedPost);
                           routePostReply(result, success, failure);
                         });
}

}  // namespace gamesdk
