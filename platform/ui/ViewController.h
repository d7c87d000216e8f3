#ifndef PLATFORM_UI_VIEWCONTROLLER_H_
#define PLATFORM_UI_VIEWCONTROLLER_H_
// A view controller: owns its root view (loaded on first use through
// loadView and viewDidLoad), gets appearance calls as the view comes and
// goes from a visible window, presents and dismisses other controllers
// modally and contains child controllers.
//
// Presenting: the presented controller's view goes on the presenting view's
// window, over the presenter; a full-screen presentation removes the
// presenter's view from the window when it finishes and puts it back on
// dismissal (with disappear / appear calls), the "over" styles leave it.
// Animated transitions run on the dispatch clock (0.3 s); a completion runs
// when the transition ends (at once when not animated).
#include "platform/ui/ControllerAttachments.h"
#include "platform/ui/Responder.h"
#include "platform/ui/Screen.h"

#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

namespace platform {

class View;
class Window;

enum class ModalPresentationStyle {
  FullScreen,
  OverFullScreen,
  CurrentContext,
  OverCurrentContext,
  PageSheet,
  FormSheet,
  Custom
};
enum class ModalTransitionStyle { CoverVertical, FlipHorizontal, CrossDissolve, PartialCurl };

class ViewController : public Responder, public std::enable_shared_from_this<ViewController> {
 public:
  ViewController();
  ~ViewController() override;
  ViewController(const ViewController&) = delete;
  ViewController& operator=(const ViewController&) = delete;

  // ---- View ---------------------------------------------------------------
  // Loads the view on first use.
  const std::shared_ptr<View>& view();
  std::shared_ptr<View> viewIfLoaded() const { return view_; }
  bool isViewLoaded() const { return view_ != nullptr; }
  void setView(std::shared_ptr<View> view);
  // Creates the root view; the default makes a plain view as large as the screen.
  virtual void loadView();
  virtual void viewDidLoad() {}
  virtual void viewWillAppear(bool /*animated*/) {}
  virtual void viewDidAppear(bool /*animated*/) {}
  virtual void viewWillDisappear(bool /*animated*/) {}
  virtual void viewDidDisappear(bool /*animated*/) {}
  virtual void viewWillLayoutSubviews() {}
  virtual void viewDidLayoutSubviews() {}
  // Whether the view is on screen (between viewDidAppear and viewWillDisappear).
  bool isVisible() const { return appearance_ == Appearance::Appeared; }
  const std::string& title() const { return title_; }
  void setTitle(std::string title) { title_ = std::move(title); }

  // Appearance calls for containers that manage their children by hand.
  void beginAppearanceTransition(bool isAppearing, bool animated);
  void endAppearanceTransition();

  // ---- Modal presentation -------------------------------------------------
  void presentViewController(std::shared_ptr<ViewController> controller, bool animated,
                             std::function<void()> completion = {});
  // Dismisses the controller this one presented (with everything it
  // presented), or, when it presented none, this controller itself.
  // Virtual so a controller may refuse a dismissal addressed to it (the
  // refused completion never runs; an override repeats the default
  // argument). Dismissals the kit routes through a presenter on its own,
  // such as a child's request, do not pass through the override.
  virtual void dismissViewControllerAnimated(bool animated, std::function<void()> completion = {});
  std::shared_ptr<ViewController> presentedViewController() const { return presented_; }
  std::shared_ptr<ViewController> presentingViewController() const { return presenting_.lock(); }
  bool isBeingPresented() const { return beingPresented_; }
  bool isBeingDismissed() const { return beingDismissed_; }
  ModalPresentationStyle modalPresentationStyle() const { return presentationStyle_; }
  void setModalPresentationStyle(ModalPresentationStyle s) { presentationStyle_ = s; }
  ModalTransitionStyle modalTransitionStyle() const { return transitionStyle_; }
  void setModalTransitionStyle(ModalTransitionStyle s) { transitionStyle_ = s; }
  bool definesPresentationContext() const { return definesPresentationContext_; }
  void setDefinesPresentationContext(bool on) { definesPresentationContext_ = on; }

