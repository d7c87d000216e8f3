#ifndef CHANNEL_USERCENTRE_VLSUTABBARVC_H_
#define CHANNEL_USERCENTRE_VLSUTABBARVC_H_
// The user centre: a full-screen tab bar controller of five tabs (Mine,
// Welfare, Tasks, Strategy, Customer service), each root in its own
// VLNavigationController, the first selected. The floating button opens it
// (KVDHelperBtn::doShowHelperVC) and sets `logoutBlock`.
//
// Logging out (the Mine page's button) opens the dismissal guard, runs
// `logoutBlock` and closes the centre; the floating button stays hidden.
// A request to dismiss sent to the tab bar itself passes only while it
// presents another screen or after the logout opened the guard; the back
// buttons of the tab roots close the centre through their navigation
// controllers, which the guard does not block.
//
// The Tasks and Customer-service addresses are built once per opening.
#include <functional>
#include <memory>
#include <string>

#include "platform/ui/TabBarController.h"

namespace channel {

class VLSuTabBarVC : public platform::TabBarController {
 public:
  std::function<void()> logoutBlock;
  bool isShouldDismiss = false;

  void viewDidLoad() override;
  void addChildVcs();
  void addChildViewController(std::shared_ptr<platform::ViewController> child,
                              const std::string& title, const std::string& image,
                              const std::string& selectedImage);
  // The logout sequence the Mine page runs.
  void logout();

  bool shouldAutorotate() const override { return false; }
  platform::InterfaceOrientation preferredInterfaceOrientationForPresentation() const override {
    return platform::InterfaceOrientation::Portrait;
  }
  void dismissViewControllerAnimated(bool animated, std::function<void()> completion = {}) override;

 private:
  using platform::TabBarController::addChildViewController;
};

// The Tasks page's address: the channel base, "Agreement/rw" and the signed
// query of the session's user name, the device's advertising identifier and
// the game id at `logintime`. Query values are percent-encoded; the sign
// covers the raw values.
std::string userCentreTasksAddress(const std::string& logintime);
// The customer-service page's address under the channel base.
std::string userCentreServiceAddress();

}  // namespace channel

#endif  // CHANNEL_USERCENTRE_VLSUTABBARVC_H_
