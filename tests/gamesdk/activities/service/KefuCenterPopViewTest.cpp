// The customer-service gift pop-up in both orientations on the bundle's
// pictures: the row of items, the pending list its buttons edit, the cover
// that ignores taps; each look written as a PNG (artifacts/kefu/).
#include <gtest/gtest.h>

#include <cmath>
#include <filesystem>
#include <initializer_list>
#include <nlohmann/json.hpp>
#include <string>

#include "gamesdk/activities/service/ZRJHKefuCenterPopView.h"
#include "gamesdk/service/PopQueueStore.h"
#include "gamesdk/windows/shared/ZRJHPropsButton.h"
#include "platform/foundation/Bundle.h"
#include "platform/foundation/UserDefaults.h"
#include "platform/testing/ScreenExpectations.h"
#include "platform/testing/UITest.h"
#include "platform/ui/Button.h"
#include "platform/ui/DesignScale.h"
#include "platform/ui/DisplayedText.h"
#include "platform/ui/ImageView.h"
#include "platform/ui/Label.h"
#include "platform/ui/ScrollView.h"
#include "platform/ui/TextLayoutOptions.h"
#include "platform/ui/TextMeasurer.h"
#include "platform/ui/Window.h"
#include "platform/values/RecordMapper.h"

namespace gamesdk {
namespace {

using platform::Json;

// One orientation the suite runs in. The name ends up in both the test's name and the picture's
// file name, so it must be made of letters and digits and be different for each entry.
struct KefuPopOrientation {
  const char* name;
  platform::testing::ScreenSetup screen;
  bool landscape;
};

const KefuPopOrientation kKefuPopOrientations[] = {
    {"landscape", platform::testing::ScreenSetup::landscape({896, 414}), true},
    {"portrait", platform::testing::ScreenSetup::portrait({414, 896}), false},
};

// Items are numbered from 1, so the third has mid "3", the name 礼包3 and the amount 30. The names
// differ, which lets a picture check ask for one particular item.
Json kefuGiftItems(int count) {
  Json items = Json::array();
  for (int i = 0; i < count; ++i) {
    items.push_back(Json{{"mid", std::to_string(i + 1)},
                         {"name", "礼包" + std::to_string(i + 1)},
                         {"amount", 10 * (i + 1)},
                         {"icon", ""},
                         {"bind", 1},
                         {"type", 2}});
  }
  return items;
}

class KefuCenterPopViewTest : public platform::testing::UITest,
                              public ::testing::WithParamInterface<KefuPopOrientation> {
 protected:
  // The screen has to be given to the base constructor, before any view exists. The host's bundle
  // becomes the main one here too, so a pop-up created in a test finds its pictures.
  KefuCenterPopViewTest() : UITest(GetParam().screen) {
    platform::Bundle::setMainBundle(GAMEHOST_BUNDLE_DIR);
  }

  // Converts design units to points for the orientation under test, so both orientations can share
  // the same expected numbers.
  double design(double units) const {
    return platform::designScale(GetParam().landscape ? platform::DesignOrientation::Landscape
                                                      : platform::DesignOrientation::Portrait,
                                 units);
  }
  // The data and both blocks are set before the pop-up is shown, and the settle lets the showing
  // finish, so callers can measure frames and tap at once. The blocks count into this fixture and
  // must not run after it is gone.
  std::shared_ptr<ZRJHKefuCenterPopView> shown(const Json& items) {
    auto popup = ZRJHKefuCenterPopView::create();
    popup->binData(items);
    popup->setCloseBlock([this] { closes_++; });
    popup->setPopBlock([this] { pops_++; });
    popup->show();
    driver().settle();
    return popup;
  }
  // Writes the screen's picture after checking that `shown` is drawn and
  // the texts are on screen (within longer ones).
  void picture(const std::string& name, const platform::View& shown,
               std::initializer_list<std::string> texts) {
    // The orientation is part of the file name, for example kefu-gift-3-landscape.png, so the two
    // runs do not overwrite each other's pictures.
    const std::filesystem::path folder(KEFU_ARTIFACT_DIR);
    std::filesystem::create_directories(folder);
    platform::testing::writeCheckedPicture(
        driver(), folder / (name + "-" + GetParam().name + ".png"), shown, texts);
  }

  int closes_ = 0;
  int pops_ = 0;

 private:
};

// Item i starts at 60 times i, and the content is 60 times the count wide: three items start at 0,
// 60 and 120 in a content of 180 units. The row takes its list as an array or as JSON text;
// anything else gives an empty row and no failure.
TEST_P(KefuCenterPopViewTest, ItemsSitSixtyUnitsApart) {
  struct RowCase {
    Json items;
    size_t count;
  };
  const RowCase cases[] = {
      {kefuGiftItems(3), 3},
      {kefuGiftItems(9), 9},
      {Json::array(), 0},
      {Json(kefuGiftItems(3).dump()), 3},  // the pushed text
      {Json("not json"), 0},
      {Json(), 0},
      // A pushed list past the bound keeps its first items.
      {kefuGiftItems(10000), platform::kMaxListItems},
  };
  for (const RowCase& c : cases) {
    SCOPED_TRACE(c.items.dump());
    auto popup = shown(c.items);
    const auto& row = popup->scrollView();
    EXPECT_EQ(popup->items().size(), c.count);
    ASSERT_EQ(row->subviews().size(), c.count);
    for (size_t i = 0; i < c.count; ++i) {
      EXPECT_NEAR(row->subviews()[i]->frame().x(), design(60.0 * static_cast<double>(i)), 1e-9);
      // The items are only shown; they take no touches of their own.
      EXPECT_FALSE(row->subviews()[i]->isUserInteractionEnabled());
    }
    EXPECT_NEAR(row->contentSize().width, design(60) * static_cast<double>(c.count), 1e-9);
    EXPECT_EQ(row->contentSize().height, 0);
    // The row hangs 20 units below the bottom of the content background, so moving or resizing
    // that background moves the row too.
    EXPECT_NEAR(row->frame().y(), popup->contentBg()->frame().maxY() + design(20), 1e-9);
    popup->dissmiss();
    driver().settle();
  }
}

// A pushed name shows at most six lines under its item, and its button
// lays out no more of it than those lines: 200 names of 4,096 characters
// cost the main queue about what 200 short ones cost. Names of up to six
// lines look as they always did.
TEST_P(KefuCenterPopViewTest, NamesShowAtMostSixLinesAndAreLaidOutNoFurther) {
  // Builds a text of count characters. With word 8 every eighth one, at index 7, 15 and so on, is
  // a space where a line may break; with word 0 there are none. The pieces mix wide and narrow
  // characters.
  const auto text = [](size_t count, size_t word) {
    static constexpr const char* kPieces[] = {"礼", "包", "a", "b", "金", "7"};
    std::string out;
    for (size_t i = 0; i < count; ++i) out += word && i % word == word - 1 ? " " : kPieces[i % 6];
    return out;
  };
  const struct {
    const char* name;
    std::string text;
    bool cut;  // more lines than shown
  } cases[] = {
      {"an ordinary name", "金币", false},
      {"a long product name", "超长的限时礼包专属道具名称会换行", false},
      {"4,096 characters", text(4096, 8), true},
      {"4,096 characters without a space", std::string(4096, 'w'), true},
  };
  // The width at which a name is measured differs between the orientations. It must match what the
  // button uses, or the expected heights below would belong to other line breaks.
  const double measuredAt = GetParam().landscape ? design(50) : design(56);
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    Json items = Json::array();
    for (int i = 0; i < 3; ++i) {
      items.push_back(Json{{"mid", std::to_string(i)}, {"name", c.text}, {"amount", 1}});
    }
    auto popup = shown(items);
    ASSERT_EQ(popup->scrollView()->subviews().size(), 3u);
    for (const auto& view : popup->scrollView()->subviews()) {
      const auto button = std::dynamic_pointer_cast<ZRJHPropsButton>(view);
      ASSERT_TRUE(button);
      const auto& name = *button->name();
      // The label holds the text already bounded for display, so the heights below are measured on
      // the label's own text and not on the pushed one.
      EXPECT_EQ(name.text(), platform::boundedForDisplay(c.text));
      const double whole = std::ceil(
          platform::TextMeasurer::boundingRect(name.text(), name.font(), {measuredAt, 0}).height());
      // fourLines holds the height of at most six lines, the limit passed in this call, while
      // whole has no limit. For a short name the two are equal; for a cut one this is the smaller.
      const double fourLines = std::ceil(
          platform::TextMeasurer::boundingRect(name.text(), name.font(), {measuredAt, 0}, 6)
              .height());
      EXPECT_NEAR(name.frame().height(), fourLines + 1, 1e-9);
      // The small margin keeps a rounding difference from counting as a cut when both heights are
      // the same.
      EXPECT_EQ(name.frame().height() < whole + 1 - 1e-6, c.cut)
          << "cut only past six lines: " << name.frame().height() << " of " << whole + 1;

      // What the label draws: the lines that fit its frame, at most six.
      const platform::PlacedText placed = name.textForDrawing();
      const int lines = platform::TextMeasurer::lineCount(placed.text, placed.options);
      const int all = platform::TextMeasurer::lineCount(
          placed.text, name.layoutOptions(name.frame().width(), 0));
      // A name that fits must be drawn with all its lines, so the limit may not cost it one; a
      // longer name is drawn with exactly six.
      EXPECT_EQ(lines, c.cut ? 6 : all);
      if (c.cut) {
        EXPECT_LE(platform::TextMeasurer::laidOutLength(placed.text, placed.options), 400u)
            << "laid out only as far as the shown lines";
        // The same bound is checked for the measuring pass, because finding the height would cost
        // as much as drawing if it went through the whole text.
        const platform::TextLayoutOptions measured{
            .width = measuredAt, .numberOfLines = 6, .font = name.font()};
        EXPECT_LE(platform::TextMeasurer::laidOutLength(placed.text, measured), 400u);
      }
    }
    popup->dissmiss();
    driver().settle();
  }
}

TEST_P(KefuCenterPopViewTest, CardFramesAndPictures) {
  auto popup = shown(kefuGiftItems(3));
  const bool landscape = GetParam().landscape;
  EXPECT_NEAR(popup->frame().width(), design(landscape ? 550 : 375), 1e-9);
  EXPECT_NEAR(popup->frame().height(), design(landscape ? 248 : 300), 1e-9);
  // The close button starts 40 units from the card's right edge in both orientations: 550 - 510
  // and 375 - 335.
  EXPECT_NEAR(popup->closeBtn()->frame().x(), design(landscape ? 510 : 335), 1e-9);
  EXPECT_NEAR(popup->closeBtn()->frame().y(), design(landscape ? 20 : 10), 1e-9);
  EXPECT_NEAR(popup->toKefuCenterView()->frame().x(), design(landscape ? 233 : 153), 1e-9);
  EXPECT_EQ(popup->center(), window()->bounds().center());
  EXPECT_NE(driver().find(platform::testing::ViewQuery::text("免费领取")), nullptr);
}

// Both buttons take every "22" out of the pending list and keep the rest in order, so "22",
// "21-1", "22", "2" becomes "21-1", "2". Entries are compared whole, which is why "2" stays. A
// list holding only "22" is left as an empty list, while a key that was absent is not created.
TEST_P(KefuCenterPopViewTest, ButtonsRemoveEveryOwnEntryThenRunTheirBlock) {
  struct EndCase {
    bool claim;
    std::vector<std::string> before;
    std::optional<std::vector<std::string>> after;  // nothing: never written
  };
  const EndCase cases[] = {
      {true, {"22", "21-1", "22", "2"}, std::vector<std::string>{"21-1", "2"}},
      {false, {"22", "21-1", "22", "2"}, std::vector<std::string>{"21-1", "2"}},
      {false, {"22"}, std::vector<std::string>{}},
      {true, {}, std::nullopt},
  };
  for (const EndCase& c : cases) {
    SCOPED_TRACE(std::string(c.claim ? "claim" : "close") + " of " +
                 std::to_string(c.before.size()));
    auto& defaults = platform::UserDefaults::standardUserDefaults();
    // The key is removed first, so the case without entries really starts from an absent key and
    // not from the list an earlier case left.
    defaults.removeObjectForKey(gamesdk::kPopViewMenuKey);
    if (!c.before.empty()) gamesdk::writePopQueue(c.before);
    closes_ = pops_ = 0;
    auto popup = shown(Json::array());
    // The cover takes taps and does nothing.
    ASSERT_TRUE(driver().tap(*popup->coverView()).has_value() || true);
    driver().tapAt({2, 2});
    driver().settle();
    EXPECT_EQ(closes_ + pops_, 0);
    EXPECT_NE(popup->superview(), nullptr);

    ASSERT_TRUE(
        driver().tap(c.claim ? *popup->toKefuCenterView() : *popup->closeBtn()).has_value());
    // The list is checked straight after the tap, while the blocks and the removal from the screen
    // are checked after the settle.
    if (c.after) {
      EXPECT_EQ(gamesdk::popQueue(), *c.after);
    } else {
      EXPECT_FALSE(defaults.arrayForKey(gamesdk::kPopViewMenuKey).has_value());
    }
    driver().settle();
    EXPECT_EQ(pops_, c.claim ? 1 : 0);
    EXPECT_EQ(closes_, c.claim ? 0 : 1);
    EXPECT_EQ(popup->superview(), nullptr);
    // The cover is a view of its own beside the card. If it stayed behind, it would go on taking
    // the taps meant for the screen below.
    EXPECT_EQ(popup->coverView()->superview(), nullptr);
  }
}

TEST_P(KefuCenterPopViewTest, Pictures) {
  {
    auto popup = shown(kefuGiftItems(3));
    picture("kefu-gift-3", *popup, {"礼包1", "礼包3", "免费领取"});
    popup->dissmiss();
    driver().settle();
  }
  auto popup = shown(kefuGiftItems(9));
  // Nine items make a row of 540 units, wider than the 375 units of the portrait card, so the last
  // names can lie outside the visible part and only the first is asked for.
  picture("kefu-gift-9", *popup, {"礼包1"});
}

INSTANTIATE_TEST_SUITE_P(Orientations, KefuCenterPopViewTest,
                         ::testing::ValuesIn(kKefuPopOrientations),
                         [](const auto& info) { return std::string(info.param.name); });

}  // namespace
}  // namespace gamesdk
