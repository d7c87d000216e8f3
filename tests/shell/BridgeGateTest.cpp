// The gate of a web view's script messages: envelopes are read off the main
// queue and handed on in order; one past the byte bound, or beyond the
// messages that may wait, is dropped unread, counted and told in one note a
// second at most; a page that floods itself is served again once the
// waiting messages are through.
#include "shell/lib/WebKitEngineBridge.h"

#include "platform/dispatch/Clock.h"
#include "platform/dispatch/MainQueue.h"
#include "platform/log/CaptureForTesting.h"
#include "platform/ui/ScriptMessage.h"
#include "platform/values/Json.h"
#include "platform/values/JsonText.h"
#include "tests/support/SettleLimit.h"

#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

#include <chrono>
#include <cstddef>
#include <optional>
#include <string>
#include <vector>

namespace shell::testing {
namespace {

using namespace std::chrono_literals;
using platform::Json;

// As the bridge world writes it.
std::string envelope(const std::string& name, const std::string& encodedBody, bool main = true,
                     const std::string& origin = "https://game.example.com") {
  return platform::dumpJson(Json{{"message", platform::dumpJson(Json::array({name, encodedBody}))},
                                 {"main", main},
                                 {"origin", origin},
                                 {"url", origin + "/index.html"}});
}

class BridgeGateTest : public ::testing::Test {
 protected:
  void SetUp() override { platform::mainQueue()->discardPending(); }
  void TearDown() override { platform::mainQueue()->discardPending(); }

  // Runs the main queue until nothing waits at the gate.
  bool drain(BridgeMessageGate& gate) {
    return platform::mainQueue()->runUntil([&] { return gate.waiting() == 0; },
                                           ::test_support::kSettleLimit);
  }

  std::size_t notes(const platform::log::CaptureForTesting& capture) const {
    std::size_t count = 0;
    for (const auto& text : capture.texts())
      count += text.find("dropped unread") != std::string::npos;
    return count;
  }

  platform::ScopedManualClock clock_;
  std::vector<platform::ScriptMessage> delivered_;
  BridgeMessageGate gate_{[this](const platform::ScriptMessage& m) { delivered_.push_back(m); }};
};

TEST_F(BridgeGateTest, EnvelopesAreReadOffTheMainQueueAndHandedOnInOrder) {
  const struct {
    const char* name;
    std::string envelope;
    std::optional<Json> body;  // nothing: not handed on
    bool mainFrame = true;
  } rows[] = {
      {"a text", envelope("eventComplete", R"(s{"action":"login"})"),
       Json(R"({"action":"login"})")},
      {"an object", envelope("eventComplete", R"(j{"a":1})", false), Json{{"a", 1}}, false},
      {"not JSON", "{\"message\":", std::nullopt},
      {"no message", R"({"main":true})", std::nullopt},
      {"a message of three", platform::dumpJson(Json{{"message", R"(["a","sb","c"])"}}),
       std::nullopt},
      {"an empty body", envelope("eventComplete", ""), std::nullopt},
      {"an object that is no JSON", envelope("eventComplete", "j{"), std::nullopt},
      {"the last, a text", envelope("eventComplete", "slast"), Json("last")},
  };
  for (const auto& row : rows) EXPECT_TRUE(gate_.take(row.envelope)) << row.name;
  EXPECT_TRUE(delivered_.empty()) << "handed on later, never inside take";
  ASSERT_TRUE(drain(gate_));
  std::vector<Json> expected;
  for (const auto& row : rows)
    if (row.body) expected.push_back(*row.body);
  ASSERT_EQ(delivered_.size(), expected.size());
  std::size_t at = 0;
  for (const auto& row : rows) {
    if (!row.body) continue;
    SCOPED_TRACE(row.name);
    EXPECT_EQ(delivered_[at].body(), *row.body);
    EXPECT_EQ(delivered_[at].name(), "eventComplete");
    EXPECT_EQ(delivered_[at].frameInfo().isMainFrame, row.mainFrame);
    ++at;
  }
  EXPECT_EQ(gate_.dropped(), 0u);
}

TEST_F(BridgeGateTest, WhatIsPastTheBoundsIsDroppedUnreadCountedAndToldOnce) {
  platform::log::CaptureForTesting capture(platform::log::Level::Warn);
  const std::string small = envelope("eventComplete", "sping");
  std::string longest = envelope("eventComplete", "s");
  longest.insert(longest.size() - 1,
                 ",\"padding\":\"" +
                     std::string(BridgeMessageGate::kMaxMessageBytes - longest.size() - 13, 'x') +
                     "\"");
  ASSERT_EQ(longest.size(), BridgeMessageGate::kMaxMessageBytes);
  const struct {
    const char* name;
    std::string text;
    std::size_t count;
    std::size_t kept;  // handed on once drained
  } rows[] = {
      {"one as long as the bound", longest, 1, 1},
      {"one a byte past the bound", longest + " ", 1, 0},
      {"a flood", small, 10000, BridgeMessageGate::kMaxWaiting},
      {"a flood of long ones", longest, 100,
       BridgeMessageGate::kMaxWaitingBytes / BridgeMessageGate::kMaxMessageBytes},
  };
  for (const auto& row : rows) {
    SCOPED_TRACE(row.name);
    clock_.advance(BridgeMessageGate::kDropNoteInterval);
    delivered_.clear();
    capture.clear();
    const auto droppedBefore = gate_.dropped();
    std::size_t kept = 0;
    for (std::size_t i = 0; i < row.count; ++i) {
      kept += gate_.take(row.text);
      ASSERT_LE(gate_.waiting(), BridgeMessageGate::kMaxWaiting);
    }
    EXPECT_EQ(kept, row.kept);
    EXPECT_EQ(gate_.dropped() - droppedBefore, row.count - row.kept);
    EXPECT_EQ(notes(capture), row.count > row.kept ? 1u : 0u) << "one note for the burst";
    ASSERT_TRUE(drain(gate_));
    EXPECT_EQ(delivered_.size(), row.kept);
    // Served again once the waiting ones are through.
    delivered_.clear();
    EXPECT_TRUE(gate_.take(small));
    ASSERT_TRUE(drain(gate_));
    ASSERT_EQ(delivered_.size(), 1u);
    EXPECT_EQ(delivered_[0].body(), Json("ping"));
  }
}

// A flood runs a few messages a main-queue task: other work goes between.
TEST_F(BridgeGateTest, AFloodIsHandedOnAFewMessagesATurn) {
  const std::string small = envelope("eventComplete", "sping");
  for (std::size_t i = 0; i < BridgeMessageGate::kMaxWaiting; ++i) ASSERT_TRUE(gate_.take(small));
  // Parsed off the main queue meanwhile: wait until every one is in the inbox.
  bool other = false;
  std::size_t deliveredBeforeOther = 0;
  ASSERT_TRUE(platform::mainQueue()->runUntil(
      [&] { return delivered_.size() >= BridgeMessageGate::kPerTurn; },
      ::test_support::kSettleLimit));
  platform::mainQueue()->async([&] {
    other = true;
    deliveredBeforeOther = delivered_.size();
  });
  ASSERT_TRUE(drain(gate_));
  EXPECT_TRUE(other);
  EXPECT_LT(deliveredBeforeOther, BridgeMessageGate::kMaxWaiting);
}

}  // namespace
}  // namespace shell::testing
