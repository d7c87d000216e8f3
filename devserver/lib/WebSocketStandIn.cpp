/*
 * Runs a WebSocket server on loopback with one I/O thread that owns the sockets. Accepted sockets
 * become Connections, which read the HTTP request, reject or upgrade it, then alternate reads with
 * a queue of writes. Public calls never touch a socket: they look the connection up and post an
 * item to the I/O thread. What the clients do is recorded in the shared state under `mutex`, and
 * update() wakes the waiters. Where both locks are needed, `lifecycle` is taken before `mutex`.
 */
#include "devserver/lib/WebSocketStandIn.h"

#include "devserver/lib/HttpStandIn.h"
#include "platform/dispatch/MainQueue.h"

#include <boost/asio/executor_work_guard.hpp>
#include <boost/asio/io_context.hpp>
#include <boost/asio/ip/tcp.hpp>
#include <boost/asio/post.hpp>
#include <boost/asio/write.hpp>
#include <boost/beast/core.hpp>
#include <boost/beast/http.hpp>
#include <boost/beast/websocket.hpp>

#include <atomic>
#include <condition_variable>
#include <deque>
#include <iterator>
#include <map>
#include <mutex>
#include <thread>

namespace devserver {

namespace {

namespace asio = boost::asio;
namespace beast = boost::beast;
namespace http = beast::http;
namespace websocket = beast::websocket;
using tcp = asio::ip::tcp;
using ErrorCode = beast::error_code;

// Bounds reading the HTTP request, and later the WebSocket opening and closing handshakes. An
// open, idle connection has no limit.
constexpr auto requestTimeout = std::chrono::seconds(30);

// One step of a connection's write side. Drop and Reset queue like messages, so whatever was
// queued before them goes out first.
struct Outgoing {
  enum class Kind { Text, Binary, Raw, Stream, Close, Drop, Reset };
  Kind kind;
  std::string payload;  // the message, the raw bytes or the close reason
  int closeCode = 0;
  // Stream: the texts, the next to send, and the generation it repeats in.
  std::shared_ptr<const std::vector<std::string>> stream;
  // Index into `stream`: with two texts it goes 0, 1, then 2, which ends the repeat and sets it
  // back to 0.
  size_t streamNext = 0;
  std::uint64_t streamGeneration = 0;
};

class Connection;

// Shared by the public object and each Connection, so a connection can still record while the
// owner is shutting down.
struct StandInState {
  explicit StandInState(WebSocketStandInOptions options) : options(std::move(options)) {}

  const WebSocketStandInOptions options;
  std::atomic<bool> echo{false};
  std::atomic<bool> refusing{false};
  // Moved on by startStreaming and stopStreaming: a stream repeats while
  // its generation is the current one.
  std::atomic<std::uint64_t> streamGeneration{0};
  std::atomic<std::uint64_t> streamedRepeats{0};
  // Held by its own shared pointer because the queued main-queue task captures only this flag and
  // may run after the state is gone.
  const std::shared_ptr<std::atomic<bool>> wakePending = std::make_shared<std::atomic<bool>>(false);

  mutable std::mutex mutex;  // guards what follows and signals `changed`
  mutable std::condition_variable changed;
  WebSocketStandIn::FrameHandler handler;
  WebSocketStandInHostility hostility;
  // Silent connections have no operation pending to keep them: held here
  // until stop().
  std::vector<std::shared_ptr<Connection>> silent;
  std::vector<WebSocketStandInFrame> frames;
  std::vector<std::string> targets;
  // Weak, so the registry does not prolong a connection's life; a failed lock() means the
  // connection is already gone.
  std::map<WebSocketConnectionId, std::weak_ptr<Connection>> open;  // ids grow: oldest first
  size_t accepted = 0;
  WebSocketConnectionId lastId = 0;

