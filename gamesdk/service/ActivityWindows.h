#pragma once
// The activity windows as the facade and the pop-up queue open and close
// them: three window types ("1" gifts, "2" mall, "3" discount), each with a
// landscape and a portrait class. A window takes the role, its menu list and
// a close callback, shows at a menu (and, for the gifts window, at a
// sub-entry of menu 9), and closes with dissmiss.
//
// The app installs the windows at start-up (installGiftsWindows,
// installMallWindows and installDiscountWindows in gamesdk/windows/). A class
// no installed maker makes (and every class while none is installed, as in
// the service's own tests) gets
// RecordingActivityWindow: a plain view that goes on the host
// window's root view when shown, keeps what it was given and answers
// dissmiss as the real window would (close callback with 0 or without
// argument, the open-state notice, removal on a later main-queue turn).
//
// Main queue only.
#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "gamesdk/common/ZRJSuperRoleModel.h"
#include "gamesdk/service/records/BootIndexRecords.h"
#include "platform/ui/View.h"

namespace platform {
class Window;
}

namespace gamesdk {

enum class ActivityWindowClass {
  ZRJHPropsGiftsView,      // gifts, landscape
  ZRJHPorPropsGiftsView,   // gifts, portrait
  ZRJHPropsMallView,       // mall, landscape
  ZRPorPropsMallView,      // mall, portrait
  ZRJHPropsDiscountView,   // discount, landscape
  ZRPorPropsDiscountView,  // discount, portrait
};

inline constexpr ActivityWindowClass kAllActivityWindowClasses[] = {
    ActivityWindowClass::ZRJHPropsGiftsView,    ActivityWindowClass::ZRJHPorPropsGiftsView,
    ActivityWindowClass::ZRJHPropsMallView,     ActivityWindowClass::ZRPorPropsMallView,
    ActivityWindowClass::ZRJHPropsDiscountView, ActivityWindowClass::ZRPorPropsDiscountView,
};

const char* activityWindowClassName(ActivityWindowClass windowClass);
// The class of window type "1", "2" or "3" in an orientation; nothing for
// another type.
std::optional<ActivityWindowClass> activityWindowClassFor(const std::string& type, bool landscape);
bool isLandscapeWindowClass(ActivityWindowClass windowClass);
// Whether the class's close callback carries a close type (gifts in both
// orientations, portrait discount) or none (mall, landscape discount).
bool closesWithType(ActivityWindowClass windowClass);

class ActivityWindow : public platform::View {
 public:
  using PropsCloseBlock = std::function<void(std::int64_t closeType)>;
  using CloseBlock = std::function<void()>;

  explicit ActivityWindow(ActivityWindowClass windowClass);
  ActivityWindowClass windowClass() const { return windowClass_; }

  virtual void setUserInfo(std::shared_ptr<const ZRJSuperRoleModel> role) = 0;
  // setMenuGiftsInfo for gifts and discount, setMenuHallInfo for the mall.
  virtual void setMenuGiftsInfo(std::vector<ZRJHMenuItem> menus) = 0;
  virtual void setMenuHallInfo(std::vector<ZRJHMenuItem> menus) = 0;
  // Gifts and portrait discount: a close type, 0 on close, 1 when a cell
  // asks for the host's recharge view.
  virtual void setPropsCloseBlock(PropsCloseBlock block) = 0;
  // Mall and landscape discount: no argument.
  virtual void setCloseBlock(CloseBlock block) = 0;
  virtual void showWithIndex(std::int64_t index) = 0;
  virtual void showWithIndex(std::int64_t index, std::int64_t subIndex) = 0;
  virtual void dissmiss() = 0;

 private:
  ActivityWindowClass windowClass_;
};

using ActivityWindowMaker =
    std::function<std::shared_ptr<ActivityWindow>(ActivityWindowClass windowClass)>;

// Installs what makes the windows; an empty maker restores the recording one.
void installActivityWindowMaker(ActivityWindowMaker maker);
// Adds a maker tried before the installed one; a class it does not make
// (null) goes on to the installed one.
void addActivityWindowMaker(ActivityWindowMaker maker);
std::shared_ptr<ActivityWindow> makeActivityWindow(ActivityWindowClass windowClass);

// The windows of `classes` among the window's subviews and among the
// subviews of its root view controller's view, in that order.
std::vector<std::shared_ptr<ActivityWindow>> openActivityWindows(
    const platform::Window& window, const std::vector<ActivityWindowClass>& classes);

// The stand-in window: keeps what it is given, in order.
class RecordingActivityWindow : public ActivityWindow {
 public:
  explicit RecordingActivityWindow(ActivityWindowClass windowClass);

  void setUserInfo(std::shared_ptr<const ZRJSuperRoleModel> role) override;
  void setMenuGiftsInfo(std::vector<ZRJHMenuItem> menus) override;
  void setMenuHallInfo(std::vector<ZRJHMenuItem> menus) override;
  void setPropsCloseBlock(PropsCloseBlock block) override;
  void setCloseBlock(CloseBlock block) override;
  void showWithIndex(std::int64_t index) override;
  void showWithIndex(std::int64_t index, std::int64_t subIndex) override;
  void dissmiss() override;

  // What a cell or the close button would do: runs the close callback with
  // `closeType` (or without argument), posts the closed state and removes
  // the window on a later turn.
  void closeWith(std::int64_t closeType);

  const std::shared_ptr<const ZRJSuperRoleModel>& userInfo() const { return userInfo_; }
  // The menu list given, and which setter gave it ("gifts" or "hall").
  const std::vector<ZRJHMenuItem>& menus() const { return menus_; }
  const std::string& menuSetter() const { return menuSetter_; }
  std::optional<std::int64_t> shownIndex() const { return shownIndex_; }
  // Set only by the two-argument show.
  std::optional<std::int64_t> shownSubIndex() const { return shownSubIndex_; }
  int dismissCount() const { return dismissCount_; }
  bool hasPropsCloseBlock() const { return static_cast<bool>(propsCloseBlock_); }
  bool hasCloseBlock() const { return static_cast<bool>(closeBlock_); }

 private:
  void showOnHostWindow();

  std::shared_ptr<const ZRJSuperRoleModel> userInfo_;
  std::vector<ZRJHMenuItem> menus_;
  std::string menuSetter_;
  PropsCloseBlock propsCloseBlock_;
  CloseBlock closeBlock_;
  std::optional<std::int64_t> shownIndex_;
  std::optional<std::int64_t> shownSubIndex_;
  int dismissCount_ = 0;
};

}  // namespace gamesdk
