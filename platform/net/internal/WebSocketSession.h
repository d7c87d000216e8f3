#ifndef PLATFORM_NET_INTERNAL_WEBSOCKETSESSION_H_
#define PLATFORM_NET_INTERNAL_WEBSOCKETSESSION_H_
// Private to the net module: one socket's connection, run by Beast on the
// socket's own io_context. Every call may come from any thread; the work is
// posted to the io_context. The session reports through its event sink and
// keeps the sink's ready state.
#include "platform/net/WebSocketClient.h"
#include "platform/net/internal/WebSocketAddress.h"

#include <memory>
#include <string>

namespace boost::asio {
class io_context;
}

namespace platform {

class WebSocketEventSink;

class WebSocketSession {
 public:
  virtual ~WebSocketSession() = default;

  virtual void start() = 0;
  virtual void sendText(std::string text) = 0;
  virtual void sendPing(std::string payload) = 0;
  virtual void close(int code, std::string reason) = 0;
  // The owner is going away: close (bounded by the close timeout) or
  // abandon the attempt. Events are the sink's business (it is detached).
  virtual void shutdown() = 0;

  static std::shared_ptr<WebSocketSession> create(boost::asio::io_context& io,
                                                  WebSocketAddress address,
                                                  WebSocketOptions options,
                                                  std::shared_ptr<WebSocketEventSink> sink);
};

}  // namespace platform

#endif  // PLATFORM_NET_INTERNAL_WEBSOCKETSESSION_H_
