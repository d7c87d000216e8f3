// The pop-up queue: which entry it serves, who removes what, the gate, and
// the entries whose check shows nothing, on the manual clock against the
// stand-in operations server with the recording pop-ups and windows.
#include <algorithm>

#include "gamesdk/service/PopQueueStore.h"
#include "gamesdk/service/QueuePopups.h"
#include "gamesdk/service/countdown/ZRJHCountdown.h"
#include "gamesdk/service/popups/ZRJHAppointmentGamePopView.h"
#include "gamesdk/service/popups/ZRJHLuckyGiftView.h"
#include "gamesdk/service/testing/RecordingQueuePopup.h"
#include "platform/ui/Button.h"
#include "tests/gamesdk/service/operations/OperationsServiceTest.h"
#include "tests/support/SettleLimit.h"

namespace gamesdk::operations_testing {
namespace {

using PopQueue = std::vector<std::string>;

class PopQueueTest : public OperationsServiceTest {
 protected:
  ZRJHTool& tool() { return ZRJHTool::sharedInstance(); }

  // A login whose boot index opens the menus the queue leads to, without
  // timed pop-ups or a level entry of its own.
  void login() {
    // The boot reply has to be in place before reportRole, so that the report is answered with
    // these menus.
    scenario()
        .on("operations", "GET", "/report/boot")
        .replyJson(bootReplyWith({"7", "2", "20", "15", "21", "22"}));
    reportRole();
    // A failed ASSERT in a helper returns from the helper alone; the calling test carries on.
    ASSERT_EQ(tool().isopen(), std::optional<std::string>("0"));
  }

