// The time-limited gifts page (menu "2") in both orientations: choice slots
// filled through the chooser, what the chooser offers, buys and their
// remarks, the refresh countdown on the manual clock, item tips, and
// pictures.
#include <gtest/gtest.h>

#include <algorithm>

#include "gamesdk/activities/offers/OffersSupport.h"
#include "gamesdk/service/countdown/ZRJHCountdown.h"
#include "gamesdk/windows/content/ZRJHRightBaseController.h"
#include "gamesdk/windows/content/ZRPorContentViewController.h"
#include "gamesdk/windows/discount/ZRJHPropsDiscountView.h"
#include "gamesdk/windows/shared/ZRFloatTipView.h"
#include "gamesdk/windows/shared/ZRJHFixButton.h"
#include "platform/dispatch/MainQueue.h"
#include "platform/testing/LayoutCheck.h"
#include "platform/ui/Button.h"
#include "platform/ui/ImageView.h"
#include "platform/ui/Label.h"
#include "platform/ui/ScrollView.h"
#include "platform/ui/TableView.h"
#include "tests/gamesdk/activities/offers/OffersFixture.h"

namespace gamesdk::offers_testing {
namespace {

using namespace std::chrono_literals;

// The screen sizes the base fixture, while the orientation picks the cell class in SetUp and the
// numbers the tests expect, so the two must agree.
struct TimeLimitScreen {
  GiftsScreen screen;
  platform::DesignOrientation orientation;
};

const TimeLimitScreen kTimeLimitScreens[] = {
    {gifts_testing::kGiftsWideLandscape, platform::DesignOrientation::Landscape},
    {gifts_testing::kGiftsTallPortrait, platform::DesignOrientation::Portrait},
};

TEST(TimeLimitCountTextTest, ZeroPartsAreLeftOut) {
  struct TimeTextCase {
    double seconds;
    const char* text;
  };
  // 90061 = 86400 + 3600 + 60 + 1, so each unit shows once. 3600 drops days, minutes and seconds,
  // and 0 drops all four parts and leaves the bare prefix.
  const TimeTextCase cases[] = {{90061, "倒计时：1天1时1分1秒"},
                                {3600, "倒计时：1时"},
                                {61, "倒计时：1分1秒"},
                                {86400, "倒计时：1天"},
                                {0, "倒计时："}};
  for (const TimeTextCase& c : cases) EXPECT_EQ(offers::timeLimitCountText(c.seconds), c.text);
}

// Runs each test once per screen. One of the two page pointers is set after SetUp, and the helpers
// below hide which, so a test asks tall() only where the orientations differ in geometry or
// behaviour.
class TimeLimitPageTest : public OffersTest, public ::testing::WithParamInterface<TimeLimitScreen> {
 protected:
  TimeLimitPageTest() : OffersTest(GetParam().screen) {}

  void SetUp() override {
    OffersTest::SetUp();
    if (tall())
      porPage_ =
          makeCell<ZRPorLimiltTimeGiftCell>("ZRPorLimiltTimeGiftCell", GetParam().orientation);
    else
      page_ = makeCell<ZRLimiltTimeGiftCell>("ZRLimiltTimeGiftCell", GetParam().orientation);
    ASSERT_TRUE(page_ || porPage_);
  }

