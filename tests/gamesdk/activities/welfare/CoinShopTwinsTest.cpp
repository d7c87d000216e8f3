// Both coin shop cells at 896 x 414 and 414 x 896 against the stand-in
// operations server: the requests of a bind, the gift list and its
// exchange, the recommended-games grid with its booking and download, the
// portrait switch and the reward tips.
#include <initializer_list>
#include <string>

#include "devserver/lib/DevServerPaths.h"
#include "gamesdk/activities/common/DayGiftClaim.h"
#include "gamesdk/activities/common/RewardTipHost.h"
#include "gamesdk/activities/welfare/RecommendGameCards.h"
#include "gamesdk/activities/welfare/ZRDayWelfareCell.h"
#include "gamesdk/activities/welfare/ZRJHExchangeGiftView.h"
#include "gamesdk/activities/welfare/ZRJHShopGiftCoinCell.h"
#include "gamesdk/activities/welfare/ZRPorDayWelfareCell.h"
#include "gamesdk/service/api/ActivityRecord.h"
#include "gamesdk/windows/gifts/ZRJHPropsGiftsView.h"
#include "gamesdk/windows/shared/ZRCommonGiftView.h"
#include "gamesdk/windows/shared/ZRFloatTipView.h"
#include "gamesdk/windows/shared/ZRJHPropsButton.h"
#include "platform/foundation/ApplicationContext.h"
#include "platform/foundation/Bundle.h"
#include "platform/foundation/URLOpener.h"
#include "platform/foundation/UserDefaults.h"
#include "platform/testing/ScreenExpectations.h"
#include "platform/ui/Application.h"
#include "platform/ui/Button.h"
#include "platform/ui/CollectionView.h"
#include "platform/ui/DesignScale.h"
#include "platform/ui/Image.h"
#include "platform/ui/ImageView.h"
#include "platform/ui/Label.h"
#include "platform/ui/Screen.h"
#include "platform/ui/ScrollView.h"
#include "platform/ui/TableView.h"
#include "platform/ui/TextView.h"
#include "platform/ui/Window.h"
#include "tests/gamesdk/service/api/ActivityApiTest.h"

#include <memory>

namespace gamesdk::activity_testing {
namespace {

using devserver::SignCheck;
using platform::IndexPath;
using platform::Json;

// Each status becomes one gift, with ids counted from 1 and sent as strings. The default {2, 2, 1,
// 0} gives ids "1" to "4", titled 第1天 to 第4天; the coin balance is fixed at "120", which the coin
// label tests read back.
Json twinCoinReply(std::vector<int> statuses) {
  Json gifts = Json::array();
  int id = 1;
  for (int status : statuses) {
    gifts.push_back({{"gift_id", std::to_string(id)},
                     {"gift_status", status},
                     {"gift_title", "第" + std::to_string(id) + "天"},
                     {"gift_desc", "签到奖励"}});
    ++id;
  }
  return {{"code", "200"}, {"msg", "ok"}, {"data", {{"coins", "120"}, {"gift", gifts}}}};
}

// Reads the attributed title of the normal state only. A button that has just a plain title gives
// an empty string here, so checks on such buttons must use currentTitle() instead.
std::string twinButtonTitle(const platform::Button& button) {
  const auto title = button.attributedTitleForState(platform::ControlState::Normal);
  return title ? title->string() : std::string();
}

// Counts direct children only; a view nested deeper is not found, so the caller has to pass the
// exact host. The cast also accepts subclasses of T.
template <class T>
size_t twinCountOf(const platform::View& host) {
  size_t count = 0;
  for (const auto& view : host.subviews())
    if (dynamic_cast<const T*>(view.get()) != nullptr) ++count;
  return count;
}

// Gives the first match in subview order, or null when no direct child fits. The shared pointer
// keeps the view alive after it leaves the tree, which lets tests ask a dismissed pop-up for its
// superview.
template <class T>
std::shared_ptr<T> twinFirstOf(const platform::View& host) {
  for (const auto& view : host.subviews())
    if (auto typed = std::dynamic_pointer_cast<T>(view)) return typed;
  return nullptr;
}

// Each test starts from the landscape screen, the routes of loadRows() and no stored sub-menus.
// The usual path is boundTwin(), which makes the cell, shows it, binds it and waits for its
// requests; tests that need to act before or without a bind start from makeTwin().
class CoinShopTwinsTest : public ActivityApiTest {
 protected:
  // The base set-up comes first because loadRows() and useScreen() use the server and the window
  // it provides. The stored sub-menus are removed because user defaults are shared state that a
  // test could inherit.
  void SetUp() override {
    ActivityApiTest::SetUp();
    loadRows();
    useScreen(platform::DesignOrientation::Landscape);
    platform::UserDefaults::standardUserDefaults().removeObjectForKey("kextraMenuArray");
  }

  // Tests that store sub-menus do not clean up themselves; the key is removed here, also after a
  // failed assertion has cut a test short.
  void TearDown() override {
    platform::UserDefaults::standardUserDefaults().removeObjectForKey("kextraMenuArray");
    ActivityApiTest::TearDown();
  }

  // Loads the gift, game, exchange and booking routes from the scenario file, then sets the coin
  // reply in code so that a test can choose the statuses. A failed assertion leaves only this
  // function, but as a fatal failure during SetUp it makes GoogleTest skip the test body.
  void loadRows(std::vector<int> statuses = {2, 2, 1, 0}) {
    auto loaded = devServer().servers().loadScenarioFile(
        devserver::demoScenarioFile().parent_path() / "coin37.json");
    ASSERT_TRUE(loaded.has_value()) << loaded.error().message;
    scenario().on("operations", "POST", "/shop/coins").replyJson(twinCoinReply(statuses));
  }

  // The window takes its frame from the screen's bounds, so the screen size has to be set before
  // the last line. Size and status bar orientation change together; setting one alone would
  // describe a device that is half turned.
  void useScreen(platform::DesignOrientation orientation) {
    const bool portrait = orientation == platform::DesignOrientation::Portrait;
    platform::Screen::main().setSize(portrait ? platform::Size{414, 896}
                                              : platform::Size{896, 414});
    platform::Application::shared().setStatusBarOrientation(
        portrait ? platform::InterfaceOrientation::Portrait
                 : platform::InterfaceOrientation::LandscapeRight);
    window()->setFrame(platform::Screen::main().bounds());
  }

