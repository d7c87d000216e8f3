#ifndef PLATFORM_NET_INTERNAL_CURLTRANSFER_H_
#define PLATFORM_NET_INTERNAL_CURLTRANSFER_H_
// Private to the net module: one request on a curl easy handle, the
// callbacks that gather its response. Lives on the client's worker thread
// only.
#include <curl/curl.h>

#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "platform/net/HttpClient.h"

namespace platform::detail {

// The protocols a redirect from `url` may lead to: "https" from https,
// "http,https" from http.
const char* redirectProtocolsFor(std::string_view url);

// Whether `location` (absolute, or relative to `current`) is on the origin
// (scheme, host, port) of `original`; an address that does not parse is not.
bool isSameOrigin(const std::string& original, const std::string& current,
                  const std::string& location);

class CurlTransfer {
 public:
  CurlTransfer(HttpRequestId id, DeliverOn deliverOn, HttpCompletion completion);
  ~CurlTransfer();
  CurlTransfer(const CurlTransfer&) = delete;
  CurlTransfer& operator=(const CurlTransfer&) = delete;

  // Sets up `easy` (fresh or reset) for the request; `caFile`, when not
  // empty, replaces the system's trusted certificates. A failure means the
  // request cannot be sent (it completes with that error).
  std::optional<HttpError> configure(CURL* easy, const HttpRequest& request, size_t maxBodyBytes,
                                     const std::string& userAgent, const std::string& noProxy,
                                     const std::string& caFile);

  // The outcome once curl reports `code` for the transfer.
  HttpResult result(CURLcode code) const;

  HttpRequestId id() const { return id_; }
  DeliverOn deliverOn() const { return deliverOn_; }
  CURL* easy() const { return easy_; }
  HttpCompletion takeCompletion() { return std::move(completion_); }

 private:
  static size_t onBody(char* data, size_t size, size_t count, void* self);
  static size_t onHeader(char* data, size_t size, size_t count, void* self);
  // Before each request of a post curl sends (the first, one per redirect,
  // or a resend on a new connection): refuses a resend.
  static int onRequest(void* self, char* remoteIp, char* localIp, int remotePort, int localPort);
  // At the end of a response's headers of a post: why curl must not follow
  // it (a redirect that sends the body again would send it to another
  // origin, to an address it was posted to before in this request, or once
  // too often), or nothing. A redirect that turned the post into a GET is
  // followed as a GET's is.
  std::optional<HttpError> refusesRedirect();

  HttpRequestId id_;
  DeliverOn deliverOn_;
  HttpCompletion completion_;
  CURL* easy_ = nullptr;
  curl_slist* headerList_ = nullptr;
  std::string url_;
  std::string body_;  // curl reads the POST body from here
  HttpResponse response_;
  size_t maxBodyBytes_ = 0;
  bool posted_ = false;
  int headerStatus_ = 0;               // of the response whose headers are arriving
  std::vector<std::string> postedTo_;  // addresses the body was sent to
  int requestsSent_ = 0;               // by a post, redirects included, resends not
  int redirectsTaken_ = 0;
  int bodyResends_ = 0;               // redirects that sent the body again
  bool becameGet_ = false;            // a 301, 302 or 303 turned the post into a GET
  std::optional<HttpError> stopped_;  // why a callback stopped the transfer
  char errorText_[CURL_ERROR_SIZE] = {};
};

}  // namespace platform::detail

#endif  // PLATFORM_NET_INTERNAL_CURLTRANSFER_H_
