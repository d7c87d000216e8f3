/*
 * Runs a small HTTP server on the loopback address whose replies come from hooks, built-in routes
 * and a scenario, with each answered request noted in a journal. One I/O thread polls the listener
 * and the waiting connections; once a request is whole, its connection moves to a worker thread,
 * which picks the reply and writes it with blocking calls. The connection then goes back to the
 * I/O thread, is parked or is closed. Connections change hands as unique_ptr under lifeMutex, so
 * one thread at a time owns each. start() and stop() bracket all of this and may be repeated.
 */
#include "devserver/lib/HttpStandIn.h"

// Asio's headers use atomic_thread_fence, which GCC flags under
// ThreadSanitizer; only its blocking socket calls are used here.
#if defined(__GNUC__) && !defined(__clang__)
#pragma GCC diagnostic push
#pragma GCC diagnostic ignored "-Wtsan"
#endif
#include <boost/asio/ip/tcp.hpp>
#include <boost/asio/write.hpp>
#include <boost/beast/core/flat_buffer.hpp>
#include <boost/beast/http.hpp>
#if defined(__GNUC__) && !defined(__clang__)
#pragma GCC diagnostic pop
#endif

#include <poll.h>
#include <sys/eventfd.h>
#include <sys/socket.h>
#include <unistd.h>

#include <algorithm>
#include <atomic>
#include <cctype>
#include <cerrno>
#include <chrono>
#include <condition_variable>
#include <deque>
#include <map>
#include <mutex>
#include <thread>

#include "devserver/lib/Journal.h"
#include "devserver/lib/TextMatch.h"

namespace devserver {

namespace asio = boost::asio;
namespace beast = boost::beast;
namespace http = beast::http;
using tcp = asio::ip::tcp;

namespace {

// A body over 64 MiB is answered with 413; a header block over 64 KiB counts as malformed and the
// connection is closed without a reply.
constexpr size_t kBodyLimit = 64u * 1024u * 1024u;
constexpr uint32_t kHeaderLimit = 64u * 1024u;
constexpr size_t kDefaultPartialBodyBytes = 1024;
constexpr size_t kListenBacklog = 128;

struct BuiltInRoute {
  std::string method;
  std::string path;
  HttpStandIn::Handler handler;

  // An empty method or "*" takes every method; otherwise the comparison is exact, case included.
  bool takes(const JournalEntry& request) const {
    return (method.empty() || method == "*" || method == request.method) &&
           pathMatches(path, request.path);
  }
};

// "/a?x=1&x=2" gives the path "/a" and two query fields named x; target keeps the whole text.
// Repeated headers stay separate entries, in the order they arrived.
JournalEntry entryFrom(const std::string& server, const http::request<http::string_body>& request) {
  JournalEntry entry;
  entry.time = platform::wallNow();
  entry.server = server;
  entry.method = std::string(request.method_string());
  entry.target = std::string(request.target());
  const size_t question = entry.target.find('?');
  entry.path = entry.target.substr(0, question);
  if (question != std::string::npos)
    entry.query = decodeFormText(entry.target.substr(question + 1));
  for (const auto& field : request) {
    entry.headers.emplace_back(std::string(field.name_string()), std::string(field.value()));
  }
  entry.body = request.body();
  // A prefix test, because the header may go on with parameters such as "; charset=utf-8".
  if (startsWithIgnoringCase(entry.header("Content-Type").value_or(""),
                             "application/x-www-form-urlencoded")) {
    entry.form = decodeFormText(entry.body);
  }
  return entry;
}

bool hasHeader(const FieldList& headers, std::string_view name) {
  return fieldValueIgnoringCase(headers, name).has_value();
}

std::string reasonFor(int status) {
  return std::string(http::obsolete_reason(http::int_to_status(static_cast<unsigned>(status))));
}

}  // namespace

// Everything the threads share. The I/O thread and the workers each hold a shared_ptr to it, so it
// lives at least as long as they run. hooksMutex guards the hooks, lifeMutex the rest of the
// changing state.
struct HttpStandIn::State {
  State(std::string name, std::shared_ptr<Scenario> scenario, std::shared_ptr<Journal> journal,
        uint16_t port)
      : name(std::move(name)),
        scenario(std::move(scenario)),
        journal(std::move(journal)),
        requestedPort(port) {}

