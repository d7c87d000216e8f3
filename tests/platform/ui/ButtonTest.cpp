/*
 * Checks how a button picks its title, colours and images by control state and how it lays out its
 * image and title. Setters store a value for one state; the getters and the subviews then give the
 * value of the state in question, or the normal one where that state has none. Frames come from a
 * layout pass, so the tests that read subview frames show the button first and call
 * layoutIfNeeded() after changing insets.
 */
#include "platform/ui/Button.h"

#include "platform/render/Renderer.h"
#include "platform/testing/UITest.h"
#include "platform/ui/Image.h"
#include "platform/ui/ImageView.h"
#include "platform/ui/Label.h"

#include <gtest/gtest.h>

using namespace platform;
using platform::testing::UITest;

namespace {

class ButtonTest : public UITest {};

ImageRef picture(double w, double h) {
  return Image::filled(Color::red(), {w, h});
}

}  // namespace

TEST_F(ButtonTest, StateValuesFallBackToNormal) {
  auto button = std::make_shared<Button>(Rect{0, 0, 100, 40});
  button->setTitle("同意", ControlState::Normal);
  button->setTitle("按下", ControlState::Highlighted);
  button->setTitleColor(Color::white(), ControlState::Normal);
  button->setTitleColor(Color::gray(), ControlState::Disabled);
  const auto normalImage = picture(10, 10);
  const auto selectedImage = picture(12, 12);
  button->setImage(normalImage, ControlState::Normal);
  button->setImage(selectedImage, ControlState::Selected);

  struct Case {
    const char* name;
    ControlState state;
    const char* title;
    Color color;
    ImageRef image;
  };
  // The fallback is taken separately for title, colour and image: the highlighted state has its
  // own title but shows the normal colour and picture.
  const Case cases[] = {
      {"normal", ControlState::Normal, "同意", Color::white(), normalImage},
      {"highlighted", ControlState::Highlighted, "按下", Color::white(), normalImage},
      {"disabled", ControlState::Disabled, "同意", Color::gray(), normalImage},
      {"selected", ControlState::Selected, "同意", Color::white(), selectedImage},
      // A combined state without its own value shows normal.
      {"selected and highlighted", ControlState::Selected | ControlState::Highlighted, "同意",
       Color::white(), normalImage},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    EXPECT_EQ(button->titleForState(c.state), c.title);
    EXPECT_EQ(button->titleColorForState(c.state), c.color);
    EXPECT_EQ(button->imageForState(c.state), c.image);
  }
  EXPECT_FALSE(button->backgroundImageForState(ControlState::Normal));
  // Setting nullopt takes the state's own title away, so the normal one shows again.
  button->setTitle(std::nullopt, ControlState::Highlighted);
  EXPECT_EQ(button->titleForState(ControlState::Highlighted), "同意");
}

TEST_F(ButtonTest, SubviewsFollowTheCurrentState) {
  auto button = std::make_shared<Button>(Rect{50, 50, 120, 44});
  button->setTitle("领取", ControlState::Normal);
  button->setTitle("已领取", ControlState::Selected);
  button->setTitleColor(Color::rgb255(56, 57, 61), ControlState::Normal);
  button->setBackgroundImage(picture(20, 20), ControlState::Normal);
  show(button);
  EXPECT_EQ(button->titleLabel()->text(), "领取");
  EXPECT_EQ(button->titleLabel()->textColor(), Color::rgb255(56, 57, 61));
  EXPECT_TRUE(button->imageView()->isHidden());  // no image
  EXPECT_EQ(button->backgroundImageView()->frame(), button->bounds());
  // The label is read with no layout call in between, so it has to follow the state change by
  // itself.
  button->setSelected(true);
  EXPECT_EQ(button->currentTitle(), "已领取");
  EXPECT_EQ(button->titleLabel()->text(), "已领取");

  // The driver finds it by its title.
  bool tapped = false;
  button->addTarget(ControlEvents::TouchUpInside, [&](Control&) { tapped = true; });
  ASSERT_TRUE(driver().tap(platform::testing::ViewQuery::text("已领取")).has_value());
  EXPECT_TRUE(tapped);
}

