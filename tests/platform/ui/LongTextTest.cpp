// Long texts, which are laid out in blocks of a few kilobytes: the blocks
// place every line and character where one layout of the whole text does
// (single lines, many lines, empty lines, line spacing, Chinese, emoji),
// and editing a long text in the editable text view through the keyboard
// keeps the insertion point, the selection, line breaks and whole
// characters right, and draws what is in sight.
#include "InputTestSupport.h"

#include "UiTestSupport.h"
#include "platform/render/Renderer.h"
#include "platform/ui/EditableTextView.h"
#include "platform/ui/ParagraphStyle.h"
#include "platform/ui/TextMeasurer.h"
#include "platform/ui/Utf16Index.h"

#include <gtest/gtest.h>

#include <string>

namespace platform {
namespace {

using testsupport::InputUITest;

constexpr std::string_view kPhrase = "好玩的游戏 fun game 很好😀! ";

std::string repeated(std::string_view piece, size_t bytes) {
  std::string out;
  while (out.size() < bytes) out += piece;
  return out;
}

// One layout of the whole text: a label's break mode keeps the text whole
// and wraps its lines as a text view does.
TextLayoutOptions wholeText(TextLayoutOptions options) {
  options.lineBreakMode = LineBreakMode::WordWrapping;
  return options;
}

TEST(LongTextLayoutTest, BlocksPlaceLinesAndCharactersAsOneLayout) {
  ParagraphStyle spaced;
  spaced.lineSpacing = 5;
  const struct {
    const char* name;
    std::string text;
    std::optional<ParagraphStyle> style;
  } cases[] = {
      {"one line", repeated(kPhrase, 12000), std::nullopt},
      {"one line with spacing", repeated(kPhrase, 12000), spaced},
      {"many lines", repeated(std::string(kPhrase) + "第二行\n", 12000), spaced},
      {"empty lines", repeated("abc\n\n\n" + std::string(kPhrase), 9000), std::nullopt},
      {"one long word", repeated("x", 9000), std::nullopt},
      {"line breaks at block ends", repeated(std::string(2047, 'a') + "\n", 9000), std::nullopt},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    const AttributedString text(c.text, {.paragraphStyle = c.style});
    TextLayoutOptions options;
    options.width = 213;
    options.font = Font::systemFont(16);
    const Rect used = TextMeasurer::usedRect(text, options);
    const Rect whole = TextMeasurer::usedRect(text, wholeText(options));
    EXPECT_NEAR(used.height(), whole.height(), 0.01);
    EXPECT_NEAR(used.width(), whole.width(), 0.01);
    EXPECT_EQ(TextMeasurer::lineCount(text, options),
              TextMeasurer::lineCount(text, wholeText(options)));
    for (size_t i = 0; i <= text.length(); i += i + 97 < text.length() ? 97 : 1) {
      const Rect r = TextMeasurer::characterRect(text, options, i);
      const Rect expected = TextMeasurer::characterRect(text, wholeText(options), i);
      ASSERT_TRUE(testsupport::rectNear(r, expected, 0.01)) << "at " << i;
      const Point inside{r.midX(), r.midY()};
      ASSERT_EQ(TextMeasurer::closestCharacterIndex(text, options, inside),
                TextMeasurer::closestCharacterIndex(text, wholeText(options), inside))
          << "at " << i;
      ASSERT_EQ(TextMeasurer::characterIndexAt(text, options, inside),
                TextMeasurer::characterIndexAt(text, wholeText(options), inside))
          << "at " << i;
      if (i == text.length()) break;
    }
  }
}

class LongTextEditingTest : public InputUITest {
 protected:
  LongTextEditingTest() {
    textView = std::make_shared<EditableTextView>(Rect(20, 20, 300, 120));
    textView->setFont(Font::systemFont(16));
    show(textView);
  }
  void type(std::string_view text) { ASSERT_TRUE(Keyboard::shared().typeText(text).has_value()); }
  // Where one layout of the whole text puts the insertion point.
  Rect expectedCaret() const {
    const PlacedText placed = textView->textForDrawing();
    return TextMeasurer::characterRect(textView->attributedText(), wholeText(placed.options),
                                       textView->selectedRange().end())
        .offsetBy(placed.origin.x, placed.origin.y);
  }
  void expectCaretInSight() {
    const Rect caret = textView->caretRect();
    EXPECT_NEAR(caret.y(), expectedCaret().y(), 0.01);
    EXPECT_NEAR(caret.x(), expectedCaret().x(), 0.01);
    EXPECT_GE(caret.y(), textView->contentOffset().y - 0.5);
    EXPECT_LE(caret.maxY(), textView->contentOffset().y + textView->bounds().height() + 0.5);
  }