  // Guards the runtime: held while a call posts to a connection, so stop()
  // cannot destroy the io_context under it.
  mutable std::mutex lifecycle;
  // Member order matters: destruction runs backwards, so the acceptor and the work guard go before
  // the io_context they refer to. The guard keeps run() from returning while nothing is pending.
  struct Runtime {
    asio::io_context io{1};
    asio::executor_work_guard<asio::io_context::executor_type> work{io.get_executor()};
    tcp::acceptor acceptor{io};
    std::thread thread;
  };
  std::unique_ptr<Runtime> runtime;
  uint16_t port = 0;

  // Every change a test may wait for goes through here.
  template <typename Change>
  void update(Change&& change) {
    {
      // `change` runs with the mutex held, so it must not call anything that locks it again. The
      // lock is released before notifying, so a woken waiter can take it at once.
      std::lock_guard lock(mutex);
      change();
    }
    changed.notify_all();
    // At most one wake-up waits in the queue, so a process that never
    // runs the main queue (the devserver program) does not pile them up.
    if (!wakePending->exchange(true))
      platform::mainQueue()->async([pending = wakePending] { pending->store(false); });
  }

  // Null for an unknown id and for a connection that has just died, which callers treat alike.
  std::shared_ptr<Connection> openConnection(WebSocketConnectionId id) const {
    std::lock_guard lock(mutex);
    auto found = open.find(id);
    return found == open.end() ? nullptr : found->second.lock();
  }

  // Hands out strong pointers, so callers can send after the mutex is released without a
  // connection vanishing in between.
  std::vector<std::shared_ptr<Connection>> openConnections() const {
    std::lock_guard lock(mutex);
    std::vector<std::shared_ptr<Connection>> out;
    for (const auto& [id, weak] : open)
      if (auto connection = weak.lock()) out.push_back(std::move(connection));
    return out;
  }
};

using State = StandInState;

// One client: the HTTP request, then (if accepted) the WebSocket. Lives as
// long as an operation of its own is pending.
class Connection : public std::enable_shared_from_this<Connection> {
 public:
  Connection(tcp::socket socket, std::shared_ptr<State> state)
      : ws_(std::move(socket)), state_(std::move(state)) {}

  // Separate from the constructor because shared_from_this() works only once a shared_ptr owns the
  // object.
  void start() {
    ErrorCode ignored;
    // Small frames leave at once instead of waiting to be merged with later ones. A failure here
    // costs only latency, so it is ignored.
    beast::get_lowest_layer(ws_).socket().set_option(tcp::no_delay(true), ignored);
    beast::get_lowest_layer(ws_).expires_after(requestTimeout);
    http::async_read(ws_.next_layer(), buffer_, request_,
                     [self = shared_from_this()](ErrorCode ec, size_t) { self->onRequest(ec); });
  }

  // Any thread: queues on the I/O thread.
  void send(Outgoing item) {
    // The queue and its flags are touched on the I/O thread only, which is why they have no lock.
    // The captured pointer keeps the connection alive until the item arrives.
    asio::post(ws_.get_executor(), [self = shared_from_this(), item = std::move(item)]() mutable {
      self->enqueue(std::move(item));
    });
  }

 private:
  void onRequest(ErrorCode ec) {
    // Returning releases the last reference, which destroys the connection and closes its socket;
    // a timeout ends here too.
    if (ec) return;
    std::string target(request_.target());
    state_->update([&] { state_->targets.push_back(target); });
    // Only the path is compared: "/webSocket?a=1" matches "/webSocket". Without a '?', find gives
    // npos and substr keeps the whole target.
    std::string path = target.substr(0, target.find('?'));
    if (path != state_->options.path)
      return reject(http::status::not_found, "No WebSocket here.\n");
    if (!websocket::is_upgrade(request_))
      return reject(http::status::upgrade_required, "This address speaks WebSocket only.\n");
    // Checked last, so a wrong path still answers 404, and a plain HTTP request 426, while
    // refusing. Connections already open are not affected.
    if (state_->refusing.load())
      return reject(http::status::service_unavailable, "Not taking connections now.\n");
    accept();
  }

