/*
 * Turns the host's calls into socket, boot-index, window and crash-report work. A role report
 * stores the role that later menu requests, windows and crash forms read. Opening a menu runs from
 * a window type through a boot-index request to showMenus, which fills, wires and shows the
 * window; a reply with no menus for the type ends in the no-set pop-up. Each shortcut type has a
 * flag, cleared by a timer, a failed request or the window's closing. Logout raises the login
 * count, so that late replies can be told apart. Only the role is locked, since crash handling may
 * read it from another thread.
 */
#include "gamesdk/service/PropsService.h"

#include <nlohmann/json.hpp>
#include <utility>

#include "gamesdk/common/HostWindow.h"
#include "gamesdk/common/SignedForm.h"
#include "gamesdk/common/ZRPropsSDK.h"
#include "gamesdk/common/ZRPropsSDKDelegate.h"
#include "gamesdk/service/ActivityWindows.h"
#include "gamesdk/service/MenuWindowType.h"
#include "gamesdk/service/PopQueueStore.h"
#include "gamesdk/service/PropsNotifications.h"
#include "gamesdk/service/PushSocket.h"
#include "gamesdk/service/ZRJHNoSetPopView.h"
#include "gamesdk/service/ZRJHTool.h"
#include "gamesdk/service/countdown/ZRJHCountdown.h"
#include "gamesdk/service/helpers/ZRJHDataFormat.h"
#include "gamesdk/service/progress/ZRJHProgressView.h"
#include "gamesdk/service/records/ZRJHPropsModel.h"
#include "platform/dispatch/MainQueue.h"
#include "platform/dispatch/WeakBind.h"
#include "platform/foundation/Notification.h"
#include "platform/foundation/NotificationCenter.h"
#include "platform/foundation/TypedNotification.h"
#include "platform/foundation/UserDefaults.h"
#include "platform/log/Log.h"
#include "platform/log/RedactSecrets.h"
#include "platform/ui/PopupLayout.h"
#include "platform/ui/Window.h"
#include "platform/values/RecordMapper.h"
#include "platform/values/TextNumbers.h"

