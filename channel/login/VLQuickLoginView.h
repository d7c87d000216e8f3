#ifndef CHANNEL_LOGIN_VLQUICKLOGINVIEW_H_
#define CHANNEL_LOGIN_VLQUICKLOGINVIEW_H_
// A view of the login window that no road shows (the window's `quickView`).
// Main queue only.
#include <memory>
#include <string>

#include "platform/ui/SceneView.h"

namespace channel {

// The box app's quick login: opens "SorvyBox://quickLogin&<game id>" when
// the box app is there, else the box web page with "?ag=<channel id>".
class VLQuickLoginView : public platform::SceneView {
 public:
  using SceneView::SceneView;
  static std::shared_ptr<VLQuickLoginView> create();
  // The address the quick-login button opens now (empty: none).
  static std::string quickLoginAddress();
  void doQuickLogin();
};

}  // namespace channel

#endif  // CHANNEL_LOGIN_VLQUICKLOGINVIEW_H_
