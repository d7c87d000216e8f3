/*
 * Checks how a navigation controller keeps its stack, its bar and its controllers' appearance
 * callbacks in step. The controllers write their callbacks to a shared log, which each test
 * compares with the expected order after a push, pop or bar change. An animated change comes in
 * two halves: the stack and the "will" callbacks change at once, while the "did" callbacks, the
 * parent notices and the completion wait until the test clock is advanced. Without animation both
 * halves run within the call.
 */
#include "platform/ui/NavigationController.h"

#include "platform/testing/UITest.h"
#include "platform/ui/BarButtonItem.h"
#include "platform/ui/Button.h"
#include "platform/ui/Label.h"
#include "platform/ui/NavigationBar.h"
#include "platform/ui/NavigationControllerDelegate.h"
#include "platform/ui/NavigationItem.h"
#include "platform/ui/Window.h"

#include "ControllerLog.h"

#include <gtest/gtest.h>

#include <chrono>

using namespace platform;
using namespace platform::controllertest;
using platform::testing::ViewQuery;
using std::chrono::milliseconds;

namespace {

// Writes to a log it holds by reference, so that log must outlive the delegate. The tests keep it
// apart from the controllers' log, because the order between the two is not compared.
class RecordingNavigationDelegate : public NavigationControllerDelegate {
 public:
  explicit RecordingNavigationDelegate(Log& log) : log_(log) {}
  // Adds the animated flag to the entry, as in "willShow B animated"; didShow leaves it out.
  void willShowViewController(NavigationController&, ViewController& vc, bool animated) override {
    log_.push_back("willShow " + vc.title() + (animated ? " animated" : ""));
  }
  void didShowViewController(NavigationController&, ViewController& vc, bool) override {
    log_.push_back("didShow " + vc.title());
  }

 private:
  Log& log_;
};

class NavigationControllerTest : public platform::testing::UITest {
 protected:
  // The controllers log into `log`: take them off screen while it exists.
  ~NavigationControllerTest() override { window()->setRootViewController(nullptr); }

  // Declared before the controllers so that it exists when they are made and is destroyed after
  // them.
  Log log;
  std::shared_ptr<LoggingController> a = makeController("A", log);
  std::shared_ptr<NavigationController> nav = std::make_shared<NavigationController>(a);

  // Puts the container on screen, lets it settle and then empties the log, so that a test sees
  // just the callbacks its own steps cause.
  void showNavigation() {
    window()->setRootViewController(nav);
    driver().settle();
    log.clear();
  }
  // The frame a controller's view should have while the bar shows: the window's full width,
  // starting at the bar's height and shorter by that same height. With the bar hidden, the tests
  // expect the window's bounds instead.
  Rect contentBelowBar() const {
    const Rect bounds = window()->bounds();
    return Rect(0, NavigationBar::kHeight, bounds.width(),
                bounds.height() - NavigationBar::kHeight);
  }
};

}  // namespace

// The log is not cleared here, so it also holds the root's move into the container, which comes
// before its view loads. The root has nothing below it, hence no back button.
TEST_F(NavigationControllerTest, RootAppearsWithTheContainer) {
  window()->setRootViewController(nav);
  EXPECT_EQ(log, (Log{"A.didMoveIn", "A.didLoad", "A.willAppear", "A.didAppear"}));
  EXPECT_EQ(navigationController(*a), nav);
  EXPECT_EQ(a->parentViewController(), nav.get());
  EXPECT_EQ(a->view()->frame(), contentBelowBar());
  EXPECT_EQ(nav->navigationBar()->titleLabel()->text(), "A");
  EXPECT_EQ(nav->navigationBar()->backButton(), nullptr);
}