  // Binds whichever page exists and settles, so rows can be read at once. The menu id is separate
  // from the data, which lets a test address another menu with data that would otherwise show.
  void bind(const ZRMenuData& data, const std::string& menu = "2") {
    if (page_) page_->binDataWithEvent(menu, data, 0);
    if (porPage_) porPage_->binDataWithEvent(menu, data, 0);
    driver().settle();
  }
  const platform::View& shownPage() const {
    if (page_) return *page_;
    return *porPage_;
  }
  platform::TableView& table() { return page_ ? *page_->tableView() : *porPage_->tableView(); }
  platform::Label& countLabel() { return page_ ? *page_->countLabel() : *porPage_->countLabel(); }
  // Null if the inner table gives no cell there or one of another class. Callers dereference it at
  // once, so a package must be bound first.
  std::shared_ptr<ZRTimeLimitChildCell> row(long index = 0) {
    return std::dynamic_pointer_cast<ZRTimeLimitChildCell>(
        table().cellForRowAtIndexPath({index, 0}));
  }
  // The slot buttons of a row's strip, in order.
  std::vector<std::shared_ptr<ZRJHFixButton>> slots(long index = 0) {
    std::vector<std::shared_ptr<ZRJHFixButton>> found;
    // The strip also holds views that are not slots, such as the plus sign, so the cast picks out
    // the buttons and the index counts slots only.
    for (const auto& view : row(index)->fixView()->subviews())
      if (auto slot = std::dynamic_pointer_cast<ZRJHFixButton>(view)) found.push_back(slot);
    return found;
  }
  // Searches the first row only. Choice slots are tagged from 100 upward in strip order, so 101 is
  // the second one; an unknown tag gives null.
  std::shared_ptr<ZRJHFixButton> slotTagged(int tag) {
    for (const auto& slot : slots())
      if (slot->tag() == tag) return slot;
    return nullptr;
  }
  std::vector<std::string> offeredMids() {
    std::vector<std::string> mids;
    for (const auto& item : row()->propsView()->giftArray()) mids.push_back(item.mid);
    return mids;
  }
  // Taps the chooser's offered item of `mid`.
  void pick(const std::string& mid) {
    auto chooser = row()->propsView();
    ASSERT_TRUE(chooser);
    for (const auto& view : chooser->scrollView()->subviews()) {
      auto item = std::dynamic_pointer_cast<ZRJHFixButton>(view);
      if (item && item->model().mid() == mid) {
        ASSERT_TRUE(driver().tap(*item).has_value());
        driver().settle();
        return;
      }
    }
    FAIL() << "not offered: " << mid;
  }
  double unit(double value) const { return k() * value; }
  static bool tall() { return GetParam().orientation == platform::DesignOrientation::Portrait; }

