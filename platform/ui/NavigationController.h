#ifndef PLATFORM_UI_NAVIGATIONCONTROLLER_H_
#define PLATFORM_UI_NAVIGATIONCONTROLLER_H_
// A stack of controllers under a navigation bar: push slides a controller in
// from the right, pop slides it out; the top controller's view fills the
// space below the bar (the whole view while the bar is hidden). The stack is
// the controller's children.
//
// Appearance: on screen, a transition gives the old top viewWillDisappear
// and the new top viewWillAppear when it starts, viewDidDisappear and
// viewDidAppear when it ends; animated transitions run on the dispatch
// clock (kTransitionDuration), and a completion given to push or pop runs
// when the transition ended (at once when not animated). A transition
// asked for while one runs first ends the running one.
//
// Controllers reach their navigation controller with
// navigationController(*this) and their bar content with
// navigationItem(*this) (NavigationItem.h).
#include "platform/ui/ViewController.h"

#include <cstdint>
#include <functional>
#include <memory>
#include <vector>

namespace platform {

class NavigationBar;
class NavigationControllerDelegate;
class View;

class NavigationController : public ViewController {
 public:
  using Completion = std::function<void()>;
  using Stack = std::vector<std::shared_ptr<ViewController>>;
  static constexpr double kTransitionDuration = 0.35;
  static constexpr double kBarAnimationDuration = 0.2;

  NavigationController();
  explicit NavigationController(std::shared_ptr<ViewController> rootViewController);
  ~NavigationController() override;

  // ---- Stack --------------------------------------------------------------
  const Stack& viewControllers() const { return stack_; }
  void setViewControllers(Stack controllers, bool animated = false, Completion completion = {});
  std::shared_ptr<ViewController> topViewController() const;
  // The top controller, or what it presents.
  std::shared_ptr<ViewController> visibleViewController() const;

  // Pushing a controller already in a stack does nothing. Subclasses may
  // override (to give pushed controllers a back button, say) and call this.
  virtual void pushViewController(std::shared_ptr<ViewController> controller, bool animated,
                                  Completion completion = {});
  // The popped controller; null (and nothing happens) at the root.
  std::shared_ptr<ViewController> popViewControllerAnimated(bool animated,
                                                            Completion completion = {});
  // The popped controllers, top last; empty when `controller` is not in
  // the stack or already on top.
  Stack popToRootViewControllerAnimated(bool animated, Completion completion = {});
  Stack popToViewController(const std::shared_ptr<ViewController>& controller, bool animated,
                            Completion completion = {});
  bool isTransitioning() const { return static_cast<bool>(finishTransition_); }

  // ---- Bar ----------------------------------------------------------------
  const std::shared_ptr<NavigationBar>& navigationBar() const { return navigationBar_; }
  bool isNavigationBarHidden() const { return barHidden_; }
  void setNavigationBarHidden(bool hidden, bool animated = false);

  // ---- Interactive pop (the edge swipe back) ---------------------------
  bool isInteractivePopEnabled() const { return interactivePopEnabled_; }
  void setInteractivePopEnabled(bool enabled) { interactivePopEnabled_ = enabled; }
  // Decides whether a swipe may begin (the platform's gesture delegate).
  // Without one, a swipe begins only when the top controller shows the
  // standard back button (no left items, back button not hidden). Never
  // at the root or during a transition.
  void setInteractivePopShouldBegin(std::function<bool(NavigationController&)> shouldBegin);
  // Told after a swipe popped a controller.
  void setInteractivePopHandler(std::function<void(ViewController& popped)> handler);
  // The user swiping back from the left edge: pops, animated, when a swipe
  // may begin. Answers whether it popped.
  bool simulateInteractivePop();

  // ---- Delegate (held weakly) --------------------------------------------
  void setDelegate(std::weak_ptr<NavigationControllerDelegate> delegate) {
    delegate_ = std::move(delegate);
  }
  std::shared_ptr<NavigationControllerDelegate> delegate() const { return delegate_.lock(); }

  // Whether a controller in the stack asks to hide the tab bar.
  bool wantsBottomBarHidden() const override;
  // Chosen again in a tab bar: back to the root.
  void tabReselected() override;
  // The root's item stands for the stack.
  const ViewController& tabBarItemSource() const override;

  void loadView() override;
  bool shouldAutomaticallyForwardAppearanceMethods() const override { return false; }

 private:
  class ContainerView;
  enum class Direction { Forward, Backward };

  void changeStack(Stack stack, bool animated, Direction direction, Completion completion);
  void finishRunningTransition();
  void layoutContent();
  Rect contentFrame() const;
  Rect barFrame(bool hidden) const;
  void updateBar();
  void notifyTabBar();

  Stack stack_;
  std::shared_ptr<NavigationBar> navigationBar_;
  bool barHidden_ = false;
  bool interactivePopEnabled_ = true;
  std::function<bool(NavigationController&)> interactivePopShouldBegin_;
  std::function<void(ViewController&)> interactivePopHandler_;
  std::weak_ptr<NavigationControllerDelegate> delegate_;
  // The running transition's end; empty when none runs.
  std::function<void()> finishTransition_;
  std::uint64_t transitionId_ = 0;
};

// The nearest navigation controller above `controller` (null when none).
std::shared_ptr<NavigationController> navigationController(const ViewController& controller);

// Whether pushing the controller hides the tab bar while it is in the stack.
bool hidesBottomBarWhenPushed(const ViewController& controller);
void setHidesBottomBarWhenPushed(ViewController& controller, bool hides);

}  // namespace platform

#endif  // PLATFORM_UI_NAVIGATIONCONTROLLER_H_
