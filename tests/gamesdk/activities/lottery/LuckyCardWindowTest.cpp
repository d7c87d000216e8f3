// The lucky cards inside the gifts window: a token purchase becomes one
// signed order and one order text for the host; a claim reloads menu "19";
// and pictures of the cell in both sets, the game at its faces and at a
// correct and a wrong result, the result pop-up and the token pop-up, on the
// large landscape and portrait screens.
#include <gtest/gtest.h>

#include <algorithm>
#include <fstream>
#include <initializer_list>
#include <nlohmann/json.hpp>
#include <set>
#include <string>
#include <vector>

#include "devserver/lib/DevServerPaths.h"
#include "gamesdk/activities/lottery/LuckyCardCells.h"
#include "gamesdk/activities/lottery/ZRJHBuyLuckFlopView.h"
#include "gamesdk/activities/lottery/ZRJHThumbCardView.h"
#include "gamesdk/activities/lottery/ZRTurnTableGiftView.h"
#include "gamesdk/windows/content/ZRContentCellRegistry.h"
#include "gamesdk/windows/content/ZRJHRightBaseController.h"
#include "gamesdk/windows/content/ZRPorContentViewController.h"
#include "gamesdk/windows/shared/ZRJHPropsButton.h"
#include "platform/dispatch/MainQueue.h"
#include "platform/testing/LayoutCheck.h"
#include "platform/testing/ScreenExpectations.h"
#include "platform/ui/Button.h"
#include "platform/ui/DesignScale.h"
#include "platform/ui/ImageView.h"
#include "platform/ui/Label.h"
#include "platform/ui/PopupLayout.h"
#include "platform/ui/TableView.h"
#include "platform/ui/Window.h"
#include "tests/gamesdk/windows/gifts/GiftsWindowFixture.h"

namespace gamesdk::lucky_testing {
namespace {

using namespace std::chrono_literals;
using gifts_testing::GiftsScreen;

// Returns the first match, a parent before its children, or null when there is none; root itself
// is not tested. With two views of the class open, the earlier one wins, so tests close a view
// before they look for its successor.
template <class T>
std::shared_ptr<T> luckyWindowFind(const platform::View& root) {
  for (const auto& view : root.subviews()) {
    if (auto found = std::dynamic_pointer_cast<T>(view)) return found;
    if (auto below = luckyWindowFind<T>(*view)) return below;
  }
  return nullptr;
}

// Runs the lucky cells inside a real gifts window, in contrast to the cell tests, which make the
// cell alone. Derived fixtures pick the screen, and the screen decides which window and cell class
// is used.
class LuckyWindowTest : public gifts_testing::GiftsWindowTest {
 protected:
  explicit LuckyWindowTest(const GiftsScreen& screen) : GiftsWindowTest(screen) {}

  void SetUp() override {
    // The base is set up first because the scenario loaded next belongs to it. The cells are
    // installed last, but still before any test opens a window.
    GiftsWindowTest::SetUp();
    auto loaded = scenario().loadFile(devserver::demoScenarioFile().parent_path() / "lucky36.json");
    ASSERT_TRUE(loaded.has_value()) << loaded.error().message;
    installLuckyCardCells();
  }

  // Asks the pop-up layout each time and stores nothing, so the answer follows the screen the base
  // has set up.
  platform::DesignOrientation orientation() const {
    return platform::popup::isLandscape() ? platform::DesignOrientation::Landscape
                                          : platform::DesignOrientation::Portrait;
  }

  // Opens the gifts window on menu "19" and answers the shown cell's base.
  std::shared_ptr<platform::View> openLucky() {
    // Each orientation has its own window class and its own path to the table. In both, replies
    // are settled before row 0 is requested, so that the cell returned is the one built from the
    // loaded menu.
    if (orientation() == platform::DesignOrientation::Portrait) {
      auto window = makeWindow<ZRJHPorPropsGiftsView>({"19"});
      window->showWithIndex(0);
      settleReplies();
      // The local pointer ends with this function; the member keeps the window alive for the rest
      // of the test.
      window_ = window;
      return window->dataVC()->tableView()->cellForRowAtIndexPath({0, 0});
    }
    auto window = makeWindow<ZRJHPropsGiftsView>({"19"});
    window->showWithIndex(0);
    settleReplies();
    window_ = window;
    return window->rightDataVC()->tableView()->cellForRowAtIndexPath({0, 0});
  }
  // The shown cell's buy strip, start button and set cards.
  template <class Fn>
  void withCell(const std::shared_ptr<platform::View>& view, Fn&& fn) {
    // The two cell classes are tried one after the other, so fn has to be a generic lambda that
    // compiles for both. It must return nothing, and an ASSERT inside it leaves only the lambda,
    // not the calling test.
    if (auto cell = std::dynamic_pointer_cast<ZRJHLuckyCardCell>(view)) return fn(*cell);
    auto cell = std::dynamic_pointer_cast<ZRJHPorLuckyCardCell>(view);
    ASSERT_TRUE(cell) << "menu 19 shows no lucky cards cell";
    fn(*cell);
  }
  // The count covers all requests to the path since the journal began, so a test's second guess
  // waits for 2 and not for 1. After 10 seconds without them the result is false. Replies are
  // settled in either case, so the caller sees their effects.
  bool waitForPath(std::string_view path, size_t count) {
    const bool seen = platform::mainQueue()->runUntil(
        [&] { return journal().withPath("operations", path).size() >= count; }, 10s);
    settleReplies();
    return seen;
  }

