#ifndef CHANNEL_UI_VLNAVIGATIONCONTROLLER_H_
#define CHANNEL_UI_VLNAVIGATIONCONTROLLER_H_
// The navigation controller of the login window and the user centre tabs:
// every screen pushed above the root gets the SDK's back button and hides
// the bottom bar; pushes are always animated. The pay centre's is VLBaseNav.
#include "platform/ui/NavigationController.h"

#include <memory>

namespace channel {

class VLNavigationController : public platform::NavigationController {
 public:
  using NavigationController::NavigationController;

  void viewDidLoad() override;
  void pushViewController(std::shared_ptr<platform::ViewController> controller, bool animated,
                          Completion completion = {}) override;
  void backBtnClick();
};

}  // namespace channel

#endif  // CHANNEL_UI_VLNAVIGATIONCONTROLLER_H_