  // The response is shared with the completion handler because async_write only refers to it and
  // needs it alive until the write ends.
  void reject(http::status status, std::string body) {
    auto response = std::make_shared<http::response<http::string_body>>(status, request_.version());
    response->set(http::field::server, "gamehost-devserver");
    response->set(http::field::content_type, "text/plain; charset=utf-8");
    response->keep_alive(false);
    response->body() = std::move(body);
    // Sets Content-Length from the body, so it has to come after the body is assigned.
    response->prepare_payload();
    http::async_write(
        ws_.next_layer(), *response, [self = shared_from_this(), response](ErrorCode, size_t) {
          ErrorCode ignored;
          beast::get_lowest_layer(self->ws_).socket().shutdown(tcp::socket::shutdown_send, ignored);
          beast::get_lowest_layer(self->ws_).close();
        });
  }

  void accept() {
    // The stream's own deadline must go: left in place, it would cut the WebSocket 30 seconds
    // after the request began. The timeout option below takes over.
    beast::get_lowest_layer(ws_).expires_never();
    // Handshake limit, no idle limit, no keep-alive pings: a client may stay quiet for as long as
    // it likes, and the server sends no pings by itself.
    ws_.set_option(
        websocket::stream_base::timeout{requestTimeout, websocket::stream_base::none(), false});
    ws_.set_option(websocket::stream_base::decorator([](websocket::response_type& response) {
      response.set(http::field::server, "gamehost-devserver");
    }));
    // A larger message fails the read, and onRead then ends the connection without recording a
    // close frame.
    ws_.read_message_max(state_->options.maxMessageSize);
    // Each pushed text leaves as one frame instead of being split by the write buffer's size.
    ws_.auto_fragment(false);
    // Captures a bare `this`: the callback is stored inside ws_, so a shared pointer would make
    // the connection own itself. Close frames are skipped here because finish() records them.
    ws_.control_callback([this](websocket::frame_type kind, beast::string_view payload) {
      if (kind != websocket::frame_type::ping) return;
      WebSocketStandInFrame frame{id_, WebSocketStandInFrame::Kind::Ping, std::string(payload), 0};
      state_->update([&] { state_->frames.push_back(std::move(frame)); });
    });
    ws_.async_accept(request_, [self = shared_from_this()](ErrorCode ec) { self->onAccepted(ec); });
  }

  void onAccepted(ErrorCode ec) {
    if (ec) return;
    WebSocketStandInHostility hostility;
    // The id, the counters and the hostility are settled under one lock, so whoever sees the new
    // connection also sees its count. Ids start at 1 and go on across a restart, so 0 stays free
    // as "not accepted".
    state_->update([&] {
      id_ = ++state_->lastId;
      ++state_->accepted;
      state_->open[id_] = weak_from_this();
      hostility = state_->hostility;
      if (hostility.then == WebSocketStandInHostility::Then::FallSilent)
        state_->silent.push_back(shared_from_this());
    });
    // Queued ahead of what follows, so a Reset waits until the greeting has been written.
    if (!hostility.greeting.empty()) enqueue({Outgoing::Kind::Raw, std::move(hostility.greeting)});
    switch (hostility.then) {
      case WebSocketStandInHostility::Then::Serve: return read();
      case WebSocketStandInHostility::Then::Reset: return enqueue({Outgoing::Kind::Reset, {}});
      // No read is started; the entry in `silent` keeps the connection alive, and pushes to it
      // still go out.
      case WebSocketStandInHostility::Then::FallSilent: return;
    }
  }

  // One read at a time: onRead starts the next after handling the last, so messages are recorded
  // in the order they came.
  void read() {
    ws_.async_read(buffer_,
                   [self = shared_from_this()](ErrorCode ec, size_t) { self->onRead(ec); });
  }

