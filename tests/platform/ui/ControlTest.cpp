/*
 * Drives controls with simulated touches and compares the events and state that come out. A test
 * builds a control, attaches actions, shows it and taps through the driver, then reads the results
 * right after the tap. The tests move the clock with advance(), which decides whether two taps
 * count as a quick pair and how far a spinner has turned.
 */
#include "platform/ui/Control.h"

#include "platform/testing/UITest.h"
#include "platform/ui/ActivityIndicatorView.h"
#include "platform/ui/PageControl.h"
#include "platform/ui/Switch.h"
#include "platform/ui/Window.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

using namespace platform;
using namespace std::chrono_literals;
using platform::testing::UITest;

namespace {

class ControlTest : public UITest {
 protected:
  // Records every touch event a control sends, by name.
  void record(Control& control) {
    const std::pair<ControlEvents, const char*> names[] = {
        {ControlEvents::TouchDown, "down"},         {ControlEvents::TouchDownRepeat, "downRepeat"},
        {ControlEvents::TouchDragInside, "dragIn"}, {ControlEvents::TouchDragOutside, "dragOut"},
        {ControlEvents::TouchDragExit, "exit"},     {ControlEvents::TouchDragEnter, "enter"},
        {ControlEvents::TouchUpInside, "upInside"}, {ControlEvents::TouchUpOutside, "upOutside"},
        {ControlEvents::TouchCancel, "cancel"},     {ControlEvents::ValueChanged, "valueChanged"},
    };
    for (const auto& [event, name] : names)
      control.addTarget(event,
                        [this, name = std::string(name)](Control&) { events.push_back(name); });
  }

  // Holds the names in the order the events arrive. A test that checks two gestures separately
  // clears it between them.
  std::vector<std::string> events;
};

}  // namespace

TEST_F(ControlTest, TouchEventsFromTaps) {
  auto control = std::make_shared<Control>(Rect{100, 100, 80, 40});
  record(*control);
  show(control);

  bool highlightedOnDown = false;
  control->addTarget(ControlEvents::TouchDown,
                     [&](Control& c) { highlightedOnDown = c.isHighlighted(); });
  ASSERT_TRUE(driver().tap(*control)->reachedTarget);
  EXPECT_EQ(events, (std::vector<std::string>{"down", "upInside"}));
  EXPECT_TRUE(highlightedOnDown);
  EXPECT_FALSE(control->isHighlighted());

  events.clear();
  advance(1s);  // not a second tap in quick succession
  ASSERT_TRUE(driver().tapOutside(*control).has_value());
  // The touch starts on the control and lifts away from it, so leaving gives both dragOut and
  // exit, and the end is upOutside in place of upInside.
  EXPECT_EQ(events, (std::vector<std::string>{"down", "dragOut", "exit", "upOutside"}));
}

TEST_F(ControlTest, DisabledControlGetsNothingAndLetsTouchesThrough) {
  auto below = std::make_shared<Control>(Rect{100, 100, 80, 40});
  auto control = std::make_shared<Control>(Rect{100, 100, 80, 40});
  int belowTaps = 0;
  below->addTarget(ControlEvents::TouchUpInside, [&](Control&) { ++belowTaps; });
  record(*control);
  show(below);
  // Same frame, shown second, so it lies over the other control; a tap reaches the lower one only
  // when this one lets it pass.
  show(control);
  control->setEnabled(false);
  EXPECT_TRUE(hasState(control->state(), ControlState::Disabled));
  const auto result = driver().tap(*control);
  EXPECT_FALSE(result->reachedTarget);
  EXPECT_TRUE(events.empty());
  EXPECT_EQ(belowTaps, 1);
  // Enabled again, it takes the touch.
  control->setEnabled(true);
  advance(1s);
  driver().tap(*control);
  EXPECT_EQ(events, (std::vector<std::string>{"down", "upInside"}));
  EXPECT_EQ(belowTaps, 1);
}

TEST_F(ControlTest, ActionsAreRemovableAndRunInOrder) {
  auto control = std::make_shared<Control>(Rect{0, 0, 50, 50});
  std::vector<int> order;
  const auto first =
      control->addTarget(ControlEvents::TouchUpInside, [&](Control&) { order.push_back(1); });
  // One registration covers two events, so removing it for one of them below leaves it in place
  // for the other.
  control->addTarget(ControlEvents::TouchUpInside | ControlEvents::ValueChanged,
                     [&](Control&) { order.push_back(2); });
  control->sendActions(ControlEvents::TouchUpInside);
  EXPECT_EQ(order, (std::vector<int>{1, 2}));
  control->removeTarget(first);
  order.clear();
  control->sendActions(ControlEvents::TouchUpInside);
  EXPECT_EQ(order, (std::vector<int>{2}));
  control->removeTargets(ControlEvents::TouchUpInside);  // keeps the value-changed part
  order.clear();
  control->sendActions(ControlEvents::TouchUpInside);
  control->sendActions(ControlEvents::ValueChanged);
  EXPECT_EQ(order, (std::vector<int>{2}));
  EXPECT_EQ(control->allControlEvents(), ControlEvents::ValueChanged);
  control->removeAllTargets();
  EXPECT_EQ(control->allControlEvents(), ControlEvents::None);
}