  using SteadyClock = std::chrono::steady_clock;

  // One client connection. While it waits for a request it belongs to the
  // I/O thread; with a whole request read, to one worker.
  struct Connection {
    uint64_t id = 0;
    std::unique_ptr<tcp::socket> socket;
    // Bytes that arrived after the current request stay here for the next one, so the buffer
    // outlives the parser.
    beast::flat_buffer buffer;
    // A Beast parser reads a single message, so expectRequest() makes a new one for each request.
    std::unique_ptr<http::request_parser<http::string_body>> parser;
    // Set when the wait for a request begins and not renewed as bytes arrive, so the read limit
    // covers the whole request and a slow sender cannot stretch it byte by byte.
    SteadyClock::time_point waitingSince{};
    // Set when the body limit was hit. The parser then holds no whole request, and serve() must
    // answer without looking at it.
    bool tooLarge = false;
    // The reply chosen for the request, kept while its gate holds it.
    std::optional<Reply> gatedReply;

    int fd() const { return socket->native_handle(); }
    void expectRequest() {
      parser = std::make_unique<http::request_parser<http::string_body>>();
      parser->body_limit(kBodyLimit);
      parser->header_limit(kHeaderLimit);
      waitingSince = SteadyClock::now();
    }
  };
  using ConnectionPtr = std::unique_ptr<Connection>;
  enum class Parsed { NeedMore, Ready, TooLarge, Bad };
  // What the worker does with the connection after serve(): Hold parks it until stop(), Gated
  // until its reply's gate opens.
  enum class Served { KeepAlive, Close, Hold, Gated };

  const std::string name;
  const std::shared_ptr<Scenario> scenario;
  const std::shared_ptr<Journal> journal;
  const uint16_t requestedPort;

  // Hooks.
  std::mutex hooksMutex;
  Inspector inspector;
  // Within each list the routes are tried in the order they were added.
  std::vector<BuiltInRoute> routesBefore;
  std::vector<BuiltInRoute> routesAfter;

  // Life, under lifeMutex: the listener, the workers, the connections handed
  // between the I/O thread and the workers, and the stop signal that wakes
  // delayed, trickled and "never" replies.
  std::mutex lifeMutex;
  // Wakes pause(), while workReady wakes idle workers. Both wait on lifeMutex and check `stopping`
  // there, so a stop that comes just before the wait is not missed.
  std::condition_variable stopped;
  std::condition_variable workReady;
  HttpStandInLimits limits;
  bool stopping = false;
  bool running = false;
  // Atomic because port() reads it without lifeMutex. It is 0 before the first start and keeps the
  // last port after a stop.
  std::atomic<uint16_t> boundPort{0};
  std::shared_ptr<asio::io_context> context;
  int wakeFd = -1;
  std::thread ioThread;
  std::vector<std::thread> workers;
  // Workers inside the wait for work. dispatchLocked() reads it to decide whether to add a thread.
  size_t idleWorkers = 0;
  std::deque<ConnectionPtr> ready;          // read, waiting for a worker
  std::deque<ConnectionPtr> returned;       // answered and kept alive, back to the I/O thread
  std::map<uint64_t, int> busyFds;          // at a worker: shut down by stop()
  std::map<uint64_t, ConnectionPtr> held;   // "never" replies, until stop
  std::map<uint64_t, ConnectionPtr> gated;  // replies behind a gate, until it opens or stop
  // Counts waiting, queued, busy, held and gated connections alike, so parked replies also use up
  // limits.maxConnections.
  size_t openConnections = 0;
  // Starts at 1, since ioLoop() uses 0 for descriptors that are no connection. stop() does not
  // reset it, so a gate that opens after a restart cannot release a newer connection by an old
  // number.
  uint64_t nextConnection = 1;

  // Waits for `seconds`; false when the server stops first.
  bool pause(double seconds) {
    // wait_for() returns the value of `stopping`, hence the negation. The mutex is released while
    // waiting, so delayed replies do not hold up other threads.
    std::unique_lock lock(lifeMutex);
    return !stopped.wait_for(lock, std::chrono::duration<double>(seconds),
                             [this] { return stopping; });
  }

