// The sub-account chooser and the open-service list against the stand-in
// operations server (popups_scenario.json).
#include <gtest/gtest.h>

#include <chrono>
#include <memory>
#include <nlohmann/json.hpp>
#include <optional>
#include <string>
#include <vector>

#include "devserver/lib/Journal.h"
#include "devserver/lib/Scenario.h"
#include "gamesdk/core/popups/ZRJHEnterGameView.h"
#include "gamesdk/core/popups/ZRJHOpenServiceView.h"
#include "platform/dispatch/MainQueue.h"
#include "platform/testing/UIDriver.h"
#include "platform/ui/Button.h"
#include "platform/ui/ImageView.h"
#include "platform/ui/Label.h"
#include "platform/ui/ScrollView.h"
#include "platform/ui/TableView.h"
#include "platform/ui/Window.h"
#include "tests/gamesdk/core/popups/PopupTestFixture.h"
#include "tests/support/SettleLimit.h"

namespace gamesdk::testing {
namespace {

using namespace std::chrono_literals;
using platform::Json;
using platform::Rect;

// Replies the servers sent but the client may still be delivering: run the
// main queue until they and what they started have run, before looking for
// what did not happen.
void letRepliesArrive() {
  // The journal tells only that a request reached the server, not that the client has dealt with
  // the reply, so a negative check made right after it could pass too early. The limit keeps the
  // wait from going on without end.
  platform::mainQueue()->runUntilQuiet(::test_support::kSettleLimit);
}

class EnterGameViewTest : public PopupServerTest {
 protected:
  // Sets the enter block before showing, because showing also sends the request for the
  // sub-accounts. It returns without waiting for the reply, so a test that needs rows has to wait
  // for listArray first. Each entry is recorded as token/superUserId.
  std::shared_ptr<ZRJHEnterGameView> showChooser(const std::string& platformId) {
    auto chooser = ZRJHEnterGameView::create();
    chooser->setEnterBlock([this](const std::string& token, const std::string& superUserId) {
      entered.push_back(token + "/" + superUserId);
    });
    chooser->showWithPlamId(platformId);
    return chooser;
  }

