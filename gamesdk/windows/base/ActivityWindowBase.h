#ifndef GAMESDK_WINDOWS_BASE_ACTIVITYWINDOWBASE_H_
#define GAMESDK_WINDOWS_BASE_ACTIVITYWINDOWBASE_H_
// What every activity window (gifts, discount, mall; landscape and portrait)
// does the same way, so a window class states only how it differs:
//
//   - the dimming cover (black at alpha 0.5 holding a dark blur at alpha 0.4)
//     and the window's centred box of the design canvas, both placed on the
//     host window (in its root view controller's view when it has one);
//   - the version label "V" + the SDK version;
//   - the open-state notice ("1" when shown, "0" when closed);
//   - the pay-success and became-active observers, kept as handles;
//   - the ten-key order text handed to the facade delegate's props_order,
//     always built and handed over on the main queue;
//   - cancelling countdowns by key prefix (four keys always survive);
//   - the close path: callback and cancel at once, the closed notice and the
//     removal on a later main-queue turn. A closed window ignores late replies.
//
// Main queue only, except where a method says otherwise.
#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "gamesdk/common/ZRJSuperRoleModel.h"
#include "gamesdk/service/ActivityWindows.h"
#include "platform/foundation/ObserverHandle.h"
#include "platform/ui/DesignScale.h"
#include "platform/ui/Forward.h"
#include "platform/ui/Geometry.h"

namespace gamesdk {

// The countdown keys a window close never cancels.
inline constexpr const char* kKeptCountdownKeys[] = {"luck_time", "bug_time", "shop_time",
                                                     "online_time_report"};

// The ten-key order a window hands to the host.
struct WindowOrder {
  std::string orderId;
  std::string remark;
  std::string goodId;
  std::string goodName;
  std::string money;
};

// The pretty-printed JSON text of the order for `role`: super_user_id,
// good_id, good_name, game_order_sn, money, service_id, service_name,
// role_id, role_name, remark (every value a text).
std::string windowOrderText(const ZRJSuperRoleModel& role, const WindowOrder& order);

class ActivityWindowBase : public ActivityWindow {
 public:
  explicit ActivityWindowBase(ActivityWindowClass windowClass);
  ~ActivityWindowBase() override;

  bool landscape() const { return isLandscapeWindowClass(windowClass()); }
  // The design canvas the window is laid out on.
  platform::DesignOrientation orientation() const {
    return landscape() ? platform::DesignOrientation::Landscape
                       : platform::DesignOrientation::Portrait;
  }
  // Design units of the window's orientation to points.
  double d(double units) const;
  platform::Rect d(double x, double y, double width, double height) const;
  // The window's box in the host's coordinates.
  platform::Rect windowBox() const;

  const std::shared_ptr<platform::Button>& coverView();
  const std::shared_ptr<platform::Label>& sdkVersion();

  // Cancels every running countdown whose key begins with `prefix` (every
  // one for the empty prefix), except the kept keys.
  static void removeTimeKeyWith(const std::string& prefix);
  // Asks the pop-up queue for its next pop-up one second later, on the main
  // queue; the window is not held.
  static void popNextLater();

  // Builds the order text for `role` and hands it to the facade delegate's
  // props_order on the main queue (at once when called there); dropped
  // silently without a delegate or once the window is gone. Any queue.
  void handOrderToHost(std::shared_ptr<const ZRJSuperRoleModel> role, WindowOrder order);

  // Shown, and not closed since.
  bool isShown() const { return shown_; }
  bool isClosed() const { return closed_; }

 protected:
  // Puts the cover and the window (box frame, version label) on the host,
  // then posts the open state "1". False without a host window.
  bool presentOnHost();
  // The observers kept while shown.
  void observeWhileShown(std::function<void()> paySuccess, std::function<void()> becameActive);
  void stopObserving();
  // The close path: marks the window closed, stops observing; then on a
  // later main-queue turn posts the open state "0" (when `postClosed`),
  // removes the cover and the window and runs `didRemove`.
  void removeFromHost(bool postClosed, std::function<void()> didRemove = {});

 private:
  std::shared_ptr<platform::Button> coverView_;
  std::shared_ptr<platform::Label> sdkVersion_;
  std::vector<platform::ObserverHandle> observers_;
  bool shown_ = false;
  bool closed_ = false;
};

// The open windows of `windowClass` among the host window's subviews and its
// root view controller's view's subviews, in that order.
std::vector<std::shared_ptr<ActivityWindow>> openWindowsOfClass(ActivityWindowClass windowClass);

// The first open window of class T (a floating-tip host looks for the
// portrait window it lies in), or null.
template <class T>
std::shared_ptr<T> findOpenWindow(ActivityWindowClass windowClass) {
  for (auto& window : openWindowsOfClass(windowClass))
    if (auto typed = std::dynamic_pointer_cast<T>(window)) return typed;
  return nullptr;
}

}  // namespace gamesdk

#endif  // GAMESDK_WINDOWS_BASE_ACTIVITYWINDOWBASE_H_
