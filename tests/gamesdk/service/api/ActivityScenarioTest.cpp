// The activity scenario file drives the clients down their roads without
// routes of the test's own.
#include <algorithm>
#include <nlohmann/json.hpp>
#include <string>

#include "devserver/lib/DevServerPaths.h"
#include "gamesdk/service/api/ZREventHandleViewModel.h"
#include "gamesdk/service/api/ZRJHPropsGiftsViewModel.h"
#include "platform/foundation/URLOpener.h"
#include "tests/gamesdk/service/api/ActivityApiTest.h"

namespace gamesdk::activity_testing {
namespace {

using platform::Json;

class ActivityScenarioTest : public ActivityApiTest {
 protected:
  // The base SetUp comes first because it starts the servers that receive this scenario.
  void SetUp() override {
    ActivityApiTest::SetUp();
    auto loaded = scenario().loadFile(devserver::activityScenarioFile());
    ASSERT_TRUE(loaded.has_value()) << loaded.error().message;
  }
};

TEST_F(ActivityScenarioTest, TheFileAnswersEveryRoadOfTheClients) {
  const auto role = testRole();
  auto vm = std::make_shared<ZRJHPropsGiftsViewModel>();
  ZREventHandleViewModel turntable;
  auto record = std::make_shared<CallRecord>();
  // Makes a callback that takes whatever payload its client passes and records just the given
  // name. It shares ownership of the record, so a late reply still finds it.
  auto note = [record](std::string what) {
    return [record, what](const auto&) { record->record(what); };
  };

  // Eight calls go out but five ends are recorded. The exchange reaches neither of its callbacks
  // and gameDownWithUserInfo takes none; what is left of those three is one HUD text and one
  // opened address.
  vm->shopExchangeWithUserInfo(role, "12", note("exchanged"), note("failure"));
  vm->commonChargeWithMenuID("7", "70", "1", role, note("ordered"), note("failure"));
  vm->dayGiftImageGetByMenuID("6", role, note("day gift"), note("failure"));
  turntable.getpropWelfareWithMenuID(
      "12", "5", role, "/getprop/welfare", note("prizes"), [record](const DrawFailure& f) {
        record->record(f.reason == DrawFailure::Reason::NoPrizes ? "no prizes" : "draw failed");
      });
  vm->gameDownWithUserInfo(role, "2");
  vm->gameDownWithUserInfo(role, "1");
  vm->getQuestionAireWithInfoModel(role, note("questionnaire"), note("failure"));
  vm->findPrivilege4WithInfoModel(
      role, [record](const std::string& text) { record->record("p4:" + text); }, note("failure"));
  ASSERT_TRUE(waitForCalls(*record, 5));
  // Gives surplus callbacks time to arrive, so that a sixth entry would show in the comparison
  // below.
  settleReplies();
  // The HUD text and the opened address never enter the record, so they need a wait of their own.
  platform::mainQueue()->runUntil(
      [&] {
        return hud().errorTexts().size() >= 1 &&
               !platform::URLOpener::shared().openedURLs().empty();
      },
      10s);
  auto calls = record->calls();
  // Replies may come back in any order; sorting makes the list comparable, which is why the
  // expected names are in alphabetical order.
  std::sort(calls.begin(), calls.end());
  EXPECT_EQ(calls, (std::vector<std::string>{"day gift", "no prizes", "ordered", "p4:11,14",
                                             "questionnaire"}));
  EXPECT_EQ(hud().errorTexts(), std::vector<std::string>{"金币不足"});
  EXPECT_EQ(platform::URLOpener::shared().openedURLs(),
            std::vector<std::string>{"https://dl.example.com/game.ipa"});
  // Goes over every request the servers saw, so a wrongly signed one fails here even if it was
  // answered.
  for (const auto& entry : journal().snapshot())
    EXPECT_NE(entry.sign, devserver::SignCheck::Invalid) << entry.path << " " << entry.signNote;
}

}  // namespace
}  // namespace gamesdk::activity_testing