TEST_F(NavigationControllerTest, AnimatedPushAndPopRunOnTheClock) {
  showNavigation();
  Log events;
  auto delegate = std::make_shared<RecordingNavigationDelegate>(events);
  nav->setDelegate(delegate);
  auto b = makeController("B", log);

  bool pushed = false;
  // The stack already holds B when this returns, although the slide has not run; the completion is
  // the sign that it has ended.
  nav->pushViewController(b, true, [&] { pushed = true; });
  EXPECT_EQ(nav->viewControllers(), (NavigationController::Stack{a, b}));
  EXPECT_EQ(navigationController(*b), nav);
  // B's view is loaded before either appearance callback, and the controller that leaves is told
  // before the one that arrives.
  EXPECT_EQ(log, (Log{"B.didLoad", "A.willDisappear", "B.willAppear"}));
  EXPECT_EQ(events, Log{"willShow B animated"});
  EXPECT_TRUE(nav->isTransitioning());

  // Stops partway through the slide: the presentation frame must lie strictly between the window's
  // right edge and its final place at x = 0. The next step brings the clock to 150 + 200 = 350 ms,
  // by which time the push has ended.
  advance(milliseconds(150));
  EXPECT_FALSE(pushed);
  EXPECT_GT(b->view()->presentation().frame().x(), 0);  // still sliding in from the right
  EXPECT_LT(b->view()->presentation().frame().x(), window()->bounds().width());

  advance(milliseconds(200));
  EXPECT_TRUE(pushed);
  // The parent notice comes last, after both controllers have finished changing appearance. A pop
  // keeps the same order, with didMoveOut at its end.
  EXPECT_EQ(log, (Log{"B.didLoad", "A.willDisappear", "B.willAppear", "A.didDisappear",
                      "B.didAppear", "B.didMoveIn"}));
  EXPECT_EQ(events, (Log{"willShow B animated", "didShow B"}));
  EXPECT_EQ(a->view()->superview(), nullptr);
  EXPECT_EQ(b->view()->frame(), contentBelowBar());
  ASSERT_NE(nav->navigationBar()->backButton(), nullptr);
  EXPECT_EQ(nav->navigationBar()->titleLabel()->text(), "B");

  log.clear();
  bool popped = false;
  // The removed controller is returned at once, while its view is still on its way out; its
  // didDisappear and didMoveOut follow when the clock moves.
  EXPECT_EQ(nav->popViewControllerAnimated(true, [&] { popped = true; }), b);
  EXPECT_EQ(nav->viewControllers(), NavigationController::Stack{a});
  EXPECT_EQ(log, (Log{"B.willDisappear", "A.willAppear"}));
  advance(milliseconds(350));
  EXPECT_TRUE(popped);
  EXPECT_EQ(log, (Log{"B.willDisappear", "A.willAppear", "B.didDisappear", "A.didAppear",
                      "B.didMoveOut"}));
  EXPECT_EQ(b->parentViewController(), nullptr);
  EXPECT_EQ(b->view()->superview(), nullptr);
  EXPECT_EQ(a->view()->frame(), contentBelowBar());
  EXPECT_EQ(nav->navigationBar()->backButton(), nullptr);
}

TEST_F(NavigationControllerTest, PopToAControllerAndToTheRoot) {
  showNavigation();
  auto b = makeController("B", log);
  auto c = makeController("C", log);
  auto d = makeController("D", log);
  for (const auto& vc : {b, c, d}) nav->pushViewController(vc, false);
  EXPECT_EQ(nav->viewControllers().size(), 4u);
  log.clear();

  bool done = false;
  // The returned controllers are listed from the bottom up: popping A, B, C, D to B gives C, D.
  EXPECT_EQ(nav->popToViewController(b, false, [&] { done = true; }),
            (NavigationController::Stack{c, d}));
  EXPECT_TRUE(done);  // at once when not animated
  // Only the controllers on screen change appearance; C was never shown.
  EXPECT_EQ(log, (Log{"D.willDisappear", "B.willAppear", "D.didDisappear", "B.didAppear",
                      "C.didMoveOut", "D.didMoveOut"}));
  EXPECT_EQ(nav->topViewController(), b);

  log.clear();
  EXPECT_EQ(nav->popToRootViewControllerAnimated(false), NavigationController::Stack{b});
  EXPECT_EQ(nav->viewControllers(), NavigationController::Stack{a});
  EXPECT_EQ(nav->popViewControllerAnimated(false), nullptr);  // the root stays
  EXPECT_TRUE(nav->popToRootViewControllerAnimated(false).empty());
  EXPECT_TRUE(nav->popToViewController(c, false).empty());  // not in the stack
}

