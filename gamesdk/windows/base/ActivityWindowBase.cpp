/*
 * Gives activity windows their shared life cycle: scaling, placement on the host, observers, order
 * hand-over and closing. presentOnHost lays out and attaches the cover and the window,
 * observeWhileShown then registers the callbacks and posts the open notice, and removeFromHost
 * ends both. The closed_ flag ties these together, since the observer callbacks check it before
 * they act. Handlers that may outlast the window hold it weakly.
 */
#include "gamesdk/windows/base/ActivityWindowBase.h"

#include <algorithm>
#include <nlohmann/json.hpp>
#include <utility>

#include "gamesdk/common/HostWindow.h"
#include "gamesdk/common/RequestConventions.h"
#include "gamesdk/common/ZRPropsSDK.h"
#include "gamesdk/common/ZRPropsSDKDelegate.h"
#include "gamesdk/service/PropsNotifications.h"
#include "gamesdk/service/ZRJHTool.h"
#include "gamesdk/service/countdown/ZRJHCountdown.h"
#include "platform/dispatch/MainQueue.h"
#include "platform/dispatch/WeakBind.h"
#include "platform/foundation/ApplicationNotifications.h"
#include "platform/foundation/NotificationCenter.h"
#include "platform/foundation/TypedNotification.h"
#include "platform/log/Log.h"
#include "platform/ui/BlurEffectView.h"
#include "platform/ui/Button.h"
#include "platform/ui/DesignScale.h"
#include "platform/ui/Font.h"
#include "platform/ui/Label.h"
#include "platform/ui/PopupLayout.h"
#include "platform/ui/ViewController.h"
#include "platform/ui/Window.h"
#include "platform/values/Json.h"

