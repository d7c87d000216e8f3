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

#include <sys/socket.h>

#include <algorithm>
#include <atomic>
#include <cctype>
#include <chrono>
#include <condition_variable>
#include <map>
#include <mutex>
#include <thread>

#include "devserver/lib/Journal.h"

namespace devserver {

namespace asio = boost::asio;
namespace beast = boost::beast;
namespace http = beast::http;
using tcp = asio::ip::tcp;

namespace {

constexpr size_t kBodyLimit = 64u * 1024u * 1024u;
constexpr uint32_t kHeaderLimit = 64u * 1024u;
constexpr size_t kDefaultPartialBodyBytes = 1024;

bool startsWithIgnoringCase(std::string_view text, std::string_view prefix) {
  return text.size() >= prefix.size() &&
         std::equal(prefix.begin(), prefix.end(), text.begin(), [](char a, char b) {
           return std::tolower(static_cast<unsigned char>(a)) ==
                  std::tolower(static_cast<unsigned char>(b));
         });
}

bool pathMatches(const std::string& pattern, const std::string& path) {
  if (!pattern.empty() && pattern.back() == '*') {
    return path.compare(0, pattern.size() - 1, pattern, 0, pattern.size() - 1) == 0;
  }
  return pattern == path;
}

struct BuiltInRoute {
  std::string method;
  std::string path;
  HttpStandIn::Handler handler;

  bool takes(const JournalEntry& request) const {
    return (method.empty() || method == "*" || method == request.method) &&
           pathMatches(path, request.path);
  }
};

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

struct HttpStandIn::State {
  State(std::string name, std::shared_ptr<Scenario> scenario, std::shared_ptr<Journal> journal,
        uint16_t port)
      : name(std::move(name)),
        scenario(std::move(scenario)),
        journal(std::move(journal)),
        requestedPort(port) {}

  struct Connection {
    int fd = -1;  // -1 once the connection thread has closed its socket
    bool finished = false;
    std::thread thread;
  };

  const std::string name;
  const std::shared_ptr<Scenario> scenario;
  const std::shared_ptr<Journal> journal;
  const uint16_t requestedPort;

  // Hooks.
  std::mutex hooksMutex;
  Inspector inspector;
  std::vector<BuiltInRoute> routesBefore;
  std::vector<BuiltInRoute> routesAfter;

  // Life: the listener, the connections, and the stop signal that wakes
  // delayed and "never" replies.
  std::mutex lifeMutex;
  std::condition_variable stopped;
  bool stopping = false;
  bool running = false;
  int listenFd = -1;
  std::atomic<uint16_t> boundPort{0};
  std::thread acceptThread;
  std::map<uint64_t, Connection> connections;
  uint64_t nextConnection = 1;

  // Waits for `seconds`; false when the server stops first.
  bool pause(double seconds) {
    std::unique_lock lock(lifeMutex);
    return !stopped.wait_for(lock, std::chrono::duration<double>(seconds),
                             [this] { return stopping; });
  }

  void waitForStop() {
    std::unique_lock lock(lifeMutex);
    stopped.wait(lock, [this] { return stopping; });
  }

