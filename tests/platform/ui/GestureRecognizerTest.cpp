/*
 * Drives tap, long press and pan recognizers with simulated touches and checks both sides of each
 * gesture: the states the recognizer reports and the touches its view or button still receives.
 * The fixture's view logs its touches in one list while attached recognizers append their states
 * to another, so a test can see when recognition takes a touch away from the view. Time moves
 * through advance(), which makes the limits on double taps and long presses exact. Several tests
 * clear the state list and advance a second between gestures, so that one does not run into the
 * next.
 */
#include "platform/ui/GestureRecognizer.h"

#include "platform/testing/UITest.h"
#include "platform/ui/Application.h"
#include "platform/ui/Button.h"
#include "platform/ui/LongPressGestureRecognizer.h"
#include "platform/ui/PanGestureRecognizer.h"
#include "platform/ui/TapGestureRecognizer.h"
#include "platform/ui/Window.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

using namespace platform;
using namespace std::chrono_literals;
using platform::testing::UITest;

namespace {

const char* name(GestureRecognizerState s) {
  switch (s) {
    case GestureRecognizerState::Possible: return "possible";
    case GestureRecognizerState::Began: return "began";
    case GestureRecognizerState::Changed: return "changed";
    case GestureRecognizerState::Ended: return "ended";
    case GestureRecognizerState::Cancelled: return "cancelled";
    case GestureRecognizerState::Failed: return "failed";
  }
  // Reached only by a value outside the six states above; it shows up in the recorded list as a
  // mismatch.
  return "?";
}

// Records the touches a view receives.
class TouchLogView : public View {
 public:
  using View::View;
  std::vector<std::string> log;
  void touchesBegan(const TouchSet&) override { log.push_back("began"); }
  void touchesMoved(const TouchSet&) override { log.push_back("moved"); }
  void touchesEnded(const TouchSet&) override { log.push_back("ended"); }
  void touchesCancelled(const TouchSet&) override { log.push_back("cancelled"); }
};

// Holds the two records the tests compare: the view's own log and the states reported by
// recognizers made with attach(). The recording action captures the fixture, so those recognizers
// must not fire after it is gone.
class GestureRecognizerTest : public UITest {
 protected:
  // The offset from the window's corner makes a mix-up of view and screen coordinates visible;
  // at() does the conversion.
  std::shared_ptr<TouchLogView> area = std::make_shared<TouchLogView>(Rect{100, 100, 200, 150});
  std::vector<std::string> states;

  // Builds a recognizer whose action records its state at each call, adds it to the area and then
  // shows the area. A second recognizer is added directly to the area, as FirstToRecognizeWins
  // does, since the area is on screen by then.
  template <class R>
  std::shared_ptr<R> attach() {
    auto r =
        std::make_shared<R>([this](GestureRecognizer& g) { states.push_back(name(g.state())); });
    area->addGestureRecognizer(r);
    show(area);
    return r;
  }
  Point at(double x, double y) { return driver().toScreen(*area, {x, y}); }
  // Sends a single phase without advancing the clock, so a test decides how much time lies between
  // two phases.
  void touch(TouchPhase phase, Point p) { Application::shared().sendTouch(phase, p); }
};

}  // namespace

TEST_F(GestureRecognizerTest, TapRecognizesAndCancelsTheViewsTouch) {
  auto tap = attach<TapGestureRecognizer>();
  driver().tap(*area);
  EXPECT_EQ(states, std::vector<std::string>{"ended"});
  // Recognition replaces the view's normal end with a cancellation, so the view does not act on
  // the same tap too.
  EXPECT_EQ(area->log, (std::vector<std::string>{"began", "cancelled"}));
  EXPECT_EQ(tap->state(), GestureRecognizerState::Possible);  // reset for the next touch

  // Moving too far is no tap.
  states.clear();
  advance(1s);
  driver().drag(at(20, 20), at(80, 20));
  EXPECT_TRUE(states.empty());
  // The failed tap claims nothing, so the view gets its touch through to the normal end.
  EXPECT_EQ(area->log.back(), "ended");
}

