/*
 * Runs a client's curl transfers on one worker thread, fed by a list of commands. Sends, cancels
 * and session-queue tasks are posted under the mutex; the worker takes the batch, handles it in
 * order, lets curl make progress, delivers what finished and sleeps in curl's poll until a
 * deadline, socket activity or a wakeup. Active transfers and idle handles are touched by the
 * worker alone, so they need no lock. Stopping cancels what is active, drains the list and then
 * closes it to new commands.
 */
#include "platform/net/HttpClient.h"

#include <curl/curl.h>

#include <algorithm>
#include <atomic>
#include <cassert>
#include <cmath>
#include <cstdlib>
#include <deque>
#include <future>
#include <limits>
#include <map>
#include <mutex>
#include <thread>
#include <vector>

#include "platform/dispatch/MainQueue.h"
#include "platform/dispatch/Thread.h"
#include "platform/dispatch/internal/Scheduler.h"
#include "platform/net/internal/CurlTransfer.h"

namespace platform {

namespace {

constexpr size_t kIdleHandlesKept = 8;
// No deadline from curl: sleep until woken (commands and stops wake the
// poll through curl_multi_wakeup, so nothing is missed).
constexpr int kNoDeadlinePollMs = std::numeric_limits<int>::max();

void initCurlOnce() {
  static std::once_flag once;
  std::call_once(once, [] { curl_global_init(CURL_GLOBAL_DEFAULT); });
}

// Loopback never goes through a proxy, whatever the environment says.
std::string noProxyList() {
  std::string list;
  for (const char* name : {"no_proxy", "NO_PROXY"}) {
    if (const char* value = std::getenv(name); value && *value) {
      list = value;
      break;
    }
  }
  if (!list.empty()) list += ",";
  return list + "localhost,127.0.0.1,::1";
}

// The certificates OpenSSL's default verify paths would read (the WebSocket
// client trusts the same); empty for the system store.
std::string trustFile() {
  const char* file = std::getenv("SSL_CERT_FILE");
  return file ? file : "";
}

}  // namespace

// State shared by the client, its session queue and the worker thread. Each holds it by
// shared_ptr, so it lasts until the last of them lets go.
struct HttpClient::Core {
  struct Command {
    enum class Kind { Start, Cancel, CancelAll, RunTask };
    Kind kind = Kind::RunTask;
    HttpRequestId id = 0;
    HttpRequest request;
    DeliverOn deliverOn = DeliverOn::SessionQueue;
    HttpCompletion completion;
    Task task;
  };

  explicit Core(const HttpClientOptions& options)
      : userAgent(options.userAgent),
        maxBodyBytes(options.maxBodyBytes),
        noProxy(noProxyList()),
        caFile(trustFile()) {
    initCurlOnce();
    multi = curl_multi_init();
  }

  // Shared with other threads (under `mutex` unless atomic).
  std::mutex mutex;
  std::deque<Command> commands;
  bool stopping = false;
  bool accepting = true;  // false once the worker has drained for the last time
  CURLM* multi = nullptr;
  std::thread worker;
  std::atomic<std::thread::id> workerId{};
  // A plain pointer, because the queue already owns the core and a shared one back would form a
  // cycle. It is set before the worker starts, so the worker reads it without the lock.
  const Queue* queueIdentity = nullptr;
  const std::string userAgent;
  std::atomic<size_t> maxBodyBytes;
  std::atomic<uint64_t> nextId{1};
  std::atomic<uint64_t> finished{0};
  std::atomic<uint64_t> connectionsOpened{0};

  // Worker only.
  const std::string noProxy;
  const std::string caFile;
  std::map<HttpRequestId, std::unique_ptr<detail::CurlTransfer>> active;
  std::vector<CURL*> idleHandles;

  // Queues a command and wakes the worker; false once the worker is gone.
  bool post(Command command) {
    std::lock_guard lock(mutex);
    if (!accepting) return false;
    // Reported under the lock and before the push, so the worker cannot report the same work
    // finished first. A refused command is not reported at all.
    if (command.kind == Command::Kind::RunTask) detail::backgroundTaskQueued();
    if (command.kind == Command::Kind::Start) detail::requestSent();
    commands.push_back(std::move(command));
    curl_multi_wakeup(multi);
    return true;
  }

