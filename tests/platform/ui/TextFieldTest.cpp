// The text field: focus, typing through the keyboard with the delegate's
// vetoes, UTF-16 ranges, secure entry, the clear button, the return key and
// input-method composition.
#include "InputTestSupport.h"

#include "platform/testing/ViewQuery.h"
#include "platform/ui/Button.h"
#include "platform/ui/Label.h"
#include "platform/ui/Utf16Index.h"
#include "platform/ui/Window.h"

#include <gtest/gtest.h>

namespace platform {
namespace {

using testing::ViewQuery;
using testsupport::InputUITest;
using testsupport::ScriptedFieldDelegate;

// Sets up one field with a scripted delegate that logs its calls and a counter for the
// EditingChanged action, so a test can compare both ways in which the field reports a change. The
// delegate has an initialiser and therefore exists before the constructor body hands it to the
// field.
class TextFieldTest : public InputUITest {
 protected:
  TextFieldTest() {
    field = addField({20, 20, 200, 30});
    field->setDelegate(delegate);
    field->addTarget(ControlEvents::EditingChanged, [this](Control&) { ++editingChanged; });
  }

  // Taps the field through hit-testing, as a player starts typing.
  void focus(const std::shared_ptr<TextField>& f) {
    auto tapped = driver().tap(*f);
    // A fatal assertion in a helper leaves only the helper. The test itself goes on, so a missed
    // tap also shows up as failures further down.
    ASSERT_TRUE(tapped.has_value());
    ASSERT_TRUE(tapped->reachedTarget);
  }
  // Needs a focused field, because the keyboard returns an error when there is no first responder.
  void type(std::string_view text) { ASSERT_TRUE(Keyboard::shared().typeText(text).has_value()); }

