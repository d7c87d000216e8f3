#ifndef GAMESDK_COMMON_PROGRESSHUDPRESENTER_H_
#define GAMESDK_COMMON_PROGRESSHUDPRESENTER_H_
// The game SDK's HUD on the UI kit's progress HUD (platform/ui/ProgressHUD.h):
// error texts in its error style, the spinner with a status text, dismiss.
// Its rules hold as they are: the calls may come from any queue and take
// effect on the main queue, a transient text stays for the duration its
// length gives (at least 1.5 s), a new text replaces the one shown.
// Installed by the app at startup (app::prepareApplication).
#include "gamesdk/common/HudPresenter.h"

namespace gamesdk {

class ProgressHudPresenter final : public HudPresenter {
 public:
  void showErrorWithStatus(const std::string& text) override;
  void showWithStatus(const std::string& text) override;
  void dismiss() override;
};

}  // namespace gamesdk

#endif  // GAMESDK_COMMON_PROGRESSHUDPRESENTER_H_
