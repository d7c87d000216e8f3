/*
 * Shows the bookable games and adds a navigation bar button that leads to the player's own
 * bookings. viewDidLoad places the button first and then lets setUpList start the list; a tap goes
 * through goToMyOrderVc.
 */
#include "channel/usercentre/bookings/VLSuOrderVC.h"

#include "channel/ui/VLRefreshViewController.h"
#include "channel/usercentre/bookings/VLSuMyOrderVC.h"
#include "channel/wire/ChannelAddresses.h"
#include "platform/dispatch/WeakBind.h"
#include "platform/ui/BarButtonItem.h"
#include "platform/ui/Button.h"
#include "platform/ui/Color.h"
#include "platform/ui/Font.h"
#include "platform/ui/Label.h"
#include "platform/ui/NavigationController.h"
#include "platform/ui/NavigationItem.h"

namespace channel {

void VLSuOrderVC::viewDidLoad() {
  VLRefreshViewController::viewDidLoad();
  // The button starts at 0, 0 and the holder takes its 80 by 25 frame, so it fills the holder
  // exactly.
  auto holder = std::make_shared<platform::View>(navBtn()->frame());
  holder->addSubview(navBtn());
  platform::navigationItem(*this).setRightBarButtonItem(
      platform::BarButtonItem::withCustomView(holder));
  setUpList("游戏预约");
}

const std::shared_ptr<platform::Button>& VLSuOrderVC::navBtn() {
  // Made on first use and kept, so later calls return the same button and its tap handler is added
  // once.
  if (!navBtn_) {
    navBtn_ = std::make_shared<platform::Button>(platform::Rect(0, 0, 80, 25));
    navBtn_->setTitle(std::string("我的预约"), platform::ControlState::Normal);
    navBtn_->titleLabel()->setFont(platform::Font::systemFont(14, platform::FontWeight::Medium));
    navBtn_->setTitleColor(platform::Color::hex(0x333333), platform::ControlState::Normal);
    navBtn_->setAccessibilityIdentifier("order_mine");
    // Held weakly, since the page owns the button.
    navBtn_->addTarget(
        platform::ControlEvents::TouchUpInside,
        platform::bindWeak(this, [](VLSuOrderVC& p, platform::Control&) { p.goToMyOrderVc(); }));
  }
  return navBtn_;
}

void VLSuOrderVC::goToMyOrderVc() {
  // Without a navigation controller the tap does nothing; otherwise each tap pushes a new page.
  if (auto nav = platform::navigationController(*this))
    nav->pushViewController(std::make_shared<VLSuMyOrderVC>(), true);
}

std::string VLSuOrderVC::listPath() const {
  return std::string(paths::kSdkhomeBookinglist);
}

}  // namespace channel
