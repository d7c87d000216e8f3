#pragma once
// The user centre's tab roots that are not web pages. Each has the SDK's
// back button, which closes the whole centre through its navigation
// controller and then brings the floating button back unless the player
// switched it off (ShareVale::isHideSuspend).
//
// VLSuUserVC (the Mine page, scene "VLSuUserVC" of the storyboard
// "VLSuTabBarVC") shows the account and "退出登录", which runs
// `logoutBlock`. VLSuWelfareVC and VLSuStrategyVC are bare roots with
// their titles.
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

class VLSuUserVC : public VLSuTabRootVC {
 public:
  static constexpr const char* kScene = "VLSuUserVC";

  std::function<void()> logoutBlock;

  static std::shared_ptr<VLSuUserVC> fromStoryboard();

  void loadView() override;
  void viewDidLoad() override;
  void logoutBtnClick();

 protected:
  std::string rootTitle() const override { return "我的"; }
};

class VLSuWelfareVC : public VLSuTabRootVC {
 protected:
  std::string rootTitle() const override { return "福利"; }
};

class VLSuStrategyVC : public VLSuTabRootVC {
 protected:
  std::string rootTitle() const override { return "攻略"; }
};

// Registers the storyboard "VLSuTabBarVC"'s scenes (once).
void installUserCenterScenes();

}  // namespace channel
