/*
 * Runs the web page that is the game and translates between its posted texts and the core's calls
 * and callbacks. viewDidLoad has to come first: it registers the screen with the core, builds the
 * web view and reads the address that both loading and the origin check depend on. Inbound, a
 * message passes the origin check, the size limit and the JSON parse before handleAction picks a
 * core call. Outbound, a core callback builds a message that evaluateLater queues for the page.
 * The login callback stores the player id that later orders and role reports carry. Failed loads
 * meet in one retry timer, which a new load cancels.
 */
#include "app/ViewController.h"

#include <array>
#include <chrono>
#include <cstddef>
#include <nlohmann/json.hpp>
#include <utility>

#include "app/BridgeText.h"
#include "app/GameCore.h"
#include "platform/dispatch/Clock.h"
#include "platform/dispatch/MainQueue.h"
#include "platform/foundation/Settings.h"
#include "platform/foundation/SettingsKeys.h"
#include "platform/log/Log.h"
#include "platform/log/LogFields.h"
#include "platform/ui/ActivityIndicatorView.h"
#include "platform/ui/AlertController.h"
#include "platform/ui/PageOrigin.h"
#include "platform/ui/Screen.h"
#include "platform/ui/ScriptMessage.h"
#include "platform/ui/ScrollView.h"
#include "platform/ui/TextField.h"
#include "platform/ui/URLRequest.h"
#include "platform/ui/UserContentController.h"
#include "platform/ui/WebView.h"
#include "platform/ui/WebViewConfiguration.h"
#include "platform/values/JsonAccess.h"
#include "platform/values/JsonText.h"
#include "platform/values/TextOf.h"

