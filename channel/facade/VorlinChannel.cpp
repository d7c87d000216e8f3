/*
 * Carries the game's calls to the parts that do the work and brings their answers back in the form
 * the game's callbacks take. Login and pay go through a replaceable function read from a slot at
 * each call, with openLoginWindow and openPayCentre as the fallbacks; failure codes come back as
 * text and pass through integerValue. Addresses opened by other apps run through handleReturnURL,
 * which tells a wallet return from a quick login by the host. The orientation mask is worked out
 * from the application's Info.plist on every call.
 */
#include "channel/facade/VorlinChannel.h"

#include <cctype>
#include <climits>
#include <cstdlib>
#include <utility>
#include <vector>

#include <nlohmann/json.hpp>

#include "channel/alipay/AlipaySDK.h"
#include "channel/api/VLLoginAPI.h"
#include "channel/api/VLPayPlug.h"
#include "channel/helperbutton/KVDHelperBtn.h"
#include "channel/login/VLLoginVC.h"
#include "channel/pay/VLPayVC.h"
#include "channel/session/ShareVale.h"
#include "channel/update/VLSdkInitUtil.h"
#include "platform/dispatch/Timer.h"
#include "platform/foundation/Bundle.h"
#include "platform/foundation/ContextSlot.h"
#include "platform/foundation/NotificationCenter.h"
#include "platform/foundation/Settings.h"
#include "platform/foundation/SettingsKeys.h"
#include "platform/log/Log.h"
#include "platform/ui/ApplicationDelegate.h"

