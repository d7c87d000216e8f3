/*
 * Connects the host game, the channel adapter, the props SDK and the SDK server, and holds the
 * player's state between them. A login runs from the consent check through the channel to the
 * server's login form and back to the host; a successful role report then fills roleModel_,
 * without which no order is placed. Payment results come back from the cashier or the channel and
 * reach the host through the delegate. Network replies arrive on the session queue and are posted
 * to the main queue before they touch this state. Callbacks bound to the entity hold it weakly, so
 * they do not keep it alive.
 */
#include "gamesdk/core/JHLCoreEntity.h"

#include <chrono>
#include <cmath>
#include <mutex>
#include <nlohmann/json.hpp>
#include <utility>

#include "gamesdk/common/HudPresenter.h"
#include "gamesdk/common/RequestParameters.h"
#include "gamesdk/common/ServerAddress.h"
#include "gamesdk/common/ZRPropsSDK.h"
#include "gamesdk/core/CoreAgeBadge.h"
#include "gamesdk/core/CoreBirthday.h"
#include "gamesdk/core/CoreGameList.h"
#include "gamesdk/core/CoreInitRegistration.h"
#include "gamesdk/core/CoreLoginRefusalAlert.h"
#include "gamesdk/core/CorePopups.h"
#include "gamesdk/core/CoreProcessExit.h"
#include "gamesdk/core/CoreReplyReading.h"
#include "gamesdk/core/CoreRequestForms.h"
#include "gamesdk/core/CoreTestPayWindow.h"
#include "gamesdk/core/JHLCoreEntityDelegate.h"
#include "gamesdk/core/SZRJHNetworkManager.h"
#include "gamesdk/core/SZRJHTool.h"
#include "gamesdk/core/ZRJHChannelOrderInfo.h"
#include "gamesdk/core/ZRJHChannelRoleInfo.h"
#include "gamesdk/core/ZRJHDaxDataFormat.h"
#include "gamesdk/core/ZRJHUUID.h"
#include "gamesdk/core/libZRJHLightChannel.h"
#include "platform/dispatch/MainQueue.h"
#include "platform/dispatch/WeakBind.h"
#include "platform/foundation/ApplicationContext.h"
#include "platform/foundation/Bundle.h"
#include "platform/foundation/Settings.h"
#include "platform/foundation/SettingsKeys.h"
#include "platform/foundation/URLOpener.h"
#include "platform/foundation/UserDefaults.h"
#include "platform/log/Log.h"
#include "platform/net/PercentEncoding.h"
#include "platform/values/JsonAccess.h"
#include "platform/values/JsonText.h"
#include "platform/values/TextNumbers.h"
#include "platform/values/TextOf.h"

