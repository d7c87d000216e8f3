#pragma once
// What the game screen hands on from the page for a later main-queue turn
// (a pay request's hand-off to the core) waits here: at most kMaxWaiting
// items, run a few per turn (platform/dispatch/MainQueueInbox.h), so that a
// page posting without pause neither grows the process nor holds up the
// answers to its other requests. An item beyond the bound is dropped; a log
// line tells of it at most once a second, counting the drops since the last
// line. Main queue.
#include <chrono>
#include <cstddef>
#include <cstdint>
#include <memory>
#include <optional>
#include <string_view>

#include "platform/dispatch/Clock.h"
#include "platform/dispatch/MainQueueInbox.h"
#include "platform/dispatch/Task.h"

namespace app {

class BridgeInbox {
 public:
  static constexpr std::size_t kMaxWaiting = 64;
  static constexpr std::size_t kMaxWaitingBytes = 4 * 1024 * 1024;
  static constexpr platform::Duration kDropNoteInterval = std::chrono::seconds(1);

  BridgeInbox();
  // Drops what waits.
  ~BridgeInbox();
  BridgeInbox(const BridgeInbox&) = delete;
  BridgeInbox& operator=(const BridgeInbox&) = delete;

  // Queues `work` (weighing `bytes`) for a later turn; answers false when
  // the inbox is full, and `work` (a `what`) is dropped.
  bool accept(platform::Task work, std::size_t bytes, std::string_view what);

  std::size_t waiting() const { return inbox_->waiting(); }
  std::uint64_t dropped() const { return dropped_; }

 private:
  void noteDrop(std::string_view what);

  std::shared_ptr<platform::MainQueueInbox> inbox_;
  std::uint64_t dropped_ = 0;
  std::uint64_t droppedSinceNote_ = 0;
  std::optional<platform::TimePoint> lastNote_;
};

}  // namespace app
