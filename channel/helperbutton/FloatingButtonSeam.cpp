/*
 * Lets code that knows only the FloatingButton interface drive the shared KVDHelperBtn through a
 * small adapter without state of its own.
 */
#include "channel/helperbutton/FloatingButtonSeam.h"

#include <memory>
#include <utility>

#include "channel/helperbutton/KVDHelperBtn.h"
#include "channel/ui/FloatingButton.h"
#include "channel/usercentre/UserCentreScenes.h"

namespace channel {
namespace {

class HelperButtonSeam final : public FloatingButton {
 public:
  void show() override { KVDHelperBtn::show(); }
  void hide() override { KVDHelperBtn::hide(); }
  void startSession(std::shared_ptr<LoginResult> account, FailedCallback failed) override {
    auto button = KVDHelperBtn::shared();
    // Replaces the callback and the account of an earlier session before the timer starts;
    // startTimer cancels a timer still running.
    button->FailedBlock = std::move(failed);
    button->setLoginData(std::move(account));
    button->startTimer();
  }
};

}  // namespace

void installFloatingButton() {
  // The button opens the user centre: its screens are registered with it.
  registerUserCentreScenes();
  setFloatingButton(std::make_shared<HelperButtonSeam>());
}

}  // namespace channel