// The second push must not leave the first half done. B gets its remaining callbacks and its
// completion runs before C's view is even loaded, so the count is 1 with the clock not yet moved.
// It then reaches 2, which shows that the first completion is not run again.
TEST_F(NavigationControllerTest, ATransitionAskedForDuringOneEndsTheRunningOneFirst) {
  showNavigation();
  auto b = makeController("B", log);
  auto c = makeController("C", log);
  int completions = 0;
  nav->pushViewController(b, true, [&] { ++completions; });
  nav->pushViewController(c, true, [&] { ++completions; });
  EXPECT_EQ(completions, 1);
  EXPECT_EQ(log,
            (Log{"B.didLoad", "A.willDisappear", "B.willAppear", "A.didDisappear", "B.didAppear",
                 "B.didMoveIn", "C.didLoad", "B.willDisappear", "C.willAppear"}));
  advance(milliseconds(400));
  EXPECT_EQ(completions, 2);
  EXPECT_TRUE(c->isVisible());
  EXPECT_EQ(b->view()->superview(), nullptr);
  // Pushing a controller already in the stack does nothing.
  nav->pushViewController(b, false);
  // B lies below C, so another push of it must neither duplicate nor move it: the stack stays A,
  // B, C.
  EXPECT_EQ(nav->viewControllers().size(), 3u);
}

TEST_F(NavigationControllerTest, HidingTheBarGivesTheTopControllerTheWholeView) {
  showNavigation();
  nav->setNavigationBarHidden(true, true);
  EXPECT_TRUE(nav->isNavigationBarHidden());
  EXPECT_FALSE(nav->navigationBar()->isHidden());  // slides away first
  // The content takes the bar's room at once, although the bar is still sliding; the hidden flag
  // is set when the slide has ended.
  EXPECT_EQ(a->view()->frame(), window()->bounds());
  advance(milliseconds(250));
  EXPECT_TRUE(nav->navigationBar()->isHidden());

  nav->setNavigationBarHidden(false, false);
  EXPECT_FALSE(nav->navigationBar()->isHidden());
  EXPECT_EQ(a->view()->frame(), contentBelowBar());
}

namespace {

// Hides the bar while on screen and shows it again for what it pushes.
class BarlessController : public LoggingController {
 public:
  using LoggingController::LoggingController;
  // Uses the container without a null check, so this controller must be on a navigation stack when
  // it appears.
  void viewWillAppear(bool animated) override {
    LoggingController::viewWillAppear(animated);
    navigationController(*this)->setNavigationBarHidden(true, animated);
  }
  // Runs before the controller is moved out of its container, so on a pop the container can still
  // be found here and the bar given back to the controller below.
  void viewWillDisappear(bool animated) override {
    LoggingController::viewWillDisappear(animated);
    navigationController(*this)->setNavigationBarHidden(false, animated);
  }
};

}  // namespace

// The bar changes from inside viewWillAppear, when the push is already under way. The page's final
// frame must follow the bar's new state and not the one the push began with; popping checks the
// same in the other direction.
TEST_F(NavigationControllerTest, AControllerMayHideTheBarAsItAppears) {
  showNavigation();
  auto page = std::make_shared<BarlessController>("page", log);
  nav->pushViewController(page, true);
  advance(milliseconds(400));
  EXPECT_TRUE(nav->navigationBar()->isHidden());
  EXPECT_EQ(page->view()->frame(), window()->bounds());

  nav->popViewControllerAnimated(true);
  advance(milliseconds(400));
  EXPECT_FALSE(nav->navigationBar()->isHidden());
  EXPECT_EQ(a->view()->frame(), contentBelowBar());
}

TEST_F(NavigationControllerTest, BarShowsTitleViewItemsAndTheBackButton) {
  showNavigation();
  auto b = makeController("B", log);
  nav->pushViewController(b, false);
  driver().settle();

  // The standard back button names the controller below and pops.
  auto back = driver().find(ViewQuery::accessibilityId("navigation_back").onlyVisible());
  ASSERT_NE(back, nullptr);
  EXPECT_EQ(std::dynamic_pointer_cast<Button>(back)->currentTitle(), "‹ A");
  auto tap = driver().tap(*back);
  ASSERT_TRUE(tap.has_value());
  // The back button's pop is animated, so the clock has to move before the top controller is
  // checked.
  advance(milliseconds(400));
  EXPECT_EQ(nav->topViewController(), a);

  // A custom left item replaces the back button; the title view replaces the title.
  auto c = makeController("C", log);
  int closes = 0;
  int shares = 0;
  auto close = std::make_shared<Button>(Rect(0, 0, 25, 25));
  close->setAccessibilityIdentifier("close");
  // The handlers count through references to locals, so the taps must happen within this test.
  close->addTarget(ControlEvents::TouchUpInside, [&](Control&) { ++closes; });
  navigationItem(*c).setLeftBarButtonItem(BarButtonItem::withCustomView(close));
  navigationItem(*c).setRightBarButtonItem(BarButtonItem::withTitle(
      "分享", BarButtonItemStyle::Plain, [&](BarButtonItem&) { ++shares; }));
  auto titleView = std::make_shared<Label>(Rect(0, 0, 120, 30));
  titleView->setText("任务");
  navigationItem(*c).setTitleView(titleView);
  nav->pushViewController(c, false);
  driver().settle();

  EXPECT_EQ(nav->navigationBar()->backButton(), nullptr);
  EXPECT_EQ(nav->navigationBar()->shownTitleView(), titleView);
  // The title view is centred on the window, not in the space left between the two items, whose
  // widths differ.
  EXPECT_DOUBLE_EQ(titleView->frame().midX(), window()->bounds().width() / 2);
  EXPECT_EQ(close->frame().size, Size(25, 25));
  ASSERT_TRUE(driver().tap(ViewQuery::accessibilityId("close")).has_value());
  ASSERT_TRUE(driver().tap(ViewQuery::text("分享")).has_value());
  EXPECT_EQ(closes, 1);
  EXPECT_EQ(shares, 1);

  // Items change in place; hiding the back button with no left items leaves none.
  navigationItem(*c).setLeftBarButtonItem(nullptr);
  // With the custom item gone the standard button returns, since A is still below C; hiding it
  // then leaves the left side empty.
  EXPECT_NE(nav->navigationBar()->backButton(), nullptr);
  navigationItem(*c).setHidesBackButton(true);
  EXPECT_EQ(nav->navigationBar()->backButton(), nullptr);
}

