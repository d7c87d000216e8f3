// The queue's pop-ups "7" (level-limited purchase) and "2" (time-limited
// gift) in both orientations: frames, the reward strip, the pending list
// their endings edit, the cover that ignores taps, the auto-close on the
// manual clock, and pictures.
#include <gtest/gtest.h>

#include <nlohmann/json.hpp>
#include <optional>

#include "gamesdk/activities/offers/LimitPopViews.h"
#include "gamesdk/service/PopQueueStore.h"
#include "gamesdk/service/countdown/ZRJHCountdown.h"
#include "platform/dispatch/MainQueue.h"
#include "platform/foundation/UserDefaults.h"
#include "platform/ui/Button.h"
#include "platform/ui/Label.h"
#include "platform/ui/ScrollView.h"
#include "tests/gamesdk/activities/offers/OffersFixture.h"
#include "tests/support/SettleLimit.h"

namespace gamesdk::offers_testing {
namespace {

using namespace std::chrono_literals;

// One orientation to run in, with the frame its "7" card must have there. The frames are written
// out as numbers rather than computed, so a change in the card's own layout sums can't shift the
// expectation with it.
struct PopScreen {
  GiftsScreen screen;
  platform::DesignOrientation orientation;
  platform::Rect limitBuyFrame;
};

// Both frames are centred on their screen. On 896x414 the card leaves (896 - 607.2) / 2 = 144.4 on
// each side and (414 - 273.792) / 2 = 70.104 above and below. On 414x896 it fills the width and
// leaves (896 - 331.2) / 2 = 282.4 above and below.
const PopScreen kPopScreens[] = {
    {gifts_testing::kGiftsWideLandscape,
     platform::DesignOrientation::Landscape,
     {144.4, 70.104, 607.2, 273.792}},
    {gifts_testing::kGiftsTallPortrait,
     platform::DesignOrientation::Portrait,
     {0, 282.4, 414, 331.2}},
};

// Names end in the item's number from 1, so a picture check can ask for one certain item, such as
// the seventh.
std::vector<ZRJHTLFitems> levelItems(size_t count) {
  std::vector<ZRJHTLFitems> items;
  for (size_t i = 0; i < count; ++i) {
    ZRJHTLFitems item;
    item.mid = std::to_string(i + 1);
    item.name = "等级道具" + std::to_string(i + 1);
    item.amount = 10;
    items.push_back(item);
  }
  return items;
}

// The frames come from scaled doubles, so exact equality would fail on rounding; each side may
// differ by less than a millionth.
bool rectNear(const platform::Rect& a, const platform::Rect& b) {
  return std::abs(a.x() - b.x()) < 1e-6 && std::abs(a.y() - b.y()) < 1e-6 &&
         std::abs(a.width() - b.width()) < 1e-6 && std::abs(a.height() - b.height()) < 1e-6;
}

class LimitPopViewsTest : public OffersTest, public ::testing::WithParamInterface<PopScreen> {
 protected:
  LimitPopViewsTest() : OffersTest(GetParam().screen) {}

  // Data and blocks go in before show(), and settling comes last, so callers get a card whose
  // frame and strip are final. The blocks add to the fixture's counters and don't reset them.
  std::shared_ptr<offers::ZRJHLimitBuyPopView> limitBuy(size_t items) {
    auto popup = offers::ZRJHLimitBuyPopView::create();
    popup->binData(levelItems(items));
    popup->setCloseBlock([this] { closes_++; });
    popup->setPopBlock([this] { pops_++; });
    popup->show();
    driver().settle();
    return popup;
  }
  // Needs no data. Its way to the page is reported through setViewBlock, which feeds the same
  // pops_ counter as the other card's setPopBlock, so one set of checks serves both.
  std::shared_ptr<offers::ZRJHLimitTimePopView> limitTime() {
    auto popup = offers::ZRJHLimitTimePopView::create();
    popup->setCloseBlock([this] { closes_++; });
    popup->setViewBlock([this] { pops_++; });
    popup->show();
    driver().settle();
    return popup;
  }
  // The key is removed first, so an empty list leaves it absent instead of storing an empty array.
  // The cases that expect no write at all depend on that difference.
  void setQueue(const std::vector<std::string>& entries) {
    platform::UserDefaults::standardUserDefaults().removeObjectForKey(gamesdk::kPopViewMenuKey);
    if (!entries.empty()) gamesdk::writePopQueue(entries);
  }

