/*
 * Backs the platform's web views with WebKitGTK pages: calls from the host become WebKit loads and
 * scripts, and WebKit's signals go back as host callbacks. Impl holds the page, and its raw
 * pointer is what the signal handlers receive, so they are disconnected before it goes. A host
 * callback may destroy the engine, which is why weak tokens are taken before such calls. Load ids
 * are handed out before WebKit starts a load and matched to it when the start signal comes. Page
 * messages travel from the page's script world to a separate bridge world, then through a gate to
 * the host.
 */
#include "shell/lib/WebKitEngine.h"

#include "platform/dispatch/MainQueue.h"
#include "platform/dispatch/WeakBind.h"
#include "platform/ui/LegacyWebView.h"
#include "platform/ui/ScriptMessage.h"
#include "platform/ui/UserContentController.h"
#include "platform/ui/WebView.h"
#include "platform/ui/WebViewConfiguration.h"
#include "platform/values/JsonText.h"
#include "shell/lib/GLibMainQueue.h"
#include "shell/lib/LaunchTrace.h"
#include "shell/lib/WebKitEngineBridge.h"

#include <gtk/gtk.h>
#include <jsc/jsc.h>
#include <libsoup/soup.h>
#include <webkit2/webkit2.h>

#include <nlohmann/json.hpp>

#include <algorithm>
#include <chrono>
#include <cmath>
#include <deque>
#include <functional>
#include <optional>
#include <string>
#include <utility>

