// The landscape coin shop against the stand-in operations server: the coin
// request it sends at bind, the header and track its reply sets, and the
// claims its steps send.
#include "gamesdk/activities/welfare/ZRDayWelfareCell.h"

#include "devserver/lib/DevServerPaths.h"
#include "gamesdk/service/api/ActivityRecord.h"
#include "gamesdk/windows/gifts/ZRJHPropsGiftsView.h"
#include "gamesdk/windows/shared/ZRFloatTipView.h"
#include "platform/foundation/Bundle.h"
#include "platform/testing/ScreenExpectations.h"
#include "platform/testing/ViewQuery.h"
#include "platform/ui/Button.h"
#include "platform/ui/DesignScale.h"
#include "platform/ui/ImageView.h"
#include "platform/ui/Label.h"
#include "platform/ui/Window.h"
#include "tests/gamesdk/service/api/ActivityApiTest.h"

namespace gamesdk::activity_testing {
namespace {

using devserver::SignCheck;
using platform::Json;

Json coinShopReply(const Json& data) {
  return {{"code", "200"}, {"msg", "ok"}, {"data", data}};
}

// Gift ids are text counted from "1" and statuses are numbers, so {2, 1} gives gift "1" with
// status 2 and gift "2" with status 1. In these tests 2 is a step already taken, 1 one that can be
// claimed and 0 one still locked.
Json coinShopGifts(std::vector<int> statuses) {
  Json gifts = Json::array();
  int id = 1;
  for (int status : statuses) {
    gifts.push_back({{"gift_id", std::to_string(id++)}, {"gift_status", status}});
  }
  return gifts;
}

class CoinShopCellTest : public ActivityApiTest {
 protected:
  // Returns a cell that is built, sized and given its role and event handler, but neither shown
  // nor bound; each test does that itself after scripting its replies.
  std::shared_ptr<ZRDayWelfareCell> makeCell() {
    auto cell = std::make_shared<ZRDayWelfareCell>(platform::TableViewCellStyle::Default,
                                                   "ZRDayWelfareCell");
    cell->buildOnce();
    cell->setFrame(platform::Rect{{0, 0}, {545, 367}});
    cell->setUserInfo(std::make_shared<ZRJSuperRoleModel>(testRole()));
    // Each cell gets a new list. The handler captures the shared pointer rather than the fixture,
    // so an older cell keeps writing to its own list and cannot add to the events of the next one.
    events_ = std::make_shared<std::vector<std::pair<long, std::string>>>();
    auto events = events_;
    cell->setEventHandlerBlock([events](long type, const SubviewEventData& data) {
      const auto* text = std::get_if<std::string>(&data);
      // Event data that is not a string is kept as "(none)", so the event is still counted.
      events->emplace_back(type, text ? *text : "(none)");
    });
    return cell;
  }

  ZRMenuData coinShopMenu() {
    ZRJHPropsModel record;
    record.menu_id = "9";
    record.rule_1 = "每日签到领泽恩币";
    record.rule_2 = "规则二";
    auto map = std::make_shared<ActivityMenuMap>();
    // The map has a single entry, under the same "9" the tests bind with. Its rule_1 is the text
    // expected in the header's top tip.
    map->emplace("9", record);
    return map;
  }

