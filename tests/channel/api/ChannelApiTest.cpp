/*
 * Drives request tests against the dev server: a test sets the session, scripts a POST reply,
 * sends, then waits on the main queue for a journal entry or a recorded callback. The journal and
 * the list of calls both outlive a single request, so a test that sends several clears them in
 * between. Lookups return the latest entry for a path, or nullopt when there is none.
 */
#include "tests/channel/api/ChannelApiTest.h"

#include "channel/session/ShareVale.h"
#include "devserver/lib/Scenario.h"
#include "platform/dispatch/MainQueue.h"
#include "platform/foundation/DeviceInfo.h"

namespace channel::testing {

using namespace std::chrono_literals;

void ChannelApiTest::SetUp() {
  ChannelServerTest::SetUp();
  auto& device = platform::DeviceInfo::current();
  device.setSystemVersion("16.4");
  device.setTrackingAuthorizationStatus(platform::TrackingAuthorizationStatus::denied);
}

void ChannelApiTest::setSession(bool loggedIn) {
  auto& session = ShareVale::sharedInstance();
  session.setUserName(loggedIn ? ShareVale::Text("demo_player") : std::nullopt);
  session.setSubUserName(loggedIn ? ShareVale::Text("demo_player_1") : std::nullopt);
  session.setLoginToken(loggedIn ? ShareVale::Text("tk_3f8e2a91c0") : std::nullopt);
}

void ChannelApiTest::record(std::string name, platform::Json values) {
  calls_.push_back({std::move(name), std::move(values)});
}

bool ChannelApiTest::waitForCall(bool expectCall) {
  // Counted on entry, after the send: a callback that already ran inside the request call does not
  // count, so one that is expected has to come through the queue.
  const std::size_t before = calls_.size();
  if (expectCall) return runUntil([&] { return calls_.size() > before; });
  settle();
  return calls_.size() == before;
}

std::optional<devserver::JournalEntry> ChannelApiTest::lastRequest(const std::string& path) {
  const auto entries = devServer().journal().withPath("channel", "/sdkapicoupon2/" + path);
  if (entries.empty()) return std::nullopt;
  return entries.back();
}

std::optional<devserver::JournalEntry> ChannelApiTest::waitForRequest(const std::string& path) {
  // The result is ignored because lastRequest turns a timeout into nullopt.
  runUntil(
      [&] { return !devServer().journal().withPath("channel", "/sdkapicoupon2/" + path).empty(); });
  return lastRequest(path);
}

void ChannelApiTest::replyWith(const std::string& path, const platform::Json& json) {
  devServer().scenario().on("channel", "POST", "/sdkapicoupon2/" + path).replyJson(json);
}

void ChannelApiTest::replyWith(const std::string& path, devserver::Reply reply) {
  devServer().scenario().on("channel", "POST", "/sdkapicoupon2/" + path).reply(std::move(reply));
}

}  // namespace channel::testing
