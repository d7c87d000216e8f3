// The editable text view: focus and the keyboard, typing through the
// keyboard with the delegate's vetoes (UTF-16 ranges over UTF-8 text),
// selection, composition, its own input view, the return key, the used
// rectangle as lines are added, the placeholder, paste and scrolling the
// insertion point into view.
#include "InputTestSupport.h"

#include "UiTestSupport.h"
#include "platform/foundation/Pasteboard.h"
#include "platform/testing/ViewQuery.h"
#include "platform/ui/EditableTextView.h"
#include "platform/ui/Label.h"
#include "platform/ui/Window.h"

#include <gtest/gtest.h>

#include <cmath>

namespace platform {
namespace {

using testing::ViewQuery;
using testsupport::InputUITest;
using testsupport::KeyboardRecorder;
using testsupport::rectNear;

// Records every call as a line; a test sets the answers.
class ScriptedTextViewDelegate : public EditableTextViewDelegate {
 public:
  bool textViewShouldBeginEditing(EditableTextView&) override {
    calls.push_back("shouldBegin");
    return allowBegin;
  }
  void textViewDidBeginEditing(EditableTextView&) override { calls.push_back("didBegin"); }
  bool textViewShouldEndEditing(EditableTextView&) override {
    calls.push_back("shouldEnd");
    // Agrees every time, so a test can rely on resignFirstResponder() not being vetoed here.
    return true;
  }
  void textViewDidEndEditing(EditableTextView&) override { calls.push_back("didEnd"); }
  bool shouldChangeTextInRange(EditableTextView&, TextRange range,
                               const std::string& replacement) override {
    // Logs location, length and replacement: typing "a" at position 3 gives: change 3,0 "a".
    calls.push_back("change " + std::to_string(range.location) + "," +
                    std::to_string(range.length) + " \"" + replacement + "\"");
    // An empty string refuses nothing; without that test, deletions could be refused, as their
    // replacement may be empty too. The comparison is with the whole replacement, so refusing "\n"
    // still lets "1\n2" through.
    return refused.empty() || replacement != refused;
  }
  void textViewDidChange(EditableTextView&) override { calls.push_back("didChange"); }

  bool allowBegin = true;
  std::string refused;  // a replacement to refuse
  std::vector<std::string> calls;
};

// Fixture with one text view on screen, whose scripted delegate logs the editing calls. Tests
// first call focus(), which taps the view, then type() through the shared keyboard, and compare
// the text, the selection and the delegate's log. The recorder notes the keyboard's events. A
// failed ASSERT inside these helpers ends the helper but not the test that called it.
class EditableTextViewTest : public InputUITest {
 protected:
  EditableTextViewTest() {
    textView = std::make_shared<EditableTextView>(Rect(20, 20, 240, 100));
    // An explicit font, which a later test compares with the font of typed text.
    textView->setFont(Font::systemFont(16));
    textView->setDelegate(delegate);
    show(textView);
  }

  void focus() {
    // Goes through a real tap, so hit-testing and the delegate's permission to begin are both part
    // of focusing.
    auto tapped = driver().tap(*textView);
    ASSERT_TRUE(tapped.has_value());
    ASSERT_TRUE(tapped->reachedTarget);
    ASSERT_TRUE(textView->isEditing());
  }
  void type(std::string_view text) { ASSERT_TRUE(Keyboard::shared().typeText(text).has_value()); }

