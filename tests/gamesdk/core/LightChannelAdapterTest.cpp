// The channel adapter: its fixed answers, and how it maps the core's calls
// onto the channel facade and the facade's callbacks onto its listener.
#include <gtest/gtest.h>

#include <nlohmann/json.hpp>

#include "channel/order/ChannelOrder.h"
#include "gamesdk/core/CoreRequestHeaders.h"
#include "gamesdk/core/ZRJHChannelOrderInfo.h"
#include "gamesdk/core/ZRJHChannelRoleInfo.h"
#include "gamesdk/core/ZRJHLightChannelDelegate.h"
#include "gamesdk/core/libZRJHLightChannel.h"
#include "platform/dispatch/MainQueue.h"
#include "platform/foundation/ApplicationContext.h"
#include "platform/foundation/Settings.h"
#include "platform/ui/Application.h"
#include "platform/ui/ApplicationDelegate.h"
#include "tests/gamesdk/core/CoreEntityFixture.h"

namespace gamesdk::testing {
namespace {

using platform::Json;

// Stands in for the core as the adapter's listener. Each callback goes through record(), so
// `calls` and `onMain` grow together and the same index in both describes one call.
class RecordingChannelListener : public ZRJHLightChannelDelegate {
 public:
  explicit RecordingChannelListener(std::shared_ptr<Timeline> timeline)
      : timeline_(std::move(timeline)) {}

  void zrjhChannel_LightGetChannelLoginCallBack(const Json& info) override {
    record("login", info);
  }
  void zrjhChannel_getUpdateRoleCallBack(const Json& status) override { record("role", status); }
  void zrjhChannel_getPaySuccessCallBack(const Json& status) override { record("paid", status); }
  void zrjhChannel_getPayFailCallBack(const Json& status) override { record("notPaid", status); }
  void zrjhChannel_logOutCallBack(const std::string& text) override { record("logout", text); }

  std::vector<std::pair<std::string, Json>> calls;
  std::vector<bool> onMain;

 private:
  // The timeline is shared with the fixture, which lets a test see the order between a listener
  // call and a channel call; `calls` alone could not show that. The logout text arrives here
  // converted to a JSON string.
  void record(const std::string& name, Json argument) {
    calls.emplace_back(name, std::move(argument));
    onMain.push_back(platform::isMainThread());
    timeline_->add("listener:" + name);
  }
  std::shared_ptr<Timeline> timeline_;
};

// Adds a recording listener and the shared adapter to the core fixture. A test drives the adapter
// from the core's side, lets the recording channel answer, and runs the main queue to deliver the
// results.
class LightChannelAdapterTest : public CoreEntityTest {
 protected:
  void SetUp() override {
    CoreEntityTest::SetUp();
    listener_ = std::make_shared<RecordingChannelListener>(sharedTimeline());
    adapter_ = libZRJHLightChannel::sharedInstance();
    adapter_->setDelegate(listener_);
    // Events noted during the set-up are dropped, so a test can compare the whole timeline with
    // what its own calls caused.
    timeline().clear();
  }

  libZRJHLightChannel& adapter() { return *adapter_; }
  RecordingChannelListener& listener() { return *listener_; }

