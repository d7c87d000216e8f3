// The level-limited purchase (menu "7") and large-bill (menu "18") pages in
// both orientations: rows, bought packages, empty pages, countdowns on the
// manual clock (a reused row shows only its own package's time), buys, the
// daily floating gift against the stand-in server, and pictures.
#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>

#include "gamesdk/activities/offers/OffersSupport.h"
#include "gamesdk/service/api/ActivityRecord.h"
#include "gamesdk/service/countdown/ZRJHCountdown.h"
#include "gamesdk/windows/content/ZRJHRightBaseController.h"
#include "gamesdk/windows/content/ZRPorContentViewController.h"
#include "gamesdk/windows/discount/ZRJHPropsDiscountView.h"
#include "gamesdk/windows/shared/ZRCommonGiftView.h"
#include "platform/dispatch/MainQueue.h"
#include "platform/render/RenderedImage.h"
#include "platform/testing/LayoutCheck.h"
#include "platform/testing/PictureCheck.h"
#include "platform/ui/Button.h"
#include "platform/ui/Label.h"
#include "platform/ui/ScrollView.h"
#include "platform/ui/TableView.h"
#include "tests/gamesdk/activities/offers/OffersFixture.h"
#include "tests/support/SettleLimit.h"

namespace gamesdk::offers_testing {
namespace {

using namespace std::chrono_literals;

struct PackageScreen {
  GiftsScreen screen;
  platform::DesignOrientation orientation;
};

const PackageScreen kPackageScreens[] = {
    {gifts_testing::kGiftsWideLandscape, platform::DesignOrientation::Landscape},
    {gifts_testing::kGiftsTallPortrait, platform::DesignOrientation::Portrait},
};

// The landscape and portrait pages are separate classes without a common interface for binding,
// table or empty line. The helpers here hide that, so each test is written once for both.
class PackagePagesTest : public OffersTest, public ::testing::WithParamInterface<PackageScreen> {
 protected:
  PackagePagesTest() : OffersTest(GetParam().screen) {}
  static bool tall() { return GetParam().orientation == platform::DesignOrientation::Portrait; }

