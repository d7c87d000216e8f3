// A button's touch insets: negative insets take touches beyond its frame,
// through hit-testing and tracking alike.
#include "UiTestSupport.h"
#include "platform/testing/UITest.h"
#include "platform/ui/Button.h"
#include "platform/ui/Window.h"

#include <gtest/gtest.h>

namespace platform {
namespace {

class ButtonTouchInsetsTest : public testing::UITest {};

TEST_F(ButtonTouchInsetsTest, HitAreaReachesBeyondTheFrame) {
  auto button = std::make_shared<Button>(Rect(100, 100, 24, 24));
  // In the order top, left, bottom, right, these grow the 24 x 24 touch area to 64 x 48, from
  // (-20, -12) to (44, 36) about the button's origin. The cases near an edge lie one point inside
  // or outside it.
  button->setTouchInsets({-12, -20, -12, -20});
  int taps = 0;
  button->addTarget(ControlEvents::TouchUpInside, [&](Control&) { ++taps; });
  show(button);
  const Point origin = button->convertPoint({0, 0}, nullptr);
  const struct {
    Point at;  // relative to the button's frame origin
    bool hits;
  } cases[] = {
      {{12, 12}, true},  {{-19, 12}, true},  {{43, 12}, true},    {{12, -11}, true},
      {{12, 35}, true},  {{-21, 12}, false}, {{45, 12}, false},   {{12, -13}, false},
      {{12, 37}, false}, {{-19, -11}, true}, {{-21, -13}, false},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(std::to_string(c.at.x) + "," + std::to_string(c.at.y));
    const Point p{origin.x + c.at.x, origin.y + c.at.y};
    // The counter runs on through the cases, so a hit adds exactly one to this value and a miss
    // adds nothing.
    const int before = taps;
    const auto result = driver().tapAt(p);
    EXPECT_EQ(result.hitView == button, c.hits);
    EXPECT_EQ(taps, before + (c.hits ? 1 : 0));
  }
  // With the insets cleared, a point 5 to the left of the frame no longer hits.
  button->setTouchInsets({});
  EXPECT_NE(driver().tapAt({origin.x - 5, origin.y + 12}).hitView, button);
  EXPECT_EQ(driver().tapAt({origin.x + 1, origin.y + 1}).hitView, button);
}

}  // namespace
}  // namespace platform
