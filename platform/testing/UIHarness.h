#ifndef PLATFORM_TESTING_UIHARNESS_H_
#define PLATFORM_TESTING_UIHARNESS_H_
// A fresh UI world for one test (or one scripted run): a manual clock, a
// fresh application context (ApplicationContext.h: a new application,
// screen, HUD, keyboard, user defaults, settings, core...) on a screen of a chosen size, scale and
// orientation, a visible key window whose root controller's view fills it, and a driver.
//
//   platform::testing::UIHarness ui({.size = {667, 375}});
//   ui.show(panel);
//   ui.driver().tap(ViewQuery::text("领取"));
#include "platform/dispatch/Clock.h"
#include "platform/foundation/ApplicationContext.h"
#include "platform/testing/UIDriver.h"
#include "platform/ui/Forward.h"
#include "platform/ui/Geometry.h"
#include "platform/ui/Screen.h"

#include <memory>

namespace platform::testing {

struct ScreenSetup {
  // Points, in the orientation below (the long side follows it).
  Size size{667, 375};
  InterfaceOrientation orientation = InterfaceOrientation::LandscapeRight;
  double scale = 2;

  static ScreenSetup landscape(Size size = {667, 375}) {
    return {size, InterfaceOrientation::LandscapeRight, 2};
  }
  static ScreenSetup portrait(Size size = {375, 667}) {
    return {size, InterfaceOrientation::Portrait, 2};
  }
};

class UIHarness {
 public:
  explicit UIHarness(const ScreenSetup& screen = {});
  ~UIHarness();
  UIHarness(const UIHarness&) = delete;
  UIHarness& operator=(const UIHarness&) = delete;

  ManualClock& clock() { return *clock_; }
  const std::shared_ptr<Window>& window() const { return window_; }
  // The root controller's view, filling the window.
  const std::shared_ptr<View>& rootView() const { return rootView_; }
  UIDriver& driver() { return driver_; }

  // Adds `view` on top of the root view and runs the layout pass.
  void show(const std::shared_ptr<View>& view);
  // Advances the clock, running what falls due, then lays out.
  void advance(Duration d) { driver_.advance(d); }

 private:
  // First member: it outlives the views, whose timers it cancels last.
  ScopedManualClock clock_;
  // Second: its services end before the clock goes.
  ScopedApplicationContext context_;
  std::shared_ptr<Window> window_;
  std::shared_ptr<View> rootView_;
  UIDriver driver_;
};

}  // namespace platform::testing

#endif  // PLATFORM_TESTING_UIHARNESS_H_
