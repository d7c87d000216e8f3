// Texts from outside reach the screen bounded: cut where a character (a
// composed one too) ends and marked with an ellipsis, in labels, buttons'
// titles, text views and alerts; an alert of a huge unbroken title appears
// with its action on the screen.
#include "InputTestSupport.h"

#include "platform/render/Renderer.h"
#include "platform/ui/AlertController.h"
#include "platform/ui/AlertView.h"
#include "platform/ui/Button.h"
#include "platform/ui/DisplayedText.h"
#include "platform/ui/Label.h"
#include "platform/ui/TextView.h"
#include "platform/ui/ViewController.h"
#include "platform/ui/Window.h"

#include <gtest/gtest.h>

#include <string>

namespace platform {
namespace {

using testsupport::InputUITest;

// The bound counts code points: 3-byte Chinese characters fill it one each, and a plain emoji
// still fits as the last one.
constexpr size_t kMax = kMaxDisplayedCharacters;

// Repeats a whole string, since a Chinese character takes several bytes and can't be given as one
// char.
std::string times(std::string_view piece, size_t count) {
  std::string out;
  for (size_t i = 0; i < count; ++i) out += piece;
  return out;
}

// The mark is added after the kept text, so a cut text may be longer than the bound by the mark.
std::string cut(const std::string& kept) {
  return kept + std::string(kDisplayCutMark);
}

TEST(DisplayedTextTest, ALongTextIsCutWhereACharacterEnds) {
  // A bound that falls within a composed character drops the whole of it. With the family, kMax -
  // 2 letters leave room for the first person and the joiner, but the rest lies beyond, so only
  // the letters are kept. The plain emoji is a single code point in the last place and stays.
  const struct {
    const char* name;
    std::string text;
    std::string shown;
  } cases[] = {
      {"short", "强制下线", "强制下线"},
      {"exactly the bound", std::string(kMax, 'x'), std::string(kMax, 'x')},
      {"one over", std::string(kMax + 1, 'x'), cut(std::string(kMax, 'x'))},
      {"Chinese", times("好", kMax + 500), cut(times("好", kMax))},
      {"bound inside an emoji's skin tone", std::string(kMax - 1, 'x') + "👍🏽yyy",
       cut(std::string(kMax - 1, 'x'))},
      {"bound inside a family", std::string(kMax - 2, 'x') + "👨‍👩‍👧" + "yyy",
       cut(std::string(kMax - 2, 'x'))},
      {"bound after a whole emoji", std::string(kMax - 1, 'x') + "😀yyy",
       cut(std::string(kMax - 1, 'x') + "😀")},
      {"bound inside a letter and its mark", std::string(kMax - 1, 'x') + "e\u0301yyy",
       cut(std::string(kMax - 1, 'x'))},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    EXPECT_EQ(boundedForDisplay(c.text), c.shown);
  }
}

TEST(DisplayedTextTest, AttributedTextKeepsItsRunsAndTheMarkTakesTheLastOnes) {
  AttributedString text(std::string(kMax * 2, 'x'), {.foregroundColor = Color::red()});
  // Blue starts ten characters before the cut, so the last kept character is blue and the mark
  // takes its colour, while the start stays red.
  text.addAttributes({.foregroundColor = Color::blue()}, {kMax - 10, kMax});
  const AttributedString shown = boundedForDisplay(text);
  EXPECT_EQ(shown.string(), cut(std::string(kMax, 'x')));
  EXPECT_EQ(shown.attributesAt(0).foregroundColor, Color::red());
  EXPECT_EQ(shown.attributesAt(kMax - 1).foregroundColor, Color::blue());
  EXPECT_EQ(shown.attributesAt(kMax).foregroundColor, Color::blue());

  const AttributedString shortText("领取", {.foregroundColor = Color::red()});
  EXPECT_EQ(boundedForDisplay(shortText), shortText);
}

class DisplayedTextViewsTest : public InputUITest {
 protected:
  std::shared_ptr<ViewController> root() { return window()->rootViewController(); }
};

TEST_F(DisplayedTextViewsTest, LabelsButtonsAndTextViewsShowABoundedText) {
  const std::string huge(1 << 20, 'x');
  const std::string shown = cut(std::string(kMax, 'x'));

  Label label;
  label.setText(huge);
  // text() gives back the bounded text, so the full string can't be read from the label again.
  EXPECT_EQ(label.text(), shown);
  label.setAttributedText(AttributedString(huge));
  EXPECT_EQ(label.text(), shown);

  Button button;
  button.setTitle(huge, ControlState::Normal);
  EXPECT_EQ(button.currentTitle(), shown);
  EXPECT_EQ(button.titleLabel()->text(), shown);
  button.setAttributedTitle(AttributedString(huge), ControlState::Normal);
  EXPECT_EQ(button.titleLabel()->text(), shown);

  TextView textView(Rect(0, 0, 200, 100));
  textView.setText(huge);
  EXPECT_EQ(textView.text(), shown);
  textView.setAttributedText(AttributedString(huge));
  EXPECT_EQ(textView.text(), shown);
}

TEST_F(DisplayedTextViewsTest, AnAlertOfAHugeUnbrokenTitleAppearsWithItsActionInSight) {
  // One title of single-byte letters and one of 3-byte characters: 4 x 2^18 = 1,048,576 characters
  // in 3 MiB. Neither has a space to break a line at.
  for (const std::string& title : {std::string(2 << 20, 'x'), times("强制下线", 1 << 18)}) {
    int chosen = 0;
    auto alert = AlertController::alertControllerWithTitle(title, "请重新登录");
    alert->addAction(AlertAction::actionWithTitle("确定", AlertActionStyle::Default,
                                                  [&](AlertAction&) { ++chosen; }));
    root()->presentViewController(alert, true);
    advanceSeconds(0.3);
    ASSERT_EQ(root()->presentedViewController(), alert);

    auto& view = dynamic_cast<AlertView&>(*alert->view());
    const std::string& shown = view.titleLabel()->text();
    // size() counts bytes, and a character in these titles takes at most 3.
    EXPECT_LE(shown.size(), kMax * 3 + kDisplayCutMark.size());
    EXPECT_TRUE(shown.ends_with(kDisplayCutMark));
    // Without the mark, what is shown must be a prefix of the title, so nothing before the cut was
    // changed.
    EXPECT_TRUE(title.starts_with(shown.substr(0, shown.size() - kDisplayCutMark.size())));
    EXPECT_EQ(view.messageLabel()->text(), "请重新登录");

    // The panel, its message and its action stay on the screen.
    const Rect screen = window()->bounds();
    const Rect panel = view.panel()->convertRect(view.panel()->bounds(), nullptr);
    EXPECT_TRUE(screen.contains(panel)) << panel.y() << " " << panel.height();
    EXPECT_GT(view.titleLabel()->frame().height(), 40);
    EXPECT_GT(view.messageLabel()->frame().height(), 10);

    // Drawn: the title's lines cover its label.
    const RenderedImage image = render(*view.titleLabel(), 1);
    // A label can have a height and still draw nothing, so the pixels are counted too.
    EXPECT_GT(image.countVisiblePixels(view.titleLabel()->bounds()), 1000u);

    ASSERT_TRUE(driver().tap(*view.actionButtons().front()).has_value());
    advanceSeconds(0.3);
    EXPECT_EQ(chosen, 1);
    // The tap must also dismiss the alert, which leaves the root free to present the next title's
    // alert in the second round.
    EXPECT_EQ(root()->presentedViewController(), nullptr);
  }
}

}  // namespace
}  // namespace platform
