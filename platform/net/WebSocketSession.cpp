#include "platform/net/internal/WebSocketSession.h"

#include "platform/net/WebSocketError.h"
#include "platform/net/internal/WebSocketEventSink.h"

#include <boost/asio/connect.hpp>
#include <boost/asio/executor_work_guard.hpp>
#include <boost/asio/io_context.hpp>
#include <boost/asio/ip/address.hpp>
#include <boost/asio/ip/tcp.hpp>
#include <boost/asio/post.hpp>
#include <boost/asio/ssl.hpp>
#include <boost/asio/steady_timer.hpp>
#include <boost/beast/core.hpp>
#include <boost/beast/ssl.hpp>
#include <boost/beast/websocket.hpp>
#include <boost/beast/websocket/ssl.hpp>

#include <openssl/err.h>
#include <openssl/ssl.h>

#include <algorithm>
#include <deque>
#include <functional>
#include <limits>
#include <optional>
#include <type_traits>

namespace platform {

namespace {

namespace asio = boost::asio;
namespace beast = boost::beast;
namespace websocket = beast::websocket;
namespace ssl = asio::ssl;
using tcp = asio::ip::tcp;
using ErrorCode = beast::error_code;

// A close frame holds at most 123 bytes of reason.
constexpr size_t maxCloseReason = 123;
constexpr size_t maxPingPayload = 125;
// The shortest wait before a socket looks again whether the stream began
// to fail the connection by itself.
constexpr Duration kFailureWatchFloor = std::chrono::milliseconds(10);

// The TCP stream's rate policy: no limit, and a word after every transfer.
// The stream can begin failing the connection by itself only when data has
// come in (a frame that breaks the protocol) or a write has ended (the
// failing close waited for it), so the session looks then, never on a clock.
class TransferWatch {
 public:
  std::function<void()> onTransfer;

