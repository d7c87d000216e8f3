// The picture and tree assertions snapshot tests use: each must pass on
// what is shown and fail, with a useful message, on what is not.
#include "platform/testing/ScreenExpectations.h"

#include "platform/testing/UITest.h"
#include "platform/ui/Button.h"
#include "platform/ui/Label.h"
#include "platform/ui/View.h"
#include "platform/ui/Window.h"

#include <gtest/gtest.h>

namespace platform {
namespace {

using testing::UITest;
using testing::ViewQuery;

const Color kCard = Color::rgb255(250, 250, 245);
const Color kBadge = Color::rgb255(230, 40, 40);

// Puts one card on screen with a child for each case: text, a coloured block, a button, a view
// that draws nothing and a hidden label. The card starts at (40, 40), so a child's place on the
// screen is its own frame moved by 40 both ways.
class ScreenExpectationsTest : public UITest {
 protected:
  ScreenExpectationsTest() {
    card = std::make_shared<View>(Rect(40, 40, 300, 200));
    card->setBackgroundColor(kCard);
    title = std::make_shared<Label>(Rect(20, 20, 200, 30));
    title->setText("每日礼包");
    card->addSubview(title);
    badge = std::make_shared<View>(Rect(260, 10, 30, 30));
    badge->setBackgroundColor(kBadge);
    card->addSubview(badge);
    buy = std::make_shared<Button>(Rect(20, 120, 120, 44));
    buy->setTitle("购买", ControlState::Normal);
    card->addSubview(buy);
    // It has no background, so its area shows the card's fill and counts as not drawn.
    empty = std::make_shared<View>(Rect(20, 60, 100, 40));
    card->addSubview(empty);
    // It has text and a size, so being hidden is the one reason for it not to be found.
    hidden = std::make_shared<Label>(Rect(150, 60, 100, 30));
    hidden->setText("隐藏");
    hidden->setHidden(true);
    card->addSubview(hidden);
    show(card);
  }

  std::shared_ptr<View> card, badge, empty;
  std::shared_ptr<Label> title, hidden;
  std::shared_ptr<Button> buy;
};

TEST_F(ScreenExpectationsTest, FindsShownViewsByTextAndClass) {
  EXPECT_TRUE(testing::showsTexts(driver(), {"每日礼包", "购买"}));
  EXPECT_TRUE(testing::showsViewOfClass(driver(), "Button", "购买"));
  EXPECT_TRUE(testing::showsView(driver(), ViewQuery::text("每日礼包")));

  // Three texts are asked for and one is shown. The message names the other two in the order
  // asked, and treats a hidden text like one that does not exist.
  const auto missing = testing::showsTexts(driver(), {"每日礼包", "隐藏", "领取"});
  EXPECT_FALSE(missing);
  EXPECT_NE(std::string(missing.message()).find("not on screen: \"隐藏\" \"领取\""),
            std::string::npos)
      << missing.message();
  // The tree comes with the failure.
  EXPECT_NE(std::string(missing.message()).find("text=\"每日礼包\""), std::string::npos);

  EXPECT_TRUE(testing::showsTexts(driver(), {"礼包", "购"}, testing::TextMatch::Contains));
  // Without Contains the whole text has to match, so a fragment fails.
  EXPECT_FALSE(testing::showsTexts(driver(), {"礼包"}));
  EXPECT_FALSE(testing::showsTexts(driver(), {"隐"}, testing::TextMatch::Contains));
  // Text and class must fit the same view: the title counts for the Button, and no Label answers
  // for it.
  EXPECT_FALSE(testing::showsViewOfClass(driver(), "Label", "购买"));
  EXPECT_FALSE(testing::showsView(driver(), ViewQuery::text("隐藏")));
}

TEST_F(ScreenExpectationsTest, TellsADrawnRegionFromAFlatOne) {
  const auto image = driver().render();
  // The rectangle is in screen coordinates, between the title, which ends at y 90, and the button,
  // which starts at y 160.
  EXPECT_EQ(testing::colourSpread(image, Rect(50, 110, 40, 20)), 0);  // the card's plain fill
  // An empty rectangle has no pixels to compare and gives 0.
  EXPECT_EQ(testing::colourSpread(image, Rect()), 0);
  EXPECT_TRUE(testing::isDrawn(image, *card));
  EXPECT_TRUE(testing::isDrawn(image, *title));
  EXPECT_TRUE(testing::isNotBlank(image, Rect(290, 40, 50, 50)));  // card edge and badge

  const auto flat = testing::isDrawn(image, *empty);
  EXPECT_FALSE(flat);
  EXPECT_NE(std::string(flat.message()).find("one flat colour"), std::string::npos)
      << flat.message();
  // A hidden view has no visible area, so it fails even though the card is drawn behind it.
  EXPECT_FALSE(testing::isDrawn(image, *hidden));
  EXPECT_FALSE(testing::isNotBlank(image, Rect(500, 300, 100, 50)));  // bare screen
}

TEST_F(ScreenExpectationsTest, FindsAColourWhereItIsDrawn) {
  const auto image = driver().render();
  const Rect badgeOnScreen = testing::visibleRectOnScreen(*badge);
  // The card's origin plus the badge's: 40 + 260 = 300 across and 40 + 10 = 50 down.
  EXPECT_EQ(badgeOnScreen, Rect(300, 50, 30, 30));
  EXPECT_DOUBLE_EQ(testing::shareNear(image, badgeOnScreen, testing::toPixel(kBadge), 4), 1.0);
  // Negative insets grow the rectangle to 50 by 50. The badge fills 900 of its 2500 points, a
  // share of 0.36, just over the 0.3 asked for.
  EXPECT_TRUE(testing::showsColour(image, badgeOnScreen.insetBy(-10, -10), kBadge, 0.3));
  // The title's frame is relative to the card, so it is moved by 40 to match the screen.
  EXPECT_FALSE(testing::showsColour(image, title->frame().offsetBy(40, 40), kBadge));
  EXPECT_TRUE(testing::isNear(testing::toPixel(kBadge), Pixel{230, 40, 40, 255}, 0));
  // The green channels differ by 30, more than the tolerance of 24, though red and blue are equal.
  EXPECT_FALSE(testing::isNear(Pixel{230, 40, 40, 255}, Pixel{230, 70, 40, 255}, 24));
}

TEST_F(ScreenExpectationsTest, PlacesAViewInAMovedWindowOnTheScreen) {
  auto other = std::make_shared<Window>(Rect(100, 50, 200, 100));
  auto dot = std::make_shared<View>(Rect(10, 20, 30, 40));
  other->addSubview(dot);
  other->setHidden(false);
  // The window's own origin counts too: 100 + 10 and 50 + 20.
  EXPECT_EQ(testing::visibleRectOnScreen(*dot), Rect(110, 70, 30, 40));
  dot->setHidden(true);
  EXPECT_TRUE(testing::visibleRectOnScreen(*dot).isEmpty());
}

}  // namespace
}  // namespace platform