  std::shared_ptr<ZRLimiltTimeGiftCell> page_;
  std::shared_ptr<ZRPorLimiltTimeGiftCell> porPage_;
};

TEST_P(TimeLimitPageTest, ChoiceSlotsFillStepByStepAndTheBuyCarriesThePicks) {
  // As the results below show, this package has two choice slots, two fixed items and three
  // optional ones. The strip therefore holds 2 + 2 = 4 buttons.
  bind(timeMenu({timePackage("88", 1, 2, 2, 3)}, "0"));
  auto strip = slots();
  ASSERT_EQ(strip.size(), 4u);
  // State 1 is a fixed item, 3 an empty choice slot and, further down, 2 a filled one.
  EXPECT_EQ(strip[0]->model().state(), 1);
  EXPECT_EQ(strip[1]->model().state(), 1);
  EXPECT_EQ(strip[2]->tag(), 100);
  EXPECT_EQ(strip[3]->tag(), 101);
  EXPECT_EQ(strip[2]->model().state(), 3);
  // The plus after the fixed items; the choice slots after the gap.
  EXPECT_EQ(row()->fixView()->subviews().size(), 5u);
  const double gap = tall() ? 20 : 55;
  const double pitch = tall() ? 45 : 56;
  // Two fixed items and the gap lie before the first choice slot: 56 * 2 + 55 = 167 design units
  // in landscape, 45 * 2 + 20 = 110 in portrait.
  EXPECT_NEAR(strip[2]->frame().x(), unit(pitch * 2 + gap), 1e-6);

  // Buying before the slots are filled only warns.
  ASSERT_TRUE(driver().tap(*row()->buyBtn()).has_value());
  EXPECT_EQ(hud().errorTexts().back(), "请先选择自选道具");
  EXPECT_TRUE(events().empty());

  // The second slot is filled first, to show that a pick goes to the tapped slot and not to the
  // first empty one.
  ASSERT_TRUE(driver().tap(*slotTagged(101)).has_value());
  driver().settle();
  EXPECT_EQ(offeredMids(), (std::vector<std::string>{"1001", "1002", "1003"}));
  pick("1001");
  EXPECT_EQ(row()->propsView()->superview(), nullptr);
  EXPECT_EQ(slotTagged(101)->model().mid(), "1001");
  EXPECT_EQ(slotTagged(101)->model().state(), 2);
  EXPECT_TRUE(slotTagged(100)->model().empty());

  ASSERT_TRUE(driver().tap(*slotTagged(100)).has_value());
  driver().settle();
  EXPECT_EQ(offeredMids(), (std::vector<std::string>{"1002", "1003"}));
  pick("1002");
  // A picked slot offers what no slot holds, its own pick included.
  ASSERT_TRUE(driver().tap(*slotTagged(100)).has_value());
  driver().settle();
  EXPECT_EQ(offeredMids(), (std::vector<std::string>{"1003"}));
  // Closing without a choice keeps the earlier pick: the order below still carries 1002.
  row()->propsView()->dissmiss();
  driver().settle();

  ASSERT_TRUE(driver().tap(*row()->buyBtn()).has_value());
  ASSERT_EQ(events().size(), 1u);
  EXPECT_EQ(events()[0].first, 0);
  const std::string& order = events()[0].second;
  // The remarks are the package id followed by the picked ids, joined by bars. Either order of the
  // picks is accepted.
  EXPECT_TRUE(order == "good_id=88;money=68;remarks=88|1001|1002;title=礼包88;" ||
              order == "good_id=88;money=68;remarks=88|1002|1001;title=礼包88;")
      << order;
  // A new load of the menu clears the picks.
  bind(timeMenu({timePackage("88", 1, 2, 2, 3)}, "0"));
  EXPECT_EQ(slotTagged(100)->model().state(), 3);
}

TEST_P(TimeLimitPageTest, EveryOptionalItemPickedWarnsOnAnySlot) {
  bind(timeMenu({timePackage("90", 1, 2, 1, 2)}, "0"));
  ASSERT_TRUE(driver().tap(*slotTagged(100)).has_value());
  pick("1001");
  ASSERT_TRUE(driver().tap(*slotTagged(101)).has_value());
  pick("1002");
  // Counted after the picks, so the check below sees only the warnings of the three taps: one
  // fixed slot and two filled choice slots. The fixed one warns here instead of showing its tip.
  const size_t warnings = hud().errorTexts().size();
  for (const auto& slot : slots()) {
    ASSERT_TRUE(driver().tap(*slot).has_value());
    driver().settle();
  }
  const auto texts = hud().errorTexts();
  ASSERT_EQ(texts.size(), warnings + 3);
  EXPECT_EQ(texts.back(), "暂无多余的自选道具可选");
  EXPECT_EQ(driver().findOfType<ZRFloatTipView>(), nullptr);
}

TEST_P(TimeLimitPageTest, PlainPackagesShowEveryItemAndBuyTheBareId) {
  struct PlainCase {
    TLList package;
    size_t items;
    double firstX;
  };
  // 77 shows its 2 fixed and 3 optional items, 5 in all. 78 has no fixed items, so its two choice
  // slots start at 0 without a gap. 79 shows its two optional items.
  const PlainCase cases[] = {{timePackage("77", 0, 2, 2, 3), 5, 0},
                             {timePackage("78", 1, 2, 0, 3), 2, 0},
                             {timePackage("79", 2, 0, 0, 2), 2, 0}};
  for (const PlainCase& c : cases) {
    SCOPED_TRACE(c.package.good_id);
    bind(timeMenu({c.package}, "0"));
    auto strip = slots();
    ASSERT_EQ(strip.size(), c.items);
    EXPECT_NEAR(strip[0]->frame().x(), unit(c.firstX), 1e-6);
    // With is_all_fixed at 1 the slots are empty choices, so neither the item state nor a direct
    // buy applies.
    if (c.package.is_all_fixed != 1) {
      for (const auto& slot : strip) EXPECT_EQ(slot->model().state(), 1);
      // The page and the event list outlive each pass, so an earlier buy must not be counted
      // again.
      events().clear();
      ASSERT_TRUE(driver().tap(*row()->buyBtn()).has_value());
      ASSERT_EQ(events().size(), 1u);
      // The closing semicolon matters: it rules out picks added after the id, as in 88|1001|1002.
      EXPECT_NE(events()[0].second.find("remarks=" + c.package.good_id + ";"), std::string::npos);
    }
  }
  // The last argument marks the package as bought, which changes the button's text and turns off
  // its input.
  bind(timeMenu({timePackage("80", 0, 0, 1, 0, 1)}, "0"));
  EXPECT_EQ(offerButtonText(*row()->buyBtn()), "已购买");
  EXPECT_FALSE(row()->buyBtn()->isUserInteractionEnabled());
}

TEST_P(TimeLimitPageTest, RefreshCountdownRunsOnlyAboveOneSecond) {
  // Two seconds is the smallest whole count that starts the timer. The first second brings the
  // label to one and sends nothing; the next one sends the type 1 event.
  bind(timeMenu({timePackage("88", 0, 0, 1, 1)}, "2"));
  EXPECT_TRUE(waitForText(countLabel(), "倒计时：2秒")) << countLabel().text();
  advance(1s);
  EXPECT_TRUE(waitForText(countLabel(), "倒计时：1秒")) << countLabel().text();
  EXPECT_TRUE(events().empty());
  advance(1s);
  ASSERT_TRUE(waitForEvents(1));
  EXPECT_EQ(events()[0], (std::pair<long, std::string>{1, "2"}));

  for (const char* refresh : {"1", "x", "", "-3"}) {
    SCOPED_TRACE(refresh);
    bind(timeMenu({timePackage("88", 0, 0, 1, 1)}, refresh));
    EXPECT_TRUE(ZRJHCountdown::shareInstance().timerDictionary().empty());
    EXPECT_EQ(countLabel().text(), "倒计时：1秒");
  }
  bind(timeMenu({}, "100"));
  EXPECT_TRUE(ZRJHCountdown::shareInstance().timerDictionary().empty());
  EXPECT_TRUE(table().isHidden());
  // Another menu's bind changes nothing.
  bind(timeMenu({timePackage("88", 0, 0, 1, 1)}, "0"), "7");
  EXPECT_TRUE(table().isHidden());
}

TEST_P(TimeLimitPageTest, SevenOfferedItemsFillThreeRows) {
  // One choice slot, no fixed items, seven optional ones. Three to a row, they fall at 0, 75 and
  // 150 design units as 3 + 3 + 1.
  bind(timeMenu({timePackage("88", 1, 1, 0, 7)}, "0"));
  ASSERT_TRUE(driver().tap(*slotTagged(100)).has_value());
  driver().settle();
  auto chooser = row()->propsView();
  const auto& items = chooser->scrollView()->subviews();
  ASSERT_EQ(items.size(), 7u);
  std::vector<double> rowsY;
  for (const auto& item : items) rowsY.push_back(item->frame().y());
  EXPECT_EQ(std::count(rowsY.begin(), rowsY.end(), 0.0), 3);
  EXPECT_EQ(std::count_if(rowsY.begin(), rowsY.end(),
                          [&](double y) { return std::abs(y - unit(75)) < 1e-6; }),
            3);
  EXPECT_NEAR(items[6]->frame().y(), unit(150), 1e-6);
  EXPECT_NEAR(chooser->scrollView()->contentSize().height, unit(tall() ? 216 : 279), 1e-6);
  // The close button sits on the key window beside the card.
  EXPECT_NEAR(chooser->closeBtn()->frame().x(), chooser->frame().maxX() - unit(40), 1e-6);
  EXPECT_NEAR(chooser->closeBtn()->frame().y(), chooser->frame().minY() - unit(10), 1e-6);
  picture(std::string("timelimit-chooser-") + GetParam().screen.name, *chooser, {"自选1"});
  ASSERT_TRUE(driver().tap(*chooser->closeBtn()).has_value());
  EXPECT_EQ(chooser->superview(), nullptr);
  EXPECT_EQ(chooser->coverView()->superview(), nullptr);
}

TEST_P(TimeLimitPageTest, FixedItemTips) {
  bind(timeMenu({timePackage("88", 1, 2, 2, 3)}, "0"));
  ASSERT_TRUE(driver().tap(*slots()[0]).has_value());
  driver().settle();
  if (!tall()) {
    auto tip = driver().findOfType<ZRFloatTipView>();
    ASSERT_NE(tip, nullptr);
    EXPECT_EQ(tip->superview(), page_->contentView().get());
    picture("timelimit-tip-landscape896", *tip);
    // This moves the manual clock; the queue is then run so that the removal can take effect. The
    // wait's result is ignored, as the check after it reports a tip that stays.
    advance(3s);
    platform::mainQueue()->runUntil([&] { return tip->superview() == nullptr; }, 10s);
    EXPECT_EQ(tip->superview(), nullptr);
    return;
  }
  // Portrait: no tip without an open portrait discount window.
  EXPECT_EQ(driver().findOfType<ZRFloatTipView>(), nullptr);
}

// A row's item slots lie whole in their strip, off the row picture's edges.
TEST_P(TimeLimitPageTest, SlotsLieWholeInTheirStripAndRow) {
  bind(timeMenu({timePackage("88", 1, 2, 2, 3)}, "0"));
  // The check covers the whole rendered screen, but only findings about slot buttons count as
  // failures here.
  for (const auto& finding : platform::testing::checkScreenLayout(driver().render()))
    EXPECT_NE(finding.subject, "ZRJHFixButton") << platform::testing::describeFindings({finding});
}

TEST_P(TimeLimitPageTest, Pictures) {
  bind(timeMenu({timePackage("88", 1, 2, 2, 3), timePackage("89", 0, 0, 2, 3),
                 timePackage("90", 0, 0, 3, 0, 1)},
                "90061"));
  ASSERT_TRUE(driver().tap(*slotTagged(101)).has_value());
  pick("1002");
  EXPECT_TRUE(waitForText(countLabel(), "倒计时：1天1时1分1秒"));
  picture(std::string("timelimit-") + GetParam().screen.name, shownPage(),
          {"倒计时：1天1时1分1秒"});
  bind(timeMenu({}, "0"));
  picture(std::string("timelimit-empty-") + GetParam().screen.name, shownPage(),
          {"此活动为限时活动，活动时间已结束。"});
}

INSTANTIATE_TEST_SUITE_P(Orientations, TimeLimitPageTest, ::testing::ValuesIn(kTimeLimitScreens),
                         [](const auto& info) { return std::string(info.param.screen.name); });

// The portrait tip goes on the open portrait discount window.
class PortraitTimeLimitWindowTest : public OffersTest {
 protected:
  // The parameterised fixture shows a bare page cell; this one leaves room for a whole window,
  // which the tip needs in portrait.
  PortraitTimeLimitWindowTest() : OffersTest(gifts_testing::kGiftsTallPortrait) {}
};

TEST_F(PortraitTimeLimitWindowTest, TipLiesOnTheDiscountWindow) {
  auto window = makeWindow<ZRPorPropsDiscountView>({"2", "7", "18"});
  window->showWithIndex(0);
  settleReplies();
  auto cell = std::dynamic_pointer_cast<ZRPorLimiltTimeGiftCell>(
      window->dataVC()->tableView()->cellForRowAtIndexPath({0, 0}));
  ASSERT_TRUE(cell);
  auto shown = std::dynamic_pointer_cast<ZRTimeLimitChildCell>(
      cell->tableView()->cellForRowAtIndexPath({0, 0}));
  ASSERT_TRUE(shown);
  auto first = std::dynamic_pointer_cast<ZRJHFixButton>(shown->fixView()->subviews()[0]);
  ASSERT_TRUE(first);
  ASSERT_TRUE(driver().tap(*first).has_value());
  driver().settle();
  auto tip = driver().findOfType<ZRFloatTipView>();
  ASSERT_NE(tip, nullptr);
  // The tip is a child of the window itself, unlike landscape, where it is a child of the page's
  // content view.
  EXPECT_EQ(tip->superview(), window.get());
  picture("timelimit-tip-portrait414", *tip);
}

}  // namespace
}  // namespace gamesdk::offers_testing