  void onRead(ErrorCode ec) {
    if (ec) {
      // `closed` means that a close frame arrived; other errors count as a broken connection and
      // leave no Close record.
      finish(ec == websocket::error::closed);
      return;
    }
    WebSocketStandInFrame frame{
        id_,
        ws_.got_text() ? WebSocketStandInFrame::Kind::Text : WebSocketStandInFrame::Kind::Binary,
        beast::buffers_to_string(buffer_.data()), 0};
    // The payload has been copied out; without this the next message would be appended to the old
    // one.
    buffer_.consume(buffer_.size());
    WebSocketStandIn::FrameHandler handler;
    // The handler is copied under the lock but called outside it, so it may itself call frames()
    // or setFrameHandler() without deadlock.
    state_->update([&] {
      state_->frames.push_back(frame);
      handler = state_->handler;
    });
    auto kind = frame.kind == WebSocketStandInFrame::Kind::Text ? Outgoing::Kind::Text
                                                                : Outgoing::Kind::Binary;
    // The echo is queued before the handler's replies: for "a" answered with "b" and "c", the
    // client gets "a", "b", "c".
    if (state_->echo.load()) enqueue({kind, frame.payload});
    if (handler) {
      std::vector<std::string> replies;
      try {
        replies = handler(frame);
      } catch (...) {
        // A handler that breaks answers nothing; the connection goes on.
      }
      for (auto& reply : replies) enqueue({Outgoing::Kind::Text, std::move(reply)});
    }
    read();
  }

  // The connection is over: a close frame came (recorded), or it broke.
  void finish(bool closeFrameReceived) {
    // Can be reached twice: a Drop finishes first, then the closed socket fails the pending read,
    // which comes here again.
    if (finished_) return;
    finished_ = true;
    // A write in flight still reads its item; it goes when that ends.
    outgoing_.erase(writing_ ? std::next(outgoing_.begin()) : outgoing_.begin(), outgoing_.end());
    // The close record and the removal from `open` happen in one update, so a test that sees the
    // Close frame no longer finds the connection listed.
    state_->update([&] {
      if (closeFrameReceived) {
        const auto& reason = ws_.reason();
        // A close frame without a code is recorded as 1005; one with 1000 stays 1000.
        int code = reason.code == websocket::close_code::none ? 1005 : reason.code;
        state_->frames.push_back({id_, WebSocketStandInFrame::Kind::Close,
                                  std::string(reason.reason.data(), reason.reason.size()), code});
      }
      state_->open.erase(id_);
    });
    // Also cancels the operations still pending; their handlers run with an error and release the
    // connection.
    beast::get_lowest_layer(ws_).close();
  }

  // I/O thread only; other threads go through send(). Items for a finished connection are dropped
  // silently.
  void enqueue(Outgoing item) {
    if (finished_) return;
    outgoing_.push_back(std::move(item));
    pump();
  }

