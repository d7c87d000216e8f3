#include "platform/net/WebSocketClient.h"

#include "platform/dispatch/Thread.h"
#include "platform/net/internal/WebSocketAddress.h"
#include "platform/net/internal/WebSocketEventSink.h"
#include "platform/net/internal/WebSocketSession.h"

#include <boost/asio/io_context.hpp>

#include <atomic>
#include <condition_variable>
#include <mutex>
#include <thread>

namespace platform {

namespace {

WebSocketId nextSocketId() {
  static std::atomic<WebSocketId> last{0};
  return ++last;
}

}  // namespace

struct WebSocketClient::Private {
  std::string url;
  WebSocketOptions options;
  std::shared_ptr<WebSocketEventSink> sink;

  std::mutex mutex;  // guards `opened`, `session` and the thread's start
  bool opened = false;
  // Declared before the session and the thread: both die first.
  boost::asio::io_context io{1};
  std::shared_ptr<WebSocketSession> session;
  std::thread thread;

  std::mutex runMutex;  // guards `ran`
  std::condition_variable ranOut;
  bool ran = false;  // the I/O thread's loop has returned
};

std::shared_ptr<WebSocketClient> WebSocketClient::create(std::string url,
                                                         WebSocketOptions options) {
  return std::make_shared<WebSocketClient>(CreateKey{}, std::move(url), options);
}

WebSocketClient::WebSocketClient(CreateKey, std::string url, WebSocketOptions options)
    : d_(std::make_unique<Private>()) {
  d_->url = std::move(url);
  d_->options = options;
  d_->sink = std::make_shared<WebSocketEventSink>(nextSocketId(), options.maxWaitingMessages,
                                                  options.maxWaitingBytes);
}

WebSocketClient::~WebSocketClient() {
  d_->sink->detach();
  std::shared_ptr<WebSocketSession> session;
  {
    std::lock_guard lock(d_->mutex);
    session = d_->session;
  }
  if (session) session->shutdown();
  // The I/O thread ends once the session has run dry: closed, failed or
  // given up on the close after the close timeout. Should an operation stay
  // pending past that, the loop is stopped rather than the owner blocked.
  if (d_->thread.joinable()) {
    std::unique_lock lock(d_->runMutex);
    const auto grace = d_->options.closeTimeout + std::chrono::seconds(1);
    if (!d_->ranOut.wait_for(lock, grace, [this] { return d_->ran; })) d_->io.stop();
    lock.unlock();
    d_->thread.join();
  }
  d_->sink->setState(WebSocketReadyState::Closed);
}

WebSocketId WebSocketClient::id() const {
  return d_->sink->id();
}

const std::string& WebSocketClient::url() const {
  return d_->url;
}

void WebSocketClient::setListener(std::weak_ptr<WebSocketListener> listener) {
  d_->sink->setListener(std::move(listener));
}

void WebSocketClient::open() {
  std::lock_guard lock(d_->mutex);
  if (d_->opened) return;
  d_->opened = true;

  auto address = WebSocketAddress::parse(d_->url);
  if (!address.has_value()) {
    d_->sink->setState(WebSocketReadyState::Closed);
    d_->sink->post([error = address.error()](WebSocketListener& listener, WebSocketId id) {
      listener.webSocketDidFail(id, error);
    });
    return;
  }
  d_->session = WebSocketSession::create(d_->io, std::move(*address), d_->options, d_->sink);
  d_->session->start();
  // The thread runs until the session has nothing left to do.
  d_->thread = startThread("websocket", [d = d_.get()] {
    // A handler that throws (Asio reports a few failures so) must not
    // take the process down; the session goes on or runs dry.
    for (;;) {
      try {
        d->io.run();
        break;
      } catch (...) {
      }
    }
    std::lock_guard lock(d->runMutex);
    d->ran = true;
    d->ranOut.notify_all();
  });
}

WebSocketReadyState WebSocketClient::readyState() const {
  return d_->sink->state();
}

size_t WebSocketClient::waitingEvents() const {
  return d_->sink->waitingEvents();
}

bool WebSocketClient::isReadingHeldBack() const {
  return d_->sink->readingHeldBack();
}

bool WebSocketClient::sendText(std::string text) {
  if (readyState() != WebSocketReadyState::Open) return false;
  std::lock_guard lock(d_->mutex);
  d_->session->sendText(std::move(text));
  return true;
}

bool WebSocketClient::sendPing(std::string payload) {
  if (readyState() != WebSocketReadyState::Open) return false;
  std::lock_guard lock(d_->mutex);
  d_->session->sendPing(std::move(payload));
  return true;
}

void WebSocketClient::close(int code, std::string reason) {
  std::lock_guard lock(d_->mutex);
  if (d_->session) {
    // Closing from now on, so that nothing more is sent; the session
    // moves it on to closed.
    if (!d_->sink->advanceState(WebSocketReadyState::Connecting, WebSocketReadyState::Closing))
      d_->sink->advanceState(WebSocketReadyState::Open, WebSocketReadyState::Closing);
    d_->session->close(code, std::move(reason));
    return;
  }
  if (d_->opened) return;  // failed already on a bad address
  // Never opened: it ends here, as an abandoned attempt would.
  d_->opened = true;
  d_->sink->setState(WebSocketReadyState::Closed);
  d_->sink->post([code, reason = std::move(reason)](WebSocketListener& listener, WebSocketId id) {
    listener.webSocketDidClose(id, code, reason, false);
  });
}

}  // namespace platform
