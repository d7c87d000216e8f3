// The token purchase pop-up: its rule rows by is_get, claims against the
// stand-in server (success, refusal), the buy buttons' indexes, an empty
// rule list and the portrait box.
#include <gtest/gtest.h>

#include "gamesdk/service/api/ActivityRecord.h"
#include "platform/render/Renderer.h"
#include "platform/testing/ScreenExpectations.h"
#include "platform/ui/Button.h"
#include "platform/ui/DesignScale.h"
#include "platform/ui/ImageView.h"
#include "platform/ui/Label.h"
#include "platform/ui/TableView.h"
#include "tests/gamesdk/activities/lottery/LuckyCardTest.h"

namespace gamesdk::lucky_testing {
namespace {

// One rule for each state a row can be in. The first number is the minutes online, the second the
// tokens earned, the third is_get: 1 can be claimed, 2 has been claimed, 0 is not reached yet.
// RowsFollowTheirRule expects its rows in this order.
std::vector<LFTime_rules> luckyThreeRules() {
  return {LFTime_rules{30, 1, 1}, LFTime_rules{60, 2, 2}, LFTime_rules{90, 3, 0}};
}

// Reads the attributed title of the normal state. A button without one gives an empty string, so a
// comparison fails with a readable message instead of a null access.
std::string luckyRowTitle(const ZRJHLuckFlopSubViewCell& row) {
  const auto title = row.getBtn()->attributedTitleForState(platform::ControlState::Normal);
  return title ? title->string() : std::string();
}

class LuckyTokenPopupTest : public LuckyCardTest {
 protected:
  using LuckyCardTest::LuckyCardTest;

  // Everything is handed over before show(), and settle() runs before the return, so callers can
  // ask the table for its rows at once. The two blocks capture the fixture, so they must not run
  // after the test has ended.
  std::shared_ptr<ZRJHBuyLuckFlopView> showPopup(std::vector<LFTime_rules> rules) {
    auto popup = ZRJHBuyLuckFlopView::create();
    popup->setBuyBlock([this](std::int64_t index) { bought_.push_back(index); });
    popup->setRuleArray(std::move(rules));
    popup->setGetBlock([this] { ++got_; });
    popup->setUserInfo(std::make_shared<ZRJSuperRoleModel>(activity_testing::testRole()));
    popup->setViewModel(std::make_shared<ZRJHPropsGiftsViewModel>());
    popup->show();
    driver().settle();
    return popup;
  }
  // Null when the table gives no cell for the index or one of another class. Fetch the row anew
  // after a reload instead of keeping the old pointer, as the table may bind another cell.
  std::shared_ptr<ZRJHLuckFlopSubViewCell> row(ZRJHBuyLuckFlopView& popup, long index) {
    return std::dynamic_pointer_cast<ZRJHLuckFlopSubViewCell>(
        popup.tableView()->cellForRowAtIndexPath(platform::IndexPath::forRow(index, 0)));
  }

