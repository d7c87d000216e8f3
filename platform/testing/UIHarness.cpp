/*
 * Sets up the screen and a key window for one run, then takes them down. The clock and context
 * members exist before the constructor body runs, so the shared objects configured here belong to
 * the fresh context.
 */
#include "platform/testing/UIHarness.h"

#include "platform/dispatch/MainQueue.h"
#include "platform/ui/Application.h"
#include "platform/ui/ImageCache.h"
#include "platform/ui/View.h"
#include "platform/ui/ViewController.h"
#include "platform/ui/Window.h"

namespace platform::testing {

UIHarness::UIHarness(const ScreenSetup& screen) {
  mainQueue()->bindToCurrentThread();
  Screen& main = Screen::main();
  main.setSize(screen.size);
  main.setScale(screen.scale);
  Application::shared().setStatusBarOrientation(screen.orientation);
  // Follows the screen's scale, so it comes after setScale.
  ImageCache::shared().setPreferredScale(main.scale());

  window_ = std::make_shared<Window>();
  window_->setDebugName("harness window");
  auto controller = std::make_shared<ViewController>();
  window_->setRootViewController(controller);
  window_->makeKeyAndVisible();
  rootView_ = controller->view();
  driver_.settle();
}

UIHarness::~UIHarness() {
  // Views are released here, while clock and context still exist.
  rootView_.reset();
  if (window_) window_->setRootViewController(nullptr);
  window_.reset();
}

void UIHarness::show(const std::shared_ptr<View>& view) {
  rootView_->addSubview(view);
  // Lays out only; queued tasks stay queued.
  driver_.layout();
}

}  // namespace platform::testing
