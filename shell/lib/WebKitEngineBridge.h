#ifndef SHELL_LIB_WEBKITENGINEBRIDGE_H_
#define SHELL_LIB_WEBKITENGINEBRIDGE_H_
// The gate of the script messages a page posts through the bridge world of a
// WebKitGTK view (WebKitEngine.h). The bridge world's envelope (the
// handler's name, the body as the page posted it, and the sending frame's
// origin, address and place) is taken as it comes, on the main thread, and:
//  - refused unread when longer than kMaxMessageBytes;
//  - dropped unread while kMaxWaiting messages, or kMaxWaitingBytes, wait;
//  - otherwise parsed on a queue of its own, and handed to the host a few
//    messages a main-queue turn (platform/dispatch/MainQueueInbox.h), in
//    the order posted.
// So a page posting without pause costs the main queue no more than taking
// each text from the engine, grows nothing, and its later messages are
// served once it pauses. What is refused or dropped is counted and told in
// one warning a second at most, with the count since the last one. Main
// thread, except the parsing.
#include "app/BridgeInbox.h"
#include "platform/dispatch/Clock.h"
#include "platform/ui/ScriptMessage.h"

#include <chrono>
#include <cstddef>
#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <string_view>

namespace shell {

// The envelope's message: nothing when it is not one the bridge world
// writes. Any thread.
std::optional<platform::ScriptMessage> readBridgeEnvelope(std::string_view text);

class BridgeMessageGate {
 public:
  // The bridge's own messages are a few hundred bytes; the host refuses a
  // body past 1 MiB itself, and the envelope escapes the body twice.
  static constexpr std::size_t kMaxMessageBytes = 2 * 1024 * 1024;
  static constexpr std::size_t kMaxWaiting = 256;
  static constexpr std::size_t kMaxWaitingBytes = 4 * 1024 * 1024;
  // Messages handed to the host per main-queue turn.
  static constexpr std::size_t kPerTurn = 8;
  static constexpr platform::Duration kDropNoteInterval = std::chrono::seconds(1);

  using Deliver = std::function<void(const platform::ScriptMessage&)>;

  explicit BridgeMessageGate(Deliver deliver);
  // Drops what waits; nothing is delivered after.
  ~BridgeMessageGate();
  BridgeMessageGate(const BridgeMessageGate&) = delete;
  BridgeMessageGate& operator=(const BridgeMessageGate&) = delete;

  // An envelope's text; answers whether it was kept.
  bool take(std::string text);

  // Messages taken and not yet delivered (or found unreadable).
  std::size_t waiting() const;
  // Refused or dropped since the gate was made.
  std::uint64_t dropped() const { return drops_.dropped(); }

 private:
  struct Shared;
  void noteDrop(std::string_view why);

  std::shared_ptr<Shared> shared_;
  app::DropTally drops_{kDropNoteInterval};
};

}  // namespace shell

#endif  // SHELL_LIB_WEBKITENGINEBRIDGE_H_
