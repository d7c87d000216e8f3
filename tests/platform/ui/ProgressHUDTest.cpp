// The progress HUD: the display-duration rule, the timeline of a transient
// text on the clock, replacement, the loading overlay that swallows taps
// while a transient text lets them through, and calls from other threads.
#include "InputTestSupport.h"

#include "platform/ui/Button.h"
#include "platform/ui/HudView.h"
#include "platform/ui/Label.h"
#include "platform/ui/Window.h"

#include <gtest/gtest.h>

#include <chrono>
#include <thread>

namespace platform {
namespace {

using namespace std::chrono_literals;
using testsupport::InputUITest;

// The cast to Duration cuts toward zero whatever is finer than one of its ticks.
Duration secs(double s) {
  return std::chrono::duration_cast<Duration>(std::chrono::duration<double>(s));
}

// Shows a button that counts its taps, so a test can tell whether a touch got past the HUD. Times
// are measured from `start`, taken once the button is on screen.
class ProgressHUDTest : public InputUITest {
 protected:
  ProgressHUDTest() {
    below = std::make_shared<Button>(Rect(283, 137, 100, 100));  // under the HUD's panel
    below->setTitle("below", ControlState::Normal);
    below->addTarget(ControlEvents::TouchUpInside, [this](Control&) { ++taps; });
    show(below);
    start = now();
  }

