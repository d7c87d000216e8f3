// What the server's frames do, received over the push socket: the forced
// logout alert and its button, the unread-message badge, the booked game and
// the customer-service gift joining the pop-up queue, and the frames that
// are ignored.
#include <algorithm>
#include <filesystem>

#include "devserver/lib/WebSocketStandInCommands.h"
#include "gamesdk/service/PopQueueStore.h"
#include "gamesdk/service/ZRJHTool.h"
#include "gamesdk/service/push/ForcedLogoutAlert.h"
#include "platform/foundation/Notification.h"
#include "platform/foundation/NotificationCenter.h"
#include "platform/testing/ScreenExpectations.h"
#include "platform/testing/ViewQuery.h"
#include "platform/ui/AlertController.h"
#include "platform/ui/Color.h"
#include "platform/ui/ImageView.h"
#include "tests/gamesdk/service/push/PushTest.h"

namespace gamesdk::push_testing {
namespace {

using devserver::BookedGameMessage;
using devserver::PushCommand;
using devserver::PushFrameHead;
using devserver::PushNumberStyle;
using Commands = devserver::WebSocketStandInCommands;
using Texts = std::vector<std::string>;

// Only type 1100 counts as a booked game for the client. The other types used here build entries
// it must pass over.
BookedGameMessage bookedGame(const std::string& id, const std::string& type) {
  BookedGameMessage message;
  message.messageId = id;
  message.messageTypeId = type;
  return message;
}

// Serves both as what the frames carry and as what the tool must hold afterwards, so the two can't
// drift apart.
const Json kPushGiftItems = Json::array({Json{{"amount", 2}, {"mid", "101"}, {"name", "元宝"}}});

// The gift items travel as a real JSON array and the numbers as numbers.
std::string giftFrameWithArray() {
  return Json{{"commandId", 10006},
              {"code", 200},
              {"msg", "success"},
              {"data", Json{{"isHaveGift", 1}, {"giftItems", kPushGiftItems}}}}
      .dump();
}

// The same gift with every number as text and the items dumped into a string, so the client has to
// parse that string a second time. Both forms must have the same effect.
std::string giftFrameWithText() {
  return Json{{"commandId", "10006"},
              {"code", "200"},
              {"msg", "success"},
              {"data", Json{{"isHaveGift", "1"}, {"giftItems", kPushGiftItems.dump()}}}}
      .dump();
}

class PushCommandsTest : public PushTest {
 protected:
  void SetUp() override {
    PushTest::SetUp();
    // A failed ASSERT in the base set-up returns from that function only, so without this check
    // the set-up would go on with a connection that may not be there.
    if (HasFatalFailure()) return;
    // Registered before the socket opens, or the answers to the opening requests would be missed
    // and the wait for three frames would never end. Each notification is counted, but only those
    // carrying a string leave a text to compare.
    received_ = platform::NotificationCenter::defaultCenter().addObserverForName(
        kZRWebSocketdidReceiveMessageNote, [this](const platform::Notification& notification) {
          ++frames_;
          if (notification.userInfo.is_string())
            texts_.push_back(notification.userInfo.get<std::string>());
        });
    openAndGreet();
    // The quiet server's three answers.
    ASSERT_TRUE(waitFor([&] { return frames_ >= 3; }));
    driver().settle();
  }

  // Pushes one frame and runs the main queue until it has been handled
  // (heartbeat answers may come between): received, read off the main
  // queue and its effect back on it.
  void pushFrame(const std::string& text) {
    // Counts how often this very text has arrived. Heartbeat answers may come in between, so
    // neither the last text nor the total number of frames would prove that this frame is the one
    // received.
    const auto seen = [&] { return std::count(texts_.begin(), texts_.end(), text); };
    const auto before = seen();
    // Exactly one client must be connected; a dropped or doubled connection stops the helper here.
    ASSERT_EQ(push().pushTextToAll(text), 1u);
    // A frame is announced before its work is finished, so the wait also needs the client to have
    // none in flight. The settle after it then runs the effects on the main queue.
    ASSERT_TRUE(waitFor([&] { return seen() > before && client().framesInFlight() == 0; }));
    driver().settle();
  }

