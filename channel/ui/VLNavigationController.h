#pragma once
// The navigation controllers of the channel's screens.
//
// VLNavigationController (login window, user centre tabs): every screen
// pushed above the root gets the SDK's back button and hides the bottom
// bar; pushes are always animated. VLBaseNav (pay centre): the top screen
// answers the rotation questions.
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

class VLBaseNav : public platform::NavigationController {
 public:
  using NavigationController::NavigationController;

  void viewDidLoad() override;
  bool shouldAutorotate() const override;
  platform::InterfaceOrientationMask supportedInterfaceOrientations() const override;
  platform::InterfaceOrientation preferredInterfaceOrientationForPresentation() const override;

  // A one-finger pan anywhere drives the pop in place of the edge swipe; it
  // may not begin at the root or during a transition. Nothing calls it.
  void overrideGesture();
  bool gestureRecognizerShouldBegin() const;
};

}  // namespace channel
