// The emoji keyboard: its pages at a width, its keys tapped through the
// keyboard window as a text view's input view, the click before emoji and
// delete, and a snapshot of it up under a text view.
#include "InputTestSupport.h"

#include "UiTestSupport.h"
#include "platform/foundation/SystemSound.h"
#include "platform/testing/ScreenExpectations.h"
#include "platform/testing/ViewQuery.h"
#include "platform/ui/Button.h"
#include "platform/ui/EditableTextView.h"
#include "platform/ui/EmojiKeyboard.h"
#include "platform/ui/PageControl.h"
#include "platform/ui/ScrollView.h"
#include "platform/ui/Window.h"

#include <gtest/gtest.h>

#include <filesystem>

namespace platform {
namespace {

using testing::ViewQuery;
using testsupport::InputUITest;
using testsupport::KeyboardRecorder;
using testsupport::rectNear;

// Makes count items with consecutive emoji, each backed by its index in brackets, so a recorded
// backing string shows which item was tapped.
std::vector<EmojiKeyboardItem> faceEmojis(size_t count) {
  std::vector<EmojiKeyboardItem> out;
  for (size_t i = 0; i < count; ++i) {
    // U+1F600 onwards, as UTF-8.
    const char32_t cp = U'\U0001F600' + static_cast<char32_t>(i);
    std::string s;
    // The four-byte form is right because these code points lie above U+FFFF. The lead byte takes
    // the top three bits and the others six bits apiece: U+1F600 becomes F0 9F 98 80.
    s += static_cast<char>(0xF0 | (cp >> 18));
    s += static_cast<char>(0x80 | ((cp >> 12) & 0x3F));
    s += static_cast<char>(0x80 | ((cp >> 6) & 0x3F));
    s += static_cast<char>(0x80 | (cp & 0x3F));
    out.push_back({s, "[" + std::to_string(i) + "]"});
  }
  return out;
}

// Keeps two lists in step: what was called, and how many sounds had been played by then. Counting
// inside the callback shows whether the click came before the call, which a count taken after the
// tap could not.
class RecordingEmojiDelegate : public EmojiKeyboardDelegate {
 public:
  void emojiKeyboardDidSelectEmoji(EmojiKeyboard&, const EmojiKeyboardItem& emoji,
                                   size_t index) override {
    calls.push_back("emoji " + std::to_string(index) + " " + emoji.backing);
    sounds.push_back(SystemSound::shared().plays().size());
  }
  void emojiKeyboardDidTapDelete(EmojiKeyboard&) override {
    calls.push_back("delete");
    sounds.push_back(SystemSound::shared().plays().size());
  }
  void emojiKeyboardDidTapSend(EmojiKeyboard&) override {
    calls.push_back("send");
    sounds.push_back(SystemSound::shared().plays().size());
  }
  std::vector<std::string> calls;
  std::vector<size_t> sounds;  // clicks played when each call came
};

// Fixture on a portrait screen, 375 by 667. keyboardAt() makes a keyboard of a chosen width and
// size for checking its layout, while the recording delegate serves the test that taps its keys.
class EmojiKeyboardTest : public InputUITest {
 protected:
  EmojiKeyboardTest() : InputUITest(testing::ScreenSetup::portrait()) {}

  std::shared_ptr<EmojiKeyboard> keyboardAt(double width, size_t count) {
    auto keyboard = std::make_shared<EmojiKeyboard>(faceEmojis(count));
    keyboard->setFrame({0, 0, width, EmojiKeyboard::preferredHeight()});
    // The keyboard is not in a window yet, so it is laid out here before its keys and pages are
    // read.
    keyboard->layoutIfNeeded();
    return keyboard;
  }

