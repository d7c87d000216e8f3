#include "gamesdk/core/CorePopups.h"

#include <utility>

#include "gamesdk/common/UnfilledSeam.h"
#include "platform/foundation/ContextSlot.h"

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
  // `result` is never called here, not even with a failure value, so a payment waiting for it gets
  // no answer.
  void payOrder(const CashierOrder&, std::function<void(const std::string&)>) override {
    report("payOrder");
  }
  void updateSourceImages(const std::string&) override { report("updateSourceImages"); }

 private:
  static void report(const char* call) { reportUnfilledSeam("core pop-ups", call); }
};

// Needs no definition; it only gives this slot a type of its own.
struct InstalledTag;
using Installed = platform::ContextSlot<CorePopups, InstalledTag>;

CorePopups withUnfilledMembers(CorePopups popups) {
  if (popups.consent && popups.notices && popups.ageBadge && popups.cashier && popups.menuImages)
    return popups;
  // One object can fill all the gaps because it implements all five interfaces and holds no state.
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
  // The filled set is not written back: the slot keeps its nulls, and a presenter installed later
  // is found by the next call, while a set already handed out stays as it was.
  return withUnfilledMembers(Installed::get());
}

void setCorePopups(CorePopups popups) {
  Installed::set(std::move(popups));
}

}  // namespace gamesdk
