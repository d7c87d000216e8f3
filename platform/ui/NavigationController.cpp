/*
 * Keeps a stack of child controllers and shows the view of the last one beneath a navigation bar.
 * Pushes, pops and replacements work out a new stack and hand it to changeStack, which updates the
 * stack, the bar and the tab bar at once and then places the views. The closing steps, such as
 * removing the old view and running the completion, wait in finishTransition_;
 * finishRunningTransition runs them when the animation ends, when another change arrives, or
 * straight away without animation. barHidden_ decides the frames that both layout and transitions
 * use.
 */
#include "platform/ui/NavigationController.h"

#include "platform/dispatch/MainQueue.h"
#include "platform/dispatch/WeakBind.h"
#include "platform/ui/NavigationBar.h"
#include "platform/ui/NavigationControllerDelegate.h"
#include "platform/ui/NavigationItem.h"
#include "platform/ui/Screen.h"
#include "platform/ui/View.h"
#include "platform/ui/ViewController.h"
#include "platform/ui/Window.h"

#include <algorithm>

namespace platform {

// The controller's root view: lays the bar and the top view out whenever
// its size changes.
class NavigationController::ContainerView final : public View {
 public:
  ContainerView(const Rect& frame, NavigationController* owner) : View(frame), owner_(owner) {}
  void layoutSubviews() override {
    if (owner_) owner_->layoutContent();
  }
  // The view is shared and may outlive the controller. The controller's destructor calls this, so
  // that a later layout pass finds null instead of a dangling owner.
  void detach() { owner_ = nullptr; }

