/*
 * Offers a single button that hands the login over to the box app or, failing that, to a web page.
 * Each tap runs doQuickLogin, which asks quickLoginAddress for the address afresh, so the choice
 * follows the session values and the apps present at that moment. An empty address means that
 * there is nothing to open.
 */
#include "channel/login/VLQuickLoginView.h"

#include "channel/session/ShareVale.h"
#include "channel/wire/ChannelAddresses.h"
#include "platform/dispatch/WeakBind.h"
#include "platform/foundation/URLOpener.h"
#include "platform/log/Log.h"
#include "platform/ui/Button.h"
#include "platform/ui/Color.h"

namespace channel {

std::shared_ptr<VLQuickLoginView> VLQuickLoginView::create() {
  auto view = std::make_shared<VLQuickLoginView>(platform::Rect(0, 0, 300, 270));
  view->setBackgroundColor(platform::Color::white());
  view->setAccessibilityIdentifier("VLQuickLoginView");
  auto button = std::make_shared<platform::Button>(platform::Rect(20, 110, 260, 44));
  button->setTitle(std::string("盒子一键登录"), platform::ControlState::Normal);
  button->setTitleColor(platform::Color::white(), platform::ControlState::Normal);
  button->setBackgroundColor(platform::Color::hex(0x6137E7));
  button->setCornerRadius(22);
  button->setAccessibilityIdentifier("quick_login");
  // The view owns the button and the button owns this handler, so a strong pointer to the view
  // here would form a cycle that is never released.
  button->addTarget(
      platform::ControlEvents::TouchUpInside,
      platform::bindWeak(std::weak_ptr<VLQuickLoginView>(view),
                         [](VLQuickLoginView& v, platform::Control&) { v.doQuickLogin(); }));
  view->addSubview(button);
  return view;
}

std::string VLQuickLoginView::quickLoginAddress() {
  auto& session = ShareVale::sharedInstance();
  const std::string app =
      std::string(addresses::kBoxAppScheme) + "quickLogin&" + session.gameID().value_or("");
  // The app comes first; the web page is considered only when the system cannot open the app's
  // address.
  if (platform::URLOpener::shared().canOpenURL(app)) return app;
  const auto page = addresses::boxPageAddress();
  // Must be tested before the query is added: otherwise a missing page would give "?ag=...", which
  // is not empty, and doQuickLogin would try to open it.
  if (page.empty()) return {};
  return page + "?ag=" + session.chanelid().value_or("");
}

void VLQuickLoginView::doQuickLogin() {
  const auto address = quickLoginAddress();
  if (address.empty()) {
    platform::log::warn("quick login: no box app and no box page");
    return;
  }
  platform::URLOpener::shared().openURL(address);
}

}  // namespace channel
