// The message toast through the UI driver: its geometry for a short and a
// wrapping text on both screens, its timeline on the manual clock,
// overlapping toasts, a missing text; and the window overlays go on.
#include "ChannelUITestSupport.h"
#include "channel/ui/KVDMessage.h"
#include "channel/ui/KVDWindowManager.h"
#include "platform/log/CaptureForTesting.h"
#include "platform/testing/ScreenExpectations.h"
#include "platform/ui/Color.h"
#include "platform/ui/Label.h"
#include "platform/ui/TextMeasurer.h"
#include "platform/ui/Window.h"

#include <gtest/gtest.h>

namespace channel {
namespace {

using testsupport::ChannelScreen;
using testsupport::ChannelUITest;

class MessageGeometryTest : public ChannelUITest,
                            public ::testing::WithParamInterface<ChannelScreen> {
 protected:
  MessageGeometryTest() : ChannelUITest(GetParam().setup) {}

  // The toasts (black panels holding one label) in the root view.
  std::vector<std::shared_ptr<platform::View>> toasts() const {
    std::vector<std::shared_ptr<platform::View>> found;
    for (const auto& view : rootView()->subviews()) {
      if (view->subviews().size() == 1 &&
          std::dynamic_pointer_cast<platform::Label>(view->subviews().front())) {
        found.push_back(view);
      }
    }
    return found;
  }
};

TEST_P(MessageGeometryTest, PanelSitsTwoThirdsDownTheFreeSpace) {
  const struct {
    const char* what;
    std::string text;
    bool wraps;
  } cases[] = {
      {"short", "登录成功", false},
      {"wider than the view",
       "网络连接失败，请检查您的网络设置后重新尝试登录，如果问题依然存在请联系客服人员处理，谢谢您"
       "的耐心"
       "等待与支持，祝您游戏愉快",
       true},
  };
  const double vw = rootView()->bounds().width();
  const double vh = rootView()->bounds().height();
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    KVDMessage::showMessage(c.text, rootView());
    const auto shown = toasts();
    ASSERT_EQ(shown.size(), 1u);
    const auto& panel = shown.front();
    auto label = std::dynamic_pointer_cast<platform::Label>(panel->subviews().front());
    EXPECT_EQ(label->text(), c.text);
    EXPECT_EQ(label->font(), platform::Font::boldSystemFont(16));
    EXPECT_EQ(label->textColor(), platform::Color::white());
    EXPECT_EQ(panel->backgroundColor(), platform::Color::black());
    EXPECT_DOUBLE_EQ(panel->cornerRadius(), 5);
    EXPECT_TRUE(panel->clipsToBounds());

    const auto lf = label->frame();
    const double oneLine = platform::TextMeasurer::lineHeight(platform::Font::boldSystemFont(16));
    if (c.wraps) {
      EXPECT_LE(lf.width(), vw - 40 + 0.01);
      EXPECT_GT(lf.height(), oneLine * 1.5);
    } else {
      EXPECT_NEAR(lf.width(), KVDMessage::getWidthWithText(c.text, oneLine, 16), 1);
      EXPECT_LT(lf.height(), oneLine * 1.5);
    }
    EXPECT_DOUBLE_EQ(lf.x(), 10);
    EXPECT_DOUBLE_EQ(lf.y(), 10);
    const auto pf = panel->frame();
    EXPECT_DOUBLE_EQ(pf.width(), lf.width() + 20);
    EXPECT_DOUBLE_EQ(pf.height(), lf.height() + 20);
    EXPECT_DOUBLE_EQ(pf.x(), (vw - lf.width() - 20) * 0.5);
    EXPECT_DOUBLE_EQ(pf.y(), (vh - lf.height() - 20) / 3 * 2);

    testsupport::BuiltBundle bundle;
    // The panel's own alpha is 0 already (its fade is set, held for the
    // stay); the picture shows the running animation, so it is checked by
    // its pixels: the black panel with white text where the panel is.
    const auto image = testsupport::writeChannelPictureNow(
        driver(), std::string("toast-") + (c.wraps ? "wrapping-" : "short-") + GetParam().name);
    EXPECT_TRUE(platform::testing::isNotBlank(image, pf));
    EXPECT_TRUE(platform::testing::showsColour(image, pf, platform::Color::black(), 0.5));
    panel->removeFromSuperview();
  }
}

INSTANTIATE_TEST_SUITE_P(Screens, MessageGeometryTest,
                         ::testing::ValuesIn(testsupport::kChannelScreens),
                         testsupport::channelScreenName);

class MessageTest : public ChannelUITest {};

TEST_F(MessageTest, StaysThenFadesAndLeavesAfterTwoPointThreeSeconds) {
  KVDMessage::showMessage(std::string("已复制"));
  auto panel = window()->subviews().back();
  ASSERT_TRUE(std::dynamic_pointer_cast<platform::Label>(panel->subviews().front()));
  const struct {
    double at;
    double alpha;
  } timeline[] = {{0.3, 1}, {1.3, 0.5}};
  double now = 0;
  for (const auto& point : timeline) {
    advanceSeconds(point.at - now);
    now = point.at;
    SCOPED_TRACE(point.at);
    EXPECT_NEAR(panel->presentation().alpha, point.alpha, 0.01);
    EXPECT_EQ(panel->window(), window());
  }
  advanceSeconds(0.99);
  EXPECT_EQ(panel->window(), window());
  advanceSeconds(0.02);
  EXPECT_EQ(panel->superview(), nullptr);
}

TEST_F(MessageTest, ToastsOverlapAndAMissingTextShowsNothing) {
  const auto before = rootView()->subviews().size();
  KVDMessage::showMessage(std::nullopt, rootView());
  EXPECT_EQ(rootView()->subviews().size(), before);

  KVDMessage::showMessage(std::string("第一条"), rootView());
  advanceSeconds(1);
  KVDMessage::showMessage(std::string("第二条"), rootView());
  ASSERT_EQ(rootView()->subviews().size(), before + 2);
  auto first = rootView()->subviews()[before];
  auto second = rootView()->subviews()[before + 1];
  advanceSeconds(1.31);
  EXPECT_EQ(first->superview(), nullptr);
  EXPECT_EQ(second->superview(), rootView().get());
  advanceSeconds(1);
  EXPECT_EQ(second->superview(), nullptr);
}

TEST_F(MessageTest, TopWindowTable) {
  // The harness's key window covers the screen and is logged.
  {
    platform::log::CaptureForTesting capture;
    EXPECT_EQ(KVDWindowManager::topWindow(), window());
    EXPECT_TRUE(capture.contains("keyWindow = "));
  }
  // A smaller key window with two full-screen ones behind: the last of them.
  auto behind = std::make_shared<platform::Window>();
  behind->setHidden(false);
  auto last = std::make_shared<platform::Window>();
  last->setHidden(false);
  auto small = std::make_shared<platform::Window>(platform::Rect(0, 0, 300, 200));
  small->makeKeyAndVisible();
  EXPECT_EQ(KVDWindowManager::topWindow(), last);
  // None qualifying: the key window.
  for (const auto& w : {window(), behind, last}) w->setOpaque(false);
  EXPECT_EQ(KVDWindowManager::topWindow(), small);
}

}  // namespace
}  // namespace channel
