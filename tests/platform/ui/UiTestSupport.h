/*
 * Gives view tests a fixture that owns a manual clock and an application context, plus assertions
 * that compare geometry with a tolerance. A test moves time and drains the main queue by hand, so
 * animations and layout passes run at points the test picks. The rectangle and point checks share
 * one scalar comparison and print both values on failure.
 */
#ifndef TESTS_PLATFORM_UI_UITESTSUPPORT_H_
#define TESTS_PLATFORM_UI_UITESTSUPPORT_H_
// A fresh application context on a manual clock for each view-kit test.
#include "platform/dispatch/Clock.h"
#include "platform/dispatch/MainQueue.h"
#include "platform/foundation/ApplicationContext.h"
#include "platform/ui/Application.h"
#include "platform/ui/Geometry.h"

#include <gtest/gtest.h>

#include <chrono>
#include <cmath>

namespace platform::testsupport {

class UiTest : public ::testing::Test {
 protected:
  void advance(double seconds) {
    clock.advance(std::chrono::duration_cast<Duration>(std::chrono::duration<double>(seconds)));
  }
  void runPending() { mainQueue()->runPending(); }

  // Members are built in declaration order and destroyed in reverse, so the context starts and
  // ends with the manual clock in place. Swapping the two would break both halves of that.
  ScopedManualClock clock;
  // After the clock: its services' timers are cancelled while it is there.
  ScopedApplicationContext context;
};

inline bool near(double a, double b, double eps = 1e-6) {
  // The bound is inclusive, and a NaN on either side compares false, so it fails the check.
  return std::abs(a - b) <= eps;
}

inline ::testing::AssertionResult rectNear(const Rect& actual, const Rect& expected,
                                           double eps = 1e-6) {
  if (near(actual.x(), expected.x(), eps) && near(actual.y(), expected.y(), eps) &&
      near(actual.width(), expected.width(), eps) && near(actual.height(), expected.height(), eps))
    return ::testing::AssertionSuccess();
  return ::testing::AssertionFailure()
         << "rect (" << actual.x() << ", " << actual.y() << ", " << actual.width() << ", "
         << actual.height() << ") expected (" << expected.x() << ", " << expected.y() << ", "
         << expected.width() << ", " << expected.height() << ")";
}

inline ::testing::AssertionResult pointNear(Point actual, Point expected, double eps = 1e-6) {
  if (near(actual.x, expected.x, eps) && near(actual.y, expected.y, eps))
    return ::testing::AssertionSuccess();
  return ::testing::AssertionFailure() << "point (" << actual.x << ", " << actual.y
                                       << ") expected (" << expected.x << ", " << expected.y << ")";
}

}  // namespace platform::testsupport

#endif  // TESTS_PLATFORM_UI_UITESTSUPPORT_H_