  // Adds one to the eventfd counter, which makes the descriptor readable and ends the poll.
  // Several wake-ups before the next read merge into one. Both callers hold lifeMutex, which keeps
  // stop() from closing the descriptor meanwhile.
  void wakeIoThread() const {
    const uint64_t one = 1;
    [[maybe_unused]] const auto written = ::write(wakeFd, &one, sizeof one);
  }

  // The first source with a reply wins: inspector, routes before the scenario, scenario, routes
  // after it, then a 404. A route handler that returns nothing passes the request on to the next
  // source.
  Reply answer(JournalEntry& entry) {
    Inspector inspect;
    std::vector<BuiltInRoute> before;
    std::vector<BuiltInRoute> after;
    {
      // The hooks are copied so that they run without the mutex. A handler can therefore add
      // routes without deadlock; they count from the next request on.
      std::lock_guard lock(hooksMutex);
      inspect = inspector;
      before = routesBefore;
      after = routesAfter;
    }
    std::optional<Reply> reply;
    if (inspect) reply = inspect(entry);
    // Recorded after the inspector but before any route or the scenario, so a request whose route
    // handler throws is still in the journal, and so is one the inspector answered itself.
    journal->record(entry);
    if (reply) return *reply;
    for (const auto& route : before) {
      if (route.takes(entry)) {
        if (auto routed = route.handler(entry)) return *routed;
      }
    }
    if (auto scripted = scenario->replyFor(entry)) return *scripted;
    for (const auto& route : after) {
      if (route.takes(entry)) {
        if (auto routed = route.handler(entry)) return *routed;
      }
    }
    return Reply::text("no route for " + entry.method + " " + entry.path, 404);
  }

  // An exception that left a worker's thread function would end the process, so one thrown while
  // choosing the reply becomes a 500 instead.
  Reply answerSafely(JournalEntry& entry) {
    try {
      return answer(entry);
    } catch (const std::exception& error) {
      return Reply::text(std::string("stand-in handler failed: ") + error.what(), 500);
    } catch (...) {
      return Reply::text("stand-in handler failed", 500);
    }
  }

  // ---- I/O thread: accepts, reads requests without blocking, times out
  // half-sent ones, and hands whole requests to the workers.