  std::shared_ptr<Button> below;
  int taps = 0;
  TimePoint start;
};

TEST_F(ProgressHUDTest, DisplayDurationGrowsWithTheText) {
  // The expected values follow 0.5 s plus 0.06 s per UTF-16 unit, raised to the minimum and cut to
  // the maximum. Four units give 0.74 s, raised to 1.5 s; thirty give 2.3 s; fifty give 3.5 s, cut
  // to 2 s.
  const struct {
    std::string text;
    Duration minimum;
    std::optional<Duration> maximum;
    Duration expected;
  } cases[] = {
      {"领取成功", 1500ms, std::nullopt, 1500ms},
      {std::string(30, 'x'), 1500ms, std::nullopt, 2300ms},
      {"😀😀😀😀😀😀😀😀😀😀😀😀😀😀😀", 1500ms, std::nullopt, 2300ms},  // 30 UTF-16 units
      {"ab", 500ms, std::nullopt, 620ms},
      {std::string(50, 'x'), 1500ms, 2000ms, 2000ms},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.text);
    // Both limits are set for each row because they are static: a value left by the row before
    // would change this one. An empty maximum means no cap.
    ProgressHUD::setMinimumDismissTimeInterval(c.minimum);
    ProgressHUD::setMaximumDismissTimeInterval(c.maximum);
    EXPECT_NEAR(
        std::chrono::duration<double>(ProgressHUD::displayDurationForString(c.text)).count(),
        std::chrono::duration<double>(c.expected).count(), 1e-9);
  }
}

TEST_F(ProgressHUDTest, TransientTextFadesInStaysAndFadesOut) {
  ProgressHUD::showErrorWithStatus("领取成功");
  auto view = ProgressHUD::currentView();
  ASSERT_NE(view, nullptr);
  EXPECT_EQ(view->window(), window());
  EXPECT_EQ(view->statusLabel()->text(), "领取成功");
  EXPECT_TRUE(ProgressHUD::isVisible());

  // 0.15 s in, 1.5 s shown, 0.15 s out.
  advance(secs(1.65) - 1ms);
  EXPECT_TRUE(ProgressHUD::isVisible());
  EXPECT_DOUBLE_EQ(view->presentation().alpha, 1);
  advance(1ms);
  // Visibility ends when the fade-out begins, while the view stays in its window for another 150
  // ms. Code that needs the view gone must wait for the fade as well.
  EXPECT_FALSE(ProgressHUD::isVisible());
  EXPECT_NE(view->window(), nullptr);  // fading
  advance(150ms);
  EXPECT_EQ(view->window(), nullptr);
  EXPECT_EQ(ProgressHUD::currentView(), nullptr);

  const auto history = ProgressHUD::history();
  ASSERT_EQ(history.size(), 1u);
  EXPECT_EQ(history[0].kind, ProgressHUD::Kind::Error);
  EXPECT_EQ(history[0].text, "领取成功");
  EXPECT_EQ(history[0].shownAt, start);
  // The record closes at the start of the fade-out: 0.15 s of fade-in plus 1.5 s of display, not
  // the 1.8 s at which the view leaves. The display duration below leaves out both fades.
  EXPECT_EQ(history[0].hiddenAt, start + secs(1.65));
  EXPECT_EQ(history[0].displayDuration, secs(1.5));
}

TEST_F(ProgressHUDTest, ANewTextReplacesTheShownOne) {
  ProgressHUD::showErrorWithStatus("区服ID为空");
  advance(1s);
  ProgressHUD::showSuccessWithStatus("签到成功");
  EXPECT_EQ(ProgressHUD::currentView()->statusLabel()->text(), "签到成功");
  // Already shown, so the new text's time starts at once.
  advance(1500ms - 1ms);
  EXPECT_TRUE(ProgressHUD::isVisible());
  advance(1ms);
  EXPECT_FALSE(ProgressHUD::isVisible());

  const auto history = ProgressHUD::history();
  ASSERT_EQ(history.size(), 2u);
  // The first text's record ends at the moment the second one's begins, with no fade between them.
  // The second then ends at 1 s + 1.5 s = 2.5 s.
  EXPECT_EQ(history[0].hiddenAt, start + 1s);
  EXPECT_EQ(history[1].kind, ProgressHUD::Kind::Success);
  EXPECT_EQ(history[1].shownAt, start + 1s);
  EXPECT_EQ(history[1].hiddenAt, start + 2500ms);
}

TEST_F(ProgressHUDTest, LoadingOverlaySwallowsTapsUntilDismissed) {
  ProgressHUD::show();
  advance(150ms);
  auto tapped = driver().tap(*below);
  ASSERT_TRUE(tapped.has_value());
  EXPECT_FALSE(tapped->reachedTarget);
  // The touch must land inside the HUD's own view tree. Missing the button alone would not prove
  // that the overlay took it.
  EXPECT_TRUE(tapped->hitView && tapped->hitView->isDescendantOf(ProgressHUD::currentView().get()));
  EXPECT_EQ(taps, 0);
  // A loading overlay never times out.
  advance(60s);
  EXPECT_TRUE(ProgressHUD::isVisible());

  ProgressHUD::dismiss();
  advance(150ms);
  // The same tap gets through once the 150 ms fade has passed, which ties the earlier miss to the
  // overlay and not to the button's place.
  EXPECT_TRUE(driver().tap(*below)->reachedTarget);
  EXPECT_EQ(taps, 1);
  const auto history = ProgressHUD::history();
  ASSERT_EQ(history.size(), 1u);
  EXPECT_EQ(history[0].kind, ProgressHUD::Kind::Loading);
  // The tap adds nothing to the clock: the record ends exactly 150 ms + 60 s after the start, when
  // dismiss was called.
  EXPECT_EQ(history[0].hiddenAt, start + 150ms + 60s);
}

TEST_F(ProgressHUDTest, TransientTextLetsTapsThrough) {
  ProgressHUD::showErrorWithStatus("您暂未安装微信");
  advance(150ms);
  EXPECT_TRUE(driver().tap(*below)->reachedTarget);
  EXPECT_EQ(taps, 1);
}

TEST_F(ProgressHUDTest, CallsFromAnotherThreadLandOnTheMainQueue) {
  std::thread worker([] { ProgressHUD::showErrorWithStatus("领取成功"); });
  // Joining first means the call has returned before the history is read. The history is still
  // empty because the work is only queued until the main queue runs.
  worker.join();
  EXPECT_TRUE(ProgressHUD::history().empty());
  runPending();
  ASSERT_EQ(ProgressHUD::history().size(), 1u);
  EXPECT_EQ(ProgressHUD::history()[0].text, "领取成功");
}

}  // namespace
}  // namespace platform