  Reply answer(JournalEntry& entry) {
    Inspector inspect;
    std::vector<BuiltInRoute> before;
    std::vector<BuiltInRoute> after;
    {
      std::lock_guard lock(hooksMutex);
      inspect = inspector;
      before = routesBefore;
      after = routesAfter;
    }
    std::optional<Reply> reply;
    if (inspect) reply = inspect(entry);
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

  Reply answerSafely(JournalEntry& entry) {
    try {
      return answer(entry);
    } catch (const std::exception& error) {
      return Reply::text(std::string("stand-in handler failed: ") + error.what(), 500);
    } catch (...) {
      return Reply::text("stand-in handler failed", 500);
    }
  }

  void acceptLoop(const std::shared_ptr<State>& self,
                  const std::shared_ptr<asio::io_context>& context,
                  std::unique_ptr<tcp::acceptor> acceptor) {
    for (;;) {
      auto socket = std::make_unique<tcp::socket>(*context);
      boost::system::error_code error;
      acceptor->accept(*socket, error);
      {
        std::lock_guard lock(lifeMutex);
        reapFinishedLocked();
        if (stopping) break;
        if (!error) {
          const uint64_t id = nextConnection++;
          Connection& connection = connections[id];
          connection.fd = socket->native_handle();
          connection.thread =
              std::thread([self, id, context, socket = std::move(socket)]() mutable {
                self->serve(id, *socket);
                // The socket goes before the context it belongs to.
                socket.reset();
              });
          continue;
        }
      }
      // Out of descriptors or an aborted handshake: try again shortly.
      std::this_thread::sleep_for(std::chrono::milliseconds(10));
    }
    std::lock_guard lock(lifeMutex);
    listenFd = -1;
    boost::system::error_code ignored;
    acceptor->close(ignored);
  }

  void reapFinishedLocked() {
    for (auto it = connections.begin(); it != connections.end();) {
      if (it->second.finished) {
        if (it->second.thread.joinable()) it->second.thread.join();
        it = connections.erase(it);
      } else {
        ++it;
      }
    }
  }

  void serve(uint64_t id, tcp::socket& socket) {
    beast::flat_buffer buffer;
    for (;;) {
      http::request_parser<http::string_body> parser;
      parser.body_limit(kBodyLimit);
      parser.header_limit(kHeaderLimit);
      boost::system::error_code error;
      http::read(socket, buffer, parser, error);
      if (error == http::error::body_limit) {
        writeSimple(socket, 413, "request body too large");
        break;
      }
      if (error) break;
      const auto& request = parser.get();
      JournalEntry entry = entryFrom(name, request);
      Reply reply = answerSafely(entry);
      if (reply.delaySeconds > 0 && !pause(reply.delaySeconds)) break;
      if (reply.action == Reply::Action::Drop) break;
      if (reply.action == Reply::Action::Never) {
        waitForStop();
        break;
      }
      if (reply.action == Reply::Action::DropMidBody) {
        writePartial(socket, reply);
        break;
      }
      if (!write(socket, reply, request.keep_alive(), request.method() == http::verb::head)) break;
      if (!request.keep_alive()) break;
    }
    close(id, socket);
  }

  bool write(tcp::socket& socket, const Reply& reply, bool keepAlive, bool head) {
    http::response<http::string_body> response;
    response.result(static_cast<unsigned>(reply.status));
    response.version(11);
    for (const auto& [field, value] : reply.headers) response.insert(field, value);
    if (!reply.contentType.empty() && !hasHeader(reply.headers, "Content-Type")) {
      response.set(http::field::content_type, reply.contentType);
    }
    response.keep_alive(keepAlive);
    boost::system::error_code error;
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

  static void writePartial(tcp::socket& socket, const Reply& reply) {
    const std::string body =
        reply.body.empty() ? std::string(kDefaultPartialBodyBytes, 'x') : reply.body;
    std::string text =
        "HTTP/1.1 " + std::to_string(reply.status) + " " + reasonFor(reply.status) + "\r\n";
    for (const auto& [field, value] : reply.headers) text += field + ": " + value + "\r\n";
    if (!reply.contentType.empty() && !hasHeader(reply.headers, "Content-Type")) {
      text += "Content-Type: " + reply.contentType + "\r\n";
    }
    text += "Content-Length: " + std::to_string(body.size()) + "\r\n\r\n";
    text += body.substr(0, body.size() / 2);
    boost::system::error_code ignored;
    asio::write(socket, asio::buffer(text), ignored);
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

  void close(uint64_t id, tcp::socket& socket) {
    {
      // Under the lock, so stop() never shuts down a descriptor that was
      // closed and reused.
      std::lock_guard lock(lifeMutex);
      if (auto found = connections.find(id); found != connections.end()) {
        found->second.fd = -1;
        found->second.finished = true;
      }
    }
    boost::system::error_code ignored;
    socket.shutdown(tcp::socket::shutdown_both, ignored);
    socket.close(ignored);
  }
};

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

platform::Expected<void> HttpStandIn::start() {
  std::lock_guard lock(state_->lifeMutex);
  if (state_->running)
    return platform::unexpected(kStandInAlreadyRunning, state_->name + " is already running");
  // Each start has its own I/O context; only its sockets are used (blocking),
  // never its run loop.
  auto context = std::make_shared<asio::io_context>();
  auto acceptor = std::make_unique<tcp::acceptor>(*context);
  boost::system::error_code error;
  const tcp::endpoint endpoint(asio::ip::make_address_v4("127.0.0.1"), state_->requestedPort);
  acceptor->open(endpoint.protocol(), error);
  if (!error) acceptor->set_option(asio::socket_base::reuse_address(true), error);
  if (!error) acceptor->bind(endpoint, error);
  if (!error) acceptor->listen(asio::socket_base::max_listen_connections, error);
  if (error) {
    return platform::unexpected(kStandInCannotListen,
                                state_->name + " cannot listen on 127.0.0.1:" +
                                    std::to_string(state_->requestedPort) + ": " + error.message());
  }
  state_->boundPort = acceptor->local_endpoint().port();
  state_->listenFd = acceptor->native_handle();
  state_->stopping = false;
  state_->running = true;
  state_->acceptThread =
      std::thread([self = state_, context, acceptor = std::move(acceptor)]() mutable {
        self->acceptLoop(self, context, std::move(acceptor));
      });
  return {};
}

void HttpStandIn::stop() {
  std::thread acceptThread;
  {
    std::lock_guard lock(state_->lifeMutex);
    if (!state_->running) return;
    state_->stopping = true;
    if (state_->listenFd >= 0) ::shutdown(state_->listenFd, SHUT_RDWR);
    for (auto& [id, connection] : state_->connections) {
      if (connection.fd >= 0) ::shutdown(connection.fd, SHUT_RDWR);
    }
    acceptThread = std::move(state_->acceptThread);
  }
  state_->stopped.notify_all();
  if (acceptThread.joinable()) acceptThread.join();
  std::map<uint64_t, State::Connection> connections;
  {
    std::lock_guard lock(state_->lifeMutex);
    connections = std::move(state_->connections);
    state_->connections.clear();
  }
  for (auto& [id, connection] : connections) {
    if (connection.thread.joinable()) connection.thread.join();
  }
  std::lock_guard lock(state_->lifeMutex);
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
