#ifndef DEVSERVER_LIB_WEBSOCKETSTANDIN_H_
#define DEVSERVER_LIB_WEBSOCKETSTANDIN_H_
// The stand-in push server: a WebSocket server on 127.0.0.1 that accepts
// upgrades at one path ("/webSocket"; any other path answers 404), records
// every frame it receives, and lets a test or a scenario push text frames,
// close or drop a connection, refuse new connections, answer received
// frames through a handler, or echo them. Pings are answered with pongs.
//
// It runs on one I/O thread. Every call is thread-safe. Whenever it records
// something it also wakes the main queue (one empty task at most in the
// queue), so a test waiting with mainQueue()->runUntil(...) on the
// stand-in's state sees the change at once.
//
// stop() is idempotent and joins the thread (so never call it from a frame
// handler); connections are cut without a close frame (use closeAll() first
// for a polite goodbye). A stopped stand-in starts again on the port it had.
#include "platform/dispatch/Clock.h"
#include "platform/values/Expected.h"

#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace devserver {

using WebSocketConnectionId = uint64_t;

// One thing a client sent on an open connection.
struct WebSocketStandInFrame {
  enum class Kind { Text, Binary, Ping, Close };

  WebSocketConnectionId connection = 0;
  Kind kind = Kind::Text;
  // The message, the ping's payload or the close reason. A Close is the
  // client's close frame: its own close, or its answer to ours (which
  // usually repeats our code without a reason).
  std::string payload;
  int closeCode = 0;  // Close only: the code the client sent (1005: none)
};

struct WebSocketStandInOptions {
  uint16_t port = 0;  // 0: an ephemeral port
  std::string path = "/webSocket";
  bool echo = false;
  size_t maxMessageSize = 64 * 1024 * 1024;
};

// How the stand-in treats every connection right after accepting its
// upgrade: for tests of a client facing a broken or hostile server.
struct WebSocketStandInHostility {
  // Bytes written first, straight onto the socket: a frame that breaks the
  // protocol, one announcing more than the client takes, half a frame...
  std::string greeting;
  enum class Then {
    Serve,       // then serves the connection as usual
    Reset,       // then resets the connection (no close frame)
    FallSilent,  // then never reads, answers or closes: a close the client
                 // starts gets no answer (until stop())
  };
  Then then = Then::Serve;
};

class WebSocketStandIn {
 public:
  // Called on the I/O thread for every text or binary message received,
  // after it is recorded; each returned text goes back to that connection
  // as a text frame, in order.
  using FrameHandler = std::function<std::vector<std::string>(const WebSocketStandInFrame&)>;

  explicit WebSocketStandIn(WebSocketStandInOptions options = {});
  ~WebSocketStandIn();  // stops
  WebSocketStandIn(const WebSocketStandIn&) = delete;
  WebSocketStandIn& operator=(const WebSocketStandIn&) = delete;

  // Binds 127.0.0.1 and starts serving; fails with kStandInCannotListen
  // or kStandInAlreadyRunning (HttpStandIn.h).
  platform::Expected<void> start();
  void stop();
  bool isRunning() const;

  uint16_t port() const;    // the bound port once started
  std::string url() const;  // "ws://127.0.0.1:PORT/webSocket"

  // Switches, at any time.
  void setEcho(bool echo);
  // While refusing, upgrades are answered "503 Service Unavailable".
  void setRefusingConnections(bool refusing);
  void setFrameHandler(FrameHandler handler);
  // For connections accepted from now on; the default serves them.
  void setHostility(WebSocketStandInHostility hostility);

  // Connections open now, oldest first.
  std::vector<WebSocketConnectionId> connections() const;
  size_t connectionCount() const;
  // Upgrades accepted since start (open or not).
  size_t acceptedCount() const;
  // Request targets of every HTTP request received, accepted or not.
  std::vector<std::string> requestedTargets() const;

  // Every frame received, in order; or those of one connection.
  std::vector<WebSocketStandInFrame> frames() const;
  std::vector<WebSocketStandInFrame> frames(WebSocketConnectionId connection) const;
  // Payloads of the text frames received, in order.
  std::vector<std::string> texts() const;
  void clearFrames();

  // Blocking waits in real time, counting what is already there; for tests
  // whose client does not need the main queue meanwhile.
  bool waitForFrames(size_t count, platform::Duration limit) const;
  bool waitForConnections(size_t count, platform::Duration limit) const;

  // Queue a text frame to one open connection, or to all. Answer whether
  // the connection was open / how many were.
  bool pushText(WebSocketConnectionId connection, std::string text);
  size_t pushTextToAll(const std::string& text);
  // Bytes straight onto the connection's socket, after what is queued:
  // for frames a well-behaved server would never send.
  bool pushRaw(WebSocketConnectionId connection, std::string bytes);
  // The bytes of one unmasked, final text frame carrying `payload`: many
  // of them joined make a burst for pushRaw to deliver in one write.
  static std::string textFrameBytes(std::string_view payload);
  // The header alone of such a frame announcing `length` payload bytes:
  // for frames that lie about their length or stop short.
  static std::string textFrameHeader(std::uint64_t length);
  // Sends `texts` as text frames, in order, again and again, as fast as
  // the client reads them, until stopStreaming or the connection ends;
  // other sends go out between the repeats. One stream at a time: a new one
  // ends the one before. A stopped stream still finishes the repeat under
  // way. Answers whether the connection was open.
  bool startStreaming(WebSocketConnectionId connection, std::vector<std::string> texts);
  void stopStreaming();
  // How many times the streamed texts have been sent in all (whole repeats).
  std::uint64_t streamedRepeats() const;
  // Closing handshake with `code` and `reason`.
  bool closeConnection(WebSocketConnectionId connection, int code, std::string reason = {});
  size_t closeAll(int code, std::string reason = {});
  // Cuts the TCP connection without a close frame.
  bool dropConnection(WebSocketConnectionId connection);

 private:
  struct State;
  std::shared_ptr<State> state_;
};

}  // namespace devserver

#endif  // DEVSERVER_LIB_WEBSOCKETSTANDIN_H_
