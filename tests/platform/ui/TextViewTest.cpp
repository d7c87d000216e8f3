/*
 * Checks a text view whose text holds two links: which character or link lies under a point, how
 * links look, and what a tap on one does. The fixture builds the linked text and a recording
 * delegate, and keeps the links' ranges so that tests can aim at them by index. A tap on a link
 * asks the delegate first, and a no keeps the URL from opening. Points are in the view's own
 * coordinates unless converted to the window's.
 */
#include "platform/ui/TextView.h"

#include "UiTestSupport.h"
#include "platform/foundation/URLOpener.h"
#include "platform/testing/UIDriver.h"
#include "platform/ui/TextMeasurer.h"
#include "platform/ui/Window.h"

namespace platform {
namespace {

using testsupport::UiTest;

const Font kTextViewFont = Font::systemFont(15);
const std::string kConsent =
    "我们非常重视您的个人信息和隐私保护。请务必审慎阅读《用户服务协议》和《用户隐私政策》的各条款"
    "。";

struct TextViewRecorder : TextViewDelegate {
  bool answer = true;
  std::vector<std::pair<std::string, TextRange>> calls;
  // The call is recorded before the answer is given, so a refused link counts too.
  bool shouldInteractWithURL(TextView&, const std::string& url, TextRange range) override {
    calls.emplace_back(url, range);
    return answer;
  }
};

class TextViewTest : public UiTest {
 protected:
  TextViewTest() {
    URLOpener::shared().addInstalledScheme("privacy");
    URLOpener::shared().addInstalledScheme("delegate");
    AttributedString text(kConsent,
                          {.font = kTextViewFont, .foregroundColor = Color::rgb255(66, 66, 66)});
    // Both names must occur in kConsent, since the optionals are dereferenced directly.
    privacy_ = *text.rangeOf("《用户隐私政策》");
    agreement_ = *text.rangeOf("《用户服务协议》");
    text.addAttributes({.link = "privacy://"}, privacy_);
    text.addAttributes({.link = "delegate://"}, agreement_);
    textView_->setAttributedText(text);
    textView_->setEditable(false);
    textView_->setDelegate(recorder_);
  }

  // The middle of a character, in the text view's coordinates.
  Point pointOn(size_t index) const { return textView_->firstRectForRange({index, 1}).center(); }

  std::shared_ptr<TextView> textView_ = std::make_shared<TextView>(Rect(10, 50, 300, 220));
  std::shared_ptr<TextViewRecorder> recorder_ = std::make_shared<TextViewRecorder>();
  TextRange privacy_;
  TextRange agreement_;
};

TEST_F(TextViewTest, FindsCharactersAndLinksInsideTheInsets) {
  EXPECT_EQ(textView_->textContainerInset(), EdgeInsets(8, 0, 8, 0));
  // Text starts at (5, 8): the top inset of 8, and 5 points of side padding that the insets don't
  // include. (6, 10) is just inside the first character. Insets of 30 and 20 move the start to
  // (25, 30), so (26, 32) hits that character again.
  EXPECT_EQ(textView_->characterIndexAt(Point(6, 10)), 0u);
  EXPECT_EQ(textView_->characterIndexAt(Point(2, 4)), std::nullopt) << "inside the inset";
  EXPECT_EQ(textView_->characterIndexAt(Point(6, 200)), std::nullopt) << "below the text";

  const auto link = textView_->linkAt(pointOn(privacy_.location + 2));
  ASSERT_TRUE(link.has_value());
  EXPECT_EQ(link->url, "privacy://");
  EXPECT_EQ(link->range, privacy_);
  // A link's range is half-open: end() - 1 is the closing 》 and still a link, end() the first
  // character after it.
  EXPECT_EQ(textView_->linkAt(pointOn(agreement_.end() - 1))->url, "delegate://");
  EXPECT_EQ(textView_->linkAt(pointOn(privacy_.end())), std::nullopt);

  textView_->setTextContainerInset(EdgeInsets(30, 20, 0, 0));
  EXPECT_EQ(textView_->characterIndexAt(Point(6, 10)), std::nullopt);
  EXPECT_EQ(textView_->characterIndexAt(Point(26, 32)), 0u);
}

TEST_F(TextViewTest, LinksAreDrawnWithTheLinkLook) {
  textView_->setLinkTextAttributes({.foregroundColor = Color::rgb255(32, 145, 227)});
  const auto placed = textView_->textForDrawing();
  EXPECT_EQ(placed.options.linkAttributes->foregroundColor, Color::rgb255(32, 145, 227));
  EXPECT_EQ(placed.origin, Point(5, 8));
}

TEST_F(TextViewTest, TappingALinkAsksTheDelegateAndOpensTheURL) {
  auto window = std::make_shared<Window>(Rect(0, 0, 400, 400));
  window->makeKeyAndVisible();
  window->addSubview(textView_);
  // The driver taps in window coordinates, so the view must already be in the window when its
  // point is converted; its frame adds (10, 50).
  const Point onPrivacy = textView_->convertPoint(pointOn(privacy_.location + 1), window.get());

  testing::UIDriver driver(window);
  driver.tapAt(onPrivacy);
  ASSERT_EQ(recorder_->calls.size(), 1u);
  EXPECT_EQ(recorder_->calls[0].first, "privacy://");
  EXPECT_EQ(recorder_->calls[0].second, privacy_);
  EXPECT_EQ(URLOpener::shared().openedURLs(), std::vector<std::string>{"privacy://"});

  // A "no" keeps the URL closed; a tap beside the links does nothing.
  recorder_->answer = false;
  // True means a link was hit, not that its URL opened.
  EXPECT_TRUE(textView_->tapLinkAt(pointOn(agreement_.location)));
  EXPECT_EQ(recorder_->calls.back().first, "delegate://");
  EXPECT_EQ(URLOpener::shared().openedURLs().size(), 1u);
  EXPECT_FALSE(textView_->tapLinkAt(pointOn(0)));
  EXPECT_EQ(recorder_->calls.size(), 2u);
}

TEST_F(TextViewTest, AnUnselectableTextViewIgnoresLinkTaps) {
  textView_->setSelectable(false);
  EXPECT_FALSE(textView_->tapLinkAt(pointOn(privacy_.location + 1)));
  EXPECT_TRUE(recorder_->calls.empty());
  // The link is still there for a recogniser of its own to test.
  EXPECT_TRUE(textView_->linkAt(pointOn(privacy_.location + 1)).has_value());
}

TEST_F(TextViewTest, AGoneDelegateIsNotCalled) {
  recorder_.reset();
  // With no delegate to ask, the tap counts as allowed.
  EXPECT_TRUE(textView_->tapLinkAt(pointOn(privacy_.location + 1)));
  EXPECT_EQ(URLOpener::shared().openedURLs(), std::vector<std::string>{"privacy://"});
}

TEST_F(TextViewTest, SizeThatFitsAddsTheInsetsToTheWrappedText) {
  const Size size = textView_->sizeThatFits(Size(300, 0));
  // 290 is the 300 offered less 5 points of padding on each side.
  const Rect text = TextMeasurer::boundingRect(textView_->attributedText(), Size(290, 0));
  EXPECT_EQ(size.width, 300);
  // 16 is the top and bottom inset of 8 each. Taking off 1e-6 before rounding up keeps
  // floating-point noise from adding a point: 76.0000001 gives 76, not 77.
  EXPECT_EQ(size.height, std::ceil(text.height() + 16 - 1e-6));
}

}  // namespace
}  // namespace platform
