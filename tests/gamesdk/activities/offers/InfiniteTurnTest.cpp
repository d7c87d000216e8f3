// The infinite-recharge tap game on the manual clock: one whole turn per
// twin, the turn's edge cases, the tier layouts and the coin rain.
#include "devserver/lib/Journal.h"

#include <nlohmann/json.hpp>
#include "gamesdk/activities/offers/ZRJHInfiniteBtn.h"
#include "gamesdk/activities/offers/ZRJHInfiniteRechargePopView.h"
#include "gamesdk/activities/offers/ZRJHInfiniteSuccessView.h"
#include "gamesdk/activities/offers/ZRJHPopTipsView.h"
#include "gamesdk/service/countdown/ZRJHCountdown.h"
#include "platform/dispatch/MainQueue.h"
#include "platform/testing/LayoutCheck.h"
#include "platform/testing/ScreenExpectations.h"
#include "platform/ui/Button.h"
#include "platform/ui/ImageView.h"
#include "platform/ui/Label.h"
#include "tests/gamesdk/activities/offers/InfiniteFixture.h"

namespace gamesdk::infinite_testing {
namespace {

using namespace std::chrono_literals;

// 68, the default live value, stands third, so it is laid out in landscape with its nine tiers and
// in portrait with its six.
const std::vector<std::int64_t> kNineTiers{6, 30, 68, 98, 128, 198, 328, 648, 1000};

// Adds the steps that turns share. A turn goes from step 1 (idle, tip and countdown) to step 2
// (window open) and, at the first tap that counts, to step 3; closing the result leads back to 1.
class InfiniteTurnTest : public InfiniteTest {
 protected:
  // Tap → tip → "确 定" → the start's reply.
  void confirmStart() {
    // Counting first lets the helper be used several times in one test, where earlier starts are
    // still in the journal.
    const size_t before = sent("/infinitebrush/start").size();
    tapTier();
    auto tip = shown<ZRJHPopTipsView>();
    // A failed assertion leaves the helper but not the calling test, which goes on and reports its
    // own failures too.
    ASSERT_TRUE(tip);
    ASSERT_TRUE(driver().tap(*tip->sureBtn()).has_value());
    driver().settle();
    ASSERT_TRUE(waitForRequests("/infinitebrush/start", before + 1));
  }
  // After the start: the countdown's 6 seconds.
  void runCountdown() { advanceSeconds(6); }
  // Whether the live tier takes taps: false in the countdown, while the result is open, and when
  // no tier matches the live value. The cast is needed because page() is not const.
  bool live() const {
    auto& self = const_cast<InfiniteTurnTest&>(*this);
    const auto& view = self.page().selectedBtn();
    return view && view->isUserInteractionEnabled();
  }
};

TEST_P(InfiniteTurnTest, OneTurnThroughItsStates) {
  auto turn = cell(infiniteRecord(kNineTiers));
  picture("idle", *turn, {"点击充值档位, 刷出越多返利越多"});
  EXPECT_EQ(page().step(), 1);
  EXPECT_FALSE(page().isStart());

  tapTier();
  auto tip = shown<ZRJHPopTipsView>();
  ASSERT_TRUE(tip);
  EXPECT_EQ(tip->content()->text(), "倒计时5秒之后, 点击充值档位5秒, 确认是否开始! ");
  // The turn counts as started once the tip is up, before the player confirms; closing the tip has
  // to undo that.
  EXPECT_TRUE(page().isStart());
  picture("tip", *tip, {"倒计时5秒之后"});
  ASSERT_TRUE(driver().tap(*tip->sureBtn()).has_value());
  driver().settle();
  ASSERT_TRUE(waitForRequests("/infinitebrush/start"));
  const auto starts = sent("/infinitebrush/start");
  // An exact count, since waitForRequests is content with more than one.
  ASSERT_EQ(starts.size(), 1u);
  EXPECT_EQ(starts[0].formField("remarks"), "1");
  EXPECT_EQ(starts[0].formField("menu_id"), "20");
  EXPECT_EQ(starts[0].formField("role_id"), "S-77");
  EXPECT_EQ(starts[0].formField("player_id"), "G-55");
  EXPECT_EQ(starts[0].sign, devserver::SignCheck::Valid) << starts[0].signNote;
  // The event comes with an accepted start. FailedStartResets checks that a failed one sends none.
  ASSERT_EQ(events().size(), 1u);
  EXPECT_EQ(events()[0], (std::pair<long, std::string>{1, "20"}));

  // The digits 6 to 1, one a second; no tap counts meanwhile.
  EXPECT_FALSE(page().startImg()->isHidden());
  for (int digit = 6; digit >= 1; --digit) {
    SCOPED_TRACE(digit);
    // The picture changes through the main queue, so the test waits for the digit before checking
    // it and moves the clock only afterwards. Six passes of one second add up to the six seconds
    // of runCountdown().
    platform::mainQueue()->runUntil(
        [&] {
          return pictureOf(*page().startImg()) ==
                 "ZRDAXSDK.bundle/gifts/Infinite_start" + std::to_string(digit);
        },
        10s);
    EXPECT_EQ(pictureOf(*page().startImg()),
              "ZRDAXSDK.bundle/gifts/Infinite_start" + std::to_string(digit));
    if (digit == 4) picture("countdown", *turn);
    EXPECT_FALSE(live());
    advanceSeconds(1);
  }
  // The window opens through the main queue as well, so step 2 may follow the last second a little
  // later.
  platform::mainQueue()->runUntil([&] { return page().step() == 2; }, 10s);
  EXPECT_EQ(page().step(), 2);
  EXPECT_TRUE(page().startImg()->isHidden());
  EXPECT_TRUE(live());

  // The first of these taps moves the turn to step 3 and is counted too, hence a process of 12.
  for (int i = 0; i < 12; ++i) tapTier();
  EXPECT_EQ(page().step(), 3);
  EXPECT_EQ(page().process(), 12);
  const auto bar = page().progressImg()->frame();
  // The bar grows with the taps: in portrait by a thirtieth of 315 units, so 12 taps give 126; in
  // landscape by 10 units, so 12 taps give 120.
  EXPECT_NEAR(bar.size.width, design(tall() ? 315.0 * 12 / 30 : 120.0), 0.01);
  EXPECT_TRUE(page().rainRunning());
  // A part of a second, so the picture catches the coin rain under way while the tap window is
  // still open.
  advance(300ms);
  driver().settle();
  picture("tapping", *turn);

  // The tap window closes after five seconds on the manual clock, and that sends the end request
  // with the number of taps.
  advanceSeconds(5);
  ASSERT_TRUE(waitForRequests("/infinitebrush/end"));
  const auto ends = sent("/infinitebrush/end");
  ASSERT_EQ(ends.size(), 1u);
  EXPECT_EQ(ends[0].formField("remarks"), "12");
  EXPECT_EQ(ends[0].sign, devserver::SignCheck::Valid) << ends[0].signNote;
  auto result = shown<ZRJHInfiniteSuccessView>();
  ASSERT_TRUE(result);
  EXPECT_EQ(result->moneyLabel()->text(), "￥204");
  picture("result", *result, {"￥204"});

  ASSERT_TRUE(driver().tap(*result->closeBtn()).has_value());
  driver().settle();
  EXPECT_FALSE(shown<ZRJHInfiniteSuccessView>());
  // Closing the result clears step, start flag, tap count and bar together, so the next turn
  // begins from nothing.
  EXPECT_EQ(page().step(), 1);
  EXPECT_FALSE(page().isStart());
  EXPECT_EQ(page().process(), 0);
  EXPECT_EQ(page().progressImg()->frame().size.width, 0);
  EXPECT_TRUE(live());
}

TEST_P(InfiniteTurnTest, NoChanceOpensTheChancesPopUp) {
  // The third argument sets the chances to 0, so the tap leads to the pop-up for earning some
  // instead of the tip.
  cell(infiniteRecord(kNineTiers, 68, 0));
  tapTier();
  EXPECT_TRUE(shown<ZRJHInfiniteRechargePopView>());
  EXPECT_FALSE(shown<ZRJHPopTipsView>());
  EXPECT_FALSE(page().isStart());
}

TEST_P(InfiniteTurnTest, ClosedTipReturnsToIdle) {
  cell(infiniteRecord(kNineTiers));
  tapTier();
  auto tip = shown<ZRJHPopTipsView>();
  ASSERT_TRUE(tip);
  ASSERT_TRUE(driver().tap(*tip->closeBtn()).has_value());
  driver().settle();
  EXPECT_FALSE(shown<ZRJHPopTipsView>());
  EXPECT_FALSE(page().isStart());
  // Settling first gives a wrongly sent request time to reach the journal; without it the empty
  // check could pass too early.
  settleReplies();
  EXPECT_TRUE(sent("/infinitebrush/start").empty());
  // A second tip shows that the closed one left nothing behind to block a new turn.
  tapTier();
  EXPECT_TRUE(shown<ZRJHPopTipsView>());
}

// A failed start (refused, server error, no reply) resets the turn.
TEST_P(InfiniteTurnTest, FailedStartResets) {
  const std::vector<devserver::Reply> replies{
      devserver::Reply::json({{"code", "400"}, {"msg", "次数不足"}}),
      devserver::Reply::text("oops", 500), devserver::Reply::drop()};
  // One cell serves all three replies, so every pass also proves that the previous failure was
  // fully undone.
  cell(infiniteRecord(kNineTiers));
  for (size_t i = 0; i < replies.size(); ++i) {
    SCOPED_TRACE(i);
    scenario()
        .on("operations", "POST", "/infinitebrush/start")
        .whenForm("menu_id", "20")
        .reply(replies[i]);
    confirmStart();
    // The failure is handled on the main queue and may come after the request is seen, so the test
    // waits for the flag to drop.
    platform::mainQueue()->runUntil([&] { return !page().isStart(); }, 10s);
    EXPECT_FALSE(page().isStart());
    EXPECT_EQ(page().step(), 1);
    EXPECT_TRUE(live());
    EXPECT_TRUE(page().startImg()->isHidden());
    tapTier();
    auto tip = shown<ZRJHPopTipsView>();
    ASSERT_TRUE(tip);
    // The tip just opened has set the start flag again; closing it gives the next pass an idle
    // page.
    ASSERT_TRUE(driver().tap(*tip->closeBtn()).has_value());
    driver().settle();
  }
  EXPECT_TRUE(events().empty());
}

// The end's reply: the amount, or a reset on failure; taps in the countdown
// and while settling do nothing; no tap reports 1.
TEST_P(InfiniteTurnTest, EndRepliesAndTapsOutsideTheWindow) {
  struct EndCase {
    const char* name;
    devserver::Reply reply;
    int taps;
    std::string remarks;
    const char* amount;  // nullptr: reset with no result
  };
  // The reply's msg is multiplied by the live value: "3" gives 3 × 68 = 204, and "x", which is no
  // number, gives 0. A server error or a lost reply shows no result view at all. With no taps the
  // request reports 1.
  const EndCase cases[] = {
      {"none", devserver::Reply::json({{"code", "200"}, {"msg", "3"}}), 0, "1", "￥204"},
      {"x", devserver::Reply::json({{"code", "200"}, {"msg", "x"}}), 2, "2", "￥0"},
      {"500", devserver::Reply::text("oops", 500), 1, "1", nullptr},
      {"dropped", devserver::Reply::drop(), 3, "3", nullptr},
  };
  cell(infiniteRecord(kNineTiers));
  size_t ends = 0;
  for (const EndCase& c : cases) {
    SCOPED_TRACE(c.name);
    scenario()
        .on("operations", "POST", "/infinitebrush/end")
        .whenForm("menu_id", "20")
        .reply(c.reply);
    confirmStart();
    tapTier();  // countdown: nothing
    EXPECT_EQ(page().process(), 0);
    runCountdown();
    // Taps count from step 2 on, so tapping before the queue has opened the window would lose some
    // and change remarks.
    platform::mainQueue()->runUntil([&] { return page().step() == 2; }, 10s);
    for (int i = 0; i < c.taps; ++i) tapTier();
    advanceSeconds(5);
    // A running total, as the end requests of earlier cases stay in the journal.
    ASSERT_TRUE(waitForRequests("/infinitebrush/end", ++ends));
    EXPECT_EQ(sent("/infinitebrush/end").back().formField("remarks"), c.remarks);
    auto result = shown<ZRJHInfiniteSuccessView>();
    if (c.amount) {
      ASSERT_TRUE(result);
      EXPECT_EQ(result->moneyLabel()->text(), c.amount);
      EXPECT_FALSE(live());  // settling: the tier takes no tap
      ASSERT_TRUE(driver().tap(*result->sureBtn()).has_value());
      driver().settle();
    } else {
      EXPECT_FALSE(result);
    }
    // Reached with and without a result view: both ways must leave the page idle and ready for the
    // next case.
    EXPECT_EQ(page().step(), 1);
    EXPECT_FALSE(page().isStart());
    EXPECT_EQ(page().process(), 0);
    EXPECT_TRUE(live());
  }
}

TEST_P(InfiniteTurnTest, BarAfterTwentyNineAndThirtyTaps) {
  cell(infiniteRecord(kNineTiers));
  confirmStart();
  runCountdown();
  platform::mainQueue()->runUntil([&] { return page().step() == 2; }, 10s);
  // One short of a full bar: 315 × 29 / 30 = 304.5 units in portrait and 29 × 10 = 290 in
  // landscape.
  for (int i = 0; i < 29; ++i) tapTier();
  auto bar = page().progressImg()->frame();
  EXPECT_NEAR(bar.origin.x, tall() ? design(0.4) : 0, 0.01);
  EXPECT_NEAR(bar.size.width, design(tall() ? 304.5 : 290), 0.01);
  tapTier();
  // The thirtieth tap fills the bar. Landscape jumps to 326 units instead of 300, and portrait
  // loses its 0.4 offset on the left.
  bar = page().progressImg()->frame();
  EXPECT_NEAR(bar.origin.x, 0, 0.01);
  EXPECT_NEAR(bar.size.width, design(tall() ? 315 : 326), 0.01);
}

TEST_P(InfiniteTurnTest, WindowClosedInTheCountdownEndsTheTurn) {
  cell(infiniteRecord(kNineTiers));
  confirmStart();
  advanceSeconds(2);
  // Closing a window cancels every key but the four it keeps.
  ZRJHCountdown::shareInstance().cancelTimer("InfiniteRecharge");
  // Two of the six countdown seconds are gone, so the remaining four and the five of the tap
  // window come to nine. Twelve is enough for an end request to show up if the timer were still
  // running.
  advanceSeconds(12);
  settleReplies();
  EXPECT_TRUE(sent("/infinitebrush/end").empty());
  EXPECT_EQ(page().step(), 1);
}

TEST_P(InfiniteTurnTest, ReleasedCellStillSettlesItsWindow) {
  auto made = cell(infiniteRecord(kNineTiers));
  std::weak_ptr<ZRContentCell> weak = made;
  confirmStart();
  runCountdown();
  platform::mainQueue()->runUntil([&] { return page().step() == 2; }, 10s);
  tapTier();
  // The cell leaves the window with the tap window still open. The end request and the result view
  // must come all the same, the latter because it is looked up among the window's own subviews.
  made->removeFromSuperview();
  made.reset();
  advanceSeconds(5);
  ASSERT_TRUE(waitForRequests("/infinitebrush/end"));
  EXPECT_EQ(sent("/infinitebrush/end").back().formField("remarks"), "1");
  EXPECT_TRUE(shown<ZRJHInfiniteSuccessView>());
}

TEST_P(InfiniteTurnTest, BuyButtonOpensThePopUpInEveryState) {
  cell(infiniteRecord(kNineTiers));
  const auto openAndClose = [&] {
    // Calls the handler directly and so leaves out hit-testing; TiersAndTheLiveOne taps the button
    // itself.
    page().buyButtonClick();
    driver().settle();
    auto pop = shown<ZRJHInfiniteRechargePopView>();
    ASSERT_TRUE(pop);
    // Closed each time, so that the next state has to open a pop-up of its own.
    pop->dissmiss();
    driver().settle();
  };
  openAndClose();  // idle
  confirmStart();
  openAndClose();  // countdown
  // Opening the pop-up moves no manual time, so the full six seconds are still to run.
  runCountdown();
  platform::mainQueue()->runUntil([&] { return page().step() == 2; }, 10s);
  openAndClose();  // window open
}

TEST_P(InfiniteTurnTest, TiersAndTheLiveOne) {
  struct TierCase {
    std::vector<std::int64_t> tiers;
    size_t laidOut;
    bool live;
  };
  // Portrait lays out six tiers at most, while landscape takes all nine. The third list has no 68
  // and therefore no live tier; the last has it twice.
  const TierCase cases[] = {
      {{6, 30, 68, 98, 128, 198, 328, 648}, tall() ? 6u : 8u, true},
      {kNineTiers, tall() ? 6u : 9u, true},
      {{6, 30, 98, 128, 198, 328, 648}, tall() ? 6u : 7u, false},
      {{68, 30, 68}, 3u, true},
  };
  for (const TierCase& c : cases) {
    SCOPED_TRACE(c.tiers.size());
    cell(infiniteRecord(c.tiers));
    ASSERT_EQ(page().tiers().size(), c.laidOut);
    EXPECT_EQ(page().selectedBtn() != nullptr, c.live);
    for (size_t i = 0; i < c.laidOut; ++i) {
      const auto frame = page().tiers()[i]->frame();
      // Landscape puts four tiers in the first row and the rest in the second: index 8 lands at x
      // = 109 × 4 = 436, y = 120. Portrait fills two columns: index 5 lands at x = 145, y = 118 ×
      // 2 = 236.
      const double x = tall() ? 145.0 * (i % 2) : (i <= 3 ? 109.0 * i : 109.0 * (i - 4));
      const double y = tall() ? 118.0 * (i / 2) : (i <= 3 ? 0 : 120);
      EXPECT_NEAR(frame.origin.x, design(x), 0.01) << i;
      EXPECT_NEAR(frame.origin.y, design(y), 0.01) << i;
      EXPECT_EQ(page().tiers()[i]->name()->text(), std::to_string(c.tiers[i]) + "元");
    }
  }
  // Duplicates: the last one laid out holds the tap.
  cell(infiniteRecord({68, 30, 68}));
  if (!tall()) {
    EXPECT_EQ(page().selectedBtn(), page().tiers()[2]);
  }
  if (tall()) {
    // Portrait adds an overlay for both tiers of 68, which is why tapTier() picks the last one.
    EXPECT_EQ(page().tapOverlays().size(), 2u);
  }
  // No live tier: no turn; the buy button still opens the pop-up.
  cell(infiniteRecord({6, 30, 98}));
  EXPECT_FALSE(page().selectedBtn());
  ASSERT_TRUE(driver().tap(*page().buyButton()).has_value());
  driver().settle();
  EXPECT_TRUE(shown<ZRJHInfiniteRechargePopView>());
}

// The live tier's turning light stays off the tier's price at any angle,
// so the price is neither covered nor drawn on the light's orange; and the
// page, which has no daily floating gift, shows no empty button for one.
TEST_P(InfiniteTurnTest, TheLiveTierKeepsItsPriceInViewAndNoFloatingGiftShows) {
  auto shownCell = cell(infiniteRecord({6, 30, 68, 98}));
  // Price labels end in "元", so a finding on such a subject means a price is covered or hard to
  // read. Other findings do not count here.
  for (const auto& finding : platform::testing::checkScreenLayout(driver().render()))
    EXPECT_EQ(finding.subject.find("元"), std::string::npos)
        << platform::testing::describeFindings({finding});
  // One of the two casts matches, depending on the screen, so the same check is written for both
  // twins.
  if (auto twin = std::dynamic_pointer_cast<ZRJHPorInfiniteRechargeCell>(shownCell)) {
    EXPECT_TRUE(twin->dayGiftImage()->isHidden());
  }
  if (auto twin = std::dynamic_pointer_cast<ZRJHInfiniteRechargeCell>(shownCell)) {
    EXPECT_TRUE(twin->dayGiftImage()->isHidden());
  }
}

// The chances count's box lies over the right of the star badge's frame
// (from 5 to 19 units in, by twin): the badge's right half still shows its
// gold, not the box's brown.
TEST_P(InfiniteTurnTest, TheStarBadgeShowsBesideTheChancesCount) {
  cell(infiniteRecord({6, 30, 68, 98}));
  const auto& icon = *page().countsIcon();
  // The rectangle is given in the badge's own design units, from 16 to 22 across, and converted
  // because the rendered picture covers the whole screen.
  const platform::Rect right =
      icon.convertRect(platform::designRect(orientation(), platform::Rect{16, 9, 6, 8}), nullptr);
  EXPECT_TRUE(platform::testing::showsColour(driver().render(), right,
                                             platform::Color::rgb255(0xFC, 0xE8, 0x6D), 0.3));
}

TEST_P(InfiniteTurnTest, CoinRainIsPooledAndEnds) {
  cell(infiniteRecord(kNineTiers));
  confirmStart();
  runCountdown();
  platform::mainQueue()->runUntil([&] { return page().step() == 2; }, 10s);
  tapTier();
  ASSERT_TRUE(page().rainRunning());
  tapTier();  // during the rain: no second timer
  // Sixty steps of 20 ms are 1.2 seconds, more than the rain needs; the limit makes a rain that
  // does not stop fail the test instead of hanging it.
  for (int i = 0; i < 60 && page().rainRunning(); ++i) {
    advance(20ms);
    driver().settle();
  }
  EXPECT_FALSE(page().rainRunning());
  // The counter ends one past the fifty coins. The number of images may be lower, since landed
  // coins are used again.
  EXPECT_EQ(page().number(), 51);
  EXPECT_LE(page().imageNumber(), 50);
  EXPECT_TRUE(page().isStop());
  // Both lists are empty at the end, so the rain keeps no coin from one run to the next.
  EXPECT_TRUE(page().imageArray().empty());
  EXPECT_LE(page().usedImageArray().size(), 0u);
  // Once the last coins have landed, a tap starts a new rain, tags from 1.
  advance(600ms);
  driver().settle();
  tapTier();
  EXPECT_TRUE(page().rainRunning());
  // One 20 ms step releases one coin, so a tag of 1 and a single coin in use show that the
  // counting began afresh.
  advance(20ms);
  driver().settle();
  EXPECT_EQ(page().imageNumber(), 1);
  EXPECT_EQ(page().usedImageArray().size(), 1u);
}

// Both twins run the whole suite; expectations that differ between them are chosen by tall()
// inside the tests.
INSTANTIATE_TEST_SUITE_P(Twins, InfiniteTurnTest,
                         ::testing::Values(kInfiniteLandscape, kInfinitePortrait),
                         infiniteScreenName);

}  // namespace
}  // namespace gamesdk::infinite_testing
