/*
 * Picks a window class from a type and an orientation, builds the window through a maker kept in a
 * context slot, and finds the windows on screen. Makers are stored per type, so both orientations
 * of a type share one. makeActivityWindow falls back to an inert window, so its callers need no
 * null check. Open windows are found by walking the views, which leaves no separate list to keep
 * in step.
 */
#include "gamesdk/service/ActivityWindows.h"

#include <algorithm>
#include <utility>

#include "gamesdk/common/UnfilledSeam.h"
#include "platform/foundation/ContextSlot.h"
#include "platform/ui/ViewController.h"
#include "platform/ui/Window.h"

namespace gamesdk {
namespace {

// Serves only as a template argument, so it needs no definition.
struct WindowMakersTag;
using InstalledMakers = platform::ContextSlot<ActivityWindowMakers, WindowMakersTag>;

// What a type without a maker gets once the fault is reported: a window that
// shows nothing and drops its callbacks.
class UnfilledActivityWindow final : public ActivityWindow {
 public:
  using ActivityWindow::ActivityWindow;
  void setUserInfo(std::shared_ptr<const ZRJSuperRoleModel>) override {}
  void setMenuGiftsInfo(std::vector<ZRJHMenuItem>) override {}
  void setMenuHallInfo(std::vector<ZRJHMenuItem>) override {}
  void setPropsCloseBlock(PropsCloseBlock) override {}
  void setCloseBlock(CloseBlock) override {}
  void showWithIndex(std::int64_t) override {}
  void showWithIndex(std::int64_t, std::int64_t) override {}
  void dissmiss() override {}
};

// The result refers into `makers`, so the caller must keep that object alive while using it.
const ActivityWindowMaker& makerOfType(const ActivityWindowMakers& makers,
                                       ActivityWindowClass windowClass) {
  switch (windowClass) {
    case ActivityWindowClass::ZRJHPropsGiftsView:
    case ActivityWindowClass::ZRJHPorPropsGiftsView: return makers.gifts;
    case ActivityWindowClass::ZRJHPropsMallView:
    case ActivityWindowClass::ZRPorPropsMallView: return makers.mall;
    case ActivityWindowClass::ZRJHPropsDiscountView:
    // The discount classes leave the switch for the final return, which also gives the function a
    // result for a value outside the enum.
    case ActivityWindowClass::ZRPorPropsDiscountView: break;
  }
  return makers.discount;
}

void appendWindowsOf(const platform::View& parent, const std::vector<ActivityWindowClass>& classes,
                     std::vector<std::shared_ptr<ActivityWindow>>& found) {
  for (const auto& view : parent.subviews()) {
    // The cast gives null for other kinds of view, which are skipped. Only direct subviews are
    // looked at, so a window nested deeper is not found.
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
  // Reached only by a value outside the enum; without a default case the compiler can warn when a
  // new class has no name here.
  return "";
}

std::optional<ActivityWindowClass> activityWindowClassFor(const std::string& type,
                                                          platform::DesignOrientation orientation) {
  const auto onCanvas = [orientation](ActivityWindowClass landscape, ActivityWindowClass portrait) {
    // Any orientation other than Landscape gets the portrait class.
    return orientation == platform::DesignOrientation::Landscape ? landscape : portrait;
  };
  // Types are compared as text, so "01" or an empty string matches none and ends at nullopt.
  if (type == "1")
    return onCanvas(ActivityWindowClass::ZRJHPropsGiftsView,
                    ActivityWindowClass::ZRJHPorPropsGiftsView);
  if (type == "2")
    return onCanvas(ActivityWindowClass::ZRJHPropsMallView,
                    ActivityWindowClass::ZRPorPropsMallView);
  if (type == "3")
    return onCanvas(ActivityWindowClass::ZRJHPropsDiscountView,
                    ActivityWindowClass::ZRPorPropsDiscountView);
  return std::nullopt;
}

bool isLandscapeWindowClass(ActivityWindowClass windowClass) {
  // A class added to the enum counts as portrait until it is listed here.
  return windowClass == ActivityWindowClass::ZRJHPropsGiftsView ||
         windowClass == ActivityWindowClass::ZRJHPropsMallView ||
         windowClass == ActivityWindowClass::ZRJHPropsDiscountView;
}

// The discount type differs by orientation, so type "3" alone cannot tell which close callback to
// set; the class must be asked.
bool closesWithType(ActivityWindowClass windowClass) {
  return windowClass == ActivityWindowClass::ZRJHPropsGiftsView ||
         windowClass == ActivityWindowClass::ZRJHPorPropsGiftsView ||
         windowClass == ActivityWindowClass::ZRPorPropsDiscountView;
}

ActivityWindow::ActivityWindow(ActivityWindowClass windowClass)
    : View(platform::Rect::zero()), windowClass_(windowClass) {}

void installActivityWindows(ActivityWindowMakers makers) {
  // Starts from the current set and replaces only the makers given, so separate installs add up:
  // gifts first and mall second leaves both in place.
  auto installed = InstalledMakers::get();
  if (makers.gifts) installed.gifts = std::move(makers.gifts);
  if (makers.mall) installed.mall = std::move(makers.mall);
  if (makers.discount) installed.discount = std::move(makers.discount);
  InstalledMakers::set(std::move(installed));
}

std::shared_ptr<ActivityWindow> makeActivityWindow(ActivityWindowClass windowClass) {
  // A local copy, so the maker being run stays alive even if it installs other makers meanwhile.
  const auto makers = InstalledMakers::get();
  // Both a missing maker and a maker that returns null fall through to the report and the inert
  // window.
  if (const auto& maker = makerOfType(makers, windowClass))
    if (auto window = maker(windowClass)) return window;
  reportUnfilledSeam("activity windows", std::string("makeActivityWindow(") +
                                             activityWindowClassName(windowClass) + ")");
  return std::make_shared<UnfilledActivityWindow>(windowClass);
}

std::vector<std::shared_ptr<ActivityWindow>> openActivityWindows(
    const platform::Window& window, const std::vector<ActivityWindowClass>& classes) {
  std::vector<std::shared_ptr<ActivityWindow>> found;
  appendWindowsOf(window, classes, found);
  // A window without a root controller, or a controller without a view, just adds nothing more to
  // the result.
  if (auto controller = window.rootViewController())
    if (const auto& root = controller->view()) appendWindowsOf(*root, classes, found);
  return found;
}

}  // namespace gamesdk
