#ifndef GAMESDK_CORE_POPUPS_COREPOPUPVIEWS_H_
#define GAMESDK_CORE_POPUPS_COREPOPUPVIEWS_H_
// The core's consent pop-up, notices and age badge as views: presenters for
// the core's pop-up seams (CorePopups.h) and the call that installs them.
//
//   gamesdk::installCorePopupViews();   // at startup, on the main queue
//
// Installing keeps whatever cashier and menu-image updater are installed.
#include <functional>
#include <memory>

#include "gamesdk/core/CorePopups.h"
#include "gamesdk/core/popups/ZRJHFloatBallAge.h"

namespace gamesdk {

// Shows ZRUserProtocolAlerView.
class ConsentAlertPresenter : public ConsentPresenter {
 public:
  void showConsent(ConsentPrompt prompt) override;
};

// Shows ZRJHInitNoticeView and ZRJHNoticeView.
class NoticeViewPresenter : public NoticePresenter {
 public:
  void showLaunchNotice(const LaunchNotice& notice, std::function<void()> closed) override;
  void showNotice(const AgeNotice& notice) override;
};

// Keeps at most one ZRJHFloatBallAge, listening to its taps.
class FloatBallAgePresenter : public AgeBadgePresenter,
                              public SuspendBallAgeDelegte,
                              public std::enable_shared_from_this<FloatBallAgePresenter> {
 public:
  ~FloatBallAgePresenter() override;

  // Adds the badge to the host window's root view (in front), or to the
  // window when it has no root controller; a badge already shown is
  // replaced.
  void showAgeBadge(const AgeBadgeSpec& badge, std::function<void()> tapped) override;
  void setAgeBadgeEnabled(bool enabled) override;
  void removeAgeBadge() override;

  void suspendBallAgeDidSelect() override;

  // The badge shown, or nothing.
  const std::shared_ptr<ZRJHFloatBallAge>& badge() const { return badge_; }

 private:
  std::shared_ptr<ZRJHFloatBallAge> badge_;
  std::function<void()> tapped_;
};

// Installs the three presenters above with setCorePopups, keeping the
// members installed for the other pop-ups.
void installCorePopupViews();

}  // namespace gamesdk

#endif  // GAMESDK_CORE_POPUPS_COREPOPUPVIEWS_H_
