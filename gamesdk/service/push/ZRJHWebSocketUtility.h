#ifndef GAMESDK_SERVICE_PUSH_ZRJHWEBSOCKETUTILITY_H_
#define GAMESDK_SERVICE_PUSH_ZRJHWEBSOCKETUTILITY_H_
// The push server's WebSocket client: one socket at a time to the address of
// the last open request, a heartbeat (command "10001" for `userInfo`) every
// 6 s while open, and a reconnect with a doubling delay after a failure.
// Its events become notifications of the default centre:
// kZRWebSocketDidOpenNote, kZRWebSocketDidCloseNote and
// kZRWebSocketdidReceiveMessageNote (userInfo: the frame's text, moved in,
// never copied on the main queue).
//
//   auto& client = *ZRJHWebSocketUtility::instance();
//   client.setUserInfo(role);
//   client.openPushSocketWithURLString(pushSocketUrl());
//
// Every socket is a new object with an id of its own, and an event counts
// only when it names the current socket's id. The reconnect delays after a
// failure are 0, 2, 4, ... 64 s; the next failure gives up until an open
// request (a role update), which makes one attempt: the delay goes on from
// where it stood, so a failed attempt gives up again at once. Only a socket
// that proved healthy resets the delay and starts the counting afresh: its
// first heartbeat was answered (a frame of command "10001" after the
// heartbeat went out). A server that accepts and then fails the socket in
// any way is thus retried on the doubling delays too. closePushSocket (a
// logout, a login start) also cancels a pending reconnect and stops
// reconnecting until the next open request. A close by the server does not
// reconnect.
//
// A socket that has answered none of its last three heartbeats (nothing at
// all received since the first of them went out, 18 s before the next one
// is due) has failed: a server stalled mid-frame or a connection that went
// dead without a word is noticed within half a minute, and the reconnect
// takes over. Three, not one: an answer may be late for a moment (a busy
// server, a slow link), and the heartbeat's period is the only clock the
// server agreed to.
//
// Every frame is read once, on the socket's thread (PushFrameReading.h):
// its command, its coalescing key and what it asks of the app; the main
// queue parses none of it, the heartbeat's answer included. Received frames
// wait for the main queue in a bounded inbox, where a frame that only
// refreshes state takes the place of the waiting one of its kind (its
// key): a server streaming frames is read no faster than the main queue
// takes them. A frame longer than kMaxFrameBytes fails the
// socket (as a damaged frame does), and the reconnect takes over.
//
// Main queue, except sendData (any thread): frames go out through one serial
// queue in call order.
#include <any>
#include <cstddef>
#include <cstdint>
#include <map>
#include <memory>
#include <mutex>
#include <optional>
#include <string>

#include "gamesdk/common/ZRJSuperRoleModel.h"
#include "gamesdk/service/push/PushFrameReading.h"
#include "platform/dispatch/Queue.h"
#include "platform/dispatch/Timer.h"
#include "platform/net/WebSocketClient.h"
#include "platform/net/WebSocketListener.h"