namespace shell {

using platform::FrameInfo;
using platform::JavaScriptResult;
using platform::Json;
using platform::NavigationId;
using platform::WebError;

namespace {

constexpr const char* kBridgeHandler = "gamehostBridge";
constexpr const char* kMessageEvent = "gamehost-script-message";
// Limits the nested wait of evaluateJavaScriptNow, so a page busy in a long script cannot hold its
// caller for good.
constexpr double kNowLimitSeconds = 5;
// WebKitGTK may drop a load asked for while the fresh page's first one is
// still on its way (two loads a few milliseconds apart): the load starts,
// then the page stands empty and idle with neither failure nor finish.
// Such a load is asked for again, a few times, then reported as failed.
constexpr auto kLostLoadCheckDelay = std::chrono::milliseconds(100);
// Three repeats after the first try, so a load is issued four times at most before the host is
// told it failed.
constexpr int kLostLoadRetries = 3;

// A depth rather than a flag, because one wait may start inside another: when the inner one ends,
// the count falls from 2 to 1 and the outer one still shows.
int gNestedWaits = 0;
// Engines in order of creation, not owned here: the constructor appends and the destructor
// removes.
std::vector<WebKitEngine*> gEngines;

// A GObject reference that lets go when the last copy does.
template <class T>
std::shared_ptr<T> sharedRef(T* object) {
  // Takes a reference of its own and leaves the caller's alone. Copies of the shared_ptr share
  // that one reference, so a callback holding it can be copied freely.
  g_object_ref(object);
  return std::shared_ptr<T>(object, [](T* o) { g_object_unref(o); });
}

std::string jsonText(const Json& value) {
  return platform::dumpJson(value);
}

// The page world's window.webkit.messageHandlers: one object per handler
// name whose postMessage hands the body to the bridge world as an event of
// this frame. Built from references taken before any page script runs.
std::string handlerShim(const std::vector<std::string>& names) {
  // The first letter of the text tells the kind of body: postMessage("hi") on a handler "pay"
  // sends ["pay","shi"], while postMessage({a:1}) sends the text "j" followed by {"a":1}. A string
  // that happens to look like JSON thus stays a string, and undefined travels as "jnull". The
  // property is configurable because userContentChanged runs this script again in a page that
  // already has it; redefining a fixed property with a new object would throw.
  return "(function () {\n"
         "  var names = " +
         jsonText(Json(names)) +
         ";\n"
         "  var dispatch = EventTarget.prototype.dispatchEvent, Custom = CustomEvent,\n"
         "      stringify = JSON.stringify, target = window;\n"
         "  var handlers = {};\n"
         "  names.forEach(function (name) {\n"
         "    var handler = {};\n"
         "    Object.defineProperty(handler, 'postMessage', { value: function (body) {\n"
         "      var text = typeof body === 'string' ? 's' + body\n"
         "               : 'j' + stringify(body === undefined ? null : body);\n"
         "      dispatch.call(target, new Custom('" +
         std::string(kMessageEvent) +
         "',\n"
         "                    { detail: stringify([name, text]) }));\n"
         "    } });\n"
         "    handlers[name] = Object.freeze(handler);\n"
         "  });\n"
         "  Object.defineProperty(window, 'webkit', { value: Object.freeze({ messageHandlers: "
         "Object.freeze(handlers) }),\n"
         "                                          configurable: true, enumerable: false, "
         "writable: false });\n"
         "})();\n";
}

// The bridge world's half: it sees every message event of its frame and
// posts it on with the frame's own origin and place.
std::string bridgeScript() {
  // The detail must be a string, since script worlds share the page's events but not their
  // objects. The page supplies only that text; the main-frame flag, the origin and the address are
  // added here. Listening in the capture phase is what the final true asks for.
  return "window.addEventListener('" + std::string(kMessageEvent) +
         "', function (event) {\n"
         "  if (typeof event.detail !== 'string') return;\n"
         "  window.webkit.messageHandlers." +
         std::string(kBridgeHandler) +
         ".postMessage(JSON.stringify({\n"
         "    message: event.detail, main: window.top === window,\n"
         "    origin: String(window.origin), url: String(location.href) }));\n"
         "}, true);\n";
}

// Types without a counterpart of their own count as Other.
platform::NavigationType navigationTypeOf(WebKitNavigationType type) {
  switch (type) {
    case WEBKIT_NAVIGATION_TYPE_LINK_CLICKED: return platform::NavigationType::LinkActivated;
    case WEBKIT_NAVIGATION_TYPE_FORM_SUBMITTED: return platform::NavigationType::FormSubmitted;
    case WEBKIT_NAVIGATION_TYPE_BACK_FORWARD: return platform::NavigationType::BackForward;
    case WEBKIT_NAVIGATION_TYPE_RELOAD: return platform::NavigationType::Reload;
    case WEBKIT_NAVIGATION_TYPE_FORM_RESUBMITTED: return platform::NavigationType::FormResubmitted;
    default: return platform::NavigationType::Other;
  }
}

// Null headers, as for a response that did not come over HTTP, give an empty list. A header name
// that occurs several times gives one entry for each occurrence.
platform::HttpFields headersOf(SoupMessageHeaders* headers) {
  platform::HttpFields fields;
  if (!headers) return fields;
  SoupMessageHeadersIter iter;
  soup_message_headers_iter_init(&iter, headers);
  const char* name = nullptr;
  const char* value = nullptr;
  while (soup_message_headers_iter_next(&iter, &name, &value)) fields.emplace_back(name, value);
  return fields;
}

// WebKitGTK's load errors in the platform's domains and codes.
WebError webErrorOf(const GError* error, const std::string& url) {
  // Only the domain and code are translated; the message stays WebKit's own text. The domain is
  // looked at before the code, because a GError code means something only within its domain.
  // Whatever has no closer match ends as "cannot connect to host", as does a null error.
  const std::string message =
      error && error->message ? error->message : "The page could not be loaded";
  auto make = [&](const char* domain, int code) { return WebError{domain, code, message, url}; };
  if (!error) return make(platform::kURLErrorDomain, platform::kURLErrorCannotConnectToHost);
  if (error->domain == WEBKIT_NETWORK_ERROR) {
    switch (error->code) {
      case WEBKIT_NETWORK_ERROR_CANCELLED:
        // Cancelling can be reported by WebKit or by GIO; both give the same platform code, so the
        // host has one case to recognise.
        return make(platform::kURLErrorDomain, platform::kURLErrorCancelled);
      case WEBKIT_NETWORK_ERROR_UNKNOWN_PROTOCOL:
        return make(platform::kURLErrorDomain, platform::kURLErrorUnsupportedURL);
      case WEBKIT_NETWORK_ERROR_FILE_DOES_NOT_EXIST:
        return make(platform::kURLErrorDomain, -1100);  // file does not exist
      default: return make(platform::kURLErrorDomain, platform::kURLErrorCannotConnectToHost);
    }
  }
  if (error->domain == WEBKIT_POLICY_ERROR) {
    if (error->code == WEBKIT_POLICY_ERROR_FRAME_LOAD_INTERRUPTED_BY_POLICY_CHANGE)
      return make(platform::kWebKitErrorDomain,
                  platform::kWebKitErrorFrameLoadInterruptedByPolicyChange);
    return make(platform::kWebKitErrorDomain, platform::kWebKitErrorCannotShowURL);
  }
  if (error->domain == G_IO_ERROR) {
    switch (error->code) {
      case G_IO_ERROR_TIMED_OUT:
        return make(platform::kURLErrorDomain, platform::kURLErrorTimedOut);
      case G_IO_ERROR_CANCELLED:
        return make(platform::kURLErrorDomain, platform::kURLErrorCancelled);
      case G_IO_ERROR_NETWORK_UNREACHABLE:
        return make(platform::kURLErrorDomain, platform::kURLErrorNotConnectedToInternet);
      case G_IO_ERROR_CONNECTION_CLOSED:
        return make(platform::kURLErrorDomain, platform::kURLErrorNetworkConnectionLost);
      default: return make(platform::kURLErrorDomain, platform::kURLErrorCannotConnectToHost);
    }
  }
  if (error->domain == G_RESOLVER_ERROR)
    return make(platform::kURLErrorDomain, platform::kURLErrorCannotFindHost);
  return make(platform::kURLErrorDomain, platform::kURLErrorCannotConnectToHost);
}

// A result that cannot be passed on is kept apart from a script that failed. Other errors, and a
// null one, are reported as a JavaScript exception with whatever message there is.
WebError scriptErrorOf(const GError* error) {
  const std::string message =
      error && error->message ? error->message : "A JavaScript exception occurred";
  if (error && error->domain == WEBKIT_JAVASCRIPT_ERROR &&
      error->code == WEBKIT_JAVASCRIPT_ERROR_INVALID_RESULT)
    return WebError{
        platform::kWKErrorDomain, platform::kWKErrorJavaScriptResultTypeIsUnsupported, message, {}};
  return WebError::javaScriptException(message);
}

// A script's value as the platform hands it over: JSON, null for undefined.
JavaScriptResult resultOf(JSCValue* value) {
  // Undefined and null both become JSON null, so a completion cannot tell a script without a
  // result from one that returned null.
  if (!value || jsc_value_is_undefined(value) || jsc_value_is_null(value)) return Json();
  // The conversion can yield no text for a value that has no JSON form; that, and text that does
  // not parse, is reported as an unsupported result type and not as null.
  char* text = jsc_value_to_json(value, 0);
  if (!text)
    return platform::Unexpected<WebError>(
        WebError{platform::kWKErrorDomain,
                 platform::kWKErrorJavaScriptResultTypeIsUnsupported,
                 "JavaScript execution returned a result of an unsupported type",
                 {}});
  auto parsed = platform::parseJson(text);
  g_free(text);
  if (!parsed.has_value())
    return platform::Unexpected<WebError>(
        WebError{platform::kWKErrorDomain,
                 platform::kWKErrorJavaScriptResultTypeIsUnsupported,
                 "JavaScript execution returned a result of an unsupported type",
                 {}});
  return std::move(parsed).value();
}

}  // namespace

bool isWaitingNested() {
  // onButtonPress asks this to swallow clicks for as long as a nested wait runs.
  return gNestedWaits > 0;
}

bool waitNested(const std::function<bool()>& done, double limitSeconds) {
  // The hold lives until the return, so it spans the whole wait. The count is raised around the
  // inner loop so that handlers run by it can tell they are nested. evaluateJavaScriptNow takes a
  // false result to mean that no answer came.
  MainQueueHold hold;
  ++gNestedWaits;
  const bool result = runGLibUntil(done, limitSeconds);
  --gNestedWaits;
  return result;
}

// ---- Impl ----------------------------------------------------------------------------

struct WebKitEngine::Impl {
  // The page and its content manager are still null after this; the WebKitEngine constructor fills
  // them in before it connects signals or applies settings.
  Impl(platform::WebViewBackendHost& h, platform::WebViewKind k, std::weak_ptr<WebLayer> l)
      : host(h), kind(k), layer(std::move(l)) {}

  // Not owned, and used by nearly every signal handler, so the host has to outlive the engine.
  platform::WebViewBackendHost& host;
  platform::WebViewKind kind;
  // Weak, so an engine does not keep the layer alive. Each use locks it first, and place() does
  // nothing once it is gone.
  std::weak_ptr<WebLayer> layer;
  WebKitWebView* view = nullptr;
  WebKitUserContentManager* content = nullptr;
  // Must stay declared above the bridge: members are initialised in order, and the bridge's
  // callback takes a weak token from this one.
  platform::WeakAnchor<Impl> alive{this};
  BridgeMessageGate bridge{
      platform::bindWeak(alive.weak(), [](Impl& self, const platform::ScriptMessage& message) {
        self.deliverBridgeMessage(message);
      })};