  void ioLoop(const std::shared_ptr<State>& self, std::unique_ptr<tcp::acceptor> acceptor) {
    // Local to the I/O thread, so it needs no lock. A connection is in this map only while its
    // request is incomplete.
    std::map<uint64_t, ConnectionPtr> waiting;
    std::vector<pollfd> polled;
    std::vector<uint64_t> polledIds;
    for (;;) {
      bool accepting = false;
      SteadyClock::duration readTimeout{};
      std::deque<ConnectionPtr> answered;
      {
        std::lock_guard lock(lifeMutex);
        if (stopping) break;
        // Taken over in one swap, so the parsing below runs without the lock.
        answered.swap(returned);
        // At the limit the listener is left out of the poll. A client waiting there would
        // otherwise make each poll return at once and keep the thread spinning.
        accepting = openConnections < limits.maxConnections;
        readTimeout = std::chrono::duration_cast<SteadyClock::duration>(
            std::chrono::duration<double>(limits.readTimeoutSeconds));
      }
      // Bytes already in a connection's buffer are no longer in the socket, so poll() would not
      // report them; they have to be parsed here.
      for (auto& connection : answered) {
        connection->expectRequest();
        const auto [it, added] = waiting.emplace(connection->id, std::move(connection));
        // A kept-alive client may have sent its next request already.
        if (it->second->buffer.size() > 0) advance(self, waiting, it);
      }

      // polled and polledIds run in parallel. Entry 0 is the wake-up descriptor, the listener
      // follows with the id 0, and the connections carry their own ids.
      polled.assign({pollfd{wakeFd, POLLIN, 0}});
      polledIds.assign({0});
      if (accepting) {
        polled.push_back(pollfd{acceptor->native_handle(), POLLIN, 0});
        polledIds.push_back(0);
      }
      // The wait lasts one second at most. A worker that closes a connection does not wake this
      // thread, so this bounds how late the freed place is noticed.
      auto soonest = SteadyClock::now() + std::chrono::seconds(1);
      for (const auto& [id, connection] : waiting) {
        polled.push_back(pollfd{connection->fd(), POLLIN, 0});
        polledIds.push_back(id);
        soonest = std::min(soonest, connection->waitingSince + readTimeout);
      }
      // Rounded up: with 0.4 ms left, rounding down would give 0 and poll in a busy loop until the
      // deadline. A deadline already past gives a negative count, which poll() would take as no
      // limit, hence the 0.
      const auto waitMs =
          std::chrono::ceil<std::chrono::milliseconds>(soonest - SteadyClock::now());
      ::poll(polled.data(), polled.size(), static_cast<int>(std::max<int64_t>(waitMs.count(), 0)));

      if (polled[0].revents != 0) {
        uint64_t count = 0;
        // Reading resets the counter; left unread, the descriptor would stay readable and each
        // poll would return immediately.
        [[maybe_unused]] const auto drained = ::read(wakeFd, &count, sizeof count);
      }
      for (size_t i = 1; i < polled.size(); ++i) {
        if (polled[i].revents == 0) continue;
        if (polledIds[i] == 0) {
          acceptWaiting(*acceptor, waiting);
          continue;
        }
        const auto found = waiting.find(polledIds[i]);
        if (found == waiting.end()) continue;
        if (!receive(*found->second)) {
          closeWaiting(waiting, found);
          continue;
        }
        advance(self, waiting, found);
      }
      // Half-sent requests (and idle kept-alive connections) have a limit.
      const auto now = SteadyClock::now();
      // Each branch sets `it` itself, because advance() and closeWaiting() may erase the entry and
      // return the one after it.
      for (auto it = waiting.begin(); it != waiting.end();) {
        if (now - it->second->waitingSince < readTimeout) {
          ++it;
          continue;
        }
        // A request that arrived since the poll is served, not cut off.
        const size_t held = it->second->buffer.size();
        // receive() also returns true when there was nothing to read, so only a grown buffer shows
        // that bytes arrived.
        if (receive(*it->second) && it->second->buffer.size() > held) {
          it = advance(self, waiting, it);
          continue;
        }
        it = closeWaiting(waiting, it);
      }
    }
    // Reached once `stopping` is set. Only connections still waiting for a request are closed
    // here; stop() deals with the others.
    for (auto it = waiting.begin(); it != waiting.end();) it = closeWaiting(waiting, it);
    boost::system::error_code ignored;
    acceptor->close(ignored);
  }

  // Accepts until the queue is empty or the limit is reached. Only this thread raises
  // openConnections, so the count can only fall between the check and the increment, and the limit
  // holds. Clients beyond it wait in the kernel's listen queue.
  void acceptWaiting(tcp::acceptor& acceptor, std::map<uint64_t, ConnectionPtr>& waiting) {
    for (;;) {
      {
        std::lock_guard lock(lifeMutex);
        if (openConnections >= limits.maxConnections) return;
      }
      auto connection = std::make_unique<Connection>();
      connection->socket = std::make_unique<tcp::socket>(*context);
      boost::system::error_code error;
      acceptor.accept(*connection->socket, error);
      if (error) return;  // none left for now, or an aborted handshake
      std::lock_guard lock(lifeMutex);
      ++openConnections;
      connection->id = nextConnection++;
      connection->expectRequest();
      waiting[connection->id] = std::move(connection);
    }
  }

  // Reads what has arrived; false when the client has gone.
  static bool receive(Connection& connection) {
    auto space = connection.buffer.prepare(64 * 1024);
    // MSG_DONTWAIT applies to this one call. The socket itself stays blocking, as the workers'
    // writes expect.
    const ssize_t got = ::recv(connection.fd(), space.data(), space.size(), MSG_DONTWAIT);
    // An empty socket or an interrupted call is no reason to close; the next poll tries again.
    if (got < 0) return errno == EAGAIN || errno == EWOULDBLOCK || errno == EINTR;
    if (got == 0) return false;
    connection.buffer.commit(static_cast<size_t>(got));
    return true;
  }

