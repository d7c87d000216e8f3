/*
 * Builds the views behind the core's pop-up interfaces and fills them with the data and callbacks
 * the core passes in. Consent and notices create a new view per call and keep no reference to it.
 * The age badge is different: its presenter owns the view and the tap callback, and sets and
 * clears them together. The installer puts all three in place.
 */
#include "gamesdk/core/popups/CorePopupViews.h"

#include <utility>

#include "gamesdk/common/HostWindow.h"
#include "gamesdk/core/popups/ZRJHInitNoticeView.h"
#include "gamesdk/core/popups/ZRJHNoticeView.h"
#include "gamesdk/core/popups/ZRUserProtocolAlerView.h"
#include "platform/dispatch/MainQueue.h"
#include "platform/log/Log.h"
#include "platform/ui/Application.h"
#include "platform/ui/ApplicationDelegate.h"
#include "platform/ui/Image.h"
#include "platform/ui/ViewController.h"
#include "platform/ui/Window.h"

namespace gamesdk {

void ConsentAlertPresenter::showConsent(ConsentPrompt prompt) {
  PLATFORM_ASSERT_MAIN_THREAD();
  auto alert = ZRUserProtocolAlerView::create();
  alert->setStrContent(prompt.content);
  alert->showAlertSureAction(std::move(prompt.agree), std::move(prompt.disagree),
                             std::move(prompt.openPrivacyPolicy),
                             std::move(prompt.openUserAgreement));
}

void NoticeViewPresenter::showLaunchNotice(const LaunchNotice& notice,
                                           std::function<void()> closed) {
  PLATFORM_ASSERT_MAIN_THREAD();
  auto view = ZRJHInitNoticeView::create();
  view->binData(notice);
  view->show();
  view->setCloseBlock(std::move(closed));
}

void NoticeViewPresenter::showNotice(const AgeNotice& notice) {
  PLATFORM_ASSERT_MAIN_THREAD();
  auto view = ZRJHNoticeView::create();
  view->binData(notice);
  view->show();
}

FloatBallAgePresenter::~FloatBallAgePresenter() = default;

void FloatBallAgePresenter::showAgeBadge(const AgeBadgeSpec& spec, std::function<void()> tapped) {
  PLATFORM_ASSERT_MAIN_THREAD();
  // Comes first because it also clears tapped_, which is set below. When no window is found, the
  // earlier badge is therefore gone as well.
  removeAgeBadge();
  auto window = hostWindow();
  if (!window) {
    platform::log::error("age badge: no window to show it on");
    return;
  }
  tapped_ = std::move(tapped);
  // weak_from_this works only while a shared_ptr owns the presenter, as installCorePopupViews
  // arranges; otherwise the badge would get an empty listener.
  badge_ = ZRJHFloatBallAge::suspendBallAgeWithFrame(spec.frame, weak_from_this());
  badge_->setBackgroundImage(platform::Image::named(spec.imageName),
                             platform::ControlState::Normal);
  if (auto root = window->rootViewController()) {
    const auto& view = root->view();
    view->addSubview(badge_);
    view->bringSubviewToFront(badge_);
  } else {
    window->addSubview(badge_);
  }
}

void FloatBallAgePresenter::setAgeBadgeEnabled(bool enabled) {
  // Without a badge the setting is dropped, not remembered for the next one.
  if (badge_) badge_->setEnabled(enabled);
}

void FloatBallAgePresenter::removeAgeBadge() {
  if (badge_) badge_->removeFromSuperview();
  badge_.reset();
  tapped_ = nullptr;
}

void FloatBallAgePresenter::suspendBallAgeDidSelect() {
  // Copied: the tap may remove the badge and drop the callback.
  if (auto tapped = tapped_) tapped();
}

void installCorePopupViews() {
  // Starts from the installed set and changes three members of this copy, which then goes back in
  // one call.
  CorePopups popups = corePopups();
  popups.consent = std::make_shared<ConsentAlertPresenter>();
  popups.notices = std::make_shared<NoticeViewPresenter>();
  popups.ageBadge = std::make_shared<FloatBallAgePresenter>();
  setCorePopups(std::move(popups));
}

}  // namespace gamesdk
