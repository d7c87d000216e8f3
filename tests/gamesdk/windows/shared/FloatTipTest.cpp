// The floating tip: its text and its layout by the measured heights on a
// screen of factor 1 and one of factor 1.104, and how hosts show it (one tip
// per container, gone after 3 seconds on the manual clock).
#include <gtest/gtest.h>

#include <chrono>
#include <cmath>
#include <memory>
#include <string>

#include "gamesdk/service/records/BootIndexRecords.h"
#include "gamesdk/service/records/CoinShopRecords.h"
#include "gamesdk/service/records/LotteryRecords.h"
#include "gamesdk/service/records/TimeLimitGiftRecords.h"
#include "gamesdk/service/records/ZRJHPropsModel.h"
#include "gamesdk/windows/shared/FloatTipPresentation.h"
#include "gamesdk/windows/shared/ZRFloatTipView.h"
#include "platform/ui/Font.h"
#include "platform/ui/ImageView.h"
#include "platform/ui/Label.h"
#include "platform/ui/TextMeasurer.h"
#include "tests/gamesdk/windows/shared/SharedViewsFixture.h"

namespace gamesdk::testing {
namespace {

using namespace std::chrono_literals;
using platform::Rect;

class FloatTipTest : public SharedViewsTest, public ::testing::WithParamInterface<SharedScreen> {
 protected:
  FloatTipTest() : SharedViewsTest(GetParam()) {}

  // A measured height in points: rounded up, plus 5.
  double measured(const std::string& text, double designFontSize) const {
    // The font size and the wrap width are scaled by k() before measuring, so this height is
    // already in points of the screen. expectLayout scales it once more, as the view does: a raw
    // height of 14.2 gives 15 + 5 = 20, and on the screen of factor 1.104 a label 22.08 high.
    const auto font = platform::Font::named("FZCuYuan-M03S", designFontSize * k());
    return std::ceil(platform::TextMeasurer::boundingRect(text, font, {137 * k(), 0}).height()) + 5;
  }