  // Feeds the buffer to the parser and drops what it used. put() can stop after the header with
  // the body still in the buffer, hence the loop. NeedMore keeps the parser's progress, so later
  // bytes continue where this call ended.
  static Parsed parse(Connection& connection) {
    auto& parser = *connection.parser;
    while (!parser.is_done()) {
      boost::system::error_code error;
      const size_t used = parser.put(connection.buffer.data(), error);
      connection.buffer.consume(used);
      if (error == http::error::need_more) return Parsed::NeedMore;
      if (error == http::error::body_limit) return Parsed::TooLarge;
      if (error) return Parsed::Bad;
      if (used == 0) return Parsed::NeedMore;
    }
    return Parsed::Ready;
  }

  // Parses what a waiting connection holds; a whole request goes to a worker.
  std::map<uint64_t, ConnectionPtr>::iterator advance(
      const std::shared_ptr<State>& self, std::map<uint64_t, ConnectionPtr>& waiting,
      std::map<uint64_t, ConnectionPtr>::iterator it) {
    const Parsed parsed = parse(*it->second);
    if (parsed == Parsed::NeedMore) return std::next(it);
    if (parsed == Parsed::Bad) return closeWaiting(waiting, it);
    // An oversized request goes to a worker as well, since writing the 413 may block and the I/O
    // thread must not. A malformed one was closed above without a reply.
    it->second->tooLarge = parsed == Parsed::TooLarge;
    ConnectionPtr connection = std::move(it->second);
    const auto next = waiting.erase(it);
    dispatch(self, std::move(connection));
    return next;
  }

  // Returns the entry after the erased one, for callers that are iterating. The caller must not
  // hold lifeMutex, which is taken here.
  std::map<uint64_t, ConnectionPtr>::iterator closeWaiting(
      std::map<uint64_t, ConnectionPtr>& waiting, std::map<uint64_t, ConnectionPtr>::iterator it) {
    shutDownSocket(*it->second->socket);
    {
      std::lock_guard lock(lifeMutex);
      --openConnections;
    }
    return waiting.erase(it);
  }

  // ---- Workers: a bounded pool, grown on demand up to limits.workers.

  void dispatch(const std::shared_ptr<State>& self, ConnectionPtr connection) {
    std::lock_guard lock(lifeMutex);
    dispatchLocked(self, std::move(connection));
  }

  // The caller holds lifeMutex. A thread is added only while no worker counts as idle and the pool
  // is below limits.workers; otherwise the connection stays in `ready`, where a worker that
  // finishes finds it even without a notification.
  void dispatchLocked(const std::shared_ptr<State>& self, ConnectionPtr connection) {
    // Listed from the moment it is queued, so stop() can also shut down a connection that no
    // worker has picked up yet.
    busyFds[connection->id] = connection->fd();
    ready.push_back(std::move(connection));
    if (idleWorkers == 0 && workers.size() < limits.workers) {
      workers.emplace_back([self] { self->workLoop(self); });
    } else {
      workReady.notify_one();
    }
  }

  void workLoop(const std::shared_ptr<State>& self) {
    for (;;) {
      ConnectionPtr connection;
      {
        std::unique_lock lock(lifeMutex);
        ++idleWorkers;
        // The condition is checked before sleeping, so a worker just started for a queued request
        // takes it at once.
        workReady.wait(lock, [this] { return stopping || !ready.empty(); });
        --idleWorkers;
        if (stopping) return;
        connection = std::move(ready.front());
        ready.pop_front();
      }
      const Served served = serve(*connection);
      // A reference of its own: once the lock is released, another thread may already be serving
      // or destroying the connection whose reply holds the gate.
      std::shared_ptr<ReplyGate> gate;
      std::unique_lock lock(lifeMutex);
      // Off the busy list under the lock, so stop() never shuts down a
      // descriptor that was closed and reused.
      busyFds.erase(connection->id);
      if (served == Served::Gated && !stopping) {
        // Parked before the gate learns of it, so an opening in between
        // finds the connection.
        gate = connection->gatedReply->gate;
        const uint64_t id = connection->id;
        gated[id] = std::move(connection);
        // release() takes lifeMutex itself, and a std::mutex cannot be locked twice by one thread,
        // so it has to be free before the call below.
        lock.unlock();
        // Weak, so that a gate kept by a test does not keep a destroyed server's state alive.
        std::weak_ptr<State> weak = self;
        if (!gate->hold([weak, id] {
              if (auto state = weak.lock()) state->release(state, id);
            })) {
          // hold() returned false, so the worker releases the connection itself instead of waiting
          // for the callback.
          release(self, id);
        }
      } else if (served == Served::Hold) {
        held[connection->id] = std::move(connection);
      } else if (served == Served::KeepAlive && !stopping) {
        returned.push_back(std::move(connection));
        wakeIoThread();
      } else {
        // Also the way out for a kept-alive or gated connection when the server is stopping.
        shutDownSocket(*connection->socket);
        --openConnections;
      }
    }
  }