TEST_F(ControlTest, ActionMayRemoveTheControl) {
  auto control = std::make_shared<Control>(Rect{10, 10, 50, 50});
  show(control);
  std::weak_ptr<Control> weak = control;
  control->addTarget(ControlEvents::TouchUpInside, [](Control& c) { c.removeFromSuperview(); });
  const View& target = *control;
  // From here the view tree is what keeps the control alive, so the action drops that reference
  // while the control is still sending its event. The weak pointer then shows that nothing holds
  // on to it after the tap.
  control.reset();
  driver().tap(target);
  EXPECT_TRUE(weak.expired());
}

TEST_F(ControlTest, SecondQuickTapRepeatsTouchDown) {
  auto control = std::make_shared<Control>(Rect{10, 10, 50, 50});
  record(*control);
  show(control);
  driver().tap(*control);
  advance(100ms);
  driver().tap(*control);
  // The second tap comes 100 ms later, so its touch sends downRepeat after the ordinary down; the
  // first tap sends none.
  EXPECT_EQ(events,
            (std::vector<std::string>{"down", "upInside", "down", "downRepeat", "upInside"}));
}

TEST_F(ControlTest, SwitchTogglesOnTapOnly) {
  auto toggle = std::make_shared<Switch>(Rect{20, 20, 10, 10});
  // The 10 by 10 size passed in is not kept; the switch takes its own fixed size.
  EXPECT_EQ(toggle->frame().size, Switch::kSize);
  record(*toggle);
  show(toggle);
  toggle->setOn(true);  // from code: no event
  EXPECT_TRUE(events.empty());
  driver().tap(*toggle);
  EXPECT_FALSE(toggle->isOn());
  // valueChanged comes before upInside, an order that actions on both events may rely on.
  EXPECT_EQ(events, (std::vector<std::string>{"down", "valueChanged", "upInside"}));
  events.clear();
  driver().tapOutside(*toggle);
  EXPECT_FALSE(toggle->isOn());
  EXPECT_EQ(std::count(events.begin(), events.end(), "valueChanged"), 0);
}

TEST_F(ControlTest, PageControlStepsTowardTheTappedSide) {
  auto pages = std::make_shared<PageControl>(Rect{0, 200, 200, 37});
  pages->setNumberOfPages(3);
  int changes = 0;
  pages->addTarget(ControlEvents::ValueChanged, [&](Control&) { ++changes; });
  show(pages);
  // The control is 200 wide, so its middle is at x = 100, with 150 on the right of it and 50 on
  // the left.
  const auto rightHalf = driver().toScreen(*pages, {150, 18});
  const auto leftHalf = driver().toScreen(*pages, {50, 18});
  driver().tapAt(rightHalf);
  EXPECT_EQ(pages->currentPage(), 1);
  driver().tapAt(rightHalf);
  driver().tapAt(rightHalf);  // already on the last page: no change
  EXPECT_EQ(pages->currentPage(), 2);
  // Three taps on the right go 0, 1, 2, 2, and the last sends no event.
  EXPECT_EQ(changes, 2);
  driver().tapAt(leftHalf);
  EXPECT_EQ(pages->currentPage(), 1);
  pages->setNumberOfPages(1);
  // Page 1 no longer exists with a single page, so the current page is pulled back to 0.
  EXPECT_EQ(pages->currentPage(), 0);
  EXPECT_EQ(PageControl::sizeForNumberOfPages(3), (Size{39, 37}));
}

TEST_F(ControlTest, ActivityIndicatorSpinsOnTheClockAndHidesWhenStopped) {
  auto spinner = std::make_shared<ActivityIndicatorView>(ActivityIndicatorViewStyle::WhiteLarge);
  EXPECT_EQ(spinner->frame().size, (Size{37, 37}));
  EXPECT_TRUE(spinner->isHidden());  // stopped
  show(spinner);
  spinner->startAnimating();
  EXPECT_FALSE(spinner->isHidden());
  EXPECT_TRUE(spinner->animationForKey("spin"));
  advance(250ms);
  // A quarter turn after a quarter of a second.
  EXPECT_NEAR(spinner->presentation().transform.rotationAngle(), kPi / 2, 1e-9);
  advance(10s);
  EXPECT_TRUE(spinner->isAnimating());
  spinner->stopAnimating();
  EXPECT_TRUE(spinner->isHidden());
  EXPECT_FALSE(spinner->animationForKey("spin"));
  spinner->setHidesWhenStopped(false);
  EXPECT_FALSE(spinner->isHidden());
}
