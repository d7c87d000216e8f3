// A frame of the push server, whatever its text: read and dispatched by the
// push client as the socket hands it over (forced logout, unread-message
// badge, booked games and the customer-service gift in the pop-up queue),
// then the main-queue work and timers it starts run on the manual clock.
// Each input gets a fresh application context, so the queue it fills is its
// own; its stored files live in memory (FuzzScratchFolder.h).
#include <chrono>
#include <cstddef>
#include <cstdint>
#include <memory>
#include <string>

#include "gamesdk/common/ZRPropsSDK.h"
#include "gamesdk/common/testing/RecordingPropsSDK.h"
#include "gamesdk/service/QueuePopups.h"
#include "gamesdk/service/push/MessageBadge.h"
#include "gamesdk/service/push/ZRPushClient.h"
#include "gamesdk/service/testing/RecordingMessageBadge.h"
#include "gamesdk/service/testing/RecordingQueuePopup.h"
#include "platform/dispatch/MainQueue.h"
#include "platform/foundation/DataFolder.h"
#include "platform/log/Log.h"
#include "platform/testing/UIHarness.h"
#include "tests/fuzz/FuzzScratchFolder.h"

extern "C" int LLVMFuzzerInitialize(int* /*argc*/, char*** /*argv*/) {
  platform::log::setLevel(platform::log::Level::Error);
  platform::setDataDirectory(gamehost_fuzz::scratchFolder("push-frame-fuzz"));
  return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  using namespace std::chrono_literals;
  platform::testing::UIHarness ui;
  gamesdk::ZRPropsSDK::installImplementation(
      std::make_shared<gamesdk::testing::RecordingPropsSDK>());
  // The views startup installs: a frame may reach the badge or the queue.
  gamesdk::installMessageBadge(std::make_shared<gamesdk::RecordingMessageBadge>());
  gamesdk::installQueuePopups(gamesdk::recordingQueuePopups());
  gamesdk::ZRPushClient::handleServerFrame(std::string(reinterpret_cast<const char*>(data), size));
  platform::mainQueue()->runPending();
  ui.clock().advance(5s);
  ui.driver().settle();
  return 0;
}
