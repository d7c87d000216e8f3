// Toasts: the message toast's fade timeline on the clock, a fade-in timing,
// replacement of a toast still showing, overlapping toasts in a given view,
// and the top window they go on.
#include "InputTestSupport.h"

#include "UiTestSupport.h"
#include "platform/ui/Application.h"
#include "platform/ui/Window.h"

#include <gtest/gtest.h>

#include <chrono>

namespace platform {
namespace {

using namespace std::chrono_literals;
using testsupport::InputUITest;

class ToastTest : public InputUITest {
 protected:
  // Moves the clock to `seconds` after the test began.
  void advanceTo(double seconds) {
    advance(start + std::chrono::duration_cast<Duration>(std::chrono::duration<double>(seconds)) -
            now());
  }

  TimePoint start = now();
  static std::shared_ptr<View> box() {
    auto view = std::make_shared<View>(Rect(0, 0, 120, 40));
    view->setBackgroundColor(Color::black());
    return view;
  }
};

TEST_F(ToastTest, MessageToastStaysThenFadesOverTwoSeconds) {
  auto toast = box();
  Toast::show(toast);
  EXPECT_EQ(toast->window(), window());
  EXPECT_EQ(Toast::current(), toast);
  EXPECT_TRUE(testsupport::pointNear(toast->center(), {334, 188}));  // centred, rounded

  const struct {
    double at;  // seconds since shown
    double alpha;
  } timeline[] = {{0, 1}, {0.299, 1}, {1.3, 0.5}, {2.299, 0}};
  for (const auto& point : timeline) {
    advanceTo(point.at);
    SCOPED_TRACE(point.at);
    EXPECT_NEAR(toast->presentation().alpha, point.alpha, 0.01);
    EXPECT_EQ(toast->window(), window());
  }
  advanceTo(2.3);
  EXPECT_EQ(toast->superview(), nullptr);
  EXPECT_EQ(Toast::current(), nullptr);
}

TEST_F(ToastTest, FadeInStayAndFadeOut) {
  auto toast = box();
  Toast::show(toast, {500ms, 1s, 500ms});
  const struct {
    double at;
    double alpha;
  } timeline[] = {{0, 0}, {0.25, 0.5}, {0.5, 1}, {1.5, 1}, {1.75, 0.5}};
  for (const auto& point : timeline) {
    advanceTo(point.at);
    SCOPED_TRACE(point.at);
    EXPECT_NEAR(toast->presentation().alpha, point.alpha, 0.01);
  }
  advanceTo(2.0);
  EXPECT_EQ(toast->superview(), nullptr);
}

TEST_F(ToastTest, ANewToastReplacesOneStillShowing) {
  auto first = box();
  auto second = box();
  Toast::show(first);
  advanceSeconds(1);
  Toast::show(second);
  EXPECT_EQ(first->superview(), nullptr);
  EXPECT_EQ(Toast::current(), second);
  // The new toast runs its whole timeline.
  advanceSeconds(2.29);
  EXPECT_EQ(second->window(), window());
  advanceSeconds(0.02);
  EXPECT_EQ(second->superview(), nullptr);
}

TEST_F(ToastTest, ToastsInAViewMayOverlap) {
  auto panel = std::make_shared<View>(Rect(100, 50, 300, 270));
  show(panel);
  auto first = box();
  first->setFrame({90, 150, 120, 40});
  auto second = box();
  Toast::showIn(panel, first);
  advanceSeconds(1);
  Toast::showIn(panel, second);
  EXPECT_EQ(first->superview(), panel.get());
  EXPECT_EQ(second->superview(), panel.get());
  EXPECT_TRUE(
      testsupport::rectNear(first->frame(), {90, 150, 120, 40}));  // where the caller put it
  advanceSeconds(1.3);
  EXPECT_EQ(first->superview(), nullptr);
  EXPECT_EQ(second->superview(), panel.get());
}

TEST_F(ToastTest, TopWindowPrefersAFullScreenKeyWindow) {
  EXPECT_EQ(Toast::topWindow(), window());

  // A smaller key window is passed over for the last full-screen one.
  auto small = std::make_shared<Window>(Rect(0, 0, 300, 200));
  small->makeKeyAndVisible();
  auto cover = std::make_shared<Window>();
  cover->setHidden(false);
  EXPECT_EQ(Toast::topWindow(), cover);
  cover->setOpaque(false);
  EXPECT_EQ(Toast::topWindow(), window());
}

}  // namespace
}  // namespace platform
