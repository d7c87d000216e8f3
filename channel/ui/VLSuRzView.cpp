/*
 * Makes a 300 by 310 real-name form, has build() fill it, and ties the close button and the value
 * of rzBtnLeft to whether login data was given.
 */
#include "channel/ui/VLSuRzView.h"

#include "channel/models/LoginResponses.h"
#include "platform/ui/Button.h"
#include "platform/ui/Geometry.h"

namespace channel {

std::shared_ptr<VLSuRzView> VLSuRzView::create() {
  auto form = std::make_shared<VLSuRzView>(platform::Rect(0, 0, 300, 310));
  form->build();
  form->setAccessibilityIdentifier("VLSuRzView");
  return form;
}

void VLSuRzView::setLoginData(std::shared_ptr<LoginResult> data) {
  // Hidden whenever an account is given, forced or not.
  const bool given = data != nullptr;
  // The pointer is moved away here, so the null test has to be taken beforehand.
  VLLoginRzView::setLoginData(std::move(data));
  closeBtn()->setHidden(given);
  rzBtnLeft = given ? kForcedSubmitLeft : kClosableSubmitLeft;
}

}  // namespace channel