namespace gamesdk {
namespace {

// Where a window and its cover go: the host's root view when it has one.
std::shared_ptr<platform::View> windowParentOf(const std::shared_ptr<platform::Window>& host) {
  // Follows the same order as the recording window: the root view if there is one, otherwise the
  // host window itself.
  if (auto controller = host->rootViewController())
    if (const auto& root = controller->view()) return root;
  return host;
}

bool isKeptCountdownKey(const std::string& key) {
  return std::any_of(std::begin(kKeptCountdownKeys), std::end(kKeptCountdownKeys),
                     [&key](const char* kept) { return key == kept; });
}

}  // namespace

std::string windowOrderText(const ZRJSuperRoleModel& role, const WindowOrder& order) {
  // Account, service and role values come from `role`, the goods and order values from `order`;
  // orderId goes out under the key game_order_sn.
  platform::Json object = platform::Json::object();
  object["super_user_id"] = role.super_user_id;
  object["good_id"] = order.goodId;
  object["good_name"] = order.goodName;
  object["game_order_sn"] = order.orderId;
  object["money"] = order.money;
  object["service_id"] = role.service_id;
  object["service_name"] = role.service_name;
  object["role_id"] = role.role_id;
  object["role_name"] = role.role_name;
  object["remark"] = order.remark;
  return object.dump(2);
}

ActivityWindowBase::ActivityWindowBase(ActivityWindowClass windowClass)
    : ActivityWindow(windowClass) {}

ActivityWindowBase::~ActivityWindowBase() = default;

// The scale depends on the window's own orientation, so the same number of units can give
// different points in a landscape and a portrait window.
double ActivityWindowBase::d(double units) const {
  return platform::designScale(orientation(), units);
}

platform::Rect ActivityWindowBase::d(double x, double y, double width, double height) const {
  return {d(x), d(y), d(width), d(height)};
}

platform::Rect ActivityWindowBase::windowBox() const {
  return landscape() ? platform::windowBoxForLandscape() : platform::windowBoxForPortrait();
}

// Built on first use and then reused. The blur is added first because presentOnHost sizes the
// cover's front subview as the blur; a subview put before it would get that frame instead.
const std::shared_ptr<platform::Button>& ActivityWindowBase::coverView() {
  if (!coverView_) {
    coverView_ = std::make_shared<platform::Button>();
    coverView_->setBackgroundColor(platform::Color::black().withAlpha(0.5));
    auto blur = std::make_shared<platform::BlurEffectView>(platform::BlurEffectStyle::Dark);
    blur->setAlpha(0.4);
    blur->setAutoresizingMask(platform::AutoresizingMask::FlexibleWidth |
                              platform::AutoresizingMask::FlexibleHeight);
    coverView_->addSubview(blur);
  }
  return coverView_;
}

const std::shared_ptr<platform::Label>& ActivityWindowBase::sdkVersion() {
  if (!sdkVersion_) {
    sdkVersion_ = std::make_shared<platform::Label>();
    sdkVersion_->setFont(platform::Font::named("FZCuYuan-M03S", d(12)));
    sdkVersion_->setTextColor(platform::Color::white());
    sdkVersion_->setText("V" + std::string(kSdkVersion));
    // The side matches the corner presentOnHost picks: bottom left in landscape, bottom right in
    // portrait.
    sdkVersion_->setTextAlignment(landscape() ? platform::TextAlignment::Left
                                              : platform::TextAlignment::Right);
  }
  return sdkVersion_;
}

void ActivityWindowBase::removeTimeKeyWith(const std::string& prefix) {
  auto& registry = ZRJHCountdown::shareInstance();
  for (const auto& key : registry.timerDictionary()) {
    // Tested before the prefix, so neither an empty prefix nor one such as "luck" cancels
    // "luck_time".
    if (isKeptCountdownKey(key)) continue;
    // rfind with position 0 can match only at the start of the key, so a prefix found further in
    // does not count.
    if (prefix.empty() || key.rfind(prefix, 0) == 0) registry.cancelTimer(key);
  }
}

void ActivityWindowBase::popNextLater() {
  using namespace std::chrono_literals;
  // The lambda captures nothing, so the request still goes out if the window that asked for it is
  // gone by then.
  platform::mainQueue()->after(1s, [] { ZRJHTool::sharedInstance().popLogic(); });
}

void ActivityWindowBase::handOrderToHost(std::shared_ptr<const ZRJSuperRoleModel> role,
                                         WindowOrder order) {
  // The delegate is looked up when this runs, not when the order was made, so a hop to the main
  // queue uses the delegate set at that later time. A null role drops the order.
  auto handOver = [role = std::move(role), order = std::move(order)](ActivityWindowBase&) {
    if (!role) return;
    auto delegate = ZRPropsSDK::sharedInstance().delegate();
    if (!delegate) return;
    delegate->props_order(windowOrderText(*role, order));
  };
  // The window is read on the main queue only: another queue hops there and
  // holds the window weakly, so it never drops the last reference.
  if (platform::isMainThread()) {
    // Runs before handOrderToHost returns, so on the main thread the host's props_order has
    // finished when the caller goes on.
    handOver(*this);
    return;
  }
  platform::postWeak(platform::mainQueue(), this, std::move(handOver));
}

// Only attaches the views; the open notice is posted by observeWhileShown. On false nothing has
// been built or attached, and shown_ is unchanged.
bool ActivityWindowBase::presentOnHost() {
  auto host = hostWindow();
  if (!host) {
    platform::log::error("{}: no window to show on", activityWindowClassName(windowClass()));
    return false;
  }
  auto cover = coverView();
  cover->setFrame(host->bounds());
  // The blur's flexible mask only follows later size changes of the cover, so its first frame has
  // to be set here.
  if (!cover->subviews().empty()) cover->subviews().front()->setFrame(cover->bounds());
  const platform::Rect box = windowBox();
  setFrame(box);
  auto label = sdkVersion();
  // Both frames sit on the box's bottom edge. In portrait, starting d(70) from the right with a
  // width of d(60) leaves a margin of d(10), the same as on the left in landscape.
  label->setFrame(landscape()
                      ? platform::Rect{d(10), box.height() - d(15), d(60), d(15)}
                      : platform::Rect{box.width() - d(70), box.height() - d(15), d(60), d(15)});
  addSubview(label);
  auto parent = windowParentOf(host);
  // The cover goes in before the window so that it lies beneath it and dims only what is behind.
  parent->addSubview(cover);
  parent->addSubview(shared_from_this());
  parent->bringSubviewToFront(shared_from_this());
  shown_ = true;
  return true;
}

// Each call adds two more observers to those already kept, so calling it twice without
// stopObserving between would run the callbacks twice per notice.
void ActivityWindowBase::observeWhileShown(std::function<void()> paySuccess,
                                           std::function<void()> becameActive) {
  auto& center = platform::NotificationCenter::defaultCenter();
  observers_.push_back(center.addObserverForName(
      platform::UIApplicationDidBecomeActiveNotification,
      platform::bindWeak(this,
                         [becameActive](ActivityWindowBase& self, const platform::Notification&) {
                           // closed_ is checked as well as the weak reference, because a closed
                           // window stays alive at least until its removal on a later turn.
                           if (!self.closed_ && becameActive) becameActive();
                         })));
  platform::postNotice(center, PropsOpenStateNotice{true});
  observers_.push_back(platform::observeNotice<PropsPaySuccessNotice>(
      center, platform::bindWeak(
                  this, [paySuccess](ActivityWindowBase& self, const PropsPaySuccessNotice&) {
                    if (!self.closed_ && paySuccess) paySuccess();
                  })));
}

void ActivityWindowBase::stopObserving() {
  // Dropping the handles is what ends the observation, so they must be kept in observers_ for as
  // long as the window should react.
  observers_.clear();
}

void ActivityWindowBase::removeFromHost(bool postClosed, std::function<void()> didRemove) {
  // Set at once, ahead of the delayed removal, so callbacks in between are ignored. presentOnHost
  // does not reset it, so a window shown again after closing would not react to its observers.
  closed_ = true;
  stopObserving();
  auto self = shared_from_this();
  platform::popup::removeOnLaterTurn(
      {coverView(), self}, [postClosed, didRemove = std::move(didRemove)] {
        // The closed notice goes out before didRemove, so observers have heard of the close when
        // the follow-up runs.
        if (postClosed)
          platform::postNotice(platform::NotificationCenter::defaultCenter(),
                               PropsOpenStateNotice{false});
        if (didRemove) didRemove();
      });
}

std::vector<std::shared_ptr<ActivityWindow>> openWindowsOfClass(ActivityWindowClass windowClass) {
  auto host = hostWindow();
  if (!host) return {};
  return openActivityWindows(*host, {windowClass});
}

}  // namespace gamesdk
