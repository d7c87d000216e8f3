// The first role report of a login: the boot index, the timed pop-ups, the
// online loop and what it queues, on the manual clock against the stand-in
// operations server.
#include <algorithm>

#include "gamesdk/service/PopQueueStore.h"
#include "gamesdk/service/countdown/ZRJHCountdown.h"
#include "tests/gamesdk/service/operations/OperationsServiceTest.h"

namespace gamesdk::operations_testing {
namespace {

using Queue = std::vector<std::string>;

class TimersAndReportsTest : public OperationsServiceTest {
 protected:
  // How many times the queue holds `entry`.
  static long queued(const std::string& entry) {
    const auto queue = gamesdk::popQueue();
    return std::count(queue.begin(), queue.end(), entry);
  }
  std::vector<std::string> runningTimers() {
    return ZRJHCountdown::shareInstance().timerDictionary();
  }
  // Advances to the next online report and waits for it and the boot index
  // it reloads.
  void nextMinute(platform::Duration sinceLast = 60s) {
    const size_t online = requests("/report/online");
    const size_t boot = requests("/report/boot");
    advance(sinceLast);
    ASSERT_TRUE(waitForRequests("/report/online", online + 1));
    waitForRequests("/report/boot", boot + 1);
  }
};

TEST_F(TimersAndReportsTest, FirstRoleReportSendsTheBootIndexWithTheRolesFields) {
  reportRole();
  const auto boot = journal().withPath("operations", "/report/boot");
  ASSERT_EQ(boot.size(), 1u);
  const struct {
    const char* field;
    const char* value;
  } rows[] = {
      {"super_user_id", "10001"}, {"game_id", kOpsGameId}, {"role_id", "S-77"},
      {"server_id", "12"},        {"player_id", "G-55"},
  };
  for (const auto& row : rows)
    EXPECT_EQ(boot[0].queryField(row.field), std::optional<std::string>(row.value)) << row.field;
  EXPECT_FALSE(boot[0].queryField("sign").has_value());
  EXPECT_EQ(socket().calls().front(), "setUserInfo");
  EXPECT_TRUE(service().isStartTimer());
}

TEST_F(TimersAndReportsTest, TimedPopUpsAndTheOnlineLoopQueueTheirEntriesOnTime) {
  reportRole();
  // The level check holds at level 10 of "1,10": "7" at once.
  EXPECT_EQ(gamesdk::popQueue(), Queue{"7"});

  advance(4900ms);
  EXPECT_EQ(gamesdk::popQueue(), Queue{"7"});
  advance(100ms);
  EXPECT_EQ(gamesdk::popQueue(), (Queue{"7", "1"}));
  advance(24s);
  EXPECT_EQ(gamesdk::popQueue(), (Queue{"7", "1"}));
  advance(1s);
  EXPECT_EQ(gamesdk::popQueue(), (Queue{"7", "1", "2"}));
  EXPECT_EQ(requests("/report/online"), 0u);

  // 60 s: the first report answers [], then the boot index is reloaded.
  nextMinute(30s);
  const auto online = journal().withPath("operations", "/report/online");
  ASSERT_EQ(online.size(), 1u);
  EXPECT_EQ(online[0].sign, devserver::SignCheck::Valid) << online[0].signNote;
  EXPECT_EQ(online[0].queryField("player_level"), std::optional<std::string>("10"));
  EXPECT_EQ(online[0].queryField("role_id"), std::optional<std::string>("S-77"));
  EXPECT_EQ(requests("/report/boot"), 2u);
  EXPECT_EQ(gamesdk::popQueue(), (Queue{"7", "1", "2"}));

  // 120 s: menus 20 and 21 (theme 2) are open and asked to pop up.
  nextMinute();
  EXPECT_EQ(gamesdk::popQueue(), (Queue{"7", "1", "2", "20", "21-2"}));
  // 180 s: "20" is already queued; the questionnaire entry comes again.
  nextMinute();
  EXPECT_EQ(gamesdk::popQueue(), (Queue{"7", "1", "2", "20", "21-2", "21-2"}));
  // The level check belongs to role reports only.
  EXPECT_EQ(queued("7"), 1);
}

TEST_F(TimersAndReportsTest, TheOnlineLoopKeepsTheRoleItStartedWith) {
  reportRole();
  auto later = opsRole();
  later.role_level = "20";
  reportRole(later);
  // Level 20 lies outside "1,10": no second "7".
  EXPECT_EQ(gamesdk::popQueue(), Queue{"7"});
  ASSERT_NO_FATAL_FAILURE(nextMinute());
  const auto online = journal().withPath("operations", "/report/online");
  ASSERT_EQ(online.size(), 1u);
  EXPECT_EQ(online[0].queryField("player_level"), std::optional<std::string>("10"));
}

TEST_F(TimersAndReportsTest, AFailedMinuteIsSkippedAndTheNextComes) {
  scenario()
      .on("operations", "GET", "/report/online")
      .reply(devserver::Reply::text("<html>bad gateway</html>", 502))
      .replyJson(Json{{"code", 200},
                      {"msg", "success"},
                      {"data", Json::array({Json{{"menu_id", "20"}, {"is_status", 1}}})}});
  reportRole();
  const size_t bootBefore = requests("/report/boot");
  advance(60s);
  ASSERT_TRUE(waitForRequests("/report/online", 1));
  EXPECT_EQ(requests("/report/boot"), bootBefore) << "a failed minute reloads nothing";
  EXPECT_EQ(queued("20"), 0);

  nextMinute();
  EXPECT_EQ(requests("/report/online"), 2u);
  const auto queue = gamesdk::popQueue();
  EXPECT_EQ(std::count(queue.begin(), queue.end(), "20"), 1);
  EXPECT_NE(std::find(runningTimers().begin(), runningTimers().end(), "online_time_report"),
            runningTimers().end());
}

TEST_F(TimersAndReportsTest, OneRoleReportPerLoginStartsTheTimersAfterAFailedFirstBootIndex) {
  Json boot;
  {
    // The file's first-report reply, served after one dropped connection.
    boot = bootReplyWith({"1", "2", "20", "7", "21"}, {"1,10"});
    boot["data"]["menu_list"][0]["first_times"] = 5;
    boot["data"]["menu_list"][1]["first_times"] = 30;
  }
  scenario()
      .on("operations", "GET", "/report/boot")
      .reply(devserver::Reply::drop())
      .replyJson(boot);

  reportRole();
  EXPECT_FALSE(service().isStartTimer());
  EXPECT_TRUE(runningTimers().empty());
  advance(61s);
  EXPECT_EQ(requests("/report/online"), 0u);
  EXPECT_EQ(ZRJHTool::sharedInstance().isopen(), std::nullopt) << "the queue's gate stays shut";

  // The next report of the login starts them.
  reportRole();
  EXPECT_TRUE(service().isStartTimer());
  EXPECT_EQ(runningTimers(),
            (std::vector<std::string>{"luck_time", "online_time_report", "shop_time"}));
  // The gate opened, and the level entry's pop-up (the level is in range)
  // shut it again at once.
  EXPECT_EQ(ZRJHTool::sharedInstance().islogout(), std::optional<std::string>("0"));
  EXPECT_EQ(ZRJHTool::sharedInstance().isopen(), std::optional<std::string>("1"));
  advance(3s);

  // A third adds none and restarts none: "1" still comes 5 s after the second.
  reportRole();
  advance(1900ms);
  EXPECT_EQ(queued("1"), 0);
  advance(100ms);
  EXPECT_EQ(queued("1"), 1);
  // Each report with a level in range queues "7" again.
  EXPECT_EQ(queued("7"), 2);
}

TEST_F(TimersAndReportsTest, AnEntryRemovedWhileTheBootIndexReloadsStaysRemoved) {
  const Json boot = bootReplyWith({"20", "7", "21"}, {"1,10"});
  auto reload = std::make_shared<devserver::ReplyGate>();
  scenario()
      .on("operations", "GET", "/report/boot")
      .replyJson(boot)
      .reply(devserver::Reply::json(boot).heldBy(reload));
  reportRole();
  ASSERT_EQ(gamesdk::popQueue(), Queue{"7"});

  advance(60s);
  ASSERT_TRUE(platform::mainQueue()->runUntil([&] { return reload->holding() == 1; }, 10s));
  // The level pop-up takes its entry away while the reload is answered.
  gamesdk::updatePopQueue([](Queue& queue) { queue.clear(); });
  reload->open();
  ASSERT_TRUE(platform::mainQueue()->runUntilQuiet(10s));
  driver().settle();
  EXPECT_EQ(gamesdk::popQueue(), Queue{});
}

// A window left open for hours: the online reports have queued the
// questionnaire again and again. A menu asked for next still joins, the
// questionnaire does not come once more, and the next role report in the
// level range still queues the level-limited purchase.
TEST_F(TimersAndReportsTest, AQueueFullOfRepeatsStillTakesTheMenusNotQueued) {
  reportRole();
  gamesdk::writePopQueue(Queue(ZRJHTool::kMaxPopQueueEntries, "21-2"));
  ASSERT_NO_FATAL_FAILURE(nextMinute());
  // The second report asks for menu 20 and the questionnaire (theme 2).
  ASSERT_NO_FATAL_FAILURE(nextMinute());
  EXPECT_EQ(queued("20"), 1);
  EXPECT_EQ(queued("21-2"), static_cast<long>(ZRJHTool::kMaxPopQueueEntries));
  reportRole();
  EXPECT_EQ(queued("7"), 1);
}

// A reloaded boot index that lists no menus leaves the open menus as they
// were: the report's instructions meet those.
TEST_F(TimersAndReportsTest, AReloadListingNoMenusLeavesTheReportTheMenusOpenBefore) {
  scenario()
      .on("operations", "GET", "/report/boot")
      .replyJson(bootReplyWith({"20", "15"}))
      .replyJson(bootReplyWith({}));
  scenario()
      .on("operations", "GET", "/report/online")
      .replyJson(Json{{"code", 200},
                      {"msg", "success"},
                      {"data", Json::array({Json{{"menu_id", "19"}, {"is_status", 1}},
                                            Json{{"menu_id", "15"}, {"is_status", 1}}})}});
  reportRole();
  const Queue before = gamesdk::popQueue();

  ASSERT_NO_FATAL_FAILURE(nextMinute());
  Queue expected = before;
  expected.push_back("15");
  EXPECT_EQ(gamesdk::popQueue(), expected);
}

TEST_F(TimersAndReportsTest, TimedPopUpsFollowTheirMenuEntries) {
  const struct {
    const char* name;
    std::vector<std::pair<std::string, int>> menus;
    bool discountList;
    std::vector<std::string> timers;
  } rows[] = {
      {"both",
       {{"1", 5}, {"2", 30}, {"20", 0}},
       true,
       {"luck_time", "online_time_report", "shop_time"}},
      {"later duplicate wins",
       {{"1", 5}, {"1", 0}, {"2", 30}, {"7", 0}},
       true,
       {"online_time_report", "shop_time"}},
      {"later duplicate arms", {{"2", 0}, {"2", 30}}, true, {"online_time_report", "shop_time"}},
      {"no discount list for the offer",
       {{"1", 5}, {"2", 30}},
       false,
       {"luck_time", "online_time_report"}},
      {"zero times", {{"1", 0}, {"2", 0}, {"20", 0}}, true, {"online_time_report"}},
      {"nothing listed", {}, true, {"online_time_report"}},
  };
  for (const auto& row : rows) {
    SCOPED_TRACE(row.name);
    ZRJHBootIndex bootIndex;
    for (const auto& menu : row.menus) bootIndex.menu_list.push_back({menu.first, menu.second, 0});
    std::vector<ZRJHMenuItem> extra;
    auto lists = ZRJHTool::menuListsOf(bootIndex, ZRJHTool::menuCatalogue(), extra);
    if (!row.discountList) lists.erase("3");
    ZRJHTool::sharedInstance().startAllTimerWithModel(
        bootIndex, std::make_shared<const ZRJSuperRoleModel>(opsRole()), lists);
    EXPECT_EQ(runningTimers(), row.timers);
    facade().removeTimeKey();
    driver().settle();
  }
}

// What one online report appends, pinned on a mixed reply: menus listed
// twice, entries queued before and by earlier instructions, statuses and ids
// written as numbers or texts, and instructions that are not objects.
TEST(OnlineInstructionsTest, AppendsWhatEachInstructionAsksForInItsOrder) {
  const std::vector<std::string> menus{"20", "15", "21", "9", "21", "20", "x", "21-2", "18"};
  const Json instructions = Json::parse(R"([
      {"menu_id": "20", "is_status": 1},
      {"menu_id": "15", "is_status": 1},
      {"menu_id": "21", "is_status": 1, "theme_id": "2"},
      {"menu_id": "19", "is_status": 1},
      {"menu_id": "9", "is_status": 0},
      5,
      {"menu_id": "20", "is_status": 1},
      {"menu_id": "21", "is_status": 1, "theme_id": "3"},
      {"menu_id": "21-2", "is_status": 1},
      {"menu_id": "x", "is_status": "1"},
      {"menu_id": 18, "is_status": 1},
      {"menu_id": "9", "is_status": 2},
      {"is_status": 1},
      {"menu_id": "21", "is_status": 1},
      "20"
  ])");
  const struct {
    const char* name;
    Json instructions;
    std::vector<std::string> menus;
    Queue expected;
  } rows[] = {
      {"mixed",
       instructions,
       menus,
       {"7", "15", "21-1", "20", "21-2", "21-2", "21-3", "21-3", "x", "18", "21-", "21-"}},
      {"no open menus", instructions, {}, {"7", "15", "21-1"}},
      {"no instructions", Json::array(), menus, {"7", "15", "21-1"}},
      {"not a list",
       Json::object({{"menu_id", "20"}, {"is_status", 1}}),
       menus,
       {"7", "15", "21-1"}},
  };
  for (const auto& row : rows) {
    SCOPED_TRACE(row.name);
    Queue queue{"7", "15", "21-1"};
    ZRJHTool::appendPopInstructions(ZRJHTool::popInstructionsOf(row.instructions), row.menus,
                                    queue);
    EXPECT_EQ(queue, row.expected);
  }
}

// A server's lists cannot grow the queue without end, yet no menu waits for
// room: one entry repeated 2,000 times stands kMaxPopEntryCopies times; new
// questionnaire themes join while the queue has room, repeats too; a menu
// not yet queued always joins; a theme longer than a theme can be is not
// queued.
TEST(OnlineInstructionsTest, AReportBoundsRepeatsAndThemesButNeverANewMenu) {
  constexpr std::size_t kBound = ZRJHTool::kMaxPopQueueEntries;
  Json questionnaire = Json::array();
  for (int i = 0; i < 2000; ++i)
    questionnaire.push_back({{"menu_id", "21"}, {"is_status", 1}, {"theme_id", "2"}});
  Json manyMenus = Json::array();
  std::vector<std::string> openMenus;
  for (int i = 0; i < 2000; ++i) {
    openMenus.push_back(std::to_string(1000 + i));
    manyMenus.push_back({{"menu_id", openMenus.back()}, {"is_status", 1}});
  }
  Json manyThemes = Json::array();
  for (int i = 0; i < 2000; ++i)
    manyThemes.push_back({{"menu_id", "21"}, {"is_status", 1}, {"theme_id", std::to_string(i)}});
  const Json sessionMenus = Json::parse(R"([
      {"menu_id": "20", "is_status": 1}, {"menu_id": "21", "is_status": 1, "theme_id": "2"},
      {"menu_id": "15", "is_status": 1}, {"menu_id": "21", "is_status": 1, "theme_id": "5"},
      {"menu_id": "19", "is_status": 1}, {"menu_id": "18", "is_status": 1},
      {"menu_id": "7", "is_status": 1}])");
  Queue fullOfRepeats{"7"};
  fullOfRepeats.resize(kBound, "21-2");
  const std::string longTheme(ZRJHTool::kMaxPopThemeBytes + 1, '2');
  const struct {
    const char* name;
    Json instructions;
    std::vector<std::string> menus;
    Queue before;
    std::size_t size;
    std::string last;
  } rows[] = {
      {"the questionnaire listed 2,000 times",
       questionnaire,
       std::vector<std::string>(2000, "21"),
       {"7"},
       1 + kMaxPopEntryCopies,
       "21-2"},
      {"2,000 themes", manyThemes, {"21"}, {"7"}, kBound, "21-254"},
      {"2,000 open menus", manyMenus, openMenus, {"7"}, 2001, "2999"},
      {"2,000 open menus, the queue full", manyMenus, openMenus, Queue(kBound, "7"), kBound + 2000,
       "2999"},
      // Hours of a window left open: the menus join, the repeat and the new
      // theme do not, "7" is queued already.
      {"a queue full of repeats",
       sessionMenus,
       {"20", "21", "15", "19", "18", "7"},
       fullOfRepeats,
       kBound + 4,
       "18"},
      {"a theme too long",
       Json::array({{{"menu_id", "21"}, {"is_status", 1}, {"theme_id", longTheme}},
                    {{"menu_id", "21"}, {"is_status", 1}, {"theme_id", "3"}}}),
       {"21"},
       {"7"},
       2,
       "21-3"},
  };
  for (const auto& row : rows) {
    SCOPED_TRACE(row.name);
    Queue queue = row.before;
    ZRJHTool::appendPopInstructions(ZRJHTool::popInstructionsOf(row.instructions), row.menus,
                                    queue);
    EXPECT_EQ(queue.size(), row.size);
    EXPECT_EQ(queue.front(), "7");
    EXPECT_EQ(queue.back(), row.last);
  }
}

}  // namespace
}  // namespace gamesdk::operations_testing