  // The whole layout for a title and a description.
  void expectLayout(const ZRFloatTipView& tip, const std::string& title, const std::string& desc) {
    const double titleHeight = measured(title, 12);
    const double descHeight = measured(desc, 10);
    EXPECT_EQ(tip.titleLabel()->text(), title);
    EXPECT_EQ(tip.descLabel()->text(), desc);
    EXPECT_TRUE(rectNear(tip.titleLabel()->frame(), design(10, 10, 137, titleHeight)));
    // The description starts at the title's laid-out bottom, not scaled again.
    EXPECT_TRUE(rectNear(tip.descLabel()->frame(),
                         {10 * k(), 10 * k() + titleHeight * k(), 137 * k(), descHeight * k()}));
    // The box is both text heights plus 10 above the title and 10 below the description; its 157
    // is the text width of 137 plus 10 on either side. Heights of 20 and 17 make it 57 high before
    // scaling.
    EXPECT_TRUE(rectNear(tip.floatBg()->frame(), design(0, 0, 157, titleHeight + 20 + descHeight)));
    // The tip has the same frame as its background, with the origin at 0, 0, so this helper fits a
    // tip that has just been bound and not one that a host has placed.
    EXPECT_TRUE(rectNear(tip.frame(), design(0, 0, 157, titleHeight + 20 + descHeight)));
  }
};

// Has to stay too long for one line of 137 at 12 points: the wrapping case and the height
// comparisons below depend on it.
const std::string kLongPrizeName = "至尊豪华黄金宝箱礼包（内含大量钻石、金币与稀有坐骑）";

TEST_P(FloatTipTest, LaysOutItsTextByTheMeasuredHeights) {
  struct Case {
    const char* what;
    AnyRewardItem item;
    std::int64_t type;
    std::string title;
    std::string desc;
  };
  // A title is the name, " * " and the amount. A BTItems record under type 15 is the exception and
  // shows its name alone; the same record under 14 shows that the neighbouring value does not do
  // this.
  const Case cases[] = {
      {"short title", AnyRewardItem(rewardItem<Items>("金币", 100, "可在商城中购买道具")), 0,
       "金币 * 100", "可在商城中购买道具"},
      {"a name that wraps at 137",
       AnyRewardItem(rewardItem<Fixed_Gift>(kLongPrizeName, 2, "打开后随机获得一件稀有道具")), 0,
       kLongPrizeName + " * 2", "打开后随机获得一件稀有道具"},
      {"empty description", AnyRewardItem(rewardItem<WTItems>("钻石", 50)), 0, "钻石 * 50", ""},
      {"bug turntable: the name alone", AnyRewardItem(rewardItem<BTItems>("除虫喷雾", 3, "喷一下")),
       15, "除虫喷雾", "喷一下"},
      {"another type keeps the amount", AnyRewardItem(rewardItem<BTItems>("除虫喷雾", 3, "喷一下")),
       14, "除虫喷雾 * 3", "喷一下"},
      {"subsystem item class",
       AnyRewardItem(rewardItem<ZRJHTLFitems>("体力药水", 12345, "恢复体力")), 0,
       "体力药水 * 12345", "恢复体力"},
      {"no item: empty texts, never (null)", AnyRewardItem(), 0, " * 0", ""},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    auto tip = std::make_shared<ZRFloatTipView>();
    // The type goes in before the item, because setModel builds the title from the type it finds
    // at that moment.
    tip->setType(c.type);
    tip->setModel(c.item);
    expectLayout(*tip, c.title, c.desc);
    EXPECT_TRUE(tip->model().sameRecord(c.item)) << "the host reads its record back";
    ASSERT_EQ(tip->subviews().size(), 1u);
    EXPECT_EQ(tip->subviews()[0], tip->floatBg());
    EXPECT_EQ(tip->floatBg()->imageName(), "ZRDAXSDK.bundle/gifts/props_tool_tips");
    EXPECT_EQ(tip->titleLabel()->superview(), tip->floatBg().get());
    EXPECT_EQ(tip->titleLabel()->font().pointSize(), 12 * k());
    EXPECT_EQ(tip->descLabel()->font().pointSize(), 10 * k());
    EXPECT_EQ(tip->titleLabel()->textColor(), platform::Color::rgb255(164, 70, 56));
    EXPECT_EQ(tip->titleLabel()->numberOfLines(), 0);
  }
}

// The two records differ in the name alone, so any difference in height or position comes from the
// wrapped title: the description starts lower and the whole tip grows by the same lines.
TEST_P(FloatTipTest, ALongNameWrapsAndPushesTheDescriptionDown) {
  auto shortTip = std::make_shared<ZRFloatTipView>();
  shortTip->setModel(rewardItem<Items>("金币", 1, "说明"));
  auto longTip = std::make_shared<ZRFloatTipView>();
  longTip->setModel(rewardItem<Items>(kLongPrizeName, 1, "说明"));
  EXPECT_GT(longTip->titleLabel()->frame().height(), shortTip->titleLabel()->frame().height());
  EXPECT_GT(longTip->descLabel()->frame().y(), shortTip->descLabel()->frame().y());
  EXPECT_GT(longTip->frame().height(), shortTip->frame().height());
  EXPECT_EQ(longTip->frame().width(), shortTip->frame().width()) << "157 wide whatever the text";
}

TEST_P(FloatTipTest, AnEmptyDescriptionMeasuresNothingButKeepsItsPadding) {
  auto tip = std::make_shared<ZRFloatTipView>();
  tip->setModel(rewardItem<Items>("金币", 1));
  // Without text the measured height is 0 and the added 5 is all that remains: 5 points at factor
  // 1, 5.52 at factor 1.104.
  EXPECT_NEAR(tip->descLabel()->frame().height(), 5 * k(), 1e-9);
  EXPECT_NEAR(tip->floatBg()->frame().height(),
              tip->titleLabel()->frame().height() + 20 * k() + 5 * k(), 1e-9);
}

TEST_P(FloatTipTest, ACoinGiftShowsItsTitleAndDescriptionWhateverTheType) {
  auto tip = std::make_shared<ZRFloatTipView>();
  // The value that takes the amount off a BTItems title is set here to show that the coin gift's
  // path does not look at it: its title is gift_title as it stands.
  tip->setType(15);
  ZRJHShopCoinModel gift;
  gift.gift_title = "每日金币礼包";
  gift.gift_desc = "每日登录即可领取 100 金币";
  tip->setCoinmodel(gift);
  expectLayout(*tip, "每日金币礼包", "每日登录即可领取 100 金币");
  ASSERT_TRUE(tip->coinmodel().has_value());
  EXPECT_EQ(tip->coinmodel()->gift_title, "每日金币礼包");
}

TEST_P(FloatTipTest, TheTypeCountsOnlyWhenSetBeforeTheItem) {
  auto tip = std::make_shared<ZRFloatTipView>();
  auto item = rewardItem<BTItems>("除虫喷雾", 3, "喷一下");
  tip->setModel(item);
  tip->setType(15);
  // setType after the bind leaves the finished title alone; the new type takes effect with the
  // next setModel, even when that passes the same item.
  EXPECT_EQ(tip->titleLabel()->text(), "除虫喷雾 * 3");
  tip->setModel(item);
  EXPECT_EQ(tip->titleLabel()->text(), "除虫喷雾");
}

TEST_P(FloatTipTest, BindingAgainLaysOutAgainFromTheOrigin) {
  auto tip = std::make_shared<ZRFloatTipView>();
  tip->setModel(rewardItem<Items>(kLongPrizeName, 1, "说明"));
  // Plays the part of a host that has moved the tip. The next bind puts it back at 0, 0 with a new
  // size, so a host has to place a tip after binding it.
  tip->setFrame({120, 80, tip->frame().width(), tip->frame().height()});
  tip->setModel(rewardItem<Items>("金币", 1, "说明"));
  expectLayout(*tip, "金币 * 1", "说明");
  EXPECT_EQ(tip->frame().origin, (platform::Point{0, 0}));
}

// On the manual clock the first tip is shown at 0 s and the second at 2 s, so their removals fall
// due at 3 s and 5 s. The steps below stop at 3 s, 4.999 s and 5 s.
TEST_P(FloatTipTest, ALaterTipReplacesTheFirstAndOutlivesItsRemoval) {
  auto container = std::make_shared<platform::View>(Rect{20, 20, 400, 300});
  auto other = std::make_shared<platform::View>(Rect{0, 0, 10, 10});
  container->addSubview(other);
  show(container);

  auto first = std::make_shared<ZRFloatTipView>();
  first->setModel(rewardItem<Items>("金币", 1, "说明"));
  // The host picks the origin and takes the size from the tip's own frame, which is right only
  // after setModel has laid it out.
  showFloatTip(container, first, {30, 40, first->frame().width(), first->frame().height()});
  EXPECT_EQ(first->superview(), container.get());
  EXPECT_TRUE(rectNear(first->frame(), {30, 40, first->frame().width(), first->frame().height()}));

  advance(2s);
  auto second = std::make_shared<ZRFloatTipView>();
  second->setModel(rewardItem<Items>("钻石", 2, "说明"));
  showFloatTip(container, second, {100, 50, second->frame().width(), second->frame().height()});
  // Checked without moving the clock: showing the second tip takes the first one out at once.
  EXPECT_EQ(first->superview(), nullptr) << "at most one tip a container";
  EXPECT_EQ(second->superview(), container.get());

  // The first tip's removal must take out that tip and not whichever tip the container holds by
  // now; otherwise the second would vanish after 1 s.
  advance(1s);  // the first tip's removal falls due
  EXPECT_EQ(second->superview(), container.get());
  EXPECT_EQ(first->superview(), nullptr);

  advance(1999ms);
  EXPECT_EQ(second->superview(), container.get());
  advance(1ms);
  EXPECT_EQ(second->superview(), nullptr) << "3 s after it was shown";
  EXPECT_EQ(other->superview(), container.get()) << "other views stay";
}

TEST_P(FloatTipTest, TipsOfOtherContainersStay) {
  auto left = std::make_shared<platform::View>(Rect{0, 0, 200, 200});
  auto right = std::make_shared<platform::View>(Rect{200, 0, 200, 200});
  show(left);
  show(right);
  auto a = std::make_shared<ZRFloatTipView>();
  a->setModel(rewardItem<Items>("金币", 1));
  auto b = std::make_shared<ZRFloatTipView>();
  b->setModel(rewardItem<Items>("钻石", 1));
  // Neither call may touch the other's tip, since the limit of one tip counts for each container
  // by itself. Both are shown at the same clock time, so a single advance ends both.
  showFloatTip(left, a, a->frame());
  showFloatTip(right, b, b->frame());
  EXPECT_EQ(a->superview(), left.get());
  EXPECT_EQ(b->superview(), right.get());
  advance(kFloatTipLifetime);
  EXPECT_EQ(a->superview(), nullptr);
  EXPECT_EQ(b->superview(), nullptr);
}

INSTANTIATE_TEST_SUITE_P(Screens, FloatTipTest, ::testing::Values(kPhoneLandscape, kWideLandscape),
                         sharedScreenName);

}  // namespace
}  // namespace gamesdk::testing
