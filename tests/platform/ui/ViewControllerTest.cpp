/*
 * Checks how a view controller loads its view, appears, presents, dismisses, holds children and
 * turns the interface. Most tests use controllers that append their callbacks to one shared log,
 * so a single comparison fixes the order of events across several controllers. The fixture
 * supplies a window and a root controller, and a test usually shows the root first, which also
 * empties the log. Unanimated transitions are checked straight after the call, while animated ones
 * finish only as the test advances the manual clock.
 */
#include "platform/ui/ViewController.h"

#include "platform/ui/NavigationController.h"
#include "platform/ui/NavigationItem.h"
#include "platform/ui/TabBarItem.h"
#include "platform/ui/View.h"
#include "platform/ui/Window.h"

#include "UiTestSupport.h"

#include <gtest/gtest.h>

#include <cstddef>
#include <new>
#include <string>
#include <vector>

using namespace platform;
using platform::testsupport::rectNear;
using platform::testsupport::UiTest;

namespace {

using Log = std::vector<std::string>;

// Writes each lifecycle callback to a log as the controller's name plus the event, for example
// "modal.willAppear". Several controllers may share one log, which is what makes their relative
// order visible. The log is held by reference, so it has to outlive the controller.
class LifecycleLoggingController : public ViewController {
 public:
  LifecycleLoggingController(std::string name, Log& log) : name_(std::move(name)), log_(log) {}
  int loads = 0;
  // The view starts at 10 by 10, unlike the window's bounds, so a test can tell that a container
  // resized it. The counter exposes a second load, which the log alone would not separate from a
  // repeated viewDidLoad.
  void loadView() override {
    ++loads;
    setView(std::make_shared<View>(Rect{0, 0, 10, 10}));
  }
  void viewDidLoad() override { log_.push_back(name_ + ".didLoad"); }
  void viewWillAppear(bool) override { log_.push_back(name_ + ".willAppear"); }
  void viewDidAppear(bool) override { log_.push_back(name_ + ".didAppear"); }
  void viewWillDisappear(bool) override { log_.push_back(name_ + ".willDisappear"); }
  void viewDidDisappear(bool) override { log_.push_back(name_ + ".didDisappear"); }

 private:
  std::string name_;
  Log& log_;
};

class ViewControllerTest : public UiTest {
 protected:
  // Declared before the root, which keeps a reference to it: members die in reverse order, so the
  // log is still there while the root goes away.
  Log log;
  std::shared_ptr<Window> window = std::make_shared<Window>();
  std::shared_ptr<LifecycleLoggingController> root =
      std::make_shared<LifecycleLoggingController>("root", log);

  // Clearing comes last, so the root's own didLoad, willAppear and didAppear are gone and a test's
  // expected log starts with its first action.
  void showRoot() {
    window->setRootViewController(root);
    window->makeKeyAndVisible();
    log.clear();
  }
};

}  // namespace

TEST_F(ViewControllerTest, ViewLoadsOnceOnFirstUse) {
  EXPECT_FALSE(root->isViewLoaded());
  // The first call to view() loads the view and reports viewDidLoad. The second must return what
  // is already there, so both the load count and the log stay at one entry.
  const auto& v = root->view();
  root->view();
  EXPECT_EQ(root->loads, 1);
  EXPECT_EQ(log, Log{"root.didLoad"});
  EXPECT_EQ(v->viewController(), root.get());
  // The controller sits in the responder chain right after its own view.
  EXPECT_EQ(v->nextResponder(), root.get());
}

TEST_F(ViewControllerTest, RootAppearsWhenTheWindowShows) {
  window->setRootViewController(root);
  EXPECT_EQ(log, Log{"root.didLoad"});  // loaded, not shown yet
  // Installing the root has already stretched its 10 by 10 view to the window, before anything is
  // visible.
  EXPECT_TRUE(rectNear(root->view()->frame(), window->bounds()));
  window->makeKeyAndVisible();
  EXPECT_EQ(log, (Log{"root.didLoad", "root.willAppear", "root.didAppear"}));
  EXPECT_TRUE(root->isVisible());
  EXPECT_TRUE(window->isKeyWindow());
  EXPECT_EQ(Application::shared().keyWindow(), window);
}

