#pragma once
// Private to the net module: one request on a curl easy handle, the
// callbacks that gather its response, and its idle clock. Lives on the
// client's worker thread only.
#include <curl/curl.h>

#include <chrono>
#include <optional>
#include <string>

#include "platform/net/HttpClient.h"

namespace platform::detail {

class CurlTransfer {
 public:
  using SteadyClock = std::chrono::steady_clock;

  CurlTransfer(HttpRequestId id, DeliverOn deliverOn, HttpCompletion completion);
  ~CurlTransfer();
  CurlTransfer(const CurlTransfer&) = delete;
  CurlTransfer& operator=(const CurlTransfer&) = delete;

  // Sets up `easy` (fresh or reset) for the request. A failure means the
  // request cannot be sent (it completes with that error).
  std::optional<HttpError> configure(CURL* easy, const HttpRequest& request, size_t maxBodyBytes,
                                     const std::string& userAgent, const std::string& noProxy);

  // The outcome once curl reports `code` for the transfer.
  HttpResult result(CURLcode code) const;

  // When the idle time-out runs out, counting from the last byte moved.
  SteadyClock::time_point idleDeadline() const { return lastActivity_ + idleTimeout_; }

  HttpRequestId id() const { return id_; }
  DeliverOn deliverOn() const { return deliverOn_; }
  CURL* easy() const { return easy_; }
  HttpCompletion takeCompletion() { return std::move(completion_); }

 private:
  static size_t onBody(char* data, size_t size, size_t count, void* self);
  static size_t onHeader(char* data, size_t size, size_t count, void* self);
  static int onProgress(void* self, curl_off_t downTotal, curl_off_t downNow, curl_off_t upTotal,
                        curl_off_t upNow);

  HttpRequestId id_;
  DeliverOn deliverOn_;
  HttpCompletion completion_;
  CURL* easy_ = nullptr;
  curl_slist* headerList_ = nullptr;
  std::string url_;
  std::string body_;  // curl reads the POST body from here
  HttpResponse response_;
  size_t maxBodyBytes_ = 0;
  bool overCap_ = false;
  SteadyClock::duration idleTimeout_{};
  SteadyClock::time_point lastActivity_{};
  curl_off_t lastDown_ = 0;
  curl_off_t lastUp_ = 0;
  char errorText_[CURL_ERROR_SIZE] = {};
};

}  // namespace platform::detail