  std::shared_ptr<RecordingChannelListener> listener_;
  std::shared_ptr<libZRJHLightChannel> adapter_;
};

TEST_F(LightChannelAdapterTest, FixedAnswers) {
  const std::string sdk = platform::Settings::shared().string("SDKServerBaseURL").value_or("");
  EXPECT_EQ(adapter().platformId(), "256");
  EXPECT_EQ(adapter().loginUrl(), sdk + "/login/index");
  EXPECT_EQ(adapter().orderUrl(), sdk + "/order/index");
  EXPECT_EQ(libZRJHLightChannel::getCurrentTimes().size(), 10u);
}

TEST_F(LightChannelAdapterTest, CreatingTheAdapterGivesTheCoreItsPlatformIdHeader) {
  // Without a source the header is absent. That makes the 256 below proof that creating the
  // adapter installed one.
  CoreRequestHeaders::setPlatformIdSource(nullptr);
  EXPECT_FALSE(CoreRequestHeaders::current().platformId.has_value());
  // Registering null gives up the current adapter, so the next sharedInstance() has to create a
  // new one, and creation is the step under test.
  platform::ApplicationContext::current().registerSingleton<libZRJHLightChannel>(nullptr);
  libZRJHLightChannel::sharedInstance();
  EXPECT_EQ(CoreRequestHeaders::current().platformId, "256");
}

TEST_F(LightChannelAdapterTest, ALoginReachesTheListenerAsTokenUidAndChannelCode) {
  adapter().zrjhChannel_lightLoginStart();
  ASSERT_TRUE(channel().succeedLogin("1714528800", "demo_player", "sign-1", "0"));
  EXPECT_TRUE(listener().calls.empty());  // on a later turn
  platform::mainQueue()->runPending();
  ASSERT_EQ(listener().calls.size(), 1u);
  EXPECT_EQ(listener().calls[0].first, "login");
  // The channel's first value becomes channel_code, the second uid and the third token. The
  // fourth, "0", is not passed on.
  EXPECT_EQ(listener().calls[0].second,
            (Json{{"token", "sign-1"}, {"uid", "demo_player"}, {"channel_code", "1714528800"}}));
  EXPECT_TRUE(listener().onMain[0]);

  adapter().zrjhChannel_lightLoginStart();
  // Values the channel leaves out reach the listener as the text "(null)"; the keys stay, so the
  // core can read all three without checking for them.
  ASSERT_TRUE(channel().succeedLogin(std::nullopt, std::nullopt, std::nullopt, std::nullopt));
  platform::mainQueue()->runPending();
  EXPECT_EQ(listener().calls[1].second,
            (Json{{"token", "(null)"}, {"uid", "(null)"}, {"channel_code", "(null)"}}));
}

TEST_F(LightChannelAdapterTest, OnlyTheChannelsOwnLogoutIsPassedOnFromAFailedLogin) {
  // Each failure follows its own login start. The queue runs once after all five, and one logout
  // comes out of them; the other failures reach no listener method.
  for (const long code : {-10L, 501L, -8L, 3L, -9L}) {
    adapter().zrjhChannel_lightLoginStart();
    ASSERT_TRUE(channel().failLogin(code, "message"));
  }
  platform::mainQueue()->runPending();
  ASSERT_EQ(listener().calls.size(), 1u);
  EXPECT_EQ(listener().calls[0], (std::pair<std::string, Json>{"logout", "success"}));
}

TEST_F(LightChannelAdapterTest, TheListenerHearsOfTheRoleBeforeTheChannelIsAsked) {
  ZRJHChannelRoleInfo role{"1", "1服", "50001", "张三", "10", "1200", nullptr, nullptr};
  adapter().zrjhChannel_superRoleUpdate(role);
  // The request only queues work: neither the listener nor the channel has heard anything until
  // the main queue runs.
  EXPECT_TRUE(timeline().events().empty());
  platform::mainQueue()->runPending();
  EXPECT_EQ(timeline().events(),
            (std::vector<std::string>{"listener:role", "channel:SetUserInfoDataWithRoleId"}));
  EXPECT_EQ(listener().calls[0].second, (Json{{"status", "success"}}));
  // The role is built with the zone first and the role third, so the comparison also guards
  // against swapped fields: "50001" must arrive as roleId and "1" as zoneId.
  const auto& sent = channel().roleRequests().front();
  EXPECT_EQ(std::vector<std::string>({sent.roleId, sent.roleName, sent.roleLevel, sent.zoneId,
                                      sent.zoneName, sent.attach}),
            (std::vector<std::string>{"50001", "张三", "10", "1", "1服", ""}));
}

TEST_F(LightChannelAdapterTest, AnOrderOpensThePayCentreAndItsResultsNameTheOrder) {
  // gameOrderSn is the thread through this test: it goes out as cpExtend and comes back to the
  // listener as order_id.
  ZRJHChannelOrderInfo order;
  order.goodID = "1";
  order.payMoney = "6";
  order.goodName = "60元宝";
  order.gameOrderSn = "SDK-9";
  order.serviceId = "1";
  order.roleId = "50001";
  adapter().zrjhChannel_superOrder(order);
  // The same order is placed twice so that one payment can succeed and the other fail.
  adapter().zrjhChannel_superOrder(order);

  ASSERT_EQ(channel().payRequests().size(), 2u);
  const auto& pay = channel().payRequests()[0];
  // goodName fills both the product name and its description, and serviceId becomes serverId.
  EXPECT_EQ(pay.order, (channel::ChannelOrder{.roleId = "50001",
                                              .serverId = "1",
                                              .money = "6",
                                              .productName = "60元宝",
                                              .productDesc = "60元宝",
                                              .cpExtend = "SDK-9"}));

  channel().succeedPay(0);
  channel().failPay(1);
  EXPECT_TRUE(listener().calls.empty());
  platform::mainQueue()->runPending();
  // Both outcomes carry the same status object, "success" included. The listener tells a paid
  // order from an unpaid one by the method called, not by the status.
  const Json status{{"status", "success"}, {"order_id", "SDK-9"}};
  ASSERT_EQ(listener().calls.size(), 2u);
  EXPECT_EQ(listener().calls[0], (std::pair<std::string, Json>{"paid", status}));
  EXPECT_EQ(listener().calls[1], (std::pair<std::string, Json>{"notPaid", status}));
}

TEST_F(LightChannelAdapterTest, LogoutCallsBackBeforeItReturns) {
  adapter().zrjhChannel_logout();
  // The main queue is not run here, so both events must have happened inside the logout call, the
  // channel's first.
  EXPECT_EQ(timeline().events(), (std::vector<std::string>{"channel:LoginOut", "listener:logout"}));
}

TEST_F(LightChannelAdapterTest, ApplicationEventsReachTheChannel) {
  auto& app = platform::Application::shared();
  EXPECT_TRUE(adapter().didFinishLaunching(app, platform::LaunchOptions{}));
  EXPECT_TRUE(adapter().handleOpenURL(app, "VorlinAliPayScheme101996://safepay"));
  // openURL comes in two forms, one with the calling application's name and one with options. Both
  // end in the same channel call, which is why "openURL" stands twice in the list below.
  EXPECT_TRUE(adapter().openURL(app, "a://1", std::string("com.other")));
  EXPECT_TRUE(adapter().openURL(app, "b://2", platform::OpenURLOptions{}));
  // The mask is set on the channel and read through the adapter, which shows that the adapter
  // passes on the channel's answer.
  channel().setOrientationMask(platform::InterfaceOrientationMask::AllButUpsideDown);
  EXPECT_EQ(adapter().supportedInterfaceOrientationsForWindow(app, nullptr),
            platform::InterfaceOrientationMask::AllButUpsideDown);
  // Entering the background adds no entry: the channel's list below ends with the orientation
  // question.
  adapter().applicationDidEnterBackground(app);

  EXPECT_EQ(channel().calls(),
            (std::vector<std::string>{"didFinishLaunching", "handleOpenURL", "openURL", "openURL",
                                      "supportedInterfaceOrientationsForWindow"}));
  EXPECT_EQ(channel().openedURLs(),
            (std::vector<std::string>{"VorlinAliPayScheme101996://safepay", "a://1", "b://2"}));
}

TEST_F(LightChannelAdapterTest, AReplacedAdaptersLateResultsReachNobody) {
  adapter().zrjhChannel_lightLoginStart();
  // The context and the fixture each hold the adapter. Both must let go for it to be destroyed
  // while its login is still open; after the reset, adapter() must not be used in this test.
  platform::ApplicationContext::current().registerSingleton<libZRJHLightChannel>(nullptr);
  adapter_.reset();
  // The channel still accepts the answer, as the login was started. The queue is run as well, so a
  // result delivered late would be seen.
  ASSERT_TRUE(channel().succeedLogin("1", "u", "s"));
  platform::mainQueue()->runPending();
  EXPECT_TRUE(listener().calls.empty());
}

}  // namespace
}  // namespace gamesdk::testing