  void requestStop() {
    std::lock_guard lock(mutex);
    stopping = true;
    if (accepting) curl_multi_wakeup(multi);
  }

  bool onWorker() const { return workerId.load() == std::this_thread::get_id(); }

  // Every request sent reaches this once; it stops counting as outstanding
  // after its answer is queued or has run.
  void deliver(DeliverOn deliverOn, HttpCompletion completion, HttpResult result) {
    finished.fetch_add(1);
    struct Answered {
      ~Answered() { detail::requestAnswered(); }
    } answered;
    if (!completion) return;
    if (deliverOn == DeliverOn::MainQueue) {
      mainQueue()->async([completion = std::move(completion),
                          result = std::move(result)]() mutable { completion(std::move(result)); });
      return;
    }
    detail::CurrentQueueScope scope(queueIdentity);
    try {
      completion(std::move(result));
    } catch (...) {
      // A throwing completion must not take the worker (and every other
      // request of this client) down with it.
    }
  }

  void runTask(Task& task) {
    {
      detail::CurrentQueueScope scope(queueIdentity);
      try {
        if (task) task();
      } catch (...) {
      }
    }
    // Reached even when the task is empty or throws, so it still matches the backgroundTaskQueued
    // call in post.
    detail::backgroundTaskFinished();
  }

  CURL* takeHandle() {
    if (idleHandles.empty()) return curl_easy_init();
    CURL* easy = idleHandles.back();
    idleHandles.pop_back();
    return easy;
  }

  void recycle(CURL* easy) {
    if (idleHandles.size() < kIdleHandlesKept) {
      curl_easy_reset(easy);
      idleHandles.push_back(easy);
    } else {
      curl_easy_cleanup(easy);
    }
  }

  // Leaves the transfer in `active` for end to finish later, or answers a refusal here. The
  // completion has already moved into the transfer, so a refusal takes it back from there.
  void start(Command& command) {
    auto transfer = std::make_unique<detail::CurlTransfer>(command.id, command.deliverOn,
                                                           std::move(command.completion));
    CURL* easy = takeHandle();
    std::optional<HttpError> refused;
    if (!easy) {
      refused = makeHttpError(kHttpErrorUnknown, "cannot create a transfer");
    } else {
      refused = transfer->configure(easy, command.request, maxBodyBytes.load(), userAgent, noProxy,
                                    caFile);
      if (!refused && curl_multi_add_handle(multi, easy) != CURLM_OK) {
        refused = makeHttpError(kHttpErrorUnknown, "cannot start the transfer");
      }
    }
    if (refused) {
      if (easy) recycle(easy);
      deliver(transfer->deliverOn(), transfer->takeCompletion(), httpFailure(std::move(*refused)));
      return;
    }
    active.emplace(command.id, std::move(transfer));
  }

  // Ends an active transfer with `result` (or, without one, with what curl
  // reported as `code`).
  void end(HttpRequestId id, std::optional<HttpError> failure, CURLcode code = CURLE_OK) {
    const auto found = active.find(id);
    // A cancel can arrive after its request has ended; finding nothing here keeps the request from
    // completing twice.
    if (found == active.end()) return;
    std::unique_ptr<detail::CurlTransfer> transfer = std::move(found->second);
    active.erase(found);
    CURL* easy = transfer->easy();
    // curl wants a handle out of the multi before it is freed. The connection count and the result
    // are taken before recycle, which resets or frees the handle.
    curl_multi_remove_handle(multi, easy);
    long connects = 0;
    // A request on a reused connection reports 0; one redirected to a second server can report 2.
    if (curl_easy_getinfo(easy, CURLINFO_NUM_CONNECTS, &connects) == CURLE_OK && connects > 0) {
      connectionsOpened.fetch_add(static_cast<uint64_t>(connects));
    }
    HttpResult result = failure ? httpFailure(std::move(*failure)) : transfer->result(code);
    recycle(easy);
    deliver(transfer->deliverOn(), transfer->takeCompletion(), std::move(result));
  }