  // A reply its gate let go: back to a worker, which sends it.
  void release(const std::shared_ptr<State>& self, uint64_t id) {
    std::lock_guard lock(lifeMutex);
    const auto found = gated.find(id);
    // Once stopping, nothing may be dispatched: a thread added after stop() has taken the worker
    // list would not be joined. An id that is no longer listed was released before or cleared by a
    // stop.
    if (stopping || found == gated.end()) return;
    ConnectionPtr connection = std::move(found->second);
    gated.erase(found);
    dispatchLocked(self, std::move(connection));
  }

  Served serve(Connection& connection) {
    tcp::socket& socket = *connection.socket;
    if (connection.tooLarge) {
      writeSimple(socket, 413, "request body too large");
      return Served::Close;
    }
    const auto& request = connection.parser->get();
    Reply reply;
    // The second pass, after the gate opened. The stored reply is sent as it was chosen; the
    // request is neither journaled nor shown to the handlers again.
    if (connection.gatedReply) {
      reply = std::move(*connection.gatedReply);
      connection.gatedReply.reset();
      reply.gate.reset();
    } else {
      JournalEntry entry = entryFrom(name, request);
      reply = answerSafely(entry);
      if (reply.gate && !reply.gate->isOpen()) {
        connection.gatedReply = std::move(reply);
        return Served::Gated;
      }
    }
    // The delay starts after the gate has opened, so the two add up. A stop during the delay
    // closes the connection without a reply.
    if (reply.delaySeconds > 0 && !pause(reply.delaySeconds)) return Served::Close;
    switch (reply.action) {
      case Reply::Action::Drop: return Served::Close;
      case Reply::Action::Never: return Served::Hold;
      case Reply::Action::DropMidBody: writePartial(socket, reply); return Served::Close;
      case Reply::Action::Trickle: writeTrickle(socket, reply); return Served::Close;
      case Reply::Action::Answer: break;
    }
    // A failed write closes the connection, since the client may have received part of a reply and
    // could not tell where the next one starts.
    if (!write(socket, reply, request.keep_alive(), request.method() == http::verb::head)) {
      return Served::Close;
    }
    return request.keep_alive() ? Served::KeepAlive : Served::Close;
  }

  static void shutDownSocket(tcp::socket& socket) {
    boost::system::error_code ignored;
    socket.shutdown(tcp::socket::shutdown_both, ignored);
    socket.close(ignored);
  }

  bool write(tcp::socket& socket, const Reply& reply, bool keepAlive, bool head) {
    http::response<http::string_body> response;
    response.result(static_cast<unsigned>(reply.status));
    response.version(11);
    // insert() keeps repeated names, so a reply can carry several Set-Cookie headers.
    for (const auto& [field, value] : reply.headers) response.insert(field, value);
    if (!reply.contentType.empty() && !hasHeader(reply.headers, "Content-Type")) {
      response.set(http::field::content_type, reply.contentType);
    }
    response.keep_alive(keepAlive);
    boost::system::error_code error;
    // The answer to a HEAD request announces the body's length but sends no body.
    if (head) {
      http::response<http::empty_body> headers(response.base());
      headers.content_length(reply.body.size());
      http::write(socket, headers, error);
    } else {
      response.body() = reply.body;
      response.prepare_payload();
      http::write(socket, response, error);
    }
    return !error;
  }