namespace channel {

namespace {

// 26 is 2 + 24, the two masks below joined.
constexpr std::uint32_t kVorlinPortraitAndLandscapeMask = 26;
constexpr std::uint32_t kVorlinPortraitMask = 2;
constexpr std::uint32_t kVorlinLandscapeMask = 24;

// The scheme and the host of an address, as written: the scheme is what
// comes before the first ":", the host what lies between "://" and the
// next "/", "?" or "#".
struct ReturnAddress {
  std::string scheme;
  std::string host;
};

ReturnAddress readReturnAddress(const std::string& url) {
  ReturnAddress address;
  const auto colon = url.find(':');
  if (colon == std::string::npos) return address;
  address.scheme = url.substr(0, colon);
  if (url.compare(colon, 3, "://") != 0) return address;
  const auto start = colon + 3;
  const auto end = url.find_first_of("/?#", start);
  address.host = url.substr(start, end == std::string::npos ? std::string::npos : end - start);
  return address;
}

// Empty parts are kept: "a&&b" gives "a", "" and "b", and an empty host gives one empty part, so
// the list has at least one entry.
std::vector<std::string> splitQuickLoginHost(const std::string& host) {
  std::vector<std::string> parts;
  std::size_t start = 0;
  for (;;) {
    const auto at = host.find('&', start);
    parts.push_back(host.substr(start, at == std::string::npos ? std::string::npos : at - start));
    if (at == std::string::npos) return parts;
    start = at + 1;
  }
}

struct LoginWindowSeamTag;
struct PayCentreSeamTag;
struct AlipayReturnSeamTag;
using InstalledLoginWindow = platform::ContextSlot<VorlinChannel::LoginWindow, LoginWindowSeamTag>;
using InstalledPayCentre = platform::ContextSlot<VorlinChannel::PayCentre, PayCentreSeamTag>;
using InstalledAlipayReturn =
    platform::ContextSlot<VorlinChannel::AlipayReturn, AlipayReturnSeamTag>;

}  // namespace

void VorlinChannel::installLoginWindow(LoginWindow loginWindow) {
  InstalledLoginWindow::set(std::move(loginWindow));
}

void VorlinChannel::installPayCentre(PayCentre payCentre) {
  InstalledPayCentre::set(std::move(payCentre));
}

void VorlinChannel::installAlipayReturn(AlipayReturn alipayReturn) {
  InstalledAlipayReturn::set(std::move(alipayReturn));
}

void VorlinChannel::openLoginWindow(VorlinLoginSuccess success, WindowFailure failed) {
  VLLoginVC::loadAlterLoginVCResultSuccess(
      [success = std::move(success)](const std::string& loginTime, const std::string& userName,
                                     const std::string& sign, const std::string& rzStatus) {
        if (success) success(loginTime, userName, sign, rzStatus);
      },
      std::move(failed));
}

void VorlinChannel::openPayCentre(const ChannelOrder& order, VorlinPaySuccess success,
                                  PayCentreFailure faild) {
  VLPayVC::loadToPayVCWithroleid(order, std::move(success), std::move(faild));
}

void VorlinChannel::handAlipayReturn(const std::string& url) {
  alipay::AlipaySDK::defaultService().processOrderWithPaymentResult(
      url,
      [](const platform::Json& result) { VLPayPlug::sharedInstance().setAlipayResultDic(result); });
}

void VorlinChannel::didFinishLaunching() {
  VLSdkInitUtil::sharedInstance().initDidFinishLaunchingWithOptions();
}

void VorlinChannel::loadLoginViewResultSuccess(VorlinLoginSuccess success,
                                               VorlinLoginFailure failed) {
  auto& init = VLSdkInitUtil::sharedInstance();
  if (init.needsUpdate()) {
    // The failure goes out before showAlterView runs, and the login window is not opened.
    if (failed) failed(kVorlinLoginUpdateRequired, "SDK需要更新");
    init.showAlterView();
    return;
  }
  auto loginWindow = InstalledLoginWindow::get();
  if (!loginWindow) loginWindow = &VorlinChannel::openLoginWindow;
  loginWindow(std::move(success),
              [failed = std::move(failed)](const std::string& message, const std::string& code) {
                // The arguments change places and the code becomes a number: ("注销", "-9") reaches
                // the game as (-9, "注销").
                if (failed) failed(integerValue(code), message);
              });
}

void VorlinChannel::loadToPayVCWithroleid(const ChannelOrder& order, VorlinPaySuccess success,
                                          VorlinPayFailure faild) {
  auto payCentre = InstalledPayCentre::get();
  if (!payCentre) payCentre = &VorlinChannel::openPayCentre;
  payCentre(order, std::move(success),
            [faild = std::move(faild)](const std::string& message, const std::string& code,
                                       const std::string& paid) {
              if (faild) faild(message, integerValue(code), paid);
            });
}

void VorlinChannel::SetUserInfoDataWithRoleId(const std::string& roleId,
                                              const std::string& roleName,
                                              const std::string& roleLevel,
                                              const std::string& zoneId,
                                              const std::string& zoneName,
                                              const std::string& attach, VorlinRoleResult block) {
  // attach may be empty; the other five may not. The block's answers are 2 for an empty field with
  // nothing sent, 1 for a report that succeeded and 0 for a failed one, whose details are dropped.
  if (roleId.empty() || roleName.empty() || roleLevel.empty() || zoneId.empty() ||
      zoneName.empty()) {
    if (block) block(2);
    return;
  }
  platform::Json info = platform::Json::object();
  info["roleId"] = roleId;
  info["roleName"] = roleName;
  info["roleLevel"] = roleLevel;
  info["zoneId"] = zoneId;
  info["zoneName"] = zoneName;
  info["ext"] = attach;
  VLLoginAPI::SetRoleInfoWithInfoDic(
      info,
      [block] {
        if (block) block(1);
      },
      [block](const platform::Json&) {
        if (block) block(0);
      });
}

void VorlinChannel::LoginOut() {
  // Both button calls go through KVDHelperBtn::shared(), so a logout before the button was used
  // creates it, hidden. FailedBlock is not called on this path, unlike a logout from the user
  // centre.
  KVDHelperBtn::hide();
  KVDHelperBtn::shared()->stopTimer();
  VLLoginAPI::LonginOutSendToService();
  ShareVale::sharedInstance().setLoginStyle(2);
}

void VorlinChannel::handleOpenURL(platform::Application&, const std::string& url) {
  // Without a source application only a wallet return can pass; the quick-login branch refuses
  // std::nullopt.
  handleReturnURL(url, std::nullopt);
}

void VorlinChannel::openURL(platform::Application&, const std::string& url,
                            const std::string& sourceApplication) {
  handleReturnURL(url, sourceApplication);
}

void VorlinChannel::openURL(platform::Application&, const std::string& url,
                            const platform::OpenURLOptions& options) {
  handleReturnURL(url, options.sourceApplication);
}

void VorlinChannel::handleReturnURL(const std::string& url,
                                    const std::optional<std::string>& sourceApplication) {
  auto& session = ShareVale::sharedInstance();
  // Must be built exactly as in VLPayPlug::doPay, which gives the wallet this scheme to come back
  // with. For the game ID "12" it is "VorlinAliPayScheme12"; the comparison below is
  // case-sensitive.
  const std::string expected = "VorlinAliPayScheme" + session.gameID().value_or("(null)");
  const ReturnAddress address = readReturnAddress(url);
  if (address.scheme != expected) return;
  if (address.host == "safepay") {
    auto alipayReturn = InstalledAlipayReturn::get();
    if (!alipayReturn) alipayReturn = &VorlinChannel::handAlipayReturn;
    alipayReturn(url);
    return;
  }
  if (address.host.find("VOR_QUICK") == std::string::npos) return;

  const auto companion =
      platform::Settings::shared().string(platform::settings_keys::ChannelCompanionAppID);
  // A missing or empty companion setting turns quick login off altogether.
  if (!companion || companion->empty() || !sourceApplication || *sourceApplication != *companion) {
    platform::log::warn("channel: quick-login address from an unknown app ignored");
    return;
  }
  // For the host "VOR_QUICK&ann&x&pw" the name is "ann" and the password "pw"; parts in between
  // are not read. The text is stored as it stands in the address, without percent-decoding.
  const auto parts = splitQuickLoginHost(address.host);
  if (parts.size() < 2 || parts[1].empty() || parts.back().empty()) {
    platform::log::warn("channel: quick-login address without an account ignored");
    return;
  }
  session.setUserName(parts[1]);
  session.setPassWord(parts.back());
  platform::log::info("channel: quick-login account stored");
  // Posted last, so that an observer finds both values already in the session.
  platform::NotificationCenter::defaultCenter().post(kQuickLoginNotification);
}

platform::InterfaceOrientationMask VorlinChannel::supportedInterfaceOrientationsForWindow(
    platform::Application&, platform::Window*) {
  return orientationMaskFor(platform::Bundle::mainBundle().objectForInfoDictionaryKey(
      "UISupportedInterfaceOrientations"));
}

platform::InterfaceOrientationMask VorlinChannel::orientationMaskFor(
    const platform::Json& orientations) {
  // Whether the list names a portrait and a landscape orientation.
  bool namesPortrait = false;
  bool namesLandscape = false;
  if (orientations.is_array()) {
    for (const auto& entry : orientations) {
      if (!entry.is_string()) continue;
      const auto text = entry.get<std::string>();
      // Matched by substring, so "UIInterfaceOrientationPortraitUpsideDown" counts as portrait
      // too. One landscape side is enough for both: Portrait plus LandscapeLeft gives 26,
      // LandscapeLeft alone 24, and an empty list also 24.
      if (text.find("Portrait") != std::string::npos) namesPortrait = true;
      if (text.find("Left") != std::string::npos || text.find("Right") != std::string::npos)
        namesLandscape = true;
    }
  }
  const std::uint32_t mask = namesPortrait && namesLandscape ? kVorlinPortraitAndLandscapeMask
                             : namesPortrait                 ? kVorlinPortraitMask
                                                             : kVorlinLandscapeMask;
  return static_cast<platform::InterfaceOrientationMask>(mask);
}

// " -12ab" skips the space, notes the sign, reads 1 and then 12, stops at "a" and returns -12. A
// sign with no digit right behind it gives 0, as in "- 5".
long VorlinChannel::integerValue(const std::string& text) {
  std::size_t i = 0;
  while (i < text.size() && std::isspace(static_cast<unsigned char>(text[i]))) ++i;
  bool negative = false;
  if (i < text.size() && (text[i] == '+' || text[i] == '-')) negative = text[i++] == '-';
  long long value = 0;
  for (; i < text.size() && std::isdigit(static_cast<unsigned char>(text[i])); ++i) {
    const int digit = text[i] - '0';
    // Checks before multiplying that value * 10 + digit still fits; otherwise the value sticks at
    // LLONG_MAX and the remaining digits are skipped.
    if (value > (LLONG_MAX - digit) / 10) {
      value = LLONG_MAX;
      break;
    }
    value = value * 10 + digit;
  }
  // Cannot overflow: value is at most LLONG_MAX, and -LLONG_MAX is one above LLONG_MIN.
  if (negative) value = -value;
  // Takes effect where long is 32 bits wide: 3000000000 becomes 2147483647 there.
  if (value > LONG_MAX) return LONG_MAX;
  if (value < LONG_MIN) return LONG_MIN;
  return static_cast<long>(value);
}

}  // namespace channel