  // Gives null when the cell is not a PackageRowBody, so a wrong row type shows up as a failed
  // check.
  std::shared_ptr<PackageRowBody> row(platform::TableView& table, long index) {
    return std::dynamic_pointer_cast<PackageRowBody>(table.cellForRowAtIndexPath({index, 0}));
  }
  // Picks the class name by orientation, while the caller picks the type. The two must agree, or
  // makeCell() returns null.
  template <class Cell>
  std::shared_ptr<Cell> page(const char* landscape, const char* portrait) {
    return makeCell<Cell>(tall() ? portrait : landscape, GetParam().orientation);
  }
  // The level-limited page of the orientation (both twins share the body).
  std::shared_ptr<ZRContentCell> limitPage() {
    // The casts bring both branches to one type, which the conditional operator needs. Both calls
    // pass the same pair of names, and only the type decides which twin is expected.
    return tall() ? std::static_pointer_cast<ZRContentCell>(
                        page<ZRPorJHLimitBuyCell>("ZRJHLimitBuyCell", "ZRPorJHLimitBuyCell"))
                  : std::static_pointer_cast<ZRContentCell>(
                        page<ZRJHLimitBuyCell>("ZRJHLimitBuyCell", "ZRPorJHLimitBuyCell"));
  }
  // A cell matches one of the two base classes by its orientation, and only that branch binds. The
  // data may be null, which one of the tests uses.
  static void bind(ZRContentCell& cell, const std::string& menu, const ZRMenuData& data) {
    if (auto* l = dynamic_cast<ZRRightViewCell*>(&cell)) l->binDataWithEvent(menu, data, 0);
    if (auto* p = dynamic_cast<ZRPorContentGiftCell*>(&cell)) p->binDataWithEvent(menu, data, 0);
  }
  static platform::TableView& table(ZRContentCell& cell) {
    if (auto* l = dynamic_cast<ZRJHLimitBuyCell*>(&cell)) return *l->tableView();
    if (auto* p = dynamic_cast<ZRPorJHLimitBuyCell*>(&cell)) return *p->tableView();
    if (auto* b = dynamic_cast<ZRJHLargeBillCell*>(&cell)) return *b->tableView();
    // The last cast is to a reference, so an unexpected cell type throws std::bad_cast instead of
    // dereferencing a null pointer.
    return *dynamic_cast<ZRJHPorLargeBillCell&>(cell).tableView();
  }
  static platform::Label& nolist(ZRContentCell& cell) {
    if (auto* l = dynamic_cast<ZRJHLimitBuyCell*>(&cell)) return *l->nolistLabel();
    if (auto* p = dynamic_cast<ZRPorJHLimitBuyCell*>(&cell)) return *p->nolistLabel();
    if (auto* b = dynamic_cast<ZRJHLargeBillCell*>(&cell)) return *b->nolistLabel();
    return *dynamic_cast<ZRJHPorLargeBillCell&>(cell).nolistLabel();
  }
  std::shared_ptr<ZRContentCell> billPage() {
    return tall() ? std::static_pointer_cast<ZRContentCell>(
                        page<ZRJHPorLargeBillCell>("ZRJHLargeBillCell", "ZRJHPorLargeBillCell"))
                  : std::static_pointer_cast<ZRContentCell>(
                        page<ZRJHLargeBillCell>("ZRJHLargeBillCell", "ZRJHPorLargeBillCell"));
  }
};

TEST(PackageCountTextTest, HoursAreNotWrappedAndPartsHaveTwoDigits) {
  struct CountCase {
    double seconds;
    const char* text;
  };
  // 3725 s is 1 h, 2 min and 5 s. 360000 s stays at 100 hours instead of rolling over into days.
  // Fractions are cut off, so 59.9 reads as 59, and negative time reads as zero.
  const CountCase cases[] = {{3725, "01:02:05"}, {360000, "100:00:00"}, {1, "00:00:01"},
                             {59.9, "00:00:59"}, {0, "00:00:00"},       {-4, "00:00:00"}};
  for (const CountCase& c : cases) EXPECT_EQ(offers::limitBuyCountText(c.seconds), c.text);
  // The key joins "7-", the id, the name and "xg". The rows' tests look up running countdowns by
  // it.
  EXPECT_EQ(offers::limitBuyCountdownKey("12", "A"), "7-12Axg");
}

TEST_P(PackagePagesTest, LevelLimitedRowsFollowTheirPackage) {
  struct RowCase {
    List package;
    const char* title;
    bool takesTouches;
    bool counts;
  };
  // Only is_buy 1 means bought: it changes the title and blocks touches. A countdown needs both
  // is_buy 0 and time left, so package 14 with is_buy 2 doesn't count despite its 100 s, and
  // packages 15 and 16 don't count with zero or negative time. All three can still be bought.
  const RowCase cases[] = {
      {limitPackage("12", "新手礼包", "6", 3725, 0), "6元购买", true, true},
      {limitPackage("13", "进阶礼包", "30", 100, 1), "已购买", false, false},
      {limitPackage("14", "豪华礼包", "68", 100, 2), "68元购买", true, false},
      {limitPackage("15", "至尊礼包", "98", 0, 0), "98元购买", true, false},
      {limitPackage("16", "传说礼包", "128", -5, 0), "128元购买", true, false},
  };
  auto cell = limitPage();
  for (const RowCase& c : cases) {
    SCOPED_TRACE(c.package.good_id);
    // Every case binds a new one-row list to the same cell, so state left over from the previous
    // package would show here.
    bind(*cell, "7", packageMenu("7", {c.package}));
    driver().settle();
    EXPECT_TRUE(nolist(*cell).isHidden());
    EXPECT_EQ(table(*cell).numberOfRowsInSection(0), 1);
    auto shown = row(table(*cell), 0);
    ASSERT_TRUE(shown);
    EXPECT_EQ(shown->titleLabel()->text(), c.package.good_name);
    EXPECT_EQ(offerButtonText(*shown->getBtn()), c.title);
    EXPECT_EQ(shown->getBtn()->isUserInteractionEnabled(), c.takesTouches);
    // Two is the builder's default item count.
    ASSERT_EQ(shown->scrollView()->subviews().size(), 2u);
    const auto keys = ZRJHCountdown::shareInstance().timerDictionary();
    const std::string key = offers::limitBuyCountdownKey(c.package.good_id, c.package.good_name);
    // Compares presence with the expected flag, so a countdown that should not run fails just like
    // a missing one.
    EXPECT_EQ(std::find(keys.begin(), keys.end(), key) != keys.end(), c.counts);
  }
  bind(*cell, "7", packageMenu("7", {cases[0].package, cases[1].package}));
  driver().settle();
  // Only the first package counts; the bought one's key was cancelled.
  EXPECT_EQ(ZRJHCountdown::shareInstance().timerDictionary(),
            std::vector<std::string>{"7-12新手礼包xg"});
  auto first = row(table(*cell), 0);
  EXPECT_TRUE(waitForText(*first->countLabel(), "01:02:05")) << first->countLabel()->text();

  // A bought package's button ignores taps.
  auto bought = row(table(*cell), 1);
  // The tap's own result is not asserted; what matters is that no event follows it.
  driver().tap(*bought->getBtn());
  EXPECT_TRUE(events().empty());
  bind(*cell, "7", packageMenu("7", {cases[2].package}));
  driver().settle();
  // Package 14 has is_buy 2, so the tap also proves that such a package really sells. The order
  // arrives as event 0, with the id repeated in remarks.
  ASSERT_TRUE(driver().tap(*row(table(*cell), 0)->getBtn()).has_value());
  ASSERT_EQ(events().size(), 1u);
  EXPECT_EQ(events()[0],
            (std::pair<long, std::string>{0, "good_id=14;money=68;remarks=14;title=豪华礼包;"}));

  // Another menu's bind changes nothing; an empty list shows the line.
  bind(*cell, "18", packageMenu("18", {}));
  // The one row still there is package 14's from the bind before.
  EXPECT_EQ(table(*cell).numberOfRowsInSection(0), 1);
  bind(*cell, "7", packageMenu("7", {}));
  EXPECT_FALSE(nolist(*cell).isHidden());
  EXPECT_EQ(table(*cell).numberOfRowsInSection(0), 0);
  EXPECT_NE(nolist(*cell).attributedText().string().find("等级尚未达到，无法激活礼包。"),
            std::string::npos);
  // Null menu data must look the same as an empty list.
  bind(*cell, "7", nullptr);
  EXPECT_FALSE(nolist(*cell).isHidden());
}

TEST_P(PackagePagesTest, OneSecondLeftReadsAndThenAsksForAReload) {
  auto cell = limitPage();
  bind(*cell, "7", packageMenu("7", {limitPackage("12", "新手礼包", "6", 1, 0)}));
  driver().settle();
  auto shown = row(table(*cell), 0);
  ASSERT_TRUE(shown);
  // The last second has to be readable before time moves on, and no reload may be asked for while
  // it lasts.
  EXPECT_TRUE(waitForText(*shown->countLabel(), "00:00:01")) << shown->countLabel()->text();
  EXPECT_TRUE(events().empty());
  advance(1s);
  ASSERT_TRUE(waitForEvents(1));
  // At zero the row sends event 1 with the package's name. Its countdown must also be gone from
  // the registry, so it can't ask again.
  EXPECT_EQ(events()[0], (std::pair<long, std::string>{1, "新手礼包"}));
  EXPECT_TRUE(ZRJHCountdown::shareInstance().timerDictionary().empty());
}

TEST_P(PackagePagesTest, AReusedRowShowsOnlyItsNewPackagesTime) {
  auto cell = limitPage();
  bind(*cell, "7", packageMenu("7", {limitPackage("12", "新手礼包", "6", 100, 0)}));
  driver().settle();
  auto shown = row(table(*cell), 0);
  // 100 s reads as 00:01:40. Waiting for it makes sure package 12's countdown has already written
  // to this row before the row is reused.
  ASSERT_TRUE(waitForText(*shown->countLabel(), "00:01:40"));
  // A new list: the same row now shows package 14, whose countdown starts
  // at 50 s, while package 12's keeps ticking in the registry.
  bind(*cell, "7", packageMenu("7", {limitPackage("14", "豪华礼包", "68", 50, 0)}));
  driver().settle();
  // The test means something only if the table hands back the very same row object.
  ASSERT_EQ(row(table(*cell), 0), shown);
  ASSERT_TRUE(waitForText(*shown->countLabel(), "00:00:50"));
  const char* expected[] = {"00:00:49", "00:00:48", "00:00:47"};
  for (const char* text : expected) {
    // Each second both countdowns tick; after the first, package 12 stands at 00:01:39 and package
    // 14 at 00:00:49. The text is read again once the queue is quiet, so a late write from the old
    // countdown would be caught too.
    advance(1s);
    EXPECT_TRUE(waitForText(*shown->countLabel(), text)) << shown->countLabel()->text();
    platform::mainQueue()->runUntilQuiet(::test_support::kSettleLimit);
    EXPECT_EQ(shown->countLabel()->text(), text);
  }
}

TEST_P(PackagePagesTest, StripsSpanAllTheirItems) {
  auto cell = limitPage();
  bind(*cell, "7", packageMenu("7", {limitPackage("12", "新手礼包", "6", 0, 0, 7)}));
  driver().settle();
  auto shown = row(table(*cell), 0);
  const auto& strip = *shown->scrollView();
  ASSERT_EQ(strip.subviews().size(), 7u);
  EXPECT_GT(strip.contentSize().width, strip.frame().width());
  // The distance between item starts, in design units: 48 in portrait and 60 in landscape. The
  // seventh item thus starts at 6 x 48 = 288 or 6 x 60 = 360 units, so this strip runs from left
  // to right.
  const double pitch = tall() ? 48 : 60;
  EXPECT_NEAR(strip.subviews()[6]->frame().x(), k() * pitch * 6, 1e-6);
  for (const auto& item : strip.subviews()) EXPECT_FALSE(item->isUserInteractionEnabled());
}

TEST_P(PackagePagesTest, LargeBillBuysWithItsIdAndPayMoney) {
  auto cell = billPage();
  auto& rows = table(*cell);
  // is_buy 2 leaves the button on "购买" and open to touches, the same as 0; only 1 turns it to
  // "已购买".
  bind(*cell, "18", packageMenu("18", {billPackage("183", "传说礼包", "128", 2)}));
  driver().settle();
  EXPECT_EQ(offerButtonText(*row(rows, 0)->getBtn()), "购买");
  EXPECT_TRUE(row(rows, 0)->getBtn()->isUserInteractionEnabled());
  bind(*cell, "18",
       packageMenu("18", {billPackage("181", "至尊礼包", "648", 0),
                          billPackage("182", "王者礼包", "328", 1)}));
  driver().settle();
  EXPECT_EQ(offerButtonText(*row(rows, 0)->getBtn()), "购买");
  EXPECT_EQ(offerButtonText(*row(rows, 1)->getBtn()), "已购买");
  EXPECT_FALSE(row(rows, 1)->getBtn()->isUserInteractionEnabled());
  EXPECT_EQ(row(rows, 0)->titleLabel()->attributedText().string(), "至尊礼包");
  ASSERT_TRUE(driver().tap(*row(rows, 0)->getBtn()).has_value());
  ASSERT_EQ(events().size(), 1u);
  // The values come from ID and pay_money. Had the page used the builder's other fields, the order
  // would read good_id=999 and money=1.
  EXPECT_EQ(events()[0],
            (std::pair<long, std::string>{0, "good_id=181;money=648;remarks=181;title=至尊礼包;"}));
  bind(*cell, "18", packageMenu("18", {}));
  EXPECT_FALSE(nolist(*cell).isHidden());
  EXPECT_NE(nolist(*cell).attributedText().string().find("暂无礼包。"), std::string::npos);
}

TEST_P(PackagePagesTest, Pictures) {
  const std::string suffix = tall() ? "-414x896" : "-896x414";
  {
    // The level-limited page lives in its own scope and leaves its superview at the end, so it
    // can't appear in the large-bill pictures.
    auto cell = limitPage();
    bind(*cell, "7",
         packageMenu("7", {limitPackage("12", "新手礼包", "6", 3725, 0, 5),
                           limitPackage("13", "进阶礼包", "30", 0, 1)}));
    // The picture looks for this text, so the countdown has to have written it first.
    ASSERT_TRUE(waitForText(*row(table(*cell), 0)->countLabel(), "01:02:05"));
    picture("limitbuy" + suffix, *cell, {"新手礼包", "进阶礼包", "01:02:05"});
    // The empty page is drawn with day_gift_get set to 1, while the other pictures use the default
    // 0.
    bind(*cell, "7", packageMenu("7", {}, 1));
    picture("limitbuy-empty" + suffix, *cell, {"等级尚未达到，无法激活礼包。"});
    cell->removeFromSuperview();
  }
  auto cell = billPage();
  bind(*cell, "18",
       packageMenu("18", {billPackage("181", "至尊礼包", "648", 0, 4),
                          billPackage("182", "王者礼包", "328", 1)}));
  picture("largebill" + suffix, *cell, {"至尊礼包", "王者礼包"});
  bind(*cell, "18", packageMenu("18", {}));
  picture("largebill-empty" + suffix, *cell, {"暂无礼包。"});
}

// Two level-limited packages lie whole in the table: the second card is
// not cut at the table's foot.
TEST_P(PackagePagesTest, TwoLevelLimitedPackagesLieWholeInTheTable) {
  auto cell = limitPage();
  bind(*cell, "7",
       packageMenu("7", {limitPackage("12", "新手礼包", "6", 3725, 0, 3),
                         limitPackage("13", "进阶礼包", "30", 0, 1, 3)}));
  driver().settle();
  // Findings on other views are left out; only those that name a TableView, such as a card cut by
  // the table, fail here.
  for (const auto& finding : platform::testing::checkScreenLayout(driver().render()))
    EXPECT_EQ(finding.detail.find("TableView"), std::string::npos)
        << platform::testing::describeFindings({finding});
}

// The white titles ("6元购买", "购买", "购 买") read on the orange button:
// where a title lies, the middle of the picture, white stands out from
// every pixel by at least 3 : 1.
TEST(OfferButtonPictureTest, WhiteTitlesReadOnTheOrangeButton) {
  const auto path =
      std::filesystem::path(GAMEHOST_BUNDLE_DIR) / "ZRDAXSDK.bundle/gifts/time_btn_normal.png";
  const auto image = platform::RenderedImage::readPng(path);
  ASSERT_TRUE(image.has_value()) << path << ": " << image.error().message;
  // The weakest pixel under the title decides, so one pale spot is enough to fail even if the
  // average would pass.
  EXPECT_GE(platform::testing::leastContrast(*image, platform::testing::buttonTitleArea(*image),
                                             platform::Color::white()),
            3.0);
}

// A long list is bound where it lies in the menu map, never copied, and
// only the rows on screen get cells.
TEST_P(PackagePagesTest, AHundredThousandPackagesBindInPlaceAndOnlyVisibleRowsAreMade) {
  std::vector<List> packages;
  for (int i = 0; i < 100000; ++i)
    packages.push_back(limitPackage(std::to_string(i), "礼包", "6", 0, 0));
  const ZRMenuData data = packageMenu("7", packages);
  // A reference into the map, which `data` keeps alive for the whole test. Comparing its address
  // with the cell's model shows whether the record was copied on the way.
  const auto& record = std::get<ZRJHPropsModel>(data->at("7"));
  auto cell = limitPage();
  bind(*cell, "7", data);
  driver().settle();
  // Only one of the two casts can match the page. If neither did, the pointer would stay null and
  // the comparison would fail.
  const ZRJHPropsModel* bound = nullptr;
  if (auto* l = dynamic_cast<ZRJHLimitBuyCell*>(cell.get())) bound = l->model();
  if (auto* p = dynamic_cast<ZRPorJHLimitBuyCell*>(cell.get())) bound = p->model();
  EXPECT_EQ(bound, &record);
  EXPECT_EQ(table(*cell).numberOfRowsInSection(0), 100000);
  // The table must report all 100000 rows and yet hold five cells at most, so the work depends on
  // the screen and not on the list.
  EXPECT_LE(table(*cell).visibleCells().size(), 5u);
  EXPECT_EQ(row(table(*cell), 0)->listmodel().good_id, "0");
}

INSTANTIATE_TEST_SUITE_P(Orientations, PackagePagesTest, ::testing::ValuesIn(kPackageScreens),
                         [](const auto& info) { return std::string(info.param.screen.name); });

// Through the discount window and the stand-in server.
class PackageWindowTest : public OffersTest {
 protected:
  // Runs in landscape only, so the tests can cast straight to the landscape page class.
  PackageWindowTest() : OffersTest(gifts_testing::kGiftsWideLandscape) {}
};

TEST_F(PackageWindowTest, BuysReachTheOrderRequestAndTheDailyGiftClaimsOnce) {
  auto window = makeWindow<ZRJHPropsDiscountView>({"7", "18", "2"});
  // Index 0 is menu "7", the first in the list given to the window.
  window->showWithIndex(0);
  settleReplies();
  auto cell = std::dynamic_pointer_cast<ZRJHLimitBuyCell>(
      window->rightDataVC()->tableView()->cellForRowAtIndexPath({0, 0}));
  ASSERT_TRUE(cell);
  ASSERT_EQ(cell->listArray().size(), 2u);
  auto shown =
      std::dynamic_pointer_cast<PackageRowBody>(cell->tableView()->cellForRowAtIndexPath({0, 0}));
  ASSERT_TRUE(driver().tap(*shown->getBtn()).has_value());
  settleReplies();
  const auto orders = journal().withPath("operations", "/neworder/index");
  ASSERT_EQ(orders.size(), 1u);
  EXPECT_EQ(orders[0].formField("good_id"), "12");
  EXPECT_EQ(orders[0].formField("remarks"), "12");

  // Claims: two items (pop-up, one reload), then empty, 500 and dropped
  // change nothing.
  const auto menuLoads = menuRequests().size();
  ASSERT_TRUE(driver().tap(*cell->dayGiftImage()).has_value());
  settleReplies();
  const auto claims = journal().withPath("operations", "/getprop/daymenu");
  ASSERT_EQ(claims.size(), 1u);
  EXPECT_EQ(claims[0].formField("menu_id"), "7");
  EXPECT_EQ(claims[0].sign, devserver::SignCheck::Valid) << claims[0].signNote;
  EXPECT_NE(driver().findOfType<ZRCommonGiftView>(), nullptr);
  // The reload brought the server's unclaimed look back.
  EXPECT_EQ(menuRequests().size(), menuLoads + 1);
  // Counted after the successful claim, so its pop-up belongs to the baseline.
  const size_t popups = driver().findAllOfType<ZRCommonGiftView>().size();
  for (int i = 0; i < 3; ++i) {
    // Called directly instead of tapped, because the first claim's pop-up is still on screen.
    cell->dayGiftImageClick();
    settleReplies();
  }
  // One claim plus three makes four requests: every click reaches the server, and only the first
  // brought a reload and a pop-up.
  EXPECT_EQ(journal().withPath("operations", "/getprop/daymenu").size(), 4u);
  EXPECT_EQ(menuRequests().size(), menuLoads + 1);
  EXPECT_EQ(driver().findAllOfType<ZRCommonGiftView>().size(), popups);
}

}  // namespace
}  // namespace gamesdk::offers_testing
