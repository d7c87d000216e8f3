#ifndef APP_BRIDGEINBOX_H_
#define APP_BRIDGEINBOX_H_
// What the game screen hands on from the page for a later main-queue turn
// (a pay request's hand-off to the core) waits here: at most kMaxWaiting
// items, run a few per turn (platform/dispatch/MainQueueInbox.h), so that a
// page posting without pause neither grows the process nor holds up the
// answers to its other requests. An item beyond the bound is dropped; a log
// line tells of it at most once a second, counting the drops since the last
// line. Main queue. The tally of drops (DropTally) lives in this header
// alone, so that the desktop runner's script-message gate counts and tells
// its drops the same way.
#include <chrono>
#include <cstddef>
#include <cstdint>
#include <memory>
#include <optional>
#include <string_view>
#include <utility>

#include "platform/dispatch/Clock.h"
#include "platform/dispatch/MainQueueInbox.h"
#include "platform/dispatch/Task.h"

namespace app {

// Drops counted and told at most once per `interval` (the page's bridge
// drops what it cannot serve; a log line a drop would flood the log).
// Main queue.
class DropTally {
 public:
  explicit DropTally(platform::Duration interval) : interval_(interval) {}

  // Counts one drop; answers the drops since the last note (this one
  // included) when a note is due now, the first drop or `interval` after the
  // last note, and nothing otherwise.
  std::optional<std::uint64_t> count() {
    ++dropped_;
    ++sinceNote_;
    const platform::TimePoint now = platform::now();
    if (lastNote_ && now - *lastNote_ < interval_) return std::nullopt;
    lastNote_ = now;
    return std::exchange(sinceNote_, 0);
  }
  std::uint64_t dropped() const { return dropped_; }

 private:
  const platform::Duration interval_;
  std::uint64_t dropped_ = 0;
  std::uint64_t sinceNote_ = 0;
  std::optional<platform::TimePoint> lastNote_;
};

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
  std::uint64_t dropped() const { return drops_.dropped(); }

 private:
  void noteDrop(std::string_view what);

  std::shared_ptr<platform::MainQueueInbox> inbox_;
  DropTally drops_{kDropNoteInterval};
};

}  // namespace app

#endif  // APP_BRIDGEINBOX_H_
