#ifndef TESTS_DEVSERVER_STANDINCLIENT_H_
#define TESTS_DEVSERVER_STANDINCLIENT_H_
// Test helper: one HTTP request to a stand-in through the platform client,
// waited for on the calling thread, and the form/JSON shapes of the
// maker's servers.
#include <future>
#include <string>

#include <nlohmann/json.hpp>

#include "platform/net/HttpClient.h"
#include "platform/values/JsonText.h"

namespace devserver::client {

inline platform::HttpResult fetch(platform::HttpRequest request) {
  platform::HttpClient client;
  std::promise<platform::HttpResult> done;
  auto result = done.get_future();
  request.setTimeout(10);
  client.send(std::move(request), platform::DeliverOn::SessionQueue,
              [&done](platform::HttpResult answer) { done.set_value(std::move(answer)); });
  return result.get();
}

// The reply body as JSON (null when it is not JSON or the request failed).
inline platform::Json fetchJson(platform::HttpRequest request) {
  auto result = fetch(std::move(request));
  if (!result.has_value()) return nullptr;
  auto json = platform::parseJson(result->body);
  return json.has_value() ? std::move(json).value() : platform::Json(nullptr);
}

}  // namespace devserver::client

#endif  // TESTS_DEVSERVER_STANDINCLIENT_H_
