#include "gamesdk/service/push/ZRJHWebSocketUtility.h"

#include <algorithm>
#include <chrono>
#include <nlohmann/json.hpp>
#include <utility>

#include "gamesdk/service/PushSocket.h"
#include "gamesdk/service/push/PushFrames.h"
#include "platform/dispatch/MainQueue.h"
#include "platform/dispatch/WeakBind.h"
#include "platform/foundation/ContextSlot.h"
#include "platform/foundation/NotificationCenter.h"
#include "platform/log/Log.h"
#include "platform/log/LogFields.h"
#include "platform/values/Json.h"
#include "platform/values/JsonText.h"
#include "platform/values/TextOf.h"

namespace gamesdk {
namespace {

struct WebSocketUtilityTag;
using InstalledWebSocketUtility =
    platform::ContextSlot<std::shared_ptr<ZRJHWebSocketUtility>, WebSocketUtilityTag>;

platform::Duration pushSecondsToDuration(double seconds) {
  return std::chrono::duration_cast<platform::Duration>(std::chrono::duration<double>(seconds));
}

// Frames are read once on the socket's thread, and those that only refresh
// state wait as one (PushFrameReading.h), unless the caller chose its
// own key; none is longer than the frame bound.
platform::WebSocketOptions withPushReading(platform::WebSocketOptions options) {
  if (!options.coalescingKey && !options.readText)
    options.readText = [](const std::string& text) {
      auto record = std::make_shared<PushFrameRecord>(readPushFrame(text));
      std::string key = record->key;
      return platform::WebSocketOptions::TextReading{std::move(key), std::move(record)};
    };
  options.maxMessageSize = std::min(options.maxMessageSize, ZRJHWebSocketUtility::kMaxFrameBytes);
  return options;
}

// A socket is destroyed on a later turn of the main queue, never inside
// one of its own events.
void retirePushSocket(std::shared_ptr<platform::WebSocketClient> socket) {
  if (!socket) return;
  platform::mainQueue()->async([socket = std::move(socket)]() mutable { socket.reset(); });
}

}  // namespace

std::shared_ptr<ZRJHWebSocketUtility> ZRJHWebSocketUtility::instance() {
  auto client = InstalledWebSocketUtility::get();
  if (!client) {
    client = create();
    InstalledWebSocketUtility::set(client);
  }
  return client;
}

std::shared_ptr<ZRJHWebSocketUtility> ZRJHWebSocketUtility::create(
    platform::WebSocketOptions options) {
  return std::make_shared<ZRJHWebSocketUtility>(Key{}, options);
}

ZRJHWebSocketUtility::ZRJHWebSocketUtility(Key, platform::WebSocketOptions options)
    : sendQueue_(platform::SerialQueue::create("zy")), options_(withPushReading(options)) {}

ZRJHWebSocketUtility::~ZRJHWebSocketUtility() {
  std::shared_ptr<platform::WebSocketClient> socket;
  {
    std::lock_guard lock(socketMutex_);
    socket = std::move(socket_);
  }
  if (socket) socket->close();
}

void ZRJHWebSocketUtility::setUserInfo(std::shared_ptr<const ZRJSuperRoleModel> role) {
  userInfo_ = std::move(role);
}

// ---- open and close

void ZRJHWebSocketUtility::openPushSocketWithURLString(const std::string& url) {
  if (url.empty() || hasSocket()) return;
  wanted_ = true;
  // The delay goes on: after giving up, this is one attempt, and only a
  // socket that proves healthy starts the counting afresh.
  cancelReconnect();
  openSocket(url);
}

void ZRJHWebSocketUtility::openSocket(const std::string& url) {
  urlString_ = url;
  health_ = Health::Unproven;
  unansweredBeats_ = 0;
  auto socket = platform::WebSocketClient::create(url, options_);
  socket->setListener(weak_from_this());
  {
    std::lock_guard lock(socketMutex_);
    socket_ = socket;
  }
  platform::log::info("push: connecting to {}", url);
  socket->open();
}

void ZRJHWebSocketUtility::closePushSocket() {
  wanted_ = false;
  cancelReconnect();
  dropSocket(true);
}

void ZRJHWebSocketUtility::dropSocket(bool closeIt) {
  std::shared_ptr<platform::WebSocketClient> socket;
  {
    std::lock_guard lock(socketMutex_);
    socket = std::move(socket_);
    socket_.reset();
  }
  destoryHeartBeat();
  if (!socket) return;
  if (closeIt) {
    // Kept until its close ends, so that letting it go never waits for the
    // server's answer.
    socket->close();
    closing_[socket->id()] = std::move(socket);
    return;
  }
  retirePushSocket(std::move(socket));
}

void ZRJHWebSocketUtility::forgetClosing(platform::WebSocketId id) {
  auto found = closing_.find(id);
  if (found == closing_.end()) return;
  retirePushSocket(std::move(found->second));
  closing_.erase(found);
}

bool ZRJHWebSocketUtility::hasSocket() const {
  std::lock_guard lock(socketMutex_);
  return socket_ != nullptr;
}

size_t ZRJHWebSocketUtility::waitingEvents() const {
  std::lock_guard lock(socketMutex_);
  return socket_ ? socket_->waitingEvents() : 0;
}

bool ZRJHWebSocketUtility::isCurrent(platform::WebSocketId id) const {
  std::lock_guard lock(socketMutex_);
  return socket_ && socket_->id() == id;
}

std::int64_t ZRJHWebSocketUtility::socketReadyState() const {
  std::lock_guard lock(socketMutex_);
  if (!socket_) return static_cast<std::int64_t>(platform::WebSocketReadyState::Closed);
  return static_cast<std::int64_t>(socket_->readyState());
}

// ---- reconnect

void ZRJHWebSocketUtility::reConnect() {
  dropSocket(true);
  cancelReconnect();
  if (!wanted_) return;
  if (reconnectDelay_ > kLongestReconnectDelaySeconds) {
    platform::log::warn("push: giving up reconnecting until the next open request");
    return;
  }
  platform::log::info("push: reconnecting in {} s", reconnectDelay_);
  reconnectPending_ = true;
  auto attempt =
      platform::bindWeak(this, [generation = reconnectGeneration_](ZRJHWebSocketUtility& self) {
        if (self.reconnectGeneration_ != generation || !self.wanted_) return;
        self.reconnectPending_ = false;
        self.dropSocket(true);
        self.openSocket(self.urlString_);
      });
  if (reconnectDelay_ == 0)
    platform::mainQueue()->async(std::move(attempt));
  else
    platform::mainQueue()->after(pushSecondsToDuration(reconnectDelay_), std::move(attempt));
  reconnectDelay_ = reconnectDelay_ == 0 ? 2 : reconnectDelay_ * 2;
}

void ZRJHWebSocketUtility::cancelReconnect() {
  ++reconnectGeneration_;
  reconnectPending_ = false;
}

void ZRJHWebSocketUtility::reConnectIfCurrent(platform::WebSocketId id) {
  if (isCurrent(id)) reConnect();
}

// ---- sending

void ZRJHWebSocketUtility::sendData(std::string text) {
  platform::postWeak(sendQueue_, this, [text = std::move(text)](ZRJHWebSocketUtility& self) {
    std::shared_ptr<platform::WebSocketClient> socket;
    {
      std::lock_guard lock(self.socketMutex_);
      socket = self.socket_;
    }
    if (!socket) {
      platform::log::info("push: no socket, frame dropped");
      return;
    }
    if (socket->readyState() == platform::WebSocketReadyState::Open && socket->sendText(text))
      return;
    platform::log::info("push: socket not open, frame dropped; reconnecting");
    platform::postWeak(
        platform::mainQueue(), &self,
        [id = socket->id()](ZRJHWebSocketUtility& client) { client.reConnectIfCurrent(id); });
  });
}

void ZRJHWebSocketUtility::ping() {
  std::lock_guard lock(socketMutex_);
  if (socket_ && socket_->readyState() == platform::WebSocketReadyState::Open) socket_->sendPing();
}

// ---- heartbeat

void ZRJHWebSocketUtility::initHeartBeat() {
  destoryHeartBeat();
  heartbeat_ = platform::RepeatingTimer::start(
      platform::mainQueue(), pushSecondsToDuration(kHeartbeatSeconds),
      platform::bindWeak(this, [](ZRJHWebSocketUtility& self) { self.sentheart(); }));
}

void ZRJHWebSocketUtility::destoryHeartBeat() {
  heartbeat_.cancel();
}

void ZRJHWebSocketUtility::sentheart() {
  if (failIfSilent() || !userInfo_) return;
  ++unansweredBeats_;
  if (health_ == Health::Unproven) health_ = Health::HeartbeatSent;
  sendData(pushClientFrame(*userInfo_, kHeartbeatCommandId));
}

bool ZRJHWebSocketUtility::failIfSilent() {
  // Frames still waiting for the main queue were heard too.
  if (waitingEvents() > 0) noteHeard();
  if (unansweredBeats_ < kUnansweredHeartbeatsAllowed) return false;
  platform::log::warn("push: {} heartbeats unanswered, the socket has failed", unansweredBeats_);
  reConnect();
  return true;
}

void ZRJHWebSocketUtility::noteHeartbeatAnswer(const std::string& commandId) {
  if (health_ != Health::HeartbeatSent || commandId != kHeartbeatCommandId) return;
  health_ = Health::Proven;
  reconnectDelay_ = 0;
  platform::log::info("push: heartbeat answered, the socket is healthy");
}

// ---- socket events

void ZRJHWebSocketUtility::webSocketDidOpen(platform::WebSocketId id) {
  if (!isCurrent(id)) return;
  platform::log::info("push: open");
  // The delay starts again only once the heartbeat is answered: a server
  // that accepts and then breaks the socket is retried on the delays.
  initHeartBeat();
  platform::NotificationCenter::defaultCenter().post(kZRWebSocketDidOpenNote);
}

void ZRJHWebSocketUtility::webSocketDidFail(platform::WebSocketId id,
                                            const platform::Error& error) {
  if (!isCurrent(id)) return forgetClosing(id);
  platform::log::warn("push: socket failed: {}", error.message);
  dropSocket(false);
  // The failed socket is gone; reConnect finds none to close.
  if (!wanted_) return;
  reConnect();
}

void ZRJHWebSocketUtility::webSocketDidClose(platform::WebSocketId id, int code,
                                             const std::string& reason, bool wasClean) {
  if (!isCurrent(id)) return forgetClosing(id);
  if (!wasClean) {
    // A connection cut without the closing handshake broke: reconnect.
    webSocketDidFail(id, platform::Error{code, "closed without a handshake: " +
                                                   platform::log::shownSize(reason)});
    return;
  }
  platform::log::info("push: closed by the server ({} {})", code, platform::log::sizeOf(reason));
  dropSocket(false);
  platform::NotificationCenter::defaultCenter().post(kZRWebSocketDidCloseNote);
}

void ZRJHWebSocketUtility::webSocketDidReceiveText(platform::WebSocketId id,
                                                   const std::string& text) {
  webSocketDidReceiveOwnedText(id, text);
}

void ZRJHWebSocketUtility::webSocketDidReceiveOwnedText(platform::WebSocketId id,
                                                        std::string text) {
  // A text not read on the socket's thread (a caller chose its own key):
  // read here only until the first heartbeat answer, and only a text as
  // small as a heartbeat answer.
  if (!isCurrent(id)) return;
  constexpr size_t kLongestHeartbeatAnswer = 64 * 1024;
  if (health_ == Health::HeartbeatSent && text.size() <= kLongestHeartbeatAnswer) {
    const auto frame = platform::parseJson(text);
    if (frame.has_value() && frame->is_object())
      noteHeartbeatAnswer(platform::textOfKey(*frame, "commandId"));
  }
  postFrame(std::move(text), nullptr);
}

void ZRJHWebSocketUtility::webSocketDidReceiveReadText(platform::WebSocketId id, std::string text,
                                                       std::any record) {
  if (!isCurrent(id)) return;
  auto* read = std::any_cast<std::shared_ptr<PushFrameRecord>>(&record);
  auto frame = read ? std::move(*read) : nullptr;
  if (frame) noteHeartbeatAnswer(frame->commandId);
  postFrame(std::move(text), std::move(frame));
}

void ZRJHWebSocketUtility::postFrame(std::string text, std::shared_ptr<PushFrameRecord> record) {
  noteHeard();
  platform::Json userInfo(std::move(text));
  // Observers run inside post(): the record is theirs to take meanwhile,
  // matched by the address of the text they are handed (moved, not copied).
  const auto previous = std::exchange(delivered_, std::move(record));
  // (The JSON value holds its text by pointer: moving the value keeps the
  // text where it is.)
  const auto* previousText = std::exchange(deliveredText_, &userInfo.get_ref<const std::string&>());
  platform::NotificationCenter::defaultCenter().post(kZRWebSocketdidReceiveMessageNote,
                                                     std::move(userInfo));
  delivered_ = previous;
  deliveredText_ = previousText;
}

std::shared_ptr<PushFrameRecord> ZRJHWebSocketUtility::takeFrameRecord(const std::string& text) {
  if (deliveredText_ != &text) return nullptr;
  return std::move(delivered_);
}

void ZRJHWebSocketUtility::webSocketDidReceiveBinary(platform::WebSocketId id,
                                                     const std::string& /*data*/) {
  // No command comes as binary; it still shows the server is there.
  if (isCurrent(id)) noteHeard();
}

void ZRJHWebSocketUtility::webSocketDidReceivePong(platform::WebSocketId id,
                                                   const std::string& /*payload*/) {
  if (!isCurrent(id)) return;
  noteHeard();
  platform::log::debug("push: pong");
}

}  // namespace gamesdk
