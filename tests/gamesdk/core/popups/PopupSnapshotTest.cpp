// Pictures of every pop-up in both orientations, written to the build tree's
// artifacts/popups/ for a reviewer (not compared).
#include <gtest/gtest.h>

#include <memory>
#include <nlohmann/json.hpp>
#include <string>

#include "gamesdk/core/JHLCoreEntity.h"
#include "gamesdk/core/popups/CorePopupViews.h"
#include "gamesdk/core/popups/ZRJHEnterGameView.h"
#include "gamesdk/core/popups/ZRJHInitNoticeView.h"
#include "gamesdk/core/popups/ZRJHNoticeView.h"
#include "gamesdk/core/popups/ZRJHOpenServiceView.h"
#include "gamesdk/core/popups/ZRUserProtocolAlerView.h"
#include "platform/testing/UIDriver.h"
#include "platform/ui/View.h"
#include "platform/ui/Window.h"
#include "tests/gamesdk/core/popups/PopupTestFixture.h"

namespace gamesdk::testing {
namespace {

using platform::Json;

struct Orientation {
  const char* name;
  platform::testing::ScreenSetup screen;
};

class PopupSnapshotTest : public PopupServerTest,
                          public ::testing::WithParamInterface<Orientation> {
 protected:
  PopupSnapshotTest() : PopupServerTest(GetParam().screen) {}

  void snapshot(const std::string& what) {
    driver().settle();
    const auto written = driver().snapshot(artifactPath(what + "-" + GetParam().name + ".png"));
    EXPECT_TRUE(written.has_value()) << written.error().message;
  }

  // Takes every pop-up off the window again.
  void clear() {
    for (const auto& view : std::vector<std::shared_ptr<platform::View>>(window()->subviews()))
      if (view != rootView()) view->removeFromSuperview();
  }
};

TEST_P(PopupSnapshotTest, EveryPopUp) {
  auto consent = ZRUserProtocolAlerView::create();
  consent->setStrContent(JHLCoreEntity::kConsentText);
  consent->showAlertSureAction([] {}, [] {}, [] {}, [] {});
  snapshot("consent");
  clear();

  const std::pair<const char*, LaunchNotice> launchNotices[] = {
      {"launch-notice-text",
       {"系统公告", "1",
        "亲爱的玩家：\n今晚 22:00 至 23:00 停服维护，维护期间无法登录游戏，敬请谅解。", ""}},
      {"launch-notice-page", {"活动公告", "2", "", "https://notice.example.com/n/12"}},
      {"launch-notice-link",
       {"新服公告", "3", "",
        Json{{"content", "新服「蓬莱」今日 10:00 开启，首充双倍，"},
             {"url_content", "点击查看详情"},
             {"url", "https://example.com/event"}}
            .dump()}}};
  for (const auto& [name, notice] : launchNotices) {
    auto view = ZRJHInitNoticeView::create();
    view->binData(notice);
    view->show();
    snapshot(name);
    clear();
  }

  auto notice = ZRJHNoticeView::create();
  notice->binData(AgeNotice{
      "健康游戏忠告",
      "抵制不良游戏，拒绝盗版游戏。注意自我保护，谨防受骗上当。适度游戏益脑，沉迷游戏伤身。"
      "合理安排时间，享受健康生活。"});
  notice->show();
  snapshot("notice");
  clear();

  auto badges = std::make_shared<FloatBallAgePresenter>();
  badges->showAgeBadge(AgeBadgeSpec{{0, 100, 35, 55}, "ZRDAXSDK.bundle/age12"}, [] {});
  snapshot("age-badge");
  badges->removeAgeBadge();

  auto chooser = ZRJHEnterGameView::create();
  chooser->showWithPlamId("256");
  ASSERT_TRUE(waitUntil([&] { return chooser->listArray().size() == 2; }));
  snapshot("enter-game");
  clear();

  auto openings = ZRJHOpenServiceView::create();
  openings->binData(Json::parse(R"([{"serviceName":"1服 仙界","openTime":"2024-05-01 10:00:00"},
                                    {"serviceName":"2服 灵山","openTime":"2024-05-08 10:00:00"}])"));
  openings->show();
  snapshot("open-service");
  clear();
}

INSTANTIATE_TEST_SUITE_P(
    Orientations, PopupSnapshotTest,
    ::testing::Values(Orientation{"landscape", platform::testing::ScreenSetup::landscape()},
                      Orientation{"portrait", platform::testing::ScreenSetup::portrait()}),
    [](const ::testing::TestParamInfo<Orientation>& info) { return info.param.name; });

}  // namespace
}  // namespace gamesdk::testing
