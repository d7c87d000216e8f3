/*
 * Checks a tab bar controller on a real window: choosing tabs, drawing their items, hiding the bar
 * for pushed controllers, and presenting, dismissing and nesting controllers. Taps go through the
 * delegate, while a selection made in code does not. Controllers write their lifecycle calls into
 * a shared log, so tests compare whole sequences and clear the log when the setup is done.
 * Animated changes need the clock advanced, but some effects, such as hiding the bar, are expected
 * at once.
 */
#include "platform/ui/TabBarController.h"

#include "platform/testing/UITest.h"
#include "platform/ui/ImageView.h"
#include "platform/ui/Label.h"
#include "platform/ui/NavigationController.h"
#include "platform/ui/TabBar.h"
#include "platform/ui/TabBarButton.h"
#include "platform/ui/TabBarControllerDelegate.h"
#include "platform/ui/TabBarItem.h"
#include "platform/ui/Window.h"

#include "ControllerLog.h"

#include <gtest/gtest.h>

#include <chrono>

using namespace platform;
using namespace platform::controllertest;
using platform::testing::ViewQuery;
using std::chrono::milliseconds;

namespace {

// Refuses the one controller whose title equals refused and logs both questions and outcomes, so a
// refused tap shows as a "should" without a "did".
class VetoingDelegate : public TabBarControllerDelegate {
 public:
  // It keeps a reference, so the log has to live for as long as the delegate may be called.
  explicit VetoingDelegate(Log& log) : log_(log) {}
  std::string refused;
  bool shouldSelectViewController(TabBarController&, ViewController& vc) override {
    log_.push_back("should " + vc.title());
    return vc.title() != refused;
  }
  void didSelectViewController(TabBarController&, ViewController& vc) override {
    log_.push_back("did " + vc.title());
  }

 private:
  Log& log_;
};

class TabBarControllerTest : public platform::testing::UITest {
 protected:
  // The controllers log into `log`: take them off screen while it exists.
  ~TabBarControllerTest() override { window()->setRootViewController(nullptr); }

  // Declared before tabs, and therefore destroyed after it, since members go in reverse order.
  Log log;
  std::shared_ptr<TabBarController> tabs = std::make_shared<TabBarController>();

  // The name serves as prefix of the log entries and as the tab's title, so one string both finds
  // the button and identifies the callbacks.
  std::shared_ptr<LoggingController> addTab(const std::string& name) {
    auto vc = makeController(name, log);
    tabBarItem(*vc).setTitle(name);
    tabs->addChildViewController(vc);
    return vc;
  }
  void showTabs() {
    window()->setRootViewController(tabs);
    driver().settle();
    // The first appearance has logged its calls by now; clearing them leaves just what the test
    // itself causes.
    log.clear();
  }
  // The frame a selected tab's view should have while the bar is shown.
  Rect contentAboveBar() const {
    const Rect bounds = window()->bounds();
    return Rect(0, 0, bounds.width(), bounds.height() - TabBar::kHeight);
  }
};

}  // namespace

TEST_F(TabBarControllerTest, TappingATabSelectsItUnlessTheDelegateRefuses) {
  auto one = addTab("我的");
  auto two = addTab("福利");
  auto three = addTab("任务");
  showTabs();
  Log decisions;
  auto delegate = std::make_shared<VetoingDelegate>(decisions);
  delegate->refused = "任务";
  // Set after the tabs are on screen, so decisions holds nothing from the first selection.
  tabs->setDelegate(delegate);
  EXPECT_EQ(tabs->selectedIndex(), 0u);
  EXPECT_TRUE(one->isVisible());
  EXPECT_EQ(one->view()->frame(), contentAboveBar());

  ASSERT_TRUE(driver().tap(ViewQuery::text("福利").onlyVisible()).has_value());
  EXPECT_EQ(tabs->selectedIndex(), 1u);
  EXPECT_EQ(tabs->selectedViewController(), two);
  EXPECT_EQ(decisions, (Log{"should 福利", "did 福利"}));
  // The new view is loaded on first selection, before either controller is told to appear or
  // disappear. Both "will" calls come before both "did" calls, with the leaving controller first
  // in each pair.
  EXPECT_EQ(log, (Log{"福利.didLoad", "我的.willDisappear", "福利.willAppear", "我的.didDisappear",
                      "福利.didAppear"}));
  // The old tab's view is taken out of the tree, not just covered.
  EXPECT_EQ(one->view()->superview(), nullptr);
  EXPECT_TRUE(tabs->tabBar()->buttons()[1]->isSelected());

  decisions.clear();
  log.clear();
  ASSERT_TRUE(driver().tap(ViewQuery::text("任务").onlyVisible()).has_value());
  EXPECT_EQ(tabs->selectedIndex(), 1u);
  EXPECT_EQ(decisions, Log{"should 任务"});
  EXPECT_TRUE(log.empty());
  // A refused tab costs nothing: its view has not even been built.
  EXPECT_FALSE(three->isViewLoaded());

  // Selecting from code asks nobody.
  tabs->setSelectedIndex(2);
  EXPECT_EQ(decisions, Log{"should 任务"});
  EXPECT_TRUE(three->isVisible());
}

