/*
 * Gives a tab root its background, title and back button when the view loads, and sends the
 * button's tap to popAction. A subclass calls this viewDidLoad first and may then replace what it
 * set, as VLSuSegmentsVC does with the background.
 */
#include "channel/usercentre/shared/VLSuTabRootVC.h"

#include <memory>

#include "channel/ui/FloatingButton.h"
#include "channel/ui/VLImage.h"
#include "platform/dispatch/WeakBind.h"
#include "platform/ui/BarButtonItem.h"
#include "platform/ui/Button.h"
#include "platform/ui/Color.h"
#include "platform/ui/NavigationItem.h"

namespace channel {

void VLSuTabRootVC::viewDidLoad() {
  VLBaseVC::viewDidLoad();
  view()->setBackgroundColor(platform::Color::hex(0xF5F6F8));
  setTitle(rootTitle());
  auto back = std::make_shared<platform::Button>(platform::Rect(0, 0, 25, 25));
  back->setImage(VLImage::sdkImageNamed("VL_nav_back.png"), platform::ControlState::Normal);
  back->setAccessibilityIdentifier("su_root_back");
  // Bound weakly, because the screen keeps this button through its navigation item.
  back->addTarget(
      platform::ControlEvents::TouchUpInside,
      platform::bindWeak(this, [](VLSuTabRootVC& self, platform::Control&) { self.popAction(); }));
  platform::navigationItem(*this).setLeftBarButtonItem(
      platform::BarButtonItem::withCustomView(back));
}

void VLSuTabRootVC::popAction() {
  closeUserCentreFrom(*this);
}

}  // namespace channel