  std::shared_ptr<std::vector<std::pair<long, std::string>>> events_;
};

TEST_F(CoinShopCellTest, BindSendsTheShortSignedFormAndShowsCoinsAndTrack) {
  scenario()
      .on("operations", "POST", "/shop/coins")
      .replyJson(coinShopReply({{"coins", "120"}, {"gift", coinShopGifts({2, 2, 1, 0})}}));
  auto cell = makeCell();
  show(cell);
  cell->binDataWithEvent("9", coinShopMenu(), 0);
  ASSERT_TRUE(waitForRequest("/shop/coins"));

  const auto sent = journal().withPath("operations", "/shop/coins");
  // The size is checked as fatal because front() on an empty list is undefined; it also proves
  // that binding asks for the coins just once.
  ASSERT_EQ(sent.size(), 1u);
  EXPECT_EQ(sent.front().sign, SignCheck::Valid) << sent.front().signNote;
  EXPECT_FALSE(sent.front().formField("menu_id").has_value());
  EXPECT_FALSE(sent.front().formField("good_id").has_value());
  // The field names do not match the model's: role_id carries the model's superrole_id, while
  // player_id carries its role_id. Swapping them would send the wrong identity.
  EXPECT_EQ(sent.front().formField("role_id"), testRole().superrole_id);
  EXPECT_EQ(sent.front().formField("player_id"), testRole().role_id);
  EXPECT_EQ(sent.front().formField("remarks"), "1");

  EXPECT_EQ(cell->coinLabel()->text(), "泽恩币:120");
  EXPECT_EQ(cell->titleLabel()->text(), "泽恩商城");
  EXPECT_EQ(cell->topTipLabel()->text(), "每日签到领泽恩币");
  // The statuses 2, 2, 1, 0 map to these four texts in order. The last step is the luxury gift and
  // shows its own name while locked instead of a signing state.
  EXPECT_EQ(cell->numsArray()[0]->statusLabel()->text(), "已签到");
  EXPECT_EQ(cell->numsArray()[1]->statusLabel()->text(), "已签到");
  EXPECT_EQ(cell->numsArray()[2]->statusLabel()->text(), "签到");
  EXPECT_EQ(cell->numsArray()[3]->statusLabel()->text(), "豪华礼包");
  // The bar is expected at 530 / 3, about 176.67 design units, scaled to the screen; the tolerance
  // absorbs floating point rounding.
  EXPECT_NEAR(cell->progressImg()->frame().size.width,
              platform::designScale(platform::DesignOrientation::Landscape, 530.0 / 3), 1e-9);
  // The daily gift always shows claimed and takes no touches.
  EXPECT_FALSE(cell->dayGiftImage()->isUserInteractionEnabled());
}

// Covers replies that lack parts of the usual data. Missing and null coins both leave the number
// empty after the colon, and a reply with three gifts, or none, leaves the bar at its initial 265
// units. With all four gifts and the last one claimable the bar shrinks to 0.
TEST_F(CoinShopCellTest, CoinRepliesOfOtherShapes) {
  struct CoinReplyCase {
    const char* name;
    Json data;
    std::string coinText;
    double bar;  // design units; 265 = untouched
  };
  const CoinReplyCase cases[] = {
      {"luxury claimable", {{"coins", "5"}, {"gift", coinShopGifts({2, 2, 2, 1})}}, "泽恩币:5", 0},
      {"three gifts", {{"coins", "7"}, {"gift", coinShopGifts({2, 2, 1})}}, "泽恩币:7", 265},
      {"no coins", {{"gift", coinShopGifts({0, 0, 0})}}, "泽恩币:", 265},
      {"null coins", {{"coins", nullptr}}, "泽恩币:", 265},
  };
  for (const CoinReplyCase& c : cases) {
    SCOPED_TRACE(c.name);
    scenario().clear();
    // Cleared for each row so that the wait below is for this cell's request and not one left by
    // the row before.
    journal().clear();
    scenario().on("operations", "POST", "/shop/coins").replyJson(coinShopReply(c.data));
    auto cell = makeCell();
    cell->binDataWithEvent("9", coinShopMenu(), 0);
    ASSERT_TRUE(waitForRequest("/shop/coins"));
    EXPECT_EQ(cell->coinLabel()->text(), c.coinText);
    EXPECT_NEAR(cell->progressImg()->frame().size.width,
                platform::designScale(platform::DesignOrientation::Landscape, c.bar), 1e-9);
  }
}

// Binding with a menu other than "9" must not ask for coins or fill in the header, but the daily
// gift still loses its touches.
TEST_F(CoinShopCellTest, OtherMenusOnlySetTheDayGift) {
  auto cell = makeCell();
  cell->binDataWithEvent("6", coinShopMenu(), 0);
  // Gives an unwanted request time to reach the server; without it the empty journal below would
  // prove little.
  settleReplies();
  EXPECT_TRUE(journal().withPath("operations", "/shop/coins").empty());
  EXPECT_FALSE(cell->dayGiftImage()->isUserInteractionEnabled());
  EXPECT_EQ(cell->titleLabel()->text(), "");
}

TEST_F(CoinShopCellTest, ClaimableStepsClaimAndReload) {
  struct StepCase {
    std::vector<int> statuses;
    size_t tapped;
    const char* path;
    const char* text;
  };
  // Steps are counted from zero. In the first row step 3, the luxury gift, is claimable and claims
  // through loopgift; in the second the ordinary step 1 is claimable and claims through signin.
  const StepCase cases[] = {
      {{2, 2, 2, 1}, 3, "/shop/loopgift", "领取成功"},
      {{2, 1, 0, 0}, 1, "/shop/signin", "签到成功"},
  };
  for (const StepCase& c : cases) {
    SCOPED_TRACE(c.path);
    scenario().clear();
    journal().clear();
    scenario()
        .on("operations", "POST", "/shop/coins")
        .replyJson(coinShopReply({{"coins", "1"}, {"gift", coinShopGifts(c.statuses)}}));
    // The claim's reply is scripted along with the coin reply because the tap sends the claim at
    // once.
    scenario().on("operations", "POST", c.path).replyJson({{"code", "200"}, {"msg", "ok"}});
    auto cell = makeCell();
    show(cell);
    cell->binDataWithEvent("9", coinShopMenu(), 0);
    ASSERT_TRUE(waitForRequest("/shop/coins"));
    ASSERT_TRUE(driver().tap(*cell->numsArray()[c.tapped]).has_value());
    ASSERT_TRUE(waitForRequest(c.path));
    EXPECT_EQ(journal().withPath("operations", c.path).front().sign, SignCheck::Valid);
    EXPECT_EQ(events_->size(), 1u);
    // The HUD records the success message among its error texts too. The check is fatal because
    // back() is read next.
    ASSERT_FALSE(hud().errorTexts().empty());
    EXPECT_EQ(hud().errorTexts().back(), c.text);
    // The size check above is not fatal, so this guard keeps back() from being called on an empty
    // list.
    if (!events_->empty()) {
      // A successful claim raises event 1 with the bound menu id, which is how the cell asks its
      // owner to reload.
      EXPECT_EQ(events_->back(), (std::pair<long, std::string>{1, "9"}));
    }
  }
}

TEST_F(CoinShopCellTest, StepsThatAreNotClaimableSendNothing) {
  scenario()
      .on("operations", "POST", "/shop/coins")
      .replyJson(coinShopReply({{"coins", "1"}, {"gift", coinShopGifts({2, 0, 0, 0})}}));
  auto cell = makeCell();
  show(cell);
  cell->binDataWithEvent("9", coinShopMenu(), 0);
  ASSERT_TRUE(waitForRequest("/shop/coins"));
  // Covers a step already taken, a locked one and the locked luxury gift. The taps themselves have
  // to land, otherwise the silence checked below would mean nothing.
  for (size_t i : {0u, 1u, 3u}) ASSERT_TRUE(driver().tap(*cell->numsArray()[i]).has_value());
  settleReplies();
  EXPECT_TRUE(journal().withPath("operations", "/shop/signin").empty());
  EXPECT_TRUE(journal().withPath("operations", "/shop/loopgift").empty());
  EXPECT_TRUE(events_->empty());
}

// The scenario file answers the coin request differently each time, in a fixed order, so the turns
// below must match the order in the file.
TEST_F(CoinShopCellTest, ScenarioFileServesTheCoinRepliesInTurn) {
  auto loaded = scenario().loadFile(devserver::activityScenarioFile());
  ASSERT_TRUE(loaded.has_value()) << loaded.error().message;
  struct ScenarioTurn {
    std::string coinText;
    std::string lastStep;
  };
  const ScenarioTurn turns[] = {{"泽恩币:120", "豪华礼包"},
                                {"泽恩币:130", "豪华礼包"},
                                {"泽恩币:140", "豪华礼包"},
                                {"泽恩币:", "已领取"}};
  // One cell is bound again for every turn, which also shows that a new reply replaces the texts
  // of the previous one, even with an empty coin count.
  auto cell = makeCell();
  for (const ScenarioTurn& turn : turns) {
    // Without this the wait would already be satisfied by the previous turn's request.
    journal().clear();
    cell->binDataWithEvent("9", coinShopMenu(), 0);
    ASSERT_TRUE(waitForRequest("/shop/coins"));
    EXPECT_EQ(cell->coinLabel()->text(), turn.coinText);
    EXPECT_EQ(cell->numsArray()[3]->statusLabel()->text(), turn.lastStep);
  }
  // A refusal leaves the header as it was.
  journal().clear();
  cell->binDataWithEvent("9", coinShopMenu(), 0);
  ASSERT_TRUE(waitForRequest("/shop/coins"));
  EXPECT_EQ(cell->coinLabel()->text(), "泽恩币:");
}

TEST_F(CoinShopCellTest, SnapshotOfTheTrackAndHeader) {
  // The stand-in bundle takes its pictures from the built one.
  const std::filesystem::path pictures =
      platform::Bundle::mainBundle().bundlePath() / "ZRDAXSDK.bundle";
  std::error_code linked;
  std::filesystem::create_directory_symlink(
      std::filesystem::path(GAMEHOST_BUNDLE_DIR) / "ZRDAXSDK.bundle", pictures, linked);
  ASSERT_FALSE(linked) << linked.message();
  scenario()
      .on("operations", "POST", "/shop/coins")
      .replyJson(coinShopReply({{"coins", "120"}, {"gift", coinShopGifts({2, 2, 1, 0})}}));
  auto cell = makeCell();
  show(cell);
  cell->binDataWithEvent("9", coinShopMenu(), 0);
  ASSERT_TRUE(waitForRequest("/shop/coins"));
  const std::filesystem::path folder(COIN_SHOP_ARTIFACT_DIR);
  std::filesystem::create_directories(folder);
  platform::testing::writeCheckedPicture(driver(), folder / "coin-shop-landscape.png", *cell,
                                         {"泽恩币:120", "每日签到领泽恩币"});
  // The second picture is taken from the same cell after switching tabs, so it needs no further
  // reply from the server.
  ASSERT_TRUE(driver().tap(*cell->shopBtn()).has_value());
  platform::testing::writeCheckedPicture(driver(), folder / "coin-shop-landscape-shop-tab.png",
                                         *cell, {"泽恩商城", "豪华礼包"});
}

TEST_F(CoinShopCellTest, TabsSwapSizesAndTitles) {
  auto cell = makeCell();
  show(cell);
  struct TabCase {
    bool shop;
    platform::Rect recordFrame;
    platform::Rect shopFrame;
  };
  // The selected tab is 130 x 30 and the other 105 x 25, and their edges always meet: with the
  // shop selected the record tab ends at 130 + 105 = 235, where the shop tab starts; with the
  // record selected it ends at 130 + 130 = 260. Tapping the selected tab again must change
  // nothing.
  const TabCase cases[] = {
      {true, {{130, 182}, {105, 25}}, {{235, 180}, {130, 30}}},
      {true, {{130, 182}, {105, 25}}, {{235, 180}, {130, 30}}},  // re-tapped
      {false, {{130, 180}, {130, 30}}, {{260, 182}, {105, 25}}},
  };
  for (const TabCase& c : cases) {
    ASSERT_TRUE(driver().tap(c.shop ? *cell->shopBtn() : *cell->recordBtn()).has_value());
    EXPECT_EQ(cell->shopBtn()->isSelected(), c.shop);
    EXPECT_EQ(cell->recordBtn()->isSelected(), !c.shop);
    EXPECT_EQ(cell->recordBtn()->frame(), c.recordFrame);  // 667 x 375: one unit, one point
    EXPECT_EQ(cell->shopBtn()->frame(), c.shopFrame);
    EXPECT_EQ(cell->shopTitleBg()->frame().size.width, c.shop ? 72 : 55);
  }
}

TEST_F(CoinShopCellTest, RuleButtonShowsTheRules) {
  auto cell = makeCell();
  show(cell);
  ASSERT_TRUE(driver().tap(*cell->ruleBtn()).has_value());
  driver().settle();
  // The rules are searched for on the whole screen by their text, so the test does not depend on
  // which view shows them.
  EXPECT_NE(driver().find(platform::testing::ViewQuery::text(kCoinShopRulesText)), nullptr);
}

// Looks at direct subviews only; a tip nested deeper in the host would not be counted.
size_t coinShopTipCount(const platform::View& host) {
  size_t count = 0;
  for (const auto& view : host.subviews()) {
    if (dynamic_cast<const ZRFloatTipView*>(view.get()) != nullptr) ++count;
  }
  return count;
}

TEST_F(CoinShopCellTest, LockedStepShowsItsTipOnTheOpenGiftsWindowForThreeSeconds) {
  scenario()
      .on("operations", "POST", "/shop/coins")
      .replyJson(coinShopReply({{"coins", "1"}, {"gift", coinShopGifts({2, 1, 0, 0})}}));
  auto cell = makeCell();
  show(cell);
  cell->binDataWithEvent("9", coinShopMenu(), 0);
  ASSERT_TRUE(waitForRequest("/shop/coins"));

  // No gifts window open: no tip anywhere, nothing sent.
  ASSERT_TRUE(driver().tap(*cell->numsArray()[2]).has_value());
  EXPECT_EQ(coinShopTipCount(*window()), 0u);

  auto gifts = ZRJHPropsGiftsView::make();
  gifts->setFrame(window()->bounds());
  window()->insertSubview(gifts, 0);  // under the cell, which takes the taps
  ASSERT_TRUE(driver().tap(*cell->numsArray()[2]).has_value());
  EXPECT_EQ(coinShopTipCount(*gifts), 1u);
  // The timing tells the two tips apart. The first appears at 0 s and is replaced at 2 s; at 4 s a
  // tip is still there although the first one's three seconds are over, and at 5 s the second has
  // run out as well.
  advance(2s);
  // A second tap replaces the first tip.
  ASSERT_TRUE(driver().tap(*cell->numsArray()[0]).has_value());
  EXPECT_EQ(coinShopTipCount(*gifts), 1u);
  advance(2s);
  EXPECT_EQ(coinShopTipCount(*gifts), 1u);
  advance(1s);
  EXPECT_EQ(coinShopTipCount(*gifts), 0u);
  EXPECT_TRUE(journal().withPath("operations", "/shop/signin").empty());
}

// Checks that a late reply does no harm once its cell is gone. The gate holds the reply back on
// the server, which fixes the order of events without relying on timing.
TEST_F(CoinShopCellTest, CellDroppedWithTheCoinRequestInFlight) {
  auto gate = std::make_shared<devserver::ReplyGate>();
  scenario()
      .on("operations", "POST", "/shop/coins")
      .reply(devserver::Reply::json(coinShopReply({{"coins", "9"}})).heldBy(gate));
  {
    // The cell is never shown, so this scope holds the test's only reference to it and lets go of
    // it at the closing brace while the request is still under way.
    auto cell = makeCell();
    cell->binDataWithEvent("9", coinShopMenu(), 0);
  }
  // The reply leaves once the cell is gone and its request has arrived.
  ASSERT_TRUE(platform::mainQueue()->runUntil([&] { return gate->holding() == 1; }, 10s));
  gate->open();
  // Runs whatever the late reply queues. There is no result to compare: the test passes if this
  // ends without a crash and the queue goes quiet within 10 seconds.
  ASSERT_TRUE(platform::mainQueue()->runUntilQuiet(10s));
  driver().settle();
  SUCCEED();
}

}  // namespace
}  // namespace gamesdk::activity_testing
