/*
 * Shows one web address in a page of its own and hands the box page's link to the system instead
 * of loading it. The page comes from a storyboard scene; name, url and isShowSuperVc must be
 * filled in before its view loads, which pushFrom does for its callers. loadView creates the web
 * view, viewDidLoad starts the first request, and shouldStartLoadWithRequest then decides on each
 * request the web view reports. goBack uses up the web history before it leaves the page, and
 * isShowSuperVc picks the way out.
 */
#include "channel/ui/VLSuWebVC.h"

#include "channel/helpers/URLEncode.h"
#include "channel/session/ShareVale.h"
#include "channel/ui/FloatingButton.h"
#include "channel/ui/VLImage.h"
#include "platform/dispatch/WeakBind.h"
#include "platform/foundation/URLOpener.h"
#include "platform/log/Log.h"
#include "platform/ui/BarButtonItem.h"
#include "platform/ui/Button.h"
#include "platform/ui/LegacyWebView.h"
#include "platform/ui/NavigationController.h"
#include "platform/ui/NavigationItem.h"
#include "platform/ui/SceneRegistry.h"
#include "platform/ui/SceneView.h"
#include "platform/ui/Screen.h"
#include "platform/ui/Storyboard.h"
#include "platform/ui/URLRequest.h"

namespace channel {

void registerVLSuWebVCScene() {
  auto& registry = platform::SceneRegistry::shared();
  // fromStoryboard comes through here for each new page, so a scene that is already registered is
  // left alone.
  if (registry.scene(VLSuWebVC::kStoryboard, VLSuWebVC::kScene)) return;
  registry.registerScene<VLSuWebVC>(VLSuWebVC::kStoryboard, VLSuWebVC::kScene);
}

std::shared_ptr<VLSuWebVC> VLSuWebVC::fromStoryboard() {
  registerVLSuWebVCScene();
  return platform::Storyboard::named(kStoryboard, URLEncode::getSdkBundle())
      .instantiateViewController<VLSuWebVC>(kScene);
}

void VLSuWebVC::pushFrom(platform::ViewController& from, const std::string& title,
                         const std::string& address) {
  auto nav = platform::navigationController(from);
  // Climbs from parent to parent until one yields a navigation controller. If none does, the
  // method returns before a page is made and nothing is shown.
  for (auto* parent = from.parentViewController(); !nav && parent;
       parent = parent->parentViewController())
    nav = platform::navigationController(*parent);
  if (!nav) return;
  auto page = fromStoryboard();
  // Set before the push, because viewDidLoad reads name and url once and later changes to them
  // would not reach the title or the web view.
  page->name = title;
  page->url = address;
  page->isShowSuperVc = true;
  nav->pushViewController(page, true);
}

void VLSuWebVC::loadView() {
  auto root = std::make_shared<platform::SceneView>(platform::Screen::main().bounds());
  root->setBackgroundColor(platform::Color::white());
  root->setAccessibilityIdentifier("VLSuWebVC");
  webView_ = std::make_shared<platform::LegacyWebView>(root->bounds());
  webView_->setAutoresizingMask(platform::AutoresizingMask::FlexibleWidth |
                                platform::AutoresizingMask::FlexibleHeight);
  webView_->setAccessibilityIdentifier("su_web_page");
  root->addSubview(webView_);
  setView(root);
}

void VLSuWebVC::viewDidLoad() {
  VLBaseVC::viewDidLoad();
  setTitle(name);
  // The delegate is in place before the first request, so that request is also checked for the box
  // page's link. It is held weakly, as the page already owns the web view.
  webView_->setDelegate(platform::weakSelf(this));
  const auto scheme = platform::URLOpener::schemeOf(url);
  if (scheme == "http" || scheme == "https") {
    webView_->loadRequest(platform::URLRequest(url));
  } else if (!url.empty()) {
    // Cuts the text at the first question mark: "page?id=7" is logged as "page". Without one, find
    // gives npos and substr keeps the whole text.
    platform::log::warn("user centre: page address not loaded: {}", url.substr(0, url.find('?')));
  }
}

void VLSuWebVC::viewWillAppear(bool animated) {
  VLBaseVC::viewWillAppear(animated);
  hiddenNavBar(false);
  auto back = std::make_shared<platform::Button>(platform::Rect(0, 0, 25, 25));
  back->setImage(VLImage::sdkImageNamed("VL_nav_back.png"), platform::ControlState::Normal);
  back->setAccessibilityIdentifier("su_web_back");
  // The handler refers to the page weakly, since the button hangs in the page's own navigation
  // item and a strong reference would keep the page alive through it.
  back->addTarget(
      platform::ControlEvents::TouchUpInside,
      platform::bindWeak(this, [](VLSuWebVC& self, platform::Control&) { self.goBack(); }));
  platform::navigationItem(*this).setLeftBarButtonItem(
      platform::BarButtonItem::withCustomView(back));
}

void VLSuWebVC::goBack() {
  if (webView_ && webView_->canGoBack()) {
    webView_->goBack();
    return;
  }
  auto nav = platform::navigationController(*this);
  // The return stands outside the null test: a pushed page without a navigation controller stays
  // as it is and does not fall through to closing the user centre.
  if (isShowSuperVc) {
    if (nav) nav->popViewControllerAnimated(true);
    return;
  }
  closeUserCentreFrom(*this);
}

void VLSuWebVC::didStartLoad(platform::LegacyWebView&) {
  platform::log::debug("开始加载");
}

void VLSuWebVC::didFailLoad(platform::LegacyWebView&, const platform::WebError&) {
  platform::log::debug("加载失败");
}

bool VLSuWebVC::shouldStartLoadWithRequest(platform::LegacyWebView&,
                                           const platform::URLRequest& request,
                                           platform::LegacyNavigationType) {
  if (!isBoxPageLink(request.url)) return true;
  openUserCentreBoxPage();
  return false;
}

bool isBoxPageLink(const std::string& address) {
  // Anywhere in the address, as written: a page may pass the link on in a
  // query or a path of its own.
  return address.find("vorlin://rw") != std::string::npos;
}

void openUserCentreBoxPage() {
  const auto& box = ShareVale::sharedInstance().iosWapBoxUrl;
  // A missing address gives an empty scheme and lands in the warning branch, so box is
  // dereferenced only when it holds a value.
  const auto scheme = box ? platform::URLOpener::schemeOf(*box) : std::string();
  if (scheme == "http" || scheme == "https")
    platform::URLOpener::shared().openURL(*box);
  else
    platform::log::warn("user centre: box page address without an http(s) scheme dropped");
}

}  // namespace channel
