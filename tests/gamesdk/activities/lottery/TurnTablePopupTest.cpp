// The result pop-up (its grid, its two buttons, the bug turntable's waiting
// "再抽一次"), the pieces' and centre's floating tips, and pictures of the
// turntables at the large landscape and portrait screens, written where CI
// keeps artifacts; on those screens the prize panel, banner and lever are
// drawn where nothing cuts or hides them.
#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <initializer_list>
#include <string>
#include <vector>

#include "gamesdk/activities/lottery/TurnTableCells.h"
#include "gamesdk/activities/lottery/TurnTableRing.h"
#include "gamesdk/activities/lottery/ZRJHTurnTableGiftCell.h"
#include "gamesdk/activities/lottery/ZRPieceTurnView.h"
#include "gamesdk/activities/lottery/ZRTurnTableGiftView.h"
#include "gamesdk/service/ActivityWindows.h"
#include "gamesdk/service/api/ActivityRecord.h"
#include "gamesdk/service/testing/RecordingActivityWindow.h"
#include "gamesdk/windows/shared/ZRFloatTipView.h"
#include "gamesdk/windows/shared/ZRJHPropsButton.h"
#include "platform/render/Renderer.h"
#include "platform/testing/LayoutCheck.h"
#include "platform/testing/ScreenExpectations.h"
#include "platform/ui/Button.h"
#include "platform/ui/CollectionView.h"
#include "platform/ui/DesignScale.h"
#include "platform/ui/ImageView.h"
#include "platform/ui/Window.h"
#include "tests/gamesdk/activities/lottery/LotteryCellTest.h"