  std::shared_ptr<ScriptedTextViewDelegate> delegate = std::make_shared<ScriptedTextViewDelegate>();
  std::shared_ptr<EditableTextView> textView;
  // Exists before a test focuses the view, so the first show event is recorded too.
  KeyboardRecorder recorder;
};

TEST_F(EditableTextViewTest, TappingBeginsEditingAndTypingAsksInUtf16Units) {
  focus();
  EXPECT_TRUE(textView->isFirstResponder());
  EXPECT_EQ(Keyboard::shared().responder(), textView);
  EXPECT_EQ(recorder.names(), (std::vector<std::string>{"show"}));
  EXPECT_DOUBLE_EQ(recorder.events[0].duration, 0.25);

  ASSERT_TRUE(driver().typeText("中😀a").has_value());  // as the driver types
  EXPECT_EQ(textView->text(), "中😀a");
  // Positions count UTF-16 units: 1 for 中, 2 for the emoji's surrogate pair and 1 for a, so the
  // insertion point is at 4, although the UTF-8 text has 8 bytes.
  EXPECT_EQ(textView->selectedRange(), (TextRange{4, 0}));
  // The delegate is asked character by character, at 0, 1 and 3; the jump from 1 to 3 is the
  // emoji's two units.
  EXPECT_EQ(
      delegate->calls,
      (std::vector<std::string>{"shouldBegin", "didBegin", "change 0,0 \"中\"", "didChange",
                                "change 1,0 \"😀\"", "didChange", "change 3,0 \"a\"", "didChange"}));
}

TEST_F(EditableTextViewTest, TheDelegateRefusesEditsAndBeginning) {
  // A refusal drops that one character and typing goes on: "ab\ncd" without its line break becomes
  // "abcd".
  const struct {
    const char* typed;
    const char* refused;
    const char* text;
  } cases[] = {
      {"ab\ncd", "\n", "abcd"},  // the return key taken by the delegate
      {"ab\ncd", "", "ab\ncd"},  // line breaks go in when allowed
      {"abc", "b", "ac"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.typed);
    textView->setText("");
    delegate->refused = c.refused;
    focus();
    type(c.typed);
    EXPECT_EQ(textView->text(), c.text);
    // Gives up focus so that the next row's tap begins editing anew.
    ASSERT_TRUE(textView->resignFirstResponder());
  }

  delegate->allowBegin = false;
  delegate->calls.clear();
  // The tap itself succeeds; it is the delegate's answer that keeps editing from starting.
  ASSERT_TRUE(driver().tap(*textView).has_value());
  EXPECT_FALSE(textView->isEditing());
  EXPECT_FALSE(Keyboard::shared().isVisible());
  EXPECT_EQ(delegate->calls, (std::vector<std::string>{"shouldBegin"}));
}

TEST_F(EditableTextViewTest, SelectionReplacesAndDeletesWholeCharacters) {
  focus();
  type("ab😀c");
  // The rows build on one another and must stay in order. Starting from "ab😀c", where the emoji
  // holds units 2 and 3, backspace at 4 removes both and leaves "abc" with the insertion point at
  // 2. X then replaces b, and the third row deletes "aX", leaving "c".
  const struct {
    TextRange select;
    const char* key;  // "\b" is backspace
    const char* text;
    TextRange after;
  } cases[] = {
      {{4, 0}, "\b", "abc", {2, 0}},  // both halves of the pair
      {{1, 1}, "X", "aXc", {2, 0}},   // a selection is replaced
      {{0, 2}, "\b", "c", {0, 0}},    // and deleted
      {{0, 0}, "\b", "c", {0, 0}},    // nothing before the insertion point
  };
  textView->setSelectedRange({3, 0});  // inside the pair: snaps before it
  EXPECT_EQ(textView->selectedRange(), (TextRange{2, 0}));
  textView->setSelectedRange({99, 5});  // clamped
  EXPECT_EQ(textView->selectedRange(), (TextRange{5, 0}));
  for (const auto& c : cases) {
    SCOPED_TRACE(c.text);
    textView->setSelectedRange(c.select);
    type(c.key);
    EXPECT_EQ(textView->text(), c.text);
    EXPECT_EQ(textView->selectedRange(), c.after);
  }
}

TEST_F(EditableTextViewTest, CompositionIsMarkedUntilCommitted) {
  focus();
  type("a");
  // The range given here is relative to the marked text. After "a", the end of "ni" is 1 + 2 = 3
  // in the whole text.
  ASSERT_TRUE(Keyboard::shared().setMarkedText("ni", {2, 0}).has_value());
  EXPECT_EQ(textView->text(), "ani");
  EXPECT_EQ(textView->markedTextRange(), (TextRange{1, 2}));
  EXPECT_EQ(textView->selectedRange(), (TextRange{3, 0}));
  // Inserting while text is marked replaces the marked range, so "ni" gives way to 你 and is not
  // kept before it.
  ASSERT_TRUE(Keyboard::shared().insertText("你").has_value());
  EXPECT_EQ(textView->text(), "a你");
  EXPECT_FALSE(textView->markedTextRange());

  ASSERT_TRUE(Keyboard::shared().setMarkedText("hao", {3, 0}).has_value());
  // Unmarking ends the composition but keeps its letters as ordinary text.
  ASSERT_TRUE(Keyboard::shared().unmarkText().has_value());
  EXPECT_EQ(textView->text(), "a你hao");
  EXPECT_FALSE(textView->markedTextRange());
}

TEST_F(EditableTextViewTest, ReloadInputViewsSwapsInItsOwnKeyboard) {
  focus();
  // The standard keyboard is 162 points high here and sits at the bottom of the 375-point screen,
  // so its top is at 213.
  EXPECT_TRUE(rectNear(recorder.events.back().endFrame, {0, 375 - 162, 667, 162}));
  EXPECT_EQ(Keyboard::shared().keyboardWindow(), nullptr);

  // The view's own width of 100 is stretched to the screen's 667, while its height of 216 is kept
  // and moves the top up to 159.
  auto custom = std::make_shared<View>(Rect(0, 0, 100, 216));
  textView->setInputView(custom);
  EXPECT_EQ(recorder.events.size(), 1u);  // nothing until reloaded
  textView->reloadInputViews();
  // The swap arrives as a second show event with no hide in between, and focus stays with the text
  // view.
  ASSERT_EQ(recorder.names(), (std::vector<std::string>{"show", "show"}));
  EXPECT_TRUE(rectNear(recorder.events.back().endFrame, {0, 375 - 216, 667, 216}));
  ASSERT_NE(Keyboard::shared().keyboardWindow(), nullptr);
  EXPECT_EQ(custom->window(), Keyboard::shared().keyboardWindow());
  EXPECT_TRUE(textView->isFirstResponder());

  // Clearing the input view also takes effect on reload, which brings back the standard keyboard.
  textView->setInputView(nullptr);
  textView->reloadInputViews();
  EXPECT_TRUE(rectNear(recorder.events.back().endFrame, {0, 375 - 162, 667, 162}));
  EXPECT_EQ(Keyboard::shared().keyboardWindow(), nullptr);

  ASSERT_TRUE(textView->resignFirstResponder());
  EXPECT_EQ(recorder.names().back(), "hide");
  EXPECT_EQ(delegate->calls.back(), "didEnd");
}

TEST_F(EditableTextViewTest, ReturnKeyIsEnabledOnlyWithText) {
  textView->setReturnKeyType(ReturnKeyType::Send);
  textView->setEnablesReturnKeyAutomatically(true);
  EXPECT_EQ(textView->textInputTraits().returnKeyType, ReturnKeyType::Send);
  focus();
  EXPECT_FALSE(textView->isReturnKeyEnabled());
  // Drops the calls logged while focusing, so the empty log below concerns the return key alone.
  delegate->calls.clear();
  // Pressing a disabled return key still returns success; it just does not reach the delegate.
  ASSERT_TRUE(Keyboard::shared().pressReturn().has_value());
  EXPECT_TRUE(delegate->calls.empty());  // the key could not be pressed

  type("hi");
  EXPECT_TRUE(textView->isReturnKeyEnabled());
  delegate->refused = "\n";
  delegate->calls.clear();
  ASSERT_TRUE(Keyboard::shared().pressReturn().has_value());
  // The enabled key asks to insert a line break after the two characters. The refusal leaves the
  // text unchanged, and no didChange follows.
  EXPECT_EQ(delegate->calls, (std::vector<std::string>{"change 2,0 \"\n\""}));
  EXPECT_EQ(textView->text(), "hi");
}

TEST_F(EditableTextViewTest, UsedRectGrowsOneLineAtATime) {
  ParagraphStyle style;
  // Spacing goes between lines, not after the last one: three lines measure 3h + 10.
  style.lineSpacing = 5;
  textView->setTypingAttributes({.paragraphStyle = style});
  const double h = textView->emptyLineHeight();
  // Makes sure a line is far taller than the 0.5 tolerance below, so a wrong line count cannot
  // slip through.
  ASSERT_GT(h, 10);
  EXPECT_NEAR(textView->usedRectForTextContainer().height(), h, 0.01);  // empty
  focus();
  // The text accumulates from row to row. A trailing line break already counts as a new line: "a"
  // is one line, and adding "\n" makes two before b is typed.
  const struct {
    const char* typed;
    int lines;
  } cases[] = {{"a", 1}, {"\n", 2}, {"b", 2}, {"\nc", 3}, {"\n", 4}, {"d\ne", 5}};
  for (const auto& c : cases) {
    // Built before typing, so it shows the text as it will be after this row.
    SCOPED_TRACE(textView->text() + c.typed);
    type(c.typed);
    EXPECT_NEAR(textView->usedRectForTextContainer().height(), c.lines * h + (c.lines - 1) * 5,
                0.5);
  }
}

TEST_F(EditableTextViewTest, PlaceholderShowsWhileEmpty) {
  textView->setPlaceholder("请输入评论内容");
  textView->setPlaceholderColor(Color::hex(0xB4B4B4));
  // Lays out the views before the search, so the placeholder is looked up in an up-to-date tree.
  driver().layout();
  auto placeholder = driver().find(ViewQuery::text("请输入评论内容"));
  ASSERT_EQ(placeholder, textView->placeholderLabel());
  EXPECT_FALSE(placeholder->isHidden());
  EXPECT_EQ(textView->placeholderLabel()->textColor(), Color::hex(0xB4B4B4));

  focus();
  type("a");
  EXPECT_TRUE(textView->placeholderLabel()->isHidden());
  // Backspace empties the text again, and the placeholder has to come back.
  type("\b");
  EXPECT_FALSE(textView->placeholderLabel()->isHidden());
  // Text set in code, without the keyboard, must hide the placeholder as well.
  textView->setText("set in code");
  EXPECT_TRUE(textView->placeholderLabel()->isHidden());
}

TEST_F(EditableTextViewTest, PasteInsertsLineBreaksOverTheSelection) {
  Pasteboard::generalPasteboard().setString("1\n2");
  focus();
  type("abc");
  // Selects the b of "abc", which the paste replaces.
  textView->setSelectedRange({1, 1});
  delegate->refused = "\n";  // a lone return key only
  EXPECT_TRUE(textView->paste());
  EXPECT_EQ(textView->text(), "a1\n2c");
  // The insertion point moves past the pasted text: 1 plus its 3 units is 4.
  EXPECT_EQ(textView->selectedRange(), (TextRange{4, 0}));
  EXPECT_EQ(delegate->calls.back(), "didChange");
  // With nothing on the pasteboard, paste() reports false. The pasteboard is shared, so clearing
  // it also keeps the string from other tests.
  Pasteboard::generalPasteboard().clear();
  EXPECT_FALSE(textView->paste());
}

TEST_F(EditableTextViewTest, TypingKeepsTheInsertionPointInView) {
  focus();
  type("1\n2\n3\n4\n5\n6\n7\n8");
  // Confirms that eight lines overflow the 100-point view; without that, the scrolling checks
  // below would mean little.
  EXPECT_GT(textView->contentSize().height, textView->bounds().height());
  // The caret is in content coordinates, so the visible span runs from the content offset to the
  // offset plus the view's height.
  const Rect caret = textView->caretRect();
  EXPECT_GE(caret.y(), textView->contentOffset().y);
  EXPECT_LE(caret.maxY(), textView->contentOffset().y + textView->bounds().height() + 0.5);
  EXPECT_GT(textView->contentOffset().y, 0);

  // Brings the caret view up to date before its frame is compared with caretRect().
  driver().layout();
  EXPECT_FALSE(textView->caretView()->isHidden());
  EXPECT_TRUE(rectNear(textView->caretView()->frame(), caret));

  textView->setSelectedRange({0, 0});
  // Scrolling back to the start is asked for explicitly after the selection has moved.
  textView->scrollRangeToVisible(textView->selectedRange());
  EXPECT_DOUBLE_EQ(textView->contentOffset().y, 0);
  textView->setSelectedRange({0, 1});
  driver().layout();
  EXPECT_TRUE(textView->caretView()->isHidden());  // a selection shows none
  // Collapses the selection first, so the caret hidden below is due to lost focus and not to a
  // selection.
  textView->setSelectedRange({0, 0});
  ASSERT_TRUE(textView->resignFirstResponder());
  driver().layout();
  EXPECT_TRUE(textView->caretView()->isHidden());
}

TEST_F(EditableTextViewTest, TextBackedRunsGiveThePlainTextAndTypingStandsForItself) {
  focus();
  type("ab");
  textView->setSelectedRange({1, 0});
  // What a custom keyboard does with a key: a backed run over the selection.
  AttributedString text = textView->attributedText();
  // The selection is empty, so the run goes in between a and b. It shows an emoji but stands for
  // "[微笑]" in plainText().
  text.replaceCharacters(textView->selectedRange(), AttributedString::textBacked("😀", "[微笑]"));
  textView->setAttributedText(text);
  // Puts the insertion point after the emoji: 1 plus its two units.
  textView->setSelectedRange({3, 0});
  type("x");
  EXPECT_EQ(textView->text(), "a😀xb");
  EXPECT_EQ(textView->plainText(), "a[微笑]xb");
  // The range counts units of the shown text, not of the plain text: {1, 2} is the emoji, and its
  // whole backing string comes back.
  EXPECT_EQ(textView->plainText({1, 2}), "[微笑]");
  // The first backspace removes x; the second removes the emoji together with its backing, leaving
  // no part of "[微笑]".
  type("\b\b");
  EXPECT_EQ(textView->plainText(), "ab");
}

TEST_F(EditableTextViewTest, FontAndColourReachTypedAndSetText) {
  textView->setTextColor(Color::hex(0x3B3B3B));
  focus();
  type("a");
  const TextAttributes typed = textView->attributedText().attributesAt(0);
  EXPECT_EQ(typed.font, Font::systemFont(16));
  EXPECT_EQ(typed.foregroundColor, Color::hex(0x3B3B3B));
  // Changing the font also restyles text that is already there.
  textView->setFont(Font::systemFont(20));
  EXPECT_EQ(textView->attributedText().attributesAt(0).font, Font::systemFont(20));
  textView->setText("");
  // Gives only a colour; the font stays at the 20 points set before, as the last check shows.
  textView->setTypingAttributes({.foregroundColor = Color::hex(0xFF0000)});
  type("b");
  EXPECT_EQ(textView->attributedText().attributesAt(0).foregroundColor, Color::hex(0xFF0000));
  EXPECT_EQ(textView->attributedText().attributesAt(0).font, Font::systemFont(20));
}

TEST_F(EditableTextViewTest, LeavingTheWindowEndsEditing) {
  focus();
  // No resign call is made: leaving the window must end editing by itself. The fixture still holds
  // the view, so its state can be read afterwards.
  textView->removeFromSuperview();
  EXPECT_FALSE(textView->isEditing());
  EXPECT_FALSE(Keyboard::shared().isVisible());
  EXPECT_EQ(delegate->calls.back(), "didEnd");
}

}  // namespace
}  // namespace platform
