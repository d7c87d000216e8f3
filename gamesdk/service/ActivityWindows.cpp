#include "gamesdk/service/ActivityWindows.h"

#include <algorithm>
#include <utility>

#include "gamesdk/common/HostWindow.h"
#include "gamesdk/service/PropsNotifications.h"
#include "platform/foundation/ContextSlot.h"
#include "platform/foundation/NotificationCenter.h"
#include "platform/foundation/TypedNotification.h"
#include "platform/log/Log.h"
#include "platform/ui/PopupLayout.h"
#include "platform/ui/ViewController.h"
#include "platform/ui/Window.h"

namespace gamesdk {
namespace {

struct WindowMakerTag;
using InstalledMaker = platform::ContextSlot<ActivityWindowMaker, WindowMakerTag>;

void appendWindowsOf(const platform::View& parent, const std::vector<ActivityWindowClass>& classes,
                     std::vector<std::shared_ptr<ActivityWindow>>& found) {
  for (const auto& view : parent.subviews()) {
    auto window = std::dynamic_pointer_cast<ActivityWindow>(view);
    if (window && std::find(classes.begin(), classes.end(), window->windowClass()) != classes.end())
      found.push_back(std::move(window));
  }
}

}  // namespace

const char* activityWindowClassName(ActivityWindowClass windowClass) {
  switch (windowClass) {
    case ActivityWindowClass::ZRJHPropsGiftsView: return "ZRJHPropsGiftsView";
    case ActivityWindowClass::ZRJHPorPropsGiftsView: return "ZRJHPorPropsGiftsView";
    case ActivityWindowClass::ZRJHPropsMallView: return "ZRJHPropsMallView";
    case ActivityWindowClass::ZRPorPropsMallView: return "ZRPorPropsMallView";
    case ActivityWindowClass::ZRJHPropsDiscountView: return "ZRJHPropsDiscountView";
    case ActivityWindowClass::ZRPorPropsDiscountView: return "ZRPorPropsDiscountView";
  }
  return "";
}

std::optional<ActivityWindowClass> activityWindowClassFor(const std::string& type, bool landscape) {
  if (type == "1")
    return landscape ? ActivityWindowClass::ZRJHPropsGiftsView
                     : ActivityWindowClass::ZRJHPorPropsGiftsView;
  if (type == "2")
    return landscape ? ActivityWindowClass::ZRJHPropsMallView
                     : ActivityWindowClass::ZRPorPropsMallView;
  if (type == "3")
    return landscape ? ActivityWindowClass::ZRJHPropsDiscountView
                     : ActivityWindowClass::ZRPorPropsDiscountView;
  return std::nullopt;
}

bool isLandscapeWindowClass(ActivityWindowClass windowClass) {
  return windowClass == ActivityWindowClass::ZRJHPropsGiftsView ||
         windowClass == ActivityWindowClass::ZRJHPropsMallView ||
         windowClass == ActivityWindowClass::ZRJHPropsDiscountView;
}

bool closesWithType(ActivityWindowClass windowClass) {
  return windowClass == ActivityWindowClass::ZRJHPropsGiftsView ||
         windowClass == ActivityWindowClass::ZRJHPorPropsGiftsView ||
         windowClass == ActivityWindowClass::ZRPorPropsDiscountView;
}

ActivityWindow::ActivityWindow(ActivityWindowClass windowClass)
    : View(platform::Rect::zero()), windowClass_(windowClass) {}

void installActivityWindowMaker(ActivityWindowMaker maker) {
  InstalledMaker::set(std::move(maker));
}

void addActivityWindowMaker(ActivityWindowMaker maker) {
  if (!maker) return;
  auto previous = InstalledMaker::get();
  InstalledMaker::set([maker = std::move(maker), previous = std::move(previous)](
                          ActivityWindowClass windowClass) -> std::shared_ptr<ActivityWindow> {
    if (auto window = maker(windowClass)) return window;
    return previous ? previous(windowClass) : nullptr;
  });
}

std::shared_ptr<ActivityWindow> makeActivityWindow(ActivityWindowClass windowClass) {
  if (auto maker = InstalledMaker::get())
    if (auto window = maker(windowClass)) return window;
  return std::make_shared<RecordingActivityWindow>(windowClass);
}

std::vector<std::shared_ptr<ActivityWindow>> openActivityWindows(
    const platform::Window& window, const std::vector<ActivityWindowClass>& classes) {
  std::vector<std::shared_ptr<ActivityWindow>> found;
  appendWindowsOf(window, classes, found);
  if (auto controller = window.rootViewController())
    if (const auto& root = controller->view()) appendWindowsOf(*root, classes, found);
  return found;
}

RecordingActivityWindow::RecordingActivityWindow(ActivityWindowClass windowClass)
    : ActivityWindow(windowClass) {}

void RecordingActivityWindow::setUserInfo(std::shared_ptr<const ZRJSuperRoleModel> role) {
  userInfo_ = std::move(role);
}

void RecordingActivityWindow::setMenuGiftsInfo(std::vector<ZRJHMenuItem> menus) {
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
  if (propsCloseBlock_) propsCloseBlock_(closeType);
  if (closeBlock_) closeBlock_();
  platform::popup::removeOnLaterTurn({shared_from_this()}, [] {
    platform::postNotice(platform::NotificationCenter::defaultCenter(),
                         PropsOpenStateNotice{false});
  });
}

}  // namespace gamesdk
