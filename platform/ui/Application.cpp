/*
 * Keeps the window list, the key window and the life-cycle state, and turns shell input into calls
 * on the delegate and the windows. A life-cycle step calls the delegate first and then posts the
 * matching notification. Touches are matched against visible windows from front to back, and the
 * window found at Began is remembered weakly for the rest of that touch. Windows are listed as raw
 * pointers, so a window must unregister before its memory goes away.
 */
#include "platform/ui/Application.h"

#include "platform/dispatch/MainQueue.h"
#include "platform/foundation/ApplicationContext.h"
#include "platform/foundation/ApplicationNotifications.h"
#include "platform/foundation/NotificationCenter.h"
#include "platform/foundation/URLOpener.h"
#include "platform/ui/Window.h"
#include "platform/ui/internal/ViewAnimator.h"

#include <algorithm>

namespace platform {

Application& Application::shared() {
  // The constructor is private, so the factory calls new itself; std::make_shared could not reach
  // it.
  return ApplicationContext::current().service<Application>(
      [] { return std::shared_ptr<Application>(new Application()); });
}

Application::~Application() {
  // Dropping the delegate may destroy its window, which unregisters from
  // the application then in force.
  auto delegate = std::move(delegate_);
  // Runs in the destructor body, while windows_ and the other members still exist; delegate()
  // already answers null by now.
  delegate.reset();
}

std::shared_ptr<Window> Application::keyWindow() const {
  if (!keyWindow_) return nullptr;
  // Answers null when no shared_ptr owns the window any more, for example while it is being
  // destroyed.
  return std::static_pointer_cast<Window>(keyWindow_->weak_from_this().lock());
}

std::vector<std::shared_ptr<Window>> Application::windows() const {
  std::vector<Window*> ordered = windows_;
  // Sorts a copy, so windows_ keeps creation order. Stability matters: levels 0, 10, 0 in creation
  // order come out as first, third, second.
  std::stable_sort(ordered.begin(), ordered.end(),
                   [](Window* a, Window* b) { return a->windowLevel() < b->windowLevel(); });
  std::vector<std::shared_ptr<Window>> out;
  for (Window* w : ordered) {
    if (auto shared = w->weak_from_this().lock())
      out.push_back(std::static_pointer_cast<Window>(shared));
  }
  return out;
}

std::vector<std::shared_ptr<Window>> Application::visibleWindows() const {
  auto all = windows();
  all.erase(std::remove_if(all.begin(), all.end(), [](const auto& w) { return w->isHidden(); }),
            all.end());
  return all;
}

void Application::registerWindow(Window* window) {
  if (std::find(windows_.begin(), windows_.end(), window) == windows_.end())
    windows_.push_back(window);
}

void Application::unregisterWindow(Window* window) {
  windows_.erase(std::remove(windows_.begin(), windows_.end(), window), windows_.end());
  if (keyWindow_ == window) {
    keyWindow_ = nullptr;
    // Picks the frontmost visible window as successor: the highest level wins, and >= lets the
    // later created one win a tie. With no visible window left, the key window stays null.
    for (Window* w : windows_) {
      if (!w->isHidden() && (!keyWindow_ || w->windowLevel() >= keyWindow_->windowLevel()))
        keyWindow_ = w;
    }
  }
  View::noteChange();
}

void Application::setKeyWindow(Window* window) {
  keyWindow_ = window;
  View::noteChange();
}

void Application::post(const char* name) {
  NotificationCenter::defaultCenter().post(name);
}

bool Application::launch(const LaunchOptions& options) {
  PLATFORM_ASSERT_MAIN_THREAD();
  // Set before the delegate is called, so isLaunched() is already true inside didFinishLaunching.
  // A false answer skips the URL, but the application still becomes active.
  launched_ = true;
  // The local copy keeps the delegate alive if it replaces itself through setDelegate during the
  // call.
  const auto delegate = delegate_;
  const bool ok = delegate ? delegate->didFinishLaunching(*this, options) : true;
  if (ok && !options.url.empty()) handleOpenURL(options.url, options.sourceApplication);
  becomeActive();
  return ok;
}

void Application::becomeActive() {
  if (state_ == ApplicationState::Active) return;
  state_ = ApplicationState::Active;
  if (const auto delegate = delegate_) delegate->applicationDidBecomeActive(*this);
  post(UIApplicationDidBecomeActiveNotification);
}

void Application::resignActive() {
  if (state_ != ApplicationState::Active) return;
  if (const auto delegate = delegate_) delegate->applicationWillResignActive(*this);
  post(UIApplicationWillResignActiveNotification);
  // Changed last, so the delegate and observers still see Active while they handle the "will"
  // step; becomeActive sets its state first instead.
  state_ = ApplicationState::Inactive;
}

void Application::enterBackground() {
  if (state_ == ApplicationState::Background) return;
  resignActive();
  state_ = ApplicationState::Background;
  if (const auto delegate = delegate_) delegate->applicationDidEnterBackground(*this);
  post(UIApplicationDidEnterBackgroundNotification);
}

void Application::enterForeground() {
  if (state_ != ApplicationState::Background) return;
  if (const auto delegate = delegate_) delegate->applicationWillEnterForeground(*this);
  post(UIApplicationWillEnterForegroundNotification);
  // Coming forward ends in Inactive; becomeActive must follow before the state is Active.
  state_ = ApplicationState::Inactive;
}

void Application::terminate() {
  if (const auto delegate = delegate_) delegate->applicationWillTerminate(*this);
  post(UIApplicationWillTerminateNotification);
}

bool Application::handleOpenURL(const std::string& url, const std::string& sourceApplication) {
  const auto delegate = delegate_;
  if (!delegate) return false;
  return delegate->openURL(*this, url, OpenURLOptions{sourceApplication});
}

bool Application::canOpenURL(const std::string& url) const {
  return URLOpener::shared().canOpenURL(url);
}

void Application::openURL(const std::string& url, const std::function<void(bool)>& completion) {
  const bool opened = URLOpener::shared().openURL(url);
  // The result is captured by value and delivered through the main queue, for failure as well as
  // success.
  if (completion) mainQueue()->async([completion, opened] { completion(opened); });
}

InterfaceOrientation Application::statusBarOrientation() const {
  return Screen::main().orientation();
}

void Application::setStatusBarOrientation(InterfaceOrientation orientation) {
  const Rect old = Screen::main().bounds();
  Screen::main().setOrientation(orientation);
  // The new orientation is kept even when the bounds stay equal; the windows are then not told.
  if (Screen::main().bounds() == old) return;
  for (const auto& w : windows()) w->screenDidChange(old);
  View::noteChange();
}

namespace {

Point screenToWindow(const Window& w, Point p) {
  // Example: with frame origin (10, 20) and bounds origin (0, 5), screen point (30, 50) becomes
  // (20, 35).
  const Rect f = w.frame();
  return {w.bounds().origin.x + p.x - f.origin.x, w.bounds().origin.y + p.y - f.origin.y};
}

}  // namespace

bool Application::sendTouch(TouchPhase phase, Point screenPoint) {
  PLATFORM_ASSERT_MAIN_THREAD();
  if (phase == TouchPhase::Began) {
    // A new touch replaces one that never ended, so the old window gets Cancelled before it is
    // forgotten.
    if (auto old = touchWindow_.lock(); old && old->isTracking())
      old->sendTouch(TouchPhase::Cancelled, screenToWindow(*old, screenPoint));
    touchWindow_.reset();
    const auto windows = visibleWindows();
    for (auto it = windows.rbegin(); it != windows.rend(); ++it) {
      const Point local = screenToWindow(**it, screenPoint);
      if ((*it)->hitTest(local)) {
        touchWindow_ = *it;
        // The first window hit settles the search: if it declines the touch, the windows behind it
        // are not tried.
        return (*it)->sendTouch(TouchPhase::Began, local);
      }
    }
    return false;
  }
  auto w = touchWindow_.lock();
  if (!w) return false;
  const bool taken = w->sendTouch(phase, screenToWindow(*w, screenPoint));
  if (phase == TouchPhase::Ended || phase == TouchPhase::Cancelled) touchWindow_.reset();
  return taken;
}

std::shared_ptr<View> Application::hitTest(Point screenPoint) const {
  const auto windows = visibleWindows();
  for (auto it = windows.rbegin(); it != windows.rend(); ++it) {
    if (auto hit = (*it)->hitTest(screenToWindow(**it, screenPoint))) return hit;
  }
  return nullptr;
}

}  // namespace platform
