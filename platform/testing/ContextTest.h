#ifndef PLATFORM_TESTING_CONTEXTTEST_H_
#define PLATFORM_TESTING_CONTEXTTEST_H_
// The GoogleTest fixture base for tests without views: a fresh application
// context (platform/foundation/ApplicationContext.h) for each test, so the
// user defaults, settings, keychain, notification centre, the core and its
// seams start new and end with the test. View tests get the same from
// UITest (its UIHarness builds the context).
//
//   class DeviceIdTest : public platform::testing::ContextTest {};
#include <gtest/gtest.h>

#include "platform/foundation/ApplicationContext.h"

namespace platform::testing {

class ContextTest : public ::testing::Test {
 protected:
  ApplicationContext& context() { return context_.context(); }

 private:
  ScopedApplicationContext context_;
};

}  // namespace platform::testing

#endif  // PLATFORM_TESTING_CONTEXTTEST_H_
