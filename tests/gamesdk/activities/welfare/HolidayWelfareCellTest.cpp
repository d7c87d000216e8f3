// Holiday welfare in both orientations against the stand-in operations
// server: the bind of the loaded menu, the tier grid, the claims and the
// daily gift, the reward tips.
#include "gamesdk/activities/welfare/ZRHolidayChildCell.h"
#include "gamesdk/activities/welfare/ZRHolidayWelfareCell.h"
#include "gamesdk/service/api/ActivityRecord.h"
#include "gamesdk/windows/gifts/ZRJHPropsGiftsView.h"
#include "gamesdk/windows/shared/ZRCommonGiftView.h"
#include "gamesdk/windows/shared/ZRJHPropsButton.h"
#include "platform/render/Renderer.h"
#include "platform/testing/ScreenExpectations.h"
#include "platform/testing/UIDriver.h"
#include "platform/testing/ViewQuery.h"
#include "platform/ui/Button.h"
#include "platform/ui/CollectionView.h"
#include "platform/ui/ImageView.h"
#include "platform/ui/Label.h"
#include "platform/ui/ScrollView.h"
#include "platform/ui/Window.h"
#include "tests/gamesdk/activities/welfare/WelfareCellTest.h"

namespace gamesdk::welfare_testing {
namespace {

using devserver::SignCheck;

// Looks the tier up in the grid first and otherwise asks the cell's own data-source method, so a
// test can reach tiers that are scrolled out of view. Either way the result is null when the cell
// has another type. A tier from the second path is bound but need not be placed in the grid, so
// check its contents and not its place on screen.
template <class Cell>
std::shared_ptr<ZRHolidayChildCell> holidayTier(Cell& cell, long index) {
  // The one on screen when the grid shows it.
  if (auto shown = std::dynamic_pointer_cast<ZRHolidayChildCell>(
          cell.collectionView()->cellForItemAtIndexPath(platform::IndexPath::forItem(index, 0))))
    return shown;
  return std::dynamic_pointer_cast<ZRHolidayChildCell>(
      cell.cellForItemAtIndexPath(*cell.collectionView(), platform::IndexPath::forItem(index, 0)));
}

// The frames come in subview order, so a comparison checks order as well as place, and a view left
// from an earlier bind shows up as an extra frame.
std::vector<platform::Rect> holidayPropFrames(const ZRHolidayChildCell& tier) {
  std::vector<platform::Rect> frames;
  for (const auto& view : tier.scrollView()->subviews()) frames.push_back(view->frame());
  return frames;
}

class HolidayWelfareTest : public WelfareCellTest {};

// n code points get n - 1 breaks, so a single character stays as it is and no break trails at the
// end. The first character of the fifth case takes four bytes in UTF-8 and two UTF-16 units; a
// split by either would tear it apart.
TEST_F(HolidayWelfareTest, VerticalTitlesBreakBetweenCodePoints) {
  const std::pair<std::string, std::string> cases[] = {
      {"", ""},         {"福", "福"},  {"新春", "新\n春"}, {"新春快乐", "新\n春\n快\n乐"},
      {"𠀀a", "𠀀\na"}, {"ab", "a\nb"}};
  for (const auto& c : cases) EXPECT_EQ(ZRHolidayChildCell::setVerticalText(c.first), c.second);
}

TEST_F(HolidayWelfareTest, LandscapeBindShowsTheCampaignAndItsTiers) {
  auto cell = makeCell<ZRHolidayWelfareCell>("ZRHolidayWelfareCell",
                                             platform::DesignOrientation::Landscape);
  // Another menu's bind changes nothing.
  cell->binDataWithEvent("9", loadMenu("10"), 0);
  EXPECT_FALSE(cell->hgmodel().has_value());
  EXPECT_EQ(cell->themeLabel()->text(), "");

  // The load above has used up the first scripted reply, and the next one holds no tiers, as the
  // empty-list test shows. Loading the scenario afresh makes the coming loadMenu get the first
  // reply again, with its four tiers.
  scenario().clear();
  ASSERT_TRUE(scenario()
                  .loadFile(devserver::demoScenarioFile().parent_path() / "welfare38.json")
                  .has_value());
  cell->binDataWithEvent("10", loadMenu("10"), 0);
  driver().settle();
  EXPECT_EQ(cell->topTipLabel()->text(), "充值即送好礼");
  EXPECT_EQ(cell->holidayLabel()->attributedText().string(), "春节福利");
  EXPECT_EQ(cell->themeLabel()->text(), "新春献礼");
  EXPECT_EQ(cell->subtitleLabel()->text(), "累计充值领豪礼");
  EXPECT_EQ(cell->timeLabel()->text(), "活动时间 2月1日-2月7日");
  EXPECT_EQ(cell->dataArrM().size(), 4u);
  for (const auto& view : std::initializer_list<std::shared_ptr<platform::View>>{
           cell->topBg(), cell->leftBg(), cell->themeLabel(), cell->contentBg()})
    EXPECT_FALSE(view->isHidden());
  EXPECT_TRUE(cell->nosetLabel()->isHidden());
  EXPECT_TRUE(cell->titleLeftLine()->isHidden());
  // Claimable day gift: its frame, touches on.
  EXPECT_TRUE(cell->dayGiftImage()->isUserInteractionEnabled());
  // The frame tells which state was applied: a claimable day gift lies at {483, 307} with size
  // {62, 60}, a claimed one at {478, 305} with size {68, 55}.
  EXPECT_EQ(cell->dayGiftImage()->frame(), (platform::Rect{{483, 307}, {62, 60}}));

  struct TierCase {
    long index;
    std::string title;
    std::string rule;
    std::string button;
    bool tappable;
    std::vector<platform::Rect> props;
    double contentHeight;
  };
  // Two columns of 70-unit rows; the content is one row taller than the
  // rewards fill.
  const std::vector<platform::Rect> three = {
      {{20, 0}, {50, 65}}, {{76, 0}, {50, 65}}, {{20, 70}, {50, 65}}};
  // The heights follow (n / 2 + 1) * 70 in whole numbers: no reward gives 70, three give 140 and
  // four give 210. Tiers 2 and 3 carry the same button text as the claimable tier 1, so the touch
  // flag is what tells them apart.
  const TierCase cases[] = {
      {0, "福", "累计充值6元", "已领取", false, three, 140},
      {1,
       "新\n春",
       "累计充值30元",
       "领 取",
       true,
       {{{20, 0}, {50, 65}}, {{76, 0}, {50, 65}}, {{20, 70}, {50, 65}}, {{76, 70}, {50, 65}}},
       210},
      {2, "新\n春\n快\n乐", "累计充值98元", "领 取", false, {}, 70},
      {3, "𠀀\na", "累计充值198元", "领 取", false, three, 140},
  };
  for (const TierCase& c : cases) {
    SCOPED_TRACE(c.index);
    auto tier = holidayTier(*cell, c.index);
    ASSERT_NE(tier, nullptr);
    EXPECT_EQ(tier->titleLabel()->text(), c.title);
    EXPECT_EQ(tier->ruleLabel()->text(), c.rule);
    ASSERT_TRUE(
        tier->getBtn()->attributedTitleForState(platform::ControlState::Normal).has_value());
    EXPECT_EQ(tier->getBtn()->attributedTitleForState(platform::ControlState::Normal)->string(),
              c.button);
    EXPECT_EQ(tier->getBtn()->isUserInteractionEnabled(), c.tappable);
    EXPECT_EQ(holidayPropFrames(*tier), c.props);
    EXPECT_EQ(tier->scrollView()->contentSize().height, c.contentHeight);
    EXPECT_EQ(tier->getBtn()->frame().origin.y, 200);
  }
  // On screen (the canvas is the design's 667 x 375): the first tier's three
  // rewards where the scroll view places them, the third in its second row.
  {
    auto first = holidayTier(*cell, 0);
    ASSERT_NE(first, nullptr);
    // Places are taken relative to the scroll view's own corner, so the check doesn't depend on
    // where the tier lies. No scale has to be divided out, because screen units equal design units
    // at this size.
    const platform::Point origin = platform::testing::UIDriver::toScreen(*first->scrollView(), {});
    std::vector<platform::Point> placed;
    for (const auto& view : first->scrollView()->subviews()) {
      const platform::Point at = platform::testing::UIDriver::toScreen(*view, {});
      placed.push_back({at.x - origin.x, at.y - origin.y});
    }
    EXPECT_EQ(placed, (std::vector<platform::Point>{{20, 0}, {76, 0}, {20, 70}}));
    EXPECT_EQ(first->scrollView()->contentSize().height, 140);
  }
  // A tier cell bound again with fewer rewards keeps only the new ones.
  auto reused = holidayTier(*cell, 1);
  // Tier 1 holds four rewards and tier 2 none, so anything left from the first bind would be seen.
  reused->binData(cell->dataArrM()[2]);
  EXPECT_TRUE(reused->scrollView()->subviews().empty());
}

// Nothing of a tier is cut or covered (a reward in its reward area's second
// row lies in the scroll view's content, shown by scrolling), and the tip
// line above the banner is not under it.
TEST_F(HolidayWelfareTest, TiersAndBannerLeaveEveryRewardAndTheTipInSight) {
  auto cell = makeCell<ZRHolidayWelfareCell>("ZRHolidayWelfareCell",
                                             platform::DesignOrientation::Landscape);
  cell->binDataWithEvent("10", loadMenu("10"), 0);
  driver().settle();
  EXPECT_TRUE(platform::testing::isLaidOutSoundly(
      platform::renderScreen({.scale = 2}), {platform::testing::LayoutFinding::Kind::Clipped,
                                             platform::testing::LayoutFinding::Kind::Covered}));
}

// The same cell is bound with tiers and then without, so its views have to go from shown to
// hidden. Texts are still set on hidden labels: the time label keeps its prefix and the dash that
// otherwise joins two dates.
TEST_F(HolidayWelfareTest, EmptyListShowsTheEndedLabelAndTheClaimedDayGift) {
  auto cell = makeCell<ZRHolidayWelfareCell>("ZRHolidayWelfareCell",
                                             platform::DesignOrientation::Landscape);
  cell->binDataWithEvent("10", loadMenu("10"), 0);
  cell->binDataWithEvent("10", loadMenu("10"), 0);  // the second reply: no tiers
  driver().settle();
  EXPECT_FALSE(cell->nosetLabel()->isHidden());
  for (const auto& view : std::initializer_list<std::shared_ptr<platform::View>>{
           cell->topBg(), cell->leftBg(), cell->themeLabel(), cell->subtitleLabel(),
           cell->timeLabel(), cell->contentBg()})
    EXPECT_TRUE(view->isHidden());
  EXPECT_FALSE(cell->rightBg()->isHidden());
  EXPECT_EQ(cell->topTipLabel()->text(), "充值即送好礼");
  EXPECT_EQ(cell->timeLabel()->text(), "活动时间 -");
  EXPECT_FALSE(cell->dayGiftImage()->isUserInteractionEnabled());
  EXPECT_EQ(cell->dayGiftImage()->frame(), (platform::Rect{{478, 305}, {68, 55}}));
}

TEST_F(HolidayWelfareTest, TierClaimSendsTheCampaignAndTierAndReloads) {
  auto cell = makeCell<ZRHolidayWelfareCell>("ZRHolidayWelfareCell",
                                             platform::DesignOrientation::Landscape);
  cell->binDataWithEvent("10", loadMenu("10"), 0);
  driver().settle();
  auto tier = holidayTier(*cell, 1);
  ASSERT_TRUE(driver().tap(*tier->getBtn()).has_value());
  ASSERT_TRUE(waitForRequest("/getprop/holiday"));
  ASSERT_TRUE(waitForEvents(1));
  const auto sent = journal().withPath("operations", "/getprop/holiday");
  // One tap must send one claim. The ASSERT also keeps front() below from being called on an empty
  // list.
  ASSERT_EQ(sent.size(), 1u);
  EXPECT_EQ(sent.front().sign, SignCheck::Valid) << sent.front().signNote;
  EXPECT_EQ(sent.front().formField("menu_id"), "10");
  // good_id names the campaign and remarks the tier, here the second one.
  EXPECT_EQ(sent.front().formField("good_id"), "hg-7");
  EXPECT_EQ(sent.front().formField("remarks"), "p2");
  ASSERT_FALSE(hud().errorTexts().empty());
  EXPECT_EQ(hud().errorTexts().back(), "领取成功");
  // The event asks for the reload and carries the menu id; one claim raises exactly one.
  EXPECT_EQ(*events_, (std::vector<WelfareEvent>{{1, "10"}}));
  // The look is not changed locally.
  EXPECT_TRUE(tier->getBtn()->isUserInteractionEnabled());

  // A refused claim: the transport's text only, no reload.
  journal().clear();
  holidayTier(*cell, 3)->getBtnClick();
  ASSERT_TRUE(waitForRequest("/getprop/holiday"));
  EXPECT_EQ(events_->size(), 1u);
}

// Unlike a tier claim, a day gift claim changes the look at once: the test makes no new bind, yet
// the picture takes its claimed frame and stops taking touches.
TEST_F(HolidayWelfareTest, DayGiftClaimShowsRewardsAndReloads) {
  auto cell = makeCell<ZRHolidayWelfareCell>("ZRHolidayWelfareCell",
                                             platform::DesignOrientation::Landscape);
  cell->binDataWithEvent("10", loadMenu("10"), 0);
  driver().settle();
  ASSERT_TRUE(driver().tap(*cell->dayGiftImage()).has_value());
  ASSERT_TRUE(waitForRequest("/getprop/daymenu"));
  ASSERT_TRUE(waitForEvents(1));
  EXPECT_EQ(journal().withPath("operations", "/getprop/daymenu").front().formField("menu_id"),
            "10");
  EXPECT_NE(driver().find(platform::testing::ViewQuery::text("金币")), nullptr);
  EXPECT_FALSE(cell->dayGiftImage()->isUserInteractionEnabled());
  EXPECT_EQ(cell->dayGiftImage()->frame(), (platform::Rect{{478, 305}, {68, 55}}));
  EXPECT_EQ(*events_, (std::vector<WelfareEvent>{{1, "10"}}));
}

TEST_F(HolidayWelfareTest, LandscapeTipSitsRightOfThePropInsideTheCell) {
  auto cell = makeCell<ZRHolidayWelfareCell>("ZRHolidayWelfareCell",
                                             platform::DesignOrientation::Landscape);
  cell->binDataWithEvent("10", loadMenu("10"), 0);
  driver().settle();
  auto tier = holidayTier(*cell, 1);
  const auto& props = tier->scrollView()->subviews();
  ASSERT_EQ(props.size(), 4u);
  // The fourth reward lies in the second row, at {76, 70}, so its tip starts low and the bottom
  // limit of 367 matters. The cast relies on the scroll view holding reward buttons as its
  // subviews.
  auto& low = static_cast<ZRJHPropsButton&>(*props[3]);
  tier->clickFixedBtn(low);
  ASSERT_EQ(tipCount(*cell), 1u);
  // The tip is a direct child of the cell, not of the tier, which is why the reward's bounds are
  // converted to the cell's units below. The expected 55 is the reward's width of 50 and a gap of
  // 5.
  const ZRFloatTipView* tip = nullptr;
  for (const auto& view : cell->subviews())
    if (auto* found = dynamic_cast<const ZRFloatTipView*>(view.get())) tip = found;
  ASSERT_NE(tip, nullptr);
  const platform::Rect inCell = low.convertRect(low.bounds(), cell.get());
  EXPECT_DOUBLE_EQ(tip->frame().origin.x, inCell.origin.x + 55);
  EXPECT_LE(tip->frame().maxY(), 367 + 1e-9);
  // A second tap replaces it; three seconds later it is gone.
  tier->clickFixedBtn(static_cast<ZRJHPropsButton&>(*props[0]));
  EXPECT_EQ(tipCount(*cell), 1u);
  advance(3s);
  EXPECT_EQ(tipCount(*cell), 0u);
}

class PorHolidayWelfareTest : public WelfareCellTest {
 protected:
  PorHolidayWelfareTest() : WelfareCellTest(platform::testing::ScreenSetup::portrait()) {}
};

// The portrait cell has no top banner, so topBg() is null and not merely hidden. Its grid sits 5
// units in from each side of the content: 5 + 310 + 5 = 320. The claim button lies at 195, against
// 200 in landscape.
TEST_F(PorHolidayWelfareTest, PortraitBindClaimAndDayGift) {
  auto cell = makeCell<ZRPorHolidayWelfareCell>("ZRPorHolidayWelfareCell",
                                                platform::DesignOrientation::Portrait);
  cell->binDataWithEvent("10", loadMenu("10"), 0);
  driver().settle();
  EXPECT_EQ(cell->titleLabel()->text(), "春节福利");
  EXPECT_EQ(cell->bottomTipLabel()->attributedText().string(), "充值即送好礼");
  EXPECT_EQ(cell->topBg(), nullptr);
  EXPECT_EQ(cell->contentBg()->frame(), (platform::Rect{{25, 160}, {320, 305}}));
  EXPECT_EQ(cell->collectionView()->frame(), (platform::Rect{{5, 0}, {310, 305}}));
  EXPECT_EQ(cell->dayGiftImage()->frame(), (platform::Rect{{313, 465}, {62, 60}}));
  auto tier = holidayTier(*cell, 1);
  EXPECT_EQ(tier->getBtn()->frame().origin.y, 195);
  tier->getBtnClick();
  ASSERT_TRUE(waitForRequest("/getprop/holiday"));
  ASSERT_TRUE(waitForEvents(1));
  EXPECT_EQ(journal().withPath("operations", "/getprop/holiday").front().formField("remarks"),
            "p2");
  EXPECT_EQ(*events_, (std::vector<WelfareEvent>{{1, "10"}}));

  cell->dayGiftImageClick();
  ASSERT_TRUE(waitForRequest("/getprop/daymenu"));
  // The count runs from the start of the test, so 2 means the tier claim's event and the day
  // gift's.
  ASSERT_TRUE(waitForEvents(2));
  EXPECT_EQ(cell->dayGiftImage()->frame(), (platform::Rect{{305, 470}, {68, 55}}));
}

TEST_F(PorHolidayWelfareTest, PortraitTipGoesOnTheGiftsWindowHeldInsideAndShifted) {
  auto cell = makeCell<ZRPorHolidayWelfareCell>("ZRPorHolidayWelfareCell",
                                                platform::DesignOrientation::Portrait);
  cell->binDataWithEvent("10", loadMenu("10"), 0);
  driver().settle();
  auto tier = holidayTier(*cell, 1);
  auto& prop = static_cast<ZRJHPropsButton&>(*tier->scrollView()->subviews()[1]);
  // No portrait gifts window: nothing.
  tier->clickFixedBtn(prop);
  EXPECT_EQ(tipCount(*window()), 0u);

  // This view hosts the portrait tip. Giving it the window's bounds makes its units match the 375
  // x 667 limits used below, and index 0 puts it beneath the window's other subviews.
  auto gifts = ZRJHPorPropsGiftsView::make();
  gifts->setFrame(window()->bounds());
  window()->insertSubview(gifts, 0);
  tier->clickFixedBtn(prop);
  ASSERT_EQ(tipCount(*gifts), 1u);
  const ZRFloatTipView* tip = nullptr;
  for (const auto& view : gifts->subviews())
    if (auto* found = dynamic_cast<const ZRFloatTipView*>(view.get())) tip = found;
  ASSERT_NE(tip, nullptr);
  const platform::Rect inHost = prop.convertRect(prop.bounds(), gifts.get());
  // The tip is first held inside the screen and then moved 40 left and 40 up, and the order
  // matters. Take a reward at x = 300 and a tip 150 wide: 450 passes 375, so x becomes 225 and
  // then 185. Moving first would give 260, which still passes the edge, and end at 225.
  double x = inHost.origin.x;
  double y = inHost.origin.y;
  if (x + tip->frame().width() > 375) x = 375 - tip->frame().width();
  if (y + tip->frame().height() > 667) y = 667 - tip->frame().height();
  EXPECT_DOUBLE_EQ(tip->frame().origin.x, x - 40);
  EXPECT_DOUBLE_EQ(tip->frame().origin.y, y - 40);
}

}  // namespace
}  // namespace gamesdk::welfare_testing