  std::shared_ptr<EditableTextView> textView;
};

TEST_F(LongTextEditingTest, TypingAtTheEndAndInTheMiddleKeepsCaretLinesAndCharacters) {
  const std::string start = repeated(kPhrase, 20000);
  textView->setText(start);
  ASSERT_TRUE(driver().tap(*textView).has_value());
  textView->setSelectedRange({textView->attributedText().length(), 0});

  type("字😀");
  EXPECT_EQ(textView->text(), start + "字😀");
  EXPECT_EQ(textView->selectedRange(), (TextRange{textView->attributedText().length(), 0}));
  expectCaretInSight();

  const double lineY = textView->caretRect().y();
  type("\n");
  expectCaretInSight();
  EXPECT_GT(textView->caretRect().y(), lineY);
  EXPECT_EQ(textView->caretRect().x(), textView->textForDrawing().origin.x);

  // Backspace takes the line break, then the emoji whole.
  type("\b");
  EXPECT_EQ(textView->text(), start + "字😀");
  type("\b");
  EXPECT_EQ(textView->text(), start + "字");

  // A selection in the middle is replaced, and the insertion point follows.
  const size_t middle = textView->attributedText().length() / 2;
  textView->setSelectedRange({middle, 3});
  const std::string before = textView->attributedText().substringText({0, middle});
  const std::string after =
      textView->attributedText().substringText({middle + 3, textView->attributedText().length()});
  type("新的");
  EXPECT_EQ(textView->text(), before + "新的" + after);
  EXPECT_EQ(textView->selectedRange(), (TextRange{middle + 2, 0}));
  expectCaretInSight();

  // What is in sight is drawn, far from the text's start.
  driver().layout();
  const RenderedImage image = render(*textView, 1);
  EXPECT_GT(image.countVisiblePixels({{0, 0}, textView->bounds().size}), 100u);
}

TEST_F(LongTextEditingTest, TappingALongTextPutsTheInsertionPointAtTheNearestCharacter) {
  textView->setText(repeated(std::string(kPhrase) + "\n", 30000));
  textView->setContentOffset({0, 4000});
  driver().tapAt({20 + 150, 20 + 60});
  ASSERT_TRUE(textView->isEditing());
  const size_t index = textView->selectedRange().location;
  const PlacedText placed = textView->textForDrawing();
  const Point p = Point{150, 60 + 4000} - placed.origin;
  EXPECT_EQ(index, TextMeasurer::closestCharacterIndex(textView->attributedText(),
                                                       wholeText(placed.options), p));
  EXPECT_GT(index, 1000u);
}

// The field's label holds only the part a line can show: the end while
// editing, the start after; the text itself stays whole.
TEST_F(LongTextEditingTest, ALongTextFieldShowsItsEndWhileEditingAndItsStartAfter) {
  auto field = addField({20, 160, 200, 36});
  const std::string start = repeated(kPhrase, 20000);
  field->setText(start);
  ASSERT_TRUE(driver().tap(*field).has_value());
  ASSERT_TRUE(field->isEditing());
  type("字😀");
  EXPECT_EQ(field->text(), start + "字😀");
  EXPECT_EQ(field->selectedRange(), (TextRange{utf16Length(field->text()), 0}));
  const std::string shown = field->displayedText();
  EXPECT_TRUE(shown.ends_with("字😀"));
  EXPECT_GT(utf16Length(shown), 500u);
  EXPECT_LE(utf16Length(shown), 1024u);
  type("\b");
  EXPECT_EQ(field->text(), start + "字");
  ASSERT_TRUE(field->resignFirstResponder());
  EXPECT_TRUE(field->displayedText().starts_with(kPhrase));
}

}  // namespace
}  // namespace platform
