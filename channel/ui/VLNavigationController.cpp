/*
 * Styles the navigation bar once the view loads, and prepares each screen pushed above the root
 * before handing it to the base class. The back button it installs leads to backBtnClick, which
 * pops the top screen.
 */
#include "channel/ui/VLNavigationController.h"

#include "channel/ui/VLImage.h"
#include "platform/dispatch/WeakBind.h"
#include "platform/ui/BarButtonItem.h"
#include "platform/ui/Button.h"
#include "platform/ui/Color.h"
#include "platform/ui/NavigationBar.h"
#include "platform/ui/NavigationItem.h"
#include "platform/ui/TextAttributes.h"

namespace channel {

void VLNavigationController::viewDidLoad() {
  NavigationController::viewDidLoad();
  platform::TextAttributes title;
  title.foregroundColor = platform::Color::black();
  navigationBar()->setTitleTextAttributes(title);
  navigationBar()->setShadowImage(
      VLImage::imageWithColor(platform::Color::fromHexText("#f0f0f0").value()));
  navigationBar()->setBarTintColor(platform::Color::white());
  // Being the swipe's delegate without answering its questions lets the
  // swipe begin under the custom back button too.
  setInteractivePopShouldBegin([](platform::NavigationController&) { return true; });
}

void VLNavigationController::pushViewController(
    std::shared_ptr<platform::ViewController> controller, bool, Completion completion) {
  // The first push finds an empty stack and becomes the root, which has nothing to go back to, so
  // it keeps its own bar item. A null controller skips the setup and goes to the base as it is.
  if (controller && !viewControllers().empty()) {
    auto back = std::make_shared<platform::Button>(platform::Rect(0, 0, 25, 25));
    back->setImage(VLImage::sdkImageNamed("VL_nav_back.png"), platform::ControlState::Normal);
    // Bound weakly because the stack holds the controller, whose bar item holds this button; a
    // strong capture would close the cycle.
    back->addTarget(platform::ControlEvents::TouchUpInside,
                    platform::bindWeak(this, [](VLNavigationController& self, platform::Control&) {
                      self.backBtnClick();
                    }));
    platform::navigationItem(*controller)
        .setLeftBarButtonItem(platform::BarButtonItem::withCustomView(back));
    // Set before the base push, which reads it during the transition and takes over `controller`
    // by move.
    platform::setHidesBottomBarWhenPushed(*controller, true);
  }
  NavigationController::pushViewController(std::move(controller), true, std::move(completion));
}

void VLNavigationController::backBtnClick() {
  popViewControllerAnimated(true);
}

}  // namespace channel