  // ---- Containment --------------------------------------------------------
  // The caller adds the child's view to this controller's view itself.
  void addChildViewController(std::shared_ptr<ViewController> child);
  void removeFromParentViewController();
  const std::vector<std::shared_ptr<ViewController>>& childViewControllers() const {
    return children_;
  }
  ViewController* parentViewController() const { return parent_; }
  virtual void willMoveToParentViewController(ViewController* /*parent*/) {}
  virtual void didMoveToParentViewController(ViewController* /*parent*/) {}
  // Whether a child gets its appearance calls when its view enters or
  // leaves a window. Containers that animate their own transitions
  // (navigation, tabs) answer false and call begin/endAppearanceTransition
  // on their children themselves.
  virtual bool shouldAutomaticallyForwardAppearanceMethods() const { return true; }

  // ---- Container hooks ----------------------------------------------------
  // What containers ask of each other without knowing each other's kind
  // (a navigation stack inside a tab bar, for one).
  // Whether this controller asks its container to hide the bottom bar.
  virtual bool wantsBottomBarHidden() const { return false; }
  // A child's wantsBottomBarHidden() may have changed.
  virtual void childBottomBarWishChanged(ViewController& /*child*/) {}
  // The user chose this controller's tab again while it was selected.
  virtual void tabReselected() {}
  // The controller whose tab bar item stands for this one in a tab bar.
  virtual const ViewController& tabBarItemSource() const { return *this; }
  // The items containers attach to this controller. Containers reach them
  // through const references too (they are made on first use), hence mutable.
  ControllerAttachments& attachments() const { return attachments_; }

  // ---- Orientation and status bar -----------------------------------------
  virtual InterfaceOrientationMask supportedInterfaceOrientations() const {
    return InterfaceOrientationMask::AllButUpsideDown;
  }
  virtual bool shouldAutorotate() const { return true; }
  virtual InterfaceOrientation preferredInterfaceOrientationForPresentation() const {
    return InterfaceOrientation::Portrait;
  }
  virtual bool prefersStatusBarHidden() const { return false; }
  void setNeedsStatusBarAppearanceUpdate() {}

  Responder* nextResponder() const override;

 private:
  friend class View;
  friend class Window;
  enum class Appearance { Disappeared, WillAppear, Appeared, WillDisappear };

  void viewDidMoveToWindow(Window* window);
  void dismissPresented(bool animated, std::function<void()> completion);
  ViewController* presentationContext();
  bool coversPresenter() const;

  std::shared_ptr<View> view_;
  std::string title_;
  Appearance appearance_ = Appearance::Disappeared;
  bool appearanceAnimated_ = false;

  std::shared_ptr<ViewController> presented_;
  std::weak_ptr<ViewController> presenting_;
  bool beingPresented_ = false;
  bool beingDismissed_ = false;
  // The orientation the interface had before presenting this controller
  // turned it; restored when it is dismissed.
  std::optional<InterfaceOrientation> orientationBeforePresenting_;
  ModalPresentationStyle presentationStyle_ = ModalPresentationStyle::FullScreen;
  ModalTransitionStyle transitionStyle_ = ModalTransitionStyle::CoverVertical;
  bool definesPresentationContext_ = false;
  // The controller this one covers while presented, and where its view was.
  std::weak_ptr<ViewController> covered_;
  std::weak_ptr<View> coveredSuperview_;
  size_t coveredIndex_ = 0;

  ViewController* parent_ = nullptr;
  std::vector<std::shared_ptr<ViewController>> children_;
  mutable ControllerAttachments attachments_;
};

}  // namespace platform

#endif  // PLATFORM_UI_VIEWCONTROLLER_H_