TEST_F(TabBarControllerTest, ItemsShowTheirImagesAndStateColours) {
  // Three images tell the cases apart: two that insist on their own colours, for the normal and
  // the selected state, and one without a mode.
  auto original = Image::filled(Color::red(), Size(24, 24))
                      ->withRenderingMode(ImageRenderingMode::AlwaysOriginal);
  auto selectedOriginal = Image::filled(Color::green(), Size(24, 24))
                              ->withRenderingMode(ImageRenderingMode::AlwaysOriginal);
  auto plain = Image::filled(Color::black(), Size(24, 24));

  // An item set on a controller before wrapping it shows for the navigation controller.
  auto mine = makeController("mine", log);
  tabBarItem(*mine).setTitle("我的");
  tabBarItem(*mine).setImage(original);
  tabBarItem(*mine).setSelectedImage(selectedOriginal);
  // The tab belongs to the navigation controller, yet the title and images come from the item of
  // the controller inside it.
  tabs->addChildViewController(std::make_shared<NavigationController>(mine));
  auto other = makeController("other", log);
  tabBarItem(*other).setTitle("客服");
  tabBarItem(*other).setImage(plain);
  tabs->addChildViewController(other);

  const Color selectedColor = *Color::fromHexText("#4988FD");
  tabs->tabBar()->setTitleTextAttributes({.foregroundColor = selectedColor},
                                         ControlState::Selected);
  showTabs();

  // Held by reference and read again after the selection changes, so the checks below see the same
  // buttons in their new state.
  const auto& buttons = tabs->tabBar()->buttons();
  ASSERT_EQ(buttons.size(), 2u);
  EXPECT_EQ(buttons[0]->titleLabel()->text(), "我的");
  EXPECT_EQ(buttons[0]->titleLabel()->textColor(), selectedColor);
  // Compares the image object itself: the selected tab shows its selected image without a copy or
  // conversion.
  EXPECT_EQ(buttons[0]->imageView()->image(), selectedOriginal);
  EXPECT_EQ(buttons[0]->imageView()->tintForDrawing(), std::nullopt);  // drawn in its own colours
  EXPECT_NE(buttons[1]->titleLabel()->textColor(), selectedColor);
  // An image without a mode of its own is a template tinted with the state colour.
  EXPECT_EQ(buttons[1]->imageView()->image()->renderingMode(), ImageRenderingMode::AlwaysTemplate);
  EXPECT_TRUE(buttons[1]->imageView()->tintForDrawing().has_value());

  tabs->setSelectedIndex(1);
  // Losing the selection brings the normal image back, and the selected text colour moves to the
  // other tab.
  EXPECT_EQ(buttons[0]->imageView()->image(), original);
  EXPECT_EQ(buttons[1]->titleLabel()->textColor(), selectedColor);

  // Item changes show at once.
  tabBarItem(*other).setBadgeValue("3");
  EXPECT_FALSE(buttons[1]->badgeLabel()->isHidden());
  EXPECT_EQ(buttons[1]->badgeLabel()->text(), "3");
}

TEST_F(TabBarControllerTest, APushedControllerMayHideTheTabBar) {
  auto root = makeController("root", log);
  auto nav = std::make_shared<NavigationController>(root);
  tabs->addChildViewController(nav);
  addTab("second");
  showTabs();
  // The search goes up through the navigation controller, which stands between root and the tabs.
  EXPECT_EQ(tabBarController(*root), tabs);
  EXPECT_FALSE(tabs->tabBar()->isHidden());
  EXPECT_EQ(nav->view()->frame(), contentAboveBar());

  auto detail = makeController("detail", log);
  // Has to be set before the push, since the push is what reads it.
  setHidesBottomBarWhenPushed(*detail, true);
  nav->pushViewController(detail, true);
  // Checked before any time has passed: the bar goes and the view grows to the full window when
  // the push starts, not when its animation ends.
  EXPECT_TRUE(tabs->tabBar()->isHidden());
  EXPECT_EQ(nav->view()->frame(), window()->bounds());
  // Lets the push animation finish before the pop.
  advance(milliseconds(400));

  nav->popViewControllerAnimated(false);
  EXPECT_FALSE(tabs->tabBar()->isHidden());
  EXPECT_EQ(nav->view()->frame(), contentAboveBar());

  // Hiding the bar by hand stays as asked across pushes.
  tabs->tabBar()->setHidden(true);
  nav->pushViewController(detail, false);
  nav->popViewControllerAnimated(false);
  EXPECT_TRUE(tabs->tabBar()->isHidden());

  // Tapping the selected tab of a navigation controller pops it to its root.
  tabs->tabBar()->setHidden(false);
  nav->pushViewController(makeController("third", log), false);
  // Tab 0 is already selected, so this counts as a repeated tap. The stack goes from two
  // controllers back to one once the animation has run.
  tabs->tabTapped(0);
  advance(milliseconds(400));
  EXPECT_EQ(nav->viewControllers().size(), 1u);
}

