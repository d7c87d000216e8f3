/*
 * Drives a scroll view by code, by its drag methods and by simulated fingers, and checks where the
 * content ends up and what the delegate hears. Motion after a call runs on the test's clock, so a
 * test has to call advance before it can see an animation, a glide or a spring back. A recorder
 * collects the callbacks, and many tests compare its log as a whole, so both the order and the
 * absence of calls matter.
 */
#include "platform/ui/ScrollView.h"

#include "platform/testing/UITest.h"
#include "platform/ui/Control.h"
#include "platform/ui/PanGestureRecognizer.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

using namespace platform;
using namespace std::chrono_literals;
using platform::testing::UITest;

namespace {

// Scroll reports are counted apart from the log, because an animation sends one per tick; the log
// then holds a short sequence that can be compared exactly.
class Recorder : public ScrollViewDelegate {
 public:
  std::vector<std::string> log;
  int scrolls = 0;
  void scrollViewDidScroll(ScrollView&) override { ++scrolls; }
  void scrollViewWillBeginDragging(ScrollView&) override { log.push_back("willBeginDragging"); }
  // The flag is written into the entry, so the log shows whether a glide was announced.
  void scrollViewDidEndDragging(ScrollView&, bool decelerate) override {
    log.push_back(decelerate ? "didEndDragging(decelerate)" : "didEndDragging");
  }
  void scrollViewWillBeginDecelerating(ScrollView&) override {
    log.push_back("willBeginDecelerating");
  }
  void scrollViewDidEndDecelerating(ScrollView&) override { log.push_back("didEndDecelerating"); }
  void scrollViewDidEndScrollingAnimation(ScrollView&) override {
    log.push_back("didEndScrollingAnimation");
  }
};

// The viewport is 300 by 200 over content of 300 by 1000, so it scrolls down as far as 800 and not
// sideways.
class ScrollViewTest : public UITest {
 protected:
  ScrollViewTest() {
    scroll->setContentSize({300, 1000});
    scroll->setDelegate(recorder);
    show(scroll);
  }
  // These initializers run before the constructor's body, which already uses both objects.
  std::shared_ptr<ScrollView> scroll = std::make_shared<ScrollView>(Rect{0, 0, 300, 200});
  std::shared_ptr<Recorder> recorder = std::make_shared<Recorder>();
};

}  // namespace

TEST_F(ScrollViewTest, OffsetMovesTheBoundsAndReports) {
  auto child = std::make_shared<View>(Rect{0, 300, 50, 50});
  scroll->addSubview(child);
  scroll->setContentOffset({0, 250});
  EXPECT_EQ(scroll->bounds().origin, (Point{0, 250}));
  // The child keeps its frame at y 300; it is the moved bounds that place it at 300 - 250 = 50.
  EXPECT_EQ(child->convertPoint({0, 0}, nullptr), (Point{0, 50}));
  EXPECT_EQ(recorder->scrolls, 1);
  scroll->setContentOffset({0, 250});
  // Setting the offset it already has reports nothing.
  EXPECT_EQ(recorder->scrolls, 1);
  EXPECT_TRUE(scroll->clipsToBounds());
  // The content height less the viewport: 1000 - 200 = 800.
  EXPECT_EQ(scroll->maximumContentOffset(), (Point{0, 800}));
  // The insets run top, left, bottom, right, so the top one lowers the minimum to -10 and the
  // bottom one raises the maximum to 820.
  scroll->setContentInset({10, 0, 20, 0});
  EXPECT_EQ(scroll->minimumContentOffset(), (Point{0, -10}));
  EXPECT_EQ(scroll->maximumContentOffset(), (Point{0, 820}));
}

TEST_F(ScrollViewTest, AnimatedOffsetTicksOnTheClock) {
  scroll->setContentOffset({0, 300}, true);
  // An animated call returns before anything has moved.
  EXPECT_EQ(scroll->contentOffset(), (Point{0, 0}));
  EXPECT_TRUE(scroll->isScrollAnimating());
  advance(150ms);
  // The bounds are loose around the middle of the way to 300, so the check does not depend on the
  // exact curve.
  EXPECT_GT(scroll->contentOffset().y, 100);
  EXPECT_LT(scroll->contentOffset().y, 200);
  advance(200ms);
  EXPECT_EQ(scroll->contentOffset(), (Point{0, 300}));
  EXPECT_EQ(recorder->log, std::vector<std::string>{"didEndScrollingAnimation"});
  EXPECT_GT(recorder->scrolls, 10);
  EXPECT_FALSE(scroll->isScrollAnimating());
  const int scrolls = recorder->scrolls;
  advance(1s);  // nothing ticks once done
  EXPECT_EQ(recorder->scrolls, scrolls);
}

TEST_F(ScrollViewTest, FlickDeceleratesInsideTheContent) {
  // The first argument is the finger's movement and the second its speed on release. The offset
  // goes the opposite way, from 0 to 100.
  scroll->drag({0, -100}, {0, -1000});  // finger up: content moves on
  EXPECT_EQ(scroll->contentOffset(), (Point{0, 100}));
  EXPECT_TRUE(scroll->isDecelerating());
  advance(3s);
  EXPECT_FALSE(scroll->isDecelerating());
  EXPECT_GT(scroll->contentOffset().y, 500);
  // However fast the flick, the glide must come to rest within the maximum of 800.
  EXPECT_LE(scroll->contentOffset().y, 800);
  EXPECT_EQ(recorder->log,
            (std::vector<std::string>{"willBeginDragging", "didEndDragging(decelerate)",
                                      "willBeginDecelerating", "didEndDecelerating"}));
}

