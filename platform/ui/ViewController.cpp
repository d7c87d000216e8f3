/*
 * Manages a controller's view, its appearance callbacks, modal presentation and child controllers.
 * The view is created on first request. Appearance runs in begin and end pairs, passed on to
 * children, and presenting or dismissing calls begin before the animation and end when it is over.
 * A presenter holds the controller it presents strongly and is held weakly in return; children are
 * held strongly and point back with a plain pointer that is cleared when either side lets go.
 * Presenting and dismissing need the main thread, and controllers must be owned by a shared_ptr.
 */
#include "platform/ui/ViewController.h"

#include "platform/dispatch/MainQueue.h"
#include "platform/ui/Application.h"
#include "platform/ui/Screen.h"
#include "platform/ui/View.h"
#include "platform/ui/Window.h"

#include <algorithm>
#include <utility>

namespace platform {

namespace {
// Used for both directions, so presenting and dismissing take equally long.
constexpr double kTransitionDuration = 0.3;
}

ViewController::ViewController() = default;

// The view and the children may be shared and live on, so their plain pointers back are cleared.
// The view's is cleared only if it still names this controller, as another one may have taken the
// view over.
ViewController::~ViewController() {
  if (view_ && view_->viewController_ == this) view_->viewController_ = nullptr;
  for (const auto& child : children_) child->parent_ = nullptr;
}

// Loads the view on first use. viewDidLoad comes after the view is stored, so calling view() from
// there returns it instead of loading again. A view set beforehand through setView is returned
// without that callback.
const std::shared_ptr<View>& ViewController::view() {
  if (!view_) {
    loadView();
    // Covers a loadView that leaves no view behind.
    if (!view_) setView(std::make_shared<View>(Screen::main().bounds()));
    viewDidLoad();
  }
  return view_;
}

void ViewController::setView(std::shared_ptr<View> view) {
  if (view_ && view_->viewController_ == this) view_->viewController_ = nullptr;
  view_ = std::move(view);
  if (view_) view_->viewController_ = this;
}

void ViewController::loadView() {
  setView(std::make_shared<View>(Screen::main().bounds()));
}

// ---- Appearance ------------------------------------------------------------------

void ViewController::beginAppearanceTransition(bool isAppearing, bool animated) {
  // Keeps the controller alive while its own callbacks run, as they may release the last outside
  // reference.
  const auto keep = weak_from_this().lock();
  if (isAppearing) {
    // Repeated calls in the same direction are ignored, but a controller still disappearing may
    // turn round and appear again. The state is stored before the callback, so a nested call sees
    // it.
    if (appearance_ == Appearance::WillAppear || appearance_ == Appearance::Appeared) return;
    appearance_ = Appearance::WillAppear;
    appearanceAnimated_ = animated;
    viewWillAppear(animated);
  } else {
    if (appearance_ == Appearance::WillDisappear || appearance_ == Appearance::Disappeared) return;
    appearance_ = Appearance::WillDisappear;
    appearanceAnimated_ = animated;
    viewWillDisappear(animated);
  }
  // Copied because the callbacks may add or remove children during the loop.
  const auto children = children_;
  for (const auto& child : children) {
    // Tests the stored view instead of calling view(), so a child's view is not loaded just for
    // this. Children whose view lies elsewhere are left out.
    if (child->view_ && view_ && child->view_->isDescendantOf(view_.get()))
      child->beginAppearanceTransition(isAppearing, animated);
  }
}

// Completes whichever transition is open, with the animated flag given at its beginning. Without
// an open one it does nothing, which is why all children can be called here unchecked.
void ViewController::endAppearanceTransition() {
  const auto keep = weak_from_this().lock();
  if (appearance_ == Appearance::WillAppear) {
    appearance_ = Appearance::Appeared;
    viewDidAppear(appearanceAnimated_);
  } else if (appearance_ == Appearance::WillDisappear) {
    appearance_ = Appearance::Disappeared;
    viewDidDisappear(appearanceAnimated_);
  } else {
    return;
  }
  const auto children = children_;
  for (const auto& child : children) child->endAppearanceTransition();
}

void ViewController::viewDidMoveToWindow(Window* window) {
  // Children appear and disappear with their view; root and presented
  // controllers are driven by their window and their presentation.
  if (!parent_ || !parent_->shouldAutomaticallyForwardAppearanceMethods()) return;
  if (window && window->isVisible()) {
    const auto parentState = parent_->appearance_;
    // A parent that is not yet appearing forwards the call itself when its own transition begins.
    if (parentState != Appearance::WillAppear && parentState != Appearance::Appeared) return;
    beginAppearanceTransition(true, false);
    // If the parent is still in transition, its end call reaches this child later, so the child is
    // left in the middle as well.
    if (parentState == Appearance::Appeared) endAppearanceTransition();
  } else if (!window) {
    // A parent in mid-transition forwards the calls itself.
    const auto parentState = parent_->appearance_;
    if (parentState == Appearance::WillAppear || parentState == Appearance::WillDisappear) return;
    if (appearance_ == Appearance::Disappeared) return;
    beginAppearanceTransition(false, false);
    endAppearanceTransition();
  }
}

// ---- Presentation ------------------------------------------------------------------

bool ViewController::coversPresenter() const {
  return presentationStyle_ == ModalPresentationStyle::FullScreen ||
         presentationStyle_ == ModalPresentationStyle::CurrentContext ||
         presentationStyle_ == ModalPresentationStyle::PageSheet ||
         presentationStyle_ == ModalPresentationStyle::FormSheet;
}

// The nearest controller up the parent chain that defines a context, or the topmost parent if none
// does.
ViewController* ViewController::presentationContext() {
  for (ViewController* vc = this; vc; vc = vc->parent_) {
    if (vc->definesPresentationContext_) return vc;
  }
  ViewController* root = this;
  while (root->parent_) root = root->parent_;
  return root;
}

// Shows a controller over the topmost parent of this one. It is refused if it is null, this
// controller itself, a child of another or already presented.
void ViewController::presentViewController(std::shared_ptr<ViewController> controller,
                                           bool animated, std::function<void()> completion) {
  PLATFORM_ASSERT_MAIN_THREAD();
  if (!controller || controller.get() == this || controller->parent_ ||
      controller->presenting_.lock())
    return;
  ViewController* presenter = this;
  while (presenter->parent_) presenter = presenter->parent_;
  // Already presenting, or not on screen: the platform refuses (with a
  // console warning) and never calls the completion.
  if (presenter->presented_) return;
  const auto window = presenter->view_ ? presenter->view_->window() : nullptr;
  if (!window) return;
  const auto presenterRef = presenter->shared_from_this();

  // A full-screen controller that does not autorotate turns the interface
  // to its preferred orientation, when the application allows it.
  if (controller->presentationStyle_ == ModalPresentationStyle::FullScreen &&
      !controller->shouldAutorotate()) {
    auto& app = Application::shared();
    const auto wanted = controller->preferredInterfaceOrientationForPresentation();
    const auto current = app.statusBarOrientation();
    if (wanted != current && maskAllows(app.supportedInterfaceOrientations(), wanted)) {
      // Remembered only when the orientation really changes, so that dismissing turns back just
      // what presenting turned.
      controller->orientationBeforePresenting_ = current;
      app.setStatusBarOrientation(wanted);
    }
  }

  const bool overContext =
      controller->presentationStyle_ == ModalPresentationStyle::CurrentContext ||
      controller->presentationStyle_ == ModalPresentationStyle::OverCurrentContext;
  ViewController* context = overContext ? presentationContext() : presenter;
  // The view becomes a subview of the window, so a context's bounds have to be converted into
  // window coordinates first.
  Rect target = window->bounds();
  if (overContext && context->view_)
    target = context->view_->convertRect(context->view_->bounds(), window.get());

  // The links are set before view() is called, since that may run viewDidLoad, which can then
  // already see them.
  presenter->presented_ = controller;
  controller->presenting_ = presenterRef;
  controller->beingPresented_ = true;
  const auto& view = controller->view();
  view->setFrame(target);
  window->addSubview(view);

  std::shared_ptr<ViewController> covered;
  if (controller->coversPresenter()) covered = context->shared_from_this();
  controller->covered_ = covered;

  controller->beginAppearanceTransition(true, animated);
  if (covered) covered->beginAppearanceTransition(false, animated);

  std::weak_ptr<ViewController> weak = controller;
  // Runs when the view has reached its place. The presented controller is held weakly, so if it is
  // gone nothing happens and the completion is dropped.
  auto finish = [weak, covered, completion = std::move(completion)] {
    auto presented = weak.lock();
    if (!presented) return;
    presented->beingPresented_ = false;
    presented->endAppearanceTransition();
    // A presentation dismissed before it finished leaves the covered view
    // where the dismissal put it back.
    const bool stillPresented = !presented->beingDismissed_ && presented->presenting_.lock();
    if (covered) {
      covered->endAppearanceTransition();
      if (auto coveredView = covered->view_;
          stillPresented && coveredView && coveredView->superview()) {
        View* parent = coveredView->superview();
        const auto& siblings = parent->subviews();
        // Remembers the place so that dismissing can restore it: in the order A, covered, B the
        // index is 1. The view is taken out only now because it is visible beneath the incoming
        // one until the animation ends.
        presented->coveredIndex_ =
            size_t(std::find(siblings.begin(), siblings.end(), coveredView) - siblings.begin());
        presented->coveredSuperview_ = parent->weak_from_this();
        coveredView->removeFromSuperview();
      }
    }
    if (completion) completion();
  };

  if (!animated) {
    finish();
    return;
  }
  if (controller->transitionStyle_ == ModalTransitionStyle::CoverVertical) {
    // Starts one window height below the target and slides up into it.
    view->setFrame(target.offsetBy(0, window->bounds().height()));
    View::animate(
        kTransitionDuration, 0, AnimationOptions::CurveEaseOut, [&] { view->setFrame(target); },
        [finish](bool) { finish(); });
  } else {
    view->setAlpha(0);
    View::animate(
        kTransitionDuration, [&] { view->setAlpha(1); }, [finish](bool) { finish(); });
  }
}

void ViewController::dismissViewControllerAnimated(bool animated,
                                                   std::function<void()> completion) {
  PLATFORM_ASSERT_MAIN_THREAD();
  ViewController* root = this;
  while (root->parent_) root = root->parent_;
  std::shared_ptr<ViewController> presenter;
  // A topmost parent that presents something dismisses that; otherwise it is itself dismissed by
  // its presenter. With several stacked, calling this on a middle one removes those above it and
  // leaves it in place.
  if (root->presented_)
    presenter = root->shared_from_this();
  else
    presenter = root->presenting_.lock();
  if (!presenter) return;  // nothing to dismiss: the platform does nothing
  presenter->dismissPresented(animated, std::move(completion));
}

void ViewController::dismissPresented(bool animated, std::function<void()> completion) {
  const auto presented = presented_;
  // A second call during a running dismissal is ignored, and its completion is not called.
  if (!presented || presented->beingDismissed_) return;
  const auto self = shared_from_this();

  // Controllers presented above the one dismissed go at once, without
  // animation, top first.
  std::vector<std::shared_ptr<ViewController>> above;
  for (auto vc = presented->presented_; vc; vc = vc->presented_) above.push_back(vc);
  // Runs backwards through the chain, so each controller goes before the one that presented it.
  for (auto it = above.rbegin(); it != above.rend(); ++it) {
    const auto& vc = *it;
    vc->beginAppearanceTransition(false, false);
    if (vc->view_) vc->view_->removeFromSuperview();
    vc->endAppearanceTransition();
    if (auto p = vc->presenting_.lock()) p->presented_.reset();
    vc->presenting_.reset();
  }

  presented->beingDismissed_ = true;
  const auto covered = presented->covered_.lock();
  // The covered view still has a superview if the presentation never finished, and then it needs
  // no putting back.
  if (covered && covered->view_ && !covered->view_->superview()) {
    auto parent = presented->coveredSuperview_.lock();
    if (!parent && presented->view_) parent = presented->view_->window();
    // The index is capped because siblings may have gone meanwhile: a stored 3 with two subviews
    // left inserts at 2, the end. If the old superview is gone, the window takes its place.
    if (parent)
      parent->insertSubview(covered->view_,
                            std::min(presented->coveredIndex_, parent->subviews().size()));
  }
  // Turned back once the covered view is in its window again, so that it
  // follows the window's new bounds.
  if (const auto before = std::exchange(presented->orientationBeforePresenting_, std::nullopt))
    Application::shared().setStatusBarOrientation(*before);
  presented->beginAppearanceTransition(false, animated);
  if (covered) covered->beginAppearanceTransition(true, animated);

  std::weak_ptr<ViewController> weakSelf = self;
  // Holds the presented controller strongly, as the presenter's reference is dropped in here while
  // it is still being used.
  auto finish = [weakSelf, presented, covered, completion = std::move(completion)] {
    if (presented->view_) presented->view_->removeFromSuperview();
    presented->endAppearanceTransition();
    if (covered) covered->endAppearanceTransition();
    // Cleared only if the presenter still presents this same controller.
    if (auto presenter = weakSelf.lock(); presenter && presenter->presented_ == presented)
      presenter->presented_.reset();
    presented->presenting_.reset();
    presented->covered_.reset();
    // Reset so that the same controller can be presented and dismissed again.
    presented->beingDismissed_ = false;
    if (completion) completion();
  };

  const auto view = presented->view_;
  const auto window = view ? view->window() : nullptr;
  // A view that is not loaded or not in a window has nothing to animate, so the dismissal finishes
  // within this call.
  if (!animated || !view || !window) {
    finish();
    return;
  }
  if (presented->transitionStyle_ == ModalTransitionStyle::CoverVertical) {
    const Rect end = view->frame().offsetBy(0, window->bounds().height());
    View::animate(
        kTransitionDuration, 0, AnimationOptions::CurveEaseIn, [&] { view->setFrame(end); },
        [finish](bool) { finish(); });
  } else {
    View::animate(
        kTransitionDuration, [&] { view->setAlpha(0); }, [finish](bool) { finish(); });
  }
}

// ---- Containment ----------------------------------------------------------------------

void ViewController::addChildViewController(std::shared_ptr<ViewController> child) {
  if (!child || child.get() == this || child->parent_ == this) return;
  // Leaves the old parent first, so a controller is never in two child lists.
  if (child->parent_) child->removeFromParentViewController();
  // Told before the link is made. Only this callback is sent here, not the one for having moved.
  child->willMoveToParentViewController(this);
  child->parent_ = this;
  children_.push_back(std::move(child));
}

void ViewController::removeFromParentViewController() {
  if (!parent_) return;
  // The parent's list may hold the last reference, and erasing it would destroy this controller in
  // the middle of the method.
  const auto keep = shared_from_this();
  auto& siblings = parent_->children_;
  siblings.erase(std::remove(siblings.begin(), siblings.end(), keep), siblings.end());
  // Cleared before the callback, which therefore sees the controller already detached.
  parent_ = nullptr;
  didMoveToParentViewController(nullptr);
}

Responder* ViewController::nextResponder() const {
  // Events pass from here to what contains the view. An unloaded view gives null and is not loaded
  // for the question.
  return view_ ? view_->superview() : nullptr;
}

}  // namespace platform
