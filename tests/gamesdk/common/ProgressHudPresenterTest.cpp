// The SDK's HUD texts on the UI kit's progress HUD: what the player sees,
// from the main queue and from a session queue, and how long it stays.
#include "gamesdk/common/ProgressHudPresenter.h"

#include <gtest/gtest.h>

#include <chrono>
#include <thread>

#include "platform/dispatch/MainQueue.h"
#include "platform/testing/UITest.h"
#include "platform/testing/ViewQuery.h"
#include "platform/ui/HudView.h"
#include "platform/ui/ProgressHUD.h"

namespace gamesdk {
namespace {

using namespace std::chrono_literals;
using platform::ProgressHUD;
using platform::testing::ViewQuery;

class ProgressHudPresenterTest : public platform::testing::UITest {
 protected:
  ProgressHudPresenter presenter;
};

TEST_F(ProgressHudPresenterTest, AnErrorTextIsShownThenGoesAfterItsDuration) {
  struct Case {
    const char* text;
    double stays;  // seconds: 0.06 s a character and 0.5 s, at least 1.5 s
  };
  const Case cases[] = {
      {"参数错误", 1.5},
      {"您暂未安装微信", 1.5},
      {"账号异常，请联系客服处理，客服电话见官网公告，工作时间为早九点至晚九点", 2.6},
  };
  const auto seconds = [](double s) {
    return std::chrono::duration_cast<platform::Duration>(std::chrono::duration<double>(s));
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.text);
    presenter.showErrorWithStatus(c.text);
    driver().settle();
    auto hud = driver().findOfType<platform::HudView>();
    ASSERT_NE(hud, nullptr);
    EXPECT_EQ(hud->kind(), ProgressHUD::Kind::Error);
    EXPECT_NE(driver().find(ViewQuery::text(c.text)), nullptr);
    const auto duration = ProgressHUD::history().back().displayDuration;
    ASSERT_TRUE(duration.has_value());
    EXPECT_NEAR(std::chrono::duration<double>(*duration).count(), c.stays, 1e-6);

    // Faded in, then still there just before its time is up.
    advance(seconds(ProgressHUD::kFadeDuration + c.stays) - 10ms);
    EXPECT_TRUE(ProgressHUD::isVisible());
    advance(10ms + 200ms);
    EXPECT_FALSE(ProgressHUD::isVisible());
    EXPECT_EQ(driver().find(ViewQuery::text(c.text)), nullptr);
  }
}

TEST_F(ProgressHudPresenterTest, ATextFromASessionQueueIsShownOnTheMainQueue) {
  std::thread session([this] { presenter.showErrorWithStatus("网络连接失败"); });
  session.join();
  EXPECT_EQ(driver().find(ViewQuery::text("网络连接失败")), nullptr);  // not yet drawn
  platform::mainQueue()->runPending();
  driver().settle();
  EXPECT_NE(driver().find(ViewQuery::text("网络连接失败")), nullptr);
}

TEST_F(ProgressHudPresenterTest, AStatusStaysUntilDismissed) {
  presenter.showWithStatus("加载中");
  driver().settle();
  advance(10s);
  EXPECT_TRUE(ProgressHUD::isVisible());
  EXPECT_EQ(ProgressHUD::history().back().kind, ProgressHUD::Kind::Status);
  presenter.dismiss();
  advance(1s);
  EXPECT_FALSE(ProgressHUD::isVisible());
}

}  // namespace
}  // namespace gamesdk