  // Ids count up from 1. An id of 0 means no navigation, as reload(), goBack() and goForward()
  // return when there is nothing to do.
  NavigationId lastId = 0;
  struct PendingLoad {
    NavigationId id;
    std::string url;
  };
  // Loads that were asked for and whose start signal has not come yet, oldest first.
  std::deque<PendingLoad> pending;
  // The id of the load that started last. The three flags that follow describe this load and are
  // cleared together with each new start.
  NavigationId current = 0;
  bool currentFailed = false;
  bool currentCommitted = false;
  bool currentFinished = false;
  // The newest load the host asked for, to ask WebKit again when it is lost.
  struct AskedLoad {
    NavigationId id;
    std::string url;
    // Can be run more than once, as it holds its own copies of the address, headers or HTML; a
    // retry is simply another call.
    std::function<void()> issue;
    int retries = 0;
  };
  // Only loadRequest and loadHTMLString fill this. Reloading, moving through the history and
  // stopping clear it, so those are never repeated by the lost-load check.
  std::optional<AskedLoad> asked;
  // Keeps a single delayed check under way, however many state changes arrive in the meantime.
  bool lostCheckPending = false;

  std::vector<std::string> handlerNames;
  // The state the host was last told about; publishState() compares against it to stay quiet when
  // nothing changed.
  platform::WebPageState page;
  // The frame as it was asked for, before rounding to whole pixels for GTK.
  platform::Rect placed;
  bool shown = false;
  bool attached = false;

  std::weak_ptr<Impl> aliveToken() const { return alive.weak(); }

  // Call this before the matching WebKit call, so the id is already waiting when the start signal
  // arrives.
  NavigationId expect(const std::string& url) {
    const NavigationId id = ++lastId;
    pending.push_back({id, url});
    return id;
  }

  // Issues a load the host asked for and remembers it until the next one.
  NavigationId ask(const std::string& url, std::function<void()> issue) {
    // The load is remembered before it is issued, so any signal raised on the way already finds it
    // in place.
    const NavigationId id = expect(url);
    asked = AskedLoad{id, url, std::move(issue)};
    asked->issue();
    return id;
  }

  // The host's newest load started and then ended without a word: no
  // commit, failure or finish, and the page no longer loading.
  bool askedLoadLost() const {
    // The current id must equal the asked one, which is true only after the start signal. A load
    // still waiting for its start is therefore not taken for lost, nor is one that a navigation of
    // the page's own has replaced.
    return asked && current == asked->id && !currentCommitted && !currentFailed &&
           !currentFinished && !webkit_web_view_is_loading(view);
  }

  // Looked at again a little later: WebKit may tell the end of the loading
  // before the failure that explains it.
  void checkLostLoad() {
    // Called on each published or repeated state signal, so it has to be cheap and do nothing in
    // the usual case.
    if (lostCheckPending || !askedLoadLost()) return;
    lostCheckPending = true;
    platform::mainQueue()->after(kLostLoadCheckDelay,
                                 platform::bindWeak(aliveToken(), [](Impl& self) {
                                   // Cleared before the recovery, because the load issued again
                                   // may get lost too and then needs a new check. The condition is
                                   // tested a second time, as a failure or finish may have come
                                   // during the delay.
                                   self.lostCheckPending = false;
                                   if (self.askedLoadLost()) self.recoverLostLoad();
                                 }));
  }

  // Needs a remembered load, which askedLoadLost() has just confirmed.
  void recoverLostLoad() {
    AskedLoad& load = *asked;
    if (load.retries < kLostLoadRetries) {
      ++load.retries;
      traceLaunch("a web view's lost load is asked for again: " + load.url);
      // The same id goes back in the queue, so the host keeps seeing the load under the id it was
      // given. It does hear didStartProvisionalNavigation again for each retry.
      pending.push_back({load.id, load.url});
      load.issue();
      return;
    }
    // Copied out first: the reset destroys the object that the reference points to.
    const NavigationId id = load.id;
    const std::string url = load.url;
    asked.reset();
    // Set before the host hears of it, so a finish signal that still arrives is not reported as
    // success. Nothing is touched after the host call, as the host may drop the engine inside it.
    currentFailed = true;
    host.didFailProvisionalNavigation(
        id, WebError{platform::kURLErrorDomain, platform::kURLErrorNetworkConnectionLost,
                     "The page load was lost", url});
  }

  // Runs at construction and again at each userContentChanged, so changed preferences reach WebKit
  // then.
  void applySettings() {
    WebKitSettings* settings = webkit_web_view_get_settings(view);
    const auto& config = host.configuration();
    // A legacy view runs scripts whatever the preference says; a modern one follows it.
    const bool scripts =
        kind == platform::WebViewKind::Legacy || config.preferences().javaScriptEnabled;
    webkit_settings_set_enable_javascript(settings, scripts);
    webkit_settings_set_javascript_can_open_windows_automatically(
        settings, config.preferences().javaScriptCanOpenWindowsAutomatically);
    // Zero means no preference and leaves the size WebKit already has.
    if (config.preferences().minimumFontSize > 0)
      webkit_settings_set_minimum_font_size(settings,
                                            guint32(config.preferences().minimumFontSize));
    if (!config.applicationNameForUserAgent().empty())
      webkit_settings_set_user_agent_with_application_details(
          settings, config.applicationNameForUserAgent().c_str(), nullptr);
    // A key that was never set reads as false. These flags can only turn an access on; nothing
    // here turns it off again.
    auto flag = [&](const char* key) { return config.valueForKey(key).value_or(false); };
    if (flag("allowFileAccessFromFileURLs"))
      webkit_settings_set_allow_file_access_from_file_urls(settings, TRUE);
    if (flag("_allowUniversalAccessFromFileURLs") || flag("allowUniversalAccessFromFileURLs"))
      webkit_settings_set_allow_universal_access_from_file_urls(settings, TRUE);
    webkit_settings_set_enable_developer_extras(settings, FALSE);
  }

  // Read anew before loadRequest and loadHTMLString issue their load, so a changed agent counts
  // from the next such load. An empty one leaves the current setting as it is.
  void applyUserAgent() {
    const std::string agent = host.customUserAgent();
    if (!agent.empty())
      webkit_settings_set_user_agent(webkit_web_view_get_settings(view), agent.c_str());
  }

