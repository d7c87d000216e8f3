/*
 * Checks the typed layer over the notification centre, using a small payload type of its own. A
 * payload supplies its notification name and the mapping to and from user info; posting writes
 * through one half and observing reads through the other. Typed and untyped posts thus meet under
 * the same name, and a user info that cannot be mapped is logged instead of delivered.
 */
#include "platform/foundation/TypedNotification.h"

#include <gtest/gtest.h>

#include <nlohmann/json.hpp>
#include <vector>

#include "platform/log/CaptureForTesting.h"

using namespace platform;

namespace {

struct DoorNotice {
  static constexpr const char* kName = "DoorNotification";
  bool isOpen = false;

  Json toUserInfo() const { return Json{{"open", isOpen ? "1" : "0"}}; }
  static std::optional<DoorNotice> fromUserInfo(const Json& userInfo) {
    // The contains test must come before the lookup, since operator[] on a const Json may not be
    // asked for an absent key.
    if (!userInfo.is_object() || !userInfo.contains("open")) return std::nullopt;
    // Only the text "1" means open; any other value, the number 1 included, reads as closed.
    return DoorNotice{userInfo["open"] == "1"};
  }
};

}  // namespace

TEST(TypedNotificationTest, ObserversReceiveThePayloadThatWasPosted) {
  NotificationCenter center;
  std::vector<bool> seen;
  auto handle =
      observeNotice<DoorNotice>(center, [&](const DoorNotice& n) { seen.push_back(n.isOpen); });
  postNotice(center, DoorNotice{true});
  postNotice(center, DoorNotice{false});
  EXPECT_EQ(seen, (std::vector<bool>{true, false}));

  // Untyped posters of the same name reach typed observers through the same mapping.
  center.post("DoorNotification", Json{{"open", "1"}});
  EXPECT_EQ(seen.size(), 3u);

  handle.reset();
  postNotice(center, DoorNotice{true});
  EXPECT_EQ(seen.size(), 3u);
}

TEST(TypedNotificationTest, AnUnreadableUserInfoIsLoggedAndNotDelivered) {
  // Has to exist before the posts to catch their log lines.
  log::CaptureForTesting capture;
  NotificationCenter center;
  int delivered = 0;
  auto handle = observeNotice<DoorNotice>(center, [&](const DoorNotice&) { ++delivered; });
  // An array, then a post without user info: neither holds "open", so the mapping answers nothing
  // both times.
  center.post("DoorNotification", Json::array({1, 2}));
  center.post("DoorNotification");
  EXPECT_EQ(delivered, 0);
  EXPECT_TRUE(capture.contains("DoorNotification"));
}
