// The welfare and super turntables against the stand-in operations server:
// the draw's form, the spin on the manual clock, the result pop-up after the
// reload, the failures, the super bar on three screens, binds that change
// the prizes, the daily gift, and the demo scenario counting the tour's
// draws.
#include <gtest/gtest.h>

#include <nlohmann/json.hpp>

#include "devserver/lib/DevServerPaths.h"
#include "devserver/lib/Journal.h"
#include "devserver/lib/Scenario.h"
#include "gamesdk/activities/lottery/TurnTableCells.h"
#include "gamesdk/activities/lottery/TurnTableRing.h"
#include "gamesdk/activities/lottery/ZRPieceTurnView.h"
#include "gamesdk/activities/lottery/ZRTurnTableGiftView.h"
#include "gamesdk/service/api/ActivityRecord.h"
#include "platform/testing/PictureCheck.h"
#include "platform/ui/Button.h"
#include "platform/ui/DesignScale.h"
#include "platform/ui/ImageView.h"
#include "platform/ui/Label.h"
#include "platform/ui/Window.h"
#include "platform/values/JsonText.h"
#include "tests/gamesdk/activities/lottery/LotteryCellTest.h"

namespace gamesdk::lottery_testing {
namespace {

std::vector<std::shared_ptr<ZRTurnTableGiftView>> resultPopups(const platform::View& window) {
  std::vector<std::shared_ptr<ZRTurnTableGiftView>> found;
  for (const auto& view : window.subviews())
    if (auto popup = std::dynamic_pointer_cast<ZRTurnTableGiftView>(view)) found.push_back(popup);
  return found;
}

// Gives the index of the lit piece and, on the way, checks for each piece that its arrow shows
// exactly when its button is selected. Callers rely on both checks, so a change to how a piece
// lights up must keep the two in step.
template <class Cell>
size_t litPiece(const Cell& cell) {
  // 99 lies outside a ring of eight, so a ring with nothing lit also fails the caller's comparison
  // with a real index.
  size_t lit = 99;
  size_t count = 0;
  for (size_t i = 0; i < cell.welfarecellArray().size(); ++i) {
    const auto& piece = cell.welfarecellArray()[i];
    if (piece->selectBtn()->isSelected()) {
      lit = i;
      ++count;
      EXPECT_FALSE(piece->arrow()->isHidden());
    } else {
      EXPECT_TRUE(piece->arrow()->isHidden());
    }
  }
  // EXPECT and not ASSERT: the function returns a value, and gtest's ASSERT macros work only in
  // functions returning void.
  EXPECT_EQ(count, 1u);
  return lit;
}

// One row of the draw table: which cell and button to use, and what the request, the spin and the
// pop-up must then show.
struct DrawCase {
  const char* name;
  bool super;
  bool five;
  const char* path;
  const char* menuId;
  // Ticks of 60 ms until the spin ends. 16 is two laps of eight pieces and 24 is three, so both
  // end on piece 0, where the ring started.
  int steps;
  // The prizes expected in the pop-up, the same number the request asks for in remarks.
  size_t prizes;
};

const DrawCase kDrawCases[] = {
    {"WelfareSingle", false, false, "/getprop/welfare", "12", 16, 1},
    {"WelfareFive", false, true, "/getprop/welfare", "12", 24, 5},
    {"SuperSingle", true, false, "/getprop/superwelfare", "13", 16, 1},
    {"SuperFive", true, true, "/getprop/superwelfare", "13", 24, 5},
};

class TurnTableDrawTest : public LotteryCellTest, public ::testing::WithParamInterface<DrawCase> {
 protected:
  // Runs one draw from the bind to the closed pop-up. It returns void so that ASSERT can leave it
  // early. Such an exit leaves only this function, which does no harm as the test body calls
  // nothing after it.
  template <class Cell>
  void runDraw(const DrawCase& c, const std::string& className) {
    auto cell = makeCell<Cell>(className, platform::DesignOrientation::Landscape);
    cell->binDataWithEvent(c.menuId, loadMenu(c.menuId));
    driver().settle();
    // The ring must rest on piece 0 before the draw, because the step count below starts from
    // there.
    ASSERT_EQ(litPiece(*cell), 0u);
    const auto& button = c.five ? cell->lotteryBtnfive() : cell->lotteryBtnOne();
    // The enabled flags are read straight after this tap, before the reply can be handled, so they
    // show the state while the draw is still out.
    ASSERT_TRUE(driver().tap(*button).has_value());
    // A second tap while the draw is out sends nothing.
    EXPECT_FALSE(cell->lotteryBtnOne()->isUserInteractionEnabled());
    EXPECT_FALSE(cell->lotteryBtnfive()->isUserInteractionEnabled());
    (void)driver().tap(*cell->lotteryBtnOne());
    ASSERT_TRUE(waitForRequest(c.path));
    // The spin starts only once the reply has been handled on the main queue, so the queue is run
    // until then. The ten seconds are only a limit, and the next line tells a started spin from a
    // wait that ran out.
    platform::mainQueue()->runUntil([&] { return cell->ring().isSpinning(); }, 10s);
    ASSERT_TRUE(cell->ring().isSpinning());
    const auto requests = journal().withPath("operations", c.path);
    // Two taps were made, so a count of one shows that the second sent no request.
    ASSERT_EQ(requests.size(), 1u);
    EXPECT_EQ(requests[0].formField("menu_id"), c.menuId);
    EXPECT_EQ(requests[0].formField("good_id"), "1");
    // remarks carries the number of draws as text, while good_id is "1" for the single and the
    // fivefold draw alike.
    EXPECT_EQ(requests[0].formField("remarks"), c.five ? "5" : "1");
    // Only the presence of the signature is checked, not its value.
    EXPECT_TRUE(requests[0].formField("sign").has_value());

    // Stops one step short of the end. Step 7 lights piece 7, step 8 is back on piece 0, and step
    // 15 of a single draw lights piece 7 again, one tick before the stop.
    for (int step = 1; step < c.steps; ++step) {
      advance(60ms);
      ASSERT_EQ(litPiece(*cell), static_cast<size_t>(step % 8)) << "step " << step;
      // No event may come out during the spin: a reload sent early would rebind the cell while its
      // ring is still turning.
      ASSERT_TRUE(events_->empty()) << "step " << step;
    }
    EXPECT_TRUE(resultPopups(*window()).empty());
    // The last step: the spin ends on piece 0 with the reload, then the pop-up.
    advance(60ms);
    EXPECT_FALSE(cell->ring().isSpinning());
    EXPECT_EQ(litPiece(*cell), 0u);
    // The reload is the only event of the whole draw, and it names the menu that was drawn.
    ASSERT_EQ(events_->size(), 1u);
    EXPECT_EQ((*events_)[0], (LotteryEvent{SubviewEventReload, c.menuId}));
    auto popups = resultPopups(*window());
    ASSERT_EQ(popups.size(), 1u);
    // The pop-up's type is the same number as the menu id, 13 for super and 12 for welfare.
    EXPECT_EQ(popups[0]->type(), c.super ? 13 : 12);
    ASSERT_EQ(popups[0]->dataArrM().size(), c.prizes);
    // The names are numbered from 0, so this also checks that the prizes keep the order of the
    // reply.
    for (size_t i = 0; i < c.prizes; ++i)
      EXPECT_EQ(popups[0]->dataArrM()[i].name(), "抽中" + std::to_string(i));
    // Both buttons come back after the spin, whichever of them was tapped.
    EXPECT_TRUE(cell->lotteryBtnOne()->isUserInteractionEnabled());
    EXPECT_TRUE(cell->lotteryBtnfive()->isUserInteractionEnabled());
    // More time does nothing more.
    advance(2s);
    EXPECT_EQ(events_->size(), 1u);
    EXPECT_EQ(litPiece(*cell), 0u);
    // The sure button closes the pop-up.
    ASSERT_TRUE(driver().tap(*popups[0]->sureBtn()).has_value());
    driver().settle();
    EXPECT_TRUE(resultPopups(*window()).empty());
  }
};

// The cell type is a template argument and must be known at compile time, so the row's flag picks
// one of two calls here.
TEST_P(TurnTableDrawTest, FormSpinReloadThenPopup) {
  const auto& c = GetParam();
  if (c.super)
    runDraw<ZRSuperTurnTableCell>(c, "ZRSuperTurnTableCell");
  else
    runDraw<ZRWelfareTurnTableCell>(c, "ZRWelfareTurnTableCell");
}

// The row's name becomes part of the test's name, so it must be unique and made of letters and
// digits only.
INSTANTIATE_TEST_SUITE_P(Draws, TurnTableDrawTest, ::testing::ValuesIn(kDrawCases),
                         [](const auto& info) { return std::string(info.param.name); });

// A reply that yields no prizes, and what the user is told about it.
struct FailureCase {
  const char* name;
  devserver::Reply reply;
  // Whether an error message must appear. When it is false, the failure has to stay silent.
  bool hudText;
  // The exact message, or null when some message is required but its wording is left open, as for
  // a dropped connection.
  const char* text;
};

// All the cases run on one cell, so each later case also shows that the failure before it left the
// button fit for another tap.
TEST_F(LotteryCellTest, FailedDrawsGiveTheButtonsBack) {
  // The first two fail outright and must show a message. The last two report code 200 but bring no
  // prizes, once with an empty list and once with no list at all: these give no message, no spin
  // and no pop-up.
  const FailureCase cases[] = {
      {"refused", devserver::Reply::json(platform::Json{{"code", "300"}, {"msg", "次数不足"}}),
       true, "次数不足"},
      {"dropped", devserver::Reply::drop(), true, nullptr},
      {"empty",
       devserver::Reply::json(platform::Json{
           {"code", "200"}, {"msg", "success"}, {"data", {{"list", platform::Json::array()}}}}),
       false, nullptr},
      {"no list",
       devserver::Reply::json(
           platform::Json{{"code", "200"}, {"msg", "success"}, {"data", platform::Json::object()}}),
       false, nullptr},
  };
  auto cell = makeCell<ZRWelfareTurnTableCell>("ZRWelfareTurnTableCell",
                                               platform::DesignOrientation::Landscape);
  cell->binDataWithEvent("12", loadMenu("12"));
  // Counts the requests sent so far. Without it, the wait in the second pass would be met at once
  // by the first pass's request.
  size_t sent = 0;
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    // Each pass adds another rule for the same request, so the test counts on the newest rule
    // being the one that answers.
    scenario().on("operations", "POST", "/getprop/welfare").whenForm("remarks", "1").reply(c.reply);
    // Clears the messages of the pass before, which could otherwise stand in for the one expected
    // now.
    hud().clear();
    ASSERT_TRUE(driver().tap(*cell->lotteryBtnOne()).has_value());
    ASSERT_TRUE(waitForRequest("/getprop/welfare", ++sent));
    // The tap disables the button, so its return marks the point where the failure has been dealt
    // with.
    platform::mainQueue()->runUntil(
        [&] { return cell->lotteryBtnOne()->isUserInteractionEnabled(); }, 10s);
    driver().settle();
    EXPECT_TRUE(cell->lotteryBtnOne()->isUserInteractionEnabled());
    EXPECT_TRUE(cell->lotteryBtnfive()->isUserInteractionEnabled());
    EXPECT_FALSE(cell->ring().isSpinning());
    const auto texts = hud().errorTexts();
    if (!c.hudText) {
      EXPECT_TRUE(texts.empty());
    } else {
      ASSERT_FALSE(texts.empty());
      // Checked before the comparison because the dropped case has no text to compare with.
      if (c.text != nullptr) {
        EXPECT_EQ(texts.back(), c.text);
      }
    }
    EXPECT_TRUE(resultPopups(*window()).empty());
    // The events are not cleared between passes, so this covers all the cases run so far.
    EXPECT_TRUE(events_->empty());
  }
}

// Letting go of the button away from it still counts as a press: the drag ends far up and to the
// left, yet the fivefold draw goes out.
TEST_F(LotteryCellTest, TouchUpOutsideDraws) {
  auto cell = makeCell<ZRWelfareTurnTableCell>("ZRWelfareTurnTableCell",
                                               platform::DesignOrientation::Landscape);
  cell->binDataWithEvent("12", loadMenu("12"));
  ASSERT_TRUE(driver().drag(*cell->lotteryBtnfive(), platform::Size{-300, -150}).has_value());
  ASSERT_TRUE(waitForRequest("/getprop/welfare"));
  EXPECT_EQ(journal().withPath("operations", "/getprop/welfare")[0].formField("remarks"), "5");
  // The spin holds its cell until it ends: let it end.
  platform::mainQueue()->runUntil([&] { return cell->ring().isSpinning(); }, 10s);
  // Well past the end of the spin: 24 steps of 60 ms take 1.44 s.
  advance(5s);
  EXPECT_FALSE(cell->ring().isSpinning());
}

// Builds a super turntable's menu in memory, so the binds can be tried without a server. The used
// and target counts feed the bar, and the number of prizes can be set to something other than the
// eight pieces.
ZRMenuData superData(std::int64_t used, std::int64_t target, size_t prizes = 8) {
  ZRSuperTurnTableModel model;
  model.menu_id = "13";
  STMenu_Info info;
  info.title = "超级转盘";
  info.super_welfare_nums_use = used;
  info.extra_items_nums = target;
  for (size_t i = 0; i < prizes; ++i) {
    STItems item;
    item.name = "奖" + std::to_string(i);
    // Amounts run one ahead of the names, so a label that mixed up the index and the amount would
    // show: item 3 reads "奖3 * 4".
    item.amount = static_cast<std::int64_t>(i) + 1;
    info.items.push_back(item);
  }
  model.menu_info = info;
  auto map = std::make_shared<ActivityMenuMap>();
  // The key matches the model's menu_id. Binding this map under another event must leave a super
  // cell as it is.
  map->emplace("13", model);
  return map;
}

struct BarScreen {
  const char* name;
  platform::testing::ScreenSetup screen;
  platform::DesignOrientation orientation;
  // Screen points for one design unit. The short side is measured against 375 units: 414 / 375 =
  // 1.104, and 450 / 375 = 1.2.
  double k;
};

const BarScreen kBarScreens[] = {
    {"Landscape896", platform::testing::ScreenSetup::landscape({896, 414}),
     platform::DesignOrientation::Landscape, 414.0 / 375.0},
    {"Portrait414", platform::testing::ScreenSetup::portrait({414, 896}),
     platform::DesignOrientation::Portrait, 414.0 / 375.0},
    {"Landscape800", platform::testing::ScreenSetup::landscape({800, 450}),
     platform::DesignOrientation::Landscape, 1.2},
};

// Hands the row's screen to the base fixture's constructor, so the screen is set before any cell
// is made.
class SuperBarTest : public LotteryCellTest, public ::testing::WithParamInterface<BarScreen> {
 protected:
  SuperBarTest() : LotteryCellTest(GetParam().screen) {}
};

// Binds several counts to one cell in turn and checks the bar's fill and its text after each, so a
// fill left over from the row before would show.
TEST_P(SuperBarTest, FillAndCount) {
  // The full bar is 146 units long. 3 of 10 fills 146 * 0.3 = 43.8; 12 of 10 stops at 146 and
  // reads "10/10"; a target of 0 gives an empty bar and "0/0", even with 5 used, so nothing is
  // divided by zero.
  const struct {
    std::int64_t used, target;
    double length;
    const char* text;
  } rows[] = {{3, 10, 43.8, "3/10"}, {12, 10, 146, "10/10"}, {0, 0, 0, "0/0"}, {5, 0, 0, "0/0"}};
  const auto& screen = GetParam();
  // The landscape and portrait cells have different base classes, so one pointer cannot hold both.
  // Only the one for the screen's orientation is set.
  std::shared_ptr<TurnTableCell<ZRPropsRightBaseCell>> landscape;
  std::shared_ptr<TurnTableCell<ZRPorContentMallCell>> portrait;
  if (screen.orientation == platform::DesignOrientation::Portrait)
    portrait = makeCell<ZRPorSuperTurnTableCell>("ZRPorSuperTurnTableCell",
                                                 platform::DesignOrientation::Portrait);
  else
    landscape = makeCell<ZRSuperTurnTableCell>("ZRSuperTurnTableCell",
                                               platform::DesignOrientation::Landscape);
  for (const auto& row : rows) {
    SCOPED_TRACE(row.text);
    const double k = screen.k;
    if (screen.orientation == platform::DesignOrientation::Portrait) {
      portrait->binDataWithEvent("13", superData(row.used, row.target));
      const auto fill = portrait->progress()->frame();
      EXPECT_NEAR(fill.height(), row.length * k, 0.01);
      // The portrait bar fills from the bottom up, so its top edge moves as it grows: at 3 of 10
      // it stands at 146 - 43.8 = 102.2 units.
      EXPECT_NEAR(fill.y(), (146 - row.length) * k, 0.01);
      EXPECT_NEAR(fill.width(), 14 * k, 0.01);
      EXPECT_EQ(portrait->progressLabel()->text(), row.text);
    } else {
      landscape->binDataWithEvent("13", superData(row.used, row.target));
      const auto fill = landscape->progress()->frame();
      EXPECT_NEAR(fill.width(), row.length * k, 0.01);
      EXPECT_NEAR(fill.height(), 14 * k, 0.01);
      EXPECT_EQ(landscape->progressLabel()->text(), row.text);
      // The background keeps its full length whatever the fill.
      EXPECT_NEAR(landscape->progressBg()->frame().width(), 146 * k, 0.01);
    }
  }
}

INSTANTIATE_TEST_SUITE_P(Screens, SuperBarTest, ::testing::ValuesIn(kBarScreens),
                         [](const auto& info) { return std::string(info.param.name); });

// The binds run in order on one cell, because what counts is how each changes what the one before
// it left behind.
TEST_F(LotteryCellTest, BindsKeepPiecesForOtherCountsAndShowTheEndedLabel) {
  auto cell = makeCell<ZRSuperTurnTableCell>("ZRSuperTurnTableCell",
                                             platform::DesignOrientation::Landscape);
  cell->binDataWithEvent("13", superData(1, 10, 8));
  EXPECT_EQ(cell->welfarecellArray()[3]->name()->text(), "奖3 * 4");
  EXPECT_TRUE(cell->nosetLabel()->isHidden());
  // Seven prizes do not match the eight pieces, yet the bar's count still moves on to 2/10.
  cell->binDataWithEvent("13", superData(2, 10, 7));
  EXPECT_EQ(cell->welfarecellArray()[3]->name()->text(), "奖3 * 4");
  EXPECT_EQ(cell->progressLabel()->text(), "2/10");
  // No prizes at all means the activity is over: the ended label takes the place of the ring, the
  // draw button and the bar.
  cell->binDataWithEvent("13", superData(2, 10, 0));
  EXPECT_FALSE(cell->nosetLabel()->isHidden());
  EXPECT_TRUE(cell->turnableBg()->isHidden());
  EXPECT_TRUE(cell->lotteryBtnOne()->isHidden());
  EXPECT_TRUE(cell->progressBg()->isHidden());
  // A full set of prizes must undo all of that, so each view hidden above has to be shown again by
  // a bind.
  cell->binDataWithEvent("13", superData(4, 10, 8));
  EXPECT_TRUE(cell->nosetLabel()->isHidden());
  EXPECT_FALSE(cell->turnableBg()->isHidden());
  EXPECT_EQ(cell->progressLabel()->text(), "4/10");
  // Another menu's bind changes nothing.
  cell->binDataWithEvent("12", superData(9, 10, 8));
  EXPECT_EQ(cell->progressLabel()->text(), "4/10");
}

// The landscape welfare turntable's advert banner carries no title (the
// code writes none on it): its middle is decoration, not an empty cream
// field that reads as a missing title.
TEST_F(LotteryCellTest, TheAdvertBannerHasNoEmptyTitleField) {
  linkPictures();
  auto cell = makeCell<ZRWelfareTurnTableCell>("ZRWelfareTurnTableCell",
                                               platform::DesignOrientation::Landscape);
  const auto& advert = *cell->advertBg();
  // The rectangle is given in the banner's own design units and turned into window coordinates, as
  // the rendered picture covers the whole window.
  const platform::Rect middle = advert.convertRect(
      platform::designRect(platform::DesignOrientation::Landscape, platform::Rect{45, 18, 56, 7}),
      nullptr);
  const double cream = platform::testing::shareNear(driver().render(), middle,
                                                    platform::Pixel{248, 222, 174, 255}, 24);
  // A small share is allowed, since a few points of the decoration may come close to the cream
  // colour.
  EXPECT_LT(cream, 0.1);
}

// All eight pieces share one centre, 16 units above the middle of the ring, so their places round
// the ring do not come from their centres.
TEST_F(LotteryCellTest, RingGeometry) {
  auto cell = makeCell<ZRWelfareTurnTableCell>("ZRWelfareTurnTableCell",
                                               platform::DesignOrientation::Landscape);
  const auto& pieces = cell->welfarecellArray();
  ASSERT_EQ(pieces.size(), 8u);
  const auto ring = cell->turnableBg()->bounds();
  for (const auto& piece : pieces) {
    EXPECT_NEAR(piece->center().x, ring.width() * 0.5, 0.01);
    EXPECT_NEAR(
        piece->center().y,
        ring.height() * 0.5 - platform::designScale(platform::DesignOrientation::Landscape, 16),
        0.01);
  }
  // The ring, the mask and the centre picture must all take touches, or taps on the views inside
  // them could be lost.
  EXPECT_TRUE(cell->turnableBg()->isUserInteractionEnabled());
  EXPECT_TRUE(cell->centerMasking()->isUserInteractionEnabled());
  EXPECT_TRUE(cell->centerImg()->isUserInteractionEnabled());
  // The name on piece 4 carries a transform of its own, while the one on piece 3 has none.
  EXPECT_FALSE(pieces[4]->name()->transform().isIdentity());
  EXPECT_TRUE(pieces[3]->name()->transform().isIdentity());
}

// Claiming the daily gift reloads the menu, switches the picture off so it cannot be claimed
// twice, and leaves it at the right edge.
TEST_F(LotteryCellTest, DailyGiftClaim) {
  auto cell = makeCell<ZRPorWelfareTurnTableCell>("ZRPorWelfareTurnTableCell",
                                                  platform::DesignOrientation::Portrait);
  cell->binDataWithEvent("12", loadMenu("12"));
  driver().settle();
  EXPECT_TRUE(cell->dayGiftImage()->isUserInteractionEnabled());
  ASSERT_TRUE(driver().tap(*cell->dayGiftImage()).has_value());
  ASSERT_TRUE(waitForRequest("/getprop/daymenu"));
  // Asserted first, because the next line reads the first event without a check of its own.
  ASSERT_TRUE(waitForEvents(1));
  EXPECT_EQ((*events_)[0], (LotteryEvent{SubviewEventReload, "12"}));
  EXPECT_FALSE(cell->dayGiftImage()->isUserInteractionEnabled());
  const double k = platform::designScale(platform::DesignOrientation::Portrait, 1);
  // 307 + 68 = 375, so the picture ends exactly at the right edge of the 375-unit portrait canvas.
  EXPECT_NEAR(cell->dayGiftImage()->frame().x(), 307 * k, 0.01);
  EXPECT_NEAR(cell->dayGiftImage()->frame().width(), 68 * k, 0.01);
}

// The claim is made by calling the handler, not by a tap. An accepted claim reloads menu 13 and a
// refused one must not.
TEST_F(LotteryCellTest, SuperExtraPrizeClaimReloadsThirteen) {
  auto cell = makeCell<ZRSuperTurnTableCell>("ZRSuperTurnTableCell",
                                             platform::DesignOrientation::Landscape);
  cell->binDataWithEvent("13", loadMenu("13"));
  cell->tapCenterGift();
  ASSERT_TRUE(waitForRequest("/getprop/superprop"));
  ASSERT_TRUE(waitForEvents(1));
  EXPECT_EQ((*events_)[0], (LotteryEvent{SubviewEventReload, "13"}));
  EXPECT_EQ(journal().withPath("operations", "/getprop/superprop")[0].formField("remarks"), "77");
  // A refusal: only the request layer's message, no reload.
  scenario()
      .on("operations", "POST", "/getprop/superprop")
      .whenForm("good_id", "1")
      .replyJson(platform::Json{{"code", "500"}, {"msg", "未达成"}});
  cell->tapCenterGift();
  // Waits for the second request, as the accepted claim above already counts as the first.
  ASSERT_TRUE(waitForRequest("/getprop/superprop", 2));
  // The refusal has to be handled before the events are counted, or the check would pass merely
  // because nothing had arrived yet.
  settleReplies();
  EXPECT_EQ(events_->size(), 1u);
}

class PortraitTurnTableCellTest : public LotteryCellTest {
 protected:
  PortraitTurnTableCellTest()
      : LotteryCellTest(platform::testing::ScreenSetup::portrait({414, 896})) {}
};

// Both draw buttons of the portrait twins stand above the bottom box with
// the rules tip, clear of its border.
TEST_F(PortraitTurnTableCellTest, TheDrawButtonsStandAboveTheBottomBox) {
  // The buttons and the box may have different parents, so their edges are compared in window
  // coordinates.
  const auto inScreen = [](const platform::View& view) {
    return view.convertRect(view.bounds(), nullptr);
  };
  auto welfare = makeCell<ZRPorWelfareTurnTableCell>("ZRPorWelfareTurnTableCell",
                                                     platform::DesignOrientation::Portrait);
  auto super = makeCell<ZRPorSuperTurnTableCell>("ZRPorSuperTurnTableCell",
                                                 platform::DesignOrientation::Portrait);
  // Both twins are cast to their shared base so that one loop can check them. The plain pointers
  // stay valid because welfare and super own the cells until the test ends.
  for (auto* cell : {static_cast<TurnTableCell<ZRPorContentMallCell>*>(welfare.get()),
                     static_cast<TurnTableCell<ZRPorContentMallCell>*>(super.get())}) {
    const double boxTop = inScreen(*cell->bottomBg()).minY();
    EXPECT_LE(inScreen(*cell->lotteryBtnfive()).maxY(), boxTop);
    EXPECT_LE(inScreen(*cell->lotteryBtnOne()).maxY(), boxTop);
    // The two buttons must not overlap either: the fivefold one ends above the top of the single
    // one.
    EXPECT_LE(inScreen(*cell->lotteryBtnfive()).maxY(), inScreen(*cell->lotteryBtnOne()).minY());
  }
}

// The demo's turntables count the tour's draws: after each draw the next
// fetch shows the draws left and the super bar's count.
TEST(TurnTableDemoData, TheToursDrawsShowOnTheNextFetch) {
  devserver::Scenario scenario;
  // Asserted because the counts read below come from this file. The loader's own message is
  // printed on failure.
  const auto loaded = scenario.loadFile(devserver::demoScenarioFile());
  ASSERT_TRUE(loaded.has_value()) << loaded.error().message;
  // Writes the request as a journal entry and asks the scenario for its reply, with no network in
  // between. A request that no rule answers, or a body that cannot be parsed, gives a null value.
  const auto ask = [&](std::string method, std::string path, devserver::FieldList form,
                       devserver::FieldList query) {
    devserver::JournalEntry entry;
    entry.server = "operations";
    entry.method = std::move(method);
    entry.path = std::move(path);
    entry.form = std::move(form);
    entry.query = std::move(query);
    const auto reply = scenario.replyFor(entry);
    return reply ? platform::parseJson(reply->body).value_or(nullptr) : platform::Json();
  };
  const auto info = [&](const std::string& menuId) {
    return ask("GET", "/newmenu/index", {}, {{"menu_id", menuId}})["data"]["menu_info"];
  };
  struct Count {
    long long welfare;
    long long super;
    long long superUsed;
  };
  // Fetches both menus afresh on each call, as the cells do after a reload. A missing count makes
  // the JSON library throw, which fails the test.
  const auto counts = [&] {
    const auto welfare = info("12");
    const auto super = info("13");
    return Count{welfare["welfare_nums"].get<long long>(),
                 super["super_welfare_nums"].get<long long>(),
                 super["super_welfare_nums_use"].get<long long>()};
  };
  Count expected = counts();
  // Only the used count has a fixed start. The draws left are taken as found, so those numbers can
  // change in the demo data without touching this test.
  EXPECT_EQ(expected.superUsed, 3);
  struct Draw {
    const char* path;
    const char* menuId;
    int times;
  };
  // The tour's road: one welfare draw, five super draws, one more welfare draw.
  const Draw road[] = {{"/getprop/welfare", "12", 1},
                       {"/getprop/superwelfare", "13", 5},
                       {"/getprop/welfare", "12", 1}};
  // Over the whole road welfare falls by 1 + 1 = 2, super falls by 5, and the used count climbs
  // from 3 to 8.
  for (const auto& draw : road) {
    SCOPED_TRACE(std::string(draw.path) + " x" + std::to_string(draw.times));
    const auto won = ask("POST", draw.path,
                         {{"menu_id", draw.menuId}, {"remarks", std::to_string(draw.times)}}, {});
    ASSERT_EQ(won["code"], "200");
    // The demo gives one prize for each draw asked for in remarks.
    EXPECT_EQ(won["data"]["list"].size(), static_cast<size_t>(draw.times));
    // The expected counts move only for the menu drawn, but all three are compared below, so a
    // welfare draw that touched a super count would be caught.
    if (std::string(draw.menuId) == "12") {
      expected.welfare -= draw.times;
    } else {
      expected.super -= draw.times;
      expected.superUsed += draw.times;
    }
    const Count now = counts();
    EXPECT_EQ(now.welfare, expected.welfare);
    EXPECT_EQ(now.super, expected.super);
    EXPECT_EQ(now.superUsed, expected.superUsed);
  }
}

}  // namespace
}  // namespace gamesdk::lottery_testing
