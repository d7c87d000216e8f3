#ifndef GAMESDK_SERVICE_ACTIVITYWINDOWS_H_
#define GAMESDK_SERVICE_ACTIVITYWINDOWS_H_
// The activity windows as the facade and the pop-up queue open and close
// them: three window types ("1" gifts, "2" mall, "3" discount), each with a
// landscape and a portrait class. A window takes the role, its menu list and
// a close callback, shows at a menu (and, for the gifts window, at a
// sub-entry of menu 9), and closes with dissmiss.
//
// The app installs the windows at start-up (installGiftsWindows,
// installMallWindows and installDiscountWindows in gamesdk/windows/), each
// filling its type's member of one slot in the application context. A window
// of a type with no maker is a fault of startup (UnfilledSeam.h) and gets a
// window that shows nothing. Tests install the recording windows of
// gamesdk/service/testing/RecordingActivityWindow.h.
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
#include "platform/ui/DesignScale.h"
#include "platform/ui/Forward.h"
#include "platform/ui/View.h"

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
std::optional<ActivityWindowClass> activityWindowClassFor(const std::string& type,
                                                          platform::DesignOrientation orientation);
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

// What makes each type's windows (both orientations).
struct ActivityWindowMakers {
  ActivityWindowMaker gifts;     // "1"
  ActivityWindowMaker mall;      // "2"
  ActivityWindowMaker discount;  // "3"
};

// Installs the makers `makers` sets; the types it leaves empty keep the
// maker installed before.
void installActivityWindows(ActivityWindowMakers makers);
std::shared_ptr<ActivityWindow> makeActivityWindow(ActivityWindowClass windowClass);

// The windows of `classes` among the window's subviews and among the
// subviews of its root view controller's view, in that order.
std::vector<std::shared_ptr<ActivityWindow>> openActivityWindows(
    const platform::Window& window, const std::vector<ActivityWindowClass>& classes);

}  // namespace gamesdk

#endif  // GAMESDK_SERVICE_ACTIVITYWINDOWS_H_