TEST_F(GestureRecognizerTest, TapWithoutCancellingLeavesTheViewItsTouch) {
  auto tap = attach<TapGestureRecognizer>();
  tap->setCancelsTouchesInView(false);
  driver().tap(*area);
  EXPECT_EQ(states, std::vector<std::string>{"ended"});
  EXPECT_EQ(area->log, (std::vector<std::string>{"began", "ended"}));
}

TEST_F(GestureRecognizerTest, DoubleTapNeedsBothTapsInTime) {
  auto tap = attach<TapGestureRecognizer>();
  tap->setNumberOfTapsRequired(2);
  driver().tap(*area);
  // Together with the 500 ms gap below, this brackets the time allowed between taps without fixing
  // its exact value.
  advance(200ms);
  driver().tap(*area);
  EXPECT_EQ(states, std::vector<std::string>{"ended"});

  states.clear();
  // Without this gap the next tap could count as a continuation of the pair just recognized.
  advance(1s);
  driver().tap(*area);
  advance(500ms);  // too late for the second tap
  driver().tap(*area);
  EXPECT_TRUE(states.empty());
  EXPECT_EQ(tap->state(), GestureRecognizerState::Possible);
}

TEST_F(GestureRecognizerTest, LongPressBeginsOnTheClock) {
  auto press = attach<LongPressGestureRecognizer>();
  touch(TouchPhase::Began, at(50, 50));
  advance(499ms);
  EXPECT_TRUE(states.empty());
  // The press begins at exactly 500 ms with no touch event to prompt it, so it must come from a
  // timer on the test's clock.
  advance(1ms);
  EXPECT_EQ(states, std::vector<std::string>{"began"});
  EXPECT_EQ(area->log, (std::vector<std::string>{"began", "cancelled"}));
  // Once begun, the press reports movement as a change; the same kind of movement before it begins
  // makes it fail, as the 20-point move below shows.
  touch(TouchPhase::Moved, at(60, 50));
  touch(TouchPhase::Ended, at(60, 50));
  EXPECT_EQ(states, (std::vector<std::string>{"began", "changed", "ended"}));

  // Lifting early, or moving away first, fails it.
  states.clear();
  touch(TouchPhase::Began, at(50, 50));
  advance(300ms);
  touch(TouchPhase::Ended, at(50, 50));
  touch(TouchPhase::Began, at(50, 50));
  touch(TouchPhase::Moved, at(70, 50));
  advance(1s);
  touch(TouchPhase::Ended, at(70, 50));
  EXPECT_TRUE(states.empty());
  EXPECT_EQ(press->state(), GestureRecognizerState::Possible);
}

TEST_F(GestureRecognizerTest, PanReportsTranslationAndVelocity) {
  auto pan = attach<PanGestureRecognizer>();
  std::vector<Point> translations;
  // A second action beside the recording one, so each state in the list has a matching
  // translation.
  pan->addTarget([&](GestureRecognizer& g) {
    translations.push_back(
        static_cast<PanGestureRecognizer&>(g).translationInView(area->superview()));
  });
  touch(TouchPhase::Began, at(10, 10));
  touch(TouchPhase::Moved, at(15, 10));  // under the 10-point threshold
  EXPECT_TRUE(states.empty());
  advance(10ms);
  // Now 20 points from the start, past the threshold, so the pan begins here and the view's touch
  // is cancelled.
  touch(TouchPhase::Moved, at(30, 10));
  advance(10ms);
  touch(TouchPhase::Moved, at(40, 20));
  EXPECT_EQ(states, (std::vector<std::string>{"began", "changed"}));
  // The translation counts from the first touch, not from where the pan began: (40 - 10, 20 - 10).
  EXPECT_EQ(translations.back(), (Point{30, 10}));
  // 30 points in 20 ms gives 1500 points per second; the early 5-point move counts although the
  // pan had not begun.
  EXPECT_NEAR(pan->velocityInView(nullptr).x, (40.0 - 10.0) / 0.02, 1e-6);  // over the last 0.1 s
  // Resetting makes the current finger position the new zero, so the next move from 40 to 45 reads
  // as 5 rather than 35.
  pan->setTranslation({0, 0}, area->superview());
  advance(10ms);
  touch(TouchPhase::Moved, at(45, 20));
  EXPECT_EQ(translations.back(), (Point{5, 0}));
  touch(TouchPhase::Ended, at(45, 20));
  EXPECT_EQ(states.back(), "ended");
  // The lone "moved" is the small move under the threshold; nothing arrives after the
  // cancellation.
  EXPECT_EQ(area->log, (std::vector<std::string>{"began", "moved", "cancelled"}));
}