  // Holds whichever window openLucky made, as a plain view because the two classes differ.
  std::shared_ptr<platform::View> window_;
};

class LandscapeLuckyWindowTest : public LuckyWindowTest {
 protected:
  LandscapeLuckyWindowTest() : LuckyWindowTest(gifts_testing::kGiftsWideLandscape) {}
};

TEST_F(LandscapeLuckyWindowTest, ATokenPurchaseBecomesASignedOrderForEachMatchingPackage) {
  auto cell = openLucky();
  withCell(cell, [&](auto& lucky) { ASSERT_TRUE(driver().tap(*lucky.buyButton()).has_value()); });
  auto popup = luckyWindowFind<ZRJHBuyLuckFlopView>(*window());
  ASSERT_TRUE(popup);
  // Two packages match (白金令牌, "10"): each is ordered; the player confirms
  // each order, and the core lets only one run at a time.
  ASSERT_TRUE(driver().tap(*popup->baijin_ten()).has_value());
  // The orders are sent first and their texts reach the host only after the replies, which is why
  // a second wait follows. That wait's result is not used; the size check on the texts reports a
  // timeout.
  ASSERT_TRUE(waitForPath("/neworder/index", 2));
  platform::mainQueue()->runUntil([&] { return delegate()->orders().size() >= 2; }, 10s);
  settleReplies();
  const auto sent = journal().withPath("operations", "/neworder/index");
  ASSERT_EQ(sent.size(), 2u);
  // Sets make the check independent of the order in which the two requests arrive. Together with
  // the count of 2 they also prove that no package was ordered twice.
  std::set<std::string> goods;
  for (const auto& request : sent) {
    EXPECT_EQ(request.sign, devserver::SignCheck::Valid) << request.signNote;
    EXPECT_EQ(request.formField("menu_id"), "19");
    // The order must carry the package ID in both fields. Two absent fields would compare equal
    // too, but the "?" inserted below would then fail the check on the set.
    EXPECT_EQ(request.formField("remarks"), request.formField("good_id"));
    goods.insert(request.formField("good_id").value_or("?"));
  }
  EXPECT_EQ(goods, (std::set<std::string>{"102", "105"}));
  const auto orders = delegate()->orders();
  ASSERT_EQ(orders.size(), 2u);
  std::set<std::string> ordered;
  for (const auto& text : orders) {
    const auto order = nlohmann::json::parse(text);
    EXPECT_EQ(order.size(), 10u);
    // The "?" default turns a missing field into a failed comparison.
    EXPECT_EQ(order.value("money", "?"), "10");
    ordered.insert(order.value("good_id", "?"));
  }
  EXPECT_EQ(ordered, (std::set<std::string>{"102", "105"}));
  // The pop-up stays open after ordering.
  EXPECT_TRUE(popup->superview() != nullptr);
}

TEST_F(LandscapeLuckyWindowTest, AClaimReloadsTheMenu) {
  auto cell = openLucky();
  withCell(cell, [&](auto& lucky) { ASSERT_TRUE(driver().tap(*lucky.buyButton()).has_value()); });
  auto popup = luckyWindowFind<ZRJHBuyLuckFlopView>(*window());
  ASSERT_TRUE(popup);
  // Opening the window has already loaded the menu, so only the growth from here on counts.
  const size_t loads = menuRequests().size();
  auto row = std::dynamic_pointer_cast<ZRJHLuckFlopSubViewCell>(
      popup->tableView()->cellForRowAtIndexPath({0, 0}));
  ASSERT_TRUE(row);
  ASSERT_TRUE(driver().tap(*row->getBtn()).has_value());
  ASSERT_TRUE(waitForPath("/luckflop/get", 1));
  platform::mainQueue()->runUntil([&] { return menuRequests().size() > loads; }, 10s);
  settleReplies();
  // Replies are settled before counting, so a second reload would show up here: one claim gives
  // exactly one more load.
  ASSERT_EQ(menuRequests().size(), loads + 1);
  EXPECT_EQ(menuRequests().back(), "19");
}

// Each test of this fixture runs once per screen listed at the end of the file.
class LuckySnapshotTest : public LuckyWindowTest,
                          public ::testing::WithParamInterface<GiftsScreen> {
 protected:
  // The base needs the screen when it is constructed, so the parameter is read here and not in
  // SetUp.
  LuckySnapshotTest() : LuckyWindowTest(GetParam()) {}
  // Writes the screen's picture after checking that `shown` is drawn and
  // the texts are on screen (within longer ones).
  void snap(const std::string& what, const platform::View& shown,
            std::initializer_list<std::string> texts = {}) {
    driver().settle();
    // The screen's name is part of the file name; without it the landscape and portrait runs would
    // write to the same picture.
    platform::testing::writeCheckedPicture(
        driver(), giftsArtifactPath("lucky-" + what + "-" + std::string(GetParam().name) + ".png"),
        shown, texts);
  }
};

TEST_P(LuckySnapshotTest, CellGameAndPopups) {
  // These rows pin the outcome of each guess, so the pictures do not depend on the scenario's own
  // sequence: remarks 2 wins two prizes and remarks 1 answers 300, a wrong guess.
  scenario()
      .on("operations", "POST", "/getprop/luckflop")
      .whenForm("menu_id", "19")
      .whenForm("remarks", "2")
      .replyJson(platform::Json{
          {"code", "200"},
          {"msg", "success"},
          {"data",
           {{"list",
             platform::Json::array(
                 {platform::Json{{"mid", "301"}, {"amount", 10}, {"name", "至尊奖励1"}},
                  platform::Json{{"mid", "302"}, {"amount", 2}, {"name", "至尊奖励2"}}})}}}});
  scenario()
      .on("operations", "POST", "/getprop/luckflop")
      .whenForm("menu_id", "19")
      .whenForm("remarks", "1")
      .replyJson(platform::Json{{"code", "300"}, {"msg", "没有猜中"}});
  // The window loads its menu twice when it opens: (0, 2) both times, then
  // (1, 0) after every guess.
  std::ifstream file(devserver::demoScenarioFile().parent_path() / "lucky36.json");
  const auto rows = platform::Json::parse(file);
  // Takes the menu replies from the scenario file by position, so the menu route has to stay the
  // first route there, with (0, 2) and (1, 0) as its first two replies.
  const auto& menu = rows.at("routes").at(0).at("replies");
  scenario()
      .on("operations", "GET", "/newmenu/index")
      .whenQuery("menu_id", "19")
      .replyJson(menu.at(0).at("json"))
      .replyJson(menu.at(0).at("json"))
      .replyJson(menu.at(1).at("json"));
  // (0, 2): the supreme set with two steps of its streak.
  auto cell = openLucky();
  snap("cell-supreme", *cell, {"翻牌猜中后可获得指定奖励", "x 2"});

  withCell(cell, [&](auto& lucky) { ASSERT_TRUE(driver().tap(*lucky.startBtn()).has_value()); });
  auto game = luckyWindowFind<ZRJHThumbCardView>(*window());
  ASSERT_TRUE(game);
  EXPECT_EQ(game->cardtype(), ZRJHThumbCardView::kSupremeType);
  advance(900ms);
  snap("game-faces", *game);
  advance(3100ms);
  // Taken before the guess, so that the waits below can tell the reload after the first guess
  // (more than loads) from the one after the second (more than loads + 1).
  const size_t loads = menuRequests().size();
  ASSERT_TRUE(driver().tap(*game->cardRight()).has_value());
  ASSERT_TRUE(waitForPath("/getprop/luckflop", 1));
  platform::mainQueue()->runUntil([&] { return menuRequests().size() > loads; }, 10s);
  settleReplies();
  // Test time is moved in two steps: after 1600 ms the game's own result is drawn, and 1500 ms
  // later the prize pop-up must be on the window.
  advance(1600ms);
  snap("game-correct", *game);
  advance(1500ms);
  auto result = luckyWindowFind<ZRTurnTableGiftView>(*window());
  ASSERT_TRUE(result);
  snap("result-19", *result, {"至尊奖励1", "至尊奖励2"});
  // The pop-up and the game are both closed, because the next luckyWindowFind would otherwise
  // return this finished game.
  result->dissmiss();
  game->dissmiss();
  driver().settle();

  // The reload brought (1, 0): the platinum set with one step.
  snap("cell-platinum", *cell, {"翻牌猜中后可获得指定奖励", "x 1"});
  withCell(cell, [&](auto& lucky) { ASSERT_TRUE(driver().tap(*lucky.startBtn()).has_value()); });
  game = luckyWindowFind<ZRJHThumbCardView>(*window());
  ASSERT_TRUE(game);
  EXPECT_EQ(game->cardtype(), ZRJHThumbCardView::kPlatinumType);
  advance(4s);
  ASSERT_TRUE(driver().tap(*game->cardLeft()).has_value());
  // Two in total: the first guess is still in the journal.
  ASSERT_TRUE(waitForPath("/getprop/luckflop", 2));
  platform::mainQueue()->runUntil([&] { return menuRequests().size() > loads + 1; }, 10s);
  settleReplies();
  advance(1600ms);
  snap("game-wrong", *game, {"重新开始"});
  // After a wrong guess this button closes the game and opens no new one, as the check below
  // shows.
  ASSERT_TRUE(driver().tap(*game->restartButton()).has_value());
  driver().settle();
  EXPECT_FALSE(luckyWindowFind<ZRJHThumbCardView>(*window()));

  withCell(cell, [&](auto& lucky) { ASSERT_TRUE(driver().tap(*lucky.buyButton()).has_value()); });
  auto tokens = luckyWindowFind<ZRJHBuyLuckFlopView>(*window());
  ASSERT_TRUE(tokens);
  snap("token-popup", *tokens, {"买1个", "买10个"});
}

// The white amounts of the rewards and of the grand prize stand on the
// sets' reward frames: each reads against what its frame draws beneath it.
TEST_P(LuckySnapshotTest, RewardAmountsReadOnTheirFrames) {
  auto cell = openLucky();
  driver().settle();
  std::vector<std::string> amounts;
  withCell(cell, [&](auto& lucky) {
    for (const auto& view : lucky.giftItemBg()->subviews())
      if (auto reward = std::dynamic_pointer_cast<ZRJHPropsButton>(view))
        amounts.push_back(reward->num()->text());
    // The grand prize is not among the subviews of giftItemBg, so its amount is added separately.
    amounts.push_back(lucky.fixBtn()->num()->text());
  });
  // At least two rewards and the grand prize are needed; with no amounts collected, the filter
  // below would drop every finding and the test would pass without checking anything.
  ASSERT_GE(amounts.size(), 3u);
  auto found = platform::testing::checkScreenLayout(driver().render(2));
  // Removes what this test is not about: a finding stays only if it is a low contrast one and its
  // subject is exactly one of the collected amounts.
  std::erase_if(found, [&](const platform::testing::LayoutFinding& f) {
    return f.kind != platform::testing::LayoutFinding::Kind::LowContrast ||
           std::find(amounts.begin(), amounts.end(), f.subject) == amounts.end();
  });
  EXPECT_TRUE(found.empty()) << platform::testing::describeFindings(found);
}

// The rules button keeps clear of the border of the panel it stands on.
TEST_P(LuckySnapshotTest, TheRulesButtonStandsClearOfThePanelsBorder) {
  openLucky();
  driver().settle();
  auto found = platform::testing::checkScreenLayout(driver().render(2));
  // Only clipping findings whose subject mentions card_rulebg stay. The match is on part of the
  // subject, so text around the picture's name does not matter.
  std::erase_if(found, [](const platform::testing::LayoutFinding& f) {
    return f.kind != platform::testing::LayoutFinding::Kind::Clipped ||
           f.subject.find("card_rulebg") == std::string::npos;
  });
  EXPECT_TRUE(found.empty()) << platform::testing::describeFindings(found);
}

// Three parameterised tests on two screens make six runs. The tests of LandscapeLuckyWindowTest
// take no parameter and run only once, on the wide landscape screen.
INSTANTIATE_TEST_SUITE_P(Screens, LuckySnapshotTest,
                         ::testing::Values(gifts_testing::kGiftsWideLandscape,
                                           gifts_testing::kGiftsTallPortrait),
                         gifts_testing::giftsScreenName);

}  // namespace
}  // namespace gamesdk::lucky_testing
