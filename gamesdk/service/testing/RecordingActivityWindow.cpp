/*
 * Stands in for a real activity window in tests by storing whatever it is handed and joining the
 * host's view tree when shown. Both show overloads store their index and then attach through one
 * helper. dissmiss goes through closeWith, which counts the call and runs the stored callbacks at
 * once, while the closed notice and the removal wait for a later main-queue turn.
 */
#include "gamesdk/service/testing/RecordingActivityWindow.h"

#include <nlohmann/json.hpp>
#include <utility>

#include "gamesdk/common/HostWindow.h"
#include "gamesdk/service/PropsNotifications.h"
#include "platform/foundation/NotificationCenter.h"
#include "platform/foundation/TypedNotification.h"
#include "platform/log/Log.h"
#include "platform/ui/PopupLayout.h"
#include "platform/ui/ViewController.h"
#include "platform/ui/Window.h"

namespace gamesdk {

RecordingActivityWindow::RecordingActivityWindow(ActivityWindowClass windowClass)
    : ActivityWindow(windowClass) {}

void RecordingActivityWindow::setUserInfo(std::shared_ptr<const ZRJSuperRoleModel> role) {
  userInfo_ = std::move(role);
}

void RecordingActivityWindow::setMenuGiftsInfo(std::vector<ZRJHMenuItem> menus) {
  // Both menu setters write the same list, so the later call wins and menuSetter_ tells which one
  // it was.
  menus_ = std::move(menus);
  menuSetter_ = "gifts";
}

void RecordingActivityWindow::setMenuHallInfo(std::vector<ZRJHMenuItem> menus) {
  menus_ = std::move(menus);
  menuSetter_ = "hall";
}

void RecordingActivityWindow::setPropsCloseBlock(PropsCloseBlock block) {
  propsCloseBlock_ = std::move(block);
}

void RecordingActivityWindow::setCloseBlock(CloseBlock block) {
  closeBlock_ = std::move(block);
}

// The index is stored before the host lookup, so shownIndex_ is set even when no window is found.
// shownSubIndex_ is left alone: after a show with (4, 2), a show with 1 still reports sub-index 2.
void RecordingActivityWindow::showWithIndex(std::int64_t index) {
  shownIndex_ = index;
  showOnHostWindow();
}

void RecordingActivityWindow::showWithIndex(std::int64_t index, std::int64_t subIndex) {
  shownIndex_ = index;
  shownSubIndex_ = subIndex;
  showOnHostWindow();
}

void RecordingActivityWindow::showOnHostWindow() {
  auto window = hostWindow();
  if (!window) {
    platform::log::error("{}: no window to show on", activityWindowClassName(windowClass()));
    return;
  }
  // The window itself is the parent when it has no root view controller or that controller has no
  // view.
  std::shared_ptr<platform::View> parent = window;
  if (auto controller = window->rootViewController())
    if (const auto& root = controller->view()) parent = root;
  setFrame(parent->bounds());
  parent->addSubview(shared_from_this());
  platform::postNotice(platform::NotificationCenter::defaultCenter(), PropsOpenStateNotice{true});
}

void RecordingActivityWindow::dissmiss() {
  closeWith(0);
}

void RecordingActivityWindow::closeWith(std::int64_t closeType) {
  ++dismissCount_;
  // Either block may be unset; when both are set, the one taking the close type runs first.
  if (propsCloseBlock_) propsCloseBlock_(closeType);
  if (closeBlock_) closeBlock_();
  platform::popup::removeOnLaterTurn({shared_from_this()}, [] {
    platform::postNotice(platform::NotificationCenter::defaultCenter(),
                         PropsOpenStateNotice{false});
  });
}

ActivityWindowMakers recordingActivityWindows() {
  // Each maker is made from the lambda itself: copying one std::function
  // into the others trips GCC's maybe-uninitialized warning.
  const auto recording = [](ActivityWindowClass windowClass) -> std::shared_ptr<ActivityWindow> {
    return std::make_shared<RecordingActivityWindow>(windowClass);
  };
  return {.gifts = recording, .mall = recording, .discount = recording};
}

}  // namespace gamesdk