  void cancelAllActive() {
    // The ids are copied first because end erases from `active`, which would invalidate the
    // iterator of a loop over the map.
    std::vector<HttpRequestId> ids;
    for (const auto& [id, transfer] : active) ids.push_back(id);
    for (const HttpRequestId id : ids) end(id, makeHttpError(kHttpErrorCancelled));
  }

  void handle(Command& command, bool stopNow) {
    switch (command.kind) {
      case Command::Kind::Start:
        // Once stopping, a request not yet started is answered as cancelled without a transfer,
        // while tasks still run.
        if (stopNow) {
          deliver(command.deliverOn, std::move(command.completion),
                  httpFailure(makeHttpError(kHttpErrorCancelled)));
        } else {
          start(command);
        }
        break;
      case Command::Kind::Cancel: end(command.id, makeHttpError(kHttpErrorCancelled)); break;
      case Command::Kind::CancelAll: cancelAllActive(); break;
      case Command::Kind::RunTask: runTask(command.task); break;
    }
  }

  void collectFinished() {
    int left = 0;
    while (CURLMsg* message = curl_multi_info_read(multi, &left)) {
      if (message->msg != CURLMSG_DONE) continue;
      detail::CurlTransfer* transfer = nullptr;
      curl_easy_getinfo(message->easy_handle, CURLINFO_PRIVATE, &transfer);
      // end removes the handle from the multi, after which `message` is no longer valid, so the
      // result code is passed by value.
      if (transfer) end(transfer->id(), std::nullopt, message->data.result);
    }
  }

  // Until curl's next deadline (a timeout, a retry, a connection step).
  int pollTimeoutMs() {
    long curlMs = -1;
    curl_multi_timeout(multi, &curlMs);
    // A negative value means curl has no deadline. 250 stays 250, and a long beyond the int range
    // is cut to the int maximum before the cast.
    return static_cast<int>(curlMs < 0 ? kNoDeadlinePollMs
                                       : std::min<long>(curlMs, kNoDeadlinePollMs));
  }

  void run() {
    workerId.store(std::this_thread::get_id());
    for (;;) {
      std::deque<Command> batch;
      bool stopNow = false;
      {
        std::lock_guard lock(mutex);
        // Swapped out so that commands run without the lock: completions and tasks may call post,
        // which takes the same mutex. What they add waits for the next round.
        batch.swap(commands);
        stopNow = stopping;
      }
      for (auto& command : batch) handle(command, stopNow);
      if (stopNow) break;
      int running = 0;
      curl_multi_perform(multi, &running);
      collectFinished();
      // A command posted since the swap has already called curl_multi_wakeup, which makes this
      // poll return at once.
      curl_multi_poll(multi, nullptr, 0, pollTimeoutMs(), nullptr);
    }
    shutDown();
  }

  void shutDown() {
    cancelAllActive();
    // Completions and tasks may still post work; run it until none is left,
    // then refuse more.
    for (;;) {
      std::deque<Command> batch;
      {
        std::lock_guard lock(mutex);
        if (commands.empty()) {
          // Set under the same lock that found the list empty, so no command can slip in between
          // and stay unhandled. From here on post and requestStop leave `multi` alone, so it can
          // be freed.
          accepting = false;
          break;
        }
        batch.swap(commands);
      }
      for (auto& command : batch) handle(command, true);
    }
    for (CURL* easy : idleHandles) curl_easy_cleanup(easy);
    idleHandles.clear();
    curl_multi_cleanup(multi);
    multi = nullptr;
  }
};

// Presents the worker thread as a Queue by posting each task as a command. Holding the core keeps
// async and isCurrent usable after the client is destroyed.
class HttpClient::SessionQueue final : public Queue {
 public:
  SessionQueue(std::string label, std::shared_ptr<Core> core)
      : Queue(std::move(label)), core_(std::move(core)) {}