  // The stand-ins shown and still on screen.
  std::vector<std::shared_ptr<RecordingQueuePopup>> onScreen() {
    std::vector<std::shared_ptr<RecordingQueuePopup>> found;
    for (const auto& popup : RecordingQueuePopup::shownPopups())
      if (popup->shown()) found.push_back(popup);
    return found;
  }
  std::vector<std::shared_ptr<ZRJHLuckyGiftView>> luckyGifts() {
    driver().settle();
    return driver().findAllOfType<ZRJHLuckyGiftView>();
  }
  std::vector<std::shared_ptr<ZRJHAppointmentGamePopView>> bookedGames() {
    driver().settle();
    return driver().findAllOfType<ZRJHAppointmentGamePopView>();
  }
  // Gives one word for the whole screen: the empty string for nothing, or "several" for more than
  // one pop-up. No test expects "several", so two pop-ups at once fail a comparison with any
  // single kind.
  std::string onScreenKind() {
    const auto shown = onScreen();
    const auto lucky = luckyGifts();
    const auto booked = bookedGames();
    if (shown.size() + lucky.size() + booked.size() > 1) return "several";
    if (!lucky.empty()) return "luckyGift";
    if (!booked.empty()) return "appointmentGame";
    return shown.empty() ? "" : shown[0]->kind();
  }
  // The lucky gift's one button, through the UI.
  void claimLuckyGift() {
    const auto lucky = luckyGifts();
    // Guards the lucky[0] below, which would be undefined on an empty vector.
    ASSERT_EQ(lucky.size(), 1u);
    auto tapped = driver().tap(*lucky[0]->getBtn());
    ASSERT_TRUE(tapped.has_value() && tapped->reachedTarget);
    driver().settle();
  }
  std::shared_ptr<RecordingQueuePopup> top() {
    const auto shown = onScreen();
    return shown.empty() ? nullptr : shown.back();
  }
  // The second after a close: the queue runs again.
  void afterASecond() {
    advance(1s);
    settleReplies();
  }
  void waitForLevelPopup() {
    // The result of the wait is dropped here, so a time-out shows up in the caller's own
    // expectations.
    platform::mainQueue()->runUntil([&] { return onScreenKind() == "limitBuy"; },
                                    ::test_support::kSettleLimit);
    driver().settle();
  }
};

// What may join the queue: a menu not yet queued always; a new
// questionnaire theme, or a repeat, while the queue has room; a repeat no
// more than kMaxPopEntryCopies times.
TEST(PopQueueRoomTest, RepeatsAndThemesAreBoundedNewMenusNever) {
  PopQueue full(kMaxPopQueueEntries - 1, "21-2");
  // With this one "7" the queue holds exactly kMaxPopQueueEntries. As "7" is queued once, well
  // under its copy bound, the refused repeat in the table can be put down to the lack of room.
  full.insert(full.begin(), "7");
  PopQueue sevens(kMaxPopEntryCopies, "7");
  // The two bounds are told apart by pairs of rows: "7" is refused beside its own copies where
  // "21-2" still joins, and in the full queue "20" joins where the unqueued theme "21-5" does not.
  const struct {
    const char* name;
    PopQueue queue;
    std::string entry;
    bool joins;
  } rows[] = {
      {"a first entry", {}, "20", true},
      {"a repeat", {"7"}, "7", true},
      {"a repeat at its bound", sevens, "7", false},
      {"another entry beside the bound", sevens, "21-2", true},
      {"a new menu, the queue full", full, "20", true},
      {"a new menu id of any text, the queue full", full, "212", true},
      {"a repeat, the queue full", full, "7", false},
      {"a new theme, the queue full", full, "21-5", false},
      {"a new theme with room", {"21-2"}, "21-5", true},
  };
  for (const auto& row : rows) {
    SCOPED_TRACE(row.name);
    // Works on a copy, because appendPopEntry changes the queue and the row's original is needed
    // for the size check. A refused entry must leave the size as it was.
    PopQueue queue = row.queue;
    EXPECT_EQ(appendPopEntry(queue, row.entry), row.joins);
    EXPECT_EQ(queue.size(), row.queue.size() + (row.joins ? 1 : 0));
    if (row.joins) {
      EXPECT_EQ(queue.back(), row.entry);
    }
  }
  // One room counts what it admits: a burst stops at the bound.
  PopQueueRoom room(PopQueue{"21-2"});
  std::size_t admitted = 0;
  for (int i = 0; i < 100; ++i)
    if (room.admit("21-2")) ++admitted;
  // The room was built with one "21-2" already inside, so of the 100 tries it admits one fewer
  // than the copy bound.
  EXPECT_EQ(admitted, kMaxPopEntryCopies - 1);
  EXPECT_EQ(room.size(), kMaxPopEntryCopies);
}

// The queue is written in the reverse of the serving order, so position cannot explain the result:
// "1" gives luckyGift, "7" limitBuy, "2" limitTime, "212" appointmentGame and "22" kefuCenter.
// Between steps the test closes the pop-up and advances one second, because the next run does not
// come at once.
TEST_F(PopQueueTest, EntriesAreServedByPriorityEachByItsOwnPopup) {
  login();
  auto message = std::make_shared<ZRJHSuperMessageModel>();
  message->messageId = "M-9";
  message->gameId = "77";
  tool().messageModel = message;
  gamesdk::writePopQueue({"22", "212", "2", "7", "1"});
  tool().popLogic();

  ASSERT_EQ(onScreenKind(), "luckyGift");
  // The gift's entry is gone while the gift is still on screen; it does not wait for the claim.
  EXPECT_EQ(gamesdk::popQueue(), (PopQueue{"22", "212", "2", "7"}));
  EXPECT_EQ(tool().isopen(), std::optional<std::string>("1"));
  claimLuckyGift();
  EXPECT_EQ(onScreenKind(), "");
  EXPECT_EQ(tool().isopen(), std::optional<std::string>("0"));
  ASSERT_TRUE(waitForRequests("/boot/luck", 1));
  EXPECT_EQ(journal().withPath("operations", "/boot/luck").back().sign,
            devserver::SignCheck::Valid);
  // The gate is already open here, yet the level check is not sent until the clock has moved on by
  // a second.
  EXPECT_EQ(requests("/boot/level"), 0u);
  advance(1s);
  ASSERT_TRUE(waitForRequests("/boot/level", 1));
  // The request reaching the server does not mean its reply has been handled, so the pop-up needs
  // a wait of its own.
  waitForLevelPopup();
  ASSERT_EQ(onScreenKind(), "limitBuy");
  EXPECT_EQ(top()->levelItems().size(), 2u);

  top()->tapClose();
  EXPECT_EQ(gamesdk::popQueue(), (PopQueue{"22", "212", "2"}));
  afterASecond();
  ASSERT_EQ(onScreenKind(), "limitTime");
  top()->tapClose();
  afterASecond();
  ASSERT_EQ(onScreenKind(), "appointmentGame");
  const auto booked = bookedGames()[0];
  // The pop-up carries the model set on the tool before the run, and the socket message below ends
  // with that model's id, M-9.
  EXPECT_EQ(booked->messageModel(), message);
  // Like the gift, the booked game loses its entry while it is still open.
  EXPECT_EQ(gamesdk::popQueue(), (PopQueue{"22"}));
  EXPECT_EQ(socket().calls().back(), "send 10004 M-9");
  ASSERT_TRUE(driver().tap(*booked->closeBtn()).has_value());
  driver().settle();
  afterASecond();
  ASSERT_EQ(onScreenKind(), "kefuCenter");
  EXPECT_EQ(socket().calls().back(), "send 10007");
  top()->tapClose();
  EXPECT_TRUE(gamesdk::popQueue().empty());
  EXPECT_EQ(tool().isopen(), std::optional<std::string>("0"));
}

// Each row makes a single popLogic call and compares what shows and what stays queued. Gift and
// window entries leave the queue on showing, with all their copies: {"1", "1"} becomes empty.
// Questionnaire and customer-service entries are still queued while their pop-up is up, so {"9",
// "22"} is unchanged.
TEST_F(PopQueueTest, OneEntryPerRunByTheFixedOrder) {
  const struct {
    const char* name;
    PopQueue queue;
    std::string shows;  // the stand-in's kind, or "window"
    PopQueue left;
    // Read for "window" rows alone; the default serves the row where "20" goes ahead of "2".
    ActivityWindowClass windowClass = ActivityWindowClass::ZRJHPropsDiscountView;
  } rows[] = {
      {"lucky gift before all", {"22", "1", "7"}, "luckyGift", {"22", "7"}},
      {"two copies, one pop-up", {"1", "1"}, "luckyGift", {}},
      {"a window before the gift", {"2", "20"}, "window", {"2"}},
      {"window menus in their order",
       {"18", "15", "19"},
       "window",
       {"18", "19"},
       ActivityWindowClass::ZRJHPropsMallView},
      {"theme 3 without a request", {"22", "21-3"}, "question", {"22", "21-3"}},
      {"the customer-service gift last", {"9", "22"}, "kefuCenter", {"9", "22"}},
  };
  login();
  for (const auto& row : rows) {
    SCOPED_TRACE(row.name);
    // Clears whatever the previous row left up. The gate is set to "0" after the closings and
    // their replies, so the row starts open whatever those did to it.
    for (const auto& popup : onScreen()) popup->dissmiss();
    for (const auto& lucky : luckyGifts()) lucky->dissmiss();
    for (const auto& window : shownWindows()) window->closeWith(0);
    settleReplies();
    tool().isOpenView("0");
    // Opening a window asks for the boot index again. Counting beforehand lets the wait below look
    // for this row's request and not one from the login or an earlier row.
    const size_t bootBefore = requests("/report/boot");
    gamesdk::writePopQueue(row.queue);
    tool().popLogic();
    if (row.shows == "window") {
      ASSERT_TRUE(waitForRequests("/report/boot", bootBefore + 1));
      const auto windows = shownWindows();
      ASSERT_EQ(windows.size(), 1u);
      EXPECT_EQ(windows[0]->windowClass(), row.windowClass);
      EXPECT_EQ(onScreenKind(), "");
    } else {
      EXPECT_EQ(onScreenKind(), row.shows);
    }
    EXPECT_EQ(gamesdk::popQueue(), row.left);
    // Holds for the questionnaire row too: theme 3 shows its "third" form without asking the
    // server.
    EXPECT_EQ(requests("/question/index"), 0u);
    if (row.shows == "question") {
      EXPECT_EQ(top()->form(), "third");
    }
  }
}

TEST_F(PopQueueTest, TheGateIsShutWhileOpenAfterALogoutAndBeforeTheFirstReport) {
  // An entry that would show at once is queued in each phase, so an empty screen can be blamed on
  // the gate and not on an empty queue.
  gamesdk::writePopQueue({"1"});
  tool().popLogic();
  EXPECT_EQ(onScreenKind(), "") << "before the first report";

  login();
  tool().isOpenView("1");
  tool().popLogic();
  EXPECT_EQ(onScreenKind(), "") << "while a window is open";

  tool().isOpenView("0");
  facade().props_logout();
  settleReplies();
  // Written again after the logout, so the check does not depend on what the logout did to the
  // stored queue. The same entry is then served after the next report.
  gamesdk::writePopQueue({"1"});
  tool().popLogic();
  EXPECT_EQ(onScreenKind(), "") << "after a logout";

  reportRole();
  tool().popLogic();
  EXPECT_EQ(onScreenKind(), "luckyGift") << "after the next login's report";
}

TEST_F(PopQueueTest, ALevelEntryThatShowsNothingIsDroppedAndTheNextShows) {
  // The operations scenario answers these levels without items, with 500,
  // and not at all.
  const struct {
    const char* name;
    const char* level;
  } rows[] = {{"no items", "31"}, {"code 500", "32"}, {"dropped", "33"}};
  login();
  // The request count runs on through all rows, so the expected total grows by one for each.
  size_t asked = 0;
  for (const auto& row : rows) {
    SCOPED_TRACE(row.name);
    for (const auto& popup : onScreen()) popup->dissmiss();
    tool().isOpenView("0");
    auto role = opsRole();
    role.role_level = row.level;
    // The level check sends the current role's level, so each row installs a fresh role model to
    // pick its server answer.
    tool().setRoleinfo(std::make_shared<const ZRJSuperRoleModel>(role));
    // Two copies of "7" surround the "2": a failed check must drop both, leaving {"2"}, and not
    // just the copy it served.
    gamesdk::writePopQueue({"7", "2", "7"});
    tool().popLogic();
    ASSERT_TRUE(waitForRequests("/boot/level", ++asked));
    EXPECT_EQ(journal().withPath("operations", "/boot/level").back().queryField("level"),
              std::optional<std::string>(row.level));
    platform::mainQueue()->runUntil([] { return gamesdk::popQueue() == PopQueue{"2"}; },
                                    ::test_support::kSettleLimit);
    EXPECT_EQ(gamesdk::popQueue(), (PopQueue{"2"}));
    // The drop itself shows nothing; "2" gets its turn on the run a second later.
    EXPECT_EQ(onScreenKind(), "");
    afterASecond();
    EXPECT_EQ(onScreenKind(), "limitTime");
  }
}

// Both copies of "21-5" go without a request to the server, and "22" waits for the next run
// instead of being served in this one.
TEST_F(PopQueueTest, AQuestionnaireEntryOfAnUnknownThemeIsDropped) {
  login();
  gamesdk::writePopQueue({"21-5", "22", "21-5"});
  tool().popLogic();
  EXPECT_EQ(gamesdk::popQueue(), (PopQueue{"22"}));
  EXPECT_EQ(requests("/question/index"), 0u);
  afterASecond();
  EXPECT_EQ(onScreenKind(), "kefuCenter");
}

TEST_F(PopQueueTest, ASlowLevelCheckIsAskedOnceByTwoRuns) {
  login();
  // The held reply keeps the first check unanswered while popLogic runs a second time.
  auto gate = std::make_shared<devserver::ReplyGate>();
  scenario()
      .on("operations", "GET", "/boot/level")
      .reply(devserver::Reply::json(
                 Json{{"code", 200},
                      {"data", Json{{"title", "等级限购"},
                                    {"items", Json::array({Json{{"mid", "1"}, {"amount", 1}}})}}}})
                 .heldBy(gate));
  gamesdk::writePopQueue({"7"});
  tool().popLogic();
  // Waits until the server is holding the request; otherwise the second run might not overlap a
  // check in progress.
  ASSERT_TRUE(platform::mainQueue()->runUntil([&] { return gate->holding() == 1; }, 10s));
  tool().popLogic();
  gate->open();
  waitForLevelPopup();
  // Everything sent has been answered: a second check would be journaled.
  ASSERT_TRUE(platform::mainQueue()->runUntilQuiet(10s));
  driver().settle();
  EXPECT_EQ(requests("/boot/level"), 1u);
  EXPECT_EQ(RecordingQueuePopup::shownPopups().size(), 1u);
}

TEST_F(PopQueueTest, ASlowQuestionnaireCheckIsAskedOnceByTwoRuns) {
  login();
  auto gate = std::make_shared<devserver::ReplyGate>();
  scenario()
      .on("operations", "GET", "/question/index")
      .reply(devserver::Reply::json(
                 Json{{"code", 200}, {"data", Json{{"theme_id", "1"}, {"list", Json::array()}}}})
                 .heldBy(gate));
  gamesdk::writePopQueue({"21-1", "22"});
  tool().popLogic();
  ASSERT_TRUE(platform::mainQueue()->runUntil([&] { return gate->holding() == 1; }, 10s));
  tool().popLogic();
  gate->open();
  platform::mainQueue()->runUntil([&] { return onScreenKind() == "question"; }, 10s);
  ASSERT_TRUE(platform::mainQueue()->runUntilQuiet(10s));
  driver().settle();
  EXPECT_EQ(requests("/question/index"), 1u);
  ASSERT_EQ(onScreenKind(), "question");
  EXPECT_EQ(top()->form(), "record");
  // Unlike the gift, this entry outlives the reply and the showing, and goes when the pop-up is
  // closed.
  EXPECT_EQ(gamesdk::popQueue(), (PopQueue{"21-1", "22"})) << "the invitation removes it";
  top()->tapClose();
  EXPECT_EQ(gamesdk::popQueue(), (PopQueue{"22"}));
}

TEST_F(PopQueueTest, APopCallbackWhoseWindowCannotOpenOpensTheGateAgain) {
  login();
  gamesdk::writePopQueue({"2", "22"});
  tool().popLogic();
  ASSERT_EQ(onScreenKind(), "limitTime");
  // The boot index refuses: the window cannot open.
  scenario().on("operations", "GET", "/report/boot").replyJson(Json{{"code", 500}});
  const size_t bootBefore = requests("/report/boot");
  top()->tapPop();
  // The entry is removed by the tap itself, before the boot index has answered.
  EXPECT_EQ(gamesdk::popQueue(), (PopQueue{"22"}));
  ASSERT_TRUE(waitForRequests("/report/boot", bootBefore + 1));
  EXPECT_EQ(tool().isopen(), std::optional<std::string>("0"));
  afterASecond();
  EXPECT_EQ(onScreenKind(), "kefuCenter");
}

TEST_F(PopQueueTest, APopCallbackLeavesTheGateShutUntilTheWindowCloses) {
  login();
  gamesdk::writePopQueue({"2", "22"});
  tool().popLogic();
  const size_t bootBefore = requests("/report/boot");
  top()->tapPop();
  ASSERT_TRUE(waitForRequests("/report/boot", bootBefore + 1));
  ASSERT_EQ(shownWindows().size(), 1u);
  EXPECT_EQ(tool().isopen(), std::optional<std::string>("1"));
  // "22" is still queued, so the empty screen after this second shows that the open window holds
  // the queue back.
  afterASecond();
  EXPECT_EQ(onScreenKind(), "");
  shownWindows()[0]->closeWith(0);
  settleReplies();
  EXPECT_EQ(tool().isopen(), std::optional<std::string>("0"));
}

TEST_F(PopQueueTest, ALuckyGiftCancelsItsCountdownAndReplacesAnEarlierOne) {
  login();
  auto& countdown = ZRJHCountdown::shareInstance();
  // Starts a countdown under the lucky gift's key first; without it, finding no such key below
  // would prove nothing.
  countdown.time(
      30, {}, [](const std::string&) {}, ZRJHTool::kLuckTimeKey);
  tool().showLuckyGiftView();
  tool().showLuckyGiftView();
  EXPECT_EQ(luckyGifts().size(), 1u);
  const auto timers = countdown.timerDictionary();
  EXPECT_EQ(std::count(timers.begin(), timers.end(), ZRJHTool::kLuckTimeKey), 0);
  EXPECT_EQ(tool().isopen(), std::optional<std::string>("1"));
}

}  // namespace
}  // namespace gamesdk::operations_testing