  // One write-side operation at a time, in order.
  void pump() {
    // While writing_ is true the front item is in flight and must stay there: the write reads its
    // bytes in place. Appending to a deque does not move existing elements, so enqueue() may go on
    // meanwhile. The completion handler removes the item and calls pump() again.
    if (writing_ || outgoing_.empty() || finished_) return;
    writing_ = true;
    Outgoing& item = outgoing_.front();
    auto self = shared_from_this();
    auto done = [self](ErrorCode ec, size_t = 0) { self->onWritten(ec); };
    switch (item.kind) {
      case Outgoing::Kind::Text:
      case Outgoing::Kind::Binary:
        // The text flag sticks to the stream, so it is set for each message.
        ws_.text(item.kind == Outgoing::Kind::Text);
        ws_.async_write(asio::buffer(item.payload), done);
        break;
      case Outgoing::Kind::Raw:
        // Bypasses the WebSocket layer: the bytes reach the socket without a frame header.
        asio::async_write(ws_.next_layer(), asio::buffer(item.payload), done);
        break;
      case Outgoing::Kind::Stream:
        // Through the WebSocket layer, which also answers the client's
        // pings and close while the stream runs.
        ws_.text(true);
        ws_.async_write(asio::buffer(item.stream->at(item.streamNext)),
                        [self](ErrorCode ec, size_t) { self->onStreamed(ec); });
        break;
      case Outgoing::Kind::Close: {
        websocket::close_reason reason;
        reason.code = static_cast<uint16_t>(item.closeCode);
        // A control frame holds at most 125 bytes and the code takes two, leaving 123: a 200-byte
        // reason is cut to its first 123.
        reason.reason =
            beast::string_view(item.payload.data(), std::min<size_t>(item.payload.size(), 123));
        ws_.async_close(reason, [self](ErrorCode ec) { self->onWritten(ec); });
        break;
      }
      case Outgoing::Kind::Drop:
        // Nothing is in flight for this item, so the flag is cleared first; finish() then empties
        // the whole queue, this item included.
        writing_ = false;
        finish(false);
        break;
      case Outgoing::Kind::Reset: {
        // No linger: closing sends a reset instead of the orderly end.
        ErrorCode ignored;
        beast::get_lowest_layer(ws_).socket().set_option(asio::socket_base::linger(true, 0),
                                                         ignored);
        writing_ = false;
        finish(false);
        break;
      }
    }
  }

  // One text of a stream sent: the next goes out at once, a new repeat
  // behind what else waits.
  void onStreamed(ErrorCode ec) {
    // The front is still this stream's item, even after finish(), which spares the item being
    // written.
    writing_ = false;
    Outgoing item = std::move(outgoing_.front());
    outgoing_.pop_front();
    if (ec || finished_) return;
    // A repeat under way is sent whole, even once the stream is stopped:
    // the client's last state is that of a whole repeat.
    if (++item.streamNext < item.stream->size()) {
      outgoing_.push_front(std::move(item));
    } else {
      // Counted before the generation check, so the last repeat of a stopped stream counts too.
      // With [Stream, Text] queued, a current stream goes to the back, giving [Text, Stream]; an
      // outdated one is dropped.
      state_->streamedRepeats.fetch_add(1);
      if (item.streamGeneration == state_->streamGeneration.load()) {
        item.streamNext = 0;
        outgoing_.push_back(std::move(item));
      }
    }
    pump();
  }

  void onWritten(ErrorCode ec) {
    writing_ = false;
    if (!outgoing_.empty()) outgoing_.pop_front();
    if (ec) return;  // the read side sees the break and finishes
    pump();
  }