// Takes the conditions for the swipe one at a time. The handler records each controller popped by
// a swipe, so the refused attempts must add nothing to its list.
TEST_F(NavigationControllerTest, InteractivePopFollowsTheEnabledFlagAndTheDecider) {
  showNavigation();
  std::vector<std::string> popped;
  nav->setInteractivePopHandler([&](ViewController& vc) { popped.push_back(vc.title()); });
  EXPECT_FALSE(nav->simulateInteractivePop());  // nothing to pop at the root

  auto b = makeController("B", log);
  nav->pushViewController(b, false);
  EXPECT_TRUE(nav->simulateInteractivePop());
  advance(milliseconds(400));
  EXPECT_EQ(popped, std::vector<std::string>{"B"});
  EXPECT_EQ(nav->topViewController(), a);

  // A custom back item turns the swipe off unless a decider allows it.
  nav->pushViewController(b, false);
  auto customBack = std::make_shared<Button>(Rect(0, 0, 25, 25));
  navigationItem(*b).setLeftBarButtonItem(BarButtonItem::withCustomView(customBack));
  // The custom left item is enough to refuse the swipe while no decider is set.
  EXPECT_FALSE(nav->simulateInteractivePop());
  nav->setInteractivePopShouldBegin([](NavigationController&) { return true; });
  // The flag outranks the decider: with the decider still answering true, the swipe is refused
  // until the flag is set again.
  nav->setInteractivePopEnabled(false);
  EXPECT_FALSE(nav->simulateInteractivePop());
  nav->setInteractivePopEnabled(true);
  EXPECT_TRUE(nav->simulateInteractivePop());
  EXPECT_FALSE(nav->simulateInteractivePop());  // not during the transition
  advance(milliseconds(400));
  // Two entries for the two swipes that began; the five refused ones left no trace.
  EXPECT_EQ(popped, (std::vector<std::string>{"B", "B"}));
}

TEST_F(NavigationControllerTest, StackChangesBeforeTheViewLoadsNeedNoAppearance) {
  // Drops what making the fixture's own container may have logged, so that the entries below come
  // from B and C alone.
  log.clear();
  auto offscreen = std::make_shared<NavigationController>();
  auto b = makeController("B", log);
  auto c = makeController("C", log);
  bool done = false;
  // Animation is asked for, but with no view loaded there is nothing to animate, so the completion
  // runs before the call returns.
  offscreen->setViewControllers({b, c}, true, [&] { done = true; });
  EXPECT_TRUE(done);
  // Both controllers learn of their parent, from the bottom up, but neither loads its view or gets
  // an appearance callback. The bar has an item for each of them all the same.
  EXPECT_EQ(log, (Log{"B.didMoveIn", "C.didMoveIn"}));
  EXPECT_EQ(offscreen->navigationBar()->items().size(), 2u);
  // Loading the view shows the top only.
  offscreen->view();
  EXPECT_EQ(c->view()->superview(), offscreen->view().get());
  // B is covered by C, so its view need not exist yet.
  EXPECT_FALSE(b->isViewLoaded());
}
