// The four base cells: frames by the scale rule on the screens of the
// product (k = 1.104 at 896 x 414 and 414 x 896) and the canvas sizes,
// fonts and colours, the hidden activity-ended notice, and the fallback row
// that shows nothing.
#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <string>

#include "gamesdk/windows/content/ZRJHRightBaseController.h"
#include "gamesdk/windows/content/ZRPorContentViewController.h"
#include "gamesdk/windows/content/ZRPorMallContentController.h"
#include "gamesdk/windows/content/ZRPorPrivilegeMenuController.h"
#include "gamesdk/windows/content/ZRPorPrivilegeRightVc.h"
#include "gamesdk/windows/content/ZRPropsMallRightBaseController.h"
#include "platform/foundation/Bundle.h"
#include "platform/ui/Button.h"
#include "platform/ui/DesignScale.h"
#include "platform/ui/Font.h"
#include "platform/ui/ImageView.h"
#include "platform/ui/TableView.h"
#include "tests/gamesdk/windows/content/ContentTestCells.h"

namespace gamesdk {
namespace {

using platform::Rect;
using platform::View;

// One screen with its expected scale. The factor k is written by hand instead of being asked from
// the platform, so a change in the scale rule makes the tests fail instead of moving along with
// it.
struct BaseCellScreen {
  const char* name;
  platform::testing::ScreenSetup screen;
  double k;
  platform::DesignOrientation orientation;
};

// The scale 1.104 is 414 / 375, the ratio of the short sides. The long sides would give 896 / 667,
// about 1.34, which is not used. The 667 x 375 and 375 x 667 screens have scale 1, so design
// numbers and points are equal there.
const BaseCellScreen kBaseCellScreens[] = {
    {"Landscape896x414", platform::testing::ScreenSetup::landscape({896, 414}), 1.104,
     platform::DesignOrientation::Landscape},
    {"Landscape667x375", platform::testing::ScreenSetup::landscape({667, 375}), 1.0,
     platform::DesignOrientation::Landscape},
    {"Portrait414x896", platform::testing::ScreenSetup::portrait({414, 896}), 1.104,
     platform::DesignOrientation::Portrait},
    {"Portrait375x667", platform::testing::ScreenSetup::portrait({375, 667}), 1.0,
     platform::DesignOrientation::Portrait},
};

// The tolerance absorbs rounding, since products with 1.104 are not exact in binary. The trace
// adds the view's name to a failure, which would otherwise only point into this helper.
void expectFrame(const View& view, const Rect& want, const std::string& what) {
  SCOPED_TRACE(what);
  const Rect got = view.frame();
  EXPECT_NEAR(got.x(), want.x(), 1e-9);
  EXPECT_NEAR(got.y(), want.y(), 1e-9);
  EXPECT_NEAR(got.width(), want.width(), 1e-9);
  EXPECT_NEAR(got.height(), want.height(), 1e-9);
}

// The screen goes to UITest in the constructor, before a test body builds a cell, because the
// cells take their scale when they are built. GetParam is static in GoogleTest, so it may be
// called before the second base is constructed.
class BaseCellsTest : public platform::testing::UITest,
                      public ::testing::WithParamInterface<BaseCellScreen> {
 protected:
  BaseCellsTest() : UITest(GetParam().screen) {}
  double k() const { return GetParam().k; }
  // Scales position and size alike: (483, 307, 62, 60) at 1.104 becomes (533.232, 338.928, 68.448,
  // 66.24). Frames that mix scaled numbers and plain points can't use it and are written out in
  // the tests.
  Rect design(double x, double y, double w, double h) const {
    return {x * k(), y * k(), w * k(), h * k()};
  }
};

// Builds the cells straight from the registry, without a table, so the content view still has its
// build-time size of 320 x 44. In landscape the title's width depends on it: 320 - 28 * 1.104 =
// 289.088.
TEST_P(BaseCellsTest, GiftsBaseCellFrames) {
  auto& registry = ZRContentCellRegistry::shared();
  if (GetParam().orientation == platform::DesignOrientation::Landscape) {
    auto cell = registry.giftsLandscape().make("ZRRightViewCell");
    expectFrame(*cell->dayGiftImage(), design(483, 307, 62, 60), "dayGiftImage");
    expectFrame(*cell->topTipLabel(), design(12, 22, 533, 22), "topTipLabel");
    expectFrame(*cell->titleLeftLine(), design(20, 70, 2, 16), "titleLeftLine");
    // The content view is 320 points wide at build time.
    expectFrame(*cell->titleLabel(), {28 * k(), 63 * k(), 320 - 28 * k(), 25 * k()}, "titleLabel");
    expectFrame(*cell->titleBottomLine(), design(28, 90, 125, 1), "titleBottomLine");
    // The width is left as a sum: 545 - 28 - 65 = 452 design points. The 28 is the label's own x,
    // and 545 is the design width the snapshot test gives the landscape gifts table.
    expectFrame(*cell->ruleLabel(), design(28, 90, 545 - 28 - 65, 40), "ruleLabel");
    expectFrame(*cell->nosetLabel(), design(150, 180, 480, 46), "nosetLabel");
    // Equals the number of views whose frames are checked above, so a view added to the cell fails
    // here until a frame check is written for it.
    EXPECT_EQ(cell->contentView()->subviews().size(), 7u);
  } else {
    // The day gift button's origin is worked out in design numbers and then scaled: 320 - 62 = 258
    // and 44 - 60 = -16, at 1.104 giving 284.832 and -17.664. Its 62 x 60 size stays the same on
    // both portrait screens.
    auto cell = registry.giftsPortrait().make("ZRPorContentGiftCell");
    // Scaled differences from the 320 x 44 content view; the size in points.
    expectFrame(*cell->dayGiftImage(), {258 * k(), -16 * k(), 62, 60}, "dayGiftImage");
    expectFrame(*cell->bottomTipLabel(), design(22, 484, 320, 22), "bottomTipLabel");
    expectFrame(*cell->titleLabel(), design(30, 15, 150, 30), "titleLabel");
    expectFrame(*cell->ruleLabel(), design(30, 57, 220, 40), "ruleLabel");
    expectFrame(*cell->nosetLabel(), design(80, 220, 260, 46), "nosetLabel");
    EXPECT_EQ(cell->contentView()->subviews().size(), 5u);
  }
}

// The mall cells follow the same scale rule, but all their frames scale in full, so design()
// covers each one. The number of subviews is left open here.
TEST_P(BaseCellsTest, MallBaseCellFrames) {
  auto& registry = ZRContentCellRegistry::shared();
  if (GetParam().orientation == platform::DesignOrientation::Landscape) {
    auto cell = registry.mallLandscape().make("ZRPropsRightBaseCell");
    expectFrame(*cell->dayGiftImage(), design(456, 305, 52, 55), "dayGiftImage");
    expectFrame(*cell->topTipLabel(), design(15, 48, 150, 25), "topTipLabel");
    expectFrame(*cell->cellContentImage(), design(10, 85, 445, 245), "cellContentImage");
    expectFrame(*cell->nosetLabel(), design(120, 180, 480, 46), "nosetLabel");
  } else {
    auto cell = registry.mallPortrait().make("ZRPorContentMallCell");
    expectFrame(*cell->bottomBg(), design(8, 361, 365, 84), "bottomBg");
    // This frame is relative to bottomBg and not to the content view, which is why the numbers are
    // small: the label starts 32 design points right of and 25 below the background's corner.
    expectFrame(*cell->bottomTips(), design(32, 25, 270, 40), "bottomTips");
    EXPECT_EQ(cell->bottomTips()->superview(), cell->bottomBg().get());
    expectFrame(*cell->dayGiftImage(), design(313, 390, 52, 55), "dayGiftImage");
    expectFrame(*cell->nosetLabel(), design(80, 180, 260, 46), "nosetLabel");
  }
}

// Expected appearance of one label. The size is in design points, before scaling, and the label is
// held by shared_ptr so that the entry owns what it points to.
struct LabelLook {
  const char* what;
  std::shared_ptr<platform::Label> label;
  const char* font;
  double size;
  platform::Color color;
  platform::TextAlignment alignment;
  int lines;
};

// Scales the expected size the way the cells do: a 12 point design font must come out as 13.248 at
// 1.104. The font name, colour, alignment and line count do not depend on the screen and are
// compared exactly.
void expectLooks(const std::vector<LabelLook>& looks, double k) {
  for (const auto& look : looks) {
    SCOPED_TRACE(look.what);
    EXPECT_EQ(look.label->font().fontName(), look.font);
    EXPECT_NEAR(look.label->font().pointSize(), look.size * k, 1e-9);
    EXPECT_EQ(look.label->textColor(), look.color);
    EXPECT_EQ(look.label->textAlignment(), look.alignment);
    EXPECT_EQ(look.label->numberOfLines(), look.lines);
  }
}

// The three shared colours are named once, since the gifts cells of both orientations use them and
// the notice has the same colour in all four cells. Colours that belong to a single label are
// written in its row.
TEST_P(BaseCellsTest, FontsAndColours) {
  using platform::Color;
  using platform::TextAlignment;
  auto& registry = ZRContentCellRegistry::shared();
  const Color tip = Color::rgb255(101, 80, 46);
  const Color title = Color::rgb255(85, 53, 61);
  const Color notice = Color::rgb255(136, 98, 69);
  if (GetParam().orientation == platform::DesignOrientation::Landscape) {
    auto gifts = registry.giftsLandscape().make("ZRRightViewCell");
    auto mall = registry.mallLandscape().make("ZRPropsRightBaseCell");
    // In landscape every label is left-aligned. The tips are limited to one line in the gifts cell
    // but not in the mall cell, which has the smallest font here: 8 design points, 8.832 at 1.104.
    expectLooks(
        {
            {"gifts tip", gifts->topTipLabel(), "FZCuYuan-M03S", 12, tip, TextAlignment::Left, 1},
            {"gifts title", gifts->titleLabel(), "YouSheBiaoTiHei", 20, title, TextAlignment::Left,
             1},
            {"gifts rule", gifts->ruleLabel(), "Helvetica", 12, tip, TextAlignment::Left, 0},
            {"gifts notice", gifts->nosetLabel(), "Helvetica", 12, notice, TextAlignment::Left, 1},
            {"mall tip", mall->topTipLabel(), "FZCuYuan-M03S", 8, Color::rgb255(218, 214, 211),
             TextAlignment::Left, 0},
            {"mall notice", mall->nosetLabel(), "Helvetica", 12, notice, TextAlignment::Left, 1},
        },
        k());
  } else {
    auto gifts = registry.giftsPortrait().make("ZRPorContentGiftCell");
    auto mall = registry.mallPortrait().make("ZRPorContentMallCell");
    // Portrait differs from landscape in more than size: the gifts tip uses Helvetica at 10 and is
    // centred, as is the title, and the rule drops from 12 to 11.
    expectLooks(
        {
            {"gifts tip", gifts->bottomTipLabel(), "Helvetica", 10, tip, TextAlignment::Center, 0},
            {"gifts title", gifts->titleLabel(), "YouSheBiaoTiHei", 20, title,
             TextAlignment::Center, 1},
            {"gifts rule", gifts->ruleLabel(), "Helvetica", 11, tip, TextAlignment::Left, 0},
            {"gifts notice", gifts->nosetLabel(), "Helvetica", 12, notice, TextAlignment::Left, 1},
            {"mall tips", mall->bottomTips(), "FZCuYuan-M03S", 9, Color::rgb255(184, 93, 53),
             TextAlignment::Left, 0},
            {"mall notice", mall->nosetLabel(), "Helvetica", 12, notice, TextAlignment::Left, 1},
        },
        k());
  }
}

// The notice's text and picture are complete from the start, so a cell that wants to show it only
// has to unhide it.
TEST_P(BaseCellsTest, ActivityEndedNoticeIsBuiltHidden) {
  auto& registry = ZRContentCellRegistry::shared();
  // The cells are temporaries and can be gone after the assignment. The shared pointers keep the
  // labels alive for the loop.
  std::vector<std::shared_ptr<platform::Label>> notices;
  if (GetParam().orientation == platform::DesignOrientation::Landscape) {
    notices = {registry.giftsLandscape().make("ZRRightViewCell")->nosetLabel(),
               registry.mallLandscape().make("ZRPropsRightBaseCell")->nosetLabel()};
  } else {
    notices = {registry.giftsPortrait().make("ZRPorContentGiftCell")->nosetLabel(),
               registry.mallPortrait().make("ZRPorContentMallCell")->nosetLabel()};
  }
  for (const auto& notice : notices) {
    EXPECT_TRUE(notice->isHidden());
    const auto text = notice->attributedText();
    // The attachment, then the text.
    EXPECT_EQ(text.substringText({1, text.length() - 1}), "此活动为限时活动，活动时间已结束。");
    // The attachment takes up one character at index 0, which is why the text above is read from
    // index 1.
    const auto attachment = text.attributesAt(0).attachment;
    // These two checks stop the test before an empty optional or a null image would be
    // dereferenced below.
    ASSERT_TRUE(attachment.has_value());
    ASSERT_NE(attachment->image, nullptr);
    EXPECT_EQ(attachment->image->name(), "ZRDAXSDK.bundle/gifts/voucher_reco_icon");
    // The picture is a scaled square moved by a scaled offset: at 1.104 the side is 50.784 and y
    // is -22.08. Scaling only the size would shift the picture against the text.
    EXPECT_NEAR(attachment->bounds.y(), -20 * k(), 1e-9);
    EXPECT_NEAR(attachment->bounds.width(), 46 * k(), 1e-9);
    EXPECT_NEAR(attachment->bounds.height(), 46 * k(), 1e-9);
  }
}

// Uses menu ids without a class of their own, "21" in landscape and "11" in portrait, so the table
// falls back to the base cell. Labels and button must then be empty, while the landscape lines
// stay visible.
TEST_P(BaseCellsTest, FallbackRowShowsNothing) {
  // Has to come before the cells are built: the two line pictures are looked up in this bundle,
  // and the isMissing check at the end depends on them.
  platform::Bundle::setMainBundle(GAMEHOST_BUNDLE_DIR);
  std::vector<std::shared_ptr<platform::Label>> labels;
  std::shared_ptr<platform::Button> dayGift;
  std::vector<std::shared_ptr<platform::ImageView>> ornaments;
  // Holds the controller beyond its branch, so that the table and its row are still there when the
  // shared checks at the end run.
  std::shared_ptr<platform::TableViewController> keep;
  if (GetParam().orientation == platform::DesignOrientation::Landscape) {
    auto controller = std::make_shared<ZRJHRightBaseController>();
    // The table gets a size and a place in the window before the bind, and the layout follows.
    // Only then is the first row asked for.
    controller->tableView()->setFrame(window()->bounds());
    show(controller->tableView());
    controller->bindViewWithEvent("21", nullptr, 0);
    driver().layout();
    // The cast gives null both when there is no row and when the row is of an unrelated class, so
    // the assertion after it covers both.
    auto cell = std::dynamic_pointer_cast<ZRRightViewCell>(
        controller->tableView()->cellForRowAtIndexPath({0, 0}));
    ASSERT_NE(cell, nullptr);
    labels = {cell->topTipLabel(), cell->titleLabel(), cell->ruleLabel()};
    dayGift = cell->dayGiftImage();
    // Only landscape has these lines. In portrait the vector stays empty and the ornament loop
    // checks nothing.
    ornaments = {cell->titleLeftLine(), cell->titleBottomLine()};
    EXPECT_TRUE(cell->nosetLabel()->isHidden());
    keep = controller;
  } else {
    auto controller = std::make_shared<ZRPorContentViewController>();
    controller->tableView()->setFrame(window()->bounds());
    show(controller->tableView());
    controller->bindViewWithEvent("11", nullptr, 0);
    driver().layout();
    auto cell = std::dynamic_pointer_cast<ZRPorContentGiftCell>(
        controller->tableView()->cellForRowAtIndexPath({0, 0}));
    ASSERT_NE(cell, nullptr);
    labels = {cell->bottomTipLabel(), cell->titleLabel(), cell->ruleLabel()};
    dayGift = cell->dayGiftImage();
    EXPECT_TRUE(cell->nosetLabel()->isHidden());
    keep = controller;
  }
  for (const auto& label : labels) EXPECT_EQ(label->text(), "");
  // A button can show a picture as its image or as its background, so both have to be empty for
  // the row to show nothing.
  EXPECT_EQ(dayGift->currentImage(), nullptr);
  EXPECT_EQ(dayGift->currentBackgroundImage(), nullptr);
  for (const auto& ornament : ornaments) {
    ASSERT_NE(ornament->image(), nullptr);
    EXPECT_FALSE(ornament->image()->isMissing());
    EXPECT_FALSE(ornament->isHidden());
  }
}

// Tables that share their settings and differ in row height. The controllers are temporaries; the
// shared pointers keep the tables alive after them.
TEST_P(BaseCellsTest, ContentListsAreSetUpAlike) {
  std::vector<std::pair<std::shared_ptr<platform::TableView>, double>> tables;
  if (GetParam().orientation == platform::DesignOrientation::Landscape) {
    tables = {{std::make_shared<ZRJHRightBaseController>()->tableView(), 367},
              {std::make_shared<ZRPropsMallRightBaseController>()->tableView(), 375}};
  } else {
    tables = {{std::make_shared<ZRPorContentViewController>()->tableView(), 525},
              {std::make_shared<ZRPorMallContentController>()->tableView(), 440},
              {std::make_shared<ZRPorPrivilegeRightVc>()->tableView(), 378},
              {std::make_shared<ZRPorPrivilegeMenuController>()->tableView(), 50}};
  }
  for (const auto& [table, height] : tables) {
    // The heights differ within each orientation, so the number alone tells which table failed.
    SCOPED_TRACE(height);
    EXPECT_EQ(table->backgroundColor(), platform::Color::clear());
    EXPECT_EQ(table->separatorStyle(), platform::TableViewCellSeparatorStyle::None);
    EXPECT_FALSE(table->showsVerticalScrollIndicator());
    EXPECT_FALSE(table->bounces());
    EXPECT_EQ(table->contentInsetAdjustmentBehavior(),
              platform::ContentInsetAdjustmentBehavior::Never);
    // Row height and estimate are the same scaled value, 367 * 1.104 = 405.168 for the landscape
    // gifts list, so a row's estimated and real height agree before and after it is built.
    EXPECT_NEAR(table->rowHeight(), height * k(), 1e-9);
    EXPECT_NEAR(table->estimatedRowHeight(), height * k(), 1e-9);
  }
}

// The name function puts the screen into the test name, such as
// Screens/BaseCellsTest.MallBaseCellFrames/Portrait414x896. GoogleTest wants these names unique
// and made of letters, digits and underscores, so a new screen's name has to keep to that.
INSTANTIATE_TEST_SUITE_P(Screens, BaseCellsTest, ::testing::ValuesIn(kBaseCellScreens),
                         [](const ::testing::TestParamInfo<BaseCellScreen>& info) {
                           return info.param.name;
                         });

}  // namespace
}  // namespace gamesdk
