// The two prop buttons: their layout when built in each orientation, the
// amount badge (text, width, cap and place) for every binding, the fixed
// button's states, the bound record read back, and the icons from the
// stand-in site (loaded, missing, not an http address).
#include <gtest/gtest.h>

#include <chrono>
#include <cmath>
#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "gamesdk/service/records/BootIndexRecords.h"
#include "gamesdk/service/records/TimeLimitGiftRecords.h"
#include "gamesdk/service/records/WelfareRecords.h"
#include "gamesdk/service/records/ZRJHPropsModel.h"
#include "gamesdk/windows/shared/ZRJHFixButton.h"
#include "gamesdk/windows/shared/ZRJHPropsButton.h"
#include "platform/dispatch/MainQueue.h"
#include "platform/ui/DesignScale.h"
#include "platform/ui/DisplayedText.h"
#include "platform/ui/Font.h"
#include "platform/ui/Image.h"
#include "platform/ui/ImageView.h"
#include "platform/ui/Label.h"
#include "platform/ui/RemoteImageLoader.h"
#include "platform/ui/TextMeasurer.h"
#include "tests/gamesdk/windows/shared/SharedViewsFixture.h"

namespace gamesdk::testing {
namespace {

using platform::Rect;

// The frame picture tells a filled slot from an empty one: this one goes with a filled slot, the
// next one with an empty slot. The mask lies over either as a separate picture.
constexpr const char* kPropFrame = "ZRDAXSDK.bundle/gifts/time_ptopsbg";
constexpr const char* kPropAddFrame = "ZRDAXSDK.bundle/gifts/time_gift_add";
constexpr const char* kPropMask = "ZRDAXSDK.bundle/gifts/time_gift_masking";
// The icon tests compare an image's name with this one to tell whether the real picture has
// arrived.
constexpr const char* kPropPlaceholder = "ZRDAXSDK.bundle/gifts/props_icon_placeholder";

// The width is the limit for wrapping and the height of 0 leaves the height open. The result is
// rounded up to whole points, with no padding, so each expectation adds its own.
double measuredWidth(const std::string& text, const platform::Font& font, double width) {
  return std::ceil(platform::TextMeasurer::boundingRect(text, font, {width, 0}).width());
}
double measuredHeight(const std::string& text, const platform::Font& font, double width) {
  return std::ceil(platform::TextMeasurer::boundingRect(text, font, {width, 0}).height());
}

// The state decides how the fixed button looks, so the callers here pick it on purpose. State 1
// gives a filled slot with a visible badge and no mask.
std::shared_ptr<Fixed_Gift> slotItem(std::int64_t state, std::int64_t amount = 5) {
  auto item = rewardItem<Fixed_Gift>("礼包道具", amount, "说明");
  item->state = state;
  return item;
}

class PropButtonsTest : public SharedViewsTest, public ::testing::WithParamInterface<SharedScreen> {
 protected:
  PropButtonsTest() : SharedViewsTest(GetParam()) {}
  bool landscape() const { return GetParam().screen.size.width > 500; }
  // Always uses the portrait factor, whatever the screen, while k() and design() use the factor of
  // the screen under test. The expectations for bindModel are built with p(), those for setModel
  // with k().
  double p(double design) const {
    return platform::designScale(platform::DesignOrientation::Portrait, design);
  }
};

TEST_P(PropButtonsTest, BuiltLayoutFollowsTheOrientation) {
  auto props = std::make_shared<ZRJHPropsButton>(design(0, 0, 56, 65));
  // The frame picture is centred across the button: (56 - 40) / 2 = 8. In the same way the icon is
  // centred in its frame picture: (40 - 32) / 2 = 4.
  EXPECT_TRUE(rectNear(props->iconBg()->frame(), design(8, 0, 40, 40)));
  EXPECT_TRUE(rectNear(props->icon()->frame(), design(4, 4, 32, 32)));
  EXPECT_TRUE(rectNear(props->num()->frame(), design(0, 28, 37, 10)));
  EXPECT_TRUE(rectNear(props->maskingIcon()->frame(), design(0, 0, 40, 40)));
  EXPECT_TRUE(rectNear(props->name()->frame(), design(0, 40, 50, 10)));
  EXPECT_EQ(props->iconBg()->imageName(), kPropFrame);
  EXPECT_FALSE(props->iconBg()->isUserInteractionEnabled());
  EXPECT_TRUE(props->maskingIcon()->isHidden());
  // The icon and the badge sit inside the frame picture, so their frames count from its corner,
  // while the name counts from the button's.
  EXPECT_EQ(props->icon()->superview(), props->iconBg().get());
  EXPECT_EQ(props->num()->superview(), props->iconBg().get());
  EXPECT_EQ(props->name()->superview(), props.get());
  EXPECT_NEAR(props->name()->font().pointSize(), 8 * k(), 1e-9);
  EXPECT_EQ(props->name()->textColor(), platform::Color::rgb255(101, 80, 46));
  EXPECT_EQ(props->num()->backgroundColor(), platform::Color::white().withAlpha(0.3));
  EXPECT_EQ(props->num()->cornerRadius(), 2);
  EXPECT_TRUE(props->num()->clipsToBounds());

  auto fix = std::make_shared<ZRJHFixButton>(design(0, 0, 50, 65));
  // The props button above has one layout for both orientations; the fixed button has two, chosen
  // when it is built.
  if (landscape()) {
    EXPECT_TRUE(rectNear(fix->iconBg()->frame(), design(0, 0, 48, 48)));
    EXPECT_TRUE(rectNear(fix->icon()->frame(), design(8, 8, 32, 32)));
    EXPECT_TRUE(rectNear(fix->num()->frame(), design(0, 38, 48, 10)));
    EXPECT_TRUE(rectNear(fix->name()->frame(), design(0, 50, 50, 10)));
    EXPECT_NEAR(fix->num()->font().pointSize(), 8 * k(), 1e-9);
  } else {
    EXPECT_TRUE(rectNear(fix->iconBg()->frame(), design(2, 0, 36, 36)));
    // In portrait the icon is centred across, (36 - 30) / 2 = 3, but sits 2 from the top, so it is
    // not centred in height.
    EXPECT_TRUE(rectNear(fix->icon()->frame(), design(3, 2, 30, 30)));
    EXPECT_TRUE(rectNear(fix->num()->frame(), design(0, 28, 36, 10)));
    EXPECT_TRUE(rectNear(fix->name()->frame(), design(0, 36, 36, 10)));
    EXPECT_NEAR(fix->num()->font().pointSize(), 6 * k(), 1e-9);
  }
  EXPECT_EQ(fix->iconBg()->imageName(), "") << "no frame picture before the first bind";
  EXPECT_FALSE(fix->maskingIcon()->isHidden()) << "the mask shows until the first bind";
  EXPECT_EQ(fix->maskingIcon()->imageName(), kPropMask);
}

// The badge for each binding: its text, and a width of the measured amount
// plus 6 up to the binding's cap, placed as the binding says.
TEST_P(PropButtonsTest, BadgeGrowsWithTheAmountUpToItsCap) {
  struct Binding {
    const char* what;
    // Binds `item` into a new button and answers its badge.
    std::function<std::shared_ptr<platform::Label>(const AnyRewardItem&)> bind;
    // The expected frame for a measured amount width (with the badge's font).
    std::function<Rect(double amountWidth)> expected;
    // The width the amount is measured within, and the cap.
    double within;
    double cap;
  };
  const double L = k();  // the design factor of this screen
  const double pad = 6 * L;
  const Binding bindings[] = {
      {"props button, setModel",
       [](const AnyRewardItem& item) {
         // The button goes away when the lambda returns and the returned pointer keeps the label
         // alive. That is enough here, since only the label's own text, font and frame are read.
         auto button = std::make_shared<ZRJHPropsButton>();
         button->setModel(item);
         return button->num();
       },
       [&](double a) {
         // Below the cap the right edge stays at 40, the edge of the frame picture. At factor 1 an
         // amount 20 wide gives x 14 and width 26. The cap limits the width, while x goes on
         // following the measured amount.
         return Rect{34 * L - a, 28 * L, std::min(a + pad, 40 * L), 10 * L};
       },
       44 * L, 40 * L},
      {"props button, bindModel",
       [](const AnyRewardItem& item) {
         auto button = std::make_shared<ZRJHPropsButton>();
         button->bindModel(item);
         return button->num();
       },
       [&](double a) {
         // Here the position and the width go through the portrait factor, while the height of 10
         // and the 44 for measuring are plain points.
         return Rect{p(34) - a, p(28), std::min(a + p(6), p(40)), 10};
       },
       44, p(40)},
      {"fixed button, setModel",
       [](const AnyRewardItem& item) {
         auto button = std::make_shared<ZRJHFixButton>();
         button->setModel(item);
         return button->num();
       },
       [&](double a) {
         if (landscape()) {
           // The fixed button takes x from the capped width, so its right edge stays at 46 at any
           // amount. At factor 1 an amount 20 wide gives width 26 and x 20; at the cap of 44 it is
           // x 2.
           const double b = std::min(a + pad, 44 * L);
           return Rect{46 * L - b, 35 * L, b, 10 * L};
         }
         // Portrait moves the right edge to 34 and lowers the cap to 40, so at factor 1 a full
         // badge starts at x -6 and sticks out on the left of the frame picture.
         const double b = std::min(a + pad, 40 * L);
         return Rect{34 * L - b, 26 * L, b, 10 * L};
       },
       44 * L, landscape() ? 44 * L : 40 * L},
      {"fixed button, setModel then bindModel",
       [](const AnyRewardItem& item) {
         auto button = std::make_shared<ZRJHFixButton>();
         // setModel has to come first: bindModel lays the button out anew but leaves the look
         // alone, so whether the badge shows is settled by setModel.
         button->setModel(item);
         button->bindModel(item);
         return button->num();
       },
       [&](double a) {
         const double b = std::min(a + p(6), p(44));
         return Rect{p(46) - b, p(35), b, p(10)};
       },
       44, p(44)},
  };
  struct Amount {
    std::int64_t amount;
    const char* text;
    // Whether the badge must have reached its cap (nothing: either way).
    std::optional<bool> capped;
  };
  // At 12345 the badge may or may not reach its cap, depending on the screen and the binding, so
  // that row checks the frame alone. The 13 digits of the last row have to reach the cap
  // everywhere.
  const Amount amounts[] = {{0, "0", false},
                            {7, "7", false},
                            {12345, "12345", std::nullopt},
                            {1000000000000, "1000000000000", true}};
  for (const auto& binding : bindings) {
    for (const auto& amount : amounts) {
      SCOPED_TRACE(std::string(binding.what) + ", amount " + amount.text);
      // State 1 is needed for the fixed button, which hides its badge in an empty slot.
      const auto num = binding.bind(AnyRewardItem(slotItem(1, amount.amount)));
      EXPECT_EQ(num->text(), amount.text);
      EXPECT_FALSE(num->isHidden());
      // Measured with the font the badge had when it was measured: the
      // fixed button's bindModel changes it afterwards, to 8 (portrait).
      platform::Font font = num->font();
      // These are the badge sizes the fixed button is built with: 8 in landscape and 6 in
      // portrait, times the screen's factor.
      if (std::string(binding.what) == "fixed button, setModel then bindModel")
        font = font.withSize(landscape() ? 8 * L : 6 * L);
      const double a = measuredWidth(amount.text, font, binding.within);
      EXPECT_TRUE(rectNear(num->frame(), binding.expected(a)));
      if (amount.capped.has_value()) {
        // Compares two truths: the width equals the cap exactly when the row says it is capped. A
        // small amount that fills the badge fails just as a large one that stays below it.
        EXPECT_EQ(std::abs(num->frame().width() - binding.cap) < 1e-9, *amount.capped);
      }
    }
  }
}

TEST_P(PropButtonsTest, NameLabelGrowsByItsMeasuredHeight) {
  // Sixteen characters at about 8 points need some 128, more than twice the widest name label
  // here, so the name wraps in each binding.
  const std::string longName = "超长的限时礼包专属道具名称会换行";
  struct Case {
    const char* what;
    std::function<std::shared_ptr<platform::Label>(const AnyRewardItem&)> bind;
    // x, y, width of the name, the width it is measured at, and what is added.
    std::function<Rect(double height)> expected;
    double measuredAt;
  };
  const double L = k();
  // The buttons stay alive while their labels are looked at.
  std::vector<std::shared_ptr<platform::View>> keep;
  const Case cases[] = {
      {"props button, setModel",
       [&keep](const AnyRewardItem& item) {
         auto button = std::make_shared<ZRJHPropsButton>(Rect{0, 0, 60, 70});
         button->setModel(item);
         keep.push_back(button);
         return button->name();
       },
       [&](double h) {
         // The measured height gets 1 point that is not scaled: 20 gives 21. In landscape the text
         // is measured at 50 although the label is 56 wide, so the height follows the narrower
         // width.
         return Rect{0, 40 * L, 56 * L, h + 1};
       },
       landscape() ? 50 * L : 56 * L},
      {"props button, bindModel",
       [&keep](const AnyRewardItem& item) {
         auto button = std::make_shared<ZRJHPropsButton>(Rect{0, 0, 60, 70});
         button->bindModel(item);
         keep.push_back(button);
         return button->name();
       },
       [&](double h) {
         // bindModel adds 5 points where setModel adds 1, and insets the name by 2 on the portrait
         // scale, with a width of 48.
         return Rect{p(2), p(40), p(48), h + 5};
       },
       p(48)},
      {"fixed button, setModel",
       [&keep](const AnyRewardItem& item) {
         auto button = std::make_shared<ZRJHFixButton>(Rect{0, 0, 60, 70});
         button->setModel(item);
         keep.push_back(button);
         return button->name();
       },
       [&](double h) {
         // The width for measuring and the width of the label are the same for this button: 50 in
         // landscape and 40 in portrait.
         return landscape() ? Rect{0, 50 * L, 50 * L, h + 1} : Rect{0, 40 * L, 40 * L, h + 1};
       },
       landscape() ? 50 * L : 40 * L},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    const auto shortName = c.bind(AnyRewardItem(rewardItem<Items>("金币", 1)));
    const auto wrapped = c.bind(AnyRewardItem(rewardItem<Items>(longName, 1)));
    EXPECT_EQ(wrapped->text(), longName);
    const double h = measuredHeight(longName, wrapped->font(), c.measuredAt);
    EXPECT_TRUE(rectNear(wrapped->frame(), c.expected(h)));
    EXPECT_GT(wrapped->frame().height(), shortName->frame().height()) << "it wraps";
    EXPECT_EQ(wrapped->superview()->frame(), (Rect{0, 0, 60, 70})) << "the button keeps its frame";
  }
}

TEST_P(PropButtonsTest, FixedButtonShowsTheStatesLook) {
  struct Case {
    const char* what;
    AnyRewardItem item;
    const char* frame;
    bool badge;
    bool mask;
  };
  // States 1, 2 and 4 fill the slot with the normal frame and a badge, and 4 alone adds the mask.
  // Any other value, a record class without a state, and no item at all give the empty slot.
  const Case cases[] = {
      {"1: part of the package", AnyRewardItem(slotItem(1)), kPropFrame, true, false},
      {"2: offered or chosen", AnyRewardItem(slotItem(2)), kPropFrame, true, false},
      {"4: masked", AnyRewardItem(slotItem(4)), kPropFrame, true, true},
      {"3: empty slot", AnyRewardItem(slotItem(3)), kPropAddFrame, false, false},
      {"0: empty slot", AnyRewardItem(slotItem(0)), kPropAddFrame, false, false},
      {"7: unknown", AnyRewardItem(slotItem(7)), kPropAddFrame, false, false},
      {"no state of its own", AnyRewardItem(rewardItem<ZRJHTLFitems>("药水", 2)), kPropAddFrame,
       false, false},
      {"no item", AnyRewardItem(), kPropAddFrame, false, false},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    // A new button for each case: it starts with its mask showing, so the rows without a mask also
    // prove that the first bind hides it.
    auto button = std::make_shared<ZRJHFixButton>();
    button->setModel(c.item);
    EXPECT_EQ(button->iconBg()->imageName(), c.frame);
    EXPECT_EQ(!button->num()->isHidden(), c.badge);
    EXPECT_EQ(!button->maskingIcon()->isHidden(), c.mask);
    EXPECT_TRUE(button->model().sameRecord(c.item));

    // A portrait re-layout keeps the look and the record.
    auto other = AnyRewardItem(rewardItem<Items>("别的", 99));
    button->bindModel(other);
    EXPECT_EQ(button->iconBg()->imageName(), c.frame);
    EXPECT_EQ(!button->num()->isHidden(), c.badge);
    EXPECT_EQ(!button->maskingIcon()->isHidden(), c.mask);
    EXPECT_TRUE(button->model().sameRecord(c.item)) << "bindModel stores nothing";
    EXPECT_EQ(button->name()->text(), c.item.name()) << "nor sets the name";
    // These sizes use the portrait factor on a landscape screen too. The frame picture becomes 48
    // wide, even on the portrait screen, where it was built 36 wide.
    EXPECT_TRUE(rectNear(button->iconBg()->frame(), {0, 0, p(48), p(48)}));
    EXPECT_TRUE(rectNear(button->icon()->frame(), {p(8), p(8), p(32), p(32)}));
    EXPECT_NEAR(button->name()->font().pointSize(), p(8), 1e-9);
    EXPECT_NEAR(button->num()->font().pointSize(), p(8), 1e-9);
  }
}

TEST_P(PropButtonsTest, PropsButtonNeverShowsItsMaskAndHandsItsRecordBack) {
  auto gift = rewardItem<Fixed_Gift>("金币", 10);
  // State 4 puts the mask on a fixed button. The props button takes the same record and keeps both
  // its normal frame and its hidden mask.
  gift->state = 4;
  auto button = std::make_shared<ZRJHPropsButton>();
  button->setModel(gift);
  EXPECT_TRUE(button->maskingIcon()->isHidden());
  EXPECT_EQ(button->iconBg()->imageName(), kPropFrame);
  ASSERT_TRUE(button->model().as<Fixed_Gift>());
  // Compares addresses and not contents, so an equal copy of the record would fail. Asking for
  // another record class, as on the next line, gives null.
  EXPECT_EQ(button->model().as<Fixed_Gift>(), gift.get()) << "the host's own record";
  EXPECT_EQ(button->model().as<Items>(), nullptr);
  // Changed through the host's pointer after the bind. The button answers with the new value
  // because both refer to one record.
  gift->state = 2;
  EXPECT_EQ(button->model().state(), 2) << "shared, not copied";
}

// A name from outside: the button's name label shows it bounded, and the
// label is as high as what it shows (the name measured as shown, not whole,
// and at most six lines of it).
TEST_P(PropButtonsTest, NamesFromOutsideAreMeasuredAsTheyAreShown) {
  const auto text = [](size_t count, bool spaced) {
    static constexpr const char* kPieces[] = {"礼", "包", "a", "b", "金", "7"};
    std::string out;
    // The pieces repeat in order, and with spaced set each eighth place is a space instead, so
    // 礼包ab金7礼 is followed by one. The count is in pieces, not bytes, since a Chinese character
    // takes several bytes.
    for (size_t i = 0; i < count; ++i) out += spaced && i % 8 == 7 ? " " : kPieces[i % 6];
    return out;
  };
  // The sizes run from a name shown in full to ones far beyond what a label can hold. The last one
  // has 1,048,576 letters without a space, so there is no word boundary to break at.
  const struct {
    const char* name;
    std::string text;
  } cases[] = {
      {"10 characters", text(10, false)},
      {"2,000 characters", text(2000, true)},
      {"a million characters", text(1000000, true)},
      {"1 MiB without a space", std::string(1 << 20, 'w')},
  };
  const double L = k();
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    auto button = std::make_shared<ZRJHPropsButton>(Rect{0, 0, 60, 70});
    button->setModel(AnyRewardItem(rewardItem<Items>(c.text, 1)));
    show(button);
    driver().settle();
    const auto& name = button->name();
    // The expected text comes from the same function that bounds displayed text, so the test does
    // not depend on where it cuts.
    const std::string shown = platform::boundedForDisplay(c.text);
    EXPECT_EQ(name->text(), shown);
    EXPECT_EQ(button->model().name(), c.text) << "the record keeps the whole name";
    // At most six lines of it.
    const double h = std::ceil(platform::TextMeasurer::boundingRect(
                                   shown, name->font(), {landscape() ? 50 * L : 56 * L, 0}, 6)
                                   .height());
    // The height is that of at most six lines of the bounded text plus 1 point, and the label
    // stays 56 wide in both orientations, although landscape measures at 50.
    EXPECT_TRUE(rectNear(name->frame(), Rect{0, 40 * L, 56 * L, h + 1}))
        << name->frame().height() << " for " << h;
    // The limit of six lines can only lower the height: a short name gives the same value both
    // ways, a long one a smaller value than the unlimited measure.
    EXPECT_LE(h, measuredHeight(shown, name->font(), landscape() ? 50 * L : 56 * L));
    // Takes the button off the screen again, so the cases do not pile up on top of each other.
    button->removeFromSuperview();
  }
}

INSTANTIATE_TEST_SUITE_P(Screens, PropButtonsTest,
                         ::testing::Values(kPhoneLandscape, kWideLandscape, kTallPortrait),
                         sharedScreenName);

// Icons from the stand-in site.
class PropIconTest : public SharedViewsTest {
 protected:
  PropIconTest() : SharedViewsTest(kWideLandscape) {}
  // The server is started before each test body, since the addresses in the case table are asked
  // from it there.
  void SetUp() override { server_.start(); }
  void TearDown() override { server_.stop(); }

