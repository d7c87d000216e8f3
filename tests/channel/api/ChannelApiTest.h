#ifndef TESTS_CHANNEL_API_CHANNELAPITEST_H_
#define TESTS_CHANNEL_API_CHANNELAPITEST_H_
// The fixture of the request tests: the stand-ins with the demo scenario, a
// main bundle with the demo VL.plist, a known device (system 16.4, tracking
// denied, so the live advertising identifier is zeros and idfaStr the
// keychain UUID), and a recorder of which callback ran with what.
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "devserver/lib/Journal.h"
#include "devserver/lib/Scenario.h"
#include "platform/values/Json.h"
#include "tests/channel/ChannelServerTest.h"
#include "tests/channel/ChannelTestBundle.h"

namespace channel::testing {

inline constexpr const char* kZeroAdvertisingId = "00000000-0000-0000-0000-000000000000";

// One callback run: its name and its values.
struct Call {
  std::string name;
  platform::Json values;
};

class ChannelApiTest : public ChannelServerTest {
 protected:
  void SetUp() override;

  // Sets or clears the logged-in account's stored values.
  void setSession(bool loggedIn);

  // Records a run of `name` with `values`.
  void record(std::string name, platform::Json values = platform::Json());
  const std::vector<Call>& calls() const { return calls_; }
  void clearCalls() { calls_.clear(); }

  // Runs the main queue until a call is recorded (true) or, when
  // `expectCall` is false, for a short while (true when none came).
  bool waitForCall(bool expectCall = true);
  // The last journal entry of the channel path (after "/sdkapicoupon2/").
  std::optional<devserver::JournalEntry> lastRequest(const std::string& path);
  // Runs the main queue until the channel path is in the journal (clear the
  // journal before sending).
  std::optional<devserver::JournalEntry> waitForRequest(const std::string& path);
  // Replaces the scenario's reply for the channel path.
  void replyWith(const std::string& path, const platform::Json& json);
  void replyWith(const std::string& path, devserver::Reply reply);

  ChannelTestBundle bundle_{DataFolder::Keep};

 private:
  std::vector<Call> calls_;
};

}  // namespace channel::testing

#endif  // TESTS_CHANNEL_API_CHANNELAPITEST_H_