namespace gamesdk {

class ZRJHWebSocketUtility : public platform::WebSocketListener,
                             public std::enable_shared_from_this<ZRJHWebSocketUtility> {
  struct Key {};

 public:
  static constexpr double kHeartbeatSeconds = 6.0;
  // Heartbeats in a row that may go unanswered before the socket fails.
  static constexpr int kUnansweredHeartbeatsAllowed = 3;
  // A failure when the next delay would exceed this gives up.
  static constexpr double kLongestReconnectDelaySeconds = 64.0;
  static constexpr const char* kHeartbeatCommandId = "10001";
  // The longest frame read: far above the largest list the server sends
  // (150,000 booked games in about 9 MB).
  static constexpr size_t kMaxFrameBytes = 16 * 1024 * 1024;

  // The application context's client, made at first use.
  static std::shared_ptr<ZRJHWebSocketUtility> instance();
  // `options`: the sockets' (tests shorten their time-outs and bounds); its
  // maxMessageSize is at most kMaxFrameBytes.
  static std::shared_ptr<ZRJHWebSocketUtility> create(platform::WebSocketOptions options = {});
  ZRJHWebSocketUtility(Key, platform::WebSocketOptions options);
  ~ZRJHWebSocketUtility() override;

  // The role of the heartbeat.
  void setUserInfo(std::shared_ptr<const ZRJSuperRoleModel> role);
  const std::shared_ptr<const ZRJSuperRoleModel>& userInfo() const { return userInfo_; }

  // Opens a socket to `url` unless `url` is empty or a socket exists; a
  // pending reconnect gives way to it.
  void openPushSocketWithURLString(const std::string& url);
  // Closes and forgets the socket, stops the heartbeat, cancels a pending
  // reconnect and stops reconnecting until the next open request.
  void closePushSocket();
  // One text frame: sent when the socket is open; otherwise dropped, and a
  // connecting, closing or closed socket is replaced (reConnect). Any thread.
  void sendData(std::string text);
  // A protocol ping when open.
  void ping();

  // 0 connecting, 1 open, 2 closing, 3 closed; 3 without a socket.
  std::int64_t socketReadyState() const;
  bool hasSocket() const;
  // Events of the current socket waiting for the main queue. Any thread.
  size_t waitingEvents() const;
  const std::string& urlString() const { return urlString_; }
  double reconnectDelay() const { return reconnectDelay_; }
  bool isReconnectPending() const { return reconnectPending_; }
  bool isHeartbeatRunning() const { return heartbeat_.isRunning(); }
  // Whether the current socket's heartbeat has been answered.
  bool isProvenHealthy() const { return health_ == Health::Proven; }

  // The socket's events (main queue).
  void webSocketDidOpen(platform::WebSocketId id) override;
  void webSocketDidFail(platform::WebSocketId id, const platform::Error& error) override;
  void webSocketDidClose(platform::WebSocketId id, int code, const std::string& reason,
                         bool wasClean) override;
  void webSocketDidReceiveText(platform::WebSocketId id, const std::string& text) override;
  // The socket's way: the text becomes the notification's userInfo without
  // a copy (a frame may be megabytes).
  void webSocketDidReceiveOwnedText(platform::WebSocketId id, std::string text) override;
  // A frame read on the socket's thread: its record goes with the
  // notification (frameBeingDelivered).
  void webSocketDidReceiveReadText(platform::WebSocketId id, std::string text,
                                   std::any record) override;
  void webSocketDidReceiveBinary(platform::WebSocketId id, const std::string& data) override;
  void webSocketDidReceivePong(platform::WebSocketId id, const std::string& payload) override;

  // While kZRWebSocketdidReceiveMessageNote is posted for a frame read on
  // the socket's thread: that frame's record, for an observer of `text`
  // (the note's userInfo) to take instead of reading the text again.
  // Nothing at other times, for another text, or once taken.
  std::shared_ptr<PushFrameRecord> takeFrameRecord(const std::string& text);

 private:
  // The steps of a reconnect: forget the socket, then open `urlString`
  // again after the delay.
  void reConnect();
  void reConnectIfCurrent(platform::WebSocketId id);
  void cancelReconnect();
  void openSocket(const std::string& url);
  // Forgets the socket (closing it) and stops the heartbeat.
  void dropSocket(bool closeIt);
  bool isCurrent(platform::WebSocketId id) const;
  // A socket this client closed ended its events: let it go.
  void forgetClosing(platform::WebSocketId id);
  void initHeartBeat();
  void destoryHeartBeat();
  void sentheart();
  // Notes a heartbeat answer on the current socket: the delay starts again.
  void noteHeartbeatAnswer(const std::string& commandId);
  // Posts the frame's notification, with `record` to take meanwhile.
  void postFrame(std::string text, std::shared_ptr<PushFrameRecord> record);
  // Something arrived on the current socket: it is alive.
  void noteHeard() { unansweredBeats_ = 0; }
  // At a heartbeat: whether the socket stayed silent too long (and failed).
  bool failIfSilent();

  std::shared_ptr<const ZRJSuperRoleModel> userInfo_;
  std::string urlString_;
  // Set by an open request, cleared by closePushSocket: whether failures
  // reconnect.
  bool wanted_ = false;
  double reconnectDelay_ = 0;
  // A scheduled reconnect runs only while the generation it was scheduled
  // in is current: a close request or a newer reconnect moves it on.
  std::uint64_t reconnectGeneration_ = 0;
  bool reconnectPending_ = false;
  platform::RepeatingTimer heartbeat_;
  std::shared_ptr<platform::SerialQueue> sendQueue_;
  const platform::WebSocketOptions options_;
  // The current socket: opened, its first heartbeat out, then answered.
  enum class Health { Unproven, HeartbeatSent, Proven };
  Health health_ = Health::Unproven;
  // Heartbeats sent on the current socket since it last said anything.
  int unansweredBeats_ = 0;

  // The frame whose notification is being posted, and its text's address.
  std::shared_ptr<PushFrameRecord> delivered_;
  const std::string* deliveredText_ = nullptr;

  mutable std::mutex socketMutex_;
  std::shared_ptr<platform::WebSocketClient> socket_;
  // Sockets closed by this client whose close has not ended yet (main
  // queue).
  std::map<platform::WebSocketId, std::shared_ptr<platform::WebSocketClient>> closing_;
};

}  // namespace gamesdk

#endif  // GAMESDK_SERVICE_PUSH_ZRJHWEBSOCKETUTILITY_H_