  // Starts from nothing each time, since the handler names are baked into the shim's text. A
  // legacy view ends up with no scripts at all. Changes reach only documents loaded later.
  void rebuildUserScripts() {
    webkit_user_content_manager_remove_all_scripts(content);
    auto add = [&](const std::string& source, WebKitUserContentInjectedFrames frames,
                   WebKitUserScriptInjectionTime time, const char* world) {
      // A null world means the page's own script world, where the shim and the host's scripts run.
      WebKitUserScript* script =
          world ? webkit_user_script_new_for_world(source.c_str(), frames, time, world, nullptr,
                                                   nullptr)
                : webkit_user_script_new(source.c_str(), frames, time, nullptr, nullptr);
      webkit_user_content_manager_add_script(content, script);
      // The content manager keeps its own reference, so the one from creation is given back.
      webkit_user_script_unref(script);
    };
    if (kind == platform::WebViewKind::Modern) {
      add(bridgeScript(), WEBKIT_USER_CONTENT_INJECT_ALL_FRAMES,
          WEBKIT_USER_SCRIPT_INJECT_AT_DOCUMENT_START, kBridgeWorld);
      // Added ahead of the host's scripts, so that those running at document start already find
      // window.webkit.messageHandlers.
      add(handlerShim(handlerNames), WEBKIT_USER_CONTENT_INJECT_ALL_FRAMES,
          WEBKIT_USER_SCRIPT_INJECT_AT_DOCUMENT_START, nullptr);
      if (const auto& controller = host.configuration().userContentController()) {
        for (const auto& script : controller->userScripts()) {
          add(script.source,
              script.forMainFrameOnly ? WEBKIT_USER_CONTENT_INJECT_TOP_FRAME
                                      : WEBKIT_USER_CONTENT_INJECT_ALL_FRAMES,
              script.injectionTime == platform::UserScriptInjectionTime::AtDocumentStart
                  ? WEBKIT_USER_SCRIPT_INJECT_AT_DOCUMENT_START
                  : WEBKIT_USER_SCRIPT_INJECT_AT_DOCUMENT_END,
              nullptr);
        }
      }
    }
  }

  // WebKit returns null for the address or title of a page that has none yet; these stay empty
  // strings.
  platform::WebPageState readState() const {
    platform::WebPageState state;
    if (const char* uri = webkit_web_view_get_uri(view)) state.url = uri;
    if (const char* title = webkit_web_view_get_title(view)) state.title = title;
    state.loading = webkit_web_view_is_loading(view);
    state.estimatedProgress = webkit_web_view_get_estimated_load_progress(view);
    state.canGoBack = webkit_web_view_can_go_back(view);
    state.canGoForward = webkit_web_view_can_go_forward(view);
    return state;
  }

  // Tells the host when the page's state changed; false when the engine
  // went away meanwhile.
  bool publishState() {
    // The new state is stored before the host is called, so a call back into here finds nothing
    // changed and does not report twice. The token is a local taken beforehand: after the callback
    // this object may be gone, and only the token can still be asked. On false the caller must
    // return without touching the Impl.
    const auto state = readState();
    if (state == page) return true;
    page = state;
    const auto token = aliveToken();
    host.pageStateChanged(page);
    return !token.expired();
  }

  // Built from the last published address, with "about:blank" standing for a page that has not
  // loaded anything.
  FrameInfo currentMainFrame() const {
    return FrameInfo::mainFrame(page.url.empty() ? "about:blank" : page.url);
  }

  // ---- Signals ------------------------------------------------------------
  static gboolean onDecidePolicy(WebKitWebView*, WebKitPolicyDecision* decision,
                                 WebKitPolicyDecisionType type, gpointer data) {
    auto* self = static_cast<Impl*>(data);
    // The host may answer long after this handler returned. The extra reference keeps the decision
    // alive until then, and returning TRUE tells WebKit that the answer will come from here. The
    // token makes an answer after the engine's end do nothing.
    auto held = sharedRef(decision);
    const auto token = self->aliveToken();
    if (type == WEBKIT_POLICY_DECISION_TYPE_RESPONSE) {
      auto* responseDecision = WEBKIT_RESPONSE_POLICY_DECISION(decision);
      WebKitURIResponse* response = webkit_response_policy_decision_get_response(responseDecision);
      platform::NavigationResponse info;
      if (const char* uri = webkit_uri_response_get_uri(response)) info.url = uri;
      info.statusCode = int(webkit_uri_response_get_status_code(response));
      if (const char* mime = webkit_uri_response_get_mime_type(response)) info.mimeType = mime;
      info.headers = headersOf(webkit_uri_response_get_http_headers(response));
      // Lets the host tell the page's own document from the content of a frame within it.
      info.isForMainFrame =
          webkit_response_policy_decision_is_main_frame_main_resource(responseDecision);
      info.canShowMIMEType =
          webkit_response_policy_decision_is_mime_type_supported(responseDecision);
      self->host.decidePolicyForNavigationResponse(
          info, [token, held](platform::NavigationResponsePolicy policy) {
            if (token.expired()) return;
            if (policy == platform::NavigationResponsePolicy::Allow)
              webkit_policy_decision_use(held.get());
            else
              webkit_policy_decision_ignore(held.get());
          });
      return TRUE;
    }
    auto* navigationDecision = WEBKIT_NAVIGATION_POLICY_DECISION(decision);
    WebKitNavigationAction* action =
        webkit_navigation_policy_decision_get_navigation_action(navigationDecision);
    WebKitURIRequest* request = webkit_navigation_action_get_request(action);
    platform::NavigationAction info;
    if (const char* uri = webkit_uri_request_get_uri(request)) info.request.url = uri;
    if (const char* method = webkit_uri_request_get_http_method(request))
      info.request.httpMethod = method;
    info.request.headers = headersOf(webkit_uri_request_get_http_headers(request));
    info.navigationType = navigationTypeOf(webkit_navigation_action_get_navigation_type(action));
    info.sourceFrame = self->currentMainFrame();
    // For a new-window request the target stays empty, which is how the host can tell it from an
    // ordinary navigation.
    if (type == WEBKIT_POLICY_DECISION_TYPE_NAVIGATION_ACTION)
      info.targetFrame = FrameInfo::mainFrame(info.request.url);
    self->host.decidePolicyForNavigationAction(
        info, [token, held](platform::NavigationActionPolicy policy) {
          if (token.expired()) return;
          if (policy == platform::NavigationActionPolicy::Allow)
            webkit_policy_decision_use(held.get());
          else
            webkit_policy_decision_ignore(held.get());
        });
    return TRUE;
  }

