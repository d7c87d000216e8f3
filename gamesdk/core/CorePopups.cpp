#include "gamesdk/core/CorePopups.h"

#include <mutex>
#include <utility>

#include "gamesdk/common/UnfilledSeam.h"

namespace gamesdk {
namespace {

// Stands in for every member startup left empty: each request is a loud
// fault (UnfilledSeam.h) and is dropped with its callbacks.
class UnfilledCorePopups final : public ConsentPresenter,
                                 public NoticePresenter,
                                 public AgeBadgePresenter,
                                 public CashierPresenter,
                                 public MenuImageUpdater {
 public:
  void showConsent(ConsentPrompt) override { report("showConsent"); }
  void showLaunchNotice(const LaunchNotice&, std::function<void()>) override {
    report("showLaunchNotice");
  }
  void showNotice(const AgeNotice&) override { report("showNotice"); }
  void showAgeBadge(const AgeBadgeSpec&, std::function<void()>) override { report("showAgeBadge"); }
  void setAgeBadgeEnabled(bool) override { report("setAgeBadgeEnabled"); }
  void removeAgeBadge() override { report("removeAgeBadge"); }
  void payOrder(const CashierOrder&, std::function<void(const std::string&)>) override {
    report("payOrder");
  }
  void updateSourceImages(const std::string&) override { report("updateSourceImages"); }

 private:
  static void report(const char* call) { reportUnfilledSeam("core pop-ups", call); }
};

std::mutex& popupsMutex() {
  static std::mutex mutex;
  return mutex;
}

CorePopups& installed() {
  static CorePopups popups;
  return popups;
}

CorePopups withUnfilledMembers(CorePopups popups) {
  if (popups.consent && popups.notices && popups.ageBadge && popups.cashier && popups.menuImages)
    return popups;
  auto unfilled = std::make_shared<UnfilledCorePopups>();
  if (!popups.consent) popups.consent = unfilled;
  if (!popups.notices) popups.notices = unfilled;
  if (!popups.ageBadge) popups.ageBadge = unfilled;
  if (!popups.cashier) popups.cashier = unfilled;
  if (!popups.menuImages) popups.menuImages = unfilled;
  return popups;
}

}  // namespace

CorePopups corePopups() {
  CorePopups popups;
  {
    std::lock_guard lock(popupsMutex());
    popups = installed();
  }
  return withUnfilledMembers(std::move(popups));
}

void setCorePopups(CorePopups popups) {
  std::lock_guard lock(popupsMutex());
  installed() = std::move(popups);
}

}  // namespace gamesdk