TEST_F(GestureRecognizerTest, ControlKeepsItsTapFromAnAncestorsTapRecognizer) {
  auto tap = attach<TapGestureRecognizer>();
  auto button = std::make_shared<Button>(Rect{10, 10, 60, 40});
  int taps = 0;
  button->addTarget(ControlEvents::TouchUpInside, [&](Control&) { ++taps; });
  area->addSubview(button);
  driver().tap(*button);
  EXPECT_EQ(taps, 1);
  EXPECT_TRUE(states.empty());
  advance(1s);
  // The button covers x 10 to 70 and y 10 to 50 of the area, so this point misses it.
  driver().tapAt(at(150, 100));  // elsewhere on the area the recognizer still works
  EXPECT_EQ(states, std::vector<std::string>{"ended"});
}

TEST_F(GestureRecognizerTest, PanOnAButtonCancelsItsTouch) {
  // A draggable button: tapping sends its action, dragging moves it.
  auto button = std::make_shared<Button>(Rect{10, 10, 40, 40});
  auto pan = std::make_shared<PanGestureRecognizer>([&](GestureRecognizer& g) {
    // The location is taken in the superview's coordinates because the button itself moves during
    // the drag; measured in the button, the position would shift with each setCenter().
    auto& p = static_cast<PanGestureRecognizer&>(g);
    if (g.state() == GestureRecognizerState::Changed || g.state() == GestureRecognizerState::Began)
      button->setCenter(p.locationInView(button->superview()));
  });
  button->addGestureRecognizer(pan);
  std::vector<std::string> events;
  button->addTarget(ControlEvents::TouchUpInside, [&](Control&) { events.push_back("upInside"); });
  button->addTarget(ControlEvents::TouchCancel, [&](Control&) { events.push_back("cancel"); });
  show(button);
  driver().tap(*button);
  EXPECT_EQ(events, std::vector<std::string>{"upInside"});
  events.clear();
  advance(1s);
  driver().drag(*button, {100, 50});
  EXPECT_EQ(events, std::vector<std::string>{"cancel"});
  // The drag starts at the button's centre (30, 30) and adds (100, 50).
  EXPECT_EQ(button->center(), (Point{130, 80}));
}

TEST_F(GestureRecognizerTest, DelegateCanStopAGesture) {
  // Refusing at the moment of recognition means the action never runs and the view's touch is not
  // cancelled.
  struct Refuse : GestureRecognizerDelegate {
    bool gestureRecognizerShouldBegin(GestureRecognizer&) override { return false; }
  };
  auto delegate = std::make_shared<Refuse>();
  auto tap = attach<TapGestureRecognizer>();
  tap->setDelegate(delegate);
  driver().tap(*area);
  EXPECT_TRUE(states.empty());
  EXPECT_EQ(area->log, (std::vector<std::string>{"began", "ended"}));
  // A disabled recognizer sees nothing either.
  tap->setDelegate({});
  tap->setEnabled(false);
  advance(1s);
  driver().tap(*area);
  EXPECT_TRUE(states.empty());
}

TEST_F(GestureRecognizerTest, FirstToRecognizeWins) {
  auto press = attach<LongPressGestureRecognizer>();
  auto tap =
      std::make_shared<TapGestureRecognizer>([&](GestureRecognizer&) { states.push_back("tap"); });
  area->addGestureRecognizer(tap);
  touch(TouchPhase::Began, at(50, 50));
  // 600 ms is past the 500 ms a press needs, so it begins while the finger is down and the later
  // lift ends the press instead of counting as a tap.
  advance(600ms);
  touch(TouchPhase::Ended, at(50, 50));
  EXPECT_EQ(states, (std::vector<std::string>{"began", "ended"}));
  EXPECT_EQ(press->state(), GestureRecognizerState::Possible);
}
