/*
 * Bounds the work the page defers: accept() asks for room before it pushes, and a refusal goes to
 * the tally, which decides whether a log line is due.
 */
#include "app/BridgeInbox.h"

#include <utility>

#include "platform/log/Log.h"

namespace app {

BridgeInbox::BridgeInbox()
    : inbox_(platform::MainQueueInbox::create(
          {.maxItems = kMaxWaiting, .maxBytes = kMaxWaitingBytes})) {}

BridgeInbox::~BridgeInbox() {
  inbox_->close();
}

bool BridgeInbox::accept(platform::Task work, std::size_t bytes, std::string_view what) {
  if (!inbox_->hasRoom()) {
    noteDrop(what);
    return false;
  }
  inbox_->push(std::move(work), bytes);
  return true;
}

void BridgeInbox::noteDrop(std::string_view what) {
  // The first drop logs 1; four more within the second stay silent; a sixth after it logs 5 since
  // the last note, 6 in all.
  const auto sinceNote = drops_.count();
  if (!sinceNote) return;
  platform::log::warn(
      "game screen: the page posts faster than it is served: {} dropped ({} since the last "
      "note, {} in all; {} wait, at most {})",
      what, *sinceNote, drops_.dropped(), inbox_->waiting(), kMaxWaiting);
}

}  // namespace app