  // How often a card reported being closed, and below it how often it reported going to its page.
  // GoogleTest builds a new fixture for each test, so they start at zero there, but a loop inside
  // one test must reset them itself.
  int closes_ = 0;
  int pops_ = 0;
};

TEST_P(LimitPopViewsTest, LimitBuyCardIsCentredWithItsStripInScrollRange) {
  struct StripCase {
    size_t items;
  };
  for (const StripCase c : {StripCase{1}, StripCase{3}, StripCase{7}, StripCase{0}}) {
    SCOPED_TRACE(c.items);
    auto popup = limitBuy(c.items);
    EXPECT_TRUE(rectNear(popup->frame(), GetParam().limitBuyFrame)) << popup->frame().x();
    const auto& strip = *popup->scrollView();
    // Stops here on a mismatch, because the loop below indexes subviews by item number.
    ASSERT_EQ(strip.subviews().size(), c.items);
    const double pitch = k() * 60;
    const double n = static_cast<double>(c.items);
    EXPECT_NEAR(strip.contentSize().width, pitch * n, 1e-6);
    // Items run from right to left. When they fit, the first one ends at the strip's right edge;
    // otherwise it ends at the content's right edge. Seven items too wide for the strip therefore
    // start at 6, 5, 4, 3, 2, 1 and 0 pitches, with the last at the left end.
    const bool fits = pitch * n <= strip.frame().width();
    for (size_t i = 0; i < c.items; ++i) {
      const double x = strip.subviews()[i]->frame().x();
      EXPECT_GE(x, -1e-6);
      // An item must end within the content or the strip, whichever is wider; beyond that, no
      // scrolling would bring it fully into view.
      EXPECT_LE(x + pitch, std::max(strip.contentSize().width, strip.frame().width()) + 1e-6);
      const double expected = fits ? strip.frame().width() - pitch * static_cast<double>(i + 1)
                                   : pitch * static_cast<double>(c.items - 1 - i);
      EXPECT_NEAR(x, expected, 1e-6);
    }
    // Takes the card away before the next item count puts up its own.
    popup->dissmiss();
    driver().settle();
  }
}

TEST_P(LimitPopViewsTest, EndingsRemoveEveryOwnEntryThenRunTheirBlock) {
  struct EndCase {
    bool limitBuy;
    bool toPage;
    std::vector<std::string> before;
    std::optional<std::vector<std::string>> after;  // nothing: never written
  };
  // Duplicates check that every matching entry goes, not just the first. Entries are compared
  // whole: ending "2" leaves "22" alone, and the rest keep their order. With nothing stored, an
  // ending must not create the key.
  const EndCase cases[] = {
      {true, true, {"7", "22", "7"}, std::vector<std::string>{"22"}},
      {true, false, {"7", "2", "21-1"}, std::vector<std::string>{"2", "21-1"}},
      {true, false, {}, std::nullopt},
      {false, true, {"2", "7", "2"}, std::vector<std::string>{"7"}},
      {false, false, {"22", "2"}, std::vector<std::string>{"22"}},
      {false, true, {}, std::nullopt},
  };
  for (const EndCase& c : cases) {
    SCOPED_TRACE(std::string(c.limitBuy ? "7 " : "2 ") + (c.toPage ? "to page" : "close"));
    setQueue(c.before);
    // The counters carry over from the previous case, and the checks below expect exactly one
    // ending.
    closes_ = pops_ = 0;
    std::shared_ptr<platform::View> card;
    // The tap is wrapped in a lambda because the two cards have different types and button names.
    // Its copy of the pointer also keeps the card alive for the superview checks after the ending.
    std::function<void()> act;
    std::shared_ptr<platform::Button> cover;
    if (c.limitBuy) {
      auto popup = limitBuy(1);
      card = popup;
      cover = popup->coverView();
      act = [popup, c, this] {
        ASSERT_TRUE(
            driver().tap(c.toPage ? *popup->toLimitBuyView() : *popup->closeBtn()).has_value());
      };
    } else {
      auto popup = limitTime();
      card = popup;
      cover = popup->coverView();
      act = [popup, c, this] {
        ASSERT_TRUE(
            driver().tap(c.toPage ? *popup->toLimitTimeBtn() : *popup->closeBtn()).has_value());
      };
    }
    // The point lies outside both cards in either orientation, so it lands on the cover. Neither
    // block may run and the card must stay.
    driver().tapAt({2, 2});
    driver().settle();
    EXPECT_EQ(closes_ + pops_, 0);
    EXPECT_NE(card->superview(), nullptr);
    act();
    // The list is read before the queue settles, so the entries must be gone as soon as the tap
    // returns; the counters are read only after settling.
    if (c.after) {
      EXPECT_EQ(gamesdk::popQueue(), *c.after);
    } else {
      EXPECT_FALSE(platform::UserDefaults::standardUserDefaults()
                       .arrayForKey(gamesdk::kPopViewMenuKey)
                       .has_value());
    }
    driver().settle();
    EXPECT_EQ(pops_, c.toPage ? 1 : 0);
    EXPECT_EQ(closes_, c.toPage ? 0 : 1);
    EXPECT_EQ(card->superview(), nullptr);
    EXPECT_EQ(cover->superview(), nullptr);
  }
}

TEST_P(LimitPopViewsTest, LimitTimeCountsDownAndClosesItselfOnce) {
  setQueue({"2"});
  auto popup = limitTime();
  // The card is 295 units wide but starts 147 units left of the middle. In portrait that is 187.5
  // - 147 = 40.5 units from the left edge, which leaves 39.5 on the right.
  const double x = (GetParam().orientation == platform::DesignOrientation::Portrait)
                       ? k() * (375.0 / 2 - 147)
                       : 896.0 / 2 - k() * 147;
  EXPECT_TRUE(rectNear(
      popup->frame(),
      platform::Rect{
          x, k() * ((GetParam().orientation == platform::DesignOrientation::Portrait) ? 260 : 75),
          k() * 295, k() * 133}));
  // The clock moves only between readings, so the loop ends four seconds in, with the label at 1
  // and the card still open for its picture. The fifth second comes further down and closes it.
  for (int left = 5; left >= 1; --left) {
    const std::string text = std::to_string(left) + "秒后关闭";
    EXPECT_TRUE(waitForText(*popup->countLabel(), text)) << popup->countLabel()->text();
    if (left > 1) advance(1s);
  }
  EXPECT_EQ(closes_, 0);
  if (!(GetParam().orientation == platform::DesignOrientation::Portrait))
    picture("limittime-pop-896x414", *popup, {"立即前往", "秒后关闭"});
  if ((GetParam().orientation == platform::DesignOrientation::Portrait))
    picture("limittime-pop-414x896", *popup, {"立即前往", "秒后关闭"});
  advance(1s);
  platform::mainQueue()->runUntil([&] { return closes_ > 0; }, 10s);
  // Settling after the first close gives a second one the chance to show up in the count.
  driver().settle();
  EXPECT_EQ(closes_, 1);
  EXPECT_EQ(pops_, 0);
  EXPECT_EQ(popup->superview(), nullptr);
  EXPECT_TRUE(gamesdk::popQueue().empty());
}

TEST_P(LimitPopViewsTest, AHandClosedCardIgnoresItsCountdownsEnd) {
  setQueue({"2", "7"});
  {
    auto popup = limitTime();
    ASSERT_TRUE(driver().tap(*popup->closeBtn()).has_value());
    driver().settle();
  }
  EXPECT_EQ(closes_, 1);
  setQueue({"7"});
  // Five seconds cover the whole countdown. A close that must not happen can't be waited for, so
  // the queue is run until quiet before the counter and the list are read again.
  advance(5s);
  platform::mainQueue()->runUntilQuiet(::test_support::kSettleLimit);
  driver().settle();
  EXPECT_EQ(closes_, 1);
  EXPECT_EQ(gamesdk::popQueue(), std::vector<std::string>{"7"});
}

TEST_P(LimitPopViewsTest, Pictures) {
  auto popup = limitBuy(3);
  picture(std::string("limitbuy-pop-") + GetParam().screen.name, *popup, {"等级道具1", "前往"});
  popup->dissmiss();
  driver().settle();
  // The seventh item sits at the strip's left end, so its name is in view without scrolling.
  auto many = limitBuy(7);
  picture(std::string("limitbuy-pop-7-") + GetParam().screen.name, *many, {"等级道具7"});
}

// The screen's name becomes part of the test name, so it must be unique here and use only
// characters GoogleTest accepts.
INSTANTIATE_TEST_SUITE_P(Orientations, LimitPopViewsTest, ::testing::ValuesIn(kPopScreens),
                         [](const auto& info) { return std::string(info.param.screen.name); });

}  // namespace
}  // namespace gamesdk::offers_testing