namespace gamesdk::lottery_testing {
namespace {

// Shows result pop-ups and floating tips on a live window and moves the manual clock to see when
// they act or go away, then draws whole cells to check their layout by geometry and by pixels. The
// pop-up tests bind prizes made here before calling show, while the cell tests bind a menu first
// and then tap a piece or a button. The snapshot fixture links the pictures, settles the screen
// and writes a checked picture for its orientation. Prizes made here are numbered from 0, with
// amounts one higher.
std::vector<AnyRewardItem> resultItems(size_t count) {
  std::vector<AnyRewardItem> items;
  for (size_t i = 0; i < count; ++i) {
    Items item;
    item.name = "奖励" + std::to_string(i);
    item.amount = static_cast<std::int64_t>(i) + 1;
    items.emplace_back(item);
  }
  return items;
}

// Looks only at the window's direct subviews, which is where a shown pop-up is expected. Callers
// settle or move the clock first, so that a closing pop-up has time to go.
bool popupShown(const platform::View& window) {
  for (const auto& view : window.subviews())
    if (dynamic_cast<const ZRTurnTableGiftView*>(view.get()) != nullptr) return true;
  return false;
}

// Makes a new pop-up for each row, from an empty grid to more prizes than are looked at one by
// one, and ties the sure button's title to the type.
TEST_F(LotteryCellTest, ResultPopupGridAndTitles) {
  const struct {
    size_t count;
    std::int64_t type;
  } rows[] = {{0, 12}, {3, 13}, {5, 15}, {7, 19}, {12, 12}};
  for (const auto& row : rows) {
    SCOPED_TRACE(row.count);
    auto popup = ZRTurnTableGiftView::create();
    popup->binData(resultItems(row.count), row.type);
    popup->show();
    driver().settle();
    EXPECT_EQ(popup->collectionView()->numberOfItemsInSection(0), static_cast<long>(row.count));
    // Looks at no more than the first five cells, because a grid need not hold cells for items out
    // of view. With 12 prizes, the other seven are covered by the item count alone.
    for (size_t i = 0; i < std::min<size_t>(row.count, 5); ++i) {
      auto cell = std::dynamic_pointer_cast<ZRJHTurnTableGiftCell>(
          popup->collectionView()->cellForItemAtIndexPath(
              platform::IndexPath::forItem(static_cast<long>(i), 0)));
      // The cast gives null both when there is no cell and when it has another type, so this must
      // stop the test before the cell is used.
      ASSERT_TRUE(cell);
      EXPECT_EQ(cell->propsButton()->model().name(), "奖励" + std::to_string(i));
    }
    const auto title = popup->sureBtn()->attributedTitleForState(platform::ControlState::Normal);
    ASSERT_TRUE(title.has_value());
    // Type 15 offers another draw, type 19 claims everything at once, and types 12 and 13 share
    // the plain title.
    const char* expected = row.type == 15 ? "再抽一次" : row.type == 19 ? "一键领取" : "确定";
    EXPECT_EQ(title->string(), expected);
    // The pop-up is closed before the next row, so that a later search of the window cannot find
    // this one.
    ASSERT_TRUE(driver().tap(*popup->closeBtn()).has_value());
    driver().settle();
    EXPECT_FALSE(popupShown(*window()));
  }
}

// Each tap on the button starts the wait afresh, so several quick taps lead to a single call of
// the block.
TEST_F(LotteryCellTest, MoreWaitsForTheLastTapAndTheCloseCancelsIt) {
  auto popup = ZRTurnTableGiftView::create();
  // Both pop-ups count into these two, so the numbers at the end cover the whole test.
  int more = 0;
  int closed = 0;
  popup->setMoreBlock([&] { ++more; });
  popup->setCloseBlock([&] { ++closed; });
  popup->binData(resultItems(2), ZRTurnTableGiftView::kBugType);
  popup->show();
  driver().settle();
  // The taps fall at 0, 500 and 1000 ms, and the loop ends at 1500 ms. Had the first tap's wait
  // gone on, it would have run out by now.
  for (int tap = 0; tap < 3; ++tap) {
    ASSERT_TRUE(driver().tap(*popup->sureBtn()).has_value());
    advance(500ms);
  }
  EXPECT_EQ(more, 0);
  // 1990 ms, just short of one second after the last tap at 1000 ms.
  advance(490ms);
  EXPECT_EQ(more, 0);
  // 2010 ms: the wait ran out at 2000 ms, so the block has been called once and the pop-up has
  // closed itself.
  advance(20ms);
  EXPECT_EQ(more, 1);
  EXPECT_FALSE(popupShown(*window()));

  // A close within the wait: closeBlock, never moreBlock.
  auto second = ZRTurnTableGiftView::create();
  second->setMoreBlock([&] { ++more; });
  second->setCloseBlock([&] { ++closed; });
  second->binData(resultItems(2), ZRTurnTableGiftView::kBugType);
  second->show();
  driver().settle();
  ASSERT_TRUE(driver().tap(*second->sureBtn()).has_value());
  // Well inside the one-second wait, so the call is still pending when the close button is tapped.
  advance(300ms);
  ASSERT_TRUE(driver().tap(*second->closeBtn()).has_value());
  // Long enough for the cancelled wait to have run out, so a call that had survived the close
  // would be counted.
  advance(2s);
  EXPECT_EQ(more, 1);
  // One and not two: the first pop-up, which went away by itself after its wait, did not call its
  // close block.
  EXPECT_EQ(closed, 1);
  EXPECT_FALSE(popupShown(*window()));
}

// A cell shows one piece tip at a time, and a tip low on the ring is moved up so that it stays in
// view.
TEST_F(LotteryCellTest, PieceTipIsReplacedAndPushedUp) {
  auto cell = makeCell<ZRWelfareTurnTableCell>("ZRWelfareTurnTableCell",
                                               platform::DesignOrientation::Landscape);
  cell->binDataWithEvent("12", loadMenu("12"));
  driver().settle();
  const auto& pieces = cell->welfarecellArray();
  pieces[0]->tapTurnView();
  // Shorter than a tip's life, so the first tip is still up when the second piece is tapped and
  // has to be replaced.
  advance(1s);
  pieces[4]->tapTurnView();
  EXPECT_EQ(tipCount(*cell), 1u);
  std::shared_ptr<ZRFloatTipView> tip;
  for (const auto& view : cell->subviews())
    if (auto found = std::dynamic_pointer_cast<ZRFloatTipView>(view)) tip = found;
  ASSERT_TRUE(tip);
  // Pieces count from 0 and the prize names from 1, so piece 4 shows prize 5. It also shows that
  // the remaining tip is the new one.
  EXPECT_EQ(tip->model().name(), "奖品5");
  // Piece 4 stands at the bottom: its tip ends by 367 units, 55 units right
  // of its tip button.
  EXPECT_LE(tip->frame().maxY(),
            platform::designScale(platform::DesignOrientation::Landscape, 367) + 0.01);
  // The button's place is turned into the cell's coordinates, because the tip lies on the cell and
  // not on the piece.
  const auto anchor = pieces[4]->tipsBtn()->convertRect(pieces[4]->tipsBtn()->bounds(), cell.get());
  EXPECT_NEAR(tip->frame().x(),
              anchor.x() + platform::designScale(platform::DesignOrientation::Landscape, 55), 0.01);
  // The first tip would be 3500 ms old by now, past its own end, so its timer must not take the
  // new tip away.
  advance(2500ms);
  EXPECT_EQ(tipCount(*cell), 1u);
  // 3100 ms after the second tap, the new tip has gone too: a tip lasts between 2.5 and 3.1
  // seconds.
  advance(600ms);
  EXPECT_EQ(tipCount(*cell), 0u);
  // The centre prize's tip goes on the cell too.
  cell->tapCenterImg();
  EXPECT_EQ(tipCount(*cell), 1u);
}

class PortraitTipTest : public LotteryCellTest {
 protected:
  PortraitTipTest() : LotteryCellTest(platform::testing::ScreenSetup::portrait({414, 896})) {}
};

// In portrait the tip goes on the mall window and not on the cell, and its place is held within
// the 375 by 667 canvas even though the screen is taller.
TEST_F(PortraitTipTest, PieceTipsGoOnTheMallWindowHeldInsideItsCanvas) {
  auto cell = makeCell<ZRPorWelfareTurnTableCell>("ZRPorWelfareTurnTableCell",
                                                  platform::DesignOrientation::Portrait);
  cell->binDataWithEvent("12", loadMenu("12"));
  // Without an open portrait mall window a piece shows nothing.
  cell->welfarecellArray()[2]->tapTurnView();
  EXPECT_EQ(tipCount(*cell), 0u);
  // Stands in for the open mall window. It goes in at the bottom of the window's subviews, so the
  // cell stays above it.
  auto mall = std::make_shared<RecordingActivityWindow>(ActivityWindowClass::ZRPorPropsMallView);
  // Covering the whole window makes the mall's coordinates the same as the window's.
  mall->setFrame(window()->bounds());
  window()->insertSubview(mall, 0);
  const double k = 414.0 / 375.0;
  // The tips are opened one after another with no wait, so the count of one in each pass also
  // shows that the earlier tip was replaced.
  for (size_t index : {2u, 4u, 0u}) {
    SCOPED_TRACE(index);
    const auto& piece = cell->welfarecellArray()[index];
    piece->tapTurnView();
    EXPECT_EQ(tipCount(*mall), 1u);
    std::shared_ptr<ZRFloatTipView> tip;
    for (const auto& view : mall->subviews())
      if (auto found = std::dynamic_pointer_cast<ZRFloatTipView>(view)) tip = found;
    ASSERT_TRUE(tip);
    const auto anchor = piece->tipsBtn()->convertRect(piece->tipsBtn()->bounds(), mall.get());
    const auto size = tip->frame().size;
    // The tip is first held to the right edge and then moved 20 units left. With a button at 300
    // units and a tip 100 wide, min(300, 375 - 100) - 20 gives 255.
    const double x = std::min(anchor.x(), 375 * k - size.width) - 20 * k;
    // The same rule downwards, using the canvas height: 667 units end at about 736 points on this
    // 896-point screen.
    const double y = std::min(anchor.y(), 667 * k - size.height) - 20 * k;
    EXPECT_NEAR(tip->frame().x(), x, 0.01);
    EXPECT_NEAR(tip->frame().y(), y, 0.01);
  }
  advance(3100ms);
  EXPECT_EQ(tipCount(*mall), 0u);
}

struct LotteryScreen {
  // Used both in the test's name and in the picture's file name, so two screens must not share
  // one.
  const char* name;
  platform::testing::ScreenSetup screen;
  platform::DesignOrientation orientation;
};

const LotteryScreen kLotteryScreens[] = {
    {"landscape", platform::testing::ScreenSetup::landscape({896, 414}),
     platform::DesignOrientation::Landscape},
    {"portrait", platform::testing::ScreenSetup::portrait({414, 896}),
     platform::DesignOrientation::Portrait},
};

class LotterySnapshotTest : public LotteryCellTest,
                            public ::testing::WithParamInterface<LotteryScreen> {
 protected:
  // The screen must reach the base fixture before SetUp runs and before a cell is made.
  LotterySnapshotTest() : LotteryCellTest(GetParam().screen) {}
  void SetUp() override {
    LotteryCellTest::SetUp();
    linkPictures();
  }
  // Writes the screen's picture after checking that `shown` is drawn and
  // the texts are on screen (within longer ones).
  void snapshot(const std::string& what, const platform::View& shown,
                std::initializer_list<std::string> texts = {}) {
    // Lets the layout and any running changes finish, so the picture does not depend on when it
    // was taken.
    driver().settle();
    const std::filesystem::path folder(LOTTERY_ARTIFACT_DIR);
    // Does nothing if the folder is already there, so the tests can run in any order.
    std::filesystem::create_directories(folder);
    platform::testing::writeCheckedPicture(
        driver(), folder / (what + "-" + std::string(GetParam().name) + ".png"), shown, texts);
  }
  // Takes three pictures of one cell: at rest, in the middle of a fivefold draw, and with its
  // result.
  template <class Cell>
  void spinAndSnap(const std::string& className, const std::string& menuId,
                   const std::string& what) {
    auto cell = makeCell<Cell>(className, GetParam().orientation);
    cell->binDataWithEvent(menuId, loadMenu(menuId));
    driver().settle();
    snapshot(what, *cell, {"奖品1 * 1", "点击单抽"});
    ASSERT_TRUE(driver().tap(*cell->lotteryBtnfive()).has_value());
    ASSERT_TRUE(waitForRequest(menuId == "12" ? "/getprop/welfare" : "/getprop/superwelfare"));
    platform::mainQueue()->runUntil([&] { return cell->ring().isSpinning(); }, 10s);
    // Three steps of 60 ms, so the picture shows the ring part of the way round, with the light
    // away from its resting place.
    advance(180ms);
    snapshot(what + "-spinning", *cell);
    // A fivefold spin takes 24 * 60 = 1440 ms, so this goes past its end and brings up the result.
    advance(2s);
    snapshot(what + "-result", *cell, {"奖品1 * 1"});
  }
  // The prize panel stands on the stage picture, clear of the draw buttons;
  // the welfare turntable's banner lies over the panel's top edge, not
  // under it; the lever's knob stays clear of the key counter.
  template <class Cell>
  void checkPanel(const std::string& className, const std::string& menuId) {
    SCOPED_TRACE(className);
    auto cell = makeCell<Cell>(className, GetParam().orientation);
    cell->binDataWithEvent(menuId, loadMenu(menuId));
    driver().settle();
    auto found = platform::testing::checkScreenLayout(driver().render(2));
    // Drops all findings but those of the prize panel's frame picture being cut, so other layout
    // findings do not fail this check.
    std::erase_if(found, [](const platform::testing::LayoutFinding& f) {
      return f.kind != platform::testing::LayoutFinding::Kind::Clipped ||
             f.subject.find("frame_welfaregift") == std::string::npos;
    });
    EXPECT_TRUE(found.empty()) << platform::testing::describeFindings(found);

    // Window coordinates let views with different parents be compared.
    const auto inScreen = [](const platform::View& view) {
      return view.convertRect(view.bounds(), nullptr);
    };
    const platform::Rect panel = inScreen(*cell->welfareBg());
    for (const auto* button : {cell->lotteryBtnOne().get(), cell->lotteryBtnfive().get()})
      EXPECT_FALSE(inScreen(*button).intersects(panel)) << button->currentTitle();
    // A cell without a banner has null here, and the check is then left out.
    if (const auto& advert = cell->advertBg()) {
      // Subviews are drawn in order, so those after the banner lie on top of it. Only visible ones
      // that overlap it count against it.
      const auto& siblings = advert->superview()->subviews();
      const auto at = std::find(siblings.begin(), siblings.end(), advert);
      ASSERT_NE(at, siblings.end());
      for (auto above = std::next(at); above != siblings.end(); ++above)
        EXPECT_FALSE(!(*above)->isHidden() && inScreen(**above).intersects(inScreen(*advert)))
            << "the banner lies under the view at " << (above - siblings.begin());
    }

    // The knob: what the lever draws beneath the key counter.
    const auto& lever = *cell->floatImg();
    // The lever is drawn alone, at one pixel to a point, so its own shape can be read without the
    // views around it.
    platform::RenderOptions alone;
    alone.scale = 1;
    const auto drawn = platform::render(lever, alone);
    // The key counter's frame is brought into the lever's coordinates and cut to the lever's
    // bounds, leaving just the part where the two could meet.
    const platform::Rect under = lever.convertRectFrom(inScreen(*cell->welfare_numsBg()), nullptr)
                                     .intersection(lever.bounds());
    int hidden = 0;
    // Held to the size of the picture so that no pixel outside it is read. Points at least half
    // opaque count as the lever, so clear corners and faint edges may lie under the counter.
    for (int y = std::max(0, int(under.minY())); y < std::min(drawn.height(), int(under.maxY()));
         ++y)
      for (int x = std::max(0, int(under.minX())); x < std::min(drawn.width(), int(under.maxX()));
           ++x)
        if (drawn.pixel(x, y).a >= 128) ++hidden;
    EXPECT_EQ(hidden, 0) << "points of the lever under the key counter";
    // Takes the cell off the window so that it is not in the picture when the next cell is
    // checked.
    cell->removeFromSuperview();
  }
};

// Checks the welfare and the super cell in turn on one window, using the twins made for the
// screen's orientation.
TEST_P(LotterySnapshotTest, ThePanelStaysOnTheStageUnderTheBanner) {
  if (GetParam().orientation == platform::DesignOrientation::Portrait) {
    checkPanel<ZRPorWelfareTurnTableCell>("ZRPorWelfareTurnTableCell", "12");
    checkPanel<ZRPorSuperTurnTableCell>("ZRPorSuperTurnTableCell", "13");
  } else {
    checkPanel<ZRWelfareTurnTableCell>("ZRWelfareTurnTableCell", "12");
    checkPanel<ZRSuperTurnTableCell>("ZRSuperTurnTableCell", "13");
  }
}

TEST_P(LotterySnapshotTest, Welfare) {
  if (GetParam().orientation == platform::DesignOrientation::Portrait)
    spinAndSnap<ZRPorWelfareTurnTableCell>("ZRPorWelfareTurnTableCell", "12", "welfare");
  else
    spinAndSnap<ZRWelfareTurnTableCell>("ZRWelfareTurnTableCell", "12", "welfare");
}

TEST_P(LotterySnapshotTest, Super) {
  if (GetParam().orientation == platform::DesignOrientation::Portrait)
    spinAndSnap<ZRPorSuperTurnTableCell>("ZRPorSuperTurnTableCell", "13", "super");
  else
    spinAndSnap<ZRSuperTurnTableCell>("ZRSuperTurnTableCell", "13", "super");
}

TEST_P(LotterySnapshotTest, EndedAndTip) {
  // Landscape only: in portrait a piece shows its tip on an open mall window, and this test opens
  // none.
  if (GetParam().orientation == platform::DesignOrientation::Portrait) return;
  auto cell = makeCell<ZRWelfareTurnTableCell>("ZRWelfareTurnTableCell",
                                               platform::DesignOrientation::Landscape);
  cell->binDataWithEvent("12", loadMenu("12"));
  cell->welfarecellArray()[2]->tapTurnView();
  snapshot("welfare-tip", *cell, {"充值可得转盘次数"});
  ZRTurnTablePropsModel ended;
  ended.menu_id = "12";
  // An empty menu info has no prizes, which is how a cell tells that the activity has ended.
  ended.menu_info = WTMenu_Info{};
  auto map = std::make_shared<ActivityMenuMap>();
  map->emplace("12", ended);
  // Binds the ended menu to the cell already in use, so the picture also shows that the prizes
  // drawn before have gone.
  cell->binDataWithEvent("12", map);
  snapshot("welfare-ended", *cell, {"此活动为限时活动，活动时间已结束。"});
}

// Twelve prizes, the largest count tried in the grid test, to show how a long list looks on both
// screens.
TEST_P(LotterySnapshotTest, ResultPopupTwelve) {
  auto popup = ZRTurnTableGiftView::create();
  popup->binData(resultItems(12), ZRTurnTableGiftView::kWelfareType);
  popup->show();
  snapshot("result-12", *popup, {"奖励1"});
}

INSTANTIATE_TEST_SUITE_P(Screens, LotterySnapshotTest, ::testing::ValuesIn(kLotteryScreens),
                         [](const auto& info) { return std::string(info.param.name); });

}  // namespace
}  // namespace gamesdk::lottery_testing
