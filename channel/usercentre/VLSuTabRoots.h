#pragma once
// The user centre's tab roots that are not web pages. Each has the SDK's
// back button, which closes the whole centre through its navigation
// controller and then brings the floating button back unless the player
// switched it off (ShareVale::isHideSuspend).
//
// VLSuWelfareVC and VLSuStrategyVC are bare roots with their titles; the
// Mine page is in VLSuUserVC.h.
#include <functional>
#include <memory>
#include <string>

#include "channel/ui/VLBaseVC.h"

namespace channel {

class VLSuTabRootVC : public VLBaseVC {
 public:
  void viewDidLoad() override;
  void popAction() override;

 protected:
  virtual std::string rootTitle() const = 0;
};

// Closes the user centre that `root` sits in, then shows the floating
// button unless it is switched off.
void closeUserCentreFrom(platform::ViewController& root);

class VLSuWelfareVC : public VLSuTabRootVC {
 protected:
  std::string rootTitle() const override { return "福利"; }
};

class VLSuStrategyVC : public VLSuTabRootVC {
 protected:
  std::string rootTitle() const override { return "攻略"; }
};

// Registers the storyboard "VLSuTabBarVC"'s scenes and the user centre's
// nibs (once).
void installUserCenterScenes();

}  // namespace channel