  void async(Task task) override {
    Core::Command command;
    command.kind = Core::Command::Kind::RunTask;
    command.task = std::move(task);
    core_->post(std::move(command));  // dropped once the client is gone
  }

  bool isCurrent() const override { return core_->onWorker(); }

 private:
  std::shared_ptr<Core> core_;
};

HttpClient::HttpClient(HttpClientOptions options)
    : core_(std::make_shared<Core>(options)),
      queue_(std::make_shared<SessionQueue>(options.label, core_)) {
  core_->queueIdentity = queue_.get();
  // Started last, once the queue and its identity are in place. The thread takes its own reference
  // to the core.
  core_->worker = startThread("http-worker", [core = core_] { core->run(); });
}

HttpClient::~HttpClient() {
  core_->requestStop();
  if (core_->onWorker()) {
    // Destroyed by one of its own completions: the worker finishes once that
    // completion returns, holding the core until then.
    core_->worker.detach();
  } else {
    core_->worker.join();
  }
}

HttpRequestId HttpClient::send(HttpRequest request, DeliverOn deliverOn,
                               HttpCompletion completion) {
  // The worker may complete the request before send returns, so a completion cannot count on the
  // caller having stored this id yet.
  const HttpRequestId id = core_->nextId.fetch_add(1);
  Core::Command command;
  command.kind = Core::Command::Kind::Start;
  command.id = id;
  command.request = std::move(request);
  command.deliverOn = deliverOn;
  command.completion = std::move(completion);
  core_->post(std::move(command));
  return id;
}

void HttpClient::cancel(HttpRequestId id) {
  Core::Command command;
  command.kind = Core::Command::Kind::Cancel;
  command.id = id;
  core_->post(std::move(command));
}

void HttpClient::cancelAll() {
  Core::Command command;
  command.kind = Core::Command::Kind::CancelAll;
  core_->post(std::move(command));
}

HttpResult HttpClient::fetchSync(HttpRequest request, double timeoutSeconds) {
  assert(!isMainThread() && "fetchSync blocks: never call it on the main queue");
  // The completion would have to run on this very thread, which would be blocked waiting for it.
  if (queue_->isCurrent()) {
    return httpFailure(
        makeHttpError(kHttpErrorUnknown, "fetchSync called on the client's own session queue"));
  }
  auto promise = std::make_shared<std::promise<HttpResult>>();
  auto future = promise->get_future();
  const HttpRequestId id =
      send(std::move(request), DeliverOn::SessionQueue,
           [promise](HttpResult result) { promise->set_value(std::move(result)); });
  // A day stands for "no limit"; NaN and negatives for none at all.
  const double seconds = std::isfinite(timeoutSeconds) ? std::clamp(timeoutSeconds, 0.0, 86400.0)
                                                       : (timeoutSeconds > 0 ? 86400.0 : 0.0);
  // For example, 1.5 stays 1.5, 1e6 becomes 86400 and -3 becomes 0; NaN fails the "> 0" test and
  // also becomes 0.
  const auto limit = std::chrono::duration<double>(seconds);
  if (future.wait_for(limit) == std::future_status::ready) return future.get();
  // The cancel is queued behind the start, so the second get waits for whichever ending comes
  // first. An answer that beat the cancel is still returned; only a cancellation is turned into a
  // timeout.
  cancel(id);
  HttpResult result = future.get();
  if (!result.has_value() && result.error().code == kHttpErrorCancelled) {
    return httpFailure(makeHttpError(kHttpErrorTimedOut, "no answer in time"));
  }
  return result;
}

QueueRef HttpClient::sessionQueue() const {
  return queue_;
}

// The worker reads the limit when it starts a transfer, so a change applies to requests started
// after it.
void HttpClient::setMaxBodyBytes(size_t bytes) {
  core_->maxBodyBytes.store(bytes);
}
size_t HttpClient::maxBodyBytes() const {
  return core_->maxBodyBytes.load();
}

HttpClientStats HttpClient::stats() const {
  return HttpClientStats{core_->finished.load(), core_->connectionsOpened.load()};
}

}  // namespace platform