  // The status line and headers, announcing `bodySize` bytes and closing.
  static std::string headBlock(const Reply& reply, size_t bodySize) {
    std::string text =
        "HTTP/1.1 " + std::to_string(reply.status) + " " + reasonFor(reply.status) + "\r\n";
    for (const auto& [field, value] : reply.headers) text += field + ": " + value + "\r\n";
    if (!reply.contentType.empty() && !hasHeader(reply.headers, "Content-Type")) {
      text += "Content-Type: " + reply.contentType + "\r\n";
    }
    text += "Connection: close\r\n";
    return text + "Content-Length: " + std::to_string(bodySize) + "\r\n\r\n";
  }

  // Sends the first half of the announced body, and the caller then closes: an empty reply body
  // becomes 1024 bytes announced and 512 sent, which the client sees as a broken transfer.
  static void writePartial(tcp::socket& socket, const Reply& reply) {
    const std::string body =
        reply.body.empty() ? std::string(kDefaultPartialBodyBytes, 'x') : reply.body;
    const std::string text = headBlock(reply, body.size()) + body.substr(0, body.size() / 2);
    boost::system::error_code ignored;
    asio::write(socket, asio::buffer(text), ignored);
  }

  // Headers at once, then the body a byte at a time until it is sent, the
  // client goes or the server stops.
  void writeTrickle(tcp::socket& socket, const Reply& reply) {
    boost::system::error_code error;
    asio::write(socket, asio::buffer(headBlock(reply, reply.body.size())), error);
    for (size_t sent = 0; !error && sent < reply.body.size(); ++sent) {
      // The pause comes before each byte, the first included: 10 bytes at 0.5 seconds take about 5
      // seconds. The worker is occupied all that time.
      if (!pause(reply.trickleSeconds)) return;
      asio::write(socket, asio::buffer(reply.body.data() + sent, 1), error);
    }
  }