TEST_F(ViewControllerTest, PresentAndDismissWithoutAnimation) {
  showRoot();
  auto modal = std::make_shared<LifecycleLoggingController>("modal", log);
  bool presented = false;
  root->presentViewController(modal, false, [&] { presented = true; });
  EXPECT_TRUE(presented);
  // The two controllers' callbacks interleave: both "will" events come before either "did" event,
  // and the arriving controller goes first in each pair. The completion block has also run by the
  // time the call returns.
  EXPECT_EQ(log, (Log{"modal.didLoad", "modal.willAppear", "root.willDisappear", "modal.didAppear",
                      "root.didDisappear"}));
  EXPECT_EQ(root->presentedViewController(), modal);
  EXPECT_EQ(modal->presentingViewController(), root);
  EXPECT_EQ(modal->view()->window(), window);
  EXPECT_TRUE(rectNear(modal->view()->frame(), window->bounds()));
  // Full screen: the covered view leaves the window.
  EXPECT_EQ(root->view()->window(), nullptr);
  // The top controller is the end of the presentation chain, not the window's root.
  EXPECT_EQ(window->topViewController(), modal);

  log.clear();
  bool dismissed = false;
  modal->dismissViewControllerAnimated(false, [&] { dismissed = true; });
  EXPECT_TRUE(dismissed);
  // On the way back the leaving modal goes first in each pair, so the order is not a replay of the
  // presentation with the names swapped by role.
  EXPECT_EQ(
      log, (Log{"modal.willDisappear", "root.willAppear", "modal.didDisappear", "root.didAppear"}));
  EXPECT_EQ(root->presentedViewController(), nullptr);
  EXPECT_EQ(modal->presentingViewController(), nullptr);
  EXPECT_EQ(modal->view()->superview(), nullptr);
  EXPECT_EQ(root->view()->superview(), window.get());
  // The root's view must come back at the rear of the window's subviews, where it cannot cover
  // anything else the window holds.
  EXPECT_EQ(window->subviews().front(), root->view());
}

TEST_F(ViewControllerTest, AnimatedPresentationCompletesOnTheClock) {
  showRoot();
  auto modal = std::make_shared<LifecycleLoggingController>("modal", log);
  bool presented = false;
  root->presentViewController(modal, true, [&] { presented = true; });
  // With animation the call returns early: the "will" events are already logged, but the "did"
  // events and the completion wait for the slide to end.
  EXPECT_FALSE(presented);
  EXPECT_TRUE(modal->isBeingPresented());
  EXPECT_EQ(log, (Log{"modal.didLoad", "modal.willAppear", "root.willDisappear"}));
  // The model frame is the final one; the presentation slides up.
  EXPECT_TRUE(rectNear(modal->view()->frame(), window->bounds()));
  advance(0.15);
  // Halfway through, the presentation copy is still below its final place (y above 0) although the
  // model frame already equals the window's bounds.
  EXPECT_GT(modal->view()->presentation().frame().y(), 0);
  EXPECT_FALSE(presented);
  // The two steps add up to 0.3 seconds, which ends the slide. The completion, the cleared
  // isBeingPresented flag and the last "did" event are all due by then.
  advance(0.15);
  EXPECT_TRUE(presented);
  EXPECT_FALSE(modal->isBeingPresented());
  EXPECT_EQ(log.back(), "root.didDisappear");

  bool dismissed = false;
  // The call goes to the presenter, yet it is the modal that reports being dismissed.
  root->dismissViewControllerAnimated(true,
                                      [&] { dismissed = true; });  // the presenter may dismiss too
  EXPECT_TRUE(modal->isBeingDismissed());
  EXPECT_EQ(root->view()->window(), window);  // back under the sliding view
  advance(0.3);
  EXPECT_TRUE(dismissed);
  EXPECT_EQ(modal->view()->superview(), nullptr);
}

// A screen closed while it still slides in (a payment answered at once, say)
// leaves its presenter's view on screen, whether it closes with or without
// animation.
TEST_F(ViewControllerTest, DismissingDuringThePresentationKeepsThePresenterOnScreen) {
  // Both passes use the same window and root, so the second also shows that the first left them
  // fit to present again.
  for (const bool animatedDismissal : {true, false}) {
    SCOPED_TRACE(animatedDismissal ? "animated dismissal" : "immediate dismissal");
    showRoot();
    auto modal = std::make_shared<LifecycleLoggingController>("modal", log);
    root->presentViewController(modal, true);
    // A tenth of a second is well inside the 0.3 second slide. The ASSERT stops the test if the
    // presentation has already finished, since the rest would then check an ordinary dismissal.
    advance(0.1);
    ASSERT_TRUE(modal->isBeingPresented());
    modal->dismissViewControllerAnimated(animatedDismissal);
    // One second outlasts what remains of the presentation as well as a 0.3 second dismissal. A
    // late completion of the interrupted presentation would therefore have run by now, and it must
    // not take the root's view out of the window.
    advance(1);
    EXPECT_EQ(root->view()->window(), window);
    EXPECT_EQ(modal->view()->superview(), nullptr);
    EXPECT_EQ(root->presentedViewController(), nullptr);
    EXPECT_EQ(window->topViewController(), root);
  }
}