 private:
  friend class beast::rate_policy_access;
  static constexpr size_t kUnlimited = std::numeric_limits<size_t>::max();
  size_t available_read_bytes() const noexcept { return kUnlimited; }
  size_t available_write_bytes() const noexcept { return kUnlimited; }
  void transfer_read_bytes(size_t) const { tell(); }
  void transfer_write_bytes(size_t) const { tell(); }
  void on_timer() const noexcept {}
  void tell() const {
    if (onTransfer) onTransfer();
  }
};

using WatchedTcpStream = beast::basic_stream<tcp, asio::any_io_executor, TransferWatch>;

// Cuts to what a close frame holds, never inside a UTF-8 sequence.
void cutToCloseReason(std::string& reason) {
  if (reason.size() <= maxCloseReason) return;
  size_t end = maxCloseReason;
  while (end > 0 && (static_cast<unsigned char>(reason[end]) & 0xC0) == 0x80) --end;
  reason.resize(end);
}

enum class Phase { Resolving, Connecting, SecureHandshake, Upgrading, Open };

bool isSendableCloseCode(int code) {
  return code == 1000 || code == 1001 || code == 1002 || code == 1003 ||
         (code >= 1007 && code <= 1011) || (code >= 3000 && code <= 4999);
}

bool isCertificateFailure(const ErrorCode& ec) {
  return ec.category() == asio::error::get_ssl_category() &&
         ERR_GET_REASON(static_cast<unsigned long>(ec.value())) == SSL_R_CERTIFICATE_VERIFY_FAILED;
}

// Transport failures read as the HTTP client's do; the cause follows.
Error transportError(WebSocketErrorCode code, const ErrorCode& ec) {
  return webSocketError(code, httpErrorText(static_cast<int>(code)) + " (" + ec.message() + ")");
}

Error errorFor(Phase phase, const ErrorCode& ec, const websocket::response_type& response) {
  if (ec == beast::error::timeout || ec == asio::error::timed_out)
    return transportError(WebSocketErrorCode::TimedOut, ec);
  switch (phase) {
    case Phase::Resolving: return transportError(WebSocketErrorCode::CannotFindHost, ec);
    case Phase::Connecting: return transportError(WebSocketErrorCode::CannotConnectToHost, ec);
    case Phase::SecureHandshake:
      return transportError(isCertificateFailure(ec)
                                ? WebSocketErrorCode::ServerCertificateUntrusted
                                : WebSocketErrorCode::SecureConnectionFailed,
                            ec);
    case Phase::Upgrading:
      if (ec == websocket::error::upgrade_declined && response.result_int() != 0)
        return webSocketError(
            WebSocketErrorCode::BadServerResponse,
            "Received bad response code from server: " + std::to_string(response.result_int()));
      if (ec == websocket::condition::handshake_failed)
        return transportError(WebSocketErrorCode::BadServerResponse, ec);
      return transportError(WebSocketErrorCode::NetworkConnectionLost, ec);
    case Phase::Open: break;
  }
  std::string detail = " (" + ec.message() + ")";
  if (ec == websocket::error::message_too_big)
    return webSocketError(WebSocketErrorCode::MessageTooBig,
                          "A message exceeded the size limit" + detail);
  if (ec == websocket::error::bad_frame_payload)
    return webSocketError(WebSocketErrorCode::InvalidPayload,
                          "A text message was not valid UTF-8" + detail);
  if (ec == websocket::condition::protocol_violation)
    return webSocketError(WebSocketErrorCode::ProtocolError,
                          "The server broke the WebSocket protocol" + detail);
  return transportError(WebSocketErrorCode::NetworkConnectionLost, ec);
}

struct Outgoing {
  enum class Kind { Text, Ping, Close };
  Kind kind;
  std::string payload;
};

template <bool Secure>
class BeastSession final : public WebSocketSession,
                           public std::enable_shared_from_this<BeastSession<Secure>> {
  using Layer = std::conditional_t<Secure, beast::ssl_stream<WatchedTcpStream>, WatchedTcpStream>;
  using Stream = websocket::stream<Layer>;

 public:
  BeastSession(asio::io_context& io, WebSocketAddress address, WebSocketOptions options,
               std::shared_ptr<WebSocketEventSink> sink)
      : io_(io),
        address_(std::move(address)),
        options_(options),
        sink_(std::move(sink)),
        tls_(makeTlsContext()),
        resolver_(io),
        ws_(makeStream(io, tls_.get())),
        openTimer_(io),
        closeTimer_(io),
        failureWatch_(io) {}

  void start() override {
    asio::post(io_, [self = this->shared_from_this()] { self->begin(); });
  }

  void sendText(std::string text) override {
    asio::post(io_, [self = this->shared_from_this(), text = std::move(text)]() mutable {
      self->enqueue({Outgoing::Kind::Text, std::move(text)});
    });
  }

  void sendPing(std::string payload) override {
    asio::post(io_, [self = this->shared_from_this(), payload = std::move(payload)]() mutable {
      self->enqueue({Outgoing::Kind::Ping, std::move(payload)});
    });
  }

  void close(int code, std::string reason) override {
    asio::post(io_, [self = this->shared_from_this(), code, reason = std::move(reason)]() mutable {
      self->requestClose(code, std::move(reason));
    });
  }

  void shutdown() override {
    asio::post(io_, [self = this->shared_from_this()] {
      self->requestClose(WebSocketCloseCode::GoingAway, {});
    });
  }

 private:
  static std::unique_ptr<ssl::context> makeTlsContext() {
    if constexpr (!Secure) {
      return nullptr;
    } else {
      auto context = std::make_unique<ssl::context>(ssl::context::tls_client);
      ErrorCode ignored;
      context->set_default_verify_paths(ignored);
      context->set_verify_mode(ssl::verify_peer, ignored);
      return context;
    }
  }

  static Stream makeStream(asio::io_context& io, ssl::context* tls) {
    if constexpr (Secure)
      return Stream(io, *tls);
    else
      return Stream(io);
  }

  void begin() {
    beast::get_lowest_layer(ws_).rate_policy().onTransfer = [weak = this->weak_from_this()] {
      // Looks once the stream has handled the transfer.
      if (auto self = weak.lock()) asio::post(self->io_, [self] { self->lookForFailingClose(); });
    };
    // Reading stops while the main queue's inbox is full; the listener's
    // taking half of it reads on.
    sink_->setResume([weak = this->weak_from_this()] {
      if (auto self = weak.lock()) asio::post(self->io_, [self] { self->resumeReading(); });
    });
    if (finished_) return;
    openTimer_.expires_after(options_.openTimeout);
    openTimer_.async_wait([self = this->shared_from_this()](ErrorCode ec) {
      if (!ec && !self->opened_)
        self->fail(
            webSocketError(WebSocketErrorCode::TimedOut,
                           httpErrorText(kHttpErrorTimedOut) + " (the WebSocket did not open)"));
    });
    phase_ = Phase::Resolving;
    resolver_.async_resolve(
        address_.host, std::to_string(address_.port),
        [self = this->shared_from_this()](ErrorCode ec, tcp::resolver::results_type results) {
          self->onResolved(ec, std::move(results));
        });
  }

  void onResolved(ErrorCode ec, tcp::resolver::results_type results) {
    if (finished_) return;
    if (ec) return failWith(ec);
    phase_ = Phase::Connecting;
    beast::get_lowest_layer(ws_).async_connect(
        results, [self = this->shared_from_this()](ErrorCode ec, const tcp::endpoint&) {
          self->onConnected(ec);
        });
  }

  void onConnected(ErrorCode ec) {
    if (finished_) return;
    if (ec) return failWith(ec);
    // Frames are small and answered: never hold one back for an ACK.
    ErrorCode ignored;
    beast::get_lowest_layer(ws_).socket().set_option(tcp::no_delay(true), ignored);
    if constexpr (Secure) {
      phase_ = Phase::SecureHandshake;
      auto& tls = ws_.next_layer();
      ErrorCode addressError;
      asio::ip::make_address(address_.host, addressError);
      // Server name indication takes names only, never address literals.
      if (addressError) SSL_set_tlsext_host_name(tls.native_handle(), address_.host.c_str());
      tls.set_verify_callback(ssl::host_name_verification(address_.host));
      tls.async_handshake(ssl::stream_base::client,
                          [self = this->shared_from_this()](ErrorCode ec) { self->onSecured(ec); });
    } else {
      upgrade();
    }
  }

  void onSecured(ErrorCode ec) {
    if (finished_) return;
    if (ec) return failWith(ec);
    upgrade();
  }

  void upgrade() {
    phase_ = Phase::Upgrading;
    // Timeouts are the session's timers; the stream's own stay off.
    ws_.set_option(websocket::stream_base::timeout{websocket::stream_base::none(),
                                                   websocket::stream_base::none(), false});
    ws_.set_option(websocket::stream_base::decorator([](websocket::request_type& request) {
      request.set(beast::http::field::user_agent, "gamehost");
    }));
    ws_.read_message_max(options_.maxMessageSize);
    ws_.control_callback([this](websocket::frame_type kind, beast::string_view payload) {
      if (kind != websocket::frame_type::pong || finished_) return;
      sink_->post([text = std::string(payload)](WebSocketListener& listener, WebSocketId id) {
        listener.webSocketDidReceivePong(id, text);
      });
    });
    ws_.async_handshake(response_, address_.hostHeader(), address_.target,
                        [self = this->shared_from_this()](ErrorCode ec) { self->onUpgraded(ec); });
  }

  void onUpgraded(ErrorCode ec) {
    if (finished_) return;
    if (ec) return failWith(ec);
    phase_ = Phase::Open;
    opened_ = true;
    openTimer_.cancel();
    // A close asked for while connecting is on its way here; the owner
    // hears only how that close ends.
    if (sink_->advanceState(WebSocketReadyState::Connecting, WebSocketReadyState::Open))
      sink_->post(
          [](WebSocketListener& listener, WebSocketId id) { listener.webSocketDidOpen(id); });
    read();
  }

  void read() {
    ws_.async_read(buffer_,
                   [self = this->shared_from_this()](ErrorCode ec, size_t) { self->onRead(ec); });
  }

  void onRead(ErrorCode ec) {
    if (finished_) return;
    if (ec == websocket::error::closed)
      return finishClosed(peerCloseCode(), peerCloseReason(), true);
    if (ec) {
      // Once our close frame is out, a broken read ends the close
      // rather than failing the socket.
      if (closing_) return finishClosed(closeCode_, closeReason_, false);
      return failWith(ec);
    }
    std::string data = beast::buffers_to_string(buffer_.data());
    buffer_.consume(buffer_.size());
    const bool text = ws_.got_text();
    WebSocketOptions::TextReading reading;
    if (text && options_.readText)
      reading = options_.readText(data);
    else if (text && options_.coalescingKey)
      reading.key = options_.coalescingKey(data);
    if (sink_->postMessage(std::move(data), text, std::move(reading.key),
                           std::move(reading.record)))
      return read();
    // Nothing of the session's may be pending now: the guard keeps the
    // thread for the resume.
    readPaused_.emplace(io_.get_executor());
    sink_->setReadingHeldBack(true);
  }

  void resumeReading() {
    if (!readPaused_) return;
    readPaused_.reset();
    sink_->setReadingHeldBack(false);
    if (finished_ || closing_) return;
    read();
  }

  // A frame that breaks the protocol (or is too big) makes the stream send
  // its close frame and wait for the peer to end the connection, inside the
  // pending read; a silent peer would hold it there for ever. Such a close
  // gets the time a close of ours gets; then the connection's receiving
  // side is shut, which ends the wait and fails the socket with its cause.
  // Looked for after every transfer; data still undecrypted in the TLS
  // layer is looked at again shortly, as the stream reads it on its own.
  void lookForFailingClose() {
    if (finished_ || closing_ || !opened_ || failingCloseTimed_) return;
    if (!ws_.is_open()) return timeFailingClose();
    if constexpr (Secure) {
      if (SSL_pending(ws_.next_layer().native_handle()) > 0) {
        failureWatch_.expires_after(
            std::max<Duration>(options_.closeTimeout / 2, kFailureWatchFloor));
        failureWatch_.async_wait([self = this->shared_from_this()](ErrorCode ec) {
          if (!ec) self->lookForFailingClose();
        });
      }
    }
  }

  void timeFailingClose() {
    failingCloseTimed_ = true;
    closeTimer_.expires_after(options_.closeTimeout);
    closeTimer_.async_wait([self = this->shared_from_this()](ErrorCode ec) {
      if (ec || self->finished_) return;
      ErrorCode ignored;
      beast::get_lowest_layer(self->ws_).socket().shutdown(tcp::socket::shutdown_receive, ignored);
      // Should the read still not end, the socket ends here.
      self->closeTimer_.expires_after(self->options_.closeTimeout);
      self->closeTimer_.async_wait([self](ErrorCode ec) {
        if (!ec)
          self->fail(webSocketError(WebSocketErrorCode::ProtocolError,
                                    "The connection failed and its close got no answer"));
      });
    });
  }

  void enqueue(Outgoing item) {
    if (finished_ || !opened_ || closing_) return;
    outgoing_.push_back(std::move(item));
    pump();
  }

  // Beast allows one write-side operation at a time: texts, pings and the
  // close frame go out in order through this queue.
  void pump() {
    if (writing_ || outgoing_.empty() || finished_) return;
    writing_ = true;
    Outgoing& item = outgoing_.front();
    auto self = this->shared_from_this();
    switch (item.kind) {
      case Outgoing::Kind::Text:
        ws_.text(true);
        ws_.async_write(asio::buffer(item.payload),
                        [self](ErrorCode ec, size_t) { self->onWritten(ec); });
        break;
      case Outgoing::Kind::Ping:
        ws_.async_ping(websocket::ping_data(item.payload.data(),
                                            std::min(item.payload.size(), maxPingPayload)),
                       [self](ErrorCode ec) { self->onWritten(ec); });
        break;
      case Outgoing::Kind::Close: {
        websocket::close_reason reason;
        reason.code = static_cast<uint16_t>(closeCode_);
        // (assign(pointer, size) would pick the substring overload.)
        reason.reason = beast::string_view(closeReason_.data(), closeReason_.size());
        ws_.async_close(reason, [self](ErrorCode ec) { self->onClosed(ec); });
        break;
      }
    }
  }

  void onWritten(ErrorCode ec) {
    writing_ = false;
    if (!outgoing_.empty()) outgoing_.pop_front();
    if (finished_) return;
    if (ec) {
      if (closing_) return finishClosed(closeCode_, closeReason_, false);
      return failWith(ec);
    }
    pump();
  }

  void requestClose(int code, std::string reason) {
    if (finished_ || closing_) return;
    cutToCloseReason(reason);
    if (!opened_) return finishClosed(code, reason, false);
    closing_ = true;
    closeCode_ = isSendableCloseCode(code) ? code : WebSocketCloseCode::Normal;
    closeReason_ = std::move(reason);
    sink_->setState(WebSocketReadyState::Closing);
    closeTimer_.expires_after(options_.closeTimeout);
    closeTimer_.async_wait([self = this->shared_from_this()](ErrorCode ec) {
      if (!ec) self->finishClosed(self->closeCode_, self->closeReason_, false);
    });
    outgoing_.push_back({Outgoing::Kind::Close, {}});
    pump();
  }

  void onClosed(ErrorCode ec) {
    writing_ = false;
    outgoing_.clear();
    if (finished_) return;
    if (ec) return finishClosed(closeCode_, closeReason_, false);
    finishClosed(peerCloseCode(), peerCloseReason(), true);
  }

  int peerCloseCode() const {
    int code = ws_.reason().code;
    return code == websocket::close_code::none ? WebSocketCloseCode::NoStatusReceived : code;
  }

  std::string peerCloseReason() const {
    const auto& reason = ws_.reason().reason;
    return std::string(reason.data(), reason.size());
  }

  void failWith(const ErrorCode& ec) { fail(errorFor(phase_, ec, response_)); }

  void fail(Error error) {
    if (!terminate()) return;
    sink_->post([error = std::move(error)](WebSocketListener& listener, WebSocketId id) {
      listener.webSocketDidFail(id, error);
    });
  }

  void finishClosed(int code, std::string reason, bool wasClean) {
    if (!terminate()) return;
    sink_->post(
        [code, reason = std::move(reason), wasClean](WebSocketListener& listener, WebSocketId id) {
          listener.webSocketDidClose(id, code, reason, wasClean);
        });
  }

  // Ends the session once; answers whether this call ended it. Closing the
  // socket aborts whatever is still pending, so the io_context runs dry.
  bool terminate() {
    if (finished_) return false;
    finished_ = true;
    sink_->setState(WebSocketReadyState::Closed);
    openTimer_.cancel();
    closeTimer_.cancel();
    failureWatch_.cancel();
    resolver_.cancel();
    readPaused_.reset();
    sink_->setReadingHeldBack(false);
    beast::get_lowest_layer(ws_).close();
    return true;
  }

  asio::io_context& io_;
  const WebSocketAddress address_;
  const WebSocketOptions options_;
  const std::shared_ptr<WebSocketEventSink> sink_;
  std::unique_ptr<ssl::context> tls_;  // before ws_: the stream refers to it
  tcp::resolver resolver_;
  Stream ws_;
  asio::steady_timer openTimer_;
  asio::steady_timer closeTimer_;
  asio::steady_timer failureWatch_;
  beast::flat_buffer buffer_;
  websocket::response_type response_;
  std::deque<Outgoing> outgoing_;
  Phase phase_ = Phase::Resolving;
  bool writing_ = false;
  // Set while the main queue's inbox is full.
  std::optional<asio::executor_work_guard<asio::io_context::executor_type>> readPaused_;
  bool failingCloseTimed_ = false;  // the stream's own close is on the clock
  bool opened_ = false;
  bool closing_ = false;
  bool finished_ = false;
  int closeCode_ = WebSocketCloseCode::Normal;
  std::string closeReason_;
};

}  // namespace

std::shared_ptr<WebSocketSession> WebSocketSession::create(
    asio::io_context& io, WebSocketAddress address, WebSocketOptions options,
    std::shared_ptr<WebSocketEventSink> sink) {
  if (address.secure)
    return std::make_shared<BeastSession<true>>(io, std::move(address), options, std::move(sink));
  return std::make_shared<BeastSession<false>>(io, std::move(address), options, std::move(sink));
}

}  // namespace platform
