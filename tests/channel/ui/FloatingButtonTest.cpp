// The floating-button seam: its calls reach the installed button, and with
// none installed each is logged and does nothing.
#include "ChannelUITestSupport.h"
#include "channel/ui/FloatingButton.h"
#include "platform/log/CaptureForTesting.h"

#include <functional>
#include <memory>
#include <string>
#include <vector>

#include <gtest/gtest.h>

namespace channel {
namespace {

using testsupport::ChannelUITest;

// Checks that the free functions for the floating button forward to the button given to
// setFloatingButton, and that they log and do nothing when none is set. The recording button notes
// its calls by name and keeps the failure callback it was handed, so a test can fire it as a real
// button would. Both tests run through the same table of calls.
class RecordingFloatingButton final : public FloatingButton {
 public:
  std::vector<std::string> calls;
  FailedCallback failed;

  void show() override { calls.push_back("show"); }
  void hide() override { calls.push_back("hide"); }
  void startSession(std::shared_ptr<LoginResult>, FailedCallback callback) override {
    calls.push_back("startSession");
    failed = std::move(callback);
  }
};

// The name in call is also part of the expected log line, such as "floating button: hide dropped,
// none installed", so it must match the logged wording exactly.
const struct {
  const char* call;
  std::function<void()> make;
} kCalls[] = {
    {"show", [] { showFloatingButton(); }},
    {"hide", [] { hideFloatingButton(); }},
    {"startSession", [] { startFloatingButtonSession(nullptr, {}); }},
};

using FloatingButtonTest = ChannelUITest;

TEST_F(FloatingButtonTest, CallsReachTheInstalledButton) {
  auto button = std::make_shared<RecordingFloatingButton>();
  setFloatingButton(button);
  for (const auto& row : kCalls) row.make();
  EXPECT_EQ(button->calls, (std::vector<std::string>{"show", "hide", "startSession"}));

  std::string reported;
  // The table's start left an empty callback in the button. This second start overwrites it with
  // one that can be fired.
  startFloatingButtonSession(nullptr, [&](const std::string& message, const std::string& code) {
    reported = message + "/" + code;
  });
  ASSERT_TRUE(button->failed);
  button->failed("注销", "-9");
  EXPECT_EQ(reported, "注销/-9");
}

TEST_F(FloatingButtonTest, WithNothingInstalledACallIsLoggedAndDropped) {
  for (const auto& row : kCalls) {
    // A new capture per row, so a line logged for an earlier call cannot satisfy this one.
    platform::log::CaptureForTesting capture;
    row.make();
    EXPECT_TRUE(
        capture.contains(std::string("floating button: ") + row.call + " dropped, none installed"))
        << row.call;
  }
}

}  // namespace
}  // namespace channel
