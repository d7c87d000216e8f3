/*
 * Forwards each HudPresenter call to the static functions of platform::ProgressHUD and keeps no
 * state, so instances of it are interchangeable.
 */
#include "gamesdk/common/ProgressHudPresenter.h"

#include "platform/ui/ProgressHUD.h"

namespace gamesdk {

void ProgressHudPresenter::showErrorWithStatus(const std::string& text) {
  platform::ProgressHUD::showErrorWithStatus(text);
}

void ProgressHudPresenter::showWithStatus(const std::string& text) {
  platform::ProgressHUD::showWithStatus(text);
}

void ProgressHudPresenter::dismiss() {
  platform::ProgressHUD::dismiss();
}

}  // namespace gamesdk
