// The view-scoped progress indicator: shown over one view, hidden by naming
// that view, another view's indicator unaffected; the cover takes touches.
#include "platform/ui/ViewProgressIndicator.h"

#include "platform/testing/UITest.h"
#include "platform/ui/ActivityIndicatorView.h"
#include "platform/ui/Button.h"
#include "platform/ui/Label.h"

#include <gtest/gtest.h>

namespace platform {
namespace {

using testing::ViewQuery;

class ViewProgressIndicatorTest : public testing::UITest {};

TEST_F(ViewProgressIndicatorTest, HidingNamesTheView) {
  auto login = std::make_shared<View>(Rect(20, 20, 300, 200));
  auto chooser = std::make_shared<View>(Rect(340, 20, 300, 200));
  show(login);
  show(chooser);
  ViewProgressIndicator::show(login, "登录中...");
  ViewProgressIndicator::show(chooser);
  ViewProgressIndicator::show(chooser);  // again: still one
  // Lets the interface come to rest before the queries below look at it.
  driver().settle();

  auto onLogin = ViewProgressIndicator::indicatorIn(*login);
  ASSERT_NE(onLogin, nullptr);
  // The indicator is a subview of the view it covers, so its frame is in that view's coordinates:
  // (0, 0, 300, 200), not the login view's own frame at (20, 20).
  EXPECT_EQ(onLogin->frame(), login->bounds());
  EXPECT_NE(driver().find(ViewQuery::text("登录中...")), nullptr);
  // Three calls were made for two views, so the repeated one must not have stacked a second
  // indicator on the chooser.
  EXPECT_EQ(driver().findAll(ViewQuery::accessibilityId("view_progress_indicator")).size(), 2u);
  auto spinner = driver().findOfType<ActivityIndicatorView>();
  ASSERT_NE(spinner, nullptr);
  EXPECT_TRUE(spinner->isAnimating());

  ViewProgressIndicator::hide(*login);
  EXPECT_EQ(ViewProgressIndicator::indicatorIn(*login), nullptr);
  EXPECT_NE(ViewProgressIndicator::indicatorIn(*chooser), nullptr);
  ViewProgressIndicator::hide(*login);  // nothing showing: nothing happens
  ViewProgressIndicator::hide(*chooser);
  EXPECT_EQ(ViewProgressIndicator::indicatorIn(*chooser), nullptr);
}

TEST_F(ViewProgressIndicatorTest, CoverTakesTheViewsTouches) {
  auto panel = std::make_shared<View>(Rect(20, 20, 300, 200));
  int taps = 0;
  auto button = std::make_shared<Button>(Rect(10, 10, 80, 40));
  button->addTarget(ControlEvents::TouchUpInside, [&](Control&) { ++taps; });
  panel->addSubview(button);
  show(panel);
  ViewProgressIndicator::show(panel);
  driver().tap(*button);
  // The button lies within the panel and the cover fills the panel, so the tap aimed at the button
  // does not reach it.
  EXPECT_EQ(taps, 0);
  ViewProgressIndicator::hide(*panel);
  // The same tap works once the cover is gone, which shows that the zero above came from the cover
  // and not from a badly placed button.
  ASSERT_TRUE(driver().tap(*button).has_value());
  EXPECT_EQ(taps, 1);
}

}  // namespace
}  // namespace platform