  // Waits until a load of `url` started after the buttons' has finished
  // (overlapping loads of one address share one fetch).
  bool settleLoad(const std::string& url) {
    bool done = false;
    // The callback ignores its argument, so a failed load counts as finished too. The result is
    // false only when nothing has come back within 10 seconds.
    platform::RemoteImageLoader::shared().load(url, [&](auto) { done = true; });
    return platform::mainQueue()->runUntil([&] { return done; }, std::chrono::seconds(10));
  }

  IconServer server_;
};

TEST_F(PropIconTest, IconsLoadFromTheSiteAndThePlaceholderStaysOtherwise) {
  struct Case {
    const char* what;
    // The two buttons' addresses: one picture at two addresses, so neither
    // load can finish before the other button shows its placeholder.
    std::string url, otherURL;
    bool loads;
    // What shows until then, and after a failure.
    const char* placeholder;
  };
  const Case cases[] = {
      {"a picture of the site", server_.url("/images/props/gem.png"),
       server_.otherURL("/images/props/gem.png"), true, kPropPlaceholder},
      {"missing on the site (404)", server_.url("/images/props/none.png"),
       server_.otherURL("/images/props/none.png"), false, kPropPlaceholder},
      {"not an http address", "ftp://example.com/gem.png", "ftp://example.com/gem.png", false,
       kPropPlaceholder},
      {"no address", "", "", false, ""},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    auto props = std::make_shared<ZRJHPropsButton>();
    auto fix = std::make_shared<ZRJHFixButton>();
    props->setModel(rewardItem<Items>("宝石", 1, "", c.url));
    // The fixed button is bound twice. The first record carries no icon address, so the icon seen
    // below has to come from the second bind.
    fix->setModel(AnyRewardItem(slotItem(1)));
    fix->setModel(rewardItem<Fixed_Gift>("宝石", 1, "", c.otherURL));
    for (const auto& icon : {props->icon(), fix->icon()}) {
      // Read straight after the binds, before the queue has run: the placeholder has to be there
      // at once and not when the load begins.
      const auto shown = icon->image();
      EXPECT_EQ(shown ? shown->name() : "", c.placeholder);
    }
    for (const auto& url : {c.url, c.otherURL}) {
      // An address that the loader does not take, such as the ftp one, has no load to wait for, so
      // its case goes straight on to the checks.
      if (platform::RemoteImageLoader::isLoadableURL(url)) {
        ASSERT_TRUE(settleLoad(url));
      }
    }
    // A picture reaches the buttons a step after the loader's completion,
    // which a busy machine may not have run yet.
    const auto showsThePicture = [&] {
      // Both icons have to hold an image other than the placeholder. One that is still waiting
      // makes the whole check false and the queue runs on.
      for (const auto& icon : {props->icon(), fix->icon()}) {
        if (!icon->image() || icon->image()->name() == kPropPlaceholder) return false;
      }
      return true;
    };
    if (c.loads) {
      ASSERT_TRUE(platform::mainQueue()->runUntil(showsThePicture, std::chrono::seconds(10)));
    }
    // Runs what is still queued, so that in the failing cases a late change to an icon would be
    // seen by the checks below.
    platform::mainQueue()->runPending();
    for (const auto& icon : {props->icon(), fix->icon()}) {
      // An image is expected when the load succeeds or when the case names a placeholder, which is
      // what the test of the first character finds out. The checks below can then use the image.
      ASSERT_EQ(icon->image() != nullptr, c.loads || *c.placeholder != '\0');
      if (c.loads) {
        EXPECT_EQ(icon->image()->size(), (platform::Size{64, 64}));
        EXPECT_NE(icon->image()->name(), kPropPlaceholder);
      } else if (icon->image()) {
        EXPECT_EQ(icon->image()->name(), c.placeholder);
      }
    }
  }
}

}  // namespace
}  // namespace gamesdk::testing
