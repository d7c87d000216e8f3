// The bug turntable's binds (prizes, counts, rule rows, the ended state, the
// daily gift) and its rule rows' claims against the stand-in operations
// server, and the rare prize's tip.
#include <gtest/gtest.h>

#include <vector>

#include "gamesdk/activities/lottery/TurnTableCells.h"
#include "gamesdk/activities/lottery/ZRBugDescView.h"
#include "gamesdk/service/api/ActivityRecord.h"
#include "gamesdk/windows/content/ZRPropsMallRightBaseController.h"
#include "gamesdk/windows/mall/ZRJHPropsMallView.h"
#include "gamesdk/windows/shared/ZRFloatTipView.h"
#include "platform/render/Renderer.h"
#include "platform/testing/ScreenExpectations.h"
#include "platform/ui/DesignScale.h"
#include "platform/ui/ImageView.h"
#include "platform/ui/Label.h"
#include "platform/ui/ScrollView.h"
#include "platform/ui/TableView.h"
#include "tests/gamesdk/activities/lottery/BugTurnTableTest.h"

namespace gamesdk::bug_testing {
namespace {

// Builds a turntable cell on a landscape or portrait screen, binds a menu map to it and checks the
// texts, hidden flags and frames that follow. The helpers collect the rule rows from the cell's
// scroll view and compare the parts that swap between the running and the ended state. A claim
// goes from a tapped row to the server's journal and comes back as an entry in `events_`, so the
// tests wait for the request first and the event second. A menu scripted with `replyBugMenu` has
// to be in place before the `loadMenu` whose result is bound. Later binds on one cell build on
// what earlier ones left behind.
template <class Cell>
std::vector<std::shared_ptr<ZRBugDescView>> bugRows(Cell& cell) {
  std::vector<std::shared_ptr<ZRBugDescView>> rows;
  // The rows come out in subview order, so index 0 stands for the first rule; the tests that index
  // the result depend on that order.
  for (const auto& view : cell.scrollView()->subviews())
    if (auto row = std::dynamic_pointer_cast<ZRBugDescView>(view)) rows.push_back(row);
  return rows;
}

// `nosetLabel` is the counterpart of the other four parts: with `shown` true they are visible and
// it is hidden, with `shown` false the reverse. A state with both or neither on screen fails.
template <class Cell>
void expectBugParts(Cell& cell, bool shown) {
  EXPECT_EQ(cell.turnableBg()->isHidden(), !shown);
  EXPECT_EQ(cell.welfare_numsBg()->isHidden(), !shown);
  EXPECT_EQ(cell.lotteryBtn()->isHidden(), !shown);
  EXPECT_EQ(cell.buggiftBg()->isHidden(), !shown);
  EXPECT_EQ(cell.nosetLabel()->isHidden(), shown);
}

// The gift counts as claimed when it takes no touches and sits at its fixed place for the
// orientation. The width of 68 units is shared by both layouts; only x and y differ.
template <class Cell>
void expectClaimedDayGift(Cell& cell, platform::DesignOrientation orientation) {
  const auto& gift = *cell.dayGiftImage();
  EXPECT_FALSE(gift.isUserInteractionEnabled());
  const bool tall = orientation == platform::DesignOrientation::Portrait;
  // `k` is the length of one design unit in points, so the landscape x of 440 units is expected at
  // 440 * k whatever the screen size.
  const double k = platform::designScale(orientation, 1);
  EXPECT_NEAR(gift.frame().x(), (tall ? 307 : 440) * k, 0.01);
  EXPECT_NEAR(gift.frame().y(), (tall ? 390 : 305) * k, 0.01);
  EXPECT_NEAR(gift.frame().width(), 68 * k, 0.01);
}

// Walks the three rule states: claimable, already claimed and not yet reached. The last two both
// have a disabled button, so only the title tells them apart.
TEST_F(BugTurnTableTest, RuleRowsTextsAndButtons) {
  auto cell =
      makeCell<ZRBugTurnTableCell>("ZRBugTurnTableCell", platform::DesignOrientation::Landscape);
  cell->binDataWithEvent("15", loadMenu("15"));
  const auto rows = bugRows(*cell);
  const struct {
    const char* text;
    const char* title;
    bool enabled;
  } expected[] = {
      {"立即获得：抽奖3次", "领取", true},
      {"在线30分钟：抽奖2次", "已领取", false},
      {"在线60分钟：抽奖5次", "领取", false},
  };
  // This has to stop the test on a mismatch, because the loop indexes `expected` with the row
  // number and the table has just three entries.
  ASSERT_EQ(rows.size(), 3u);
  const double k = platform::designScale(platform::DesignOrientation::Landscape, 1);
  for (size_t i = 0; i < rows.size(); ++i) {
    SCOPED_TRACE(i);
    EXPECT_EQ(rows[i]->desc()->text(), expected[i].text);
    EXPECT_EQ(rows[i]->getBtn()->titleForState(platform::ControlState::Normal), expected[i].title);
    EXPECT_EQ(rows[i]->getBtn()->isEnabled(), expected[i].enabled);
    // Rows are 25 units high and stacked without a gap: row 2 starts at 50 units, where row 1
    // ends.
    EXPECT_NEAR(rows[i]->frame().y(), 25 * k * static_cast<double>(i), 0.01);
    EXPECT_NEAR(rows[i]->frame().height(), 25 * k, 0.01);
    EXPECT_NEAR(rows[i]->getBtn()->frame().x(), 130 * k, 0.01);
    EXPECT_NEAR(rows[i]->desc()->frame().width(), 122 * k, 0.01);
  }
  // The content is 10 units of extra space plus 25 for each row, here 10 + 75 = 85 units.
  EXPECT_NEAR(cell->scrollView()->contentSize().height, (10 + 25 * 3) * k, 0.01);
}

// The third rule's button shows whole in the rules panel and the ring
// stays on the picture behind it.
TEST_F(BugTurnTableTest, RulesAndRingStayInsideTheirFrames) {
  auto cell =
      makeCell<ZRBugTurnTableCell>("ZRBugTurnTableCell", platform::DesignOrientation::Landscape);
  cell->binDataWithEvent("15", loadMenu("15"));
  driver().settle();
  EXPECT_TRUE(platform::testing::isLaidOutSoundly(
      platform::renderScreen({.scale = 2}), {platform::testing::LayoutFinding::Kind::Clipped}));
}

// Taps the same row three times: once for a claim that succeeds, then for a refusal and a dropped
// connection. The reload event is merely recorded in this test and nothing rebinds the cell, so
// the row stays in place for the later taps.
TEST_F(BugTurnTableTest, ClaimsReloadOrShowTheRefusalOnly) {
  auto cell =
      makeCell<ZRBugTurnTableCell>("ZRBugTurnTableCell", platform::DesignOrientation::Landscape);
  cell->binDataWithEvent("15", loadMenu("15"));
  auto row = bugRows(*cell).at(0);
  const auto tapped = driver().tap(*row->getBtn());
  ASSERT_TRUE(tapped.has_value());
  // If another view covers the button, the message names the view that took the touch; the null
  // check is for a tap that hit nothing.
  ASSERT_TRUE(tapped->reachedTarget) << (tapped->hitView ? tapped->hitView->typeName() : "none");
  // The button stays on while the claim runs.
  EXPECT_TRUE(row->getBtn()->isEnabled());
  ASSERT_TRUE(waitForRequest("/getprop/bugsnum"));
  ASSERT_TRUE(waitForEvents(1));
  const auto sent = journal().withPath("operations", "/getprop/bugsnum");
  ASSERT_EQ(sent.size(), 1u);
  EXPECT_EQ(sent[0].formField("menu_id"), "15");
  EXPECT_EQ(sent[0].formField("good_id"), "31");
  EXPECT_EQ(sent[0].formField("remarks"), "1");
  EXPECT_EQ(sent[0].sign, devserver::SignCheck::Valid) << sent[0].signNote;
  EXPECT_EQ((*events_)[0], (BugEvent{SubviewEventReload, "15"}));
  ASSERT_FALSE(hud().errorTexts().empty());
  // The success text goes through the same HUD list as the errors, which is why it is looked up in
  // `errorTexts`.
  EXPECT_EQ(hud().errorTexts().back(), "领取成功");

  // A refusal shows the server's `msg` unchanged, while a dropped connection shows nothing. The
  // whole list is compared, so an extra text fails too.
  const struct {
    const char* name;
    devserver::Reply reply;
    std::vector<std::string> texts;
  } refusals[] = {
      {"refused",
       devserver::Reply::json(platform::Json{{"code", "500"}, {"msg", "未到时间"}}),
       {"未到时间"}},
      {"dropped", devserver::Reply::drop(), {}},
  };
  // Starts at 1 because the successful claim is already in the journal; the pre-increment below
  // then waits for totals of 2 and 3.
  size_t requests = 1;
  for (const auto& refusal : refusals) {
    SCOPED_TRACE(refusal.name);
    scenario()
        .on("operations", "POST", "/getprop/bugsnum")
        .whenForm("menu_id", "15")
        .reply(refusal.reply);
    // Without clearing, the earlier success text and reload event would still be there and fail
    // the comparisons below.
    hud().clear();
    events_->clear();
    ASSERT_TRUE(driver().tap(*row->getBtn()).has_value());
    ASSERT_TRUE(waitForRequest("/getprop/bugsnum", ++requests));
    // The request reaching the server does not mean its reply has been handled. The checks for no
    // event and no extra text mean something only after the replies settle.
    settleReplies();
    EXPECT_EQ(hud().errorTexts(), refusal.texts);
    EXPECT_TRUE(events_->empty());
    EXPECT_TRUE(row->getBtn()->isEnabled());
  }
}

// The rebind replaces the rows while the claim's reply is still held back, so the reload has to
// arrive without the row that started the claim.
TEST_F(BugTurnTableTest, ARebindDuringTheClaimStillReloads) {
  auto cell =
      makeCell<ZRBugTurnTableCell>("ZRBugTurnTableCell", platform::DesignOrientation::Landscape);
  cell->binDataWithEvent("15", loadMenu("15"));
  auto slow = devserver::Reply::json(platform::Json{{"code", "200"}, {"msg", "success"}});
  // Half a second leaves room to rebind the cell between the request's arrival and its answer.
  slow.delaySeconds = 0.5;
  scenario().on("operations", "POST", "/getprop/bugsnum").whenForm("menu_id", "15").reply(slow);
  // The vector from `bugRows` is a temporary that dies with this statement, and a weak pointer
  // adds no owner. A shared pointer here would keep the row alive and make the expiry check below
  // fail.
  std::weak_ptr<ZRBugDescView> first = bugRows(*cell).at(0);
  ASSERT_TRUE(driver().tap(*first.lock()->getBtn()).has_value());
  // Rebinding starts once the claim has reached the server, so the test does not pass merely
  // because the claim was never sent.
  ASSERT_TRUE(platform::mainQueue()->runUntil(
      [&] { return !journal().withPath("operations", "/getprop/bugsnum").empty(); }, 10s));
  cell->binDataWithEvent("15", loadMenu("15"));
  driver().settle();
  // Proves that the old row is really gone before the event is awaited; the event's "15" therefore
  // can't depend on that row staying alive.
  EXPECT_TRUE(first.expired());
  ASSERT_TRUE(waitForEvents(1));
  EXPECT_EQ((*events_)[0], (BugEvent{SubviewEventReload, "15"}));
}

// Runs one cell through a chain of binds. The order matters, since several expectations are about
// what a bind leaves untouched from the one before.
TEST_F(BugTurnTableTest, BindTable) {
  auto cell =
      makeCell<ZRBugTurnTableCell>("ZRBugTurnTableCell", platform::DesignOrientation::Landscape);
  // Before any bind of "15": another menu's bind only claims the day gift.
  cell->binDataWithEvent("12", loadMenu("15"));
  expectClaimedDayGift(*cell, platform::DesignOrientation::Landscape);
  // The map does hold menu "15", but the event id is "12", so the count stays empty: the id passed
  // to the bind decides, not the map's content.
  EXPECT_TRUE(cell->welfare_nums()->text().empty());

  cell->binDataWithEvent("15", loadMenu("15"));
  expectBugParts(*cell, true);
  expectClaimedDayGift(*cell, platform::DesignOrientation::Landscape);
  EXPECT_EQ(cell->welfare_nums()->text(), "剩余抽奖次数: 2");
  EXPECT_EQ(cell->bugGiftTitle()->text(), "BUG转盘抽奖");
  EXPECT_EQ(cell->topTipLabel()->text(), "在线即可获得抽奖次数");
  EXPECT_EQ(cell->topTipRuleLabel()->text(), "奖励将通过邮件发放");
  for (size_t k = 0; k < 8; ++k) {
    const auto& piece = *cell->welfarecellArray()[k];
    EXPECT_EQ(piece.name()->text(), "虫奖" + std::to_string(k));
    EXPECT_EQ(piece.type(), 15);
  }

  // Read the rows in order. Seven prizes still count as running but leave the eight old captions,
  // so piece 0 keeps "虫奖0". An empty list ends the activity without touching them. Eight prizes
  // bring in "换0", and the array-shaped list ends the activity again although it has eight items,
  // with "换0" left over from the row before.
  const struct {
    const char* name;
    int items;
    bool asArray;
    bool shown;
    const char* firstCaption;
  } binds[] = {
      {"seven keep the pieces", 7, false, true, "虫奖0"},
      {"none end it", 0, false, false, "虫奖0"},
      {"eight again", 8, false, true, "换0"},
      {"list as an array", 8, true, false, "换0"},
  };
  for (const auto& bind : binds) {
    SCOPED_TRACE(bind.name);
    // Has to come before `loadMenu`, which supplies the map for the bind on the next line.
    replyBugMenu(bind.items, bind.asArray);
    cell->binDataWithEvent("15", loadMenu("15"));
    expectBugParts(*cell, bind.shown);
    expectClaimedDayGift(*cell, platform::DesignOrientation::Landscape);
    EXPECT_EQ(cell->welfarecellArray()[0]->name()->text(), bind.firstCaption);
    EXPECT_EQ(cell->topTipLabel()->text(), "规则一");
    // The count and the rows are compared just for running menus; for ended ones the table makes
    // no claim about their content.
    if (bind.shown) {
      EXPECT_EQ(cell->welfare_nums()->text(), "剩余抽奖次数: 4");
      EXPECT_EQ(bugRows(*cell).size(), 1u);
      // One rule row gives 10 + 25 = 35 units, the same sum as for three rows with a single row in
      // it.
      EXPECT_NEAR(cell->scrollView()->contentSize().height,
                  platform::designScale(platform::DesignOrientation::Landscape, 35), 0.01);
    }
  }
  // A map without "15": no prizes, empty rule texts.
  cell->binDataWithEvent("15", std::make_shared<ActivityMenuMap>());
  expectBugParts(*cell, false);
  EXPECT_TRUE(cell->topTipLabel()->text().empty());
  EXPECT_TRUE(cell->topTipRuleLabel()->text().empty());
  // Another event id after a bind touches only the day gift.
  replyBugMenu(8);
  cell->binDataWithEvent("15", loadMenu("15"));
  // The map is empty, so a bind that ignored the event id would end the activity here; the visible
  // parts and the count of 4 show that it did not.
  cell->binDataWithEvent("13", std::make_shared<ActivityMenuMap>());
  expectBugParts(*cell, true);
  EXPECT_EQ(cell->welfare_nums()->text(), "剩余抽奖次数: 4");
}

// Mixes two kinds of length: values multiplied by `k` grow with the screen, while bare numbers are
// points that stay fixed. Changing one kind into the other shifts the layout on screens where `k`
// is not 1.
TEST_F(BugTurnTableTest, LandscapeLayoutInPointsAndUnits) {
  auto cell =
      makeCell<ZRBugTurnTableCell>("ZRBugTurnTableCell", platform::DesignOrientation::Landscape);
  const double k = platform::designScale(platform::DesignOrientation::Landscape, 1);
  const auto picture = cell->cellContentImage()->frame();
  // The picture behind holds the whole ring; the count bar and the draw
  // button keep their places, the button now clear of the picture's border.
  EXPECT_TRUE(picture.contains(cell->turnableBg()->frame()));
  // 85 units scaled plus 10 fixed points; the 10 must stay outside the multiplication.
  EXPECT_NEAR(cell->welfare_numsBg()->frame().y(), 85 * k + 10, 0.01);
  EXPECT_NEAR(cell->welfare_numsBg()->frame().x(), cell->turnableBg()->frame().maxX(), 0.01);
  EXPECT_NEAR(cell->lotteryBtn()->frame().x(), cell->buggiftBg()->frame().x() + 52, 0.01);
  EXPECT_NEAR(cell->lotteryBtn()->frame().maxY(), 330 * k, 0.01);
  // The button ends at 330 units and the picture 20 units lower, so the picture's lower edge lies
  // at 350 units.
  EXPECT_NEAR(picture.maxY() - cell->lotteryBtn()->frame().maxY(), 20 * k, 0.01);
  EXPECT_NEAR(cell->topTipLabel()->frame().y(), 50 * k, 0.01);
  EXPECT_NEAR(cell->topTipRuleLabel()->frame().y(), 60 * k, 0.01);
  const auto ring = cell->turnableBg()->bounds();
  // All pieces share one centre, 5 points above the middle of the ring. Centre and bounds are
  // compared instead of the frame because they keep their values if a piece is rotated.
  for (const auto& piece : cell->welfarecellArray()) {
    EXPECT_NEAR(piece->center().x, ring.width() * 0.5, 0.01);
    EXPECT_NEAR(piece->center().y, ring.height() * 0.5 - 5, 0.01);
    EXPECT_NEAR(piece->bounds().width(), 95 * k, 0.01);
  }
  EXPECT_TRUE(cell->mailBg()->isHidden());
  EXPECT_EQ(cell->bugGiftTips()->text(), "每隔15秒系统将为您自动领取一次奖励\n请注意查收邮件");
  // In landscape the mail bar lives inside the rules panel, so it hides and moves with it; the
  // portrait cell hangs it on `bottomBg` instead.
  EXPECT_EQ(cell->mailBg()->superview(), cell->buggiftBg().get());
}

// Taps the centre picture twice, a second apart, and follows the one tip that remains until it
// disappears by itself.
TEST_F(BugTurnTableTest, RarePrizeTipIsReplacedAndPushedUp) {
  auto cell =
      makeCell<ZRBugTurnTableCell>("ZRBugTurnTableCell", platform::DesignOrientation::Landscape);
  cell->binDataWithEvent("15", loadMenu("15"));
  cell->tapCenterImg();
  advance(1s);
  cell->tapCenterImg();
  EXPECT_EQ(tipCount(*cell), 1u);
  std::shared_ptr<ZRFloatTipView> tip;
  for (const auto& view : cell->subviews())
    if (auto found = std::dynamic_pointer_cast<ZRFloatTipView>(view)) tip = found;
  ASSERT_TRUE(tip);
  EXPECT_EQ(tip->model().name(), "稀有大奖");
  // The tip is a subview of the cell, so the picture's rectangle is converted into the cell's
  // coordinates before the two are compared.
  const auto anchor = cell->centerImg()->convertRect(cell->centerImg()->bounds(), cell.get());
  EXPECT_NEAR(tip->frame().x(),
              anchor.x() + platform::designScale(platform::DesignOrientation::Landscape, 55), 0.01);
  // The tip's lower edge may not pass 367 units; a tip that would reach further down has to be
  // moved up.
  EXPECT_LE(tip->frame().maxY(),
            platform::designScale(platform::DesignOrientation::Landscape, 367) + 0.01);
  // Now 2.5 s after the second tap but 3.5 s after the first. The tip is still up, so its time
  // runs from the second tap; at 3.1 s it is gone.
  advance(2500ms);
  EXPECT_EQ(tipCount(*cell), 1u);
  advance(600ms);
  EXPECT_EQ(tipCount(*cell), 0u);
}

// Goes through the real window instead of a cell made by the fixture: the menu item leads to the
// cell, the menu request fills it, and a claim in the cell leads to another menu request.
TEST_F(BugTurnTableTest, TheMallWindowShowsTheCellOfMenuFifteenAndReloadsAfterAClaim) {
  // The cells are installed before the window is built and shown; nothing below names the cell
  // class until the cast.
  installTurnTableCells();
  auto window = ZRJHPropsMallView::make();
  window->setUserInfo(std::make_shared<const ZRJSuperRoleModel>(activity_testing::testRole()));
  ZRJHMenuItem bug;
  bug.ID = "15";
  bug.menu_id = "15";
  bug.menu_name = "BUG转盘";
  bug.title = "BUG转盘";
  window->setMenuHallInfo({bug});
  window->showWithIndex(0);
  settleReplies();
  // Counts menu requests for "15" alone. A request without the parameter yields an empty optional,
  // which does not equal "15" and is skipped.
  const auto menuLoads = [this] {
    size_t count = 0;
    for (const auto& entry : journal().withPath("operations", "/newmenu/index"))
      if (entry.queryField("menu_id") == std::optional<std::string>("15")) ++count;
    return count;
  };
  ASSERT_TRUE(platform::mainQueue()->runUntil([&] { return menuLoads() >= 1; }, 10s));
  settleReplies();
  auto cell = std::dynamic_pointer_cast<ZRBugTurnTableCell>(
      window->rightDataVC()->tableView()->cellForRowAtIndexPath({0, 0}));
  ASSERT_TRUE(cell);
  EXPECT_EQ(cell->welfare_nums()->text(), "剩余抽奖次数: 2");
  // Taken after the replies have settled, so that a late first load is not mistaken for the reload
  // after the claim.
  const size_t loads = menuLoads();
  auto row = bugRows(*cell).at(0);
  ASSERT_TRUE(driver().tap(*row->getBtn()).has_value());
  ASSERT_TRUE(waitForRequest("/getprop/bugsnum"));
  EXPECT_TRUE(platform::mainQueue()->runUntil([&] { return menuLoads() > loads; }, 10s));
  // Closes the window and lets outstanding replies finish, so neither reaches past the end of this
  // test.
  window->dissmiss();
  settleReplies();
}

// Hands the portrait screen to the base fixture's constructor, so the screen is set before a test
// makes its cell.
class BugPortraitBindTest : public BugTurnTableTest {
 protected:
  BugPortraitBindTest() : BugTurnTableTest(platform::testing::ScreenSetup::portrait({414, 896})) {}
};

// Pins where the portrait cell departs from the landscape one: the count is the bare number, the
// mail tip has a space instead of a line break, and `topTipRuleLabel` exists but belongs to no
// view.
TEST_F(BugPortraitBindTest, PortraitTwinDifferences) {
  auto cell = makeCell<ZRPorBugTurnTableCell>("ZRPorBugTurnTableCell",
                                              platform::DesignOrientation::Portrait);
  cell->binDataWithEvent("15", loadMenu("15"));
  expectClaimedDayGift(*cell, platform::DesignOrientation::Portrait);
  EXPECT_EQ(cell->welfare_nums()->text(), "2");
  EXPECT_TRUE(cell->bottomTips()->isHidden());
  EXPECT_EQ(cell->mailBg()->superview(), cell->bottomBg().get());
  EXPECT_EQ(cell->bugGiftTips()->superview(), cell->bottomBg().get());
  EXPECT_EQ(cell->bugGiftTips()->text(), "每隔15秒系统将为您自动领取一次奖励 请注意查收邮件");
  EXPECT_EQ(cell->topTipRuleLabel()->superview(), nullptr);
  EXPECT_NEAR(cell->welfare_numsBg()->frame().y(), 5, 0.01);
  const double k = platform::designScale(platform::DesignOrientation::Portrait, 1);
  const auto rows = bugRows(*cell);
  ASSERT_EQ(rows.size(), 3u);
  // Button position and text width are both 20 units more than in landscape: 150 against 130 and
  // 142 against 122.
  EXPECT_NEAR(rows[0]->getBtn()->frame().x(), 150 * k, 0.01);
  EXPECT_NEAR(rows[0]->desc()->frame().width(), 142 * k, 0.01);
}

// The rules panel and the draw button stand above the bottom box with the
// mail tip: the panel's picture draws nothing over the box, and the button
// stays off its border.
TEST_F(BugPortraitBindTest, ThePanelAndTheDrawButtonLeaveTheBottomBoxClear) {
  linkPictures();
  auto cell = makeCell<ZRPorBugTurnTableCell>("ZRPorBugTurnTableCell",
                                              platform::DesignOrientation::Portrait);
  cell->binDataWithEvent("15", loadMenu("15"));
  driver().settle();
  // The button, panel and box may have different parents, so their rectangles are comparable only
  // after conversion to screen coordinates.
  const auto inScreen = [](const platform::View& view) {
    return view.convertRect(view.bounds(), nullptr);
  };
  const platform::Rect box = inScreen(*cell->bottomBg());
  EXPECT_LE(inScreen(*cell->lotteryBtn()).maxY(), box.minY());
  const platform::Rect overlap = inScreen(*cell->buggiftBg()).intersection(box);
  // The panel's frame does reach into the box; only its drawing must stay out. Without an overlap
  // the probes would lie nowhere useful.
  ASSERT_FALSE(overlap.isEmpty());
  // Three points inside the overlap: its centre, one just below the upper edge at a quarter of the
  // width, and one near the lower right corner.
  const std::vector<platform::Point> probes = {
      {overlap.midX(), overlap.midY()},
      {overlap.minX() + overlap.width() / 4, overlap.minY() + 2},
      {overlap.maxX() - 4, overlap.maxY() - 3}};
  const auto shown = driver().render(2);
  // Rendering once with and once without the panel isolates what it draws: an equal pixel means
  // the panel adds nothing at that point.
  cell->buggiftBg()->setHidden(true);
  const auto without = driver().render(2);
  for (const auto& probe : probes) {
    SCOPED_TRACE(::testing::Message() << probe.x << ", " << probe.y);
    EXPECT_EQ(shown.pixelAt(probe), without.pixelAt(probe));
  }
}

}  // namespace
}  // namespace gamesdk::bug_testing