  static void onLoadChanged(WebKitWebView*, WebKitLoadEvent event, gpointer data) {
    auto* self = static_cast<Impl*>(data);
    const auto token = self->aliveToken();
    switch (event) {
      case WEBKIT_LOAD_STARTED: {
        const char* uri = webkit_web_view_get_uri(self->view);
        const std::string url = uri ? uri : "";
        // The newest load the host asked for, else one the page started.
        NavigationId id = 0;
        // Searched from the newest back. With ids 4 for "a" and 5 for "b" waiting, a start at "a"
        // takes 4. A start at "c" matches neither and takes the newest, 5, which covers addresses
        // WebKit writes differently, such as with an added slash. The queue is emptied either way.
        if (!self->pending.empty()) {
          auto match = std::find_if(self->pending.rbegin(), self->pending.rend(),
                                    [&](const PendingLoad& p) { return p.url == url; });
          id = match != self->pending.rend() ? match->id : self->pending.back().id;
          self->pending.clear();
        } else {
          // Nothing was asked for, so the page itself set off, by a link or a script, and the load
          // gets a fresh id.
          id = ++self->lastId;
        }
        traceLaunch("a web view's load started: " + url);
        // The id and flags are renewed before the host is told anything, so callbacks raised from
        // here on concern the new load.
        self->current = id;
        self->currentFailed = false;
        self->currentCommitted = false;
        self->currentFinished = false;
        // In each case the state goes out before the navigation callback, so the host already
        // knows the new address when it hears of the event. A false result means the engine is
        // gone and self must not be used.
        if (!self->publishState()) return;
        self->host.didStartProvisionalNavigation(id);
        break;
      }
      case WEBKIT_LOAD_REDIRECTED:
        if (!self->publishState()) return;
        self->host.didReceiveServerRedirect(self->current);
        break;
      case WEBKIT_LOAD_COMMITTED:
        traceLaunch("a web view's load committed");
        // Decides later whether a failure is reported as provisional or as one of a page already
        // showing.
        self->currentCommitted = true;
        if (!self->publishState()) return;
        self->host.didCommitNavigation(self->current);
        break;
      case WEBKIT_LOAD_FINISHED:
        // WebKit sends this at the end of a failed load too. The host has then heard of the
        // failure already, so the finish is kept from it.
        self->currentFinished = true;
        if (!self->publishState()) return;
        if (!self->currentFailed) self->host.didFinishNavigation(self->current);
        break;
    }
    (void)token;
  }

  static gboolean onLoadFailed(WebKitWebView*, WebKitLoadEvent event, gchar* failingUri,
                               GError* error, gpointer data) {
    auto* self = static_cast<Impl*>(data);
    // Set first, because the finish signal that follows looks at it.
    self->currentFailed = true;
    const WebError failure = webErrorOf(error, failingUri ? failingUri : "");
    const auto token = self->aliveToken();
    if (!self->publishState()) return TRUE;
    // Before the commit the old page is still in place and the failure is provisional; after it,
    // the new page had begun to show. The commit flag is tested as well as the event, so a load
    // that never committed always counts as provisional.
    if (event == WEBKIT_LOAD_STARTED || event == WEBKIT_LOAD_REDIRECTED || !self->currentCommitted)
      self->host.didFailProvisionalNavigation(self->current, failure);
    else
      self->host.didFailNavigation(self->current, failure);
    // No error page: the platform shows none either.
    return TRUE;
  }

  static void onStateChanged(GObject*, GParamSpec*, gpointer data) {
    auto* self = static_cast<Impl*>(data);
    // A dropped load sends no signal of its own; the change of is-loading to false is what gives
    // it away, and it arrives here. The lost-load check is skipped when the host destroyed the
    // engine during the report.
    if (self->publishState()) self->checkLostLoad();
  }

  static void onProcessTerminated(WebKitWebView*, WebKitWebProcessTerminationReason,
                                  gpointer data) {
    // Nothing is loaded again from here; what happens to the emptied page is up to the host.
    static_cast<Impl*>(data)->host.webContentProcessDidTerminate();
  }

  static gboolean onScriptDialog(WebKitWebView*, WebKitScriptDialog* dialog, gpointer data) {
    auto* self = static_cast<Impl*>(data);
    // With a reference held and TRUE returned, the dialog stays open after the signal, and the
    // page's script waits until it is closed.
    webkit_script_dialog_ref(dialog);
    // Closed after the signal returned, even when answered inside it
    // (WebKit still holds the dialog until then).
    auto held = std::shared_ptr<WebKitScriptDialog>(dialog, [](WebKitScriptDialog* d) {
      // Runs when the last copy of the pointer goes, whether the host answered or just dropped the
      // callback, so the page is not left waiting. The reference taken above is given back here.
      g_idle_add(
          [](gpointer data) -> gboolean {
            auto* closing = static_cast<WebKitScriptDialog*>(data);
            webkit_script_dialog_close(closing);
            webkit_script_dialog_unref(closing);
            return G_SOURCE_REMOVE;
          },
          d);
    });
    const std::string message =
        webkit_script_dialog_get_message(dialog) ? webkit_script_dialog_get_message(dialog) : "";
    const FrameInfo frame = self->currentMainFrame();
    switch (webkit_script_dialog_get_dialog_type(dialog)) {
      case WEBKIT_SCRIPT_DIALOG_ALERT:
        // The answer lets go of its own copy at once, even if the host keeps the callback object.
        // The local copy lasts to the end of this function, so an answer given inside the call
        // does not close the dialog early.
        self->host.runJavaScriptAlertPanel(message, frame, [held]() mutable { held.reset(); });
        break;
      case WEBKIT_SCRIPT_DIALOG_CONFIRM:
        self->host.runJavaScriptConfirmPanel(message, frame, [held](bool confirmed) mutable {
          // The answer has to be stored before the reset, since the pointer is null afterwards.
          webkit_script_dialog_confirm_set_confirmed(held.get(), confirmed);
          held.reset();
        });
        break;
      case WEBKIT_SCRIPT_DIALOG_PROMPT: {
        const char* defaultText = webkit_script_dialog_prompt_get_default_text(dialog);
        self->host.runJavaScriptTextInputPanel(message, defaultText ? defaultText : "", frame,
                                               [held](std::optional<std::string> text) mutable {
                                                 // A null text is the cancel button.
                                                 if (text)
                                                   webkit_script_dialog_prompt_set_text(
                                                       held.get(), text->c_str());
                                                 held.reset();
                                               });
        break;
      }
      case WEBKIT_SCRIPT_DIALOG_BEFORE_UNLOAD_CONFIRM:
        // Leaving the page is allowed without asking the host. The local pointer then closes the
        // dialog as it goes out of scope.
        webkit_script_dialog_confirm_set_confirmed(dialog, TRUE);
        break;
    }
    return TRUE;
  }

  // The bridge world's envelope goes through the gate (WebKitEngineBridge.h):
  // here it is only taken from the engine and weighed.
  static void onBridgeMessage(WebKitUserContentManager*, WebKitJavascriptResult* result,
                              gpointer data) {
    auto* self = static_cast<Impl*>(data);
    // The bridge scripts are installed for modern views only, so a message from a legacy one is
    // dropped.
    if (self->kind != platform::WebViewKind::Modern ||
        !self->host.configuration().preferences().javaScriptEnabled)
      return;
    JSCValue* value = webkit_javascript_result_get_js_value(result);
    // The bridge script posts a JSON text; a value of another type did not come in that form and
    // is ignored.
    if (!value || !jsc_value_is_string(value)) return;
    char* text = jsc_value_to_string(value);
    if (!text) return;
    std::string envelope(text);
    g_free(text);
    self->bridge.take(std::move(envelope));
  }

  void deliverBridgeMessage(const platform::ScriptMessage& message) {
    // The preference was tested on arrival and is read again at delivery, so messages stop once
    // the host has turned scripts off.
    if (!host.configuration().preferences().javaScriptEnabled) return;
    host.didReceiveScriptMessage(message);
  }

