// Pictures of every pop-up in both orientations, written to the build tree's
// artifacts/popups/ for a reviewer; each checked for its texts on screen and
// its view drawn (not compared with a stored picture).
#include <gtest/gtest.h>

#include <initializer_list>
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
#include "platform/testing/ScreenExpectations.h"
#include "platform/testing/UIDriver.h"
#include "platform/ui/View.h"
#include "platform/ui/Window.h"
#include "tests/gamesdk/core/popups/PopupTestFixture.h"

namespace gamesdk::testing {
namespace {

using platform::Json;

// `name` becomes part of the test name and of each picture's file name.
struct Orientation {
  const char* name;
  platform::testing::ScreenSetup screen;
};

class PopupSnapshotTest : public PopupServerTest,
                          public ::testing::WithParamInterface<Orientation> {
 protected:
  PopupSnapshotTest() : PopupServerTest(GetParam().screen) {}

  // Writes the screen's picture after checking that `shown` is drawn and
  // the texts are on screen.
  void snapshot(const std::string& what, const platform::View& shown,
                std::initializer_list<std::string> texts) {
    // Must come before render, or the picture could catch a pop-up that is still on its way in.
    driver().settle();
    const auto image = driver().render();
    // The orientation is part of the name, as in "consent-landscape.png", so the two runs don't
    // overwrite each other's pictures.
    const auto written = image.writePng(artifactPath(what + "-" + GetParam().name + ".png"));
    EXPECT_TRUE(written.has_value()) << written.error().message;
    EXPECT_TRUE(platform::testing::isDrawn(image, shown)) << what;
    EXPECT_TRUE(platform::testing::showsTexts(driver(), texts)) << what;
  }

  // Takes every pop-up off the window again.
  void clear() {
    // Loops over a copy, because removeFromSuperview changes the window's own list during the
    // loop. The root view stays, as the following pop-ups still need the window it belongs to.
    for (const auto& view : std::vector<std::shared_ptr<platform::View>>(window()->subviews()))
      if (view != rootView()) view->removeFromSuperview();
  }
};

TEST_P(PopupSnapshotTest, EveryPopUp) {
  auto consent = ZRUserProtocolAlerView::create();
  consent->setStrContent(JHLCoreEntity::kConsentText);
  consent->showAlertSureAction([] {}, [] {}, [] {}, [] {});
  snapshot("consent", *consent, {"用户协议与隐私政策", "不同意", "同意"});
  clear();

  const std::pair<const char*, LaunchNotice> launchNotices[] = {
      // the title is shown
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
  // Only the title is looked for on screen, since it is the one text that all three kinds show as
  // a label; the page notice has no text of its own to find.
  for (const auto& [name, notice] : launchNotices) {
    auto view = ZRJHInitNoticeView::create();
    view->binData(notice);
    view->show();
    snapshot(name, *view, {notice.notice_title});
    clear();
  }

  auto notice = ZRJHNoticeView::create();
  notice->binData(AgeNotice{
      "健康游戏忠告",
      "抵制不良游戏，拒绝盗版游戏。注意自我保护，谨防受骗上当。适度游戏益脑，沉迷游戏伤身。"
      "合理安排时间，享受健康生活。"});
  notice->show();
  snapshot("notice", *notice, {"健康游戏忠告"});
  clear();

  // The badge doesn't go through snapshot(): it has no text to look for and the test holds no view
  // of it. Its rectangle in the picture is checked for not being blank instead.
  auto badges = std::make_shared<FloatBallAgePresenter>();
  badges->showAgeBadge(AgeBadgeSpec{{0, 100, 35, 55}, "ZRDAXSDK.bundle/age12"}, [] {});
  driver().settle();
  const auto badge = driver().render();
  EXPECT_TRUE(badge.writePng(artifactPath(std::string("age-badge-") + GetParam().name + ".png"))
                  .has_value());
  EXPECT_TRUE(platform::testing::isNotBlank(badge, {0, 100, 35, 55}));
  // Taken down through its presenter, not with clear(), so that it doesn't show up in the pictures
  // that follow.
  badges->removeAgeBadge();

  auto chooser = ZRJHEnterGameView::create();
  chooser->showWithPlamId("256");
  // The list arrives from the servers in real time, so the test waits for its two entries before
  // taking the picture. The assertion stops the test if they never come, since a picture of an
  // empty chooser would prove little.
  ASSERT_TRUE(waitUntil([&] { return chooser->listArray().size() == 2; }));
  snapshot("enter-game", *chooser, {"选择小号，进入游戏！", "进入游戏"});
  clear();

  // The rows are bound straight from JSON, so there is no reply to wait for.
  auto openings = ZRJHOpenServiceView::create();
  openings->binData(Json::parse(R"([{"serviceName":"1服 仙界","openTime":"2024-05-01 10:00:00"},
                                    {"serviceName":"2服 灵山","openTime":"2024-05-08 10:00:00"}])"));
  openings->show();
  snapshot("open-service", *openings, {"开服信息", "1服 仙界", "2服 灵山"});
  clear();
}

INSTANTIATE_TEST_SUITE_P(
    Orientations, PopupSnapshotTest,
    ::testing::Values(Orientation{"landscape", platform::testing::ScreenSetup::landscape()},
                      Orientation{"portrait", platform::testing::ScreenSetup::portrait()}),
    [](const ::testing::TestParamInfo<Orientation>& info) { return info.param.name; });

}  // namespace
}  // namespace gamesdk::testing