  std::shared_ptr<RecordingEmojiDelegate> recording = std::make_shared<RecordingEmojiDelegate>();
};

TEST_F(EmojiKeyboardTest, PagesHoldTheKeysInListOrder) {
  // The page sizes fit three rows less one place, with a delete key on each page: 8 columns give 8
  // x 3 - 1 = 23 emoji. So 37 emoji need two pages at width 375, one at 667 and three at 320. An
  // empty list still has one page.
  const struct {
    double width;
    size_t count;
    int columns;
    int perPage;
    int pages;
  } cases[] = {
      {375, 37, 8, 23, 2},
      {667, 37, 14, 41, 1},
      {320, 37, 6, 17, 3},
      {375, 0, 8, 23, 1},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(std::to_string(c.width) + " " + std::to_string(c.count));
    auto keyboard = keyboardAt(c.width, c.count);
    EXPECT_EQ(keyboard->columnCount(), c.columns);
    EXPECT_EQ(keyboard->emojisPerPage(), c.perPage);
    EXPECT_EQ(keyboard->pageCount(), c.pages);
    EXPECT_EQ(keyboard->pageControl()->numberOfPages(), c.pages);
    // Must hold before the loop below indexes the keys.
    ASSERT_EQ(keyboard->emojiKeys().size(), c.count);
    EXPECT_EQ(keyboard->deleteKeys().size(), static_cast<size_t>(c.pages));
    const auto items = faceEmojis(c.count);
    for (size_t i = 0; i < c.count; ++i) {
      EXPECT_EQ(keyboard->emojiKeys()[i]->currentTitle(), items[i].shown);
      // Page i / perPage, row-major within it.
      const Rect f = keyboard->emojiKeys()[i]->frame();
      const double pageWidth = keyboard->pagesView()->bounds().width();
      // Key frames are in the scrolling content's coordinates, so x divided by the page width is
      // the page. At width 375, key 23 is the first with x at or beyond 375, on page 1.
      EXPECT_EQ(static_cast<int>(f.x() / pageWidth), static_cast<int>(i) / c.perPage);
    }
    EXPECT_DOUBLE_EQ(keyboard->pagesView()->contentSize().width, c.pages * c.width);
  }
  EXPECT_DOUBLE_EQ(EmojiKeyboard::preferredHeight(), 216);
}

TEST_F(EmojiKeyboardTest, KeysTappedAsAnInputViewReportAfterTheClick) {
  // Ends at y = 340, clear of the keyboard, whose top is at 667 - 216 = 451.
  auto textView = std::make_shared<EditableTextView>(Rect(10, 300, 300, 40));
  show(textView);
  auto keyboard = std::make_shared<EmojiKeyboard>(faceEmojis(37));
  keyboard->setFrame({0, 0, 375, EmojiKeyboard::preferredHeight()});
  keyboard->setDelegate(recording);
  // Set before the view takes focus, so this keyboard comes up at once without a reload.
  textView->setInputView(keyboard);
  KeyboardRecorder events;
  ASSERT_TRUE(textView->becomeFirstResponder());
  EXPECT_TRUE(rectNear(events.events.back().endFrame, {0, 667 - 216, 375, 216}));
  // The keys are tapped through the keyboard's own window, so the view must have been moved there
  // first.
  ASSERT_EQ(keyboard->window(), Keyboard::shared().keyboardWindow());
  driver().layout();

  ASSERT_TRUE(driver().tap(*keyboard->emojiKeys()[0])->reachedTarget);
  ASSERT_TRUE(driver().tap(*keyboard->deleteKeys()[0])->reachedTarget);
  ASSERT_TRUE(driver().tap(*keyboard->sendKey())->reachedTarget);
  // The second page's first key is off screen until the page is shown.
  EXPECT_FALSE(driver().tap(*keyboard->emojiKeys()[23])->reachedTarget);
  // Brings key 23 under the finger, and the page control has to follow a change made in code.
  keyboard->showPage(1);
  EXPECT_EQ(keyboard->currentPage(), 1);
  EXPECT_EQ(keyboard->pageControl()->currentPage(), 1);
  ASSERT_TRUE(driver().tap(*keyboard->emojiKeys()[23])->reachedTarget);
  // The second page has its own delete key, at index 1.
  ASSERT_TRUE(driver().tap(*keyboard->deleteKeys()[1])->reachedTarget);

  // The failed tap on the off-screen key leaves no entry between send and emoji 23.
  EXPECT_EQ(recording->calls,
            (std::vector<std::string>{"emoji 0 [0]", "delete", "send", "emoji 23 [23]", "delete"}));
  // Each emoji and delete call comes after its own click; send plays none.
  EXPECT_EQ(recording->sounds, (std::vector<size_t>{1, 2, 2, 3, 4}));
  // Four clicks for two emoji and two deletes; neither send nor the missed tap adds one.
  EXPECT_EQ(SystemSound::shared().plays(), (std::vector<std::uint32_t>(4, kInputClickSoundId)));
}

TEST_F(EmojiKeyboardTest, SwipingChangesThePage) {
  auto keyboard = keyboardAt(375, 37);
  show(keyboard);
  driver().layout();
  // A swipe of 250 points covers two thirds of the 375-point page. The second that follows lets
  // the pages settle exactly on the next one.
  ASSERT_TRUE(driver().drag(*keyboard->pagesView(), {-250, 0}).has_value());
  advance(std::chrono::seconds(1));
  EXPECT_EQ(keyboard->currentPage(), 1);
  EXPECT_EQ(keyboard->pageControl()->currentPage(), 1);
  EXPECT_DOUBLE_EQ(keyboard->pagesView()->contentOffset().x, 375);

  // A tap on the indicator's left half goes back a page.
  const Rect dots = keyboard->pageControl()->frame();
  // Taps 2 points inside the indicator's left edge, converted to screen coordinates because that
  // is what tapAt() takes.
  driver().tapAt(keyboard->convertPoint({dots.x() + 2, dots.midY()}, nullptr));
  EXPECT_EQ(keyboard->currentPage(), 0);
  EXPECT_DOUBLE_EQ(keyboard->pagesView()->contentOffset().x, 0);
}

// The keyboard up under a two-line text view, written to
// artifacts/platform-ui/ for a reviewer.
void snapshotEmojiKeyboardUp(testing::UITest& ui, double width, const std::string& name) {
  auto textView = std::make_shared<EditableTextView>(Rect(10, 20, width - 20, 60));
  textView->setFont(Font::systemFont(16));
  textView->setPlaceholder("请输入评论内容");
  textView->setPlaceholderColor(Color::hex(0xB4B4B4));
  ui.show(textView);
  auto keyboard = std::make_shared<EmojiKeyboard>(faceEmojis(37));
  keyboard->setFrame({0, 0, width, EmojiKeyboard::preferredHeight()});
  textView->setInputView(keyboard);
  ASSERT_TRUE(textView->becomeFirstResponder());
  // Set after focusing, so the picture shows real text in place of the placeholder.
  textView->setText("两行文字😀\n第二行");
  // Lets pending animation and layout finish, so the picture shows the keyboard at rest.
  ui.driver().settle();
  const std::filesystem::path dir(PLATFORM_UI_ARTIFACT_DIR);
  std::filesystem::create_directories(dir);
  const auto image =
      testing::writeCheckedPicture(ui.driver(), dir / (name + ".png"), *keyboard, {"第二行"});
  // Checks that the text view was drawn in the picture too, beside the keyboard.
  EXPECT_TRUE(testing::isDrawn(image, *textView));
}

TEST_F(EmojiKeyboardTest, SnapshotPortrait) {
  snapshotEmojiKeyboardUp(*this, 375, "emoji_keyboard_portrait");
}

// Derives from InputUITest directly because EmojiKeyboardTest asks for a portrait screen; the
// default one is 667 wide, as the test below needs.
class EmojiKeyboardLandscapeTest : public InputUITest {};

TEST_F(EmojiKeyboardLandscapeTest, SnapshotLandscape) {
  snapshotEmojiKeyboardUp(*this, 667, "emoji_keyboard_landscape");
}

}  // namespace
}  // namespace platform
