// Cumulative recharge in both orientations against the stand-in operations
// server: tabs, amount and countdown texts and keys, tier rows and claims,
// the portrait tab column and right row.
#include "gamesdk/activities/welfare/WelfareCells.h"
#include "gamesdk/activities/welfare/ZRPorTotalChargeRightCell.h"
#include "gamesdk/activities/welfare/ZRTCChildCell.h"
#include "gamesdk/activities/welfare/ZRTotalChargeCell.h"
#include "gamesdk/service/api/ActivityRecord.h"
#include "gamesdk/service/countdown/ZRJHCountdown.h"
#include "gamesdk/windows/content/ZRPorPrivilegeMenuController.h"
#include "gamesdk/windows/content/ZRPorPrivilegeRightVc.h"
#include "platform/ui/Button.h"
#include "platform/ui/ImageView.h"
#include "platform/ui/Label.h"
#include "platform/ui/ScrollView.h"
#include "platform/ui/TableView.h"
#include "tests/gamesdk/activities/welfare/WelfareCellTest.h"

namespace gamesdk::welfare_testing {
namespace {

using devserver::SignCheck;

// A character without a foreground colour reads as clear, which differs from the colours expected
// below, so a missing attribute fails the comparison. The index counts characters, not UTF-8
// bytes.
platform::Color rechargeColorAt(const platform::AttributedString& text, size_t index) {
  return text.attributesAt(index).foregroundColor.value_or(platform::Color::clear());
}

// Comparing rfind at position 0 is a starts-with test, so only keys of menu 6 are kept, in the
// order the registry lists them.
std::vector<std::string> rechargeKeys() {
  std::vector<std::string> keys;
  for (const auto& key : ZRJHCountdown::shareInstance().timerDictionary())
    if (key.rfind("6-", 0) == 0) keys.push_back(key);
  return keys;
}

// Asks the holder, not the table, for the row, which lets the landscape cell and the portrait
// right cell share this helper. The result is null if the row has another type.
template <class Holder>
std::shared_ptr<ZRTCChildCell> rechargeRow(Holder& holder, platform::TableView& table, long row) {
  return std::dynamic_pointer_cast<ZRTCChildCell>(
      holder.cellForRowAtIndexPath(table, platform::IndexPath::forRow(row, 0)));
}

class TotalChargeTest : public WelfareCellTest {
 protected:
  // Countdowns live in a shared registry, not in the cell, so they are cancelled here to keep them
  // out of the next test's key lists.
  void TearDown() override {
    for (const auto& key : ZRJHCountdown::shareInstance().timerDictionary())
      ZRJHCountdown::shareInstance().cancelTimer(key);
    WelfareCellTest::TearDown();
  }
};

TEST_F(TotalChargeTest, KeysAndTexts) {
  TCList activity;
  activity.ID = "12";
  activity.title = "X";
  // The orientations join the same parts in a different order: landscape puts the ID before the
  // title, portrait the title before the ID. A key built for one orientation therefore does not
  // match a timer registered by the other.
  EXPECT_EQ(totalChargeCountdownKey(platform::DesignOrientation::Landscape, "6", activity),
            "6-12X");
  EXPECT_EQ(totalChargeCountdownKey(platform::DesignOrientation::Portrait, "6", activity), "6-X12");
  // Units that are zero are left out, and seconds show only when there is no larger unit. 90061 is
  // 86400 + 3600 + 60 + 1, so it reads one day, one hour, one minute and drops the last second;
  // 3599 is 59 minutes 59 seconds and reads 59 minutes.
  const std::pair<double, std::string> texts[] = {{90061, "活动结束：1天1时1分"},
                                                  {3600, "活动结束：1时"},
                                                  {86400, "活动结束：1天"},
                                                  {3599, "活动结束：59分"},
                                                  {59, "活动结束：59秒"}};
  for (const auto& t : texts) {
    const auto text = totalChargeCountdownText(t.first, platform::DesignOrientation::Landscape);
    EXPECT_EQ(text.string(), t.second);
    // Index 4 is the full-width colon, the last character in the caption's colour; index 5 is the
    // first character of the value.
    EXPECT_EQ(rechargeColorAt(text, 4), platform::Color::rgb255(85, 53, 61));
    EXPECT_EQ(rechargeColorAt(text, 5), platform::Color::rgb255(242, 66, 66));
  }
  const auto amount = totalChargeAmountText("100", 12);
  EXPECT_EQ(amount.string(), "累计充值：100元");
  EXPECT_EQ(rechargeColorAt(amount, 4), platform::Color::rgb255(85, 53, 61));
  // Indexes 5 to 8 are the three digits and the currency character, so the unit takes the colour
  // of the amount.
  for (size_t i = 5; i < 9; ++i)
    EXPECT_EQ(rechargeColorAt(amount, i), platform::Color::rgb255(242, 66, 66));
}

TEST_F(TotalChargeTest, LandscapeTabsCountdownsAndTiers) {
  auto cell =
      makeCell<ZRTotalChargeCell>("ZRTotalChargeCell", platform::DesignOrientation::Landscape);
  cell->binDataWithEvent("6", loadMenu("6"), 0);
  driver().settle();
  const std::vector<std::string> titles = {"X", "周末", "限时"};
  for (size_t i = 0; i < 6; ++i) {
    // Three activities fill the first three tabs; the other buttons exist but stay hidden.
    EXPECT_EQ(cell->menuArray()[i]->isHidden(), i >= 3);
    if (i < 3) {
      EXPECT_EQ(cell->menuArray()[i]->titleForState(platform::ControlState::Normal).value_or(""),
                titles[i]);
    }
  }
  // Three tabs of 78 units each make 234; hidden tabs add no width.
  EXPECT_EQ(cell->scrollView()->contentSize(), (platform::Size{234, 28}));
  EXPECT_TRUE(cell->menuArray()[0]->isSelected());
  EXPECT_EQ(cell->moneyLabel()->attributedText().string(), "累计充值：100元");
  EXPECT_FALSE(cell->countBg()->isHidden());
  // Activity 13 has no key because it has no countdown. All activities with one are registered at
  // bind time, not just the selected one.
  EXPECT_EQ(rechargeKeys(), (std::vector<std::string>{"6-12X", "6-14限时"}));
  EXPECT_TRUE(waitForShownText(*cell->countLabel(), "活动结束：1天1时1分"))
      << cell->countLabel()->attributedText().string();

  struct RowCase {
    long row;
    std::string title;
    std::string button;
    bool tappable;
  };
  // The rows cover the three states of a tier: claimable, claimed and not yet reached. Rows 0 and
  // 2 carry the same caption, so only the interaction flag tells them apart.
  const RowCase rows[] = {
      {0, "X 一档", "领 取", true}, {1, "X 二档", "已领取", false}, {2, "X 三档", "领 取", false}};
  for (const RowCase& r : rows) {
    auto row = rechargeRow(*cell, *cell->tableView(), r.row);
    ASSERT_NE(row, nullptr);
    EXPECT_EQ(row->titleLabel()->text(), r.title);
    EXPECT_EQ(row->getBtn()->attributedTitleForState(platform::ControlState::Normal)->string(),
              r.button);
    EXPECT_EQ(row->getBtn()->isUserInteractionEnabled(), r.tappable);
    EXPECT_EQ(row->scrollView()->contentSize(), (platform::Size{112, 64}));
  }

  // The tab without a countdown hides the badge; ticks of another tab do
  // not write.
  ASSERT_TRUE(driver().tap(*cell->menuArray()[1]).has_value());
  EXPECT_TRUE(cell->countBg()->isHidden());
  EXPECT_TRUE(cell->countLabel()->isHidden());
  EXPECT_EQ(cell->selectList()->ID, "13");
  EXPECT_EQ(cell->listArray().size(), 1u);
  // The one-second activity ends: a reload with its id.
  advance(1s);
  driver().settle();
  // The event carries 14 although tab 13 is selected: an activity's end is reported whichever tab
  // is shown, and with the activity's ID, not the menu's.
  EXPECT_EQ(*events_, (std::vector<WelfareEvent>{{1, "14"}}));
  // The hidden label still holds the text written for activity 12. A write from the timer of 14
  // would have replaced it.
  EXPECT_EQ(cell->countLabel()->attributedText().string(), "活动结束：1天1时1分");
}

TEST_F(TotalChargeTest, LandscapeClaimSendsTierAndShownActivity) {
  auto cell =
      makeCell<ZRTotalChargeCell>("ZRTotalChargeCell", platform::DesignOrientation::Landscape);
  cell->binDataWithEvent("6", loadMenu("6"), 0);
  driver().settle();
  // Calls the handler directly instead of tapping the button on screen.
  rechargeRow(*cell, *cell->tableView(), 0)->getBtnClick();
  ASSERT_TRUE(waitForRequest("/getprop/cumulative"));
  ASSERT_TRUE(waitForEvents(1));
  const auto sent = journal().withPath("operations", "/getprop/cumulative");
  ASSERT_EQ(sent.size(), 1u);
  EXPECT_EQ(sent.front().sign, SignCheck::Valid) << sent.front().signNote;
  EXPECT_EQ(sent.front().formField("menu_id"), "6");
  EXPECT_EQ(sent.front().formField("good_id"), "f-1");
  // good_id names the tier and remarks the activity, here the first tab's 12, so the server gets
  // both parts of the choice.
  EXPECT_EQ(sent.front().formField("remarks"), "12");
  EXPECT_EQ(hud().errorTexts().back(), "领取成功");
  // A successful claim asks for a reload with the menu ID 6, unlike the end of a countdown, which
  // reports the activity's ID.
  EXPECT_EQ(events_->back(), (WelfareEvent{1, "6"}));
  // Refused: no reload.
  const size_t before = events_->size();
  // Row 2 ignores taps, so the direct call is what gets a request out for a tier that can't be
  // claimed. The count of 2 below waits for this request and not the first claim's.
  rechargeRow(*cell, *cell->tableView(), 2)->getBtnClick();
  ASSERT_TRUE(waitForRequest("/getprop/cumulative", 2));
  EXPECT_EQ(events_->size(), before);
}

// One cell is bound four times, so each step also checks that nothing from the bind before it
// remains. The successive loads of menu 6 bring three activities, then eight, then none.
TEST_F(TotalChargeTest, LandscapeEightActivitiesNoneAndAHiddenSelectedTab) {
  auto cell =
      makeCell<ZRTotalChargeCell>("ZRTotalChargeCell", platform::DesignOrientation::Landscape);
  ZRMenuData three = loadMenu("6");
  cell->binDataWithEvent("6", three, 0);
  ASSERT_TRUE(driver().tap(*cell->menuArray()[2]).has_value());
  EXPECT_EQ(cell->selectList()->ID, "14");

  // A bind with two activities hides the selected tab: the first applies.
  auto fewer = std::make_shared<ActivityMenuMap>(*three);
  // The last activity, 14, is the one selected above, so removing it leaves the selection pointing
  // at a tab that is now hidden.
  std::get<ZRTotalChargeModel>(fewer->at("6")).menu_info->list.pop_back();
  cell->binDataWithEvent("6", fewer, 0);
  EXPECT_TRUE(cell->menuArray()[2]->isHidden());
  // The selection goes back to the first tab, not to the nearest one left, which would be index 1.
  EXPECT_TRUE(cell->menuArray()[0]->isSelected());
  EXPECT_EQ(cell->selectList()->ID, "12");

  // Empties the registry so that the key count below covers only the timers the next bind
  // registers.
  for (const auto& key : ZRJHCountdown::shareInstance().timerDictionary())
    ZRJHCountdown::shareInstance().cancelTimer(key);
  cell->binDataWithEvent("6", loadMenu("6"), 0);  // eight activities
  // Eight tabs of 78 units each, the same width per tab as in the bind with three.
  EXPECT_EQ(cell->scrollView()->contentSize().width, 624);
  for (const auto& tab : cell->menuArray()) EXPECT_FALSE(tab->isHidden());
  // Six of the eight activities have a countdown; the other two register no key.
  EXPECT_EQ(rechargeKeys().size(), 6u);

  cell->binDataWithEvent("6", loadMenu("6"), 0);  // none
  // With no activity the notice takes the place of the tabs, the tiers and the amount, which are
  // all hidden.
  EXPECT_FALSE(cell->nosetLabel()->isHidden());
  EXPECT_TRUE(cell->scrollView()->isHidden());
  EXPECT_TRUE(cell->tableView()->isHidden());
  EXPECT_TRUE(cell->moneyBg()->isHidden());
}

TEST_F(TotalChargeTest, DayGiftWithAnEmptyListChangesNothing) {
  auto cell =
      makeCell<ZRTotalChargeCell>("ZRTotalChargeCell", platform::DesignOrientation::Landscape);
  cell->binDataWithEvent("6", loadMenu("6"), 0);
  driver().settle();
  // Claimable and brought to the front.
  EXPECT_TRUE(cell->dayGiftImage()->isUserInteractionEnabled());
  // The last subview is drawn on top, so no sibling in the content view covers the gift image or
  // takes its taps.
  EXPECT_EQ(cell->contentView()->subviews().back(), cell->dayGiftImage());
  ASSERT_TRUE(driver().tap(*cell->dayGiftImage()).has_value());
  ASSERT_TRUE(waitForRequest("/getprop/daymenu"));
  EXPECT_EQ(journal().withPath("operations", "/getprop/daymenu").front().formField("menu_id"), "6");
  // The answer has an empty list, so the gift must stay as it was before the tap: still tappable,
  // in the same place, and with no reload event sent.
  EXPECT_TRUE(cell->dayGiftImage()->isUserInteractionEnabled());
  EXPECT_EQ(cell->dayGiftImage()->frame(), (platform::Rect{{483, 307}, {62, 60}}));
  EXPECT_TRUE(events_->empty());
  // Every countdown the cell registered is one the window's "6-" cancel stops.
  EXPECT_EQ(rechargeKeys().size(), ZRJHCountdown::shareInstance().timerDictionary().size());
}

struct PorTotalChargeFixture : WelfareCellTest {
  PorTotalChargeFixture() : WelfareCellTest(platform::testing::ScreenSetup::portrait()) {}
  void SetUp() override {
    WelfareCellTest::SetUp();
    installHolidayWelfareCells();
  }
  void TearDown() override {
    for (const auto& key : ZRJHCountdown::shareInstance().timerDictionary())
      ZRJHCountdown::shareInstance().cancelTimer(key);
    WelfareCellTest::TearDown();
  }
  // The portrait cell shows its tiers in a row of a second table. Settling first lets that table
  // load after a bind; the result is null if row 0 is missing or of another type. Ask again after
  // each bind, as the row may have changed.
  std::shared_ptr<ZRPorTotalChargeRightCell> rightCell(ZRPorTotalChargeCell& cell) {
    driver().settle();
    auto table = cell.rightDataVC()->tableView();
    return std::dynamic_pointer_cast<ZRPorTotalChargeRightCell>(
        table->cellForRowAtIndexPath(platform::IndexPath::forRow(0, 0)));
  }
};

TEST_F(PorTotalChargeFixture, PortraitBindTabTapAndClaim) {
  auto cell =
      makeCell<ZRPorTotalChargeCell>("ZRPorTotalChargeCell", platform::DesignOrientation::Portrait);
  // Shared with the block, which the cell keeps, so the vector stays valid for as long as the
  // block can be called.
  auto selected = std::make_shared<std::vector<long>>();
  cell->setSelectBlock([selected](long row) { selected->push_back(row); });
  // Kept so that the second bind below uses the same data with another index, and only the index
  // can change what is shown.
  ZRMenuData menu = loadMenu("6");
  cell->binDataWithEvent("6", menu, 0);
  driver().settle();
  EXPECT_EQ(cell->listModel()->ID, "12");
  EXPECT_EQ(cell->moneyLabel()->attributedText().string(), "累计充值：100元");
  EXPECT_EQ(rechargeKeys(), (std::vector<std::string>{"6-X12", "6-限时14"}));
  EXPECT_TRUE(waitForShownText(*cell->countLabel(), "活动结束：1天1时1分"))
      << cell->countLabel()->attributedText().string();
  auto right = rightCell(*cell);
  ASSERT_NE(right, nullptr);
  EXPECT_EQ(right->listobj()->ID, "12");
  auto row = rechargeRow(*right, *right->tableView(), 0);
  EXPECT_EQ(row->titleLabel()->text(), "X 100元");

  // A tab tap reports the row; a reload with that index shows it.
  cell->propsMenuVC()->didSelectRowAtIndexPath(*cell->propsMenuVC()->tableView(),
                                               platform::IndexPath::forRow(2, 0));
  EXPECT_EQ(*selected, std::vector<long>{2});
  // The cell moves to the tapped activity at once; the right side is checked after the new bind.
  EXPECT_EQ(cell->listModel()->ID, "14");
  // The last argument is the row to show: rows 0, 1 and 2 are activities 12, 13 and 14.
  cell->binDataWithEvent("6", menu, 2);
  right = rightCell(*cell);
  EXPECT_EQ(right->listobj()->ID, "14");

  // The claim goes out from the right row, its reload through the cell.
  rechargeRow(*right, *right->tableView(), 0)->getBtnClick();
  ASSERT_TRUE(waitForRequest("/getprop/cumulative"));
  ASSERT_TRUE(waitForEvents(1));
  const auto sent = journal().withPath("operations", "/getprop/cumulative");
  // The tier and the activity both belong to the row shown after the second bind. Had the claim
  // kept the first bind's activity, remarks would be 12.
  EXPECT_EQ(sent.front().formField("good_id"), "f-2");
  EXPECT_EQ(sent.front().formField("remarks"), "14");
  EXPECT_EQ(events_->back(), (WelfareEvent{1, "6"}));
}

// Index 5 is past the end of three activities. It isn't pulled back to the last or the first one:
// the model is empty, both badges are hidden and no tab is selected, while the content background
// stays.
TEST_F(PorTotalChargeFixture, PortraitIndexPastTheListShowsNoActivity) {
  auto cell =
      makeCell<ZRPorTotalChargeCell>("ZRPorTotalChargeCell", platform::DesignOrientation::Portrait);
  cell->binDataWithEvent("6", loadMenu("6"), 5);
  driver().settle();
  EXPECT_FALSE(cell->listModel().has_value());
  EXPECT_TRUE(cell->moneyBg()->isHidden());
  EXPECT_TRUE(cell->countBg()->isHidden());
  EXPECT_FALSE(cell->contentBg()->isHidden());
  EXPECT_FALSE(cell->propsMenuVC()->tableView()->indexPathForSelectedRow().has_value());
  auto right = rightCell(*cell);
  // The right row still exists and is only empty, so code that asks for it doesn't get null.
  ASSERT_NE(right, nullptr);
  EXPECT_TRUE(right->listArray().empty());
}

}  // namespace
}  // namespace gamesdk::welfare_testing