TEST_F(ButtonTest, ImageAndTitleSitSideBySideCentred) {
  auto button = std::make_shared<Button>(Rect{0, 0, 200, 60});
  button->setImage(picture(20, 20), ControlState::Normal);
  button->setTitle("OK", ControlState::Normal);
  show(button);
  const Size title = button->titleLabel()->sizeThatFits({0, 0});
  // The title's width depends on the font, so it is measured and the expected frames follow from
  // it. Image and title are centred as one block, and the picture's top is (60 - 20) / 2 = 20.
  const double total = 20 + title.width;
  const Rect image = button->imageView()->frame();
  EXPECT_DOUBLE_EQ(image.x(), (200 - total) / 2);
  EXPECT_DOUBLE_EQ(image.y(), 20);
  EXPECT_DOUBLE_EQ(button->titleLabel()->frame().x(), image.maxX());

  // Insets that swap them: title first, image after it.
  button->setTitleEdgeInsets({0, -20, 0, 20});
  // Opposite left and right insets of equal amount shift a part without resizing it: the title
  // goes left by the picture's 20 and the picture goes right by the title's width.
  button->setImageEdgeInsets({0, title.width, 0, -title.width});
  button->layoutIfNeeded();
  EXPECT_DOUBLE_EQ(button->titleLabel()->frame().x(), (200 - total) / 2);
  EXPECT_DOUBLE_EQ(button->imageView()->frame().x(), (200 - total) / 2 + title.width);

  button->setContentHorizontalAlignment(ContentHorizontalAlignment::Left);
  button->setTitleEdgeInsets({});
  button->setImageEdgeInsets({});
  // The other insets were cleared first, so the picture's left edge is this 8 alone.
  button->setContentEdgeInsets({0, 8, 0, 0});
  button->layoutIfNeeded();
  EXPECT_DOUBLE_EQ(button->imageView()->frame().x(), 8);
}

TEST_F(ButtonTest, SizeToFitCoversContentAndInsets) {
  auto button = std::make_shared<Button>();
  EXPECT_EQ(button->sizeThatFits({}), (Size{30, 34}));  // an empty button
  button->setImage(picture(24, 30), ControlState::Normal);
  button->setContentEdgeInsets({2, 3, 4, 5});
  // The insets are top, left, bottom, right, so the width is 24 + 3 + 5 = 32 and the height 30 + 2
  // + 4 = 36.
  button->sizeToFit();
  EXPECT_EQ(button->frame().size, (Size{32, 36}));
}

// An image the bundle lacks takes no room in the layout, but its image
// view covers the image's part of the button, so its placeholder shows.
TEST_F(ButtonTest, MissingImageTakesNoRoomButShowsItsPlaceholder) {
  const auto missing = Image::missing("btn_close");
  auto bare = std::make_shared<Button>(Rect{0, 0, 40, 40});
  bare->setImage(missing, ControlState::Normal);
  EXPECT_EQ(bare->sizeThatFits({}), (Size{30, 34}));  // as an empty button
  bare->setImageEdgeInsets({4, 4, 4, 4});
  bare->setBackgroundColor(Color::white());
  show(bare);
  EXPECT_EQ(bare->imageView()->frame(), (Rect{4, 4, 32, 32}));
  // At scale 1 a pixel is a point: (20, 20) lies in the image view, (1, 1) in the 4-point margin
  // where the white background shows.
  const auto image = render(*bare, 1);
  ASSERT_FALSE(image.isEmpty());
  EXPECT_NE(image.pixelAt({20, 20}), image.pixelAt({1, 1}));  // the placeholder, not the background

  // With a title, the title sits where it would without an image.
  auto titled = std::make_shared<Button>(Rect{0, 0, 200, 60});
  titled->setTitle("OK", ControlState::Normal);
  auto plain = std::make_shared<Button>(Rect{0, 0, 200, 60});
  plain->setTitle("OK", ControlState::Normal);
  titled->setImage(missing, ControlState::Normal);
  show(titled);
  show(plain);
  EXPECT_EQ(titled->titleLabel()->frame(), plain->titleLabel()->frame());
  EXPECT_EQ(titled->sizeThatFits({}), plain->sizeThatFits({}));
  // With no image insets the image view covers the whole button, yet the title keeps its place.
  EXPECT_EQ(titled->imageView()->frame(), (Rect{0, 0, 200, 60}));
  EXPECT_FALSE(titled->imageView()->isHidden());
}

TEST_F(ButtonTest, SystemButtonDimsTitleWhileHighlighted) {
  auto button = Button::buttonWithType(ButtonType::System);
  button->setTitle("Done", ControlState::Normal);
  EXPECT_EQ(button->currentTitleColor(), Color::rgb255(0, 122, 255));
  button->setHighlighted(true);
  // Highlighting works on the label's alpha, while disabling changes the title colour. The
  // highlight is taken off before the button is disabled, so the check after that sees the
  // disabled state alone.
  EXPECT_EQ(button->titleLabel()->alpha(), 0.2);
  button->setHighlighted(false);
  button->setEnabled(false);
  EXPECT_NE(button->currentTitleColor(), Color::rgb255(0, 122, 255));
  // A custom button's default title colour is white.
  EXPECT_EQ(Button().currentTitleColor(), Color::white());
}