TEST_F(ScrollViewTest, PullPastTheEdgeSpringsBack) {
  scroll->beginDragging();
  scroll->dragTo({0, 100});  // past the top: half the distance
  EXPECT_EQ(scroll->contentOffset(), (Point{0, -50}));
  // The release has no speed of its own; being past the edge is enough to start the way back,
  // which is reported as a deceleration.
  scroll->endDragging({});
  advance(1s);
  EXPECT_EQ(scroll->contentOffset(), (Point{0, 0}));
  EXPECT_EQ(recorder->log.back(), "didEndDecelerating");

  recorder->log.clear();
  scroll->setBounces(false);
  scroll->drag({0, 100});
  EXPECT_EQ(scroll->contentOffset(), (Point{0, 0}));
  // Without bouncing the offset stops at the edge during the drag, so nothing is left to settle
  // and no deceleration is announced.
  EXPECT_EQ(recorder->log, (std::vector<std::string>{"willBeginDragging", "didEndDragging"}));
}

TEST_F(ScrollViewTest, PagingSnapsToPages) {
  scroll->setPagingEnabled(true);
  // A page is as wide as the viewport, so 900 points make three pages at 0, 300 and 600.
  scroll->setContentSize({900, 200});
  scroll->drag({-100, 0});  // a slow third of a page: back to page 0
  advance(1s);
  EXPECT_EQ(scroll->contentOffset(), (Point{0, 0}));
  // The same distance as before, but the speed on release now decides for the next page.
  scroll->drag({-100, 0}, {-500, 0});  // a flick: on to page 1
  advance(1s);
  EXPECT_EQ(scroll->contentOffset(), (Point{300, 0}));
  // From 300 the drag reaches 500, which is nearer to 600 than to 300.
  scroll->drag({-200, 0});  // past half way
  advance(1s);
  EXPECT_EQ(scroll->contentOffset(), (Point{600, 0}));
}

TEST_F(ScrollViewTest, FingerDragScrollsAndCancelsTheControlUnderIt) {
  auto button = std::make_shared<Control>(Rect{50, 50, 100, 60});
  std::vector<std::string> events;
  button->addTarget(ControlEvents::TouchDown, [&](Control&) { events.push_back("down"); });
  button->addTarget(ControlEvents::TouchCancel, [&](Control&) { events.push_back("cancel"); });
  button->addTarget(ControlEvents::TouchUpInside, [&](Control&) { events.push_back("upInside"); });
  scroll->addSubview(button);
  // Eight steps of 100 ms over 80 points give a known release speed of 100 points a second.
  driver().drag(*button, {0, -80}, {.steps = 8, .stepInterval = 100ms});
  // The control gets the touch first and loses it once the movement counts as a scroll, so
  // "upInside" must not follow.
  EXPECT_EQ(events, (std::vector<std::string>{"down", "cancel"}));
  EXPECT_NEAR(scroll->contentOffset().y, 80, 1e-6);
  // Released while moving at 100 points a second: it coasts a little.
  advance(1s);
  EXPECT_GT(scroll->contentOffset().y, 80);
  EXPECT_LT(scroll->contentOffset().y, 150);

  // A tap still reaches the control.
  scroll->setContentOffset({0, 0});
  events.clear();
  driver().tap(*button);
  EXPECT_EQ(events, (std::vector<std::string>{"down", "upInside"}));
}

TEST_F(ScrollViewTest, DragAlongAnAxisItCannotScrollIsLeftToOthers) {
  // A horizontal strip inside the vertical scroll view.
  auto strip = std::make_shared<ScrollView>(Rect{0, 0, 300, 100});
  // The content is as high as the strip itself, so the strip can move sideways and not up or down.
  strip->setContentSize({900, 100});
  scroll->addSubview(strip);
  driver().drag(*strip, {0, -60}, {.steps = 6, .stepInterval = 100ms});
  EXPECT_EQ(strip->contentOffset(), (Point{0, 0}));
  EXPECT_NEAR(scroll->contentOffset().y, 60, 1e-6);
  // Setting the offset has to end the coasting from the first drag as well; otherwise the second
  // that passes next would carry the view away from 0 and fail the last check.
  scroll->setContentOffset({0, 0});
  advance(1s);
  driver().drag(*strip, {-60, 0}, {.steps = 6, .stepInterval = 100ms});
  EXPECT_NEAR(strip->contentOffset().x, 60, 1e-6);
  EXPECT_EQ(scroll->contentOffset(), (Point{0, 0}));
}

TEST_F(ScrollViewTest, TouchStopsDecelerationAndDisabledScrollingIgnoresDrags) {
  scroll->drag({0, -100}, {0, -2000});
  advance(100ms);
  EXPECT_TRUE(scroll->isDecelerating());
  // A new touch catches the moving content at once, without waiting for the glide to run out.
  scroll->beginDragging();
  EXPECT_FALSE(scroll->isDecelerating());
  scroll->endDragging({});
  scroll->setContentOffset({0, 0});
  scroll->setScrollEnabled(false);
  advance(1s);
  driver().drag(*scroll, {0, -80});
  EXPECT_EQ(scroll->contentOffset(), (Point{0, 0}));
  // Disabled scrolling stops fingers, not code. The rectangle ends at 510, so the smallest move
  // that shows it is 510 - 200 = 310.
  scroll->scrollRectToVisible({0, 500, 10, 10}, false);
  EXPECT_EQ(scroll->contentOffset(), (Point{0, 310}));
}