  // Builds either twin; the cell's own kDesignOrientation picks the screen, the reuse identifier
  // and the frame (375 x 520 design units in portrait, 545 x 367 in landscape). The screen is
  // turned before the cell is built and measured. The cell is neither shown nor bound yet, so the
  // test's pointer is its owner.
  template <class Cell>
  std::shared_ptr<Cell> makeTwin() {
    constexpr bool portrait = Cell::kDesignOrientation == platform::DesignOrientation::Portrait;
    useScreen(Cell::kDesignOrientation);
    auto cell = std::make_shared<Cell>(platform::TableViewCellStyle::Default,
                                       portrait ? "ZRPorDayWelfareCell" : "ZRDayWelfareCell");
    cell->buildOnce();
    cell->setFrame(
        portrait ? platform::Rect{0, 0,
                                  platform::designScale(platform::DesignOrientation::Portrait, 375),
                                  platform::designScale(platform::DesignOrientation::Portrait, 520)}
                 : platform::Rect{
                       0, 0, platform::designScale(platform::DesignOrientation::Landscape, 545),
                       platform::designScale(platform::DesignOrientation::Landscape, 367)});
    cell->setUserInfo(std::make_shared<ZRJSuperRoleModel>(testRole()));
    // A new list for each cell: a test that makes several cells in a loop counts events from zero
    // each time, and a late event of an earlier cell lands in that cell's own list.
    events_ = std::make_shared<std::vector<std::pair<long, std::string>>>();
    auto events = events_;
    // The block holds the list itself and not the fixture, so it stays valid for as long as the
    // cell or a pending reply keeps the block. Data that is not a string is recorded as "(none)",
    // so an unexpected event still shows up in the count.
    cell->setEventHandlerBlock([events](long type, const SubviewEventData& data) {
      const auto* text = std::get_if<std::string>(&data);
      events->emplace_back(type, text ? *text : "(none)");
    });
    return cell;
  }

  // The map key has to equal the menu id given to binDataWithEvent(), "9" throughout these tests.
  // rule_2 is the text expected in the rule label, and rule_1 the one in portrait's bottom tip.
  static ZRMenuData twinMenu() {
    ZRJHPropsModel record;
    record.menu_id = "9";
    record.rule_1 = "每日签到领泽恩币";
    record.rule_2 = "泽恩币可兑换礼包";
    auto map = std::make_shared<ActivityMenuMap>();
    map->emplace("9", record);
    return map;
  }

  // Returns a cell whose first replies have been handled. Tests that change a route for the first
  // bind must do so before calling this.
  template <class Cell>
  std::shared_ptr<Cell> boundTwin() {
    auto cell = makeTwin<Cell>();
    show(cell);
    cell->binDataWithEvent("9", twinMenu(), 0);
    // ASSERT macros return from the enclosing function without a value, which a function returning
    // a cell cannot do, so they sit in a lambda. A missing request fails the test, yet the cell is
    // still returned and the caller runs on.
    [&] {
      ASSERT_TRUE(waitForRequest("/shop/coins"));
      ASSERT_TRUE(waitForRequest("/shop/gift"));
      ASSERT_TRUE(waitForRequest("/api/v1/gameRecommend/findGameRecommendList"));
    }();
    driver().settle();
    return cell;
  }

  // Scrolls the row into view and settles first, since a table holds cells only for the rows it
  // shows. The result is null when there is no such row or it has another cell type; callers
  // assert on it.
  template <class Cell>
  std::shared_ptr<ZRJHShopGiftCoinCell> giftRow(Cell& cell, long row) {
    cell.shopTableView()->scrollToRowAtIndexPath(IndexPath{row, 0},
                                                 platform::TableViewScrollPosition::Top, false);
    driver().settle();
    return std::dynamic_pointer_cast<ZRJHShopGiftCoinCell>(
        cell.shopTableView()->cellForRowAtIndexPath(IndexPath{row, 0}));
  }

  // The same approach for the grid, but with the base cell type, because one section can mix
  // trailer and recommend cells; callers cast to the type they expect. The index path takes the
  // item first and the section second.
  template <class Cell>
  std::shared_ptr<platform::CollectionViewCell> card(Cell& cell, long item, long section) {
    cell.collectionView()->scrollToItemAtIndexPath(
        IndexPath{item, section}, platform::CollectionViewScrollPosition::Top, false);
    driver().settle();
    return cell.collectionView()->cellForItemAtIndexPath(IndexPath{item, section});
  }

  // Links the picture bundle into the main bundle so that snapshots draw real images. The overload
  // with an error code does not throw, so a link left by an earlier run is simply kept; the code
  // is not looked at.
  void pictures() {
    const std::filesystem::path bundled =
        platform::Bundle::mainBundle().bundlePath() / "ZRDAXSDK.bundle";
    std::error_code linked;
    std::filesystem::create_directory_symlink(
        std::filesystem::path(GAMEHOST_BUNDLE_DIR) / "ZRDAXSDK.bundle", bundled, linked);
  }

  // Writes the screen's picture after checking that `shown` is drawn and
  // the texts are on screen (within longer ones).
  void snapshot(const std::string& name, const platform::View& shown,
                std::initializer_list<std::string> texts = {}) {
    // The output folder is set by the build. Creating it is harmless when it exists, and settling
    // before the picture lets pending layout and replies finish first.
    const std::filesystem::path folder(COIN_SHOP_ARTIFACT_DIR);
    std::filesystem::create_directories(folder);
    driver().settle();
    platform::testing::writeCheckedPicture(driver(), folder / (name + ".png"), shown, texts);
  }