TEST_F(ViewControllerTest, OverCurrentContextKeepsThePresenterOnScreen) {
  showRoot();
  auto overlay = std::make_shared<LifecycleLoggingController>("overlay", log);
  overlay->setModalPresentationStyle(ModalPresentationStyle::OverCurrentContext);
  root->presentViewController(overlay, false);
  // No root events appear, because a presenter that stays on screen neither disappears here nor
  // reappears on dismissal.
  EXPECT_EQ(log, (Log{"overlay.didLoad", "overlay.willAppear", "overlay.didAppear"}));
  EXPECT_EQ(root->view()->window(), window);
  EXPECT_TRUE(root->isVisible());
  log.clear();
  overlay->dismissViewControllerAnimated(false);
  EXPECT_EQ(log, (Log{"overlay.willDisappear", "overlay.didDisappear"}));
}

TEST_F(ViewControllerTest, PresentingTwiceOrOffScreenIsRefused) {
  auto modal = std::make_shared<LifecycleLoggingController>("modal", log);
  // One flag serves three calls. It has to stay false through both refusals, which shows that a
  // refused presentation drops its completion block, and turns true only when the top controller
  // presents.
  bool called = false;
  root->presentViewController(modal, false, [&] { called = true; });  // root is in no window
  EXPECT_FALSE(called);
  EXPECT_EQ(root->presentedViewController(), nullptr);

  showRoot();
  root->presentViewController(modal, false);
  auto second = std::make_shared<LifecycleLoggingController>("second", log);
  // The root already presents the modal, so this request is refused and the existing link is left
  // alone.
  root->presentViewController(second, false, [&] { called = true; });
  EXPECT_FALSE(called);
  EXPECT_EQ(root->presentedViewController(), modal);
  // The top controller presents instead.
  modal->presentViewController(second, false, [&] { called = true; });
  EXPECT_TRUE(called);
  EXPECT_EQ(window->topViewController(), second);

  // Dismissing from the root takes down the whole stack.
  root->dismissViewControllerAnimated(false);
  // The chain was root, modal, second. Both links have to be cut, not just the one at the root.
  EXPECT_EQ(root->presentedViewController(), nullptr);
  EXPECT_EQ(modal->presentedViewController(), nullptr);
  EXPECT_EQ(second->view()->window(), nullptr);
  EXPECT_EQ(root->view()->window(), window);
}

TEST_F(ViewControllerTest, ChildAppearsWithItsParent) {
  auto child = std::make_shared<LifecycleLoggingController>("child", log);
  // The child joins while the root is in no window, so its view loads now but it does not appear
  // until the root is shown.
  root->addChildViewController(child);
  root->view()->addSubview(child->view());
  child->didMoveToParentViewController(root.get());
  EXPECT_EQ(child->parentViewController(), root.get());
  log.clear();
  showRoot();
  // Taking the root out of the window makes the child disappear with it. In each phase the parent
  // reports before the child.
  window->setRootViewController(nullptr);
  EXPECT_EQ(log, (Log{"root.willDisappear", "child.willDisappear", "root.didDisappear",
                      "child.didDisappear"}));

  // A child added to a visible parent appears as its view arrives.
  window->setRootViewController(root);
  // The window is already visible, so setting the root again makes it and its first child appear
  // at once. Those events are dropped here to leave just the late child's.
  log.clear();
  auto late = std::make_shared<LifecycleLoggingController>("late", log);
  root->addChildViewController(late);
  root->view()->addSubview(late->view());
  EXPECT_EQ(log, (Log{"late.didLoad", "late.willAppear", "late.didAppear"}));
  log.clear();
  // Removing the view is enough to send both disappear events. Leaving the parent afterwards adds
  // nothing to the log.
  late->view()->removeFromSuperview();
  late->removeFromParentViewController();
  EXPECT_EQ(log, (Log{"late.willDisappear", "late.didDisappear"}));
  // The first child is still attached; only the late one was removed.
  EXPECT_EQ(root->childViewControllers().size(), 1u);
}

TEST_F(ViewControllerTest, ControllerOutlivedByItsViewLeavesNoDanglingPointer) {
  std::shared_ptr<View> view;
  {
    auto vc = std::make_shared<ViewController>();
    view = vc->view();
    // The window holds the view too, so the view has somewhere to send events once its controller
    // is gone.
    window->addSubview(view);
  }
  // The controller died at the end of the block while the view lived on. The back pointer must
  // read null, and the responder chain must fall through to the superview, here the window.
  EXPECT_EQ(view->viewController(), nullptr);
  EXPECT_EQ(view->nextResponder(), window.get());
}

