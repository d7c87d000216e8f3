#pragma once
// The user centre as the floating button opens it: presented full screen,
// `logoutBlock` run when the player logs out (the centre then dismisses
// itself and the button stays hidden), the floating button shown again
// when the centre is closed otherwise, unless the player switched it off
// (ShareVale::isHideSuspend).
//
// This is the centre's least form: one page with the account, "退出登录"
// and "返回游戏". The full user centre takes its place behind the same
// interface.
#include <functional>

#include "platform/ui/ViewController.h"

namespace channel {

class VLSuTabBarVC : public platform::ViewController {
 public:
  std::function<void()> logoutBlock;

  void loadView() override;
  void viewDidLoad() override;

  // "退出登录": runs logoutBlock, then dismisses.
  void logout();
  // "返回游戏": dismisses, then shows the floating button unless it is
  // switched off.
  void close();
};

}  // namespace channel