  std::vector<std::string> entered;
};

TEST_F(EnterGameViewTest, AsksForTheSubAccountsAndListsThem) {
  auto chooser = showChooser("256");
  ASSERT_TRUE(waitUntil([&] { return chooser->listArray().size() == 2; }));
  // The list is filled when the reply arrives; settling lets the table build its rows before cells
  // are asked for.
  driver().settle();

  const auto requests = devServer().journal().withPath("operations", "/usertrumpet/index");
  // Exactly one request: showing the chooser must not ask twice.
  ASSERT_EQ(requests.size(), 1u);
  EXPECT_EQ(requests[0].method, "GET");
  EXPECT_EQ(requests[0].queryField("game_id"), std::optional<std::string>("101996"));
  EXPECT_EQ(requests[0].queryField("plat_id"), std::optional<std::string>("256"));
  EXPECT_EQ(chooser->platform_id(), "256");

  EXPECT_EQ(chooser->frame(), (Rect{(667 - 320) / 2.0, (375 - 300) / 2.0, 320, 300}));
  EXPECT_EQ(chooser->titleLabel()->text(), "选择小号，进入游戏！");
  EXPECT_EQ(chooser->tableView()->rowHeight(), 50);
  std::vector<std::string> rows;
  for (long row = 0; row < 2; ++row) {
    auto cell = std::dynamic_pointer_cast<ZRJHEnterGameCell>(
        chooser->tableView()->cellForRowAtIndexPath(platform::IndexPath(row, 0)));
    // The cast gives null both for a missing row and for a cell of another type, and the lines
    // below go on to use the cell.
    ASSERT_TRUE(cell);
    rows.push_back(cell->acountLabel()->text());
    EXPECT_EQ(cell->enterBtn()->currentTitle(), "进入游戏");
    EXPECT_EQ(cell->enterBtn()->currentTitleColor(), platform::Color::rgb255(1, 122, 255));
  }
  // The shown number starts at 1 while index paths start at 0; after it come the role's name and
  // its server.
  EXPECT_EQ(rows,
            (std::vector<std::string>{"1.青云剑客 区服：1服 仙界", "2.紫霞仙子 区服：2服 灵山"}));
}

TEST_F(EnterGameViewTest, EnteringWithARowHandsOverItsAccountAndCloses) {
  auto chooser = showChooser("256");
  ASSERT_TRUE(waitUntil([&] { return chooser->listArray().size() == 2; }));
  driver().settle();
  // Takes the second row, so a chooser that handed over the first account whatever was tapped
  // would fail.
  auto cell = std::dynamic_pointer_cast<ZRJHEnterGameCell>(
      chooser->tableView()->cellForRowAtIndexPath(platform::IndexPath(1, 0)));
  ASSERT_TRUE(cell);
  // Fetched before the tap, so that it can still be checked once the chooser has closed.
  auto cover = chooser->coverView();

  auto tapped = driver().tap(*cell->enterBtn());
  ASSERT_TRUE(tapped.has_value() && tapped->reachedTarget);
  // Checked with no time advanced: the account is handed over and the chooser closed within the
  // tap, without a fade to wait for.
  EXPECT_EQ(entered, (std::vector<std::string>{"tok-80002/80002"}));
  EXPECT_FALSE(isOnScreen(*chooser));
  EXPECT_FALSE(isOnScreen(*cover));
}

struct UnchangedCase {
  const char* name;
  // Sent as plat_id, which is how each case gets its own reply from the scenario.
  const char* platformId;
};

class EnterGameUnchangedTest : public EnterGameViewTest,
                               public ::testing::WithParamInterface<UnchangedCase> {};

// There is no change to wait for, so the test waits for the request and then lets the replies run
// out. The chooser must stay on screen with an empty table, whether the reply holds no accounts,
// refuses or isn't found.
TEST_P(EnterGameUnchangedTest, AReplyWithoutAccountsChangesNothing) {
  auto chooser = showChooser(GetParam().platformId);
  ASSERT_TRUE(devServer().journal().waitForPath("/usertrumpet/index", 5s).has_value());
  letRepliesArrive();
  EXPECT_TRUE(chooser->listArray().empty());
  EXPECT_EQ(chooser->tableView()->numberOfRowsInSection(0), 0);
  EXPECT_TRUE(isOnScreen(*chooser));
}

INSTANTIATE_TEST_SUITE_P(Replies, EnterGameUnchangedTest,
                         ::testing::Values(UnchangedCase{"EmptyList", "empty"},
                                           UnchangedCase{"Refused", "refused"},
                                           UnchangedCase{"NotFound", "unknown"}),
                         [](const ::testing::TestParamInfo<UnchangedCase>& info) {
                           return info.param.name;
                         });

// The inner scope drops the test's own hold on the chooser while its request may still be under
// way. A reply that comes later must neither bring the view back nor call the enter block.
TEST_F(EnterGameViewTest, AReplyAfterTheChooserIsGoneDoesNothing) {
  {
    auto chooser = showChooser("256");
    chooser->dissmiss();
    driver().settle();
  }
  ASSERT_TRUE(devServer().journal().waitForPath("/usertrumpet/index", 5s).has_value());
  letRepliesArrive();
  EXPECT_FALSE(driver().findOfType<ZRJHEnterGameView>());
  EXPECT_TRUE(entered.empty());
}

class OpenServiceViewTest : public PopupServerTest {};

TEST_F(OpenServiceViewTest, TheEncryptedRequestHandsOverTheListAndTheViewShowsIt) {
  std::optional<Json> data;
  ZRJHOpenServiceView::requestList([&](const Json& list) {
    // The callback's list goes straight into views, which belong to the main thread.
    EXPECT_TRUE(platform::isMainThread());
    // Copies the list, since the parameter is a reference and the data is used after the callback
    // has returned.
    data = list;
  });
  ASSERT_TRUE(waitUntil([&] { return data.has_value(); }));

  const auto requests =
      devServer().journal().withPath("operations", "/api/v1/Game/OpenService/list");
  ASSERT_EQ(requests.size(), 1u);
  EXPECT_EQ(requests[0].method, "POST");
  ASSERT_TRUE(requests[0].decryptedJson);
  // The whole body is compared, so an extra field would fail, and so would a game id sent as a
  // number instead of a string.
  EXPECT_EQ(*requests[0].decryptedJson, Json({{"gameId", "101996"}}));
  ASSERT_TRUE(data->is_array());
  ASSERT_EQ(data->size(), 3u);

  auto view = ZRJHOpenServiceView::create();
  // The data is bound before the view is shown; binding fills osArray and builds the labels.
  view->binData(*data);
  view->show();
  driver().settle();
  ASSERT_EQ(view->osArray().size(), 3u);
  EXPECT_EQ(view->osArray()[2].serviceName, "3服 蓬莱");
  EXPECT_EQ(view->osArray()[2].openTime, "1715133600");
  EXPECT_EQ(view->titleLabel()->text(), "开服信息");
  EXPECT_EQ(view->backBg()->imageName(), "ZRDAXSDK.bundle/portrait/bg_init");
  EXPECT_EQ(view->frame(), (Rect{(667 - 400) / 2.0, (375 - 320) / 2.0, 400, 320}));

  std::vector<std::string> texts;
  // Subviews come in the order they were added: two header labels, then a name and a time for each
  // entry, 2 + 3 * 2 = 8 in all. The third entry's openTime reaches its label unchanged.
  for (const auto& label : view->scrollView()->subviewsOfType<platform::Label>()) {
    texts.push_back(label->text());
    EXPECT_EQ(label->frame().height(), 40);
    EXPECT_EQ(label->font().pointSize(), 14);
  }
  EXPECT_EQ(texts, (std::vector<std::string>{"区服", "开服时间", "1服 仙界", "2024-05-01 10:00:00",
                                             "2服 灵山", "2024-05-08 10:00:00", "3服 蓬莱",
                                             "1715133600"}));
  // One header row and three entries at 40 points each make 160.
  EXPECT_EQ(view->scrollView()->contentSize().height, 4 * 40);

  auto cover = view->coverView();
  ASSERT_TRUE(driver().tap(*view->closeBtn()).has_value());
  EXPECT_FALSE(isOnScreen(*view));
  EXPECT_FALSE(isOnScreen(*cover));
}

TEST_F(OpenServiceViewTest, ARefusedRequestCallsNothing) {
  // The reply is replaced before the request is sent. It still carries a data array, though an
  // empty one, so the refusal has to be told from the code and not from missing data.
  devServer()
      .scenario()
      .on("operations", "POST", "/api/v1/Game/OpenService/list")
      .replyJson(Json{{"code", 500}, {"msg", "error"}, {"data", Json::array()}});
  bool called = false;
  ZRJHOpenServiceView::requestList([&](const Json&) { called = true; });
  ASSERT_TRUE(devServer().journal().waitForPath("/api/v1/Game/OpenService/list", 5s).has_value());
  letRepliesArrive();
  EXPECT_FALSE(called);
}

TEST_F(OpenServiceViewTest, AnythingButAListShowsOnlyTheHeaderRow) {
  auto view = ZRJHOpenServiceView::create();
  // An object where an array is expected counts as no entries. The two header labels remain, and
  // the content is one row of 40 points high.
  view->binData(Json{{"serviceName", "x"}});
  EXPECT_TRUE(view->osArray().empty());
  EXPECT_EQ(view->scrollView()->subviewsOfType<platform::Label>().size(), 2u);
  EXPECT_EQ(view->scrollView()->contentSize().height, 40);
}

}  // namespace
}  // namespace gamesdk::testing
