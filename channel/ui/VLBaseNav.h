#ifndef CHANNEL_UI_VLBASENAV_H_
#define CHANNEL_UI_VLBASENAV_H_
// The pay centre's navigation controller: the top screen answers the
// rotation questions.
#include "platform/ui/NavigationController.h"

namespace channel {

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

#endif  // CHANNEL_UI_VLBASENAV_H_