  websocket::stream<beast::tcp_stream> ws_;
  std::shared_ptr<State> state_;
  // Holds the HTTP request's bytes first, then one message at a time.
  beast::flat_buffer buffer_;
  http::request<http::string_body> request_;
  std::deque<Outgoing> outgoing_;
  WebSocketConnectionId id_ = 0;
  bool writing_ = false;
  bool finished_ = false;
};

// Keeps one accept pending and starts the next from its handler. The acceptor is taken by
// reference, which holds because stop() joins the I/O thread before the Runtime is destroyed.
void acceptNext(tcp::acceptor& acceptor, std::shared_ptr<State> state) {
  acceptor.async_accept([&acceptor, state](ErrorCode ec, tcp::socket socket) {
    // An aborted accept or a closed acceptor ends the loop; after other errors it goes on to the
    // next client.
    if (ec == asio::error::operation_aborted || !acceptor.is_open()) return;
    if (!ec) std::make_shared<Connection>(std::move(socket), state)->start();
    acceptNext(acceptor, state);
  });
}

}  // namespace

// Gives the header's private nested type a body while Connection, which cannot name that type,
// works with the base.
struct WebSocketStandIn::State : StandInState {
  using StandInState::StandInState;
};

WebSocketStandIn::WebSocketStandIn(WebSocketStandInOptions options)
    : state_(std::make_shared<State>(std::move(options))) {
  // Copied out of the constant options because both change later: echo through setEcho(), the port
  // once it is bound.
  state_->echo.store(state_->options.echo);
  state_->port = state_->options.port;
}

// Needed beyond joining the thread: the state owns the runtime, whose pending handlers own
// connections, which own the state. stop() breaks that circle.
WebSocketStandIn::~WebSocketStandIn() {
  stop();
}

platform::Expected<void> WebSocketStandIn::start() {
  // Held to the end, so two simultaneous starts cannot both bind.
  std::lock_guard lifecycle(state_->lifecycle);
  if (state_->runtime)
    return platform::unexpected(kStandInAlreadyRunning,
                                "The WebSocket stand-in is running already");

  // Stays local until all has succeeded: on failure it is simply destroyed, and start() can be
  // tried again.
  auto runtime = std::make_unique<StandInState::Runtime>();
  tcp::endpoint endpoint(asio::ip::make_address_v4("127.0.0.1"), state_->port);
  ErrorCode ec;
  auto& acceptor = runtime->acceptor;
  // Each step runs only if the one before succeeded, so `ec` ends up with the first failure.
  acceptor.open(endpoint.protocol(), ec);
  // Lets a restart bind the same port while old connections on it are still in TIME_WAIT.
  if (!ec) acceptor.set_option(asio::socket_base::reuse_address(true), ec);
  if (!ec) acceptor.bind(endpoint, ec);
  if (!ec) acceptor.listen(asio::socket_base::max_listen_connections, ec);
  if (ec)
    return platform::unexpected(kStandInCannotListen,
                                "The WebSocket stand-in cannot listen on 127.0.0.1:" +
                                    std::to_string(state_->port) + ": " + ec.message());
  // Port 0 is replaced by the one the system chose, so the next start() asks for that same port.
  state_->port = acceptor.local_endpoint().port();
  // The first accept is set up before the thread exists, so nothing else uses the acceptor at this
  // point.
  acceptNext(acceptor, std::static_pointer_cast<StandInState>(state_));
  // The pointer stays good when the unique_ptr is moved into the state, since the Runtime itself
  // does not move. After an exception run() can simply be called again; it returns normally once
  // stop() stops the io_context.
  runtime->thread = std::thread([io = &runtime->io] {
    // A handler that throws loses its connection, not the server.
    for (;;) {
      try {
        io->run();
        return;
      } catch (...) {
      }
    }
  });
  state_->runtime = std::move(runtime);
  return {};
}

void WebSocketStandIn::stop() {
  std::unique_ptr<StandInState::Runtime> runtime;
  {
    // Once the runtime is taken out, later pushes find none and answer false or 0. The lock is
    // released before the join, because a frame handler calling pushText() needs it and would
    // otherwise never finish.
    std::lock_guard lifecycle(state_->lifecycle);
    runtime = std::move(state_->runtime);
  }
  if (!runtime) return;
  runtime->io.stop();
  // From here on no handler runs, so the connections can be destroyed from this thread.
  runtime->thread.join();
  // Silent connections go before the io_context their sockets belong to.
  std::vector<std::shared_ptr<Connection>> silent;
  {
    std::lock_guard lock(state_->mutex);
    silent.swap(state_->silent);
  }
  silent.clear();
  // The connections live in the handlers the io_context still holds; its
  // destruction (after the acceptor's) frees them and cuts their sockets.
  runtime.reset();
  // Connections destroyed this way never reach finish(), so their entries are removed here.
  // Recorded frames stay readable.
  state_->update([&] { state_->open.clear(); });
}

bool WebSocketStandIn::isRunning() const {
  std::lock_guard lifecycle(state_->lifecycle);
  return state_->runtime != nullptr;
}

uint16_t WebSocketStandIn::port() const {
  std::lock_guard lifecycle(state_->lifecycle);
  return state_->port;
}

// port() locks `lifecycle`, so this must not be called with that lock held.
std::string WebSocketStandIn::url() const {
  return "ws://127.0.0.1:" + std::to_string(port()) + state_->options.path;
}

void WebSocketStandIn::setEcho(bool echo) {
  state_->echo.store(echo);
}

void WebSocketStandIn::setRefusingConnections(bool refusing) {
  state_->refusing.store(refusing);
}

void WebSocketStandIn::setHostility(WebSocketStandInHostility hostility) {
  std::lock_guard lock(state_->mutex);
  state_->hostility = std::move(hostility);
}

// An empty function turns replies off. A call already under way finishes with its own copy of the
// old handler.
void WebSocketStandIn::setFrameHandler(FrameHandler handler) {
  std::lock_guard lock(state_->mutex);
  state_->handler = std::move(handler);
}

std::vector<WebSocketConnectionId> WebSocketStandIn::connections() const {
  std::lock_guard lock(state_->mutex);
  std::vector<WebSocketConnectionId> out;
  for (const auto& entry : state_->open) out.push_back(entry.first);
  return out;
}

size_t WebSocketStandIn::connectionCount() const {
  std::lock_guard lock(state_->mutex);
  return state_->open.size();
}

size_t WebSocketStandIn::acceptedCount() const {
  std::lock_guard lock(state_->mutex);
  return state_->accepted;
}

std::vector<std::string> WebSocketStandIn::requestedTargets() const {
  std::lock_guard lock(state_->mutex);
  return state_->targets;
}

std::vector<WebSocketStandInFrame> WebSocketStandIn::frames() const {
  std::lock_guard lock(state_->mutex);
  return state_->frames;
}

std::vector<WebSocketStandInFrame> WebSocketStandIn::frames(
    WebSocketConnectionId connection) const {
  std::lock_guard lock(state_->mutex);
  std::vector<WebSocketStandInFrame> out;
  for (const auto& frame : state_->frames)
    if (frame.connection == connection) out.push_back(frame);
  return out;
}

std::vector<std::string> WebSocketStandIn::texts() const {
  std::lock_guard lock(state_->mutex);
  std::vector<std::string> out;
  for (const auto& frame : state_->frames)
    if (frame.kind == WebSocketStandInFrame::Kind::Text) out.push_back(frame.payload);
  return out;
}

// waitForFrames() counts from here again, since it looks at the size of this list.
void WebSocketStandIn::clearFrames() {
  std::lock_guard lock(state_->mutex);
  state_->frames.clear();
}

// The condition is checked before waiting and again at the limit, so false means still too few
// frames. Calling it from a frame handler would block the very thread that records frames.
bool WebSocketStandIn::waitForFrames(size_t count, platform::Duration limit) const {
  std::unique_lock lock(state_->mutex);
  return state_->changed.wait_for(lock, limit, [&] { return state_->frames.size() >= count; });
}

// Counts connections open at the moment, so one that came and went does not help.
bool WebSocketStandIn::waitForConnections(size_t count, platform::Duration limit) const {
  std::unique_lock lock(state_->mutex);
  return state_->changed.wait_for(lock, limit, [&] { return state_->open.size() >= count; });
}

// True means queued, not delivered: a connection that ends before the item reaches its queue drops
// it.
bool WebSocketStandIn::pushText(WebSocketConnectionId connection, std::string text) {
  std::lock_guard lifecycle(state_->lifecycle);
  auto target = state_->runtime ? state_->openConnection(connection) : nullptr;
  if (!target) return false;
  target->send({Outgoing::Kind::Text, std::move(text)});
  return true;
}

size_t WebSocketStandIn::pushTextToAll(const std::string& text) {
  std::lock_guard lifecycle(state_->lifecycle);
  if (!state_->runtime) return 0;
  auto targets = state_->openConnections();
  for (auto& target : targets) target->send({Outgoing::Kind::Text, text});
  return targets.size();
}

bool WebSocketStandIn::pushRaw(WebSocketConnectionId connection, std::string bytes) {
  std::lock_guard lifecycle(state_->lifecycle);
  auto target = state_->runtime ? state_->openConnection(connection) : nullptr;
  if (!target) return false;
  target->send({Outgoing::Kind::Raw, std::move(bytes)});
  return true;
}

bool WebSocketStandIn::startStreaming(WebSocketConnectionId connection,
                                      std::vector<std::string> texts) {
  std::lock_guard lifecycle(state_->lifecycle);
  auto target = state_->runtime ? state_->openConnection(connection) : nullptr;
  // Checked before the generation moves on, so a failed call leaves a running stream alone. An
  // empty list has no first text to send.
  if (!target || texts.empty()) return false;
  // fetch_add returns the old value: from 4, this stream gets 5 and the counter becomes 5. The
  // next start makes it 6, and this stream ends after its current repeat.
  const auto generation = state_->streamGeneration.fetch_add(1) + 1;
  Outgoing item{Outgoing::Kind::Stream, {}, 0};
  item.stream = std::make_shared<const std::vector<std::string>>(std::move(texts));
  item.streamGeneration = generation;
  target->send(std::move(item));
  return true;
}

// Moves to a number no queued stream carries, so no connection has to be looked up.
void WebSocketStandIn::stopStreaming() {
  state_->streamGeneration.fetch_add(1);
}

std::uint64_t WebSocketStandIn::streamedRepeats() const {
  return state_->streamedRepeats.load();
}

// The length takes the shortest of three forms, high byte first and without the mask bit: 125
// gives 81 7D, 300 gives 81 7E 01 2C, and 65536 gives 81 7F followed by eight bytes, 00 00 00 00
// 00 01 00 00.
std::string WebSocketStandIn::textFrameHeader(std::uint64_t length) {
  std::string header("\x81", 1);  // FIN, text
  if (length < 126) {
    header += char(length);
  } else if (length <= 0xffff) {
    header += char(126);
    for (int shift = 8; shift >= 0; shift -= 8) header += char((length >> shift) & 0xff);
  } else {
    header += char(127);
    for (int shift = 56; shift >= 0; shift -= 8) header += char((length >> shift) & 0xff);
  }
  return header;
}

std::string WebSocketStandIn::textFrameBytes(std::string_view payload) {
  std::string frame = textFrameHeader(payload.size());
  frame += payload;
  return frame;
}

// The close waits behind what is already queued; `reason` travels in the item's payload.
bool WebSocketStandIn::closeConnection(WebSocketConnectionId connection, int code,
                                       std::string reason) {
  std::lock_guard lifecycle(state_->lifecycle);
  auto target = state_->runtime ? state_->openConnection(connection) : nullptr;
  if (!target) return false;
  target->send({Outgoing::Kind::Close, std::move(reason), code});
  return true;
}

// Returns once the closes are posted, not when the handshakes are done: a stop() right after may
// cut them short, so wait for the Close frames first.
size_t WebSocketStandIn::closeAll(int code, std::string reason) {
  std::lock_guard lifecycle(state_->lifecycle);
  if (!state_->runtime) return 0;
  auto targets = state_->openConnections();
  for (auto& target : targets) target->send({Outgoing::Kind::Close, reason, code});
  return targets.size();
}

// Queued like a message: texts pushed earlier are written before the cut.
bool WebSocketStandIn::dropConnection(WebSocketConnectionId connection) {
  std::lock_guard lifecycle(state_->lifecycle);
  auto target = state_->runtime ? state_->openConnection(connection) : nullptr;
  if (!target) return false;
  target->send({Outgoing::Kind::Drop, {}});
  return true;
}

}  // namespace devserver
