/*
 * A navigation controller that sets its bar colours once on load and then leaves the rotation
 * decisions to whichever screen is on top. Each rotation query looks up the top screen afresh, so
 * the answers change as screens are pushed and popped. A separate pan handler can pop the top
 * screen.
 */
#include "channel/ui/VLBaseNav.h"

#include "platform/dispatch/WeakBind.h"
#include "platform/ui/BarButtonItem.h"
#include "platform/ui/Color.h"
#include "platform/ui/NavigationBar.h"
#include "platform/ui/PanGestureRecognizer.h"
#include "platform/ui/TextAttributes.h"

namespace channel {

void VLBaseNav::viewDidLoad() {
  NavigationController::viewDidLoad();
  platform::TextAttributes itemTitle;
  itemTitle.foregroundColor = platform::Color::black();
  // This goes through the shared appearance rather than this bar's own items, so the black titles
  // are not limited to this controller.
  platform::BarButtonItem::appearance().setTitleTextAttributes(itemTitle,
                                                               platform::ControlState::Normal);
  navigationBar()->setBarTintColor(platform::Color::white());
}

bool VLBaseNav::shouldAutorotate() const {
  const auto top = topViewController();
  // With an empty stack there is no screen to ask, and the base class answers instead.
  return top ? top->shouldAutorotate() : NavigationController::shouldAutorotate();
}

platform::InterfaceOrientationMask VLBaseNav::supportedInterfaceOrientations() const {
  const auto top = topViewController();
  return top ? top->supportedInterfaceOrientations()
             : NavigationController::supportedInterfaceOrientations();
}

platform::InterfaceOrientation VLBaseNav::preferredInterfaceOrientationForPresentation() const {
  const auto top = topViewController();
  return top ? top->preferredInterfaceOrientationForPresentation()
             : NavigationController::preferredInterfaceOrientationForPresentation();
}

void VLBaseNav::overrideGesture() {
  // The built-in swipe is turned off first, so that one drag cannot drive two pops.
  setInteractivePopEnabled(false);
  auto pan = std::make_shared<platform::PanGestureRecognizer>(
      platform::bindWeak(this, [](VLBaseNav& self, platform::GestureRecognizer& recognizer) {
        if (recognizer.state() != platform::GestureRecognizerState::Ended) return;
        auto& gesture = static_cast<platform::PanGestureRecognizer&>(recognizer);
        // Only a finished pan with a net movement to the right counts: 30 points right and 40 back
        // gives -10 and pops nothing.
        if (gesture.translationInView(self.view().get()).x > 0 &&
            self.gestureRecognizerShouldBegin()) {
          self.popViewControllerAnimated(true);
        }
      }));
  view()->addGestureRecognizer(pan);
}

bool VLBaseNav::gestureRecognizerShouldBegin() const {
  return viewControllers().size() > 1 && !isTransitioning();
}

}  // namespace channel