  // Indexes handed to the buy block, in the order of the taps, and the number of runs of the get
  // block. A test that opens several pop-ups has to clear them itself.
  std::vector<std::int64_t> bought_;
  int got_ = 0;
};

TEST_F(LuckyTokenPopupTest, RowsFollowTheirRule) {
  auto popup = showPopup(luckyThreeRules());
  ASSERT_EQ(popup->tableView()->numberOfRowsInSection(0), 3);
  // The expected rows for is_get 1, 2 and 0. The claimable title has a space between its two
  // characters, which the comparison needs exactly.
  const struct {
    const char* text;
    const char* title;
    bool tappable;
  } rows[] = {{"在线30分钟，可获得1个白金令牌。", "领 取", true},
              {"在线60分钟，可获得2个白金令牌。", "已领取", false},
              {"在线90分钟，可获得3个白金令牌。", "未达成", false}};
  for (long i = 0; i < 3; ++i) {
    SCOPED_TRACE(i);
    auto shown = row(*popup, i);
    ASSERT_TRUE(shown);
    EXPECT_EQ(shown->contentLabel()->text(), rows[i].text);
    EXPECT_EQ(luckyRowTitle(*shown), rows[i].title);
    EXPECT_EQ(shown->getBtn()->isUserInteractionEnabled(), rows[i].tappable);
  }
  // Only the claimable row reacts to a tap.
  ASSERT_TRUE(driver().tap(*row(*popup, 1)->getBtn()).has_value());
  // The tap has to be delivered even though the button takes no touches; whether the row reacted
  // shows only in the journal below.
  ASSERT_TRUE(driver().tap(*row(*popup, 2)->getBtn()).has_value());
  // A request that was wrongly sent needs time to arrive; without this wait the empty journal
  // would prove nothing.
  settleReplies();
  EXPECT_TRUE(journal().withPath("operations", "/luckflop/get").empty());
}

TEST_F(LuckyTokenPopupTest, AClaimTurnsItsRowAndRunsTheGetBlockOnce) {
  auto popup = showPopup(luckyThreeRules());
  ASSERT_TRUE(driver().tap(*row(*popup, 0)->getBtn()).has_value());
  ASSERT_TRUE(waitForRequest("/luckflop/get"));
  // The journal has the request before the reply is handled here, so the main queue has to run on
  // until the get block is called. A timeout is caught by the count of got_ below.
  platform::mainQueue()->runUntil([&] { return got_ > 0; }, 10s);
  const auto sent = journal().withPath("operations", "/luckflop/get");
  ASSERT_EQ(sent.size(), 1u);
  EXPECT_EQ(sent[0].sign, devserver::SignCheck::Valid) << sent[0].signNote;
  EXPECT_EQ(sent[0].formField("menu_id"), "19");
  // good_id carries the first number of the tapped rule, the 30 minutes, and not the row's index,
  // which would be 0.
  EXPECT_EQ(sent[0].formField("good_id"), "30");
  EXPECT_EQ(sent[0].formField("remarks"), "1");
  EXPECT_EQ(got_, 1);
  // The reply changes the visible row in place: its title becomes that of a claimed row and its
  // button stops taking touches, with no reload in between. The unreached third row must not
  // change with it.
  EXPECT_EQ(luckyRowTitle(*row(*popup, 0)), "已领取");
  EXPECT_FALSE(row(*popup, 0)->getBtn()->isUserInteractionEnabled());
  EXPECT_EQ(luckyRowTitle(*row(*popup, 2)), "未达成");
  // Still open; bound again, the row shows its unchanged record.
  EXPECT_TRUE(popup->superview() != nullptr);
  popup->tableView()->reloadData();
  driver().settle();
  EXPECT_EQ(luckyRowTitle(*row(*popup, 0)), "领 取");
}

TEST_F(LuckyTokenPopupTest, ARefusedClaimLeavesTheRow) {
  // Scripted before the pop-up opens so that it is in force for the tap. The refusal is in the
  // body's code, "500", and the form condition limits the rule to claims with menu_id 19.
  scenario()
      .on("operations", "POST", "/luckflop/get")
      .whenForm("menu_id", "19")
      .replyJson(platform::Json{{"code", "500"}, {"msg", "领取失败"}});
  auto popup = showPopup(luckyThreeRules());
  ASSERT_TRUE(driver().tap(*row(*popup, 0)->getBtn()).has_value());
  ASSERT_TRUE(waitForRequest("/luckflop/get"));
  // The refusal has to be handled before the checks below, since they expect the same state as
  // before the tap and would otherwise pass too early.
  settleReplies();
  EXPECT_EQ(got_, 0);
  EXPECT_EQ(luckyRowTitle(*row(*popup, 0)), "领 取");
  // The button still takes touches, so the player can try the claim again.
  EXPECT_TRUE(row(*popup, 0)->getBtn()->isUserInteractionEnabled());
}

TEST_F(LuckyTokenPopupTest, BuyButtonsReportTheirIndexAndThePopupStays) {
  // The second pass has no rules at all: the table is empty, yet the four buy buttons and the
  // close button have to work just the same.
  for (const bool empty : {false, true}) {
    SCOPED_TRACE(empty);
    bought_.clear();
    auto popup = showPopup(empty ? std::vector<LFTime_rules>{} : luckyThreeRules());
    EXPECT_EQ(popup->tableView()->numberOfRowsInSection(0), empty ? 0 : 3);
    // The order of this list sets the expected indexes 0 to 3. Each button is tapped twice, which
    // also shows that the first tap neither closes the pop-up nor disables the button.
    for (const auto* button : {popup->baijin_one().get(), popup->baijin_ten().get(),
                               popup->zhizun_one().get(), popup->zhizun_ten().get()}) {
      ASSERT_TRUE(driver().tap(*button).has_value());
      ASSERT_TRUE(driver().tap(*button).has_value());
    }
    EXPECT_EQ(bought_, (std::vector<std::int64_t>{0, 0, 1, 1, 2, 2, 3, 3}));
    EXPECT_TRUE(popup->superview() != nullptr);
    // A sender that is none of the four is ignored.
    popup->buyButtonClick(*popup->closeBtn());
    // Still the eight entries of four buttons tapped twice; the close button passed as sender
    // added none.
    EXPECT_EQ(bought_.size(), 8u);
    // Closing has to take away both the box and its cover. It also leaves the window free for the
    // next pass of the loop.
    ASSERT_TRUE(driver().tap(*popup->closeBtn()).has_value());
    driver().settle();
    EXPECT_TRUE(popup->superview() == nullptr);
    EXPECT_TRUE(popup->coverView()->superview() == nullptr);
  }
}

TEST_F(LuckyTokenPopupTest, LandscapeBox) {
  auto popup = showPopup(luckyThreeRules());
  // The expected sizes are design sizes times this factor, so they hold for whatever landscape
  // screen the base fixture sets.
  const double k = platform::designScale(platform::DesignOrientation::Landscape, 1);
  EXPECT_NEAR(popup->frame().width(), 380 * k, 0.01);
  EXPECT_NEAR(popup->backBg()->frame().x(), 0, 0.01);
  // The height is asked of the table's delegate, the source of the row height, so the check does
  // not depend on a cell being laid out.
  EXPECT_NEAR(popup->tableView()->delegate()->heightForRowAtIndexPath(
                  *popup->tableView(), platform::IndexPath::forRow(0, 0)),
              50 * k, 0.01);
  EXPECT_NEAR(row(*popup, 0)->contentLabel()->font().pointSize(), 12 * k, 0.01);
}

// The box lies on screen and the buy buttons clear of its bottom border.
TEST_F(LuckyTokenPopupTest, BoxAndButtonsSitWhereThePlayerSeesThemWhole) {
  // The returned pointer is dropped here, so the shown pop-up has to stay alive without the test
  // holding it.
  showPopup(luckyThreeRules());
  EXPECT_TRUE(platform::testing::isLaidOutSoundly(
      platform::renderScreen({.scale = 2}), {platform::testing::LayoutFinding::Kind::OffScreen,
                                             platform::testing::LayoutFinding::Kind::Clipped}));
}

// Runs only the tests declared with this fixture's name: deriving from LuckyTokenPopupTest shares
// the helpers but does not repeat its tests in portrait.
class PortraitLuckyTokenPopupTest : public LuckyTokenPopupTest {
 protected:
  PortraitLuckyTokenPopupTest()
      : LuckyTokenPopupTest(platform::testing::ScreenSetup::portrait({414, 896})) {}
};

TEST_F(PortraitLuckyTokenPopupTest, BoxAndButtonsSitWhereThePlayerSeesThemWhole) {
  showPopup(luckyThreeRules());
  EXPECT_TRUE(platform::testing::isLaidOutSoundly(
      platform::renderScreen({.scale = 2}), {platform::testing::LayoutFinding::Kind::OffScreen,
                                             platform::testing::LayoutFinding::Kind::Clipped}));
}

TEST_F(PortraitLuckyTokenPopupTest, PortraitBox) {
  auto popup = showPopup(luckyThreeRules());
  // Portrait sizes scale with the screen's width over a 375 point design: 414 / 375 = 1.104. The
  // box's 375 * 1.104 is then 414, the full width, while a row is 44 * 1.104 = 48.576 high instead
  // of the 50 design points of landscape.
  const double k = 414.0 / 375.0;
  EXPECT_NEAR(popup->frame().width(), 375 * k, 0.01);
  EXPECT_NEAR(popup->backBg()->frame().x(), 7 * k, 0.01);
  EXPECT_NEAR(popup->baijin_one()->frame().x(), 70 * k, 0.01);
  EXPECT_NEAR(popup->tableView()->delegate()->heightForRowAtIndexPath(
                  *popup->tableView(), platform::IndexPath::forRow(0, 0)),
              44 * k, 0.01);
  // The row's text scales like every other size of the pop-up.
  EXPECT_NEAR(row(*popup, 0)->contentLabel()->font().pointSize(), 12 * k, 0.01);
}

}  // namespace
}  // namespace gamesdk::lucky_testing
