#include "platform/net/internal/CurlTransfer.h"

#include <algorithm>
#include <cctype>
#include <cmath>
#include <cstdlib>
#include <cstring>
#include <optional>
#include <string>

#include "platform/net/internal/CurlErrors.h"

namespace platform::detail {

namespace {

constexpr long kMaxRedirects = 16;
// A posted request sends its body again on each 307 or 308: it follows
// only a few of those. Once a 301, 302 or 303 has turned it into a GET it
// follows redirects as a GET does.
constexpr long kMaxRedirectsWithBody = 3;

bool isToken(std::string_view name) {
  return !name.empty() && std::all_of(name.begin(), name.end(), [](char c) {
    return std::isalnum(static_cast<unsigned char>(c)) ||
           std::strchr("!#$%&'*+-.^_`|~", c) != nullptr;
  });
}

std::string oneLine(std::string value) {
  std::replace_if(
      value.begin(), value.end(), [](char c) { return c == '\r' || c == '\n' || c == '\0'; }, ' ');
  return value;
}

bool isBlank(const std::string& value) {
  return std::all_of(value.begin(), value.end(), [](char c) { return c == ' ' || c == '\t'; });
}

std::string_view trim(std::string_view text) {
  while (!text.empty() && (text.front() == ' ' || text.front() == '\t')) text.remove_prefix(1);
  while (!text.empty() && (text.back() == ' ' || text.back() == '\t' || text.back() == '\r' ||
                           text.back() == '\n')) {
    text.remove_suffix(1);
  }
  return text;
}

}  // namespace

const char* redirectProtocolsFor(std::string_view url) {
  constexpr std::string_view kSecure = "https:";
  const bool secure = url.size() >= kSecure.size() &&
                      std::equal(kSecure.begin(), kSecure.end(), url.begin(), [](char a, char b) {
                        return a == std::tolower(static_cast<unsigned char>(b));
                      });
  // An https request never continues in the clear.
  return secure ? "https" : "http,https";
}

namespace {

struct Origin {
  std::string scheme, host, port;
  bool operator==(const Origin&) const = default;
};

std::string lowered(const char* text) {
  std::string out(text ? text : "");
  std::transform(out.begin(), out.end(), out.begin(),
                 [](unsigned char c) { return static_cast<char>(std::tolower(c)); });
  return out;
}

// The origin of `url`, resolved against `base` when relative.
std::optional<Origin> originOf(const std::string& url, const std::string& base = {}) {
  CURLU* handle = curl_url();
  if (!handle) return std::nullopt;
  std::optional<Origin> origin;
  const bool parsed =
      (base.empty() || curl_url_set(handle, CURLUPART_URL, base.c_str(), 0) == CURLUE_OK) &&
      curl_url_set(handle, CURLUPART_URL, url.c_str(), 0) == CURLUE_OK;
  char* parts[3] = {nullptr, nullptr, nullptr};
  if (parsed && curl_url_get(handle, CURLUPART_SCHEME, &parts[0], 0) == CURLUE_OK &&
      curl_url_get(handle, CURLUPART_HOST, &parts[1], 0) == CURLUE_OK &&
      curl_url_get(handle, CURLUPART_PORT, &parts[2], CURLU_DEFAULT_PORT) == CURLUE_OK) {
    origin = Origin{lowered(parts[0]), lowered(parts[1]), lowered(parts[2])};
  }
  for (char* part : parts) curl_free(part);
  curl_url_cleanup(handle);
  return origin;
}

// `url` resolved against `base` (when relative), without its fragment.
std::optional<std::string> resolvedUrl(const std::string& url, const std::string& base) {
  CURLU* handle = curl_url();
  if (!handle) return std::nullopt;
  std::optional<std::string> resolved;
  char* text = nullptr;
  if ((base.empty() || curl_url_set(handle, CURLUPART_URL, base.c_str(), 0) == CURLUE_OK) &&
      curl_url_set(handle, CURLUPART_URL, url.c_str(), 0) == CURLUE_OK &&
      curl_url_set(handle, CURLUPART_FRAGMENT, nullptr, 0) == CURLUE_OK &&
      curl_url_get(handle, CURLUPART_URL, &text, 0) == CURLUE_OK) {
    resolved = text;
  }
  curl_free(text);
  curl_url_cleanup(handle);
  return resolved;
}

bool isRedirect(int status) {
  return status >= 300 && status <= 399 && status != 304;
}

}  // namespace

bool isSameOrigin(const std::string& original, const std::string& current,
                  const std::string& location) {
  const auto from = originOf(original);
  const auto to = originOf(location, current);
  return from && to && *from == *to;
}

CurlTransfer::CurlTransfer(HttpRequestId id, DeliverOn deliverOn, HttpCompletion completion)
    : id_(id), deliverOn_(deliverOn), completion_(std::move(completion)) {}

CurlTransfer::~CurlTransfer() {
  if (headerList_) curl_slist_free_all(headerList_);
}

std::optional<HttpError> CurlTransfer::configure(CURL* easy, const HttpRequest& request,
                                                 size_t maxBodyBytes, const std::string& userAgent,
                                                 const std::string& noProxy,
                                                 const std::string& caFile) {
  easy_ = easy;
  maxBodyBytes_ = maxBodyBytes;
  url_ = request.fullUrl();
  if (url_.empty()) return makeHttpError(kHttpErrorBadURL, "empty URL");

  const double seconds = std::isfinite(request.timeoutSeconds) && request.timeoutSeconds > 0
                             ? request.timeoutSeconds
                             : HttpRequest::kDefaultTimeoutSeconds;
  // A whole-request deadline: a server that trickles bytes cannot hold the
  // request open past it. At least a millisecond (0 would mean "none").
  const long deadlineMs = std::max(1L, std::lround(std::min(seconds, 86400.0) * 1000.0));

  for (const auto& [name, value] : request.headers) {
    if (!isToken(name)) continue;
    const std::string line = oneLine(value);
    // "Name;" is curl's spelling for a header sent with an empty value
    // ("Name:" alone would remove it).
    const std::string entry = isBlank(line) ? name + ";" : name + ": " + line;
    headerList_ = curl_slist_append(headerList_, entry.c_str());
  }
  if (!request.contentType.empty() && !headerValue(request.headers, "Content-Type")) {
    headerList_ =
        curl_slist_append(headerList_, ("Content-Type: " + oneLine(request.contentType)).c_str());
  }
  if (request.cachePolicy == CachePolicy::ReloadIgnoringCache &&
      !headerValue(request.headers, "Cache-Control")) {
    headerList_ = curl_slist_append(headerList_, "Cache-Control: no-cache");
  }
  // No "Expect: 100-continue" round trip before larger bodies.
  if (!headerValue(request.headers, "Expect"))
    headerList_ = curl_slist_append(headerList_, "Expect:");

  curl_easy_setopt(easy, CURLOPT_URL, url_.c_str());
  curl_easy_setopt(easy, CURLOPT_PROTOCOLS_STR, "http,https");
  curl_easy_setopt(easy, CURLOPT_REDIR_PROTOCOLS_STR, redirectProtocolsFor(url_));
  curl_easy_setopt(easy, CURLOPT_FOLLOWLOCATION, 1L);
  curl_easy_setopt(easy, CURLOPT_MAXREDIRS, kMaxRedirects);
  curl_easy_setopt(easy, CURLOPT_NOSIGNAL, 1L);
  curl_easy_setopt(easy, CURLOPT_TIMEOUT_MS, deadlineMs);
  curl_easy_setopt(easy, CURLOPT_TCP_KEEPALIVE, 1L);
  curl_easy_setopt(easy, CURLOPT_ACCEPT_ENCODING, "");
  curl_easy_setopt(easy, CURLOPT_SSL_VERIFYPEER, 1L);
  curl_easy_setopt(easy, CURLOPT_SSL_VERIFYHOST, 2L);
  if (!caFile.empty()) curl_easy_setopt(easy, CURLOPT_CAINFO, caFile.c_str());
  curl_easy_setopt(easy, CURLOPT_NOPROXY, noProxy.c_str());
  curl_easy_setopt(easy, CURLOPT_MAXFILESIZE_LARGE, static_cast<curl_off_t>(maxBodyBytes));
  curl_easy_setopt(easy, CURLOPT_ERRORBUFFER, errorText_);
  curl_easy_setopt(easy, CURLOPT_PRIVATE, this);
  curl_easy_setopt(easy, CURLOPT_WRITEFUNCTION, &CurlTransfer::onBody);
  curl_easy_setopt(easy, CURLOPT_WRITEDATA, this);
  curl_easy_setopt(easy, CURLOPT_HEADERFUNCTION, &CurlTransfer::onHeader);
  curl_easy_setopt(easy, CURLOPT_HEADERDATA, this);
  if (headerList_) curl_easy_setopt(easy, CURLOPT_HTTPHEADER, headerList_);
  if (!request.referer.empty() && !headerValue(request.headers, "Referer")) {
    curl_easy_setopt(easy, CURLOPT_REFERER, oneLine(request.referer).c_str());
  }
  if (!userAgent.empty()) curl_easy_setopt(easy, CURLOPT_USERAGENT, userAgent.c_str());

  if (request.method == HttpMethod::Post) {
    posted_ = true;
    body_ = request.body;
    curl_easy_setopt(easy, CURLOPT_POST, 1L);
    curl_easy_setopt(easy, CURLOPT_POSTFIELDSIZE_LARGE, static_cast<curl_off_t>(body_.size()));
    curl_easy_setopt(easy, CURLOPT_POSTFIELDS, body_.data());
    // curl re-sends a request on a new connection when a reused one turns
    // out dead without an answer. A post (an order, a claim, a payment) is
    // sent at most once: it may go on a kept connection, but curl asks
    // before each request it sends (onRequest), and a second one that no
    // redirect asked for is refused while the body goes with it: a dead
    // connection is a failure for the caller, not a second order. A hop
    // that a redirect turned into a GET is sent again, as any GET is.
    curl_easy_setopt(easy, CURLOPT_PREREQFUNCTION, &CurlTransfer::onRequest);
    curl_easy_setopt(easy, CURLOPT_PREREQDATA, this);
    // Servers close a kept connection once it has been idle a while (five
    // seconds and up); one closing just as a post goes out would fail the
    // post. A post takes a kept connection only while it has been idle
    // under two seconds; an older one is closed and a fresh one made.
    curl_easy_setopt(easy, CURLOPT_MAXAGE_CONN, 1L);
  } else {
    curl_easy_setopt(easy, CURLOPT_HTTPGET, 1L);
  }
  return std::nullopt;
}

HttpResult CurlTransfer::result(CURLcode code) const {
  if (code != CURLE_OK && stopped_) return httpFailure(*stopped_);
  if (code != CURLE_OK) {
    long osErrno = 0;
    curl_easy_getinfo(easy_, CURLINFO_OS_ERRNO, &osErrno);
    return httpFailure(httpErrorFromCurl(code, osErrno, errorText_));
  }
  HttpResponse response = response_;
  long status = 0;
  curl_easy_getinfo(easy_, CURLINFO_RESPONSE_CODE, &status);
  response.status = static_cast<int>(status);
  char* effectiveUrl = nullptr;
  curl_easy_getinfo(easy_, CURLINFO_EFFECTIVE_URL, &effectiveUrl);
  response.url = effectiveUrl ? effectiveUrl : url_;
  return response;
}

size_t CurlTransfer::onBody(char* data, size_t size, size_t count, void* self) {
  auto* transfer = static_cast<CurlTransfer*>(self);
  const size_t bytes = size * count;
  if (transfer->response_.body.size() + bytes > transfer->maxBodyBytes_) {
    transfer->stopped_ =
        makeHttpError(kHttpErrorDataLengthExceedsMaximum,
                      "body over " + std::to_string(transfer->maxBodyBytes_) + " bytes");
    return 0;  // curl stops with CURLE_WRITE_ERROR
  }
  transfer->response_.body.append(data, bytes);
  return bytes;
}

size_t CurlTransfer::onHeader(char* data, size_t size, size_t count, void* self) {
  auto* transfer = static_cast<CurlTransfer*>(self);
  const size_t bytes = size * count;
  const std::string_view line(data, bytes);
  auto& headers = transfer->response_.headers;
  if (line.rfind("HTTP/", 0) == 0) {
    // A new status line (after a redirect or a 100 Continue): only the final
    // response's headers count.
    headers.clear();
    const size_t space = line.find(' ');
    transfer->headerStatus_ = space == std::string_view::npos
                                  ? 0
                                  : std::atoi(std::string(line.substr(space + 1, 3)).c_str());
  } else if (trim(line).empty()) {
    // The headers' end: curl would now follow a redirect.
    if (auto refused = transfer->refusesRedirect()) {
      transfer->stopped_ = std::move(refused);
      return 0;  // curl stops with CURLE_WRITE_ERROR
    }
  } else if (!line.empty() && (line.front() == ' ' || line.front() == '\t')) {
    if (!headers.empty()) {
      const std::string_view more = trim(line);
      if (!more.empty()) headers.back().second.append(" ").append(more);
    }
  } else if (const size_t colon = line.find(':'); colon != std::string_view::npos) {
    headers.emplace_back(std::string(trim(line.substr(0, colon))),
                         std::string(trim(line.substr(colon + 1))));
  }
  return bytes;
}

std::optional<HttpError> CurlTransfer::refusesRedirect() {
  if (!posted_ || !isRedirect(headerStatus_)) return std::nullopt;
  const auto location = headerValue(response_.headers, "Location");
  if (!location) return std::nullopt;  // nothing to follow
  ++redirectsTaken_;
  // 301, 302 and 303 turn a post into a GET without its body (curl's
  // default), which follows redirects as any GET does. Every other redirect
  // of a post sends the body again: it stays on its origin, never goes back
  // to an address it was posted to, and is taken only a few times.
  if (becameGet_) return std::nullopt;
  if (headerStatus_ == 301 || headerStatus_ == 302 || headerStatus_ == 303) {
    becameGet_ = true;
    return std::nullopt;
  }
  const auto refusal = [&](int code, const std::string& why) {
    return makeHttpError(code, why + " (HTTP " + std::to_string(headerStatus_) + ")");
  };
  char* effective = nullptr;
  curl_easy_getinfo(easy_, CURLINFO_EFFECTIVE_URL, &effective);
  const std::string current = effective ? effective : url_;
  if (!isSameOrigin(url_, current, *location))
    return refusal(kHttpErrorBadServerResponse,
                   "redirected to another origin; the posted body is not sent there");
  // A loop ends at its first turn, before the body is sent again.
  if (const auto here = resolvedUrl(current, {});
      here && std::find(postedTo_.begin(), postedTo_.end(), *here) == postedTo_.end()) {
    postedTo_.push_back(*here);
  }
  if (const auto next = resolvedUrl(*location, current);
      next && std::find(postedTo_.begin(), postedTo_.end(), *next) != postedTo_.end()) {
    return refusal(kHttpErrorHTTPTooManyRedirects,
                   "redirected back to an address the body was already posted to");
  }
  if (++bodyResends_ > kMaxRedirectsWithBody)
    return refusal(kHttpErrorHTTPTooManyRedirects, "redirected too often with the posted body");
  return std::nullopt;
}

int CurlTransfer::onRequest(void* self, char*, char*, int, int) {
  auto* transfer = static_cast<CurlTransfer*>(self);
  // The first request, and one after each redirect taken, are expected;
  // any other is curl sending the request again after its connection died
  // unanswered, which only a hop turned into a GET may do.
  if (transfer->requestsSent_ <= transfer->redirectsTaken_) {
    ++transfer->requestsSent_;
    return CURL_PREREQFUNC_OK;
  }
  if (transfer->becameGet_) return CURL_PREREQFUNC_OK;
  transfer->stopped_ =
      makeHttpError(kHttpErrorNetworkConnectionLost,
                    "the connection closed before an answer; the post is not sent again");
  return CURL_PREREQFUNC_ABORT;  // curl stops with CURLE_ABORTED_BY_CALLBACK
}

}  // namespace platform::detail
