// The user centre's logout seen from the game's side: through the channel
// adapter it reaches the core's listener as one logout.
#include "channel/helperbutton/KVDHelperBtn.h"
#include "channel/session/ShareVale.h"
#include "gamesdk/core/ZRJHLightChannelDelegate.h"
#include "gamesdk/core/libZRJHLightChannel.h"
#include "platform/ui/ScrollView.h"
#include "tests/channel/facade/ChannelWorld.h"
#include "tests/channel/login/LoginWindowDriver.h"

namespace channel::testing {
namespace {

// Counts the callbacks instead of setting flags, so that a logout delivered twice shows up as 2.
class RecordingChannelListener : public gamesdk::ZRJHLightChannelDelegate {
 public:
  void zrjhChannel_LightGetChannelLoginCallBack(const platform::Json&) override { ++logins; }
  void zrjhChannel_logOutCallBack(const std::string&) override { ++logouts; }
  int logins = 0;
  int logouts = 0;
};

class AdapterLogoutTest : public ChannelWorldTest {};

TEST_F(AdapterLogoutTest, TheUserCentresLogoutReachesTheCoreOnce) {
  auto listener = std::make_shared<RecordingChannelListener>();
  auto adapter = gamesdk::libZRJHLightChannel::sharedInstance();
  adapter->setDelegate(listener);
  // Must come before the login starts, which sends its requests against these replies.
  prepareLoginThroughWindow(scenario());
  adapter->zrjhChannel_lightLoginStart();
  ASSERT_TRUE(passLoginWindow(ui()));
  // The adapter's listener hears of the login only after the replies are handled; the button is
  // checked after that.
  ASSERT_TRUE(waitUntil([&] { return listener->logins == 1; }));

  auto button = KVDHelperBtn::shared();
  ASSERT_FALSE(button->isHidden());
  button->doShowHelperVC();
  advanceSeconds(1);
  // The logout entry may lie below the visible part, so the list is scrolled to its end and laid
  // out again before the tap, which accepts visible text only.
  if (auto mineScroll = std::dynamic_pointer_cast<platform::ScrollView>(
          driver().find(platform::testing::ViewQuery::accessibilityId("mine_scroll")))) {
    mineScroll->setContentOffset(mineScroll->maximumContentOffset());
    driver().layout();
  }
  ASSERT_TRUE(
      driver().tap(platform::testing::ViewQuery::text("退出登录").onlyVisible()).has_value());
  advanceSeconds(1);
  // Settling first gives a second logout callback the chance to arrive, so the count of 1 is
  // final.
  settleNetwork();
  EXPECT_EQ(listener->logouts, 1);
  // Still 1: the logout did not lead to another login callback.
  EXPECT_EQ(listener->logins, 1);
  EXPECT_TRUE(button->isHidden());
  EXPECT_EQ(button->timer(), nullptr);
  EXPECT_EQ(ShareVale::sharedInstance().loginStyle(), 2u);
}

}  // namespace
}  // namespace channel::testing
