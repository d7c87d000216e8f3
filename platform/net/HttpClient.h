#ifndef PLATFORM_NET_HTTPCLIENT_H_
#define PLATFORM_NET_HTTPCLIENT_H_
// The HTTP client. Each client owns one worker thread running its transfers;
// that thread is the client's session queue. Connections are kept and
// reused between requests to the same server; a GET whose kept connection
// dies before an answer is sent again on a fresh one. A POST is sent at
// most once: when its kept connection dies before an answer it fails with
// kHttpErrorNetworkConnectionLost rather than being sent again (see
// CurlTransfer.cpp). Redirects are followed (at most 16), never from https
// to http. A POST's body follows a 307 or 308 at most three times, never to
// another origin nor back to an address it was posted to; a 301, 302 or 303
// turns the POST into a GET, followed from there as any GET.
//
// Every request completes exactly once: with a response (any HTTP status),
// a transport failure (HttpError codes), or kHttpErrorCancelled when it is
// cancelled or the client is destroyed first. Whether the receiver still
// cares is the receiver's business (bind it weakly).
#include <cstddef>
#include <cstdint>
#include <functional>
#include <memory>
#include <string>

#include "platform/dispatch/Queue.h"
#include "platform/net/HttpRequest.h"
#include "platform/net/HttpResponse.h"

namespace platform {

// Where a completion runs.
enum class DeliverOn { SessionQueue, MainQueue };

using HttpCompletion = std::function<void(HttpResult)>;
using HttpRequestId = uint64_t;

struct HttpClientStats {
  uint64_t requestsFinished = 0;
  // New connections made; stays near the number of servers while requests
  // reuse their connections.
  uint64_t connectionsOpened = 0;
};

struct HttpClientOptions {
  static constexpr size_t kDefaultMaxBodyBytes = 16u * 1024u * 1024u;

  std::string label = "http.session";  // the session queue's label
  // A response body larger than this fails with
  // kHttpErrorDataLengthExceedsMaximum.
  size_t maxBodyBytes = kDefaultMaxBodyBytes;
  // Sent as User-Agent unless a request sets one; none when empty.
  std::string userAgent;
};

class HttpClient {
 public:
  explicit HttpClient(HttpClientOptions options = {});
  // Cancels what is outstanding (each completes with kHttpErrorCancelled,
  // those for the session queue before this returns) and joins the worker.
  // Called from one of its own session-queue completions it cannot join and
  // lets the worker finish on its own.
  ~HttpClient();
  HttpClient(const HttpClient&) = delete;
  HttpClient& operator=(const HttpClient&) = delete;

  // Starts the request; any thread may call it.
  HttpRequestId send(HttpRequest request, DeliverOn deliverOn, HttpCompletion completion);
  // Completes the request with kHttpErrorCancelled unless it already ended.
  void cancel(HttpRequestId id);
  void cancelAll();

  // Blocks the calling thread until the request completes, at most
  // `timeoutSeconds` of real time (then kHttpErrorTimedOut). Never call it
  // on the main thread (debug builds assert) nor on this client's session
  // queue (it answers an error at once instead of deadlocking).
  HttpResult fetchSync(HttpRequest request, double timeoutSeconds);

  // The worker thread as a queue: tasks run between transfers, in order.
  // Tasks sent after the client is gone are dropped.
  QueueRef sessionQueue() const;

  void setMaxBodyBytes(size_t bytes);
  size_t maxBodyBytes() const;
  HttpClientStats stats() const;

 private:
  struct Core;
  class SessionQueue;
  std::shared_ptr<Core> core_;
  std::shared_ptr<SessionQueue> queue_;
};

}  // namespace platform

#endif  // PLATFORM_NET_HTTPCLIENT_H_