namespace gamesdk {
namespace {

using namespace std::chrono_literals;

// A launch delay beyond this is a bad setting, not a wish.
constexpr double kLongestLaunchDelaySeconds = 30;
constexpr const char* kConsentDefaultsKey = "kZRJHServiceShow";

std::shared_ptr<libZRJHLightChannel> adapter() {
  return libZRJHLightChannel::sharedInstance();
}
ZRPropsSDK& props() {
  return ZRPropsSDK::sharedInstance();
}

// Characters, not bytes: a token's length rule counts what the player's
// platform would count.
std::size_t characterCount(const std::string& text) {
  std::size_t count = 0;
  // UTF-8 continuation bytes have the form 10xxxxxx and are skipped, so a character counts once
  // however many bytes it takes. "é" is C3 A9: C3 & C0 is C0 and counts, A9 & C0 is 80 and does
  // not, which gives 1.
  for (const unsigned char byte : text)
    if ((byte & 0xC0) != 0x80) ++count;
  return count;
}

platform::Json payResult(const std::string& orderId, const std::string& cpOrder) {
  return platform::Json{{"order_id", orderId}, {"cpOrder", cpOrder}};
}

// The maker's agreement page of one kind ("privacy" or "user").
// The site's address comes whole (scheme included) from the settings; an
// address written without a scheme is taken as https.
std::string agreementPageUrl(const std::string& gameId, const std::string& platformId,
                             const char* type) {
  std::string base = platform::Settings::shared()
                         .string(platform::settings_keys::AgreementSiteBaseURL)
                         .value_or("");
  if (base.empty()) {
    platform::log::warn("core: no agreement site address is set; the page is not opened");
    return {};
  }
  if (platform::URLOpener::schemeOf(base).empty()) base = "https://" + base;
  // The ids are encoded one by one so that a character such as & inside a value cannot start
  // another parameter; type is one of two fixed words and goes in as it is.
  const std::string path = "/gamePrivacy/index.html?gameId=" + platform::encodeQueryValue(gameId) +
                           "&platformId=" + platform::encodeQueryValue(platformId) +
                           "&type=" + type;
  return encodeUrlText(joinUrl(base, path));
}

}  // namespace

const char* const JHLCoreEntity::kConsentText =
    "感谢您信任并选择本游戏。\n我们非常重视您的个人信息和隐私保护。为了更好地保障您的个人权益，在使"
    "用我们的服务前，"
    "请务必审慎阅读充分理解《用户服务协议》和《用户隐私政策》的各条款。\n如您已详细阅读并接受全部条"
    "款，"
    "请点击“同意”开始使用我们的服务。";

std::shared_ptr<JHLCoreEntity> JHLCoreEntity::sharedInstance() {
  return platform::ApplicationContext::current().sharedService<JHLCoreEntity>();
}

JHLCoreEntity::JHLCoreEntity() : ageBadge_(std::make_shared<CoreAgeBadge>()) {}
JHLCoreEntity::~JHLCoreEntity() = default;

platform::Json JHLCoreEntity::rolesurperdic() const {
  return rolesurperdic_ ? *rolesurperdic_ : platform::Json();
}
platform::Json JHLCoreEntity::loginResponse() const {
  return loginResponse_ ? *loginResponse_ : platform::Json();
}
int JHLCoreEntity::initAttempts() const {
  return registration_ ? registration_->attempts() : 0;
}

// ---- Listeners --------------------------------------------------------------------------

void JHLCoreEntity::zrjh_setStartLoginListener(std::weak_ptr<JHLCoreEntityDelegate> listener) {
  // The listener is held weakly, so the host has to keep it alive. The entity registers itself
  // with the adapter and the props SDK here as well, and weak_from_this gives a usable pointer
  // only when the entity has a shared owner, as it does when it comes from sharedInstance.
  delegate_ = std::move(listener);
  adapter()->setDelegate(weak_from_this());
  props().setDelegate(weak_from_this());
}

// ---- Launch ---------------------------------------------------------------------------------

bool JHLCoreEntity::didFinishLaunching(platform::Application& application,
                                       const platform::LaunchOptions& options) {
  // Read first, because the props SDK, the registration and later the consent, login and order
  // steps use this stored copy.
  platform_id_ = adapter()->platformId();
  props().props_initDatasWithDevicesInfo(ZRJHUUID::uuidForDevice(), platform_id_);

  isStartTimer_ = false;
  for (auto* guard :
       {&loginGuard_, &roleGuard_, &payGuard_, &giftGuard_, &hallGuard_, &discountGuard_})
    guard->release();

  // The delay is a text from the game list. "2.5" waits 2.5 s, "45" is cut to 30 s, and zero, a
  // negative number, infinity or NaN does not wait at all.
  const double delay = platform::doubleValue(CoreGameList::text("time_delay_sp"));
  if (std::isfinite(delay) && delay > 0) {
    if (delay > kLongestLaunchDelaySeconds)
      platform::log::warn("core: launch delay {} s is out of range, waiting {} s", delay,
                          kLongestLaunchDelaySeconds);
    // The wait blocks the main thread, so registration and the channel's launch begin only after
    // it.
    platform::sleepOnMainThread(std::min(delay, kLongestLaunchDelaySeconds));
  }

  registerWithSdkServer();
  adapter()->didFinishLaunching(application, options);
  return true;
}

void JHLCoreEntity::registerWithSdkServer() {
  registration_ = CoreInitRegistration::start(
      platform_id_, platform::bindWeak(this, [](JHLCoreEntity& self, const platform::Json& reply) {
        self.didRegister(reply);
      }));
}

void JHLCoreEntity::didRegister(const platform::Json& reply) {
  initCode_ = 200;
  // Takes the place of an absent data member, so that the lookups below can run without a null
  // test of their own.
  const platform::Json none;
  const platform::Json* data = replyData(reply);
  const platform::Json& fields = data ? *data : none;

  if (platform::textOfKey(fields, "extend_status") == "1") {
    extend_status_ = "1";
    startMenuImageUpdate();
    return;
  }

  // A notice shows when it is an object with a title: not null, not empty,
  // not "(null)". Anything else (a list, a text, no notice) is no notice.
  const platform::Json* notice = platform::jsonMember(fields, "notice_data");
  const platform::Json* title =
      notice && notice->is_object() ? platform::jsonMember(*notice, "notice_title") : nullptr;
  // A null title becomes empty here instead of "(null)", so one empty test below covers both an
  // absent and a null title.
  const std::string titleText =
      title && !title->is_null() ? platform::textOf(*title) : std::string();
  if (notice == nullptr || !notice->is_object() || notice->empty() || titleText.empty() ||
      titleText == "(null)") {
    startMenuImageUpdate();
    return;
  }

  LaunchNotice launchNotice{
      presentText(*notice, "notice_title"), presentText(*notice, "notice_type"),
      presentText(*notice, "notice_content"), presentText(*notice, "notice_url")};
  // The image update waits for the notice's callback, whereas the two paths above start it
  // directly; a new early return has to call startMenuImageUpdate too.
  corePopups().notices->showLaunchNotice(
      launchNotice,
      platform::bindWeak(this, [](JHLCoreEntity& self) { self.startMenuImageUpdate(); }));
}

void JHLCoreEntity::startMenuImageUpdate() {
  corePopups().menuImages->updateSourceImages("1");
}

// ---- Login --------------------------------------------------------------------------------

void JHLCoreEntity::zrjh_lightLoginStart() {
  if (!loginGuard_.tryEnter()) return;

  showAgeBadge();
  // decideConsent shows a pop-up or posts the channel login to the main queue. When this runs on
  // the main thread, the props socket is therefore closed before the channel's login starts.
  decideConsent();
  props().props_closeSocket();
}

// The game id passed in is ignored; the server login later takes its id from ZRJHGetGameID.
void JHLCoreEntity::zrjh_lightLoginWithGameId(const std::string& /*gameId*/) {
  zrjh_lightLoginStart();
}

void JHLCoreEntity::showAgeBadge() {
  ageBadge_->show(
      platform::bindWeak(this, [](JHLCoreEntity& self) { self.suspendBallAgeDidSelect(); }));
}

void JHLCoreEntity::suspendBallAgeDidSelect() {
  ageBadge_->tapped(platform_id_);
}

void JHLCoreEntity::decideConsent() {
  const std::string gameId = CoreGameList::text("game_id");
  const std::string privacy = CoreGameList::text("privacy");
  const auto agreed =
      platform::UserDefaults::standardUserDefaults().stringForKey(kConsentDefaultsKey);
  // The channel login goes straight on when the game does not ask for consent or when "1" is
  // already stored. With privacy "1" and nothing stored, agreed reads as empty text and the pop-up
  // follows.
  if (privacy != "1" || agreed.value_or("") == "1") {
    startChannelLoginLater();
    return;
  }
  // A second tap while the pop-up is up does not stack another one.
  if (consentShowing_) return;
  consentShowing_ = true;

  ConsentPrompt prompt;
  prompt.content = kConsentText;
  // The weak call is bound on its own so that storing the consent does not depend on the entity.
  // The default is written first; agreed() then clears consentShowing_ and goes on to the login if
  // the entity still exists.
  prompt.agree = [agreed = platform::bindWeak(this, [](JHLCoreEntity& self) {
                    self.consentShowing_ = false;
                    self.startChannelLoginLater();
                  })]() mutable {
    // The consent is stored even when the entity is gone.
    auto& defaults = platform::UserDefaults::standardUserDefaults();
    defaults.setString("1", kConsentDefaultsKey);
    defaults.synchronize();
    agreed();
  };
  // Refusing ends the process, so consentShowing_ needs no reset on this path.
  prompt.disagree = [] { exitProcessNow(1); };
  prompt.openPrivacyPolicy = [gameId, platformId = platform_id_] {
    if (auto url = agreementPageUrl(gameId, platformId, "privacy"); !url.empty())
      platform::URLOpener::shared().openURL(url);
  };
  prompt.openUserAgreement = [gameId, platformId = platform_id_] {
    if (auto url = agreementPageUrl(gameId, platformId, "user"); !url.empty())
      platform::URLOpener::shared().openURL(url);
  };
  corePopups().consent->showConsent(std::move(prompt));
}

void JHLCoreEntity::startChannelLoginLater() {
  // The channel's login runs on a later main-queue turn, once the consent button's handler has
  // returned.
  platform::postWeak(platform::mainQueue(), this,
                     [](JHLCoreEntity&) { adapter()->zrjhChannel_lightLoginStart(); });
}

void JHLCoreEntity::zrjhChannel_LightGetChannelLoginCallBack(const platform::Json& info) {
  // An absent channel_code reads as "(null)", which counts as blank and is sent as empty text.
  // token and uid are passed on as textOfKey gives them.
  std::string channelCode = platform::textOfKey(info, "channel_code");
  if (ZRJHDaxDataFormat::isBlankString(channelCode)) channelCode.clear();
  zrjh_superLoginCallBackWithGame_id(
      ZRJHDaxDataFormat::ZRJHGetGameID(), platform::textOfKey(info, "token"), platform_id_,
      platform::textOfKey(info, "uid"), channelCode, adapter()->loginUrl());
}

void JHLCoreEntity::zrjh_superLoginCallBackWithGame_id(
    const std::string& gameId, const std::string& token, const std::string& platformId,
    const std::string& uid, const std::string& channelCode, const std::string& url) {
  // The replies run on the session queue; they post calls bound here to the main queue.
  SZRJHNetworkManager::PostWithURL(
      url, serverLoginForm(gameId, token, platformId, uid, channelCode),
      [received = platform::bindWeak(this,
                                     [](JHLCoreEntity& self, const platform::Json& reply) {
                                       self.didReceiveServerLogin(reply);
                                     })](const platform::Json& reply) {
        // The reply is copied into the posted block because the reference need not outlive this
        // callback. The session queue does no more than post; the entity is touched on the main
        // queue.
        platform::mainQueue()->async([received, reply]() mutable { received(reply); });
      },
      [failed = platform::bindWeak(this,
                                   [](JHLCoreEntity& self, const std::optional<std::string>& text) {
                                     self.didFailServerLogin(text);
                                   })](const std::optional<std::string>& text) {
        platform::mainQueue()->async([failed, text]() mutable { failed(text); });
      });
}

void JHLCoreEntity::didReceiveServerLogin(const platform::Json& reply) {
  // Kept for refused logins too; the channel gets this reply later, together with the role
  // information.
  loginResponse_ = std::make_shared<const platform::Json>(reply);
  if (!replySucceeded(reply)) {
    CoreLoginRefusalAlert::present(presentText(reply, "msg"));
    return;
  }
  super_user_id_ = dataText(reply, "super_user_id");
  const std::string token = dataText(reply, "token");
  // Five characters are still too few, six are enough. Blankness is tested apart from length
  // because the text "(null)" has six characters and would pass the length rule on its own.
  if (ZRJHDaxDataFormat::isBlankString(token) || characterCount(token) <= 5) {
    platform::log::info("core: server login gave no usable token; the player stays logged out");
    return;
  }
  const platform::Json login{{"channel_id", platform_id_},
                             {"super_user_id", super_user_id_},
                             {"token", token},
                             {"auth", "1"},
                             {"birthday", birthdayText(platform::wallNow())}};
  if (auto host = delegate()) host->zrjh_LightGetChannelLoginCallBack(login);
}

void JHLCoreEntity::didFailServerLogin(const std::optional<std::string>& failureText) {
  if (failureText) hudPresenter()->showErrorWithStatus(*failureText);
}

// ---- Role report --------------------------------------------------------------------------

void JHLCoreEntity::zrjh_superRoleUpdate(const std::string& roleJson) {
  reportRole(roleJson);
}

void JHLCoreEntity::reportRole(const std::string& roleJson) {
  // The badge goes before the guard is asked, so it disappears even when the report itself is
  // turned away.
  ageBadge_->remove();
  if (!roleGuard_.tryEnter()) return;

  auto parsed = roleRecordFromJsonText(roleJson);
  if (parsed) {
    // The identity fields come from the core and overwrite what the page's text held, which ties
    // the report to the logged-in player.
    parsed->super_user_id = super_user_id_;
    parsed->game_id = ZRJHDaxDataFormat::ZRJHGetGameID();
    parsed->platform_id = platform_id_;
    parsed->superrole_id.clear();  // only the server names it
  }
  // A text that gave no record goes in as nullptr; the dereference on the next line relies on that
  // counting as a failed check.
  if (detect_.zr_detectContainsEmptyString(parsed ? &*parsed : nullptr)) return;
  ZRJSuperRoleModel role = detect_.zr_handleRoleParam(*parsed);

  auto form = roleReportForm(role);
  if (!form.has_value()) {
    platform::log::error("core: role report not sent: {}", form.error().message);
    return;
  }
  // The reply runs on the session queue; it posts a call bound here to the main queue.
  SZRJHNetworkManager::PostWithURL(
      sdkServerUrl("/role/index"), *form,
      [reported = platform::bindWeak(
           this,
           [role, form = *form](JHLCoreEntity& self, const platform::Json& reply) {
             // The role and its signed form travel with the call, so the reply is handled with the
             // values that were sent, even if a newer report has started meanwhile.
             self.didReportRole(role, form, reply);
           })](const platform::Json& reply) {
        platform::mainQueue()->async([reported, reply]() mutable { reported(reply); });
      },
      [](const std::optional<std::string>&) {
        platform::log::info("core: /role/index unreachable");
      });
}

void JHLCoreEntity::didReportRole(ZRJSuperRoleModel role, const platform::Json& form,
                                  const platform::Json& reply) {
  // Stored before the code is checked, so after a refused report the refusal is what
  // zrjhChannel_getUpdateRoleCallBack hands to the host.
  rolesurperdic_ = std::make_shared<const platform::Json>(reply);
  if (!replySucceeded(reply)) {
    platform::log::info("core: /role/index answered code {}", replyCode(reply));
    return;
  }
  // The server's role_id becomes superrole_id, while role.role_id keeps the game's own value. If
  // the game sends "7" and the server answers "90", later order forms carry 7 as role_id and the
  // channel is given 90.
  role.superrole_id = dataText(reply, "role_id");
  // This is what opens ordering, as placeOrder returns early while roleModel_ is empty. A refused
  // or unreachable report does not get here, so an earlier accepted role stays in use.
  roleModel_ = std::make_shared<const ZRJSuperRoleModel>(role);
  roleLevel_ = role.role_level;
  props().props_roleUpdateWithRoleModel(roleModel_);

  // The values are matched by position, so their order must follow ZRJHChannelRoleInfo.
  // loginResponse_ is shared, not copied, and is a null pointer if no login reply has arrived.
  ZRJHChannelRoleInfo info{role.service_id,
                           role.service_name,
                           role.superrole_id,
                           role.role_name,
                           role.role_level,
                           role.power_value,
                           std::make_shared<const platform::Json>(form),
                           loginResponse_};
  adapter()->zrjhChannel_superRoleUpdate(info);
}

void JHLCoreEntity::zrjhChannel_getUpdateRoleCallBack(const platform::Json& /*status*/) {
  platform::postWeak(platform::mainQueue(), this, [](JHLCoreEntity& self) {
    if (auto host = self.delegate()) host->getUpdateRoleCallBack(self.rolesurperdic());
  });
}

// ---- Order ------------------------------------------------------------------------------------

void JHLCoreEntity::zrjh_superOrder(const std::string& orderJson) {
  // On the main thread the order is placed before this call returns; from another thread it is
  // posted, because placeOrder reads and writes state that belongs to the main queue.
  if (!platform::isMainThread()) {
    platform::postWeak(platform::mainQueue(), this,
                       [orderJson](JHLCoreEntity& self) { self.placeOrder(orderJson); });
    return;
  }
  placeOrder(orderJson);
}

void JHLCoreEntity::placeOrder(const std::string& orderJson) {
  auto parsed = orderRecordFromJsonText(orderJson);
  if (parsed) {
    const ZRJSuperRoleModel noRole;
    // Without a reported role the copied fields come from a blank record, so the order check below
    // can still run; the missing role then ends the call.
    const ZRJSuperRoleModel& role = roleModel_ ? *roleModel_ : noRole;
    parsed->super_user_id = super_user_id_;
    parsed->superrole_id = role.superrole_id;
    parsed->platform_id = role.platform_id;
    parsed->role_id = role.role_id;
    parsed->role_name = role.role_name;
    parsed->service_id = role.service_id;
    parsed->service_name = role.service_name;
    parsed->superOrderID.clear();  // only the server names it
  }
  // Both tests must pass before the next lines, which dereference parsed and roleModel_. The order
  // check stands first, so it runs even when no role has been reported.
  if (detect_.zr_detectPayContainsEmptyString(parsed ? &*parsed : nullptr) || !roleModel_) return;
  ZRJDaxPayModel order = detect_.zr_handlePayParam(*parsed, roleModel_.get());

  // On platform "1" the first pass ends here and opens the test window. "pay Success" sets
  // isTestSuccess_ and sends the same text through again, which then gets past this test; the flag
  // is cleared below, so the next order asks again.
  if (platform_id_ == "1" && !isTestSuccess_) {
    platform::postWeak(platform::mainQueue(), this,
                       [orderJson](JHLCoreEntity& self) { self.testLogic(orderJson); });
    return;
  }
  // The guard is asked after the test branch, so the pass that merely opens the window does not
  // use it up and block the second one.
  if (!payGuard_.tryEnter()) return;
  isTestSuccess_ = false;

  auto form = orderForm(order, *roleModel_, super_user_id_,
                        platform::Bundle::mainBundle().bundleIdentifier());
  if (!form.has_value()) {
    platform::log::error("core: order not sent: {}", form.error().message);
    return;
  }
  // The replies run on the session queue; they post calls bound here to the main queue.
  SZRJHNetworkManager::PostWithURL(
      adapter()->orderUrl(), *form,
      [placed = platform::bindWeak(
           this,
           [order, form = *form](JHLCoreEntity& self, const platform::Json& reply) {
             // The order is captured as it was sent: a logout before the reply empties roleModel_
             // and payModel_, but not this copy.
             self.didPlaceOrder(order, form, reply);
           })](const platform::Json& reply) {
        platform::mainQueue()->async([placed, reply]() mutable { placed(reply); });
      },
      [failed = platform::bindWeak(
           this, [order](JHLCoreEntity& self, const std::optional<std::string>& text) {
             self.didFailToPlaceOrder(order, text);
           })](const std::optional<std::string>& text) {
        platform::mainQueue()->async([failed, text]() mutable { failed(text); });
      });
}

void JHLCoreEntity::didPlaceOrder(ZRJDaxPayModel order, const platform::Json& form,
                                  const platform::Json& reply) {
  // Both lines come before the code check, so payModel_ also holds a refused order. It is the
  // fallback when the channel reports a result that matches no entry in channelOrders_.
  order.superOrderID = dataText(reply, "order_id");
  payModel_ = order;

  if (!replySucceeded(reply)) {
    const std::string message = presentText(reply, "msg");
    if (!ZRJHDaxDataFormat::isBlankString(message)) hudPresenter()->showErrorWithStatus(message);
    reportNotPaid(payResult("", order.game_order_sn));
    return;
  }
  // An absent or null extend_status reads as empty text, so the channel is the default and "1"
  // alone leads to the cashier.
  if (dataText(reply, "extend_status") == "1") {
    handToCashier(order);
  } else {
    handToChannel(order, form, reply);
  }
}

void JHLCoreEntity::didFailToPlaceOrder(const ZRJDaxPayModel& order,
                                        const std::optional<std::string>& failureText) {
  if (failureText) hudPresenter()->showErrorWithStatus(*failureText);
  // The host is told even when there is no text to show, and can find the order by the game's own
  // number in cpOrder.
  reportNotPaid(payResult("", order.game_order_sn));
}

void JHLCoreEntity::handToCashier(const ZRJDaxPayModel& order) {
  // Built before the cashier opens and captured by value, so the outcome names this order whatever
  // payModel_ holds by then. Cashier orders get no entry in channelOrders_.
  const platform::Json result = payResult(order.superOrderID, order.game_order_sn);
  corePopups().cashier->payOrder(
      CashierOrder{order.good_name, order.money, order.superOrderID},
      platform::bindWeak(this, [result](JHLCoreEntity& self, const std::string& outcome) {
        if (outcome == "1") {
          self.reportPaid(result);
        } else {
          self.reportNotPaid(result);
        }
      }));
}

void JHLCoreEntity::handToChannel(const ZRJDaxPayModel& order, const platform::Json& form,
                                  const platform::Json& reply) {
  // Entered before the adapter is called, so that a result arriving during the call finds it. With
  // server id "S1" and game number "G7", the entry under "S1" holds order_id "S1" and cpOrder
  // "G7".
  channelOrders_[order.superOrderID] =
      std::make_shared<const platform::Json>(payResult(order.superOrderID, order.game_order_sn));
  // The role values travel with the order: a logout while the order was on
  // its way has already dropped the core's role.
  const ZRJHChannelOrderInfo info{.goodID = order.good_id,
                                  .payMoney = order.money,
                                  .goodName = order.good_name,
                                  .gameOrderSn = order.superOrderID,
                                  .serviceId = order.service_id,
                                  .serviceName = order.service_name,
                                  .roleId = order.superrole_id,
                                  .roleName = order.role_name,
                                  .powerValue = presentText(form, "power_value"),
                                  .remark = order.remark,
                                  .responseObject = std::make_shared<const platform::Json>(reply),
                                  .params = std::make_shared<const platform::Json>(form)};
  // The channel knows the order by the server's id, passed as gameOrderSn, and the role by
  // superrole_id. channelPayResult looks that same id up under order_id when the result comes
  // back.
  adapter()->zrjhChannel_superOrder(info);
}

// Entries outlive a logout, since clearPlayer leaves channelOrders_ alone. A result without a
// match after a logout finds no payModel_ either, and both ids come back empty unless a newer
// order was sent.
platform::Json JHLCoreEntity::channelPayResult(const platform::Json& status) {
  const auto found = channelOrders_.find(presentText(status, "order_id"));
  if (found != channelOrders_.end()) {
    // Copied before the erase, which drops the map's hold on the value. With the entry gone, a
    // repeated result for the same order falls through to the last order sent.
    platform::Json result = *found->second;
    channelOrders_.erase(found);
    return result;
  }
  // A result without its order: the last order sent, as the channel's
  // results always reported before.
  return payModel_ ? payResult(payModel_->superOrderID, payModel_->game_order_sn)
                   : payResult("", "");
}

void JHLCoreEntity::zrjhChannel_getPaySuccessCallBack(const platform::Json& status) {
  reportPaid(channelPayResult(status));
}

void JHLCoreEntity::zrjhChannel_getPayFailCallBack(const platform::Json& status) {
  reportNotPaid(channelPayResult(status));
}

void JHLCoreEntity::reportPaid(const platform::Json& result) {
  // The host hears first; the props SDK's notification follows for paid orders and is sent even
  // when there is no host.
  if (auto host = delegate()) host->getPaySuccessCallBack(result);
  props().postOrderNotification();
}

void JHLCoreEntity::reportNotPaid(const platform::Json& result) {
  if (auto host = delegate()) host->getPayFailCallBack(result);
}

void JHLCoreEntity::testLogic(const std::string& orderJson) {
  const auto parsed = platform::parseJson(orderJson);
  const std::string cpOrder =
      parsed.has_value() ? presentText(*parsed, "game_order_sn") : std::string();
  // keyWindow_ has to keep the returned object, because the alert's buttons reach it weakly and
  // could not take the window down otherwise.
  keyWindow_ = CoreTestPayWindow::show(platform::bindWeak(this,
                                                          [orderJson](JHLCoreEntity& self) {
                                                            // The flag must be set before the order is sent
                                                            // again, or placeOrder would open this window once
                                                            // more.
                                                            self.isTestSuccess_ = true;
                                                            self.zrjh_superOrder(orderJson);
                                                          }),
                                       platform::bindWeak(this, [cpOrder](JHLCoreEntity& self) {
                                         self.reportNotPaid(payResult("", cpOrder));
                                       }));
}

// ---- Logout and shortcuts ----------------------------------------------------------------------

void JHLCoreEntity::clearPlayer() {
  // With roleModel_ gone, no order is placed until a role report succeeds again. loginResponse_,
  // rolesurperdic_ and channelOrders_ stay; the last lets results still on their way keep their
  // order numbers.
  super_user_id_.clear();
  roleModel_.reset();
  payModel_.reset();
  roleLevel_.clear();
}

void JHLCoreEntity::zrjh_logout() {
  isTestSuccess_ = false;
  isStartTimer_ = false;
  // The state is dropped before the channel is asked, so it is gone whether or not the channel
  // answers. The host is told later, from zrjhChannel_logOutCallBack.
  clearPlayer();
  adapter()->zrjhChannel_logout();
}

void JHLCoreEntity::zrjhChannel_logOutCallBack(const std::string& /*text*/) {
  isStartTimer_ = false;
  // Cleared here as well, so this callback does not depend on zrjh_logout having run; clearing
  // twice changes nothing.
  clearPlayer();
  if (auto host = delegate()) host->logOutCallBack("success");
  props().props_logout();
}

void JHLCoreEntity::props_logout() {
  // Here the props SDK asks the core to log out. props().props_logout() is a separate call in the
  // other direction, made when the channel reports the logout.
  zrjh_logout();
}

void JHLCoreEntity::props_order(const std::string& orderJson) {
  // Posted even from the main thread, unlike in zrjh_superOrder, so the props SDK's call returns
  // before the order starts.
  platform::postWeak(platform::mainQueue(), this,
                     [orderJson](JHLCoreEntity& self) { self.placeOrder(orderJson); });
}

void JHLCoreEntity::props_rechargeCallBack(const std::string& /*text*/) {
  platform::postWeak(platform::mainQueue(), this, [](JHLCoreEntity& self) {
    if (auto host = self.delegate()) host->rechargeCallBack("openChargeView");
  });
}

void JHLCoreEntity::openShop(platform::ReentryGuard& guard, void (*open)()) {
  // The callers pass a guard per shop, so opening one shop does not block another. open is a plain
  // function pointer, so the lambdas handed in cannot capture anything.
  if (!guard.tryEnter()) return;
  open();
}

void JHLCoreEntity::zrjh_openGmShop() {
  openShop(giftGuard_, [] { props().props_openPropsShop(); });
}

void JHLCoreEntity::zrjh_openResourceStore() {
  openShop(hallGuard_, [] { props().props_openResourceStore(); });
}

void JHLCoreEntity::zrjh_openSuperDiscount() {
  openShop(discountGuard_, [] { props().props_openSuperDiscount(); });
}

void JHLCoreEntity::zrjh_canEnterGameWithServiceID(const std::string& serviceId,
                                                   const std::string& serviceName) {
  // Stays null while the checks pass. The first failing check sets the message, so with both the
  // service id and its name blank the player sees the one about the id.
  const char* blank = nullptr;
  if (ZRJHDaxDataFormat::isBlankString(serviceId)) {
    blank = "区服ID为空";
  } else if (ZRJHDaxDataFormat::isBlankString(serviceName)) {
    blank = "区服名为空";
  } else if (ZRJHDaxDataFormat::isBlankString(super_user_id_)) {
    blank = "未检测到您的登录信息";
  }
  if (blank) {
    hudPresenter()->showErrorWithStatus(blank);
    return;
  }
  const auto answer = platform::bindWeak(this, [](JHLCoreEntity& self, const std::string& result) {
    if (auto host = self.delegate()) host->canEnterListenCallBack(result);
  });
  // The same answer is passed twice, so both of the tool's callbacks reach the host through
  // canEnterListenCallBack.
  SZRJHTool::zrjh_canEnterGameWithServiceID(serviceId, serviceName, super_user_id_, answer, answer);
}

// ---- Application events -------------------------------------------------------------------------

void JHLCoreEntity::applicationWillResignActive(platform::Application& application) {
  // This and the application events below go to the channel adapter unchanged; the core keeps no
  // state of its own for them.
  adapter()->applicationWillResignActive(application);
}

void JHLCoreEntity::applicationDidEnterBackground(platform::Application& application) {
  adapter()->applicationDidEnterBackground(application);
}

void JHLCoreEntity::applicationWillEnterForeground(platform::Application& application) {
  adapter()->applicationWillEnterForeground(application);
}

void JHLCoreEntity::applicationDidBecomeActive(platform::Application& application) {
  adapter()->applicationDidBecomeActive(application);
}

void JHLCoreEntity::applicationWillTerminate(platform::Application& application) {
  adapter()->applicationWillTerminate(application);
}

void JHLCoreEntity::didRegisterForRemoteNotificationsWithDeviceToken(
    platform::Application& application, const std::string& deviceToken) {
  adapter()->didRegisterForRemoteNotificationsWithDeviceToken(application, deviceToken);
}

void JHLCoreEntity::didFailToRegisterForRemoteNotificationsWithError(
    platform::Application& application, const std::string& error) {
  adapter()->didFailToRegisterForRemoteNotificationsWithError(application, error);
}

void JHLCoreEntity::didReceiveRemoteNotification(platform::Application& application,
                                                 const platform::Json& userInfo) {
  adapter()->didReceiveRemoteNotification(application, userInfo);
}

platform::InterfaceOrientationMask JHLCoreEntity::supportedInterfaceOrientationsForWindow(
    platform::Application& application, platform::Window* window) {
  return adapter()->supportedInterfaceOrientationsForWindow(application, window);
}

bool JHLCoreEntity::handleOpenURL(platform::Application& application, const std::string& url) {
  // The channel's answer is returned unchanged, here and in both openURL forms.
  return adapter()->handleOpenURL(application, url);
}

bool JHLCoreEntity::openURL(platform::Application& application, const std::string& url,
                            const std::string& sourceApplication) {
  return adapter()->openURL(application, url, sourceApplication);
}

bool JHLCoreEntity::openURL(platform::Application& application, const std::string& url,
                            const platform::OpenURLOptions& options) {
  return adapter()->openURL(application, url, options);
}

}  // namespace gamesdk
