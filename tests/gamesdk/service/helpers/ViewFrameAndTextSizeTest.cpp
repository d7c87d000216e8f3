// View geometry shortcuts and text sizes.
#include <gtest/gtest.h>

#include <cmath>
#include <memory>

#include "gamesdk/service/helpers/TextSize.h"
#include "gamesdk/service/helpers/ViewFrame.h"
#include "platform/testing/UITest.h"
#include "platform/ui/DisplayedText.h"
#include "platform/ui/View.h"

namespace gamesdk {
namespace {

using platform::Rect;
using platform::Size;

// Checks the frame shortcuts on a view placed at 10, 20 with size 40 by 30, then the text
// measuring functions. Setters are compared by the whole resulting frame, so a change to a part
// that should stay is caught too. The text tests mostly compare measurements with one another
// instead of fixed numbers, because the sizes depend on the font.
class ViewFrameTest : public platform::testing::UITest {};

TEST_F(ViewFrameTest, SettersKeepTheRestOfTheFrame) {
  struct Case {
    const char* name;
    void (*apply)(platform::View&);
    Rect expected;
  };
  // Moving an edge or centre shifts the origin and leaves the size alone. Centre x at 100 gives
  // 100 - 40 / 2 = 80, right at 100 gives 100 - 40 = 60, and bottom at 100 gives 100 - 30 = 70.
  // The last row ignores the passed height 4 and keeps 30.
  const Case cases[] = {
      {"setX", [](platform::View& v) { frame::setX(v, 5); }, {5, 20, 40, 30}},
      {"setY", [](platform::View& v) { frame::setY(v, 5); }, {10, 5, 40, 30}},
      {"setWidth", [](platform::View& v) { frame::setWidth(v, 8); }, {10, 20, 8, 30}},
      {"setHeight", [](platform::View& v) { frame::setHeight(v, 8); }, {10, 20, 40, 8}},
      {"setCenterX", [](platform::View& v) { frame::setCenterX(v, 100); }, {80, 20, 40, 30}},
      {"setCenterY", [](platform::View& v) { frame::setCenterY(v, 100); }, {10, 85, 40, 30}},
      {"setSize",
       [](platform::View& v) {
         frame::setSize(v, {1, 2});
       },
       {10, 20, 1, 2}},
      {"setLeft", [](platform::View& v) { frame::setLeft(v, 0); }, {0, 20, 40, 30}},
      {"setRight", [](platform::View& v) { frame::setRight(v, 100); }, {60, 20, 40, 30}},
      {"setBottom", [](platform::View& v) { frame::setBottom(v, 100); }, {10, 70, 40, 30}},
      {"setFramePreservingHeight",
       [](platform::View& v) {
         frame::setFramePreservingHeight(v, {1, 2, 3, 4});
       },
       {1, 2, 3, 30}},
  };
  for (const auto& c : cases) {
    // A new view for each row, so that one setter's change does not carry over into the next.
    auto view = std::make_shared<platform::View>(Rect(10, 20, 40, 30));
    c.apply(*view);
    EXPECT_EQ(view->frame(), c.expected) << c.name;
  }
}

TEST_F(ViewFrameTest, Readers) {
  auto view = std::make_shared<platform::View>(Rect(10, 20, 40, 30));
  EXPECT_EQ(frame::x(*view), 10);
  EXPECT_EQ(frame::y(*view), 20);
  EXPECT_EQ(frame::width(*view), 40);
  EXPECT_EQ(frame::height(*view), 30);
  EXPECT_EQ(frame::left(*view), 10);
  // Right is 10 + 40 and bottom is 20 + 30, so both happen to be 50.
  EXPECT_EQ(frame::right(*view), 50);
  EXPECT_EQ(frame::bottom(*view), 50);
  EXPECT_EQ(frame::centerX(*view), 30);
  EXPECT_EQ(frame::centerY(*view), 35);
  EXPECT_EQ(frame::size(*view), Size(40, 30));
  // Both centre coordinates are whole numbers here, 10 + 20 and 20 + 15, and come back unchanged.
  EXPECT_EQ(frame::sharpCenter(*view), platform::Point(30, 35));
}

TEST(TextSizeTest, WrapsAtTheWidthAndRoundsTheOneLineSize) {
  const std::string text = "每日登录即可领取福利礼包，活动期间累计充值更可获得额外奖励。";
  const platform::Font font = platform::Font::systemFont(14);
  // A width of 0 means no limit, so this is the size of the text on a single line.
  const Size oneLine = hux_sizeForFont(text, font, Size(0, 0));
  const double narrow = hux_heightForFont(text, font, oneLine.width / 3);
  // At a third of the one-line width the text needs at least three lines; asking for more than two
  // line heights leaves some room.
  EXPECT_GT(narrow, oneLine.height * 2);
  EXPECT_EQ(hux_heightForFont(text, font, 0), oneLine.height);

  const Size rounded = sizeWithString(text, font);
  // A value equals its own ceiling only when it is whole.
  EXPECT_EQ(rounded.width, std::ceil(rounded.width));
  EXPECT_EQ(rounded.height, std::ceil(rounded.height));
  EXPECT_GE(rounded.width, oneLine.width - 1);

  // Without a font: the system font of 12 points.
  EXPECT_EQ(hux_sizeForFont(text, std::nullopt, Size(0, 0)),
            hux_sizeForFont(text, platform::Font::systemFont(12), Size(0, 0)));
  // A truncating mode keeps the text on one line.
  EXPECT_EQ(hux_sizeForFont(text, font, Size(oneLine.width / 3, 0),
                            platform::LineBreakMode::TruncatingTail)
                .height,
            oneLine.height);
}

// A text from outside is measured as a view shows it: cut at the shown
// length, a text without a space too.
TEST(TextSizeTest, TextsFromOutsideAreMeasuredAsShown) {
  std::string words;
  for (int i = 0; i < 100000; ++i) words += "礼包 gift ";
  const auto font = platform::Font::systemFont(12);
  // The first text is 1,048,576 letters without a place to break; the second has spaces and mixes
  // Chinese with Latin, at 12 bytes a round or 1,200,000 in all.
  for (const std::string& text : {std::string(1 << 20, 'w'), words}) {
    // Traces the length, since printing the text itself would flood the output.
    SCOPED_TRACE(text.size());
    const std::string shown = platform::boundedForDisplay(text);
    // If nothing had been cut, the comparisons below would measure the same text twice and prove
    // nothing.
    ASSERT_LT(shown.size(), text.size());
    EXPECT_EQ(hux_sizeForFont(text, font, {200, 0}), hux_sizeForFont(shown, font, {200, 0}));
    EXPECT_EQ(hux_heightForFont(text, font, 200), hux_heightForFont(shown, font, 200));
    EXPECT_EQ(sizeWithString(text, font), sizeWithString(shown, font));
    // Rules out that the equal heights above are merely equal zeros or a single line.
    EXPECT_GT(hux_heightForFont(text, font, 200), 100);
  }
}

}  // namespace
}  // namespace gamesdk
