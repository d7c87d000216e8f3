#ifndef GAMESDK_CORE_TESTING_RECORDINGCOREPOPUPS_H_
#define GAMESDK_CORE_TESTING_RECORDINGCOREPOPUPS_H_
// The core's pop-ups without views: every request is logged and kept with
// its callbacks, and nothing is shown. For tests: installed to see what the
// player would have been shown and to answer for the player (agree, close
// the notice, pay).
#include <functional>
#include <optional>
#include <string>
#include <vector>

#include "gamesdk/core/CorePopups.h"

namespace gamesdk {

class RecordingCorePopups final : public ConsentPresenter,
                                  public NoticePresenter,
                                  public AgeBadgePresenter,
                                  public CashierPresenter,
                                  public MenuImageUpdater {
 public:
  struct CashierRequest {
    CashierOrder order;
    std::function<void(const std::string&)> result;
  };
  struct LaunchNoticeRequest {
    LaunchNotice notice;
    std::function<void()> closed;
  };

  void showConsent(ConsentPrompt prompt) override;
  void showLaunchNotice(const LaunchNotice& notice, std::function<void()> closed) override;
  void showNotice(const AgeNotice& notice) override;
  void showAgeBadge(const AgeBadgeSpec& badge, std::function<void()> tapped) override;
  void setAgeBadgeEnabled(bool enabled) override;
  void removeAgeBadge() override;
  void payOrder(const CashierOrder& order,
                std::function<void(const std::string& result)> result) override;
  void updateSourceImages(const std::string& type) override;

  // Every request in order, by name: "showConsent", "showLaunchNotice",
  // "showNotice", "showAgeBadge", "setAgeBadgeEnabled(0)",
  // "setAgeBadgeEnabled(1)", "removeAgeBadge", "payOrder",
  // "updateSourceImages(TYPE)".
  const std::vector<std::string>& events() const { return events_; }
  std::size_t count(const std::string& event) const;

  const std::vector<ConsentPrompt>& consents() const { return consents_; }
  const std::vector<LaunchNoticeRequest>& launchNotices() const { return launchNotices_; }
  const std::vector<AgeNotice>& notices() const { return notices_; }
  const std::vector<CashierRequest>& cashierRequests() const { return cashier_; }
  // The badge on screen, if any, and whether it takes taps.
  const std::optional<AgeBadgeSpec>& ageBadge() const { return badge_; }
  bool ageBadgeEnabled() const { return badgeEnabled_; }
  // Taps the badge as the player would (nothing while disabled or absent).
  bool tapAgeBadge();

 private:
  std::vector<std::string> events_;
  std::vector<ConsentPrompt> consents_;
  std::vector<LaunchNoticeRequest> launchNotices_;
  std::vector<AgeNotice> notices_;
  std::vector<CashierRequest> cashier_;
  std::optional<AgeBadgeSpec> badge_;
  std::function<void()> badgeTapped_;
  bool badgeEnabled_ = false;
};

}  // namespace gamesdk

#endif  // GAMESDK_CORE_TESTING_RECORDINGCOREPOPUPS_H_