  static void writeSimple(tcp::socket& socket, int status, const std::string& text) {
    http::response<http::string_body> response{http::int_to_status(static_cast<unsigned>(status)),
                                               11};
    response.set(http::field::content_type, "text/plain; charset=utf-8");
    response.keep_alive(false);
    response.body() = text;
    response.prepare_payload();
    boost::system::error_code ignored;
    http::write(socket, response, ignored);
  }
};

// A null scenario or journal is replaced by an empty one of its own, so the rest of the code uses
// both without a check.
HttpStandIn::HttpStandIn(std::string name, std::shared_ptr<Scenario> scenario,
                         std::shared_ptr<Journal> journal, uint16_t port)
    : state_(std::make_shared<State>(
          std::move(name), scenario ? std::move(scenario) : std::make_shared<Scenario>(),
          journal ? std::move(journal) : std::make_shared<Journal>(), port)) {}

HttpStandIn::~HttpStandIn() {
  stop();
}

void HttpStandIn::setInspector(Inspector inspector) {
  std::lock_guard lock(state_->hooksMutex);
  state_->inspector = std::move(inspector);
}

void HttpStandIn::addRoute(std::string method, std::string path, Handler handler,
                           Precedence precedence) {
  std::lock_guard lock(state_->hooksMutex);
  auto& routes =
      precedence == Precedence::BeforeScenario ? state_->routesBefore : state_->routesAfter;
  routes.push_back(BuiltInRoute{std::move(method), std::move(path), std::move(handler)});
}

// Both limits are at least 1; with no workers or no connections allowed, no request would be
// answered. A running server picks up new values as it goes, but a lower limit ends no thread or
// connection that already exists.
void HttpStandIn::setLimits(HttpStandInLimits limits) {
  std::lock_guard lock(state_->lifeMutex);
  limits.workers = std::max<size_t>(limits.workers, 1);
  limits.maxConnections = std::max<size_t>(limits.maxConnections, 1);
  state_->limits = limits;
}

// Each setup step runs only if those before it succeeded, so `error` keeps the first failure. The
// shared state is not touched until the listener and the wake-up descriptor both exist, so a
// failed start can simply be tried again.
platform::Expected<void> HttpStandIn::start() {
  std::lock_guard lock(state_->lifeMutex);
  if (state_->running)
    return platform::unexpected(kStandInAlreadyRunning, state_->name + " is already running");
  // Each start has its own I/O context; only its sockets are used, never its
  // run loop.
  auto context = std::make_shared<asio::io_context>();
  auto acceptor = std::make_unique<tcp::acceptor>(*context);
  boost::system::error_code error;
  const tcp::endpoint endpoint(asio::ip::make_address_v4("127.0.0.1"), state_->requestedPort);
  acceptor->open(endpoint.protocol(), error);
  // Lets a fixed port be bound again soon after a stop, while old connections still linger in
  // TIME_WAIT.
  if (!error) acceptor->set_option(asio::socket_base::reuse_address(true), error);
  if (!error) acceptor->bind(endpoint, error);
  if (!error) acceptor->listen(static_cast<int>(kListenBacklog), error);
  // acceptWaiting() calls accept until it fails; on a blocking listener the last call would stall
  // the I/O thread.
  if (!error) acceptor->non_blocking(true, error);
  const int wakeFd = error ? -1 : ::eventfd(0, EFD_NONBLOCK | EFD_CLOEXEC);
  if (error || wakeFd < 0) {
    return platform::unexpected(
        kStandInCannotListen,
        state_->name + " cannot listen on 127.0.0.1:" + std::to_string(state_->requestedPort) +
            ": " + (error ? error.message() : std::string("no wake-up descriptor")));
  }
  // With a requested port of 0 the system picks one, so the real number has to be read back.
  state_->boundPort = acceptor->local_endpoint().port();
  state_->context = context;
  state_->wakeFd = wakeFd;
  // The previous stop() left this set, and the new threads would end at once.
  state_->stopping = false;
  state_->running = true;
  state_->ioThread = std::thread([self = state_, acceptor = std::move(acceptor)]() mutable {
    self->ioLoop(self, std::move(acceptor));
  });
  return {};
}

// Signals under the lock, then joins the I/O thread, then the workers, and only then frees what
// they shared. The joins run without lifeMutex because the threads need it to finish. It must not
// be called from a handler or inspector: those run on a worker, which would have to join itself.
void HttpStandIn::stop() {
  std::thread ioThread;
  {
    std::lock_guard lock(state_->lifeMutex);
    if (!state_->running) return;
    state_->stopping = true;
    // shutdown() ends a worker's blocked write but leaves the descriptor open, so its number
    // cannot be reused while the worker still holds the socket.
    for (const auto& [id, fd] : state_->busyFds) ::shutdown(fd, SHUT_RDWR);
    ioThread = std::move(state_->ioThread);
    state_->wakeIoThread();
  }
  state_->stopped.notify_all();
  state_->workReady.notify_all();
  if (ioThread.joinable()) ioThread.join();
  // The I/O thread has gone: no worker is started any more.
  std::vector<std::thread> workers;
  {
    std::lock_guard lock(state_->lifeMutex);
    workers = std::move(state_->workers);
    state_->workers.clear();
  }
  for (auto& worker : workers) worker.join();
  std::lock_guard lock(state_->lifeMutex);
  // Sockets go before the context they belong to.
  state_->ready.clear();
  state_->returned.clear();
  state_->held.clear();
  state_->gated.clear();
  state_->busyFds.clear();
  // Connections dropped from the lists above were not subtracted one by one.
  state_->openConnections = 0;
  state_->idleWorkers = 0;
  state_->context.reset();
  ::close(state_->wakeFd);
  state_->wakeFd = -1;
  // Cleared last, so start() keeps failing until the old run has released everything, whereas
  // isRunning() is false as soon as stopping begins.
  state_->running = false;
}

bool HttpStandIn::isRunning() const {
  std::lock_guard lock(state_->lifeMutex);
  return state_->running && !state_->stopping;
}

const std::string& HttpStandIn::name() const {
  return state_->name;
}
uint16_t HttpStandIn::port() const {
  return state_->boundPort;
}
// Has no trailing slash, so a path that starts with "/" can be appended. Only useful after
// start(), which sets the port.
std::string HttpStandIn::baseUrl() const {
  return "http://127.0.0.1:" + std::to_string(port());
}
const std::shared_ptr<Scenario>& HttpStandIn::scenario() const {
  return state_->scenario;
}
const std::shared_ptr<Journal>& HttpStandIn::journal() const {
  return state_->journal;
}

}  // namespace devserver
