/*
 * Pins down how the props notices look as JSON and how they travel through a notification centre.
 * The open state is written as the text "1" or "0" but read back more leniently, and a notice
 * without data has null user info.
 */
#include "gamesdk/service/PropsNotifications.h"

#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

#include <vector>

#include "platform/foundation/TypedNotification.h"

namespace gamesdk {
namespace {

using platform::Json;

TEST(PropsNotificationsTest, UserInfoTextsAreTheOnesTheQueueReads) {
  EXPECT_EQ(PropsOpenStateNotice{true}.toUserInfo(), Json::parse(R"({"isopen":"1"})"));
  EXPECT_EQ(PropsOpenStateNotice{false}.toUserInfo(), Json::parse(R"({"isopen":"0"})"));
  EXPECT_EQ(PropsLogoutNotice{}.toUserInfo(), Json::parse(R"({"islogout":"1"})"));
  EXPECT_TRUE(PropsPaySuccessNotice{}.toUserInfo().is_null());
}

TEST(PropsNotificationsTest, ReadingUserInfo) {
  struct Case {
    const char* userInfo;
    // Empty means that no notice comes out at all: `isopen` is missing or the JSON is no object. A
    // value that is present but not understood, such as "yes", still gives a notice, with false.
    std::optional<bool> isOpen;
  };
  const Case cases[] = {
      {R"({"isopen":"1"})", true},    {R"({"isopen":"0"})", false}, {R"({"isopen":1})", true},
      {R"({"isopen":"yes"})", false}, {R"({})", std::nullopt},      {R"([])", std::nullopt},
      {"null", std::nullopt},
  };
  for (const auto& c : cases) {
    auto notice = PropsOpenStateNotice::fromUserInfo(Json::parse(c.userInfo));
    ASSERT_EQ(notice.has_value(), c.isOpen.has_value()) << c.userInfo;
    if (notice) {
      EXPECT_EQ(notice->isOpen, *c.isOpen) << c.userInfo;
    }
  }
}

TEST(PropsNotificationsTest, WindowsAndQueueMeetThroughTheCentre) {
  platform::NotificationCenter center;
  std::vector<bool> gate;
  int reloads = 0;
  auto openHandle = platform::observeNotice<PropsOpenStateNotice>(
      center, [&](const PropsOpenStateNotice& n) { gate.push_back(n.isOpen); });
  auto payHandle = platform::observeNotice<PropsPaySuccessNotice>(
      center, [&](const PropsPaySuccessNotice&) { ++reloads; });
  platform::postNotice(center, PropsOpenStateNotice{true});
  platform::postNotice(center, PropsPaySuccessNotice{});
  platform::postNotice(center, PropsOpenStateNotice{false});
  // No queue is run after posting, so the observers must have been called inside postNotice, in
  // posting order and each for its own type only.
  EXPECT_EQ(gate, (std::vector<bool>{true, false}));
  EXPECT_EQ(reloads, 1);
}

}  // namespace
}  // namespace gamesdk