  // Event type and text in order of arrival, shared with the cell's event block. Null until
  // makeTwin() has run, and replaced by each further call.
  std::shared_ptr<std::vector<std::pair<long, std::string>>> events_;
};

TEST_F(CoinShopTwinsTest, LandscapeBindSendsItsThreeRequestsAndShowsTheTrack) {
  auto cell = boundTwin<ZRDayWelfareCell>();
  const auto coins = journal().withPath("operations", "/shop/coins");
  ASSERT_EQ(coins.size(), 1u);
  EXPECT_EQ(coins.front().sign, SignCheck::Valid) << coins.front().signNote;
  // The expected values come from the test role and the bound menu. The role name holds a space,
  // an ampersand and Chinese characters, so an exact match also shows that the form encoding
  // survives the round trip.
  const std::map<std::string, std::string> fields = {
      {"game_id", kBundleGameId}, {"role_id", "S-77"},  {"player_id", "G-55"},
      {"server_id", "12"},        {"platform_id", "9"}, {"super_user_id", "10001"},
      {"role_name", "剑客 A&B"},  {"remarks", "1"}};
  for (const auto& field : fields) EXPECT_EQ(coins.front().formField(field.first), field.second);
  // The coin request must leave these two fields out entirely; an empty value would fail here,
  // because the check is on presence.
  EXPECT_FALSE(coins.front().formField("menu_id").has_value());
  EXPECT_FALSE(coins.front().formField("good_id").has_value());

  // Unlike the shop request, this one is read through bodyField() and has camel-case names, though
  // platform and user carry the same values, "9" and "10001".
  const auto recommend =
      journal().withPath("operations", "/api/v1/gameRecommend/findGameRecommendList");
  ASSERT_EQ(recommend.size(), 1u);
  EXPECT_EQ(recommend.front().bodyField("gameId"), kBundleGameId);
  EXPECT_EQ(recommend.front().bodyField("platformId"), "9");
  EXPECT_EQ(recommend.front().bodyField("userId"), "10001");

  EXPECT_EQ(cell->coinLabel()->text(), "泽恩币:120");
  // With statuses 2, 2, 1, 0 the first two steps read as signed, the third can be signed now, and
  // the last shows the luxury pack's name instead of a sign-in state.
  const char* texts[] = {"已签到", "已签到", "签到", "豪华礼包"};
  for (size_t i = 0; i < 4; ++i) EXPECT_EQ(cell->numsArray()[i]->statusLabel()->text(), texts[i]);
  // 2 x 265/3 units at k = 414/375.
  EXPECT_NEAR(cell->progressImg()->frame().size.width, 195.04, 0.01);
  EXPECT_EQ(cell->ruleLabel()->text(), "泽恩币可兑换礼包");
}

// Covers the three button texts, the disabled button of a gift already exchanged, and reward
// strips of two, one and no items.
TEST_F(CoinShopTwinsTest, GiftRowsShowTheirStates) {
  auto cell = boundTwin<ZRDayWelfareCell>();
  ASSERT_TRUE(driver().tap(*cell->shopBtn()).has_value());
  driver().settle();
  EXPECT_TRUE(cell->collectionView()->isHidden());
  EXPECT_FALSE(cell->shopTableView()->isHidden());
  ASSERT_EQ(cell->shopListArray().size(), 5u);
  struct RowCase {
    long row;
    std::string title;
    std::string button;
    bool enabled;
    size_t rewards;
  };
  // Row 3 is the odd one: its button reads 领 取 and its strip has two rewards, while the exchange
  // pop-up for the same gift lists a single item. Row 4 has no rewards and must give an empty
  // strip with content width 0.
  const RowCase cases[] = {
      {0, "新手礼包", "兑 换", true, 2}, {1, "进阶礼包", "已兑换", false, 1},
      {2, "豪华礼包", "兑 换", true, 1}, {3, "回归礼包", "领 取", true, 2},
      {4, "空礼包", "兑 换", true, 0},
  };
  // Rows are fetched one at a time because giftRow() scrolls the table, so a cell taken earlier
  // may no longer be the one on screen. Content width is 56 units for each reward, so two rewards
  // need 112 units before scaling.
  for (const RowCase& c : cases) {
    SCOPED_TRACE(c.title);
    auto row = giftRow(*cell, c.row);
    ASSERT_NE(row, nullptr);
    EXPECT_EQ(row->titleLabel()->text(), c.title);
    EXPECT_EQ(twinButtonTitle(*row->getBtn()), c.button);
    EXPECT_EQ(row->getBtn()->isUserInteractionEnabled(), c.enabled);
    EXPECT_EQ(row->scrollView()->subviews().size(), c.rewards);
    EXPECT_NEAR(row->scrollView()->contentSize().width,
                platform::designScale(platform::DesignOrientation::Landscape,
                                      56.0 * static_cast<double>(c.rewards)),
                1e-9);
  }
  EXPECT_NEAR(cell->shopTableView()->rectForRowAtIndexPath(IndexPath{0, 0}).height(),
              platform::designScale(platform::DesignOrientation::Landscape, 94), 1e-9);
}

// The confirm button sends one second after the last tap, and each new tap restarts that second.
// Taps at 0, 0.4 and 0.8 s therefore give one request at 1.8 s, not three and not one at 1.0 s.
TEST_F(CoinShopTwinsTest, ExchangeWaitsForTheLastTapAndReloadsOnSuccess) {
  auto cell = boundTwin<ZRDayWelfareCell>();
  ASSERT_TRUE(driver().tap(*cell->shopBtn()).has_value());
  driver().settle();
  auto row = giftRow(*cell, 0);
  ASSERT_NE(row, nullptr);
  ASSERT_TRUE(driver().tap(*row->getBtn()).has_value());
  // The pop-up is looked up on the window, not in the cell: it is added there directly, and
  // twinFirstOf() sees direct children only.
  auto popup = twinFirstOf<ZRJHExchangeGiftView>(*window());
  ASSERT_NE(popup, nullptr);
  // The price is part of the button's title, and the pop-up carries the same two rewards as the
  // row's strip.
  EXPECT_EQ(twinButtonTitle(*popup->sureBtn()), "30泽恩币兑换");
  EXPECT_EQ(popup->dataArrM().size(), 2u);

  // The cover takes the tap and does nothing.
  ASSERT_TRUE(driver().tap(*popup->coverView()).has_value());
  EXPECT_NE(popup->superview(), nullptr);

  for (int tap = 0; tap < 3; ++tap) {
    ASSERT_TRUE(driver().tap(*popup->sureBtn()).has_value());
    advance(400ms);
  }
  // 1.2 s now; the last tap was at 0.8 s.
  advance(590ms);
  // Time stands at 1.79 s, just under the delay. Settling before the journal is read gives a
  // request sent too early the chance to show up; the next 10 ms reach 1.80 s and release the real
  // one.
  settleReplies();
  EXPECT_TRUE(journal().withPath("operations", "/shop/exchange").empty());
  advance(10ms);
  ASSERT_TRUE(waitForRequest("/shop/exchange"));
  const auto sent = journal().withPath("operations", "/shop/exchange");
  ASSERT_EQ(sent.size(), 1u);
  // The exchange carries the menu id "97", not the "9" the cell was bound with; good_id names the
  // gift. The event raised on success goes back to "9".
  EXPECT_EQ(sent.front().formField("menu_id"), "97");
  EXPECT_EQ(sent.front().formField("good_id"), "31");
  EXPECT_EQ(sent.front().sign, SignCheck::Valid) << sent.front().signNote;
  driver().settle();
  // Both views are checked because removing the pop-up would not clear the superview of a view
  // inside it. The cover has to be taken out in its own right, or it would go on swallowing taps.
  EXPECT_EQ(popup->superview(), nullptr);
  EXPECT_EQ(popup->coverView()->superview(), nullptr);
  ASSERT_FALSE(hud().errorTexts().empty());
  // The success text is shown through the same HUD call as errors, so it is found among the error
  // texts.
  EXPECT_EQ(hud().errorTexts().back(), "兑换成功");
  ASSERT_EQ(events_->size(), 1u);
  // Event type 1 with the bound menu id asks the owner to reload that menu. Exactly one is
  // expected, although the button was tapped three times.
  EXPECT_EQ(events_->back(), (std::pair<long, std::string>{1, "9"}));
}

// On a refusal the server's message is shown, no reload event is raised and the pop-up stays, so
// the player can read the price again or close it.
TEST_F(CoinShopTwinsTest, RefusedExchangeKeepsThePopupOpen) {
  auto cell = boundTwin<ZRDayWelfareCell>();
  ASSERT_TRUE(driver().tap(*cell->shopBtn()).has_value());
  driver().settle();
  auto row = giftRow(*cell, 3);
  ASSERT_NE(row, nullptr);
  ASSERT_TRUE(driver().tap(*row->getBtn()).has_value());
  auto popup = twinFirstOf<ZRJHExchangeGiftView>(*window());
  ASSERT_NE(popup, nullptr);
  // The exchange shows the gift's own items, not its claim list.
  ASSERT_EQ(popup->dataArrM().size(), 1u);
  EXPECT_EQ(popup->dataArrM().front().name, "铜钱");
  ASSERT_TRUE(driver().tap(*popup->sureBtn()).has_value());
  // A single tap still waits the full second before the request goes out.
  advance(1s);
  ASSERT_TRUE(waitForRequest("/shop/exchange"));
  driver().settle();
  EXPECT_NE(popup->superview(), nullptr);
  ASSERT_FALSE(hud().errorTexts().empty());
  EXPECT_EQ(hud().errorTexts().back(), "泽恩币不足");
  EXPECT_TRUE(events_->empty());
  // The close button dismisses it.
  ASSERT_TRUE(driver().tap(*popup->closeBtn()).has_value());
  driver().settle();
  EXPECT_EQ(popup->superview(), nullptr);
}

// Landscape folds two groups into one section: two trailers and three first launches make the five
// items of section 0, and the two quality picks form section 1. One header therefore carries both
// headings.
TEST_F(CoinShopTwinsTest, LandscapeGridJoinsFirstLaunchesToTrailers) {
  auto cell = boundTwin<ZRDayWelfareCell>();
  ASSERT_EQ(cell->recomListArray().size(), 2u);
  auto grid = cell->collectionView();
  ASSERT_EQ(grid->numberOfSections(), 2);
  EXPECT_EQ(grid->numberOfItemsInSection(0), 5);
  EXPECT_EQ(grid->numberOfItemsInSection(1), 2);
  auto header = std::dynamic_pointer_cast<ZRJHRecommendGameCollectionReusableView>(
      grid->supplementaryViewForElementKind(platform::kCollectionElementKindSectionHeader,
                                            IndexPath{0, 0}));
  ASSERT_NE(header, nullptr);
  EXPECT_EQ(header->sectionLabel()->text(), "新游预告");
  EXPECT_EQ(header->secondLabel()->text(), "新游首发");

  const double w = grid->bounds().width();
  const double k = platform::designScale(platform::DesignOrientation::Landscape, 1);
  // Only the first item uses the large trailer cell; the second trailer is drawn in a recommend
  // cell like the first launches. Code that picks a cell class by game kind alone would fail here.
  auto trailer = std::dynamic_pointer_cast<ZRNewgameForeshowCell>(card(*cell, 0, 0));
  ASSERT_NE(trailer, nullptr);
  EXPECT_NEAR(trailer->frame().width(), 200 * k - 0.1, 1e-9);
  EXPECT_NEAR(trailer->frame().height(), 85 * k, 1e-9);
  EXPECT_EQ(trailer->nameLabel()->text(), "山海预告");
  EXPECT_EQ(trailer->shoufaTimeLabel()->text(), "首发：12月20日");
  EXPECT_TRUE(trailer->downBtn()->isEnabled());
  struct CardCase {
    long item;
    std::string name;
    bool compact;
  };
  // compact is false for the second trailer, which shows its divider and description, and true for
  // the first launches, which hide both. Items 2 to 4 are the first launches, placed after the two
  // trailers.
  const CardCase cases[] = {
      {1, "星河预告", false}, {2, "剑影首发", true}, {3, "云海首发", true}, {4, "长歌首发", true}};
  for (const CardCase& c : cases) {
    SCOPED_TRACE(c.name);
    auto recommend = std::dynamic_pointer_cast<ZRVoucherRecommendCell>(card(*cell, c.item, 0));
    ASSERT_NE(recommend, nullptr);
    EXPECT_EQ(recommend->nameLabel()->text(), c.name);
    // One 200-unit card and two of these add up to w - 20k - 0.3, which leaves 20 design units
    // across the grid's width for the gaps.
    EXPECT_NEAR(recommend->frame().width(), (w - 220 * k) / 2 - 0.1, 1e-9);
    EXPECT_EQ(recommend->dividerLine()->isHidden(), c.compact);
    EXPECT_EQ(recommend->contentLabel()->isHidden(), c.compact);
    // A first launch's button keeps off the card's border on its right.
    if (c.compact) {
      EXPECT_GE(recommend->bounds().width() - recommend->downBtn()->frame().maxX(), 4 * k);
    }
  }
  // Quality picks: the GIF plays in the animated view; no address, no button.
  auto gif = std::dynamic_pointer_cast<ZRVoucherRecommendCell>(card(*cell, 0, 1));
  auto noUrl = std::dynamic_pointer_cast<ZRVoucherRecommendCell>(card(*cell, 1, 1));
  ASSERT_NE(gif, nullptr);
  ASSERT_NE(noUrl, nullptr);
  EXPECT_NEAR(gif->frame().height(), 120 * k, 1e-9);
  EXPECT_FALSE(gif->icon()->isHidden());
  EXPECT_TRUE(gif->iconImge()->isHidden());
  EXPECT_FALSE(gif->downBtn()->isHidden());
  // A game without a download address hides its button, and its description takes the card's
  // height less 15 units.
  EXPECT_TRUE(noUrl->downBtn()->isHidden());
  EXPECT_NEAR(noUrl->contentLabel()->frame().height(), noUrl->bounds().height() - 15 * k, 1e-9);
  // A second layout pass must give the same height. A layout that worked from the label's current
  // frame instead of the card's bounds would change it on each pass.
  noUrl->setNeedsLayout();
  noUrl->layoutIfNeeded();
  EXPECT_NEAR(noUrl->contentLabel()->frame().height(), noUrl->bounds().height() - 15 * k, 1e-9);
}

// The selected tab hangs over the panel's top edge; the grid starts below
// it, so the first headings ("新游预告", "新游首发") are not under the tab.
TEST_F(CoinShopTwinsTest, LandscapeTabLeavesTheFirstHeadingsUncovered) {
  auto cell = boundTwin<ZRDayWelfareCell>();
  auto header = std::dynamic_pointer_cast<ZRJHRecommendGameCollectionReusableView>(
      cell->collectionView()->supplementaryViewForElementKind(
          platform::kCollectionElementKindSectionHeader, IndexPath{0, 0}));
  ASSERT_NE(header, nullptr);
  // Converting to a null view gives window coordinates, so tab and labels can be compared although
  // they have different parents. The inset of one point keeps edges that merely touch from
  // counting as an overlap.
  const platform::Rect tab =
      cell->recordBtn()->convertRect(cell->recordBtn()->bounds(), nullptr).insetBy(1, 1);
  for (const auto& label : {header->sectionLabel(), header->secondLabel()}) {
    const platform::Rect shown = label->convertRect(label->bounds(), nullptr);
    EXPECT_FALSE(tab.intersects(shown)) << label->text() << " under the tab";
  }
}

// Portrait does not fold the groups: trailers are section 0, first launches section 1, and the
// list has three groups in all. Both trailers use the large cell here, at the grid's full width.
TEST_F(CoinShopTwinsTest, PortraitGridKeepsTrailersAndFirstLaunchesApart) {
  auto cell = boundTwin<ZRPorDayWelfareCell>();
  auto grid = cell->collectionView();
  ASSERT_EQ(cell->listArray().size(), 3u);
  ASSERT_EQ(grid->numberOfItemsInSection(0), 2);
  EXPECT_EQ(grid->numberOfItemsInSection(1), 3);
  const double w = grid->bounds().width();
  const double k = platform::designScale(platform::DesignOrientation::Portrait, 1);
  const char* trailers[] = {"山海预告", "星河预告"};
  for (long item = 0; item < 2; ++item) {
    auto trailer = std::dynamic_pointer_cast<ZRNewgameForeshowCell>(card(*cell, item, 0));
    ASSERT_NE(trailer, nullptr);
    EXPECT_EQ(trailer->nameLabel()->text(), trailers[item]);
    EXPECT_NEAR(trailer->frame().width(), w - 0.1, 1e-9);
    // Portrait spells the date line 首发时间, where landscape has the shorter 首发 for the same date.
    EXPECT_EQ(trailer->shoufaTimeLabel()->text(), "首发时间：12月20日");
    // The second trailer is booked already.
    EXPECT_EQ(trailer->downBtn()->isEnabled(), item == 0);
  }
  // Portrait texts: the tip line at the foot, the rule measured at 190 units.
  EXPECT_EQ(cell->titleLabel()->text(), "泽恩商城");
  // The two rules go to different places: rule_1 is the line at the foot, and rule_2 is the red
  // text whose frame is checked next.
  EXPECT_EQ(cell->bottomTipLabel()->text(), "每日签到领泽恩币");
  EXPECT_NEAR(cell->ruleLabel()->frame().width(), 190 * k, 1e-9);
  EXPECT_NEAR(cell->ruleLabel()->frame().minY(), 57 * k, 1e-9);
  EXPECT_EQ(cell->ruleLabel()->textColor(), platform::Color::red());
  EXPECT_EQ(cell->coinLabel()->text(), "泽恩币:120");
  // 530/3 is 2 x 265/3, so the bar has the same length in design units as in landscape for the
  // same statuses.
  EXPECT_NEAR(cell->progressImg()->frame().width(),
              platform::designScale(platform::DesignOrientation::Portrait, 530.0 / 3), 1e-9);
  auto first = std::dynamic_pointer_cast<ZRVoucherRecommendCell>(card(*cell, 0, 1));
  ASSERT_NE(first, nullptr);
  // Two such cards take w - 8k - 0.2, which leaves one 8-unit gap, so first launches stand two to
  // a row.
  EXPECT_NEAR(first->frame().width(), (w - 8 * k) / 2 - 0.1, 1e-9);
  EXPECT_NEAR(first->frame().height(), 90 * k, 1e-9);
}

// A successful booking turns the button off and changes its title to 已预约. Item 0 is used because
// the second trailer is already booked and its button is disabled.
TEST_F(CoinShopTwinsTest, BookingChangesOnlyItsCard) {
  auto cell = boundTwin<ZRPorDayWelfareCell>();
  auto trailer = std::dynamic_pointer_cast<ZRNewgameForeshowCell>(card(*cell, 0, 0));
  ASSERT_NE(trailer, nullptr);
  ASSERT_TRUE(driver().tap(*trailer->downBtn()).has_value());
  ASSERT_TRUE(waitForRequest("/api/v1/download/bookingGameLog/insert"));
  driver().settle();
  const auto sent = journal().withPath("operations", "/api/v1/download/bookingGameLog/insert");
  ASSERT_EQ(sent.size(), 1u);
  EXPECT_EQ(sent.front().bodyField("gameId"), "t1");
  // The card is fetched again instead of reusing the old pointer, because the check is about the
  // cell that shows the item now, whether or not the grid replaced it.
  auto rebound = std::dynamic_pointer_cast<ZRNewgameForeshowCell>(card(*cell, 0, 0));
  ASSERT_NE(rebound, nullptr);
  EXPECT_FALSE(rebound->downBtn()->isEnabled());
  EXPECT_EQ(rebound->downBtn()->currentTitle(), "已预约");
  EXPECT_TRUE(hud().errorTexts().empty()) << "a booking shows no text";
}

TEST_F(CoinShopTwinsTest, RefusedBookingLeavesTheCard) {
  // A trailer whose booking the server refuses.
  scenario()
      .on("operations", "POST", "/api/v1/gameRecommend/findGameRecommendList")
      .replyJson({{"code", 200},
                  {"data", {{"trailerGames", {{{"id", "s1"}, {"gameName", "拒绝预约"}}}}}}});
  // The route above is in place before this call because the bind itself requests the games. The
  // list holds just this one trailer, so it is item 0 of section 0.
  auto cell = boundTwin<ZRDayWelfareCell>();
  auto trailer = std::dynamic_pointer_cast<ZRNewgameForeshowCell>(card(*cell, 0, 0));
  ASSERT_NE(trailer, nullptr);
  ASSERT_TRUE(driver().tap(*trailer->downBtn()).has_value());
  ASSERT_TRUE(waitForRequest("/api/v1/download/bookingGameLog/insert"));
  driver().settle();
  // The button stays usable for another try, and the model's booking mark stays empty as it was in
  // the reply, so a later redraw does not show the game as booked.
  EXPECT_TRUE(trailer->downBtn()->isEnabled());
  EXPECT_EQ(trailer->voucherModel()->isBooking, "");
}

// The download log is sent for each tapped game, whether or not its address is opened. Only q1
// reaches the URL opener; s2 and s3 are logged and open nothing.
TEST_F(CoinShopTwinsTest, DownloadOpensOnlyWebAddresses) {
  struct DownloadCase {
    long item;
    long section;
    std::string gameId;
    std::vector<std::string> opened;
  };
  auto cell = boundTwin<ZRDayWelfareCell>();
  // The games with nothing to open are the second and third first launches, at items 3 and 4
  // because the two trailers come before them in landscape's section 0.
  const DownloadCase cases[] = {
      {0, 1, "q1", {"https://dl.example.com/q1.ipa"}},
      {3, 0, "s2", {}},
      {4, 0, "s3", {}},
  };
  for (const DownloadCase& c : cases) {
    SCOPED_TRACE(c.gameId);
    // Clearing the journal and registering a new opener make each case start from nothing: front()
    // is then this case's log entry, and the opened list holds only this case's addresses.
    journal().clear();
    platform::ApplicationContext::current().registerSingleton(
        std::make_shared<platform::URLOpener>());
    auto recommend =
        std::dynamic_pointer_cast<ZRVoucherRecommendCell>(card(*cell, c.item, c.section));
    ASSERT_NE(recommend, nullptr);
    ASSERT_TRUE(driver().tap(*recommend->downBtn()).has_value());
    ASSERT_TRUE(waitForRequest("/api/v1/newStat/downloadLog/add"));
    driver().settle();
    EXPECT_EQ(journal()
                  .withPath("operations", "/api/v1/newStat/downloadLog/add")
                  .front()
                  .bodyField("targetGameId"),
              c.gameId);
    EXPECT_EQ(platform::URLOpener::shared().openedURLs(), c.opened);
  }
}

// Each case first binds with good replies, so the lists are full, and then binds the same cell
// again with empty or refused ones. A cell that kept old rows after a refusal would show up here.
TEST_F(CoinShopTwinsTest, RepliesThatAreEmptyOrRefusedKeepOrClearTheLists) {
  struct ListCase {
    const char* name;
    Json gifts;
    Json games;
    size_t rows;
    long sections;
  };
  // Both cases end with no rows and no sections: a refusal leaves the lists as the bind emptied
  // them and does not bring back the old content.
  const ListCase cases[] = {
      {"empty lists",
       {{"code", "200"}, {"data", Json::array()}},
       {{"code", 200}, {"data", {{"trailerGames", Json::array()}}}},
       0,
       0},
      {"refused", {{"code", "500"}, {"msg", "busy"}}, {{"code", 500}}, 0, 0},
  };
  for (const ListCase& c : cases) {
    SCOPED_TRACE(c.name);
    scenario().clear();
    journal().clear();
    loadRows();
    auto cell = boundTwin<ZRDayWelfareCell>();
    ASSERT_EQ(cell->shopListArray().size(), 5u);
    scenario().on("operations", "POST", "/shop/gift").replyJson(c.gifts);
    scenario()
        .on("operations", "POST", "/api/v1/gameRecommend/findGameRecommendList")
        .replyJson(c.games);
    // Emptied so that the requests waited for below are those of the second bind and not the
    // first.
    journal().clear();
    cell->binDataWithEvent("9", twinMenu(), 0);
    // Emptied at bind, the views read nothing past the lists.
    EXPECT_EQ(cell->shopTableView()->numberOfRowsInSection(0), 0);
    EXPECT_EQ(cell->collectionView()->numberOfSections(), 0);
    ASSERT_TRUE(waitForRequest("/shop/gift"));
    ASSERT_TRUE(waitForRequest("/api/v1/gameRecommend/findGameRecommendList"));
    EXPECT_EQ(cell->shopListArray().size(), c.rows);
    EXPECT_EQ(cell->collectionView()->numberOfSections(), c.sections);
  }
}

// The switch appears only when both sub-menus, "211" and "21", are stored. A missing key and an
// empty array both count as neither.
TEST_F(CoinShopTwinsTest, PortraitSwitchFollowsTheStoredSubMenus) {
  struct SwitchCase {
    const char* name;
    std::optional<Json> stored;
    bool shown;
  };
  // The shown case runs first on a cell that is used for all four, so the later cases have to hide
  // a switch that is already visible, not just leave it hidden.
  const SwitchCase cases[] = {
      {"both", Json::array({{{"id", "211"}}, {{"id", "21"}}}), true},
      {"coin shop only", Json::array({{{"id", "211"}}}), false},
      {"none", std::nullopt, false},
      {"empty", Json::array(), false},
  };
  auto cell = makeTwin<ZRPorDayWelfareCell>();
  show(cell);
  std::vector<long> selected;
  cell->setDay_selectBlock([&selected](long index) { selected.push_back(index); });
  for (const SwitchCase& c : cases) {
    SCOPED_TRACE(c.name);
    auto& defaults = platform::UserDefaults::standardUserDefaults();
    if (c.stored)
      defaults.setObject(*c.stored, "kextraMenuArray");
    else
      defaults.removeObjectForKey("kextraMenuArray");
    // The result is checked right after the bind, with no wait: the switch depends on the stored
    // value alone and not on a reply.
    cell->binDataWithEvent("9", twinMenu(), 0);
    EXPECT_EQ(cell->switchBg()->isHidden(), !c.shown);
    EXPECT_EQ(cell->switchBtn0()->isHidden(), !c.shown);
    EXPECT_EQ(cell->switchBtn1()->isHidden(), !c.shown);
  }
  // The last case left the switch hidden, where a tap would not reach it, so the handler is called
  // directly. It passes the button's index, 1, to the block.
  cell->switchBtnClick(*cell->switchBtn1());
  EXPECT_EQ(selected, std::vector<long>{1});
  // Lets the replies of the four binds finish while the cell and the list its block refers to
  // still exist.
  settleReplies();
}

// In both twins the chosen tab decides which of the two lists is visible. The selected tab also
// sits at another x, so the frames are checked along with the selection.
TEST_F(CoinShopTwinsTest, TabsOfBothTwins) {
  auto landscape = makeTwin<ZRDayWelfareCell>();
  show(landscape);
  ASSERT_TRUE(driver().tap(*landscape->shopBtn()).has_value());
  EXPECT_TRUE(landscape->shopBtn()->isSelected());
  EXPECT_NEAR(landscape->shopBtn()->frame().minX(),
              platform::designScale(platform::DesignOrientation::Landscape, 235), 1e-9);
  // A bind keeps the tab.
  landscape->binDataWithEvent("9", twinMenu(), 0);
  EXPECT_TRUE(landscape->shopBtn()->isSelected());
  EXPECT_FALSE(landscape->shopTableView()->isHidden());
  // The landscape bind's replies are dealt with before the portrait twin turns the screen.
  settleReplies();

  // makeTwin() turns the screen to portrait, so the scale is taken after this point.
  auto portrait = makeTwin<ZRPorDayWelfareCell>();
  show(portrait);
  const double k = platform::designScale(platform::DesignOrientation::Portrait, 1);
  // The panel covers the tabs' lower part: tap their upper part.
  auto tapTop = [&](const platform::Button& tab) {
    const platform::Rect onScreen = tab.convertRect(tab.bounds(), nullptr);
    driver().tapAt(platform::Point{onScreen.midX(), onScreen.minY() + 10 * k});
  };
  tapTop(*portrait->shopBtn());
  EXPECT_TRUE(portrait->shopBtn()->isSelected());
  // With the shop tab chosen the recommended tab moves to 18 units; choosing it again brings it
  // back to 30. Portrait's gift table is tableView(), where landscape has shopTableView().
  EXPECT_NEAR(portrait->recordBtn()->frame().minX(), 18 * k, 1e-9);
  EXPECT_NEAR(portrait->shopBtn()->frame().minX(), 104 * k, 1e-9);
  EXPECT_FALSE(portrait->tableView()->isHidden());
  EXPECT_TRUE(portrait->collectionView()->isHidden());
  tapTop(*portrait->recordBtn());
  EXPECT_NEAR(portrait->recordBtn()->frame().minX(), 30 * k, 1e-9);
  EXPECT_TRUE(portrait->tableView()->isHidden());
}

// Portrait tips belong to the gifts window, not to the cell. A tip is first held inside the 375 x
// 667 unit canvas by its top-left corner and then moved 20 units up and to the left.
TEST_F(CoinShopTwinsTest, PortraitTipsStayInsideTheCanvas) {
  auto cell = boundTwin<ZRPorDayWelfareCell>();
  const double k = platform::designScale(platform::DesignOrientation::Portrait, 1);
  // No portrait gifts window: no tip.
  ASSERT_TRUE(driver().tap(*cell->numsArray()[0]).has_value());
  EXPECT_EQ(twinCountOf<ZRFloatTipView>(*window()), 0u);

  // Inserted at index 0, below the cell, so the gifts window can host tips while the steps above
  // it still receive taps.
  auto gifts = ZRJHPorPropsGiftsView::make();
  gifts->setFrame(window()->bounds());
  window()->insertSubview(gifts, 0);
  // The luxury step sits at the track's right end, low on the canvas.
  ASSERT_TRUE(driver().tap(*cell->numsArray()[3]).has_value());
  auto tip = twinFirstOf<ZRFloatTipView>(*gifts);
  ASSERT_NE(tip, nullptr);
  // The step is measured in the gifts window's coordinates, the space the tip is placed in. If the
  // step starts further right than 375 units less the tip's width, that limit is used instead, and
  // the same goes for the height.
  const platform::Rect stepInHost =
      cell->numsArray()[3]->convertRect(cell->numsArray()[3]->bounds(), gifts.get());
  const double x = std::min(stepInHost.minX(), 375 * k - tip->frame().width());
  const double y = std::min(stepInHost.minY(), 667 * k - tip->frame().height());
  EXPECT_NEAR(tip->frame().minX(), x - 20 * k, 1e-9);
  EXPECT_NEAR(tip->frame().minY(), y - 20 * k, 1e-9);

  // A reward near the bottom-right corner: its right and bottom edges end
  // 20 units inside the canvas.
  auto button = std::make_shared<ZRJHPropsButton>(platform::Rect{370 * k, 660 * k, 50 * k, 65 * k});
  // Placed straight in the gifts window, so its frame is already in the tip's coordinates. It
  // starts at 370 units and is 50 wide, reaching 420, past the canvas edge of 375.
  gifts->addSubview(button);
  auto rowTip = std::make_shared<ZRFloatTipView>();
  ZRJHGiftItems reward;
  reward.name = "金币";
  reward.amount = 100;
  reward.desc = "游戏金币";
  rowTip->setModel(reward);
  ASSERT_TRUE(activities::showPortraitRewardTip(*button, rowTip, activities::kCoinShopTipShift));
  // Held at the edge, the tip's right side is at 375 units; the shift of 20 moves it to 355. The
  // bottom goes from 667 to 647 in the same way.
  EXPECT_NEAR(rowTip->frame().maxX(), 375 * k - 20 * k, 1e-9);
  EXPECT_NEAR(rowTip->frame().maxY(), 667 * k - 20 * k, 1e-9);
  // The step's tip is still within its three seconds, so a count of one means that showing a new
  // tip removes the old one.
  EXPECT_EQ(twinCountOf<ZRFloatTipView>(*gifts), 1u);
  advance(3s);
  EXPECT_EQ(twinCountOf<ZRFloatTipView>(*gifts), 0u);
}

// In landscape the tip is a direct child of the cell, not of the row or the window. A second tap
// replaces the first tip and gets three seconds of its own.
TEST_F(CoinShopTwinsTest, LandscapeRowTipGoesOnTheCoinShop) {
  auto cell = boundTwin<ZRDayWelfareCell>();
  ASSERT_TRUE(driver().tap(*cell->shopBtn()).has_value());
  driver().settle();
  auto row = giftRow(*cell, 0);
  ASSERT_NE(row, nullptr);
  // A strip's subviews are its reward buttons and nothing else, so positions 0 and 1 are the first
  // and second reward.
  auto first = std::dynamic_pointer_cast<ZRJHPropsButton>(row->scrollView()->subviews().at(0));
  auto second = std::dynamic_pointer_cast<ZRJHPropsButton>(row->scrollView()->subviews().at(1));
  ASSERT_NE(first, nullptr);
  ASSERT_NE(second, nullptr);
  ASSERT_TRUE(driver().tap(*first).has_value());
  ASSERT_EQ(twinCountOf<ZRFloatTipView>(*cell), 1u);
  advance(1s);
  // The first tip covers the second button: the second tap comes as the
  // button's action.
  row->clickFixedBtn(*second);
  ASSERT_EQ(twinCountOf<ZRFloatTipView>(*cell), 1u);
  auto tip = twinFirstOf<ZRFloatTipView>(*cell);
  // Taken in the cell's coordinates, where the tip lives. The tip starts 55 units right of the
  // button's left edge and must not reach below the cell's height of 367 units.
  const platform::Rect inCell = second->convertRect(second->bounds(), cell.get());
  EXPECT_NEAR(tip->frame().minX(),
              inCell.minX() + platform::designScale(platform::DesignOrientation::Landscape, 55),
              1e-9);
  EXPECT_LE(tip->frame().maxY(),
            platform::designScale(platform::DesignOrientation::Landscape, 367) + 1e-9);
  // Three seconds after the first tap, but only two after the second. The first tip's timer must
  // not take the second tip away; that one goes a second later.
  advance(2s);
  EXPECT_EQ(twinCountOf<ZRFloatTipView>(*cell), 1u);
  advance(1s);
  EXPECT_EQ(twinCountOf<ZRFloatTipView>(*cell), 0u);
}

// A cell dropped before its replies arrive must not be touched by them, and no event may be
// raised. The standard routes are cleared so that only the held ones answer.
TEST_F(CoinShopTwinsTest, DroppedWithEveryRequestInFlight) {
  scenario().clear();
  // Every reply is held until the cell is gone and the three requests are in.
  auto gate = std::make_shared<devserver::ReplyGate>();
  const char* paths[] = {"/shop/coins", "/shop/gift"};
  for (const char* path : paths)
    scenario()
        .on("operations", "POST", path)
        .reply(devserver::Reply::json({{"code", "200"}, {"data", Json::array()}}).heldBy(gate));
  scenario()
      .on("operations", "POST", "/api/v1/gameRecommend/findGameRecommendList")
      .reply(devserver::Reply::json({{"code", 200}, {"data", Json::object()}}).heldBy(gate));
  {
    // Never shown, so no view holds it, and the end of the block releases the test's only pointer
    // while the three requests are still open.
    auto cell = makeTwin<ZRPorDayWelfareCell>();
    cell->binDataWithEvent("9", twinMenu(), 0);
  }
  // Waiting for all three to be held proves that none was answered early. Once the gate opens, the
  // main queue has to run dry within the limit, so no callback is left for a later test.
  ASSERT_TRUE(platform::mainQueue()->runUntil([&] { return gate->holding() == 3; }, 10s));
  gate->open();
  ASSERT_TRUE(platform::mainQueue()->runUntilQuiet(10s));
  driver().settle();
  EXPECT_TRUE(events_->empty());
}

// Here the two requests keep the cell alive until their replies have run, even though it has left
// the tree. The test checks that this hold ends and that a successful exchange still closes its
// pop-up.
TEST_F(CoinShopTwinsTest, ExchangeAndBookingAnsweredAfterTheCellIsGone) {
  // Both replies are held until the cell is out of the tree.
  auto gate = std::make_shared<devserver::ReplyGate>();
  scenario()
      .on("operations", "POST", "/shop/exchange")
      .whenForm("good_id", "31")  // over the scenario file's route for the first row
      .reply(devserver::Reply::json({{"code", "200"}, {"data", Json::object()}}).heldBy(gate));
  scenario()
      .on("operations", "POST", "/api/v1/download/bookingGameLog/insert")
      .reply(devserver::Reply::json({{"code", "200"}, {"data", nullptr}}).heldBy(gate));
  // A weak pointer, so that the test itself does not keep the cell alive and expired() tells
  // whether the replies have let go of it.
  std::weak_ptr<ZRDayWelfareCell> gone;
  {
    auto cell = boundTwin<ZRDayWelfareCell>();
    gone = cell;
    auto trailer = std::dynamic_pointer_cast<ZRNewgameForeshowCell>(card(*cell, 0, 0));
    ASSERT_NE(trailer, nullptr);
    // The booking's loading overlay would cover the row: book through the
    // card's block once the pop-up is open.
    auto game = trailer->voucherModel();
    ASSERT_TRUE(driver().tap(*cell->shopBtn()).has_value());
    driver().settle();
    auto row = giftRow(*cell, 0);
    ASSERT_NE(row, nullptr);
    ASSERT_TRUE(driver().tap(*row->getBtn()).has_value());
    auto popup = twinFirstOf<ZRJHExchangeGiftView>(*window());
    ASSERT_NE(popup, nullptr);
    // Starts only the one-second wait. The booking goes out next, and advancing one second then
    // sends the exchange, so both requests are open when the cell is removed.
    ASSERT_TRUE(driver().tap(*popup->sureBtn()).has_value());
    cell->appointmentRequest(game);
    advance(1s);
    driver().settle();
    // The pop-up hangs on the window, so it stays up after the cell is removed. Only the reply to
    // the exchange takes it away.
    cell->removeFromSuperview();
  }
  // Two held replies show that both requests reached the server before the gate opens.
  ASSERT_TRUE(platform::mainQueue()->runUntil([&] { return gate->holding() == 2; }, 10s));
  gate->open();
  ASSERT_TRUE(platform::mainQueue()->runUntilQuiet(10s));
  driver().settle();
  // The replies ran, then let the cell go; the pop-up left with the success.
  EXPECT_TRUE(gone.expired());
  EXPECT_EQ(twinCountOf<ZRJHExchangeGiftView>(*window()), 0u);
}

// A claim counts only when the reply is good and lists at least one reward. Code "200" with an
// empty list leaves the button as it was, just like a refusal.
TEST_F(CoinShopTwinsTest, DayGiftClaimTakesTheClaimedLookAndReloads) {
  struct ClaimCase {
    const char* name;
    Json reply;
    bool claimed;
  };
  Json reward = Json::object();
  reward["mid"] = "1";
  reward["name"] = "金币";
  reward["amount"] = 10;
  Json withRewards = Json::object();
  withRewards["code"] = "200";
  withRewards["data"] = Json::object();
  withRewards["data"]["list"] = Json::array({reward});
  // A copy of the good reply that differs only in its list, so this case turns on the empty list
  // alone.
  Json noRewards = withRewards;
  noRewards["data"]["list"] = Json::array();
  Json refused = Json::object();
  refused["code"] = "500";
  refused["msg"] = "busy";
  const ClaimCase cases[] = {{"rewards", withRewards, true},
                             {"no rewards", noRewards, false},
                             {"refused", refused, false}};
  for (const ClaimCase& c : cases) {
    SCOPED_TRACE(c.name);
    journal().clear();
    scenario().on("operations", "POST", "/getprop/daymenu").replyJson(c.reply);
    auto cell = makeTwin<ZRDayWelfareCell>();
    show(cell);
    auto button = cell->dayGiftImage();
    constexpr auto landscape = platform::DesignOrientation::Landscape;
    // The unclaimed look is put on first, so the claimed picture and the disabled button found
    // afterwards can come only from the claim.
    activities::applyDayGiftLook(
        *button, activities::dayGiftLook(activities::DayGiftCell::Holiday, landscape, false),
        landscape);
    // The menu id "10" is passed straight to the claim; the cell is never bound here. Both the
    // request and the reload event must carry this id.
    activities::claimDayGift(cell, button, activities::DayGiftCell::Holiday, landscape, "10");
    ASSERT_TRUE(waitForRequest("/getprop/daymenu"));
    driver().settle();
    const auto sent = journal().withPath("operations", "/getprop/daymenu");
    ASSERT_EQ(sent.size(), 1u);
    EXPECT_EQ(sent.front().formField("menu_id"), "10");
    EXPECT_EQ(sent.front().sign, SignCheck::Valid) << sent.front().signNote;
    const auto picture = button->backgroundImageForState(platform::ControlState::Normal);
    ASSERT_NE(picture, nullptr);
    EXPECT_EQ(picture->name().find("img_float_giftgeted") != std::string::npos, c.claimed);
    // A claimed button no longer takes taps, so the same gift cannot be claimed again from it;
    // after the other replies it stays usable.
    EXPECT_EQ(button->isUserInteractionEnabled(), !c.claimed);
    EXPECT_EQ(twinCountOf<ZRCommonGiftView>(*window()), c.claimed ? 1u : 0u);
    EXPECT_EQ(events_->size(), c.claimed ? 1u : 0u);
    // The size check above does not stop the test when it fails, and back() on an empty list is
    // undefined, so emptiness is checked again.
    if (c.claimed && !events_->empty()) {
      EXPECT_EQ(events_->back(), (std::pair<long, std::string>{1, "10"}));
    }
    // The reward pop-up sits on the window, which the cases share. Left there, it would be counted
    // in the next case, which expects none.
    if (auto popup = twinFirstOf<ZRCommonGiftView>(*window())) popup->dissmiss();
    driver().settle();
    cell->removeFromSuperview();
  }
}

// Goes through the screens in the order a player would, in one cell for each orientation. The
// texts passed along must be on screen, so a picture of an empty list fails instead of being saved
// unnoticed.
TEST_F(CoinShopTwinsTest, Snapshots) {
  pictures();
  {
    auto cell = boundTwin<ZRDayWelfareCell>();
    snapshot("coin-shop-896x414-recommended", *cell, {"泽恩币:120", "长歌首发", "星河预告"});
    ASSERT_TRUE(driver().tap(*cell->shopBtn()).has_value());
    snapshot("coin-shop-896x414-shop", *cell, {"泽恩商城", "豪华礼包"});
    auto row = giftRow(*cell, 0);
    ASSERT_NE(row, nullptr);
    // The first reward of row 0 is tapped for its tip; the expected text joins name and amount as
    // "金币 * 100".
    ASSERT_TRUE(driver().tap(*row->scrollView()->subviews().at(0)).has_value());
    snapshot("coin-shop-896x414-tip", *cell, {"金币 * 100", "游戏金币"});
    ASSERT_TRUE(driver().tap(*row->getBtn()).has_value());
    auto popup = twinFirstOf<ZRJHExchangeGiftView>(*window());
    ASSERT_NE(popup, nullptr);
    // The pop-up is passed as the view to be drawn, since it lies on the window and not inside the
    // cell.
    snapshot("coin-shop-896x414-exchange", *popup, {"30泽恩币兑换", "金币"});
    ASSERT_TRUE(driver().tap(*popup->closeBtn()).has_value());
    driver().settle();
    cell->removeFromSuperview();
  }
  // Routes and journal start afresh for the portrait twin, so the waits in boundTwin() cannot be
  // met by the landscape requests.
  scenario().clear();
  journal().clear();
  loadRows();
  // Both sub-menu ids are stored before the bind, because the bind decides whether the switch is
  // shown. TearDown() removes them again.
  platform::UserDefaults::standardUserDefaults().setObject(
      Json::array({{{"id", "211"}}, {{"id", "21"}}}), "kextraMenuArray");
  auto portrait = boundTwin<ZRPorDayWelfareCell>();
  snapshot("coin-shop-414x896-recommended", *portrait, {"泽恩币:120", "豪华礼包"});
  // Both tabs share this handler, and the button passed in says which one was chosen. The direct
  // call avoids a tap on a tab that is partly covered by the panel.
  portrait->recordBtnClick(*portrait->shopBtn());
  snapshot("coin-shop-414x896-shop", *portrait, {"泽恩商城", "进阶礼包"});
}

}  // namespace
}  // namespace gamesdk::activity_testing