  std::shared_ptr<ScriptedFieldDelegate> delegate = std::make_shared<ScriptedFieldDelegate>();
  std::shared_ptr<TextField> field;
  int editingChanged = 0;
};

TEST_F(TextFieldTest, TappingBeginsEditingAndTypingAsksWithTheSelection) {
  focus(field);
  EXPECT_TRUE(field->isFirstResponder());
  EXPECT_TRUE(field->isEditing());
  type("ab");

  EXPECT_EQ(field->text(), "ab");
  EXPECT_EQ(field->selectedRange(), (TextRange{2, 0}));
  // A change entry holds the range to be replaced as location,length and then the new text. Each
  // character is asked about on its own, before it goes in, which is why "a" is reported at 0 and
  // "b" at 1.
  EXPECT_EQ(delegate->calls,
            (std::vector<std::string>{"shouldBegin", "didBegin", "change 0,0 \"a\"", "didChange",
                                      "change 1,0 \"b\"", "didChange"}));
  EXPECT_EQ(editingChanged, 2);

  // Typing at a moved insertion point replaces there.
  field->setSelectedRange({1, 0});
  type("x");
  EXPECT_EQ(field->text(), "axb");
  EXPECT_EQ(field->selectedRange(), (TextRange{2, 0}));
  // Selects "ax", so the backspace removes the selection in one change instead of only the
  // character before it.
  field->setSelectedRange({0, 2});
  type("\b");
  EXPECT_EQ(field->text(), "b");
  EXPECT_EQ(delegate->calls.back(), "didChange");
  // The question comes just before the final didChange, hence the last entry but one.
  EXPECT_EQ(delegate->calls[delegate->calls.size() - 2], "change 0,2 \"\"");
}

TEST_F(TextFieldTest, DelegateVetoesKeepTheTextAndSendNothing) {
  const struct {
    const char* name;
    // Called with the text still unchanged, the range to be replaced and the replacement;
    // returning false drops that one character and typing continues with the next.
    std::function<bool(TextField&, TextRange, const std::string&)> rule;
    const char* typed;
    const char* expected;
  } cases[] = {
      {"digits only",
       [](TextField&, TextRange, const std::string& s) {
         // An empty replacement also passes, so this rule would still allow deletions.
         return s.find_first_not_of("0123456789") == std::string::npos;
       },
       "1a2b3", "123"},
      {"eleven UTF-16 units at most",
       [](TextField& f, TextRange r, const std::string& s) {
         // Computes the length the text would have after the change. With "13800138000" in the
         // field, one more digit gives 11 - 0 + 1 = 12 and is refused.
         return utf16Length(f.text()) - r.length + utf16Length(s) <= 11;
       },
       "138001380001234", "13800138000"},
      {"ASCII only",
       [](TextField&, TextRange, const std::string& s) { return utf16Length(s) == s.size(); },
       "a😀b", "ab"},
  };
  focus(field);
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    field->setText("");
    // Reset after setText, so the count covers typed characters only.
    editingChanged = 0;
    delegate->changeRule = c.rule;
    type(c.typed);
    EXPECT_EQ(field->text(), c.expected);
    // The expected texts are ASCII, so the byte count equals both the number of accepted
    // characters and the caret position in UTF-16 units. For "1a2b3" that is 3: the two refused
    // letters send no action.
    EXPECT_EQ(editingChanged, static_cast<int>(std::string_view(c.expected).size()));
    EXPECT_EQ(field->selectedRange(), (TextRange{std::string_view(c.expected).size(), 0}));
  }
}

TEST_F(TextFieldTest, TheDriverTypesThroughTheSameVetoedPath) {
  delegate->changeRule = [](TextField&, TextRange, const std::string& s) { return s != "x"; };
  focus(field);
  ASSERT_TRUE(driver().typeText("axb").has_value());
  EXPECT_EQ(field->text(), "ab");
  // Three characters are typed and "x" is refused, which leaves two actions.
  EXPECT_EQ(editingChanged, 2);
}

TEST_F(TextFieldTest, RangesCountUtf16UnitsAndBackspaceRemovesWholeCharacters) {
  focus(field);
  // The lengths in UTF-16 units are 1, 2, 4, 4 and 1: the flag is two surrogate pairs, and so is
  // the thumb with its skin tone. The changes therefore start at 0, 1, 3, 7 and 11, and the caret
  // ends at 12.
  type("a😀🇨🇳👍🏻b");
  EXPECT_EQ(delegate->callsStartingWith("change"),
            (std::vector<std::string>{"change 0,0 \"a\"", "change 1,0 \"😀\"", "change 3,0 \"🇨🇳\"",
                                      "change 7,0 \"👍🏻\"", "change 11,0 \"b\""}));
  EXPECT_EQ(field->selectedRange(), (TextRange{12, 0}));

  delegate->calls.clear();
  // Each backspace takes one whole visible character, 1, 4, 4 and 2 units from the end, so a flag
  // or a skin tone is never cut in half.
  type("\b\b\b\b");
  EXPECT_EQ(delegate->callsStartingWith("change"),
            (std::vector<std::string>{"change 11,1 \"\"", "change 7,4 \"\"", "change 3,4 \"\"",
                                      "change 1,2 \"\""}));
  EXPECT_EQ(field->text(), "a");

  // An insertion point inside a surrogate pair moves before the pair.
  field->setText("x😀");
  // The emoji occupies units 1 and 2, so position 2 would split its surrogate pair and is moved
  // back to 1.
  field->setSelectedRange({2, 0});
  EXPECT_EQ(field->selectedRange(), (TextRange{1, 0}));
  // Backspace at the start does nothing and asks nothing.
  field->setSelectedRange({0, 0});
  delegate->calls.clear();
  type("\b");
  EXPECT_TRUE(delegate->calls.empty());
  EXPECT_EQ(field->text(), "x😀");
}

TEST_F(TextFieldTest, SecureEntryDrawsBulletsAndTogglesBack) {
  field->setText("ab😀");
  field->setSecureTextEntry(true);
  driver().layout();
  // One bullet per visible character: the emoji counts once although it takes two UTF-16 units.
  EXPECT_EQ(field->displayedText(), "•••");
  // The real text must not be found on screen either, not just be missing from displayedText.
  EXPECT_EQ(driver().find(ViewQuery::text("ab😀")), nullptr);

  // The eye button of the login pages toggles it.
  field->setSecureTextEntry(false);
  driver().layout();
  EXPECT_EQ(field->displayedText(), "ab😀");
  EXPECT_NE(driver().find(ViewQuery::text("ab😀")), nullptr);
  EXPECT_EQ(field->text(), "ab😀");
}

TEST_F(TextFieldTest, PlaceholderShowsWhileEmpty) {
  field->setPlaceholder("名称不能超过8个字符");
  EXPECT_EQ(field->displayedText(), "名称不能超过8个字符");
  focus(field);
  type("甲");
  EXPECT_EQ(field->displayedText(), "甲");
  type("\b");
  // Deleting the last character brings the placeholder back even though the field is still being
  // edited, so emptiness decides and not focus.
  EXPECT_EQ(field->displayedText(), "名称不能超过8个字符");
}

TEST_F(TextFieldTest, ClearButtonShowsByModeAndEmptiesTheField) {
  field->setClearButtonMode(TextFieldViewMode::WhileEditing);
  field->setText("abc");
  driver().layout();
  // The field has text but is not being edited, so WhileEditing keeps the button hidden.
  EXPECT_TRUE(field->clearButton()->isHidden());

  focus(field);
  driver().layout();
  ASSERT_FALSE(field->clearButton()->isHidden());
  // The text stops before the button.
  EXPECT_LE(field->textLabel()->frame().maxX(), field->clearButton()->frame().x());

  delegate->allowClear = false;
  ASSERT_TRUE(driver().tap(*field->clearButton())->reachedTarget);
  EXPECT_EQ(field->text(), "abc");

  delegate->allowClear = true;
  // Drops the entries of focusing and of the refused tap, so the list below shows the accepted tap
  // alone.
  delegate->calls.clear();
  ASSERT_TRUE(driver().tap(*field->clearButton())->reachedTarget);
  EXPECT_EQ(field->text(), "");
  // Clearing asks its own question, shouldClear, and does not pass through the change question
  // that typing uses.
  EXPECT_EQ(delegate->calls, (std::vector<std::string>{"shouldClear", "didChange"}));
  // Counted over the whole test: setText, focusing and the refused clear sent no action.
  EXPECT_EQ(editingChanged, 1);
  driver().layout();
  // Editing goes on, but the button also needs some text to clear.
  EXPECT_TRUE(field->clearButton()->isHidden());
}

TEST_F(TextFieldTest, ReturnKeyAsksTheDelegateAndMayMoveTheFocus) {
  auto second = addField({20, 60, 200, 30});
  // The login pages: return resigns the first field and focuses the second.
  delegate->onReturn = [second](TextField& f) {
    f.resignFirstResponder();
    second->becomeFirstResponder();
  };
  focus(field);
  // One call feeds both fields: the line break moves the focus in the middle, and the remaining
  // characters must go to whichever field is first responder by then.
  type("name\npass");

  EXPECT_EQ(field->text(), "name");
  EXPECT_EQ(second->text(), "pass");
  EXPECT_TRUE(second->isFirstResponder());
  EXPECT_EQ(delegate->callsStartingWith("shouldReturn").size(), 1u);
  // After "name" a line break would be asked about at location 4, so no entry may begin that way.
  EXPECT_TRUE(delegate->callsStartingWith("change 4").empty());  // the line break is never inserted
}

TEST_F(TextFieldTest, ReturnKeyRules) {
  // Return is disabled while empty when the field enables it automatically.
  field->setEnablesReturnKeyAutomatically(true);
  focus(field);
  type("\n");
  EXPECT_TRUE(delegate->callsStartingWith("shouldReturn").empty());

  // An EditingDidEndOnExit action makes return end editing.
  int exits = 0;
  field->addTarget(ControlEvents::EditingDidEndOnExit, [&](Control&) { ++exits; });
  // The "a" is needed first, because the return key is still disabled while the field is empty.
  type("a\n");
  EXPECT_EQ(exits, 1);
  EXPECT_FALSE(field->isFirstResponder());
  EXPECT_FALSE(field->isEditing());
}

TEST_F(TextFieldTest, BeginAndEndEditingFollowTheDelegateAndTheWindow) {
  delegate->allowBegin = false;
  // The refusal must leave no trace: no focus, no editing state and no keyboard.
  EXPECT_FALSE(field->becomeFirstResponder());
  EXPECT_FALSE(field->isEditing());
  EXPECT_FALSE(Keyboard::shared().isVisible());

  delegate->allowBegin = true;
  ASSERT_TRUE(field->becomeFirstResponder());
  delegate->allowEnd = false;
  EXPECT_FALSE(field->resignFirstResponder());
  EXPECT_TRUE(field->isFirstResponder());
  // Without force the window respects the delegate's refusal and reports that editing went on.
  EXPECT_FALSE(window()->endEditing(false));
  EXPECT_TRUE(field->isEditing());

  // Forced: the window lets go and the field notices on the next turn.
  EXPECT_TRUE(window()->endEditing(true));
  EXPECT_FALSE(field->isFirstResponder());
  // Focus is gone at once, but the field ends its editing and tells the delegate only when pending
  // work runs. Checking isEditing before this call would be too early.
  runPending();
  EXPECT_FALSE(field->isEditing());
  EXPECT_EQ(delegate->calls.back(), "didEnd");
  EXPECT_FALSE(Keyboard::shared().isVisible());

  // Leaving the window ends editing without asking.
  delegate->allowEnd = false;
  ASSERT_TRUE(field->becomeFirstResponder());
  delegate->calls.clear();
  // Here editing ends within the call, with no pending work to run, and the delegate's refusal has
  // no effect.
  field->removeFromSuperview();
  EXPECT_FALSE(field->isEditing());
  EXPECT_EQ(delegate->calls, (std::vector<std::string>{"didEnd"}));
  EXPECT_FALSE(Keyboard::shared().isVisible());
}

TEST_F(TextFieldTest, OneFirstResponderPerWindow) {
  auto second = addField({20, 60, 200, 30});
  auto secondDelegate = std::make_shared<ScriptedFieldDelegate>();
  second->setDelegate(secondDelegate);
  focus(field);
  focus(second);
  EXPECT_FALSE(field->isFirstResponder());
  EXPECT_FALSE(field->isEditing());
  EXPECT_TRUE(second->isFirstResponder());
  EXPECT_EQ(window()->firstResponder(), second);
  // The first field's delegate hears of the end although the test never resigned it; focusing the
  // second field did that.
  EXPECT_EQ(delegate->calls.back(), "didEnd");

  // A field that refuses to end keeps the focus.
  secondDelegate->allowEnd = false;
  // The first responder must give up its focus before another field can take it, so one refusal
  // blocks the change and the call returns false.
  EXPECT_FALSE(field->becomeFirstResponder());
  EXPECT_TRUE(second->isFirstResponder());
}

TEST_F(TextFieldTest, MarkedTextComposesThenCommits) {
  focus(field);
  type("a");
  Keyboard& keyboard = Keyboard::shared();
  // The range is the selection within the marked text, not within the field: {1, 0} puts the caret
  // behind the "n".
  ASSERT_TRUE(keyboard.setMarkedText("n", {1, 0}).has_value());
  // Replaces the marked text instead of adding to it, so the field holds "ani" and not "anni".
  ASSERT_TRUE(keyboard.setMarkedText("ni", {2, 0}).has_value());
  EXPECT_EQ(field->text(), "ani");
  EXPECT_EQ(field->markedTextRange(), (TextRange{1, 2}));
  // The marked text starts at 1 and its inner caret is at 2, so the caret in the field is at 1 + 2
  // = 3.
  EXPECT_EQ(field->selectedRange(), (TextRange{3, 0}));

  // Backspace shortens the composition.
  type("\b");
  EXPECT_EQ(field->text(), "an");
  EXPECT_EQ(field->markedTextRange(), (TextRange{1, 1}));

  // Choosing a candidate commits it in place of the marked text.
  ASSERT_TRUE(keyboard.insertText("你").has_value());
  EXPECT_EQ(field->text(), "a你");
  EXPECT_FALSE(field->markedTextRange().has_value());
  // Each step of a composition asks about the whole marked range. The backspace therefore appears
  // as "ni" replaced by "n", not as the removal of one unit, and the chosen character replaces the
  // last marked unit at 1,1.
  EXPECT_EQ(delegate->callsStartingWith("change"),
            (std::vector<std::string>{"change 0,0 \"a\"", "change 1,0 \"n\"", "change 1,1 \"ni\"",
                                      "change 1,2 \"n\"", "change 1,1 \"你\""}));

  // unmarkText keeps what was composed.
  ASSERT_TRUE(keyboard.setMarkedText("hao", {3, 0}).has_value());
  ASSERT_TRUE(keyboard.unmarkText().has_value());
  // The text stays as it is and only the marking ends, so later typing no longer replaces it.
  EXPECT_EQ(field->text(), "a你hao");
  EXPECT_FALSE(field->markedTextRange().has_value());
}

TEST_F(TextFieldTest, TypingWithoutFocusFails) {
  const auto typed = Keyboard::shared().typeText("a");
  // The failure is returned to the caller, so text typed without a focused field is not lost
  // silently.
  ASSERT_FALSE(typed.has_value());
  EXPECT_EQ(typed.error().message, "no first responder");
  EXPECT_EQ(field->text(), "");
}

}  // namespace
}  // namespace platform
