// The lucky cards cell against the stand-in operations server: its start
// state, the set chosen from the streaks, the bar, the grand prize and the
// rewards, card taps, start and buy strip, the buy indexes, and the game's
// and the token pop-up's reports turned into reloads.
#include <gtest/gtest.h>

#include <string>
#include <variant>
#include <vector>

#include "gamesdk/service/api/ActivityRecord.h"
#include "gamesdk/windows/shared/ZRJHPropsButton.h"
#include "gamesdk/windows/shared/ZRJHVoucherRuleView.h"
#include "platform/ui/Animation.h"
#include "platform/ui/Button.h"
#include "platform/ui/DesignScale.h"
#include "platform/ui/Image.h"
#include "platform/ui/ImageView.h"
#include "platform/ui/Label.h"
#include "platform/ui/TableView.h"
#include "tests/gamesdk/activities/lottery/LuckyCardTest.h"

namespace gamesdk::lucky_testing {

// The name doubles as mid, so items with different names also differ in mid. Fields not set here
// keep their defaults.
LFItems luckyItem(const std::string& name, std::int64_t amount) {
  LFItems item;
  item.name = name;
  item.amount = amount;
  item.mid = name;
  return item;
}

// Both packages carry the platinum title and exist even when coin and config are left out. No
// supreme package is ever added, and BuyIndexesOrderEveryMatchingPackage relies on that for an
// index that matches nothing.
ZRMenuData luckyMenu(std::int64_t bjCoin, std::int64_t zzCoin, std::int64_t bjStreak,
                     std::int64_t zzStreak, size_t bjItems, size_t zzItems,
                     bool withCoinAndConfig) {
  ZRJHLuckFlopModel record;
  record.menu_id = "19";
  record.title = "幸运翻牌";
  // The info must be set before the reference below is taken, because dereferencing an empty value
  // would be undefined.
  record.menu_info = LFMenu_Info{};
  auto& info = *record.menu_info;
  const std::pair<const char*, const char*> packages[] = {{"101", "1"}, {"102", "10"}};
  for (const auto& package : packages) {
    LFList entry;
    entry.ID = package.first;
    entry.money = package.second;
    entry.title = "白金令牌";
    info.list.push_back(entry);
  }
  if (withCoinAndConfig) {
    info.coin = LFCoin{bjCoin, zzCoin};
    LFConfig config;
    config.rules = "规则";
    config.bj_progress_bar = bjStreak;
    config.zz_progress_bar = zzStreak;
    // Names count from 1, so bjItems 5 gives 白金1 to 白金5. Tests can then tell which items the cell
    // picked and in what order.
    for (size_t i = 0; i < bjItems; ++i)
      config.bj_items.push_back(luckyItem("白金" + std::to_string(i + 1)));
    for (size_t i = 0; i < zzItems; ++i)
      config.zz_items.push_back(luckyItem("至尊" + std::to_string(i + 1)));
    // The cast assigns only the RewardItem part of the current prize; members that the prize type
    // adds to it keep their defaults.
    static_cast<RewardItem&>(config.bj_items_curr) = luckyItem("白金大奖");
    static_cast<RewardItem&>(config.zz_items_curr) = luckyItem("至尊大奖");
    config.online_time_rules.push_back(LFTime_rules{30, 1, 1});
    info.config = config;
  }
  // The map stores a copy of the record. Since info refers into the local record, every field has
  // to be filled in before the emplace; a later change would not reach the map.
  auto map = std::make_shared<ActivityMenuMap>();
  map->emplace("19", record);
  return map;
}

// Dropping the first 3 bytes leaves the plain text: the picture followed by " X0" is 6 bytes and
// gives " X0". Text shorter than 3 bytes comes back whole, since substr would throw if it started
// past the end.
std::string luckyBalancePart(const platform::Label& label) {
  const auto text = label.attributedText();
  const std::string& all = text.string();
  // The token picture is one object-replacement character (3 bytes).
  return all.size() >= 3 ? all.substr(3) : all;
}

namespace {

// The fill is a ratio of two widths, so it does not depend on the screen's design scale. A streak
// of 2 out of 3 steps reads as 2/3.
double luckyBarFill(const ZRJHLuckyCardCell& cell) {
  return cell.progressImg()->frame().width() / cell.progressBg()->frame().width();
}

// Looks only at the direct subviews of giftItemBg and skips those of other classes. The result
// keeps subview order, which the reward test compares with names and positions.
std::vector<std::shared_ptr<ZRJHPropsButton>> luckyRewards(const ZRJHLuckyCardCell& cell) {
  std::vector<std::shared_ptr<ZRJHPropsButton>> out;
  for (const auto& view : cell.giftItemBg()->subviews())
    if (auto button = std::dynamic_pointer_cast<ZRJHPropsButton>(view)) out.push_back(button);
  return out;
}

// A button without an image gives an empty name, so a missing frame shows up as a failed
// comparison and not as a dereferenced null.
std::string luckyFrameName(const ZRJHPropsButton& button) {
  const auto image = button.iconBg()->image();
  return image ? image->name() : std::string();
}

// No menu is bound here. An unbound balance reads " X0" while a bound zero reads " x 0", and the
// bar starts full while a bound zero streak empties it, so the two states can be told apart.
TEST_F(LuckyCardTest, AFreshCellShowsNoTokensAFullBarAndBouncingPointers) {
  auto cell = landscapeCell();
  EXPECT_EQ(luckyBalancePart(*cell->baijinLabel()), " X0");
  EXPECT_EQ(luckyBalancePart(*cell->zhizunLabel()), " X0");
  // The picture is the first character of the label, so its attachment is found at index 0.
  const auto token = cell->baijinLabel()->attributedText().attributesAt(0).attachment;
  ASSERT_TRUE(token.has_value());
  // The picture's width is in design units scaled to the screen, 12 here and 16 once a menu is
  // bound. The font size below is compared with a plain, unscaled 12.
  EXPECT_NEAR(token->bounds.width(),
              platform::designScale(platform::DesignOrientation::Landscape, 12), 0.01);
  EXPECT_NEAR(cell->baijinLabel()->font().pointSize(), 12, 0.01);
  EXPECT_DOUBLE_EQ(luckyBarFill(*cell), 1.0);
  EXPECT_TRUE(cell->baijinButton()->isSelected());
  EXPECT_EQ(cell->isChoosebj(), 1);
  EXPECT_TRUE(cell->zhizunChooseImage()->isHidden());
  EXPECT_TRUE(cell->zhizunpointImage()->isHidden());
  EXPECT_TRUE(luckyRewards(*cell).empty());
  // Both pointers carry the animation, the hidden supreme one included.
  for (const auto* pointer : {cell->baijinpointImage().get(), cell->zhizunpointImage().get()}) {
    EXPECT_EQ(pointer->animationKeys(), std::vector<std::string>{"positionAnimation"});
    const auto hop = std::dynamic_pointer_cast<const platform::BasicAnimation>(
        pointer->animationForKey("positionAnimation"));
    ASSERT_TRUE(hop);
    EXPECT_DOUBLE_EQ(hop->duration, 0.3);
    EXPECT_FALSE(hop->autoreverses);
  }
  // The cell's views are on the cell itself, not its content view.
  EXPECT_EQ(cell->baijinButton()->superview(), cell.get());
}

// Each loadMenu takes the next scenario reply, so the rows must stay in the order of the replies.
// One cell serves all rows on purpose: the last row can only show that the platinum set stays
// because the row before it chose that set.
TEST_F(LuckyCardTest, StreaksChooseTheSetBarAndGrandPrize) {
  auto cell = landscapeCell();
  const struct {
    const char* balances;
    bool supreme;
    double fill;
    const char* prize;
  } rows[] = {
      {" x 0 x 2", true, 2.0 / 3, "至尊大奖"},
      {" x 1 x 0", false, 1.0 / 3, "白金大奖"},
      // Both streaks 0: the platinum set chosen before stays, bar empty.
      {" x 0 x 0", false, 0, "白金大奖"},
  };
  for (const auto& row : rows) {
    SCOPED_TRACE(row.balances);
    cell->binDataWithEvent("19", loadMenu("19"), 0);
    driver().settle();
    // The two balances are joined before comparing: " x 0" and " x 2" give " x 0 x 2".
    EXPECT_EQ(luckyBalancePart(*cell->baijinLabel()) + luckyBalancePart(*cell->zhizunLabel()),
              row.balances);
    // The selected card, the choose flag, the chosen picture and the pointer describe the same
    // choice and have to switch together.
    EXPECT_EQ(cell->zhizunButton()->isSelected(), row.supreme);
    EXPECT_EQ(cell->isChoosezz(), row.supreme ? 1 : 0);
    EXPECT_EQ(cell->baijinChooseImage()->isHidden(), row.supreme);
    EXPECT_EQ(cell->zhizunpointImage()->isHidden(), !row.supreme);
    // The bar has three steps: a streak of 2 fills 2/3, a streak of 1 fills 1/3 and no streak
    // leaves it empty.
    EXPECT_NEAR(luckyBarFill(*cell), row.fill, 1e-9);
    EXPECT_EQ(cell->fixBtn()->model().name(), row.prize);
    EXPECT_EQ(luckyFrameName(*cell->fixBtn()), row.supreme
                                                   ? "ZRDAXSDK.bundle/gifts/card_frame_zhizun"
                                                   : "ZRDAXSDK.bundle/gifts/card_frame_baiijin");
    const auto token = cell->zhizunLabel()->attributedText().attributesAt(0).attachment;
    ASSERT_TRUE(token.has_value());
    EXPECT_NEAR(token->bounds.y(),
                platform::designScale(platform::DesignOrientation::Landscape, -3), 0.01);
    EXPECT_NEAR(token->bounds.width(),
                platform::designScale(platform::DesignOrientation::Landscape, 16), 0.01);
    // Each bind gives each pointer one bounce again.
    EXPECT_EQ(cell->zhizunpointImage()->animationKeys().size(), 1u);
  }
  EXPECT_TRUE(cell->titleLeftLine()->isHidden());
  EXPECT_TRUE(cell->titleBottomLine()->isHidden());
}

// Five platinum items are cut to two, and the supreme items follow them. The frame goes by
// position and not by set: with one platinum and two supreme items, 至尊1 stands at index 1 and
// still gets the platinum frame, while 至尊2 at index 2 gets the supreme one.
TEST_F(LuckyCardTest, RewardsTakeTwoOfEachSetFramedByPosition) {
  auto cell = landscapeCell();
  const struct {
    size_t bj;
    size_t zz;
    std::vector<std::string> names;
  } rows[] = {
      {5, 1, {"白金1", "白金2", "至尊1"}},
      {1, 2, {"白金1", "至尊1", "至尊2"}},
      {0, 0, {}},
  };
  // The same cell is bound again for each row, so the final row without items also shows that the
  // earlier buttons are removed.
  for (const auto& row : rows) {
    SCOPED_TRACE(row.bj);
    cell->binDataWithEvent("19", luckyMenu(1, 1, 0, 0, row.bj, row.zz), 0);
    const auto rewards = luckyRewards(*cell);
    // Stops here on a count mismatch, because the loop below indexes row.names by the reward's
    // position.
    ASSERT_EQ(rewards.size(), row.names.size());
    for (size_t i = 0; i < rewards.size(); ++i) {
      EXPECT_EQ(rewards[i]->model().name(), row.names[i]);
      EXPECT_EQ(luckyFrameName(*rewards[i]), i < 2 ? "ZRDAXSDK.bundle/gifts/card_frame_baiijin"
                                                   : "ZRDAXSDK.bundle/gifts/card_frame_zhizun");
      EXPECT_FALSE(rewards[i]->isUserInteractionEnabled());
      EXPECT_TRUE(rewards[i]->name()->isHidden());
      // Rewards stand 50 design units apart from 30: x is 30, 80 and 130 before scaling.
      EXPECT_NEAR(rewards[i]->frame().x(),
                  platform::designScale(platform::DesignOrientation::Landscape, 30 + 50 * i), 0.01);
    }
  }
}

TEST_F(LuckyCardTest, AbsentRecordCoinOrConfigBindsZerosAndKeepsTheSet) {
  auto cell = landscapeCell();
  // A supreme streak moves the cell off its initial platinum set. Otherwise "keeps the set" could
  // not be told from a fall back to the start state.
  cell->binDataWithEvent("19", luckyMenu(0, 0, 0, 2), 0);
  ASSERT_TRUE(cell->zhizunButton()->isSelected());
  // The three ways a record can be lacking: present but without coin and config, absent from the
  // map, and no map at all.
  const ZRMenuData maps[] = {luckyMenu(0, 0, 0, 0, 0, 0, false),
                             std::make_shared<ActivityMenuMap>(), nullptr};
  for (const auto& map : maps) {
    cell->binDataWithEvent("19", map, 0);
    EXPECT_EQ(luckyBalancePart(*cell->baijinLabel()), " x 0");
    EXPECT_EQ(luckyBalancePart(*cell->zhizunLabel()), " x 0");
    EXPECT_TRUE(cell->zhizunButton()->isSelected());
    EXPECT_DOUBLE_EQ(luckyBarFill(*cell), 0);
    EXPECT_TRUE(luckyRewards(*cell).empty());
    EXPECT_EQ(cell->fixBtn()->model().name(), "");
  }
  // Another menu's bind changes nothing.
  cell->binDataWithEvent("18", luckyMenu(3, 3, 1, 0), 0);
  // The map bound as menu "18" holds a platinum streak of 1, which would have chosen the platinum
  // set had the cell taken it.
  EXPECT_TRUE(cell->zhizunButton()->isSelected());
}

TEST_F(LuckyCardTest, CardTapsFollowTheFirstRuleThatApplies) {
  auto cell = landscapeCell();
  // A supreme streak running: the platinum card does nothing, the chosen
  // supreme card starts the game.
  cell->binDataWithEvent("19", luckyMenu(5, 0, 0, 1), 0);
  ASSERT_TRUE(driver().tap(*cell->baijinButton()).has_value());
  EXPECT_TRUE(cell->zhizunButton()->isSelected());
  EXPECT_FALSE(game());
  // The supreme balance is 0 here, so it is the running streak that lets the game start without a
  // token.
  ASSERT_TRUE(driver().tap(*cell->zhizunButton()).has_value());
  auto started = game();
  ASSERT_TRUE(started);
  EXPECT_EQ(started->cardtype(), ZRJHThumbCardView::kSupremeType);
  // The first game has to be gone before the second half, which checks that game() finds nothing
  // after the first tap.
  started->dissmiss();
  driver().settle();

  // No streaks: a tap on the other card chooses it, a second tap starts.
  cell->binDataWithEvent("19", luckyMenu(2, 0, 0, 0), 0);
  // Chooses the supreme set directly. With both streaks at 0 a bind leaves the set alone, so the
  // platinum card is now the other card.
  cell->setSelectButtons(*cell->zhizunButton());
  ASSERT_TRUE(driver().tap(*cell->baijinButton()).has_value());
  EXPECT_TRUE(cell->baijinButton()->isSelected());
  EXPECT_FALSE(game());
  ASSERT_TRUE(driver().tap(*cell->baijinButton()).has_value());
  ASSERT_TRUE(game());
  EXPECT_EQ(game()->cardtype(), ZRJHThumbCardView::kPlatinumType);
}

// A token or a running streak is enough to start the game; with neither, the purchase pop-up opens
// instead. The checks also make sure that only one of the two appears.
TEST_F(LuckyCardTest, StartOpensTheGameOrThePurchasePopup) {
  const struct {
    const char* name;
    std::int64_t bjCoin;
    std::int64_t bjStreak;
    bool game;
  } rows[] = {
      {"no token, no streak", 0, 0, false},
      {"no token, a streak", 0, 1, true},
      {"a token", 1, 0, true},
  };
  for (const auto& row : rows) {
    SCOPED_TRACE(row.name);
    auto cell = landscapeCell();
    cell->binDataWithEvent("19", luckyMenu(row.bjCoin, 0, row.bjStreak, 0), 0);
    // Each row makes a new cell, which begins on the platinum set, so only the platinum balance
    // and streak matter below.
    ASSERT_TRUE(cell->baijinButton()->isSelected());
    ASSERT_TRUE(driver().tap(*cell->startBtn()).has_value());
    EXPECT_EQ(game() != nullptr, row.game);
    EXPECT_EQ(tokenPopup() != nullptr, !row.game);
    // game() and tokenPopup() search the whole window, so a view left open would be found again by
    // the next row.
    if (auto shown = game()) shown->dissmiss();
    if (auto shown = tokenPopup()) shown->dissmiss();
    driver().settle();
  }
}

TEST_F(LuckyCardTest, TheBuyStripAlwaysOpensThePurchasePopup) {
  auto cell = landscapeCell();
  // Tokens and a streak are both present, enough for the start button to open the game, yet the
  // strip must still open the purchase pop-up.
  cell->binDataWithEvent("19", luckyMenu(9, 9, 2, 0), 0);
  ASSERT_TRUE(driver().tap(*cell->buyButton()).has_value());
  auto popup = tokenPopup();
  ASSERT_TRUE(popup);
  EXPECT_EQ(popup->listArray().size(), 1u);
  EXPECT_FALSE(game());
}

// Every package that matches a buy index is ordered, in list order: there
// is no stop after the first (the stand-in's list holds two packages of ten
// platinum tokens, 102 and 105). Each is an order the player still confirms.
TEST_F(LuckyCardTest, BuyIndexesOrderEveryMatchingPackage) {
  auto cell = landscapeCell();
  cell->binDataWithEvent("19", loadMenu("19"), 0);
  ASSERT_TRUE(driver().tap(*cell->buyButton()).has_value());
  auto popup = tokenPopup();
  ASSERT_TRUE(popup);
  std::vector<SubviewBuyOrder> orders;
  // The block collects orders by reference, so the list must outlive every tap that can send one.
  // It replaces the cell's handler after the pop-up is open, so the pop-up's taps have to reach
  // the host through the cell.
  cell->setEventHandlerBlock([&orders](long type, const SubviewEventData& data) {
    // get_if gives null for any other payload, so a wrong one leaves an order missing from the
    // comparison and does not throw.
    const auto* dict = std::get_if<SubviewBuyOrder>(&data);
    EXPECT_EQ(type, SubviewEventBuy);
    if (dict) orders.push_back(*dict);
  });
  const struct {
    const platform::Button* button;
    std::vector<std::string> ids;
  } rows[] = {{popup->baijin_one().get(), {"101"}},
              {popup->baijin_ten().get(), {"102", "105"}},
              {popup->zhizun_one().get(), {"103"}},
              {popup->zhizun_ten().get(), {"104"}}};
  // All four buttons are tapped on the same pop-up, so an order must not close it. Orders are
  // cleared first so that each row sees only its own.
  for (const auto& row : rows) {
    SCOPED_TRACE(row.ids.front());
    orders.clear();
    ASSERT_TRUE(driver().tap(*row.button).has_value());
    std::vector<std::string> ids;
    for (const auto& order : orders) ids.push_back(order.at("good_id"));
    EXPECT_EQ(ids, row.ids);
  }
  // The package fields go into the buy dictionary.
  orders.clear();
  ASSERT_TRUE(driver().tap(*popup->baijin_ten()).has_value());
  ASSERT_EQ(orders.size(), 2u);
  // The package ID is sent twice, as good_id and as remarks.
  EXPECT_EQ(orders[0],
            (SubviewBuyOrder{
                {"good_id", "102"}, {"remarks", "102"}, {"money", "10"}, {"title", "白金令牌"}}));
  // An index without a package sends nothing.
  orders.clear();
  // This menu holds only the platinum packages 101 and 102, so neither index 3 nor index 7 finds a
  // match.
  cell->binDataWithEvent("19", luckyMenu(0, 0, 0, 0), 0);
  cell->buyIndex(3);
  cell->buyIndex(7);
  EXPECT_TRUE(orders.empty());
}

TEST_F(LuckyCardTest, EveryGuessReplyReloadsTheMenu) {
  auto cell = landscapeCell();
  cell->binDataWithEvent("19", luckyMenu(3, 0, 0, 0), 0);
  ASSERT_TRUE(driver().tap(*cell->startBtn()).has_value());
  auto started = game();
  ASSERT_TRUE(started);
  // Lets 4 seconds of test time pass before the card is tapped, the same wait as in the window
  // test.
  advance(4s);
  ASSERT_TRUE(driver().tap(*started->cardLeft()).has_value());
  ASSERT_TRUE(waitForRequest("/getprop/luckflop"));
  // The request is seen first and the reload comes later, so both need their own wait.
  ASSERT_TRUE(waitForEvents(1));
  EXPECT_EQ(events()[0], (LuckyEvent{SubviewEventReload, "19"}));
  const auto sent = journal().withPath("operations", "/getprop/luckflop");
  // One tap must send exactly one guess; the size check also guards the index below.
  ASSERT_EQ(sent.size(), 1u);
  EXPECT_EQ(sent[0].formField("remarks"), "1");
  EXPECT_EQ(sent[0].formField("menu_id"), "19");
}

TEST_F(LuckyCardTest, RulesButtonShowsTheConfiguredRules) {
  auto cell = landscapeCell();
  cell->binDataWithEvent("19", loadMenu("19"), 0);
  ASSERT_TRUE(driver().tap(*cell->ruleBtn()).has_value());
  // The search covers every depth of the window, so the view is found wherever it is attached, and
  // a second one would fail the count.
  auto rules = luckyViews<ZRJHVoucherRuleView>(*window());
  ASSERT_EQ(rules.size(), 1u);
}

class PortraitLuckyCardTest : public LuckyCardTest {
 protected:
  // The screen is 414 points wide and the portrait design 375, so the scale differs from 1 and a
  // position left unscaled would fail.
  PortraitLuckyCardTest() : LuckyCardTest(platform::testing::ScreenSetup::portrait({414, 896})) {}
};

TEST_F(PortraitLuckyCardTest, PortraitTakesTheTitleAndHidesTheDayGift) {
  auto cell =
      makeCell<ZRJHPorLuckyCardCell>("ZRJHPorLuckyCardCell", platform::DesignOrientation::Portrait);
  cell->binDataWithEvent("19", luckyMenu(1, 0, 1, 0), 0);
  EXPECT_EQ(cell->titleLabel()->text(), "幸运翻牌");
  EXPECT_TRUE(cell->dayGiftImage()->isHidden());
  EXPECT_FALSE(cell->luckyImageView());
  // k is 1.104, so x 50 becomes 55.2 and y 392 becomes about 432.8.
  const double k = 414.0 / 375.0;
  EXPECT_NEAR(cell->baijinButton()->frame().x(), 50 * k, 0.01);
  EXPECT_NEAR(cell->startBtn()->frame().y(), 392 * k, 0.01);
  // The grand prize begins exactly where the bar's track ends.
  EXPECT_NEAR(cell->fixBtn()->frame().x(), cell->progressBg()->frame().maxX(), 0.01);
  // The track is 265 design units wide, and a streak of 1 fills a third of it: about 97.5 points.
  EXPECT_NEAR(cell->progressImg()->frame().width(), 265 * k / 3, 0.01);
}

}  // namespace
}  // namespace gamesdk::lucky_testing
