// The bug turntable's draws against the stand-in operations server: the
// signed form, the 32 steps of 10 ms ending on piece 0, the reload before the
// pop-up, the won list one entry per unit, the outcomes that give the button
// back, "再抽一次" and the close with the mail bar.
#include <gtest/gtest.h>

#include "gamesdk/activities/lottery/TurnTableRing.h"
#include "gamesdk/activities/lottery/ZRJHTurnTableGiftCell.h"
#include "gamesdk/service/api/ActivityRecord.h"
#include "gamesdk/windows/shared/ZRJHPropsButton.h"
#include "platform/ui/CollectionView.h"
#include "platform/ui/DesignScale.h"
#include "platform/ui/ImageView.h"
#include "platform/ui/Label.h"
#include "tests/gamesdk/activities/lottery/BugTurnTableTest.h"

namespace gamesdk::bug_testing {
namespace {

// Takes draws from the tap on the button to the closed pop-up, with replies awaited on the main
// queue and the spin moved on by `advance`. A draw posts its form, the reply starts the ring, the
// last step sends the reload event and then opens the pop-up with the prizes. The button is off
// from the tap on and comes back when the pop-up is closed, or without a pop-up when there is
// nothing to show. The prize expansion is also tested alone, without a cell or server.
TEST_F(BugTurnTableTest, OneDrawSpinsReloadsThenListsEachUnit) {
  auto cell =
      makeCell<ZRBugTurnTableCell>("ZRBugTurnTableCell", platform::DesignOrientation::Landscape);
  cell->binDataWithEvent("15", loadMenu("15"));
  // Each event notes whether a result pop-up was already up.
  auto seen = std::make_shared<std::vector<std::pair<BugEvent, size_t>>>();
  // Takes the place of the handler that was set before. Storing the number of pop-ups at the
  // moment of the event is what later proves the order of reload and pop-up.
  cell->setEventHandlerBlock([this, seen](long type, const SubviewEventData& data) {
    // `get_if` gives null when the event carries something other than a string; the placeholder
    // then makes the comparison with "15" fail clearly.
    const auto* text = std::get_if<std::string>(&data);
    seen->push_back({BugEvent{type, text ? *text : "(none)"}, bugPopups().size()});
  });
  driver().settle();
  ASSERT_EQ(bugLitPiece(*cell), 0u);
  ASSERT_TRUE(driver().tap(*cell->lotteryBtn()).has_value());
  ASSERT_TRUE(waitForRequest("/getprop/bug"));
  const auto sent = journal().withPath("operations", "/getprop/bug");
  ASSERT_EQ(sent.size(), 1u);
  EXPECT_EQ(sent[0].formField("menu_id"), "15");
  EXPECT_EQ(sent[0].formField("good_id"), "1");
  EXPECT_EQ(sent[0].formField("remarks"), "1");
  EXPECT_EQ(sent[0].sign, devserver::SignCheck::Valid) << sent[0].signNote;
  // The reply arrives in its own time, so the test waits for the spin to start before it counts
  // steps.
  ASSERT_TRUE(platform::mainQueue()->runUntil([&] { return cell->ring().isSpinning(); }, 10s));
  EXPECT_FALSE(cell->lotteryBtn()->isUserInteractionEnabled());

  // Covers steps 1 to 31. The lit piece is the step modulo 8, so step 9 lights piece 1 and step 31
  // piece 7; four full rounds of eight end on piece 0 at step 32.
  for (int step = 1; step < 32; ++step) {
    advance(10ms);
    ASSERT_EQ(bugLitPiece(*cell), static_cast<size_t>(step % 8)) << "step " << step;
    ASSERT_TRUE(seen->empty()) << "step " << step;
  }
  EXPECT_TRUE(bugPopups().empty());
  // The 32nd step, 0.32 s in: piece 0, the reload, then the pop-up.
  advance(10ms);
  EXPECT_FALSE(cell->ring().isSpinning());
  EXPECT_EQ(bugLitPiece(*cell), 0u);
  ASSERT_EQ(seen->size(), 1u);
  EXPECT_EQ((*seen)[0].first, (BugEvent{SubviewEventReload, "15"}));
  // Zero pop-ups when the event came in: the reload was sent before the result was shown.
  EXPECT_EQ((*seen)[0].second, 0u);
  auto popups = bugPopups();
  ASSERT_EQ(popups.size(), 1u);
  EXPECT_EQ(popups[0], cell->popView());
  EXPECT_EQ(popups[0]->type(), 15);
  const auto& shown = popups[0]->dataArrM();
  // A prize with amount 3 becomes three entries of 1, followed by one entry for the next prize,
  // hence four in all.
  ASSERT_EQ(shown.size(), 4u);
  const char* names[] = {"甲", "甲", "甲", "乙"};
  for (size_t i = 0; i < 4; ++i) {
    EXPECT_EQ(shown[i].name(), names[i]);
    EXPECT_EQ(shown[i].amount(), 1);
  }
  // Entries 0 and 2 are units of the same prize and share its record instead of holding separate
  // ones.
  EXPECT_TRUE(shown[0].sameRecord(shown[2]));
  for (long i = 0; i < 4; ++i) {
    auto grid = std::dynamic_pointer_cast<ZRJHTurnTableGiftCell>(
        popups[0]->collectionView()->cellForItemAtIndexPath(platform::IndexPath::forItem(i, 0)));
    ASSERT_TRUE(grid);
    EXPECT_EQ(grid->propsButton()->num()->text(), "1");
  }
  // The button waits for the pop-up.
  advance(2s);
  // Two seconds pass with the pop-up open and the button stays off, so no timer gives it back.
  EXPECT_FALSE(cell->lotteryBtn()->isUserInteractionEnabled());
  EXPECT_EQ(seen->size(), 1u);

  // Closed: the next spin starts again from piece 0.
  ASSERT_TRUE(driver().tap(*popups[0]->closeBtn()).has_value());
  driver().settle();
  EXPECT_TRUE(cell->lotteryBtn()->isUserInteractionEnabled());
  // The 2 is the running total of draws in this test, this one included.
  ASSERT_TRUE(bugDrawUntilSpinning(*cell, 2));
  advance(10ms);
  EXPECT_EQ(bugLitPiece(*cell), 1u);
  bugEndSpin();
  EXPECT_EQ(bugLitPiece(*cell), 0u);
  ASSERT_EQ(bugPopups().size(), 1u);
  bugPopups()[0]->dissmiss();
  driver().settle();
}

// One scripted reply and what it should lead to. `spins` and `shown` are separate because a draw
// can spin and still have nothing to list.
struct BugOutcome {
  const char* name;
  devserver::Reply reply;
  bool spins;
  const char* hudText;  // "" for any text, nullptr for none
  size_t shown;         // entries of the pop-up; 0 for none
};

// Runs the replies one after another on a single cell, so each row also depends on the previous
// one having given the button back.
TEST_F(BugTurnTableTest, DrawOutcomesGiveTheButtonBack) {
  // The first prize has amount 0 and never produces an entry; the second alone decides the result.
  // With -3 nothing is left, with a trillion the entries are all "乙".
  const auto won = [](long long amount) {
    platform::Json list = platform::Json::array();
    list.push_back(bugWon("甲", 0));
    list.push_back(bugWon("乙", amount));
    return devserver::Reply::json(
        platform::Json{{"code", "200"}, {"msg", "success"}, {"data", {{"list", list}}}});
  };
  // Unlike a dropped claim in the rule rows, a dropped draw does show a text. An empty list skips
  // the spin, whereas a list whose amounts are all 0 or less still spins.
  const BugOutcome outcomes[] = {
      {"refused", devserver::Reply::json(platform::Json{{"code", "300"}, {"msg", "次数不足"}}),
       false, "次数不足", 0},
      {"dropped", devserver::Reply::drop(), false, "", 0},
      {"empty list",
       devserver::Reply::json(platform::Json{
           {"code", "200"}, {"msg", "success"}, {"data", {{"list", platform::Json::array()}}}}),
       false, nullptr, 0},
      {"nothing above 0", won(-3), true, nullptr, 0},
      {"a trillion", won(1000000000000LL), true, nullptr, 10000},
  };
  auto cell =
      makeCell<ZRBugTurnTableCell>("ZRBugTurnTableCell", platform::DesignOrientation::Landscape);
  cell->binDataWithEvent("15", loadMenu("15"));
  size_t requests = 0;
  for (const auto& outcome : outcomes) {
    SCOPED_TRACE(outcome.name);
    scenario()
        .on("operations", "POST", "/getprop/bug")
        .whenForm("menu_id", "15")
        .reply(outcome.reply);
    hud().clear();
    events_->clear();
    // Captured anew for each outcome, so the log lines counted below belong to this draw alone.
    testing::internal::CaptureStderr();
    ASSERT_TRUE(driver().tap(*cell->lotteryBtn()).has_value());
    ASSERT_TRUE(waitForRequest("/getprop/bug", ++requests));
    if (outcome.spins) {
      ASSERT_TRUE(platform::mainQueue()->runUntil([&] { return cell->ring().isSpinning(); }, 10s));
      EXPECT_FALSE(cell->lotteryBtn()->isUserInteractionEnabled());
      bugEndSpin();
      // The reload is sent even when the spin ends without a prize to show.
      ASSERT_EQ(events_->size(), 1u);
      EXPECT_EQ((*events_)[0], (BugEvent{SubviewEventReload, "15"}));
    } else {
      // The result of this wait is not checked here; the button's state is verified below for
      // outcomes without a pop-up.
      platform::mainQueue()->runUntil(
          [&] { return cell->lotteryBtn()->isUserInteractionEnabled(); }, 10s);
      driver().settle();
      EXPECT_TRUE(events_->empty());
    }
    const std::string log = testing::internal::GetCapturedStderr();
    EXPECT_FALSE(cell->ring().isSpinning());
    const auto texts = hud().errorTexts();
    if (outcome.hudText == nullptr) {
      EXPECT_TRUE(texts.empty());
    } else {
      ASSERT_FALSE(texts.empty());
      if (*outcome.hudText != '\0') {
        EXPECT_EQ(texts.back(), outcome.hudText);
      }
    }
    const auto popups = bugPopups();
    if (outcome.shown == 0) {
      EXPECT_TRUE(popups.empty());
      EXPECT_TRUE(cell->lotteryBtn()->isUserInteractionEnabled());
    } else {
      ASSERT_EQ(popups.size(), 1u);
      // A trillion units are cut to 10000 entries, which keeps the list at a size that can be
      // built and shown.
      EXPECT_EQ(popups[0]->dataArrM().size(), outcome.shown);
      EXPECT_EQ(popups[0]->dataArrM().back().name(), "乙");
      size_t lines = 0;
      // Each search starts one character after the last match. One line is expected for the whole
      // draw, however many units were left out.
      for (size_t at = log.find("bug turntable:"); at != std::string::npos;
           at = log.find("bug turntable:", at + 1))
        ++lines;
      EXPECT_EQ(lines, 1u) << log;
      popups[0]->dissmiss();
      driver().settle();
      EXPECT_TRUE(cell->lotteryBtn()->isUserInteractionEnabled());
    }
  }
}

// Checks the order, limit and dropped count of the expansion. For amounts 2 and 4 with limit 3,
// the list takes both units of item 0 and one of item 1, and the other 3 are reported as dropped.
// Amounts of 0 or less add nothing to either number.
TEST(BugPrizeExpansion, UnitsInReplyOrderSharingOneRecord) {
  const struct {
    std::vector<long long> amounts;
    size_t limit;
    std::vector<size_t> expectedOwners;  // index of the reply item per entry
    std::uint64_t dropped;
  } rows[] = {
      {{3, 1, 0, -2}, 10000, {0, 0, 0, 1}, 0},
      {{0, -1}, 10000, {}, 0},
      {{2, 4}, 3, {0, 0, 1}, 3},
  };
  for (const auto& row : rows) {
    std::vector<Items> items;
    for (size_t i = 0; i < row.amounts.size(); ++i) {
      Items item;
      // The name is the item's index, which lets a result entry be traced back to the item it came
      // from.
      item.name = std::to_string(i);
      item.amount = row.amounts[i];
      items.push_back(item);
    }
    // Starts at a value no row expects, so the function has to write 0 itself when nothing is
    // dropped.
    std::uint64_t dropped = 99;
    const auto won = expandBugPrizes(items, row.limit, &dropped);
    ASSERT_EQ(won.size(), row.expectedOwners.size());
    for (size_t i = 0; i < won.size(); ++i) {
      EXPECT_EQ(won[i].name(), std::to_string(row.expectedOwners[i]));
      EXPECT_EQ(won[i].amount(), 1);
      // Records are compared only between neighbours from the same item; for amounts 3 and 1 that
      // means entries 0 to 2, not entry 3.
      if (i > 0 && row.expectedOwners[i] == row.expectedOwners[i - 1]) {
        EXPECT_TRUE(won[i].sameRecord(won[i - 1]));
      }
    }
    EXPECT_EQ(dropped, row.dropped);
    // The reply's own records keep their amounts.
    for (size_t i = 0; i < items.size(); ++i) EXPECT_EQ(items[i].amount, row.amounts[i]);
  }
}

// Follows both ways out of the pop-up: drawing again and closing. Drawing again is delayed and
// keeps the button off, closing returns the button and starts the mail bar.
TEST_F(BugTurnTableTest, DrawAgainWaitsForTheLastTapAndCloseRunsTheMailBar) {
  auto cell =
      makeCell<ZRBugTurnTableCell>("ZRBugTurnTableCell", platform::DesignOrientation::Landscape);
  cell->binDataWithEvent("15", loadMenu("15"));
  ASSERT_TRUE(bugDrawUntilSpinning(*cell, 1));
  bugEndSpin();
  auto popups = bugPopups();
  ASSERT_EQ(popups.size(), 1u);

  // Two taps 0.6 s apart: one draw a second after the second tap.
  ASSERT_TRUE(driver().tap(*popups[0]->sureBtn()).has_value());
  advance(600ms);
  ASSERT_TRUE(driver().tap(*popups[0]->sureBtn()).has_value());
  // Now 1.59 s after the first tap but 0.99 s after the second. A delay counted from the first tap
  // would already have sent the draw; the 20 ms below carry it past one second from the second.
  advance(990ms);
  driver().settle();
  EXPECT_EQ(journal().withPath("operations", "/getprop/bug").size(), 1u);
  advance(20ms);
  ASSERT_TRUE(waitForRequest("/getprop/bug", 2));
  // The wait above accepts the second request; this makes sure the two taps did not send a third.
  EXPECT_EQ(journal().withPath("operations", "/getprop/bug").size(), 2u);
  EXPECT_TRUE(bugPopups().empty());
  // No closeBlock ran: the button stays off, the mail bar rests.
  EXPECT_FALSE(cell->lotteryBtn()->isUserInteractionEnabled());
  EXPECT_TRUE(cell->mailBg()->isHidden());
  ASSERT_TRUE(platform::mainQueue()->runUntil([&] { return cell->ring().isSpinning(); }, 10s));
  bugEndSpin();
  // The second spin has ended, but its own pop-up is open and now holds the button back.
  EXPECT_FALSE(cell->lotteryBtn()->isUserInteractionEnabled());
  popups = bugPopups();
  ASSERT_EQ(popups.size(), 1u);

  // Closed: the button at once; the mail bar fills three times, then hides.
  ASSERT_TRUE(driver().tap(*popups[0]->closeBtn()).has_value());
  driver().settle();
  EXPECT_TRUE(cell->lotteryBtn()->isUserInteractionEnabled());
  EXPECT_FALSE(cell->mailBg()->isHidden());
  EXPECT_FALSE(cell->mailTips()->isHidden());
  EXPECT_EQ(cell->mailTips()->text(), "邮件发送中...");
  EXPECT_EQ(cell->mailFillsLeft(), 3);
  // The frame has its full width as soon as the bar appears, so progress is read from
  // `mailFillsLeft` and not from the width.
  EXPECT_NEAR(cell->progressBg()->frame().width(), cell->mailBg()->frame().width(), 0.01);
  // Full at 0.5, 1.0 and 1.5 s.
  advance(20ms);
  // The checks fall 20 ms before and after each fill ends: at 480 and 520 ms, then 980 and 1020,
  // then 1480 and 1520. The counter drops between the two checks of a pair.
  for (int fill = 2; fill >= 0; --fill) {
    SCOPED_TRACE(fill);
    advance(460ms);
    EXPECT_EQ(cell->mailFillsLeft(), fill + 1);
    EXPECT_FALSE(cell->mailBg()->isHidden());
    advance(40ms);
    EXPECT_EQ(cell->mailFillsLeft(), fill);
  }
  EXPECT_TRUE(cell->mailBg()->isHidden());
  EXPECT_TRUE(cell->mailTips()->isHidden());
  EXPECT_NEAR(cell->progressBg()->frame().width(), 0, 0.01);

  // A close within the second after "再抽一次" starts no draw.
  ASSERT_TRUE(bugDrawUntilSpinning(*cell, 3));
  bugEndSpin();
  popups = bugPopups();
  ASSERT_EQ(popups.size(), 1u);
  ASSERT_TRUE(driver().tap(*popups[0]->sureBtn()).has_value());
  // The delayed draw is still 0.7 s away when the pop-up is closed, so the close has to cancel it.
  advance(300ms);
  ASSERT_TRUE(driver().tap(*popups[0]->closeBtn()).has_value());
  // Runs well past the moment the cancelled draw was due; the unchanged total of 3 requests is
  // meaningful only after that.
  advance(2s);
  settleReplies();
  EXPECT_EQ(journal().withPath("operations", "/getprop/bug").size(), 3u);
  EXPECT_TRUE(cell->lotteryBtn()->isUserInteractionEnabled());
  EXPECT_TRUE(bugPopups().empty());
  advance(2s);
}

// Presses the button and lets go far up and to the left of it. In landscape such a release must
// not draw.
TEST_F(BugTurnTableTest, LandscapeDrawsOnlyOnTouchUpInside) {
  auto cell =
      makeCell<ZRBugTurnTableCell>("ZRBugTurnTableCell", platform::DesignOrientation::Landscape);
  cell->binDataWithEvent("15", loadMenu("15"));
  ASSERT_TRUE(driver().drag(*cell->lotteryBtn(), platform::Size{-300, -150}).has_value());
  // Gives a wrongly sent request time to show up before the journal is expected to be empty.
  settleReplies();
  EXPECT_TRUE(journal().withPath("operations", "/getprop/bug").empty());
}

class BugPortraitTest : public BugTurnTableTest {
 protected:
  BugPortraitTest() : BugTurnTableTest(platform::testing::ScreenSetup::portrait({414, 896})) {}
};

// The counterpart of the landscape drag: here a release outside the button still sends the draw,
// spins the ring and opens the pop-up.
TEST_F(BugPortraitTest, PortraitDrawsOnTouchUpOutsideToo) {
  auto cell = makeCell<ZRPorBugTurnTableCell>("ZRPorBugTurnTableCell",
                                              platform::DesignOrientation::Portrait);
  cell->binDataWithEvent("15", loadMenu("15"));
  ASSERT_TRUE(driver().drag(*cell->lotteryBtn(), platform::Size{-200, -300}).has_value());
  ASSERT_TRUE(waitForRequest("/getprop/bug"));
  ASSERT_TRUE(platform::mainQueue()->runUntil([&] { return cell->ring().isSpinning(); }, 10s));
  bugEndSpin();
  ASSERT_EQ(bugPopups().size(), 1u);
  // Closes the pop-up in code, since the way it closes is not what this test is about.
  bugPopups()[0]->dissmiss();
  driver().settle();
}

}  // namespace
}  // namespace gamesdk::bug_testing
