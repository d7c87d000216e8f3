/*
 * Builds the window, web view, native button and label at launch, then loads the page named by the
 * GamePageURL setting or, without one, an embedded page. The web view, the label and the tap count
 * live in one shared State, which the callbacks reach through weak pointers. A page message enters
 * through the eventComplete handler and returns as a call to window.nativeCallback, while a native
 * tap raises the count and rewrites the label.
 */
#include "tests/e2e/StandInDelegate.h"

#include "platform/foundation/Settings.h"
#include "platform/ui/Button.h"
#include "platform/ui/Label.h"
#include "platform/ui/ScriptMessage.h"
#include "platform/ui/URLRequest.h"
#include "platform/ui/UserContentController.h"
#include "platform/ui/ViewController.h"
#include "platform/ui/WebView.h"
#include "platform/ui/Window.h"
#include "platform/values/JsonText.h"

#include <nlohmann/json.hpp>

namespace shell {
namespace {

// The login button posts a JSON string rather than an object, and nativeCallback writes the reply
// into the status paragraph. One click thus changes waiting into: received {"action":"login"}.
constexpr const char* kOwnPage = R"HTML(<!DOCTYPE html>
<html><head><meta charset="utf-8"><title>Stand-in page</title>
<style>body{margin:0;height:100vh;background:#20304a;color:#fff;font-family:sans-serif;
display:flex;flex-direction:column;align-items:center;justify-content:center}
button{font-size:20px;padding:8px 24px}</style></head>
<body><h2 id="title">Stand-in game page</h2>
<button id="login" onclick="window.webkit.messageHandlers.eventComplete.postMessage(JSON.stringify({action:'login'}))">login</button>
<p id="status">waiting</p>
<script>window.nativeCallback=function(text){document.getElementById('status').textContent=text;};</script>
</body></html>)HTML";

}  // namespace

struct StandInDelegate::State {
  // Stays null until didFinishLaunching has built the view. The message handler is registered
  // before that, so it checks this pointer.
  std::shared_ptr<platform::WebView> web;
  std::shared_ptr<platform::Label> label;
  int taps = 0;
};

StandInDelegate::StandInDelegate() : state_(std::make_shared<State>()) {}
StandInDelegate::~StandInDelegate() = default;

bool StandInDelegate::didFinishLaunching(platform::Application&, const platform::LaunchOptions&) {
  auto window = std::make_shared<platform::Window>();
  auto controller = std::make_shared<platform::ViewController>();
  window->setRootViewController(controller);
  const auto& root = controller->view();
  root->setBackgroundColor(platform::Color::black());

  platform::WebViewConfiguration config;
  // The state owns the web view and the handler belongs to that view's configuration, so a strong
  // capture here could keep both alive in a cycle.
  std::weak_ptr<State> weak = state_;
  config.userContentController()->addScriptMessageHandler(
      "eventComplete", [weak](const platform::ScriptMessage& m) {
        auto state = weak.lock();
        if (!state || !state->web) return;
        const std::string reply = "received " + m.bodyText();
        // Dumping the reply as JSON quotes and escapes it, so quotes in the message cannot end the
        // script's string early. The && makes the call a no-op on a page that defines no
        // nativeCallback.
        state->web->evaluateJavaScript("window.nativeCallback && window.nativeCallback(" +
                                       platform::dumpJson(platform::Json(reply)) + ")");
      });
  auto web = std::make_shared<platform::WebView>(root->bounds(), config);
  web->setAutoresizingMask(platform::AutoresizingMask::FlexibleWidth |
                           platform::AutoresizingMask::FlexibleHeight);
  web->setAccessibilityIdentifier("standin.web");
  root->addSubview(web);
  state_->web = web;

  // With a root 480 wide the button starts at x 350 and ends at 470, leaving 10 at the right. The
  // flexible left margin keeps that gap when the root changes width.
  auto button = std::make_shared<platform::Button>(
      platform::Rect{{root->bounds().width() - 130, 10}, {120, 40}});
  button->setTitle("Native", platform::ControlState::Normal);
  button->setBackgroundColor(platform::Color(0.9, 0.4, 0.1, 1));
  button->setCornerRadius(8);
  button->setAccessibilityIdentifier("standin.button");
  button->setAutoresizingMask(platform::AutoresizingMask::FlexibleLeftMargin);
  auto label = std::make_shared<platform::Label>(
      platform::Rect{{root->bounds().width() - 130, 54}, {120, 24}});
  label->setText("taps 0");
  label->setTextColor(platform::Color::hex(0x333333));  // reads on the white page
  label->setAccessibilityIdentifier("standin.label");
  label->setAutoresizingMask(platform::AutoresizingMask::FlexibleLeftMargin);
  state_->label = label;
  button->addTarget(platform::ControlEvents::TouchUpInside, [weak](platform::Control&) {
    if (auto state = weak.lock()) {
      ++state->taps;
      state->label->setText("taps " + std::to_string(state->taps));
    }
  });
  // Added after the web view, so the button and label lie above it.
  root->addSubview(button);
  root->addSubview(label);

  const auto page = platform::Settings::shared().string("GamePageURL");
  // A missing setting and an empty one both lead to the embedded page.
  if (page && !page->empty())
    web->load(platform::URLRequest(*page));
  else
    web->loadHTMLString(kOwnPage, "http://standin.invalid/");
  setWindow(window);
  window->makeKeyAndVisible();
  return true;
}

}  // namespace shell
