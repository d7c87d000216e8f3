// The simulated keyboard: its notifications (frame and duration) as inputs
// take and lose the focus, accessory and input views, and the keyboard
// window that makes a custom input view tappable.
#include "InputTestSupport.h"

#include "UiTestSupport.h"
#include "platform/testing/ViewQuery.h"
#include "platform/ui/Application.h"
#include "platform/ui/Button.h"
#include "platform/ui/Window.h"

#include <gtest/gtest.h>

namespace platform {
namespace {

using testing::ViewQuery;
using testsupport::InputUITest;
using testsupport::KeyboardRecorder;
using testsupport::rectNear;

class KeyboardTest : public InputUITest {
 protected:
  // Built after the base fixture and before the test body, so it listens from the test's first
  // focus change.
  KeyboardRecorder recorder;
};

TEST_F(KeyboardTest, ShowsAlongTheBottomWithTheOrientationsHeight) {
  // The screen is 667 by 375 in landscape and 375 by 667 in portrait, which puts the keyboard's
  // top at 375 - 162 = 213 and 667 - 216 = 451.
  const struct {
    InterfaceOrientation orientation;
    Rect frame;
  } cases[] = {
      {InterfaceOrientation::LandscapeRight, {0, 375 - 162, 667, 162}},
      {InterfaceOrientation::Portrait, {0, 667 - 216, 375, 216}},
  };
  for (const auto& c : cases) {
    Application::shared().setStatusBarOrientation(c.orientation);
    auto field = addField({20, 20, 200, 30});
    // Drops what the previous pass recorded, so that the count of one covers this field's focus
    // alone.
    recorder.events.clear();
    ASSERT_TRUE(field->becomeFirstResponder());
    ASSERT_EQ(recorder.events.size(), 1u);
    EXPECT_EQ(recorder.events[0].name, UIKeyboardWillShowNotification);
    EXPECT_TRUE(rectNear(recorder.events[0].endFrame, c.frame));
    EXPECT_DOUBLE_EQ(recorder.events[0].duration, 0.25);
    EXPECT_TRUE(rectNear(Keyboard::shared().frame(), c.frame));
    EXPECT_EQ(Keyboard::shared().responder(), field);
    field->removeFromSuperview();
  }
}

TEST_F(KeyboardTest, SwitchingFieldsKeepsItUpAndResigningTakesItDown) {
  auto first = addField({20, 20, 200, 30});
  auto second = addField({20, 60, 200, 30});
  second->setKeyboardType(KeyboardType::NumberPad);
  auto custom = std::make_shared<View>(Rect(0, 0, 100, 250));
  auto third = addField({20, 100, 200, 30});
  // This input view is only 100 wide; the keyboard keeps its height of 250 but spans the screen,
  // with its top at 375 - 250 = 125.
  third->setInputView(custom);

  ASSERT_TRUE(driver().tap(*first)->reachedTarget);
  ASSERT_TRUE(driver().tap(*second)->reachedTarget);
  ASSERT_TRUE(driver().tap(*third)->reachedTarget);
  // Moving the focus straight from one field to the next posts a new show each time and no hide in
  // between.
  EXPECT_EQ(recorder.names(), (std::vector<std::string>{"show", "show", "show"}));
  EXPECT_TRUE(rectNear(recorder.events[2].endFrame, {0, 375 - 250, 667, 250}));
  EXPECT_TRUE(Keyboard::shared().isVisible());

  ASSERT_TRUE(third->resignFirstResponder());
  ASSERT_EQ(recorder.names().back(), "hide");
  // It leaves downwards: the end frame lies just below the screen.
  EXPECT_TRUE(rectNear(recorder.events.back().endFrame, {0, 375, 667, 250}));
  EXPECT_FALSE(Keyboard::shared().isVisible());
  // The notification's end frame keeps a size below the screen, while the keyboard's own frame
  // becomes zero once it is hidden.
  EXPECT_EQ(Keyboard::shared().frame(), Rect::zero());

  // endEditing on the window takes it down as well.
  ASSERT_TRUE(first->becomeFirstResponder());
  recorder.events.clear();
  EXPECT_TRUE(window()->endEditing(true));
  EXPECT_EQ(recorder.names(), (std::vector<std::string>{"hide"}));
  // The first field has no input view, so the height is back to the standard 162 and not the 250
  // of the third.
  EXPECT_TRUE(rectNear(recorder.events.back().endFrame, {0, 375, 667, 162}));
}

TEST_F(KeyboardTest, AccessoryViewSitsOnTopOfTheKeyboard) {
  auto field = addField({20, 20, 200, 30});
  auto bar = std::make_shared<View>(Rect(0, 0, 10, 44));
  field->setInputAccessoryView(bar);
  ASSERT_TRUE(field->becomeFirstResponder());

  // The accessory view adds its 44 points to the keyboard's frame: the top is 375 - 162 - 44 = 169
  // and the height 206. Its own width of 10 is stretched to the full 667.
  const Rect expected{0, 375 - 162 - 44, 667, 162 + 44};
  EXPECT_TRUE(rectNear(recorder.events.back().endFrame, expected));
  auto keyboardWindow = Keyboard::shared().keyboardWindow();
  ASSERT_NE(keyboardWindow, nullptr);
  EXPECT_EQ(bar->window(), keyboardWindow);
  // Converting to a null view gives window coordinates; adding the window's origin turns them into
  // screen coordinates, which the keyboard frame uses.
  EXPECT_TRUE(rectNear(bar->convertRect(bar->bounds(), nullptr)
                           .offsetBy(keyboardWindow->frame().x(), keyboardWindow->frame().y()),
                       {0, expected.y(), 667, 44}));
  // The keyboard window never takes the key role.
  EXPECT_EQ(Application::shared().keyWindow(), window());
}

TEST_F(KeyboardTest, SwappingTheInputViewChangesTheFrameAndItsKeysAreTappable) {
  auto field = addField({20, 20, 200, 30});
  // An emoji keyboard: a key inserts its emoji through the field.
  auto emojiKeyboard = std::make_shared<View>(Rect(0, 0, 667, 200));
  auto key = std::make_shared<Button>(Rect(10, 10, 44, 44));
  key->setTitle("😀", ControlState::Normal);
  // The field is about to receive the view that holds this key, so a strong capture could close an
  // ownership cycle.
  std::weak_ptr<TextField> weakField = field;
  key->addTarget(ControlEvents::TouchUpInside, [weakField](Control&) {
    if (auto f = weakField.lock()) f->insertText("😀");
  });
  emojiKeyboard->addSubview(key);

  ASSERT_TRUE(driver().tap(*field)->reachedTarget);
  // Typing first shows that the emoji is inserted after existing text, and the standard keyboard
  // needs no window of its own.
  ASSERT_TRUE(Keyboard::shared().typeText("a").has_value());
  EXPECT_TRUE(rectNear(recorder.events.back().endFrame, {0, 213, 667, 162}));
  EXPECT_EQ(Keyboard::shared().keyboardWindow(), nullptr);

  field->setInputView(emojiKeyboard);
  // Reloading while the field has the focus posts a second show with the new frame, whose top is
  // 375 - 200 = 175.
  field->reloadInputViews();
  EXPECT_EQ(recorder.names(), (std::vector<std::string>{"show", "show"}));
  EXPECT_TRUE(rectNear(recorder.events.back().endFrame, {0, 175, 667, 200}));
  ASSERT_TRUE(driver().tap(ViewQuery::text("😀"))->reachedTarget);
  EXPECT_EQ(field->text(), "a😀");
  // Tapping a key in the keyboard's window must not take the focus from the field, or the next key
  // would have nowhere to type.
  EXPECT_TRUE(field->isFirstResponder());

  // A null input view brings the standard keyboard back; the custom view then leaves its window,
  // and the keyboard window goes too.
  field->setInputView(nullptr);
  field->reloadInputViews();
  EXPECT_TRUE(rectNear(recorder.events.back().endFrame, {0, 213, 667, 162}));
  EXPECT_EQ(emojiKeyboard->window(), nullptr);
  EXPECT_EQ(Keyboard::shared().keyboardWindow(), nullptr);
  EXPECT_EQ(driver().find(ViewQuery::text("😀").onlyVisible()), nullptr);
}

TEST_F(KeyboardTest, ReloadWithoutFocusPostsNothing) {
  auto field = addField({20, 20, 200, 30});
  // The 100-point view would change the frame if the field had the focus; without it the reload
  // has nothing to show.
  field->setInputView(std::make_shared<View>(Rect(0, 0, 10, 100)));
  field->reloadInputViews();
  EXPECT_TRUE(recorder.events.empty());
  EXPECT_FALSE(Keyboard::shared().isVisible());
}

}  // namespace
}  // namespace platform