  static gboolean onButtonPress(GtkWidget*, GdkEvent*, gpointer data) {
    auto* self = static_cast<Impl*>(data);
    // TRUE eats the click: while a nested wait runs, the page must not receive input. Otherwise
    // the layer is told first and FALSE lets WebKit handle the click as usual.
    if (isWaitingNested()) return TRUE;
    if (auto layer = self->layer.lock(); layer && layer->pageClicked) layer->pageClicked();
    return FALSE;
  }

  static GtkWidget* onCreate(WebKitWebView*, WebKitNavigationAction*, gpointer) {
    // No new windows: the policy was asked (targetFrame empty) already.
    return nullptr;
  }
};

// ---- Pages ------------------------------------------------------------------------------

namespace {

// A page of `context` (the default one when null), owned by the caller.
WebKitWebView* newPage(WebKitWebContext* context, WebKitUserContentManager* content) {
  // Built through g_object_new because the context and the content manager can only be given at
  // construction.
  auto* view = WEBKIT_WEB_VIEW(g_object_new(WEBKIT_TYPE_WEB_VIEW, "web-context",
                                            context ? context : webkit_web_context_get_default(),
                                            "user-content-manager", content, nullptr));
  // A new widget has a floating reference. Sinking it makes it ours, so the page survives being
  // taken out of its container and lives until an explicit unref.
  g_object_ref_sink(view);
  return view;
}

}  // namespace

void prepareSparePage(WebLayer& layer) {
  // At most one spare page waits at a time, and a repeated call does nothing. The next engine made
  // for this layer takes it over, with its web process already under way.
  if (layer.spareView) return;
  layer.spareContent = webkit_user_content_manager_new();
  layer.spareView = newPage(layer.context, layer.spareContent);
  // A page's web process starts with its first load or script; a script in
  // the empty page starts it without leaving anything in its history.
  webkit_web_view_evaluate_javascript(layer.spareView, "0", -1, nullptr, nullptr, nullptr, nullptr,
                                      nullptr);
  traceLaunch("a spare page's web process starts");
}

void dropSparePage(WebLayer& layer) {
  // The field is nulled before the reference goes, so a second call finds nothing to release.
  if (layer.spareView) g_object_unref(std::exchange(layer.spareView, nullptr));
  if (layer.spareContent) g_object_unref(std::exchange(layer.spareContent, nullptr));
}

// ---- WebKitEngine ------------------------------------------------------------------------

WebKitEngine::WebKitEngine(platform::WebViewBackendHost& host, platform::WebViewKind kind,
                           std::weak_ptr<WebLayer> layer)
    : impl_(std::make_unique<Impl>(host, kind, std::move(layer))) {
  auto& d = *impl_;
  auto strongLayer = d.layer.lock();
  // Both references move from the layer to the engine, and the layer's fields become null, so a
  // new spare can be prepared and neither object is released twice.
  if (strongLayer && strongLayer->spareView) {
    d.view = std::exchange(strongLayer->spareView, nullptr);
    d.content = std::exchange(strongLayer->spareContent, nullptr);
  } else {
    // The content manager comes first, as the page takes it at construction.
    d.content = webkit_user_content_manager_new();
    d.view = newPage(strongLayer ? strongLayer->context : nullptr, d.content);
  }

  // Registered in the bridge world only, so page scripts do not find this handler among their own.
  webkit_user_content_manager_register_script_message_handler_in_world(d.content, kBridgeHandler,
                                                                       kBridgeWorld);
  // The part after "::" limits the signal to this one handler's messages. It belongs to the
  // content manager and not to the page, so the destructor has to disconnect from both.
  g_signal_connect(d.content, (std::string("script-message-received::") + kBridgeHandler).c_str(),
                   G_CALLBACK(Impl::onBridgeMessage), &d);
  g_signal_connect(d.view, "decide-policy", G_CALLBACK(Impl::onDecidePolicy), &d);
  g_signal_connect(d.view, "load-changed", G_CALLBACK(Impl::onLoadChanged), &d);
  g_signal_connect(d.view, "load-failed", G_CALLBACK(Impl::onLoadFailed), &d);
  // Four properties share one handler, which reads the whole state and reports it only if
  // something differs.
  g_signal_connect(d.view, "notify::estimated-load-progress", G_CALLBACK(Impl::onStateChanged), &d);
  g_signal_connect(d.view, "notify::title", G_CALLBACK(Impl::onStateChanged), &d);
  g_signal_connect(d.view, "notify::uri", G_CALLBACK(Impl::onStateChanged), &d);
  g_signal_connect(d.view, "notify::is-loading", G_CALLBACK(Impl::onStateChanged), &d);
  g_signal_connect(d.view, "web-process-terminated", G_CALLBACK(Impl::onProcessTerminated), &d);
  g_signal_connect(d.view, "script-dialog", G_CALLBACK(Impl::onScriptDialog), &d);
  g_signal_connect(d.view, "create", G_CALLBACK(Impl::onCreate), &d);
  g_signal_connect(d.view, "button-press-event", G_CALLBACK(Impl::onButtonPress), &d);

  // Settings and scripts have to be in place before the first load, because the injected scripts
  // act at document start.
  d.applySettings();
  d.rebuildUserScripts();
  // A minimal size until place() gives the real one.
  gtk_widget_set_size_request(GTK_WIDGET(d.view), 1, 1);
  gEngines.push_back(this);
}

// Returns a copy of the list, so later changes to it don't disturb a caller's loop. The pointers
// are still not owned and are valid only while their engines live.
std::vector<WebKitEngine*> WebKitEngine::all() {
  return gEngines;
}

WebKitEngine::~WebKitEngine() {
  auto& d = *impl_;
  gEngines.erase(std::remove(gEngines.begin(), gEngines.end(), this), gEngines.end());
  // Expired first, so answers and timers that still hold a token find the engine gone. Then the
  // handlers are disconnected, as they hold the raw Impl pointer and WebKit's objects live on for
  // a while.
  d.alive.expire();
  g_signal_handlers_disconnect_by_data(d.view, &d);
  g_signal_handlers_disconnect_by_data(d.content, &d);
  // The view may be inside one of its own signals: it leaves its layer
  // and goes on a later turn of the loop.
  struct Leaving {
    WebKitWebView* view;
    WebKitUserContentManager* content;
    std::weak_ptr<WebLayer> layer;
    bool attached;
  };
  // Carries what is needed past the end of the Impl, including the two references the engine
  // owned.
  auto* leaving = new Leaving{d.view, d.content, d.layer, d.attached};
  // The page disappears from the window at once, though its removal waits for the idle turn.
  gtk_widget_hide(GTK_WIDGET(d.view));
  g_idle_add(
      [](gpointer data) -> gboolean {
        auto* l = static_cast<Leaving*>(data);
        // Only a page that was put into a container can be taken out of it, and the layer may have
        // gone in the meantime. The references are dropped in either case.
        if (auto layer = l->layer.lock(); layer && l->attached && layer->container)
          gtk_container_remove(GTK_CONTAINER(layer->container), GTK_WIDGET(l->view));
        g_object_unref(l->view);
        g_object_unref(l->content);
        delete l;
        return G_SOURCE_REMOVE;
      },
      leaving);
}

// Gives null for a view that is not a web view, and for a web view whose backend is of another
// kind or absent.
WebKitEngine* WebKitEngine::of(const platform::View& view) {
  if (const auto* web = dynamic_cast<const platform::WebView*>(&view))
    return dynamic_cast<WebKitEngine*>(web->backend());
  if (const auto* legacy = dynamic_cast<const platform::LegacyWebView*>(&view))
    return dynamic_cast<WebKitEngine*>(legacy->backend());
  return nullptr;
}

GtkWidget* WebKitEngine::widget() const {
  return GTK_WIDGET(impl_->view);
}

void WebKitEngine::place(const platform::Rect& screenFrame, bool shown) {
  auto& d = *impl_;
  auto layer = d.layer.lock();
  if (!layer || !layer->container) return;
  // GTK places widgets on whole pixels: an x of 10.5 becomes 11. Width and height are kept at 1 or
  // more, so a width of 0.3 becomes 1 and not 0.
  const int x = int(std::lround(screenFrame.x()));
  const int y = int(std::lround(screenFrame.y()));
  const int w = std::max(1, int(std::lround(screenFrame.width())));
  const int h = std::max(1, int(std::lround(screenFrame.height())));
  // The first call adds the page to the container, and later ones only move it, because a widget
  // can be put into a container just once.
  if (!d.attached) {
    gtk_fixed_put(layer->container, GTK_WIDGET(d.view), x, y);
    d.attached = true;
  } else if (d.placed.x() != screenFrame.x() || d.placed.y() != screenFrame.y()) {
    gtk_fixed_move(layer->container, GTK_WIDGET(d.view), x, y);
  }
  // The widget's own visibility is compared too, so a page shown or hidden by other means is
  // brought back in line.
  const bool visibilityChanges =
      shown != d.shown || gtk_widget_get_visible(GTK_WIDGET(d.view)) != gboolean(shown);
  // Showing comes before the sizing and hiding after it, so the size request is made while the
  // page is visible. For a page turned from 667x375 to 375x667 while hidden, the sizes are equal
  // when it returns, and the second half of the condition below repeats the request.
  if (visibilityChanges && shown) {
    d.shown = true;
    gtk_widget_set_visible(GTK_WIDGET(d.view), TRUE);
  }
  // A page coming back into view takes its size again: the size asked while
  // it was hidden (its view turned or resized out of the window) did not
  // reach its content.
  if (d.placed.size != screenFrame.size || (visibilityChanges && shown)) {
    gtk_widget_set_size_request(GTK_WIDGET(d.view), w, h);
    gtk_widget_queue_resize(GTK_WIDGET(d.view));
  }
  // Stored only now, as the comparisons above need the previous frame.
  d.placed = screenFrame;
  if (visibilityChanges && !shown) {
    d.shown = false;
    gtk_widget_set_visible(GTK_WIDGET(d.view), FALSE);
  }
}

bool WebKitEngine::isPlacedAndShown() const {
  return impl_->attached && impl_->shown;
}
const platform::Rect& WebKitEngine::placedFrame() const {
  return impl_->placed;
}

void WebKitEngine::snapshot(std::function<void(cairo_surface_t*)> done) {
  // Moved to the heap because WebKit answers after this function has returned; the answer deletes
  // it.
  auto* callback = new std::function<void(cairo_surface_t*)>(std::move(done));
  webkit_web_view_get_snapshot(
      impl_->view, WEBKIT_SNAPSHOT_REGION_VISIBLE, WEBKIT_SNAPSHOT_OPTIONS_NONE, nullptr,
      [](GObject* source, GAsyncResult* result, gpointer data) {
        auto* cb = static_cast<std::function<void(cairo_surface_t*)>*>(data);
        GError* error = nullptr;
        // Null when the picture could not be taken, and the callback is still called. The surface
        // is released right after that call, so a receiver that wants to keep it must take its own
        // reference.
        cairo_surface_t* surface =
            webkit_web_view_get_snapshot_finish(WEBKIT_WEB_VIEW(source), result, &error);
        if (error) g_error_free(error);
        (*cb)(surface);
        if (surface) cairo_surface_destroy(surface);
        delete cb;
      },
      callback);
}

void WebKitEngine::terminateWebProcess() {
  // The end of the process comes back through the web-process-terminated signal, so the host is
  // told just as after a crash.
  webkit_web_view_terminate_web_process(impl_->view);
}

// ---- Loading --------------------------------------------------------------------------------

NavigationId WebKitEngine::loadRequest(const platform::URLRequest& request) {
  auto& d = *impl_;
  d.applyUserAgent();
  traceLaunch("a web view asks for " + request.url);
  // WebKitGTK loads pages with GET only; a method or body is not sent.
  return d.ask(request.url, [view = d.view, url = request.url, headers = request.headers] {
    // A new request is made on each run, so a retry sends the same address and headers. Replacing
    // rather than appending means that, of several headers with one name, the last value is sent.
    WebKitURIRequest* uriRequest = webkit_uri_request_new(url.c_str());
    if (SoupMessageHeaders* fields = webkit_uri_request_get_http_headers(uriRequest)) {
      for (const auto& [name, value] : headers)
        soup_message_headers_replace(fields, name.c_str(), value.c_str());
    }
    webkit_web_view_load_request(view, uriRequest);
    g_object_unref(uriRequest);
  });
}

NavigationId WebKitEngine::loadHTMLString(const std::string& html, const std::string& baseURL) {
  auto& d = *impl_;
  d.applyUserAgent();
  // The page reports "about:blank" when no base is given, so that is the address to expect; WebKit
  // itself gets null.
  const std::string base = baseURL.empty() ? "about:blank" : baseURL;
  return d.ask(base, [view = d.view, html, baseURL] {
    webkit_web_view_load_html(view, html.c_str(), baseURL.empty() ? nullptr : baseURL.c_str());
  });
}

NavigationId WebKitEngine::reload() {
  auto& d = *impl_;
  const char* uri = webkit_web_view_get_uri(d.view);
  // Without a page there is nothing to reload, and 0 says that no navigation begins.
  if (!uri || !*uri) return 0;
  // The earlier load is no longer the one wanted, so the lost-load check must not ask for it
  // again.
  d.asked.reset();
  const NavigationId id = d.expect(uri);
  webkit_web_view_reload(d.view);
  return id;
}

NavigationId WebKitEngine::goBack() {
  auto& d = *impl_;
  if (!webkit_web_view_can_go_back(d.view)) return 0;
  WebKitBackForwardListItem* item =
      webkit_back_forward_list_get_back_item(webkit_web_view_get_back_forward_list(d.view));
  d.asked.reset();
  // The address is read before the move, while the list still points at the old position. Should
  // there be no item, the empty address matches nothing and the start signal falls back on the
  // newest waiting id.
  const NavigationId id = d.expect(item ? webkit_back_forward_list_item_get_uri(item) : "");
  webkit_web_view_go_back(d.view);
  return id;
}

NavigationId WebKitEngine::goForward() {
  auto& d = *impl_;
  // The mirror of goBack(), with the same order of steps: check, forget the asked load, register
  // the id, then move.
  if (!webkit_web_view_can_go_forward(d.view)) return 0;
  WebKitBackForwardListItem* item =
      webkit_back_forward_list_get_forward_item(webkit_web_view_get_back_forward_list(d.view));
  d.asked.reset();
  const NavigationId id = d.expect(item ? webkit_back_forward_list_item_get_uri(item) : "");
  webkit_web_view_go_forward(d.view);
  return id;
}

void WebKitEngine::stopLoading() {
  // Both are cleared before WebKit is told. A waiting id would otherwise go to the next load that
  // starts, and a stopped load, idle without a finish, would look lost and be asked for again.
  impl_->pending.clear();
  impl_->asked.reset();
  webkit_web_view_stop_loading(impl_->view);
}

// ---- Scripts ----------------------------------------------------------------------------------

void WebKitEngine::evaluateJavaScript(const std::string& script,
                                      std::function<void(const JavaScriptResult&)> completion) {
  struct Call {
    std::weak_ptr<Impl> alive;
    std::function<void(const JavaScriptResult&)> completion;
  };
  // Passed through WebKit as a raw pointer; the callback takes it back into a unique_ptr, which
  // frees it on each way out.
  auto* call = new Call{impl_->aliveToken(), std::move(completion)};
  webkit_web_view_evaluate_javascript(
      impl_->view, script.c_str(), gssize(script.size()), nullptr, nullptr, nullptr,
      [](GObject* source, GAsyncResult* result, gpointer data) {
        std::unique_ptr<Call> call(static_cast<Call*>(data));
        GError* error = nullptr;
        JSCValue* value =
            webkit_web_view_evaluate_javascript_finish(WEBKIT_WEB_VIEW(source), result, &error);
        // The outcome is built before the error and the value are released, as it is made from
        // them.
        JavaScriptResult outcome =
            error ? JavaScriptResult(platform::Unexpected<WebError>(scriptErrorOf(error)))
                  : resultOf(value);
        if (error) g_error_free(error);
        if (value) g_object_unref(value);
        if (!call->completion) return;
        // Answered on a later main-queue turn, as the platform does.
        platform::mainQueue()->async([alive = call->alive, completion = std::move(call->completion),
                                      outcome = std::move(outcome)] {
          // Looked at when the answer is delivered and not when the script ended, so an engine
          // destroyed in between counts too. The completion is called either way, with an error if
          // the view is gone.
          if (alive.expired())
            completion(platform::Unexpected<WebError>(
                WebError{platform::kWKErrorDomain, 3, "The web view was invalidated", {}}));
          else
            completion(outcome);
        });
      },
      call);
}

std::optional<std::string> WebKitEngine::evaluateJavaScriptNow(const std::string& script) {
  struct Answer {
    bool done = false;
    std::string text;
  };
  // Shared between this function and the callback: when the wait runs out, the page may still
  // answer later, and the callback's copy keeps the memory valid until then.
  auto answer = std::make_shared<Answer>();
  auto* held = new std::shared_ptr<Answer>(answer);
  webkit_web_view_evaluate_javascript(
      impl_->view, script.c_str(), gssize(script.size()), nullptr, nullptr, nullptr,
      [](GObject* source, GAsyncResult* result, gpointer data) {
        std::unique_ptr<std::shared_ptr<Answer>> answer(
            static_cast<std::shared_ptr<Answer>*>(data));
        GError* error = nullptr;
        JSCValue* value =
            webkit_web_view_evaluate_javascript_finish(WEBKIT_WEB_VIEW(source), result, &error);
        // A script that throws, or gives undefined or null, still counts as answered and yields an
        // empty string.
        if (error) {
          g_error_free(error);
        } else if (value && !jsc_value_is_undefined(value) && !jsc_value_is_null(value)) {
          // As the page's String(value) reads.
          char* text = jsc_value_to_string(value);
          (*answer)->text = text ? text : "";
          g_free(text);
        }
        if (value) g_object_unref(value);
        (*answer)->done = true;
      },
      held);
  // Nullopt means only that no answer came in time. The wait runs the GLib loop, so other handlers
  // can run before this returns, and callers must allow for that.
  if (!waitNested([&] { return answer->done; }, kNowLimitSeconds)) return std::nullopt;
  return answer->text;
}

// ---- Geometry and content ---------------------------------------------------------------------

void WebKitEngine::frameChanged(const platform::Rect&) {
  // The new frame is not used here: the layer is only told that something moved, and the widget
  // itself changes in place().
  if (auto layer = impl_->layer.lock(); layer && layer->placementChanged) layer->placementChanged();
}

void WebKitEngine::hiddenChanged(bool) {
  // As with a changed frame, the value is ignored and the layer's callback decides what follows.
  if (auto layer = impl_->layer.lock(); layer && layer->placementChanged) layer->placementChanged();
}

void WebKitEngine::userContentChanged(const std::vector<std::string>& handlerNames) {
  auto& d = *impl_;
  d.handlerNames = handlerNames;
  d.applySettings();
  // This covers documents loaded from now on, while the script run below covers the one already
  // open.
  d.rebuildUserScripts();
  // The page shown now sees the new names at once, without a reload.
  if (d.kind == platform::WebViewKind::Modern && !d.page.url.empty()) {
    // Runs in the page's own world, replacing window.webkit with one that has the new names.
    const std::string shim = handlerShim(handlerNames);
    webkit_web_view_evaluate_javascript(d.view, shim.c_str(), gssize(shim.size()), nullptr, nullptr,
                                        nullptr, nullptr, nullptr);
  }
}

// ---- Installation -----------------------------------------------------------------------------

void installWebKitEngine(const std::shared_ptr<WebLayer>& layer) {
  // The installed factory holds the layer weakly, so it does not extend the layer's life. A web
  // view created after the layer is gone gets no backend.
  std::weak_ptr<WebLayer> weak = layer;
  platform::setWebViewBackendFactory(
      [weak](platform::WebViewBackendHost& host,
             platform::WebViewKind kind) -> std::unique_ptr<platform::WebViewBackend> {
        if (weak.expired()) return nullptr;
        return std::make_unique<WebKitEngine>(host, kind, weak);
      });
}

}  // namespace shell
