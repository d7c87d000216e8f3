#ifndef DEVSERVER_LIB_DEVSERVERTEST_H_
#define DEVSERVER_LIB_DEVSERVERTEST_H_
// A GoogleTest fixture with the stand-in servers running for each test (see
// DevServerFixture.h). Header-only: only test targets, which link GoogleTest,
// include it.
//
//   class LoginTest : public devserver::DevServerTest {};
//   TEST_F(LoginTest, Posts) { devServer().scenario().on("sdk", "POST", "/login/index")...; }
#include <gtest/gtest.h>

#include "devserver/lib/DevServerFixture.h"

namespace devserver {

class DevServerTest : public ::testing::Test {
 protected:
  // Override to change what SetUp starts.
  virtual DevServerFixtureOptions devServerOptions() const { return {}; }

  void SetUp() override {
    auto started = fixture_.start(devServerOptions());
    ASSERT_TRUE(started.has_value()) << started.error().message;
  }
  void TearDown() override { fixture_.stop(); }

  DevServerFixture& devServer() { return fixture_; }

 private:
  DevServerFixture fixture_;
};

}  // namespace devserver

#endif  // DEVSERVER_LIB_DEVSERVERTEST_H_
