/*
 * Runs a web page inside a content cell and answers the messages its script sends. create() builds
 * the views and fixes the page's URL; a bind() for the right menu then sets the frames, loads that
 * URL and stores the record the gift button depends on. Script messages are checked for name,
 * frame and body in turn before an action runs, and the identity answer goes back through
 * callJS(). Navigation callbacks drive the loading overlay and a retry timer that ends in
 * loadUrl() again. The views are used without null checks by most of these paths, so build() has
 * to come first.
 */
#include "gamesdk/activities/service/KefuCenterPage.h"

#include <algorithm>
#include <cctype>
#include <nlohmann/json.hpp>

#include "gamesdk/activities/common/CallOnMain.h"
#include "gamesdk/activities/common/DayGiftLook.h"
#include "gamesdk/common/DataFormatHelpers.h"
#include "gamesdk/common/RequestConventions.h"
#include "gamesdk/common/ZRPropsSDK.h"
#include "gamesdk/common/ZRPropsSDKImplementation.h"
#include "gamesdk/service/OperationsService.h"
#include "gamesdk/service/api/ZRJHPropsGiftsViewModel.h"
#include "gamesdk/service/net/ZRJHNetworkManager.h"
#include "gamesdk/service/progress/ZRJHProgressView.h"
#include "gamesdk/windows/shared/ZRCommonGiftView.h"
#include "platform/crypto/Base64.h"
#include "platform/dispatch/MainQueue.h"
#include "platform/dispatch/WeakBind.h"
#include "platform/foundation/Bundle.h"
#include "platform/foundation/Settings.h"
#include "platform/foundation/SettingsKeys.h"
#include "platform/foundation/UserDefaults.h"
#include "platform/log/Log.h"
#include "platform/log/LogFields.h"
#include "platform/ui/Button.h"
#include "platform/ui/DesignScale.h"
#include "platform/ui/PageOrigin.h"
#include "platform/ui/ProgressView.h"
#include "platform/ui/ScriptMessage.h"
#include "platform/ui/ScrollView.h"
#include "platform/ui/URLRequest.h"
#include "platform/ui/UserContentController.h"
#include "platform/ui/WebView.h"
#include "platform/values/TextNumbers.h"
#include "platform/values/TextOf.h"

