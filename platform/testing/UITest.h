#ifndef PLATFORM_TESTING_UITEST_H_
#define PLATFORM_TESTING_UITEST_H_
// The GoogleTest fixture for view tests: a UIHarness per test.
//
//   class GiftsWindowTest : public platform::testing::UITest {};
//   TEST_F(GiftsWindowTest, ClosesOnTap) { show(window); driver().tap(...); }
//
//   class PortraitTest : public platform::testing::UITest {
//   protected:
//       PortraitTest() : UITest(platform::testing::ScreenSetup::portrait()) {}
//   };
#include "platform/testing/UIHarness.h"

#include <gtest/gtest.h>

namespace platform::testing {

class UITest : public ::testing::Test, public UIHarness {
 protected:
  explicit UITest(const ScreenSetup& screen = {}) : UIHarness(screen) {}
};

}  // namespace platform::testing

#endif  // PLATFORM_TESTING_UITEST_H_