namespace {

// Sets every container attachment in its constructor, before any shared_ptr owns it.
class DecoratedController : public ViewController {
 public:
  // These calls take the controller by reference. In a constructor no shared_ptr owns the object
  // yet, so they must work without shared ownership.
  DecoratedController() {
    navigationItem(*this).setTitle("decorated");
    tabBarItem(*this).setTitle("decorated tab");
    setHidesBottomBarWhenPushed(*this, true);
  }
};

// Reads the attachments directly and expects none of the three that DecoratedController sets.
void expectBare(const ViewController& controller) {
  EXPECT_EQ(controller.attachments().navigationItem, nullptr);
  EXPECT_EQ(controller.attachments().tabBarItem, nullptr);
  EXPECT_FALSE(hidesBottomBarWhenPushed(controller));
}

}  // namespace

TEST_F(ViewControllerTest, AttachmentsDieWithTheirController) {
  // Weak pointers watch the items without keeping them alive, so expiry shows that the controller
  // was their last owner.
  std::weak_ptr<NavigationItem> navItem;
  std::weak_ptr<TabBarItem> tabItem;
  {
    auto shared = std::make_shared<DecoratedController>();
    navItem = navigationItemOf(*shared);
    tabItem = tabBarItemOf(*shared);
    EXPECT_EQ(navItem.lock()->title(), "decorated");
    EXPECT_TRUE(hidesBottomBarWhenPushed(*shared));
  }
  EXPECT_TRUE(navItem.expired());
  EXPECT_TRUE(tabItem.expired());

  // Decorated before (and without ever) being shared-owned, then a fresh
  // controller at the very same address.
  alignas(DecoratedController) std::byte storage[sizeof(DecoratedController)];
  // Placement new puts the object in the local buffer, so no shared_ptr is involved and the test
  // has to call each destructor itself.
  auto* decorated = new (storage) DecoratedController;
  EXPECT_TRUE(hidesBottomBarWhenPushed(*decorated));
  decorated->~DecoratedController();
  // A plain ViewController fits because the buffer has the size and alignment of a class derived
  // from it. If attachments were looked up by address and outlived their controller, this one
  // would inherit the old ones.
  auto* fresh = new (storage) ViewController;
  expectBare(*fresh);
  fresh->~ViewController();
}

namespace {

// A full-screen controller that keeps one orientation.
class FixedOrientationController : public ViewController {
 public:
  FixedOrientationController(bool autorotates, InterfaceOrientation preferred)
      : autorotates_(autorotates), preferred_(preferred) {}
  bool shouldAutorotate() const override { return autorotates_; }
  InterfaceOrientation preferredInterfaceOrientationForPresentation() const override {
    return preferred_;
  }

 private:
  bool autorotates_;
  InterfaceOrientation preferred_;
};

}  // namespace

TEST_F(ViewControllerTest, AFixedFullScreenControllerTurnsTheInterfaceWhileShown) {
  // The interface turns only when three things hold together: the controller does not autorotate,
  // it is presented full screen, and the mask allows its preferred orientation. The first row
  // meets all three and each other row breaks one.
  struct Row {
    const char* name;
    bool autorotates;
    ModalPresentationStyle style;
    InterfaceOrientationMask mask;
    bool turns;
  };
  const Row rows[] = {
      {"fixed, allowed", false, ModalPresentationStyle::FullScreen, InterfaceOrientationMask::All,
       true},
      {"fixed, not allowed", false, ModalPresentationStyle::FullScreen,
       InterfaceOrientationMask::Landscape, false},
      {"autorotates", true, ModalPresentationStyle::FullScreen, InterfaceOrientationMask::All,
       false},
      {"over context", false, ModalPresentationStyle::OverCurrentContext,
       InterfaceOrientationMask::All, false},
  };
  auto& app = Application::shared();
  for (const auto& row : rows) {
    SCOPED_TRACE(row.name);
    // Starting in landscape makes the preferred Portrait a real change, and resets the state for
    // each row.
    app.setStatusBarOrientation(InterfaceOrientation::LandscapeRight);
    app.setSupportedInterfaceOrientations(row.mask);
    showRoot();
    auto modal = std::make_shared<FixedOrientationController>(row.autorotates,
                                                              InterfaceOrientation::Portrait);
    modal->setModalPresentationStyle(row.style);
    root->presentViewController(modal, false);
    EXPECT_EQ(app.statusBarOrientation(),
              row.turns ? InterfaceOrientation::Portrait : InterfaceOrientation::LandscapeRight);
    if (row.turns) {
      // A turn swaps the window's proportions as well as the reported orientation, and the modal's
      // view has to follow the new bounds.
      EXPECT_LT(window->bounds().width(), window->bounds().height());
      EXPECT_TRUE(rectNear(modal->view()->frame(), window->bounds()));
    }
    modal->dismissViewControllerAnimated(false);
    // Expected for every row: either the dismissal turns the interface back or it had not moved.
    EXPECT_EQ(app.statusBarOrientation(), InterfaceOrientation::LandscapeRight);
    EXPECT_GT(window->bounds().width(), window->bounds().height());
  }
  app.setSupportedInterfaceOrientations(InterfaceOrientationMask::All);
}