  std::shared_ptr<platform::AlertController> presentedAlert() {
    // Null both when nothing is presented and when the presented controller isn't an alert.
    return std::dynamic_pointer_cast<platform::AlertController>(
        window()->rootViewController()->presentedViewController());
  }

  int frames_ = 0;
  std::vector<std::string> texts_;
  // Declared after the counter and the texts, so it is destroyed before them; the observer's
  // lambda writes to both.
  platform::ObserverHandle received_;
};

// Each row pushes one frame and states its whole effect, including what must stay untouched. The
// starting values are a queue of "7", gift items of "old" and no booked game, so a row that
// repeats them says that the frame is ignored there.
TEST_F(PushCommandsTest, ServerFramesAndTheirEffects) {
  // The same commands with their numbers sent as text, which must work like real numbers. The head
  // with code 500 makes the client ignore a frame that it would otherwise act on.
  const PushFrameHead texts{200, "success", PushNumberStyle::Texts};
  const PushFrameHead refused{500, "error"};
  const struct {
    const char* name;
    std::string frame;
    std::optional<std::string> alert;
    // Calls in the order they are made: the badge is shown first and given the user afterwards.
    Texts badge;
    Texts queue;
    // Of the three games in the "booked games" row, ids 1 and 3 have type 1100. The later one is
    // kept, and 212 joins the queue once, not twice.
    std::optional<std::string> messageId;  // of the booked game kept
    Json giftItems;
    // How many times the pop-up queue runs as a result: 1 when the frame has put something in it,
    // otherwise 0.
    std::uint64_t popRuns;
  } rows[] = {
      {"forced logout",
       Commands::forcedLogout("账号在别处登录"),
       "账号在别处登录",
       {},
       {"7"},
       {},
       Json::array({"old"}),
       0},
      {"forced logout, code as text",
       Commands::forcedLogout("下线", texts),
       "下线",
       {},
       {"7"},
       {},
       Json::array({"old"}),
       0},
      {"forced logout, code 500",
       Commands::forcedLogout("下线", refused),
       {},
       {},
       {"7"},
       {},
       Json::array({"old"}),
       0},
      {"login ban",
       Commands::loginBan(true, "禁止登录"),
       "禁止登录",
       {},
       {"7"},
       {},
       Json::array({"old"}),
       0},
      {"no login ban",
       Commands::loginBan(false, "禁止登录"),
       {},
       {},
       {"7"},
       {},
       Json::array({"old"}),
       0},
      {"unread messages",
       Commands::heartbeatAnswer(true),
       {},
       {"show 1", "setUserInfo S-77"},
       {"7"},
       {},
       Json::array({"old"}),
       0},
      {"unread messages, numbers as text",
       Commands::heartbeatAnswer(true, texts),
       {},
       {"show 1", "setUserInfo S-77"},
       {"7"},
       {},
       Json::array({"old"}),
       0},
      {"no unread messages",
       Commands::heartbeatAnswer(false),
       {},
       {},
       {"7"},
       {},
       Json::array({"old"}),
       0},
      {"booked games",
       Commands::bookedGames(
           {bookedGame("1", "1100"), bookedGame("2", "1200"), bookedGame("3", "1100")}),
       {},
       {},
       {"7", "212"},
       "3",
       Json::array({"old"}),
       1},
      {"no booked game of type 1100",
       Commands::bookedGames({bookedGame("2", "1200")}),
       {},
       {},
       {"7"},
       {},
       Json::array({"old"}),
       0},
      {"gift, items as text", giftFrameWithText(), {}, {}, {"7", "22"}, {}, kPushGiftItems, 1},
      {"gift, items as an array", giftFrameWithArray(), {}, {}, {"7", "22"}, {}, kPushGiftItems, 1},
      {"no gift",
       Commands::customerServiceGift(false, {}),
       {},
       {},
       {"7"},
       {},
       Json::array({"old"}),
       0},
      {"gift, code 500",
       Commands::customerServiceGift(true, {}, refused),
       {},
       {},
       {"7"},
       {},
       Json::array({"old"}),
       0},
      {"not JSON", "<html>", {}, {}, {"7"}, {}, Json::array({"old"}), 0},
      {"unknown command",
       Commands::frame(10002, Json::object()),
       {},
       {},
       {"7"},
       {},
       Json::array({"old"}),
       0},
  };
  auto& tool = ZRJHTool::sharedInstance();
  for (const auto& row : rows) {
    SCOPED_TRACE(row.name);
    // A fresh recorder for each row, so the calls of earlier rows don't count towards this one.
    auto badge = std::make_shared<RecordingMessageBadge>();
    installMessageBadge(badge);
    // The state is shared by all rows, so it is set again before each frame. With "7" already
    // waiting, a new entry must appear behind it, as in {"7", "212"}.
    gamesdk::writePopQueue({"7"});
    tool.messageModel.reset();
    tool.giftItems = Json::array({"old"});
    // The counter keeps growing over the test, so only the difference from here on is compared.
    const auto runs = tool.popLogicRuns();

    pushFrame(row.frame);
    EXPECT_EQ(badge->calls(), row.badge);
    EXPECT_EQ(gamesdk::popQueue(), row.queue);
    EXPECT_EQ(tool.messageModel ? std::optional(tool.messageModel->messageId) : std::nullopt,
              row.messageId);
    EXPECT_EQ(*tool.giftItems, row.giftItems);
    // One millisecond short of the delay nothing may have run; the next millisecond completes the
    // second. For ignored frames the count has to stay the same at both points.
    advance(999ms);
    EXPECT_EQ(tool.popLogicRuns(), runs);
    advance(1ms);
    EXPECT_EQ(tool.popLogicRuns(), runs + row.popRuns) << "the queue runs 1 s later";

    auto alert = presentedAlert();
    if (!row.alert) {
      EXPECT_FALSE(alert);
      continue;
    }
    ASSERT_TRUE(alert);
    EXPECT_EQ(alert->title(), row.alert);
    // The server's text is the title; the alert has no message below it.
    EXPECT_FALSE(alert->message());
    ASSERT_EQ(alert->actions().size(), 1u);
    EXPECT_EQ(alert->actions()[0]->style(), platform::AlertActionStyle::Default);
    // Read before the tap, as earlier rows with an alert have already logged out. Confirming must
    // add exactly one logout and close the alert, so that the next row starts without one.
    const int logouts = delegate().logouts;
    ASSERT_TRUE(driver().tap(platform::testing::ViewQuery::text("确定").onlyVisible()).has_value());
    advance(1s);
    EXPECT_EQ(delegate().logouts, logouts + 1);
    EXPECT_FALSE(presentedAlert());
  }
}

// The second frame comes while the run asked for by the first is still pending. The queue keeps
// one entry and runs once, but the game kept is the newer one, id 2.
TEST_F(PushCommandsTest, ASecondBookedGameKeepsOneQueueEntryAndOnePendingRun) {
  auto& tool = ZRJHTool::sharedInstance();
  gamesdk::writePopQueue({});
  const auto runs = tool.popLogicRuns();
  pushFrame(Commands::bookedGames({bookedGame("1", "1100")}));
  pushFrame(Commands::bookedGames({bookedGame("2", "1100")}));
  advance(1s);
  EXPECT_EQ(gamesdk::popQueue(), Texts{"212"});
  ASSERT_TRUE(tool.messageModel);
  EXPECT_EQ(tool.messageModel->messageId, "2");
  EXPECT_EQ(tool.messageModel->params->value("gameName", ""), "仙侠世界");
  EXPECT_EQ(tool.popLogicRuns(), runs + 1);
}

TEST_F(PushCommandsTest, UnreadMessagesShowTheBadgeAtEveryHeartbeatAnswer) {
  // Only heartbeats are answered from here on and all other requests get nothing, so each new
  // frame in the loop belongs to a beat.
  push().setFrameHandler([](const devserver::WebSocketStandInFrame& frame) {
    auto request = Commands::parseClientFrame(frame.payload);
    if (request.has_value() && request->commandId == "10001")
      return std::vector<std::string>{Commands::heartbeatAnswer(true)};
    return std::vector<std::string>{};
  });
  for (int beat = 1; beat <= 2; ++beat) {
    SCOPED_TRACE(beat);
    const int before = frames_;
    // Long enough for the client's next heartbeat to fall due.
    advance(6s);
    ASSERT_TRUE(waitFor([&] { return frames_ > before && client().framesInFlight() == 0; }));
    driver().settle();
    // Each answer makes two calls, show and setUserInfo, so the total is 2 after the first beat
    // and 4 after the second.
    EXPECT_EQ(badge().calls().size(), 2u * beat);
  }
}

class PushScenarioTest : public PushTest {};

TEST_F(PushScenarioTest, TheOperationsScenarioAnswersEveryRequestWithSomethingToShow) {
  // Loaded before the socket opens, since the answers to the opening requests are part of what is
  // checked.
  auto loaded =
      scenario().loadFile(devserver::demoScenarioFile().parent_path() / "operations.json");
  ASSERT_TRUE(loaded.has_value()) << loaded.error().message;
  gamesdk::writePopQueue({});
  openAndGreet();
  auto& tool = ZRJHTool::sharedInstance();
  ASSERT_TRUE(waitFor([&] { return tool.giftItems->size() == 1; }));
  driver().settle();
  // Entries are counted rather than the queue compared as a whole, so the order in which the
  // booked game and the gift arrive doesn't matter, but a duplicate still fails.
  const auto queue = gamesdk::popQueue();
  EXPECT_EQ(std::count(queue.begin(), queue.end(), "212"), 1);
  EXPECT_EQ(std::count(queue.begin(), queue.end(), "22"), 1);
  ASSERT_TRUE(tool.messageModel);
  EXPECT_EQ(tool.messageModel->messageId, "9001");
  EXPECT_EQ(tool.messageModel->params->value("openTime", ""), "1714528800000");
  EXPECT_EQ((*tool.giftItems)[0].value("name", ""), "元宝");
  auto alert = std::dynamic_pointer_cast<platform::AlertController>(
      window()->rootViewController()->presentedViewController());
  ASSERT_TRUE(alert);
  EXPECT_EQ(alert->title(), "您的账号已被禁止登录");

  // No badge call is expected until a heartbeat has been answered, so the clock moves on to the
  // next one before the calls are compared.
  advance(6s);
  ASSERT_TRUE(waitFor([&] { return badge().calls().size() == 2; }));
  EXPECT_EQ(badge().calls(), (Texts{"show 1", "setUserInfo S-77"}));
}

struct ForcedLogoutOrientation {
  const char* name;
  platform::testing::ScreenSetup screen;
};

// A fixture of its own, because the screen must be handed to the base class when it is
// constructed.
class ForcedLogoutAlertTest : public PushTest,
                              public ::testing::WithParamInterface<ForcedLogoutOrientation> {
 protected:
  ForcedLogoutAlertTest() : PushTest(GetParam().screen) {}
};

TEST_P(ForcedLogoutAlertTest, ShowsTheTextAndOneButton) {
  auto backdrop = std::make_shared<platform::ImageView>(window()->bounds());
  backdrop->setBackgroundColor(platform::Color::rgb255(58, 96, 140));
  show(backdrop);
  // Calls the alert directly, without a frame from the server, so the layout can be checked
  // without opening the socket.
  auto alert = presentForcedLogoutAlert("您的账号已在其他设备登录，请重新登录");
  ASSERT_TRUE(alert);
  driver().settle();
  // Gives the presentation time to finish before the text is looked up and the picture drawn.
  advance(1s);
  EXPECT_TRUE(
      driver().find(platform::testing::ViewQuery::text("您的账号已在其他设备登录，请重新登录")
                        .onlyVisible()) != nullptr);
  const std::filesystem::path folder(PUSH_ARTIFACT_DIR);
  std::filesystem::create_directories(folder);
  // The orientation keeps the two pictures apart, as in "forced-logout-alert-Portrait.png".
  const auto path = folder / (std::string("forced-logout-alert-") + GetParam().name + ".png");
  platform::testing::writeCheckedPicture(driver(), path, *alert->view(), {"确定"});
  EXPECT_TRUE(std::filesystem::exists(path));
}

// The lambda turns each name into the test's suffix, which gtest requires to be unique and free of
// spaces and punctuation.
INSTANTIATE_TEST_SUITE_P(
    Orientations, ForcedLogoutAlertTest,
    ::testing::Values(
        ForcedLogoutOrientation{"Portrait", platform::testing::ScreenSetup::portrait()},
        ForcedLogoutOrientation{"Landscape", platform::testing::ScreenSetup::landscape()}),
    [](const auto& info) { return std::string(info.param.name); });

}  // namespace
}  // namespace gamesdk::push_testing
