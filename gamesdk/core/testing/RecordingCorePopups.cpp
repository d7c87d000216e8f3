/*
 * Turns each pop-up request into an entry in one ordered event list and, where the request carries
 * data, keeps that data with its callbacks. Consent, notice and cashier requests pile up, while
 * the badge is a single current state that a later request overwrites. Only the badge's callback
 * is ever run here, through tapAgeBadge; a test runs the others from the stored requests.
 */
#include "gamesdk/core/testing/RecordingCorePopups.h"

#include <algorithm>
#include <utility>

#include "platform/log/Log.h"

namespace gamesdk {

void RecordingCorePopups::showConsent(ConsentPrompt prompt) {
  platform::log::info("core pop-ups: consent pop-up requested (no view installed)");
  events_.push_back("showConsent");
  consents_.push_back(std::move(prompt));
}

void RecordingCorePopups::showLaunchNotice(const LaunchNotice& notice,
                                           std::function<void()> closed) {
  platform::log::info("core pop-ups: launch notice \"{}\" requested (no view installed)",
                      notice.notice_title);
  events_.push_back("showLaunchNotice");
  launchNotices_.push_back(LaunchNoticeRequest{notice, std::move(closed)});
}

void RecordingCorePopups::showNotice(const AgeNotice& notice) {
  platform::log::info("core pop-ups: notice \"{}\" requested (no view installed)", notice.title);
  events_.push_back("showNotice");
  notices_.push_back(notice);
}

void RecordingCorePopups::showAgeBadge(const AgeBadgeSpec& badge, std::function<void()> tapped) {
  events_.push_back("showAgeBadge");
  badge_ = badge;
  badgeTapped_ = std::move(tapped);
  // A new badge takes taps at once, even when setAgeBadgeEnabled(false) came before it.
  badgeEnabled_ = true;
}

void RecordingCorePopups::setAgeBadgeEnabled(bool enabled) {
  events_.push_back(enabled ? "setAgeBadgeEnabled(1)" : "setAgeBadgeEnabled(0)");
  badgeEnabled_ = enabled;
}

void RecordingCorePopups::removeAgeBadge() {
  events_.push_back("removeAgeBadge");
  badge_.reset();
  badgeTapped_ = nullptr;
  badgeEnabled_ = false;
}

void RecordingCorePopups::payOrder(const CashierOrder& order,
                                   std::function<void(const std::string& result)> result) {
  platform::log::info("core pop-ups: cashier requested for order {} (no view installed)",
                      order.order_id);
  events_.push_back("payOrder");
  cashier_.push_back(CashierRequest{order, std::move(result)});
}

void RecordingCorePopups::updateSourceImages(const std::string& type) {
  events_.push_back("updateSourceImages(" + type + ")");
}

std::size_t RecordingCorePopups::count(const std::string& event) const {
  // Matches whole strings, so "setAgeBadgeEnabled" without its "(0)" or "(1)" counts 0.
  return static_cast<std::size_t>(std::count(events_.begin(), events_.end(), event));
}

bool RecordingCorePopups::tapAgeBadge() {
  // A badge shown with an empty handler also answers false. Taps are not added to the events.
  if (!badge_ || !badgeEnabled_ || !badgeTapped_) return false;
  auto tapped = badgeTapped_;  // the handler may replace the badge
  tapped();
  return true;
}

}  // namespace gamesdk