namespace gamesdk {
namespace {

using platform::Json;

// Handed to the delegate when a gifts window closes with close type 1.
constexpr const char* kRechargeText = "openChargeView";

}  // namespace

// The service has to live in a shared pointer: shared_from_this at launch throws std::bad_weak_ptr
// without one, and the weak callbacks need one to lock.
std::shared_ptr<PropsService> PropsService::create() {
  return std::make_shared<PropsService>(Key{});
}

PropsService::PropsService(Key) {}

// ---- launch and role

void PropsService::props_initDatasWithDevicesInfo(const std::string& /*devicesInfo*/,
                                                  const std::string& /*platformId*/) {
  // The facade keeps the two values for the request headers.
  isStartTimer_ = false;
  isOpenGiftProps_ = false;
  isOpenHallProps_ = false;
  isOpenDiscountProps_ = false;
  writePopQueue({});
  // The guard gets a weak handler, so it does not keep the service alive. Handler and mask are set
  // before start, so a fault caught right after it finds both.
  auto& guard = ZRFaultGuard::shared();
  guard.setHandler(std::weak_ptr<FaultGuardHandler>(shared_from_this()));
  guard.setCategoryMask(kGuardedFaults);
  guard.start();
}

void PropsService::props_roleUpdateWithRoleModel(
    std::shared_ptr<const ZRJSuperRoleModel> roleModel) {
  // Done at the first role report only, and before the open call below, so that the socket's first
  // note finds its observers in place.
  if (!observesSocket_) {
    observesSocket_ = true;
    auto& center = platform::NotificationCenter::defaultCenter();
    // The socket posts on the main queue: its frames reach this service's
    // handlers there, at once (a frame's record is taken while its note is
    // posted, ZRJHWebSocketUtility::takeFrameRecord).
    socketOpenObserver_ = center.addObserverForName(
        kZRWebSocketDidOpenNote,
        platform::bindWeak(this, [](PropsService& self, const platform::Notification&) {
          self.pushSocketDidOpen();
        }));
    socketMessageObserver_ = center.addObserverForName(
        kZRWebSocketdidReceiveMessageNote,
        platform::bindWeak(this,
                           [](PropsService& self, const platform::Notification& notification) {
                             self.pushSocketDidReceiveMsg(notification.sharedUserInfo());
                           }));
  }
  // The role goes in before the open, because the client sends its frames for the last role set.
  // While a socket exists the open is ignored, and a further report only renews the role.
  pushSocket().setUserInfo(roleModel);
  pushSocket().openPushSocketWithURLString(pushSocketUrl());
  {
    // The block ends the lock before the calls below: roleModel() takes the same mutex, which is
    // not recursive, so a call back into it under the lock would hang.
    std::lock_guard lock(roleMutex_);
    roleModel_ = roleModel;
  }
  // The crashes of earlier runs go out once a role can sign for them, at
  // the first role report of a launch, each once whatever the answer.
  if (!storedCrashesReported_) {
    // This has to follow the storing of the role: crashForm gives nothing without one, and the
    // flag allows no second try.
    storedCrashesReported_ = true;
    ZRFaultGuard::shared().reportStoredFaults();
  }
  // The timers count as started once a "200" boot reply of this login has
  // started them; until then every role report asks for them again.
  const bool started = isStartTimer_;
  // A request made at generation 0 whose reply comes after a logout compares 0 with 1 and leaves
  // isStartTimer_ false, so the next login still asks for its timers.
  const auto login = loginGeneration_;
  ZRJHTool::sharedInstance().bootIndexWithRoleInfo(
      roleModel, started, true,
      platform::bindWeak(this,
                         [started, login](PropsService& self, const ZRJHTool::MenuLists&) {
                           if (!started && self.loginGeneration_ == login)
                             self.isStartTimer_ = true;
                         }),
      [] {});
}

std::shared_ptr<const ZRJSuperRoleModel> PropsService::roleModel() const {
  std::lock_guard lock(roleMutex_);
  return roleModel_;
}

void PropsService::sendWebSocketDataWithCommandId(const std::string& commandId,
                                                  const std::optional<std::string>& messageId) {
  pushSocket().sendWebSocketDataWithCommandId(commandId, messageId);
}

void PropsService::pushSocketDidOpen() {
  pushSocket().pushSocketDidOpen();
}

void PropsService::pushSocketDidReceiveMsg(std::shared_ptr<const Json> userInfo) {
  pushSocket().pushSocketDidReceiveMsg(std::move(userInfo));
}

// ---- windows

std::int64_t PropsService::startIndexFor(const std::string& type, std::int64_t menuId,
                                         const std::vector<ZRJHMenuItem>& menus) {
  if (menuId == 0) return 0;
  std::int64_t index = 0;
  // There is no break, so the last match wins. With ids 21, 9, 22 and menu 21, type "1" matches
  // positions 0 and 1 and gives 1, while type "3" matches only position 0.
  for (size_t i = 0; i < menus.size(); ++i) {
    const auto listed = platform::integerValue(menus[i].menu_id);
    if (listed == menuId || (type == "1" && menuId == 21 && listed == 9))
      index = static_cast<std::int64_t>(i);
  }
  return index;
}

std::int64_t PropsService::questionnaireSubIndex(platform::DesignOrientation orientation) {
  if (orientation == platform::DesignOrientation::Portrait) return 1;
  const auto stored =
      platform::UserDefaults::standardUserDefaults().arrayForKey(ZRJHTool::kExtraMenuArrayKey);
  // In landscape a missing list, or a value that is not an array, counts as no entry "211".
  // Entries that are not objects are passed over before they are read as records.
  if (!stored || !stored->is_array()) return 0;
  for (const auto& entry : *stored)
    if (entry.is_object() && platform::recordFrom<List>(entry).ID == "211") return 1;
  return 0;
}

// Null for a type without a shortcut. getShowMenuDatasWithType takes any type and has to test the
// result; openShortcut need not, as its callers pass only "1", "2" and "3".
bool* PropsService::guardOf(const std::string& type) {
  if (type == "1") return &isOpenGiftProps_;
  if (type == "2") return &isOpenHallProps_;
  if (type == "3") return &isOpenDiscountProps_;
  return nullptr;
}

// The flag is set before the request, because a request refused for an incomplete role clears it
// before returning. Set afterwards, it would block the shortcut until the timer ran.
void PropsService::openShortcut(const std::string& type) {
  bool* guard = guardOf(type);
  if (*guard) return;
  *guard = true;
  getShowMenuDatasWithType(type, 0, {});
  // Ends the guard even when no reply comes or no window opens, so a shortcut cannot stay blocked.
  // A failed request or the window's closing may clear the flag sooner.
  platform::mainQueue()->after(
      std::chrono::duration_cast<platform::Duration>(
          std::chrono::duration<double>(kShortcutGuardSeconds)),
      platform::bindWeak(this, [type](PropsService& self) { *self.guardOf(type) = false; }));
}

void PropsService::props_openPropsShop() {
  openShortcut("1");
}
void PropsService::props_openResourceStore() {
  openShortcut("2");
}
void PropsService::props_openSuperDiscount() {
  openShortcut("3");
}

void PropsService::openMenuid(std::int64_t menuId) {
  getShowMenuDatasWithType(windowTypeForMenu(menuId), menuId, {});
}

void PropsService::getShowMenuDatasWithType(const std::string& type, std::int64_t menuId,
                                            std::function<void(bool opened)> opened) {
  // Lets the paths below answer without testing for an empty callback. It captures nothing of the
  // service, so the caller gets its answer even when the service is gone.
  auto done = [opened](bool didOpen) {
    if (opened) opened(didOpen);
  };
  const auto role = roleModel();
  // Refused before the progress view shows and before anything is requested; the caller hears
  // false within this call.
  if (detect_.zr_detectContainsEmptyString(role.get())) {
    if (bool* guard = guardOf(type)) *guard = false;
    done(false);
    return;
  }
  ZRJHProgressView::show();
  const auto weak = weak_from_this();
  ZRJHTool::sharedInstance().bootIndexWithRoleInfo(
      role, false, false,
      [weak, type, menuId, done](const ZRJHTool::MenuLists& lists) {
        // Dismissed before the service is looked up, so the progress view goes away even if the
        // service ended while the request ran.
        ZRJHProgressView::dissmiss();
        auto self = weak.lock();
        if (!self) return done(false);
        const auto found = lists.find(type);
        // A type absent from the reply and a type with an empty list are treated alike: the no-set
        // pop-up shows, and the caller hears false because no activity window opened.
        if (found == lists.end() || found->second.empty()) {
          self->showNoSetPopView();
          return done(false);
        }
        self->showMenus(type, menuId, found->second);
        done(true);
      },
      [weak, type, done] {
        ZRJHProgressView::dissmiss();
        if (auto self = weak.lock())
          if (bool* guard = self->guardOf(type)) *guard = false;
        done(false);
      },
      [done] { done(false); });
}

void PropsService::showNoSetPopView() {
  auto window = hostWindow();
  if (!window) {
    platform::log::error("no window for the no-set pop-up");
    return;
  }
  // Walks a copy of the subviews, since dismissing a pop-up may change the window's own list
  // during the loop. Earlier no-set pop-ups go first, so repeated requests do not stack them.
  for (const auto& view : std::vector<std::shared_ptr<platform::View>>(window->subviews()))
    if (auto earlier = std::dynamic_pointer_cast<ZRJHNoSetPopView>(view)) earlier->dissmiss();
  ZRJHNoSetPopView::create()->show();
}

void PropsService::showMenus(const std::string& type, std::int64_t menuId,
                             const std::vector<ZRJHMenuItem>& menus) {
  // Read once, so the window class and the questionnaire sub-index below are chosen for the same
  // orientation.
  const auto orientation = platform::popup::orientation();
  const auto windowClass = activityWindowClassFor(type, orientation);
  if (!windowClass) {
    platform::log::error("no activity window of type {}", type);
    return;
  }
  auto window = makeActivityWindow(*windowClass);
  // Role, menus and close handlers are all set before showWithIndex, so the window has its data
  // when it appears and a close at any later moment finds its handler.
  window->setUserInfo(roleModel());
  if (type == "2") {
    window->setMenuHallInfo(menus);
  } else {
    window->setMenuGiftsInfo(menus);
  }
  // Each class gets the close handler that clears the flag of its own type. A new class needs a
  // case here, or its flag would wait for the shortcut timer.
  switch (*windowClass) {
    case ActivityWindowClass::ZRJHPropsGiftsView:
    case ActivityWindowClass::ZRJHPorPropsGiftsView:
      window->setPropsCloseBlock(
          platform::bindWeak(this, [](PropsService& self, std::int64_t closeType) {
            if (closeType == 1)
              if (auto delegate = ZRPropsSDK::sharedInstance().delegate())
                delegate->props_rechargeCallBack(kRechargeText);
            self.isOpenGiftProps_ = false;
          }));
      break;
    case ActivityWindowClass::ZRJHPropsMallView:
    case ActivityWindowClass::ZRPorPropsMallView:
      window->setCloseBlock(
          platform::bindWeak(this, [](PropsService& self) { self.isOpenHallProps_ = false; }));
      break;
    case ActivityWindowClass::ZRJHPropsDiscountView:
      window->setCloseBlock(
          platform::bindWeak(this, [](PropsService& self) { self.isOpenDiscountProps_ = false; }));
      break;
    // Unlike the other discount class, this one reports a close type. It is ignored: any close
    // just clears the flag.
    case ActivityWindowClass::ZRPorPropsDiscountView:
      window->setPropsCloseBlock(platform::bindWeak(
          this, [](PropsService& self, std::int64_t) { self.isOpenDiscountProps_ = false; }));
      break;
  }
  const auto index = startIndexFor(type, menuId, menus);
  // The same pair for which startIndexFor also accepts menu 9; only here is a sub-index passed
  // along.
  if (type == "1" && menuId == 21) {
    window->showWithIndex(index, questionnaireSubIndex(orientation));
  } else {
    window->showWithIndex(index);
  }
}

// ---- logout, orders, socket

void PropsService::props_closeSocket() {
  pushSocket().closePushSocket();
}

void PropsService::removeTimeKey() {
  auto& countdown = ZRJHCountdown::shareInstance();
  for (const auto& key : countdown.timerDictionary()) countdown.cancelTimer(key);
}

void PropsService::removeZrSubviews() {
  auto window = hostWindow();
  if (!window) return;
  // Covers every known class, whichever type or orientation a window was opened for. A class left
  // out of kAllActivityWindowClasses would stay on screen after logout.
  const std::vector<ActivityWindowClass> every(std::begin(kAllActivityWindowClasses),
                                               std::end(kAllActivityWindowClasses));
  for (const auto& activityWindow : openActivityWindows(*window, every)) activityWindow->dissmiss();
}

// The notice goes last, so its observers find the socket told to close and the pop-up queue
// already empty. The stored role stays, so a crash after logout can still be reported under it.
void PropsService::props_logout() {
  isStartTimer_ = false;
  ++loginGeneration_;
  removeTimeKey();
  removeZrSubviews();
  pushSocket().closePushSocket();
  writePopQueue({});
  platform::postNotice(platform::NotificationCenter::defaultCenter(), PropsLogoutNotice{true});
}

void PropsService::postOrderNotification() {
  platform::postNotice(platform::NotificationCenter::defaultCenter(), PropsPaySuccessNotice{});
}

// ---- crash report

void PropsService::handleCrashException(const std::string& description, std::int64_t category,
                                        const Json& /*extraInfo*/) {
  if (auto form = crashForm(description, category)) ZRJHTool::zrjh_crashIndexWithDic(*form);
}

// Takes the same path as a live fault, so the form names the channel of the role known now.
void PropsService::handleStoredCrash(const std::string& description, std::int64_t category) {
  if (auto form = crashForm(description, category)) ZRJHTool::zrjh_crashIndexWithDic(*form);
}

// Works off the main queue, as the role is read through the lock. A blank game or channel id, or a
// missing signing key, means no form and so no report.
std::optional<Json> PropsService::crashForm(const std::string& description, std::int64_t category) {
  const auto role = roleModel();
  const std::string gameId = ZRJHDataFormat::ZRJHGetGameID();
  const std::string channelId = role ? role->platform_id : std::string();
  if (ZRJHDataFormat::isBlankString(gameId) || ZRJHDataFormat::isBlankString(channelId))
    return std::nullopt;
  const auto key = signingKeyFor(SigningServer::Operations);
  if (!key.has_value()) {
    platform::log::error("crash report not sent: {}", key.error().message);
    return std::nullopt;
  }
  // Version and time are read once, because both stand in the form and in the signed text. A
  // second reading of the clock could differ and break the signature.
  const std::string osVersion = ZRJHDataFormat::getDeviceSystemVersion();
  const std::string time = ZRJHDataFormat::getNowTimeTimestamp();
  Json form = Json::object();
  form["osType"] = "2";
  form["osVersion"] = osVersion;
  form["cpu"] = ZRJHDataFormat::deviceCPUType();
  form["deviceName"] = ZRJHDataFormat::getCurrentDeviceModel();
  form["time"] = time;
  form["channelId"] = channelId;
  form["gameId"] = gameId;
  // Whatever the fault's text held, no secret leaves in a report.
  form["crashLog"] = platform::redactSecrets(description);
  form["HardwareInformation"] = ZRJHDataFormat::deviceIsJailbreak();
  // The category is shifted by 200 and sent as text: category 8 goes out as "208".
  form["crashType"] = std::to_string(category + 200);
  // The parts are joined without separators, in this order, with the key last. Game "5", channel
  // "7", time "100" and version "17.0" give "25710017.0" and then the key. The leading "2" repeats
  // osType, so the two change together.
  form["sign"] =
      ZRJHDataFormat::ZRJHMD5WithNSString("2" + gameId + channelId + time + osVersion + *key);
  return form;
}

}  // namespace gamesdk