namespace gamesdk::activities {
namespace {

using platform::Json;

// Adds a viewport tag to the loaded document, so it lays out at the device width without zooming
// by hand. The tag belongs to that one document, so the script has to run again after each
// finished navigation.
constexpr const char* kKefuViewportScript =
    "var meta = document.createElement('meta');"
    "meta.setAttribute('name', 'viewport');"
    "meta.setAttribute('content', 'width=device-width, user-scalable=no');"
    "document.getElementsByTagName('head')[0].appendChild(meta);";

constexpr double kKefuProgressFadeSeconds = 1.0;

// Read from the settings at each call: the page's URL keeps the value found in build(), while the
// origin check takes the current one for every message. An unset key gives an empty string.
std::string kefuServiceBaseUrl() {
  return platform::Settings::shared()
      .string(platform::settings_keys::CustomerServiceBaseURL)
      .value_or(std::string());
}

// Drops every trailing slash of the base, so "base//" and "/index" give "base/index". The path has
// to bring its own leading slash.
std::string kefuJoin(std::string base, std::string_view path) {
  while (!base.empty() && base.back() == '/') base.pop_back();
  return base + std::string(path);
}

// The lambda takes unsigned char because std::tolower is undefined for negative values, which a
// plain char above 127 can have.
std::string kefuLower(std::string text) {
  std::transform(text.begin(), text.end(), text.begin(),
                 [](unsigned char c) { return static_cast<char>(std::tolower(c)); });
  return text;
}

// The IPv6 loopback is listed with and without brackets, so it does not matter in which form the
// host was taken from the URL.
bool isKefuLoopbackHost(const std::string& host) {
  const std::string lower = kefuLower(host);
  return lower == "localhost" || lower == "::1" || lower == "[::1]" || lower.rfind("127.", 0) == 0;
}

// What differs between the twins, in their orientation's design units.
struct KefuLayout {
  // In design units; bind() scales it with designRect() before use.
  platform::Rect webView;
  // The portrait page is centred across its content view.
  bool centred;
  // The portrait twin logs every bridge message.
  bool logsMessages;
};
constexpr KefuLayout kKefuLandscape{{20, 100, 470, 250}, false, false};
// The x of 0 holds only while the web view has no superview; otherwise bind() replaces it with the
// centred position.
constexpr KefuLayout kKefuPortrait{{0, 75, 315, 400}, true, true};

constexpr const KefuLayout& kefuLayout(platform::DesignOrientation orientation) {
  return orientation == platform::DesignOrientation::Portrait ? kKefuPortrait : kKefuLandscape;
}

}  // namespace

// Two steps are needed: weak_from_this() stays empty until a shared_ptr owns the object, so
// calling build() from the constructor would register handlers and listeners that lead nowhere.
std::shared_ptr<KefuCenterPage> KefuCenterPage::create(const std::shared_ptr<ZRContentCell>& cell,
                                                       platform::View& content,
                                                       std::weak_ptr<platform::Button> dayGift,
                                                       platform::DesignOrientation orientation) {
  auto page = std::make_shared<KefuCenterPage>(Key{}, cell, std::move(dayGift), orientation);
  page->build(content);
  return page;
}

// The cell owns the page, so a strong pointer back would keep both alive. Each use of the cell or
// the button therefore has to lock it and accept null.
KefuCenterPage::KefuCenterPage(Key, std::weak_ptr<ZRContentCell> cell,
                               std::weak_ptr<platform::Button> dayGift,
                               platform::DesignOrientation orientation)
    : cell_(std::move(cell)), dayGift_(std::move(dayGift)), orientation_(orientation) {}

// The content view can still hold the web view after the page is gone, so the script handler is
// removed and loading stopped here. webView_ is null when build() never ran.
KefuCenterPage::~KefuCenterPage() {
  reloadTimer_.cancel();
  if (webView_) {
    webView_->configuration().userContentController()->removeScriptMessageHandler(kHandlerName);
    webView_->stopLoading();
  }
}

void KefuCenterPage::build(platform::View& content) {
  platform::WebViewConfiguration configuration;
  configuration.preferences().javaScriptEnabled = true;
  configuration.preferences().javaScriptCanOpenWindowsAutomatically = false;
  configuration.setAllowsInlineMediaPlayback(true);
  configuration.setDefaultContentMode(platform::WebContentMode::Mobile);
  // No universal file access: this is a web page, not a file page.
  configuration.userContentController()->addScriptMessageHandler(weak_from_this(), kHandlerName);

  webView_ = std::make_shared<platform::WebView>(platform::Rect::zero(), configuration);
  webView_->setAccessibilityIdentifier(kWebViewId);
  content.addSubview(webView_);
  webView_->scrollView()->setContentInsetAdjustmentBehavior(
      platform::ContentInsetAdjustmentBehavior::Never);
  webView_->setAllowsBackForwardNavigationGestures(true);
  // Together with the clear backgrounds below, this lets the cell's own background show wherever
  // the page paints nothing.
  webView_->setOpaque(false);
  webView_->setBackgroundColor(platform::Color::clear());
  webView_->scrollView()->setBackgroundColor(platform::Color::clear());
  webView_->setUIListener(weak_from_this());
  webView_->setNavigationListener(weak_from_this());
  progressObservation_ = webView_->observeEstimatedProgress(platform::bindWeak(
      this, [](KefuCenterPage& page, double progress) { page.progressChanged(progress); }));

  progressView_ = std::make_shared<platform::ProgressView>();
  progressView_->setProgressTintColor(platform::Color::blue());
  progressView_->setTrackTintColor(platform::Color::clear());
  webView_->addSubview(progressView_);

  // The flag has to be read before the first load, because loadUrl() overwrites it with "0". Only
  // "1" selects the notice page; a missing or different value selects the index. The result stays
  // in serviceUrl_, so retries and later binds of this page open the same address even after the
  // flag is cleared.
  const auto choice =
      platform::UserDefaults::standardUserDefaults().stringForKey(kMessageCenterKey);
  serviceUrl_ = kefuJoin(kefuServiceBaseUrl(), choice && *choice == "1" ? "/notice" : "/index");
}

void KefuCenterPage::bind(const std::string& menuId, const ZRMenuData& data) {
  if (menuId != kMenuId) return;
  const KefuLayout& layout = kefuLayout(orientation_);
  platform::Rect frame = platform::designRect(orientation_, layout.webView);
  if (layout.centred) {
    // Centres with the scaled width: a parent 400 wide and a frame 320 wide give x = (400 - 320) /
    // 2 = 40.
    if (auto parent = webView_->superview()) {
      frame.origin.x = (parent->bounds().size.width - frame.size.width) / 2;
    }
  }
  webView_->setFrame(frame);
  // The bar is a subview of the web view, so its origin is relative to that view and not to the
  // cell. It takes the scaled width, but its height of 2 is not scaled.
  progressView_->setFrame(
      platform::Rect{platform::Point{0, 0}, platform::Size{frame.size.width, 2}});

  // A fresh load replaces a reload still waiting for its pause.
  reloadTimer_.cancel();
  loadUrl();

  // Cleared before the lookup, so data without this menu's record cannot leave the previous one in
  // place. Without a record the gift is drawn as unclaimed and a tap on it does nothing.
  model_.reset();
  if (const auto* record = menuRecord<ZRJHKefuModel>(data, kMenuId)) model_ = *record;
  // The task reads model_ when it runs, not when it is posted, so after two quick binds both tasks
  // draw the newer record.
  platform::postWeak(platform::mainQueue(), this, [](KefuCenterPage& page) {
    page.setDayGiftClaimed(page.model_ && page.model_->day_gift_get != 0);
  });
}

// The flag is cleared when the load is requested, not when it succeeds; a retry does not need it,
// since serviceUrl_ already holds the choice.
void KefuCenterPage::loadUrl() {
  webView_->load(platform::URLRequest(
      serviceUrl_, platform::URLRequestCachePolicy::ReloadIgnoringLocalCacheData, kLoadTimeout));
  auto& defaults = platform::UserDefaults::standardUserDefaults();
  defaults.setObject(Json("0"), kMessageCenterKey);
  defaults.synchronize();
}

Json KefuCenterPage::userInfoRecord(const ZRJSuperRoleModel& role) {
  Json record = Json::object();
  // An absent value leaves its key out altogether, while a present but empty text is still
  // written.
  const auto put = [&record](const char* key, const std::optional<std::string>& value) {
    if (value) record[key] = *value;
  };
  put("gameId", DataFormatHelpers::ZRJHGetGameID());
  put("platformId", role.platform_id);
  put("serviceId", role.service_id);
  put("serviceName", role.service_name);
  put("roleIdPublish", role.superrole_id);
  put("roleId", role.role_id);
  put("roleName", role.role_name);
  const std::string packageName = platform::Bundle::mainBundle().bundleIdentifier();
  // The bundle identifier is a plain string, so an empty one is turned into "absent" here to make
  // put() skip it.
  put("packageName", packageName.empty() ? std::nullopt : std::optional<std::string>(packageName));
  put("devicesInfo", ZRPropsSDK::sharedInstance().devicesInfo());
  put("sdkVersion", std::string(kSdkVersion));
  put("deviceName", DataFormatHelpers::getCurrentDeviceModel());
  put("osType", std::string("2"));
  put("systemVersion", DataFormatHelpers::getDeviceSystemVersion());
  return record;
}

// An empty result makes the "webDidLoad" branch return without an answer. What gets encrypted is
// the JSON text indented by two spaces, not a compact form.
std::optional<std::string> KefuCenterPage::getCryptStr() const {
  auto cell = cell_.lock();
  if (!cell || !cell->userInfo()) {
    platform::log::warn("customer service: no role for the page's identity");
    return std::nullopt;
  }
  auto encrypted = ZRJHNetworkManager::doEncryptStr(userInfoRecord(*cell->userInfo()).dump(2));
  if (!encrypted.has_value()) {
    platform::log::error("customer service: the identity could not be encrypted: {}",
                         encrypted.error().message);
    return std::nullopt;
  }
  return std::move(encrypted).value();
}

std::string KefuCenterPage::base64encode(std::string_view text) {
  return platform::base64Encode(text);
}

// The JSON travels as Base64 because that alphabet has no quote, backslash or line break, so it
// fits between the single quotes of the script without escaping. The script text is built at once
// but run from a posted task, which is dropped if the page is gone by then.
void KefuCenterPage::callJS(const Json& dictionary) {
  const std::string script = "CallbackFromIOS('" + base64encode(dictionary.dump(2)) + "')";
  platform::postWeak(platform::mainQueue(), this, [script](KefuCenterPage& page) {
    page.webView_->evaluateJavaScript(script, [](const platform::JavaScriptResult&) {});
  });
}

// Both ranges include their ends: 15 and 18 pass, 16 and 17 do not. As only leading digits count,
// "21x" is read as 21.
std::optional<std::int64_t> KefuCenterPage::knownMenuId(const Json& data) {
  const std::int64_t menu = platform::integerValue(platform::textOf(data));
  if ((menu >= 2 && menu <= 15) || (menu >= 18 && menu <= 22)) return menu;
  return std::nullopt;
}

// A sub frame is refused even when it shares the site's origin. The configured site is tested
// next: plain http passes only for a loopback host, so with http on another host no frame is
// accepted. The frame's origin is compared last.
bool KefuCenterPage::isTrustedFrame(const platform::FrameInfo& frame,
                                    const std::string& serviceBaseUrl) {
  if (!frame.isMainFrame) return false;
  const auto site = platform::SecurityOrigin::of(serviceBaseUrl);
  const std::string scheme = kefuLower(site.protocol);
  const bool secure = scheme == "https" || (scheme == "http" && isKefuLoopbackHost(site.host));
  return secure && platform::isSameOrigin(frame.securityOrigin, site);
}

void KefuCenterPage::userContentController(platform::UserContentController&,
                                           const platform::ScriptMessage& message) {
  ZRJHProgressView::dissmiss(webView_);
  if (kefuLayout(orientation_).logsMessages) {
    platform::log::info("eventComplete  function={}   params={}", message.name(),
                        platform::log::fields(platform::textOf(message.body())));
  }
  if (message.name() != kHandlerName) return;
  if (!isTrustedFrame(message.frameInfo(), kefuServiceBaseUrl())) {
    platform::log::warn("customer service: a message from {} ({}) is not answered",
                        message.frameInfo().request.url,
                        message.frameInfo().isMainFrame ? "main frame" : "sub frame");
    return;
  }
  // The body has to be text that parses to a JSON object; an array or a bare number ends here
  // without a reply. An action that matches no branch below is ignored too.
  if (!message.isTextBody()) return;
  const auto object = DataFormatHelpers::dictionaryWithJsonString(message.bodyText());
  if (!object || !object->is_object()) return;
  const std::string action = platform::textOfKey(*object, "action");

  if (action == "webDidLoad") {
    auto identity = getCryptStr();
    if (!identity) return;
    callJS(Json{{"action", "getSuperUserInfo"}, {"data", *identity}});
  } else if (action == "jumpQuestionnaire") {
    // Closing comes before opening the next menu, and each step stands alone: without a cell the
    // menu is still opened, without the service the window still closes. The close event may
    // release the page, so what follows it uses no member.
    if (auto cell = cell_.lock()) cell->sendEvent(SubviewEventClose, std::string("close"));
    if (auto service = operationsService("openMenuid")) service->openMenuid(21);
  } else if (action == "jumpActivities") {
    const auto found = object->find("data");
    // Missing data is passed on as a JSON null and goes through the same range test. The test
    // comes before the close event, so an unknown menu leaves the window open.
    const auto menu = knownMenuId(found != object->end() ? *found : Json());
    if (!menu) {
      platform::log::warn("customer service: no known menu in {}",
                          platform::log::fields(message.bodyText()));
      return;
    }
    if (auto cell = cell_.lock()) cell->sendEvent(SubviewEventClose, std::string("close"));
    if (auto service = operationsService("openMenuid")) service->openMenuid(*menu);
  }
}

// Every navigation is allowed, links inside the page included, and each one shows the overlay. The
// decision handler has to be called on every path, or the navigation stays pending.
void KefuCenterPage::decidePolicyForNavigationAction(platform::WebView&,
                                                     const platform::NavigationAction&,
                                                     ActionDecisionHandler decisionHandler) {
  platform::log::debug("decidePolicyForNavigationAction");
  ZRJHProgressView::show(webView_);
  decisionHandler(platform::NavigationActionPolicy::Allow);
}

void KefuCenterPage::didFinishNavigation(platform::WebView& webView, platform::NavigationId) {
  // A finished load ends the run of failures, so a later failure starts again from the first
  // delay.
  backoff_.reset();
  webView.evaluateJavaScript(kKefuViewportScript);
  ZRJHProgressView::dissmiss(webView_);
}

// Each failure in a row takes the next delay from backoff_. Cancelling before starting keeps one
// reload pending at most. The retry loads serviceUrl_, whichever navigation failed.
void KefuCenterPage::didFailProvisionalNavigation(platform::WebView&, platform::NavigationId,
                                                  const platform::WebError&) {
  const auto delay = backoff_.nextDelay();
  platform::log::warn("customer service: {} did not load; again in {} ms", serviceUrl_,
                      std::chrono::duration_cast<std::chrono::milliseconds>(delay).count());
  reloadTimer_.cancel();
  reloadTimer_.start(platform::mainQueue(), delay,
                     platform::bindWeak(this, [](KefuCenterPage& page) { page.loadUrl(); }));
}

void KefuCenterPage::progressChanged(double progress) {
  progressView_->setAlpha(1);
  progressView_->setProgress(progress, progress > progressView_->progress());
  if (progressView_->progress() >= 1.0) {
    auto bar = progressView_;
    platform::View::animate(
        kKefuProgressFadeSeconds, [bar] { bar->setAlpha(0); },
        // Weak: an animation that never ends (a clock that stops) must not
        // keep the bar alive through its own completion.
        [weakBar = std::weak_ptr<platform::ProgressView>(bar)](bool finished) {
          auto bar = weakBar.lock();
          // An interrupted fade reports false, and the bar then keeps its value, as a new load may
          // already be moving it.
          if (finished && bar) bar->setProgress(0, false);
        });
  }
}

// Used both for the state found at a bind and directly after a claim. The button is brought to the
// front because the web view could otherwise cover it.
void KefuCenterPage::setDayGiftClaimed(bool claimed) {
  auto button = dayGift_.lock();
  if (!button) return;
  DayGiftLook look = dayGiftLook(DayGiftCell::Holiday, orientation_, claimed);
  look.toFront = true;
  applyDayGiftLook(*button, look, orientation_);
}

void KefuCenterPage::dayGiftImageClick() {
  auto cell = cell_.lock();
  if (!cell || !cell->userInfo() || !model_) return;
  // Copied because the reply arrives later, when another bind may have replaced or cleared model_.
  const std::string menuId = model_->menu_id;
  cell->viewModel()->dayGiftImageGetByMenuID(
      menuId, *cell->userInfo(),
      [onClaimed = platform::bindWeak(
           this,
           [menuId](KefuCenterPage& page, const std::vector<AnyRewardItem>& gifts) {
             page.setDayGiftClaimed(true);
             auto popup = ZRCommonGiftView::create();
             popup->binData(gifts);
             popup->show();
             if (auto owner = page.cell_.lock()) owner->sendEvent(SubviewEventReload, menuId);
           })](const std::vector<Items>& items) {
        callOnMain(onClaimed, std::vector<AnyRewardItem>(items.begin(), items.end()));
      },
      [](const std::optional<std::string>&) {});
}

}  // namespace gamesdk::activities