namespace {

// Refuses dismissals addressed to it unless it presents something or was
// told to close.
class GuardedTabBarController : public TabBarController {
 public:
  bool shouldDismiss = false;
  int refused = 0;
  void dismissViewControllerAnimated(bool animated,
                                     std::function<void()> completion = {}) override {
    // While it presents something, a dismissal is about that controller and not about itself, so
    // it may pass.
    if (presentedViewController() || shouldDismiss) {
      // Naming the base class is needed here; a plain call would come back to this override
      // without end.
      TabBarController::dismissViewControllerAnimated(animated, std::move(completion));
      return;
    }
    // The completion is dropped without being called, which the test relies on to see that nothing
    // closed.
    ++refused;
  }
};

}  // namespace

TEST_F(TabBarControllerTest, AnOverriddenDismissRefusesStrayRequestsButNotItsChildren) {
  const auto presenter = window()->rootViewController();
  auto guarded = std::make_shared<GuardedTabBarController>();
  auto page = makeController("page", log);
  auto nav = std::make_shared<NavigationController>(page);
  guarded->addChildViewController(nav);
  presenter->presentViewController(guarded, false);
  ASSERT_EQ(presenter->presentedViewController(), guarded);

  bool closed = false;
  // The controller presents nothing and has not been told to close, so the request is counted and
  // the controller stays up.
  guarded->dismissViewControllerAnimated(true, [&] { closed = true; });
  advance(milliseconds(400));
  EXPECT_EQ(guarded->refused, 1);
  EXPECT_FALSE(closed);
  EXPECT_EQ(presenter->presentedViewController(), guarded);

  // Something the guarded controller presents may go.
  auto alert = makeController("alert", log);
  guarded->presentViewController(alert, false);
  // Dismisses the alert and nothing more; the controller beneath is still presented afterwards.
  guarded->dismissViewControllerAnimated(false);
  EXPECT_EQ(guarded->presentedViewController(), nullptr);
  EXPECT_EQ(presenter->presentedViewController(), guarded);

  // A child's own back button closes the whole tab bar controller.
  nav->dismissViewControllerAnimated(false, [&] { closed = true; });
  EXPECT_TRUE(closed);
  EXPECT_EQ(presenter->presentedViewController(), nullptr);

  // Once told to close, the request addressed to it passes.
  presenter->presentViewController(guarded, false);
  guarded->shouldDismiss = true;
  // Set back because the child's dismissal already made it true.
  closed = false;
  guarded->dismissViewControllerAnimated(false, [&] { closed = true; });
  EXPECT_TRUE(closed);
}

TEST_F(TabBarControllerTest, CrossDissolvePresentationFadesOnTheClock) {
  const auto presenter = window()->rootViewController();
  auto modal = makeController("modal", log);
  modal->setModalPresentationStyle(ModalPresentationStyle::OverFullScreen);
  modal->setModalTransitionStyle(ModalTransitionStyle::CrossDissolve);
  bool presented = false;
  presenter->presentViewController(modal, true, [&] { presented = true; });
  advance(milliseconds(150));
  // presentation() gives the value in flight. Half way through the fade it must lie strictly
  // between 0 and 1.
  const double alpha = modal->view()->presentation().alpha;
  EXPECT_GT(alpha, 0.0);
  EXPECT_LT(alpha, 1.0);
  // Nothing slides in a cross dissolve: the view has its final frame while it is still fading.
  EXPECT_EQ(modal->view()->frame(), window()->bounds());
  advance(milliseconds(150));
  EXPECT_TRUE(presented);
  EXPECT_EQ(presenter->view()->window(), window());  // over full screen keeps the presenter
}

TEST_F(TabBarControllerTest, ChildControllersAppearWithTheirView) {
  const auto parent = window()->rootViewController();
  auto child = makeController("child", log);
  parent->addChildViewController(child);
  // Asking for the child's view loads it, and adding it to a parent already on screen makes the
  // child appear, so no appearance call is made by hand.
  parent->view()->addSubview(child->view());
  // Comes after the view is in place, as the last step of adding a child; the log below expects it
  // at the end.
  child->didMoveToParentViewController(parent.get());
  EXPECT_EQ(log, (Log{"child.didLoad", "child.willAppear", "child.didAppear", "child.didMoveIn"}));
  EXPECT_EQ(parent->childViewControllers(), std::vector<std::shared_ptr<ViewController>>{child});

  log.clear();
  // Removal runs the other way round: announce it, take the view out, then cut the link to the
  // parent. The last step is what logs "didMoveOut", so the test does not call didMove itself.
  child->willMoveToParentViewController(nullptr);
  child->view()->removeFromSuperview();
  child->removeFromParentViewController();
  EXPECT_EQ(log, (Log{"child.willDisappear", "child.didDisappear", "child.didMoveOut"}));
  EXPECT_EQ(child->parentViewController(), nullptr);
  EXPECT_TRUE(parent->childViewControllers().empty());
}