 private:
  NavigationController* owner_;
};

namespace {

bool contains(const NavigationController::Stack& stack,
              const std::shared_ptr<ViewController>& controller) {
  return std::find(stack.begin(), stack.end(), controller) != stack.end();
}

}  // namespace

NavigationController::NavigationController() : navigationBar_(std::make_shared<NavigationBar>()) {}

NavigationController::NavigationController(std::shared_ptr<ViewController> rootViewController)
    : NavigationController() {
  // A root that already has a parent is not taken over; the stack then starts empty.
  if (rootViewController && !rootViewController->parentViewController()) {
    addChildViewController(rootViewController);
    stack_.push_back(rootViewController);
    rootViewController->didMoveToParentViewController(this);
  }
}

NavigationController::~NavigationController() {
  if (auto container = std::dynamic_pointer_cast<ContainerView>(viewIfLoaded()))
    container->detach();
}

void NavigationController::loadView() {
  auto container = std::make_shared<ContainerView>(Screen::main().bounds(), this);
  container->setBackgroundColor(Color::white());
  setView(container);
  // The bar goes in first because the top view is inserted relative to it, which keeps the bar in
  // front.
  container->addSubview(navigationBar_);
  // The controller owns the bar and the bar owns this action, so a strong capture would keep both
  // alive for good.
  navigationBar_->setBackAction(
      bindWeak(this, [](NavigationController& self) { self.popViewControllerAnimated(true); }));
  navigationBar_->setHidden(barHidden_);
  if (const auto top = topViewController()) {
    const auto& topView = top->view();
    container->insertSubviewBelow(topView, navigationBar_);
  }
  updateBar();
  layoutContent();
}

// ---- Stack -----------------------------------------------------------------------------

std::shared_ptr<ViewController> NavigationController::topViewController() const {
  return stack_.empty() ? nullptr : stack_.back();
}

// A presented controller counts only while the stack has a top; with an empty stack the answer is
// null.
std::shared_ptr<ViewController> NavigationController::visibleViewController() const {
  auto top = topViewController();
  if (!top) return nullptr;
  if (auto presented = presentedViewController()) return presented;
  return top;
}

void NavigationController::setViewControllers(Stack controllers, bool animated,
                                              Completion completion) {
  std::erase(controllers, nullptr);
  // The direction depends on whether the new top was already in the stack. From A, B, C to A, B it
  // is backward, from A, B to A, D forward; an empty new stack counts as forward.
  const bool forward = controllers.empty() || !contains(stack_, controllers.back());
  changeStack(std::move(controllers), animated, forward ? Direction::Forward : Direction::Backward,
              std::move(completion));
}

void NavigationController::pushViewController(std::shared_ptr<ViewController> controller,
                                              bool animated, Completion completion) {
  // A controller can be in the stack once and have one parent. A refused push changes nothing and
  // does not run the completion.
  if (!controller || controller.get() == this || contains(stack_, controller) ||
      controller->parentViewController())
    return;
  Stack stack = stack_;
  stack.push_back(std::move(controller));
  changeStack(std::move(stack), animated, Direction::Forward, std::move(completion));
}

std::shared_ptr<ViewController> NavigationController::popViewControllerAnimated(
    bool animated, Completion completion) {
  if (stack_.size() < 2) return nullptr;
  auto popped = stack_.back();
  Stack stack(stack_.begin(), stack_.end() - 1);
  changeStack(std::move(stack), animated, Direction::Backward, std::move(completion));
  return popped;
}

NavigationController::Stack NavigationController::popToRootViewControllerAnimated(
    bool animated, Completion completion) {
  if (stack_.empty()) return {};
  return popToViewController(stack_.front(), animated, std::move(completion));
}

NavigationController::Stack NavigationController::popToViewController(
    const std::shared_ptr<ViewController>& controller, bool animated, Completion completion) {
  const auto it = std::find(stack_.begin(), stack_.end(), controller);
  // In A, B, C, D, popping to B returns C, D and leaves A, B. A controller that is unknown or
  // already on top gives an empty result and no change.
  if (it == stack_.end() || it + 1 == stack_.end()) return {};
  // Both copies are made before changeStack replaces stack_, which invalidates the iterator and
  // also `controller` when popToRootViewControllerAnimated passed a reference into stack_.
  Stack popped(it + 1, stack_.end());
  Stack stack(stack_.begin(), it + 1);
  changeStack(std::move(stack), animated, Direction::Backward, std::move(completion));
  return popped;
}

// The one place where the stack changes after construction. Parenting and bars are updated first,
// so code called during the view transition already sees the new stack.
void NavigationController::changeStack(Stack stack, bool animated, Direction direction,
                                       Completion completion) {
  PLATFORM_ASSERT_MAIN_THREAD();
  // An earlier transition must be settled before the stacks are compared: otherwise its closing
  // steps would be overwritten below, and its completion and parent changes lost.
  finishRunningTransition();
  // Callbacks run from here may drop the last outside reference; this one holds the controller
  // until the method returns.
  const auto keep = weak_from_this().lock();

  const auto oldTop = topViewController();
  Stack removed;
  Stack added;
  // Going from A, B, C to A, D gives B and C as removed and D as added; A is in both stacks and
  // gets no parent calls.
  for (const auto& vc : stack_) {
    if (!contains(stack, vc)) removed.push_back(vc);
  }
  for (const auto& vc : stack) {
    if (!contains(stack_, vc)) added.push_back(vc);
  }
  for (const auto& vc : added) {
    if (vc->parentViewController() != this) addChildViewController(vc);
  }
  for (const auto& vc : removed) vc->willMoveToParentViewController(nullptr);
  stack_ = std::move(stack);
  const auto newTop = topViewController();
  updateBar();
  notifyTabBar();

  // Holds its own copies of both lists, so removed controllers stay alive until the transition
  // ends. The parent tests skip a controller that has been moved elsewhere in the meantime.
  auto finishMoves = [this, removed, added] {
    for (const auto& vc : removed) {
      if (vc->parentViewController() == this) vc->removeFromParentViewController();
    }
    for (const auto& vc : added) {
      if (vc->parentViewController() == this) vc->didMoveToParentViewController(this);
    }
  };

  // Without a loaded view, or with the same top as before, there is nothing to animate. Changing
  // only the controllers below the top ends here, with the completion run before returning and no
  // delegate calls.
  if (!isViewLoaded() || oldTop == newTop) {
    finishMoves();
    if (completion) completion();
    return;
  }

  View& container = *view();
  const auto window = container.window();
  const bool onScreen = isVisible();
  const bool appearing = !onScreen && window && window->isVisible() && !isBeingDismissed();
  const bool animate = animated && onScreen;
  const auto newView = newTop ? newTop->view() : nullptr;
  const auto oldView = oldTop ? oldTop->viewIfLoaded() : nullptr;
  const bool oldShown = oldView && oldView->superview() == &container;

  if (auto delegate = delegate_.lock(); delegate && newTop)
    delegate->willShowViewController(*this, *newTop, animate);
  if (newView) {
    // Going back, the new view lies under the old one, which slides off and uncovers it. Going
    // forward, it lies over the old view but still under the bar.
    if (direction == Direction::Backward && oldShown)
      container.insertSubviewBelow(newView, oldView);
    else
      container.insertSubviewBelow(newView, navigationBar_);
  }
  // Only the pairs begun in this branch are ended by finishTransition_, which tests the same
  // onScreen value. In the appearing branch the new top's transition is left open here.
  if (onScreen) {
    if (oldTop) oldTop->beginAppearanceTransition(false, animate);
    if (newTop) newTop->beginAppearanceTransition(true, animate);
  } else if (appearing) {
    // The container is appearing: the new top joins it, the old one leaves.
    if (oldTop) {
      oldTop->beginAppearanceTransition(false, false);
      oldTop->endAppearanceTransition();
    }
    if (newTop) newTop->beginAppearanceTransition(true, false);
  }

  // Read after viewWillAppear, which may show or hide the bar.
  const Rect target = contentFrame();
  // Ties the animation callback to its own transition. If transition 7 is cut short by 8, the late
  // callback of 7 finds a different number and leaves 8 running.
  const std::uint64_t id = ++transitionId_;
  finishTransition_ = [this, oldTop, newTop, oldView, newView, onScreen, animate, finishMoves,
                       completion = std::move(completion)] {
    if (oldView && oldView != newView) {
      oldView->removeAllAnimations();
      if (oldView->superview() == viewIfLoaded().get()) oldView->removeFromSuperview();
    }
    if (newView) newView->removeAllAnimations();
    if (onScreen) {
      if (oldTop) oldTop->endAppearanceTransition();
      if (newTop) newTop->endAppearanceTransition();
    }
    finishMoves();
    layoutContent();
    if (auto delegate = delegate_.lock(); delegate && newTop)
      delegate->didShowViewController(*this, *newTop, animate);
    if (completion) completion();
  };

  // The unanimated change goes through the same closing steps as the animated one, so the order of
  // callbacks does not depend on the animation.
  if (!animate || !newView) {
    if (newView) newView->setFrame(target);
    finishRunningTransition();
    return;
  }
  const double width = container.bounds().width();
  const bool forward = direction == Direction::Forward;
  View::performWithoutAnimation([&] {
    // With a width of 375, a pushed view starts 375 to the right while the old one drifts 112.5 to
    // the left. A pop mirrors this: the new view starts at -112.5 and the old one leaves by 375.
    // The start frame is set without animation so that only the slide is seen.
    newView->setFrame(forward ? target.offsetBy(width, 0) : target.offsetBy(-width * 0.3, 0));
  });
  Rect oldEnd;
  if (oldShown) oldEnd = oldView->frame().offsetBy(forward ? -width * 0.3 : width, 0);
  View::animate(
      kTransitionDuration, 0, AnimationOptions::CurveEaseInOut,
      [&] {
        newView->setFrame(target);
        if (oldShown) oldView->setFrame(oldEnd);
      },
      bindWeak(this, [id](NavigationController& self, bool) {
        if (self.transitionId_ == id) self.finishRunningTransition();
      }));
}

void NavigationController::finishRunningTransition() {
  if (!finishTransition_) return;
  const auto keep = weak_from_this().lock();
  auto finish = std::move(finishTransition_);
  // Cleared before the steps run, since they can call back into this method or start a new
  // transition. Clearing afterwards would wipe out the new one's closing steps.
  finishTransition_ = nullptr;
  finish();
}

// ---- Bar and layout ------------------------------------------------------------------

void NavigationController::updateBar() {
  std::vector<std::shared_ptr<NavigationItem>> items;
  for (const auto& vc : stack_) items.push_back(navigationItemOf(*vc));
  navigationBar_->setItems(std::move(items));
}

// With a top inset of 20 the shown bar spans 20 to 64. The hidden one is parked from -44 to 0,
// just above the container, and serves as the start or end of the slide.
Rect NavigationController::barFrame(bool hidden) const {
  const auto container = viewIfLoaded();
  if (!container) return {};
  const double top = container->safeAreaInsets().top;
  const double width = container->bounds().width();
  if (hidden) return Rect(0, -NavigationBar::kHeight, width, NavigationBar::kHeight);
  return Rect(0, top, width, NavigationBar::kHeight);
}

Rect NavigationController::contentFrame() const {
  const auto container = viewIfLoaded();
  if (!container) return {};
  const Rect bounds = container->bounds();
  // Without the bar the content takes the full bounds, the top safe area included. With it, an
  // inset of 20 and a height of 667 leave 603 from y = 64; a container shorter than that top edge
  // gives height 0.
  if (barHidden_) return bounds;
  const double top = barFrame(false).maxY();
  return Rect(0, top, bounds.width(), std::max(0.0, bounds.height() - top));
}

void NavigationController::layoutContent() {
  if (!isViewLoaded()) return;
  if (!navigationBar_->isHidden() || barHidden_) navigationBar_->setFrame(barFrame(barHidden_));
  if (isTransitioning()) return;  // the transition places the views and lays out when it ends
  if (const auto top = topViewController()) {
    if (const auto topView = top->viewIfLoaded();
        topView && topView->superview() == viewIfLoaded().get())
      topView->setFrame(contentFrame());
  }
}

void NavigationController::setNavigationBarHidden(bool hidden, bool animated) {
  if (hidden == barHidden_) return;
  barHidden_ = hidden;
  if (!isViewLoaded()) {
    // Before the view is loaded there is nothing to lay out; loadView reads barHidden_ and sizes
    // the content by it.
    navigationBar_->setHidden(hidden);
    return;
  }
  const auto window = view()->window();
  if (!animated || !window) {
    navigationBar_->setHidden(hidden);
    layoutContent();
    return;
  }
  if (!hidden) {
    // Made visible and parked above the edge first, so that the animation has a place to slide in
    // from.
    navigationBar_->setHidden(false);
    View::performWithoutAnimation([&] { navigationBar_->setFrame(barFrame(true)); });
  }
  const auto top = topViewController();
  const auto topView = top ? top->viewIfLoaded() : nullptr;
  // During a push or pop the top view belongs to that animation; this one then moves only the bar.
  const bool moveTop = !isTransitioning() && topView && topView->superview() == view().get();
  View::animate(
      kBarAnimationDuration,
      [&] {
        navigationBar_->setFrame(barFrame(hidden));
        if (moveTop) topView->setFrame(contentFrame());
      },
      bindWeak(this, [hidden](NavigationController& self, bool) {
        // The bar stays visible until the slide is over. Comparing with barHidden_ keeps the end
        // of an old hide from undoing a show requested while it ran.
        if (self.barHidden_ == hidden && hidden) self.navigationBar_->setHidden(true);
      }));
}

// ---- Interactive pop -------------------------------------------------------------------

void NavigationController::setInteractivePopShouldBegin(
    std::function<bool(NavigationController&)> shouldBegin) {
  interactivePopShouldBegin_ = std::move(shouldBegin);
}

void NavigationController::setInteractivePopHandler(
    std::function<void(ViewController& popped)> handler) {
  interactivePopHandler_ = std::move(handler);
}

bool NavigationController::simulateInteractivePop() {
  if (!interactivePopEnabled_ || stack_.size() < 2 || isTransitioning()) return false;
  bool allowed = false;
  // A predicate, when set, replaces the default rule entirely. By default, left items or a hidden
  // back button on the top controller refuse the pop.
  if (auto shouldBegin = interactivePopShouldBegin_) {
    allowed = shouldBegin(*this);
  } else {
    const auto& item = navigationItem(*stack_.back());
    allowed = item.leftBarButtonItems().empty() && !item.hidesBackButton();
  }
  if (!allowed) return false;
  const auto popped = popViewControllerAnimated(true);
  if (popped) {
    // Runs once the pop has been started, which can be before its animation ends.
    if (auto handler = interactivePopHandler_) handler(*popped);
  }
  return popped != nullptr;
}

// ---- Tab bar ---------------------------------------------------------------------------

bool NavigationController::wantsBottomBarHidden() const {
  // One controller anywhere in the stack is enough: pushing another on top of one that hides the
  // bar keeps it hidden until the hiding one is popped.
  return std::any_of(stack_.begin(), stack_.end(),
                     [](const auto& vc) { return hidesBottomBarWhenPushed(*vc); });
}

void NavigationController::notifyTabBar() {
  if (auto* parent = parentViewController()) parent->childBottomBarWishChanged(*this);
}

void NavigationController::tabReselected() {
  popToRootViewControllerAnimated(true);
}

// The root stands for the whole stack, so pushing does not change the tab's item.
const ViewController& NavigationController::tabBarItemSource() const {
  if (stack_.empty()) return *this;
  return *stack_.front();
}

// ---- Free functions --------------------------------------------------------------------

std::shared_ptr<NavigationController> navigationController(const ViewController& controller) {
  // The search starts at the parent, so a navigation controller is not its own answer, and the
  // nearest enclosing one wins.
  for (ViewController* vc = controller.parentViewController(); vc;
       vc = vc->parentViewController()) {
    if (auto* nav = dynamic_cast<NavigationController*>(vc))
      return std::static_pointer_cast<NavigationController>(nav->weak_from_this().lock());
  }
  return nullptr;
}

bool hidesBottomBarWhenPushed(const ViewController& controller) {
  return controller.attachments().hidesBottomBarWhenPushed;
}

void setHidesBottomBarWhenPushed(ViewController& controller, bool hides) {
  controller.attachments().hidesBottomBarWhenPushed = hides;
}

}  // namespace platform