namespace app {
namespace {

using platform::Json;

constexpr const char* kNull = "(null)";
constexpr auto kLoginDelay = std::chrono::seconds(1);

// Present: neither empty nor "(null)" (the shell's own check of role fields).
bool isPresent(const std::string& text) {
  return !text.empty() && text != kNull;
}

// Room for `count` members before an object is filled one key at a time.
void reserveMembers(Json& object, std::size_t count) {
  // get_ref needs the value to hold an object already and throws on a null one, so both callers
  // assign Json::object() first.
  object.get_ref<Json::object_t&>().reserve(count);
}

// The JSON text handed to the core: pretty-printed, invalid UTF-8 replaced.
std::string prettyJson(const Json& value) {
  return platform::dumpJsonIndented(value, 2);
}

}  // namespace

// The test of `core` is finished before the move, so the pointer is read intact; a null argument,
// which is also the default, selects the shared core.
ViewController::ViewController(std::shared_ptr<GameCore> core)
    : core_(core ? std::move(core) : GameCore::shared()) {}

ViewController::~ViewController() = default;

std::shared_ptr<ViewController> ViewController::self() {
  // Throws std::bad_weak_ptr unless a shared_ptr already owns the screen, so it cannot be used
  // from the constructor. The base hands out a pointer to its own type, hence the cast.
  return std::static_pointer_cast<ViewController>(shared_from_this());
}

// ---- Screen -----------------------------------------------------------------------

void ViewController::viewDidLoad() {
  platform::ViewController::viewDidLoad();
  view()->setBackgroundColor(platform::Color::black());
  setNeedsStatusBarAppearanceUpdate();  // prefersStatusBarHidden: always hidden

  // The core's launch ran before the screen loaded; from now on this screen
  // hears the core.
  core_->zrjh_setStartLoginListener(self());

  platform::WebViewConfiguration configuration;
  // Attached before the web view is built and the page is loaded, so that the page's first message
  // finds its handler.
  configuration.userContentController()->addScriptMessageHandler(self(), kMessageHandlerName);
  configuration.setDefaultContentMode(platform::WebContentMode::Mobile);
  // Starts at the full screen size; viewWillLayoutSubviews later narrows it to the safe area.
  wkWebView_ =
      std::make_shared<platform::WebView>(platform::Screen::main().bounds(), configuration);
  view()->addSubview(wkWebView_);
  // The frame set in viewWillLayoutSubviews already leaves out the safe area; an automatic inset
  // would count it a second time.
  wkWebView_->scrollView()->setContentInsetAdjustmentBehavior(
      platform::ContentInsetAdjustmentBehavior::Never);
  wkWebView_->setBackgroundColor(platform::Color::clear());
  wkWebView_->setUIListener(self());
  wkWebView_->setNavigationListener(self());
  wkWebView_->scrollView()->setScrollEnabled(false);

  // A missing setting becomes an empty address: loadGamePage then loads nothing and isFromGamePage
  // turns down every message.
  gamePageURL_ =
      platform::Settings::shared().string(platform::settings_keys::GamePageURL).value_or("");
  gamePageOrigin_ = platform::SecurityOrigin::of(gamePageURL_);

  activityIndicator_ =
      std::make_shared<platform::ActivityIndicatorView>(platform::ActivityIndicatorViewStyle::Gray);
  // Added after the web view, so it is drawn above the page.
  view()->addSubview(activityIndicator_);
  // Only the size of this frame lasts: setting the centre on the next line moves the origin.
  activityIndicator_->setFrame({100, 100, 100, 100});
  activityIndicator_->setCenter(view()->center());
  activityIndicator_->setColor(platform::Color::black());

  // Comes last because it uses the web view, the address and the spinner set up above.
  loadGamePage();
}

void ViewController::viewWillLayoutSubviews() {
  platform::ViewController::viewWillLayoutSubviews();
  // A layout pass that comes before viewDidLoad has made the web view has nothing to place.
  if (!wkWebView_) return;
  const auto& root = view();
  const platform::EdgeInsets insets = root->safeAreaInsets();
  const platform::Rect bounds = root->bounds();
  // With bounds of 800 x 400 and insets of 44 left, 44 right, 21 bottom and 0 top, the frame is at
  // (44, 0) and measures 712 x 379.
  wkWebView_->setFrame({insets.left, insets.top, bounds.size.width - insets.left - insets.right,
                        bounds.size.height - insets.bottom - insets.top});
}

void ViewController::loadGamePage() {
  // A direct load, such as the one after a logout, makes a waiting retry needless; left running,
  // it would load the page a second time.
  retryTimer_.cancel();
  if (activityIndicator_) activityIndicator_->startAnimating();
  if (!wkWebView_) return;
  if (gamePageURL_.empty()) {
    platform::log::error("game screen: Settings.plist has no {}; nothing to load",
                         platform::settings_keys::GamePageURL);
    return;
  }
  wkWebView_->load(platform::URLRequest(gamePageURL_));
}

// ---- Navigation -------------------------------------------------------------------

void ViewController::didFinishNavigation(platform::WebView& /*webView*/,
                                         platform::NavigationId /*navigation*/) {
  // Only a finished load resets the back-off, so a page that keeps breaking off halfway still
  // counts as one run of failures.
  backoff_.reset();
  if (activityIndicator_) activityIndicator_->stopAnimating();
}

void ViewController::didFailProvisionalNavigation(platform::WebView& /*webView*/,
                                                  platform::NavigationId /*navigation*/,
                                                  const platform::WebError& error) {
  // Cancelling is reported as an error too. A retry for it would in turn cut off the load that is
  // now running.
  if (error.domain == platform::kURLErrorDomain && error.code == platform::kURLErrorCancelled) {
    // A newer load took its place; that one goes on.
    platform::log::info("game screen: a page load was cancelled");
    return;
  }
  reloadGamePageLater(fmt::format("the game page did not load ({} {}: {})", error.domain,
                                  error.code, error.localizedDescription));
}

void ViewController::didFailNavigation(platform::WebView& /*webView*/,
                                       platform::NavigationId /*navigation*/,
                                       const platform::WebError& error) {
  // The same exception as in didFailProvisionalNavigation, here for a load whose content had begun
  // to arrive.
  if (error.domain == platform::kURLErrorDomain && error.code == platform::kURLErrorCancelled) {
    platform::log::info("game screen: a page load was cancelled after it began");
    return;
  }
  // Half a page is as good as none: the game cannot start from it.
  reloadGamePageLater(fmt::format("the game page stopped loading ({} {}: {})", error.domain,
                                  error.code, error.localizedDescription));
}

void ViewController::webContentProcessDidTerminate(platform::WebView& /*webView*/) {
  // The page is gone with its process and the view stays blank until loaded.
  reloadGamePageLater("the game page's web process ended");
}

void ViewController::reloadGamePageLater(const std::string& why) {
  // One reload for one loss: a crash during a load reports both the failure
  // and the ended process.
  if (retryTimer_.isRunning()) {
    platform::log::info("game screen: {}; a reload is already due", why);
    return;
  }
  // Taken only after the check above, so one loss reported twice does not advance the back-off
  // twice.
  const platform::Duration delay = backoff_.nextDelay();
  platform::log::warn("game screen: {}; again in {} ms", why,
                      std::chrono::duration_cast<std::chrono::milliseconds>(delay).count());
  // The loss can come after didFinishNavigation stopped the spinner, so it is started again for
  // the wait.
  if (activityIndicator_) activityIndicator_->startAnimating();
  // The timer belongs to the screen; a strong pointer in its closure would let a pending retry
  // keep the screen alive.
  std::weak_ptr<ViewController> weak = self();
  retryTimer_.start(platform::mainQueue(), delay, [weak] {
    if (auto screen = weak.lock()) screen->loadGamePage();
  });
}

// ---- Page dialogs -------------------------------------------------------------------

void ViewController::runJavaScriptAlertPanel(platform::WebView& /*webView*/,
                                             const std::string& /*message*/,
                                             const platform::FrameInfo& /*frame*/,
                                             std::function<void()> completionHandler) {
  // The page's script stays blocked in alert() until this is called. The message is neither shown
  // nor logged.
  completionHandler();
}

void ViewController::runJavaScriptConfirmPanel(platform::WebView& /*webView*/,
                                               const std::string& message,
                                               const platform::FrameInfo& /*frame*/,
                                               std::function<void(bool)> completionHandler) {
  if (activityIndicator_) activityIndicator_->stopAnimating();
  auto alert = platform::AlertController::alertControllerWithTitle("提示", message);
  // Each button holds its own copy of completionHandler, and the one tapped answers the page:
  // false here, true from the button below.
  alert->addAction(platform::AlertAction::actionWithTitle(
      "取消", platform::AlertActionStyle::Cancel,
      [completionHandler](platform::AlertAction&) { completionHandler(false); }));
  alert->addAction(platform::AlertAction::actionWithTitle(
      "确认", platform::AlertActionStyle::Default,
      [completionHandler](platform::AlertAction&) { completionHandler(true); }));
  presentViewController(alert, true);
}

void ViewController::runJavaScriptTextInputPanel(
    platform::WebView& /*webView*/, const std::string& prompt, const std::string& defaultText,
    const platform::FrameInfo& /*frame*/,
    std::function<void(std::optional<std::string>)> completionHandler) {
  auto alert = platform::AlertController::alertControllerWithTitle(prompt, std::string());
  alert->addTextFieldWithConfigurationHandler(
      [defaultText](platform::TextField& field) { field.setText(defaultText); });
  // The alert owns its actions and they own their closures, so a strong pointer here would form a
  // cycle and the alert would not be freed.
  std::weak_ptr<platform::AlertController> weakAlert = alert;
  alert->addAction(platform::AlertAction::actionWithTitle(
      "完成", platform::AlertActionStyle::Default,
      [weakAlert, completionHandler](platform::AlertAction&) {
        // Stays empty if the alert is gone or has no field. The page's prompt() therefore gets a
        // string, not null, even when nothing was typed.
        std::string text;
        if (auto shown = weakAlert.lock(); shown && !shown->textFields().empty())
          text = shown->textFields().front()->text();
        completionHandler(text);
      }));
  presentViewController(alert, true);
}

// ---- Bridge in ------------------------------------------------------------------------

bool ViewController::isFromGamePage(const platform::ScriptMessage& message) const {
  const platform::FrameInfo& frame = message.frameInfo();
  // An embedded frame is turned down even when it shares the page's origin. The check for an empty
  // address keeps an origin made from no address from matching a frame that has none either.
  return frame.isMainFrame && !gamePageURL_.empty() &&
         platform::isSameOrigin(frame.securityOrigin, gamePageOrigin_);
}

void ViewController::userContentController(platform::UserContentController& /*controller*/,
                                           const platform::ScriptMessage& message) {
  // Checked before anything else, so a message from another frame is not parsed, does not stop the
  // spinner and reaches no action.
  if (!isFromGamePage(message)) {
    noteIgnored(message);
    return;
  }
  const Json& body = message.body();
  // Borrowed from the body without a copy; null means the page posted something other than a
  // string.
  const std::string* text = body.is_string() ? &body.get_ref<const std::string&>() : nullptr;
  // Tested before the parse, so an oversized text costs no parsing: 1,048,576 bytes still pass,
  // one more is refused.
  if (text && text->size() > kMaxMessageBytes) {
    platform::log::warn("game screen: message \"{}\" of {} bytes refused (at most {})",
                        message.name(), text->size(), kMaxMessageBytes);
    if (activityIndicator_) activityIndicator_->stopAnimating();
    return;
  }
  // Read once, for the action and for the log line alike.
  const std::optional<Json> parsed = text ? readBridgeJson(*text) : std::nullopt;
  // The page's traffic is logged at Debug: the shipped app's level (Info)
  // writes none of it, so a message costs no line, mask or redaction.
  platform::log::debug("game screen: message \"{}\": {}", message.name(), platform::log::lazy([&] {
                         if (!text) return bridgeJsonForLog(body);
                         return parsed ? bridgeJsonForLog(*parsed)
                                       : "(" + std::to_string(text->size()) + " bytes, not JSON)";
                       }));
  // A message from the game page ends the spinner whatever its action, which can be earlier than
  // didFinishNavigation.
  if (activityIndicator_) activityIndicator_->stopAnimating();
  if (message.name() != kMessageHandlerName) return;

  // Only a text holding a JSON object goes on; the page's other bodies (an
  // object posted as such, a number) read as no action at all.
  if (!parsed || !parsed->is_object()) {
    platform::log::debug("game screen: the message is no JSON object; ignored");
    return;
  }
  const Json* data = platform::jsonMember(*parsed, "data");
  // Stands in when "data" is missing or is no object, as in {"action":"login"}. Being static, it
  // can be passed by reference just like the parsed member, without copying either.
  static const Json kNoData = Json::object();
  handleAction(platform::textOfKey(*parsed, "action"), data && data->is_object() ? *data : kNoData);
}

void ViewController::noteIgnored(const platform::ScriptMessage& message) {
  // Counts this message. A number comes back only when a note is due, and it covers the messages
  // since the last note.
  const auto sinceNote = ignored_.count();
  if (!sinceNote) return;
  // The page chooses the frame's address: only its size is shown. The
  // handler's name is one the game screen registered.
  const auto& frame = message.frameInfo();
  platform::log::warn(
      "game screen: ignored {} message(s) from frames other than the game page's main frame "
      "since the last note, the latest \"{}\" from {} frame of address {}",
      *sinceNote, message.name(), frame.isMainFrame ? "a main" : "a sub",
      platform::log::sizeOf(frame.request.url));
}

// Actions are compared exactly, and the spelling is part of what the page sends: with
// "openResourseStore" corrected here, that request would end in the last branch. Unknown actions
// are dropped without an answer to the page.
void ViewController::handleAction(const std::string& action, const Json& data) {
  if (action == "pay") {
    sendOrder(data);
  } else if (action == "login") {
    core_->zrjh_lightLoginStart();
  } else if (action == "uploadGameRoleInfo") {
    sendRole(data);
  } else if (action == "logout") {
    core_->zrjh_logout();
  } else if (action == "openStore") {
    core_->zrjh_openGmShop();
  } else if (action == "openResourseStore") {
    core_->zrjh_openResourceStore();
  } else if (action == "onOpenSuperDiscount") {
    core_->zrjh_openSuperDiscount();
  } else {
    platform::log::debug("game screen: unknown action \"{}\" ignored", action);
  }
}

// Unlike sendRole it checks no field: whatever textOfKey yields for an absent one goes into the
// order.
void ViewController::sendOrder(const Json& data) {
  const auto text = [&](const char* key) { return platform::textOfKey(data, key); };
  Json order = Json::object();
  // Eleven members with super_user_id, ten without it.
  reserveMembers(order, 11);
  order["good_id"] = text("good_id");
  order["good_name"] = text("good_name");
  order["game_order_sn"] = text("game_order_sn");
  order["role_level"] = text("role_level");
  // The id comes from the last login callback, not from the page's data. Before the first login
  // the key is left out instead of being sent empty.
  if (super_user_id_) order["super_user_id"] = *super_user_id_;
  order["money"] = text("money");
  order["service_id"] = text("service_id");
  order["service_name"] = text("service_name");
  order["role_id"] = text("role_id");
  order["role_name"] = text("role_name");
  order["remark"] = text("remark");
  // Handed over on a later turn, as the page's other work goes first.
  std::string json = prettyJson(order);
  // Read before the call below, because the closure moves the text away and the order in which
  // arguments are evaluated is not fixed.
  const std::size_t bytes = json.size();
  // The closure owns the core pointer and the finished text and uses nothing of the screen, so a
  // login that comes before its turn does not alter the order.
  pageRequests_.accept([core = core_, json = std::move(json)] { core->zrjh_superOrder(json); },
                       bytes, "a pay request");
}

void ViewController::sendRole(const Json& data) {
  const auto text = [&](const char* key) { return platform::textOfKey(data, key); };
  // The four that must be present, in the order they are checked.
  constexpr std::array kRequired = {"role_id", "service_id", "service_name", "role_name"};
  std::array<std::string, kRequired.size()> required;
  // Stops at the first field that is missing: with role_id "7" and service_id "(null)", the log
  // names service_id and the two names are not looked at. Neither the core nor the page hears of
  // the report.
  for (std::size_t i = 0; i < kRequired.size(); ++i) {
    required[i] = text(kRequired[i]);
    if (!isPresent(required[i])) {
      platform::log::debug("game screen: role report without {}; not sent", kRequired[i]);
      return;
    }
  }
  // These names follow the order of kRequired. All four are strings, so reordering one list
  // without the other would still compile and send values under the wrong keys.
  auto& [roleId, serviceId, serviceName, roleName] = required;
  std::string roleLevel = text("role_level");
  // A missing level does not stop the report, unlike the four fields above: "" and "(null)" both
  // become "1".
  if (!isPresent(roleLevel)) roleLevel = "1";

  Json role = Json::object();
  reserveMembers(role, 11);
  if (super_user_id_) role["super_user_id"] = *super_user_id_;
  role["service_id"] = std::move(serviceId);
  role["service_name"] = std::move(serviceName);
  role["role_id"] = std::move(roleId);
  role["role_name"] = std::move(roleName);
  role["role_level"] = std::move(roleLevel);
  role["power_value"] = text("power_value");
  // The next three values are fixed, and whatever the page posts under these names is not read.
  // "money" carries the words for gold coins here, not an amount.
  role["describe"] = "";
  role["money"] = "金币";
  role["experience"] = "";
  // Called at once, while pay requests wait for a later turn, so a report posted right after a pay
  // request can reach the core before it.
  core_->zrjh_superRoleUpdate(prettyJson(role));
}

// ---- Bridge out -----------------------------------------------------------------------

void ViewController::callJS(const Json& message) {
  platform::log::debug("game screen: calling {}",
                       platform::log::lazy([&] { return callbackScriptForLog(message); }));
  evaluateLater(callbackScript(message));
}

void ViewController::callJS(const BridgeMessage& message) {
  // The log line is built from a separate, masked rendering, because the script itself can carry
  // the login token.
  platform::log::debug("game screen: calling {}",
                       platform::log::lazy([&] { return callbackScriptForLog(message); }));
  evaluateLater(callbackScript(message));
}

void ViewController::evaluateLater(std::string script) {
  std::weak_ptr<ViewController> weak = self();
  // The script is moved into the closure, so the caller's message need not outlive the call. The
  // weak pointer lets the screen go away while scripts are still queued.
  platform::mainQueue()->async([weak, script = std::move(script)] {
    auto screen = weak.lock();
    // The script is dropped without a log line if the screen is gone or has no web view yet.
    if (!screen || !screen->wkWebView_) return;
    // Captures nothing of the screen, so an answer may arrive after the screen is gone.
    screen->wkWebView_->evaluateJavaScript(script, [](const platform::JavaScriptResult& result) {
      if (result.has_value()) {
        platform::log::debug(
            "game screen: the page's callback answered {}",
            platform::log::lazy([&] { return platform::dumpJson(result.value()); }));
      } else {
        // The description is logged by size only, like the frame's address in noteIgnored.
        platform::log::warn("game screen: the page's callback failed: {} {} {}",
                            result.error().domain, result.error().code,
                            platform::log::sizeOf(result.error().localizedDescription));
      }
    });
  });
}

void ViewController::login() {
  // Held weakly, so a waiting login start does not keep the core alive and is skipped if the core
  // is gone by then.
  std::weak_ptr<GameCore> core = core_;
  loginTimer_.start(platform::mainQueue(), kLoginDelay, [core] {
    if (auto target = core.lock()) target->zrjh_lightLoginStart();
  });
}

std::string ViewController::getCurrentTimes() const {
  const auto now = platform::clock().wallNow();
  // duration_cast cuts off the fraction: 1700000000.9 s gives "1700000000".
  return std::to_string(
      std::chrono::duration_cast<std::chrono::seconds>(now.time_since_epoch()).count());
}

// ---- The core's listener ------------------------------------------------------------------

void ViewController::zrjh_LightGetChannelLoginCallBack(const Json& login) {
  // Both values are stored before the message is built, which reads them back through the
  // optionals. A later login replaces them, and from then on sendOrder and sendRole use the new
  // id.
  super_user_id_ = platform::textOfKey(login, "super_user_id");
  serviceToken_ = platform::textOfKey(login, "token");
  callJS(BridgeMessage("loginNotify")
             .dataMember("super_user_id", *super_user_id_)
             .dataMember("token", *serviceToken_));
}

void ViewController::getUpdateRoleCallBack(const Json& /*reply*/) {
  // Answers under the same action name as the page's request. The data is empty: the core's reply
  // is not passed on.
  callJS(BridgeMessage("uploadGameRoleInfo").dataText(""));
}

// The result changes nothing on this screen and is not told to the page.
void ViewController::canEnterListenCallBack(const std::string& /*result*/) {}

// The core's order_id fills two members. An order with order_id "A1" and cpOrder "B2" reaches the
// page as order_id "A1", channel_order "A1" and cp_order "B2"; note the different spelling of the
// last key on each side.
void ViewController::sendPayNotify(const char* status, const Json& order) {
  const std::string orderId = platform::textOfKey(order, "order_id");
  const std::string cpOrder = platform::textOfKey(order, "cpOrder");
  callJS(BridgeMessage("payNotify")
             .dataMember("status", status)
             .dataMember("order_id", orderId)
             .dataMember("channel_order", orderId)
             .dataMember("cp_order", cpOrder));
}

void ViewController::getPaySuccessCallBack(const Json& order) {
  // The status is a text, not a number: "1" for a payment that succeeded, "2" in
  // getPayFailCallBack.
  sendPayNotify("1", order);
}

void ViewController::getPayFailCallBack(const Json& order) {
  sendPayNotify("2", order);
}

void ViewController::logOutCallBack(const std::string& /*text*/) {
  // callJS only queues the script, so swapping it with the load below would not make the page hear
  // it any earlier.
  callJS(BridgeMessage("clientlogout").dataText(""));
  // Requested now, before the queued callback runs.
  loadGamePage();
}

void ViewController::rechargeCallBack(const std::string& /*text*/) {
  // Sent with the action alone: no data is set on the message, and the core's text is left out.
  callJS(BridgeMessage("goPay"));
}

}  // namespace app
