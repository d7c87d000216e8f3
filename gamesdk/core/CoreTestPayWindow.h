#ifndef GAMESDK_CORE_CORETESTPAYWINDOW_H_
#define GAMESDK_CORE_CORETESTPAYWINDOW_H_
// The test-pay window of builds whose platform id is "1": a white window of
// the screen's size above the status bar, made key, with an alert titled
// "选择客户端支付回调" offering "pay Success", "pay Fail" and "取消". Each
// choice runs its handler and takes the window down. Main queue only.
#include <functional>
#include <memory>

#include "platform/ui/Forward.h"

namespace gamesdk {

class CoreTestPayWindow {
 public:
  // `paid` runs for "pay Success", `notPaid` for "pay Fail" and "取消".
  static std::shared_ptr<CoreTestPayWindow> show(std::function<void()> paid,
                                                 std::function<void()> notPaid);

  std::shared_ptr<platform::Window> window() const { return window_; }
  // Hides the window and lets it go.
  void takeDown();

 private:
  std::shared_ptr<platform::Window> window_;
};

}  // namespace gamesdk

#endif  // GAMESDK_CORE_CORETESTPAYWINDOW_H_
