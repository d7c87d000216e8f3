// The consent pop-up: its text and links, the two buttons and the link taps.
#include <gtest/gtest.h>

#include <chrono>
#include <memory>
#include <optional>
#include <string>

#include "gamesdk/core/JHLCoreEntity.h"
#include "gamesdk/core/popups/CorePopupViews.h"
#include "gamesdk/core/popups/ZRUserProtocolAlerView.h"
#include "platform/testing/UIDriver.h"
#include "platform/ui/Button.h"
#include "platform/ui/Label.h"
#include "platform/ui/TextView.h"
#include "platform/ui/Window.h"
#include "tests/gamesdk/core/popups/PopupTestFixture.h"

namespace gamesdk::testing {
namespace {

using namespace std::chrono_literals;
using platform::Color;
using platform::Rect;

// Counters rather than flags, so that a callback run twice is noticed. Being members of one
// struct, they can also be picked by a test case through a pointer to member.
struct Calls {
  int agree = 0;
  int disagree = 0;
  int privacy = 0;
  int agreement = 0;
};

// A landscape 667 x 375 screen: the design scale is 1.
class ConsentViewTest : public PopupTest {
 protected:
  // Sets the text before showing the pop-up and settles, so the text is laid out by the time a
  // test asks where a link is. The callbacks count into this fixture. The default text holds both
  // links; passing another one tests what happens when a link is missing.
  std::shared_ptr<ZRUserProtocolAlerView> showConsent(
      const std::string& text = JHLCoreEntity::kConsentText) {
    auto alert = ZRUserProtocolAlerView::create();
    alert->setStrContent(text);
    alert->showAlertSureAction([this] { ++calls.agree; }, [this] { ++calls.disagree; },
                               [this] { ++calls.privacy; }, [this] { ++calls.agreement; });
    driver().settle();
    return alert;
  }

  // Taps the middle of the first occurrence of `linkText`.
  void tapText(const ZRUserProtocolAlerView& alert, const std::string& linkText) {
    const auto& textView = *alert.textView();
    // Searches from the start, which matches the view's own rule of linking the first occurrence.
    const auto range = textView.attributedText().rangeOf(linkText);
    // A failed assertion ends only this helper; the calling test is marked failed but goes on.
    ASSERT_TRUE(range.has_value());
    // Aims at the third character, past the opening bracket and well inside the name, so linkText
    // needs at least three characters. A single character can't be split over two lines, so the
    // centre of its box lies on the text itself, even where the whole name wraps.
    const Rect box = textView.firstRectForRange({range->location + 2, 1});
    tapInView(textView, box.center());
  }

  Calls calls;
};

TEST_F(ConsentViewTest, ShowsTheTitleTheTextAndTheButtonsCentredOnTheWindow) {
  auto alert = showConsent();

  // Centred on 667 x 375: x = 347 / 2 = 173.5 and y = 55 / 2 = 27.5.
  EXPECT_EQ(alert->frame(), (Rect{(667 - 320) / 2.0, (375 - 320) / 2.0, 320, 320}));
  EXPECT_EQ(alert->contentView()->frame(), (Rect{0, 0, 320, 320}));
  EXPECT_EQ(alert->contentView()->cornerRadius(), 10);
  EXPECT_EQ(alert->titleL()->text(), "用户协议与隐私政策");
  EXPECT_EQ(alert->titleL()->font().weight(), platform::FontWeight::Heavy);
  EXPECT_EQ(alert->textView()->frame(), (Rect{10, 50, 300, 220}));
  EXPECT_FALSE(alert->textView()->isScrollEnabled());
  EXPECT_FALSE(alert->textView()->isEditable());
  EXPECT_EQ(alert->diagreeBtn()->currentTitle(), "不同意");
  EXPECT_EQ(alert->diagreeBtn()->frame(), (Rect{40, 276, 95, 35}));
  EXPECT_EQ(alert->diagreeBtn()->borderWidth(), 1);
  EXPECT_EQ(alert->agreeBtn()->currentTitle(), "同意");
  EXPECT_EQ(alert->agreeBtn()->frame(), (Rect{185, 276, 95, 35}));
  EXPECT_EQ(alert->agreeBtn()->backgroundColor(), Color::rgb255(56, 57, 61));

  // The cover lies under the pop-up over the whole window.
  ASSERT_TRUE(alert->coverView());
  EXPECT_EQ(alert->coverView()->frame(), window()->bounds());
  // Compared as float because 0.3 has no exact binary form and differs between float and double;
  // the cast makes both sides round alike.
  EXPECT_FLOAT_EQ(static_cast<float>(alert->coverView()->alpha()), 0.3f);
  const auto& subviews = window()->subviews();
  EXPECT_EQ(subviews.back(), alert);
  EXPECT_EQ(subviews[subviews.size() - 2], alert->coverView());
}

TEST_F(ConsentViewTest, TheTextCarriesItsStyleAndTheTwoLinksOnTheirFirstOccurrence) {
  auto alert = showConsent();
  const auto& text = alert->textView()->attributedText();
  EXPECT_EQ(text.string(), JHLCoreEntity::kConsentText);

  const auto privacy = text.rangeOf("《用户隐私政策》");
  const auto agreement = text.rangeOf("《用户服务协议》");
  ASSERT_TRUE(privacy && agreement);
  for (const auto& [range, link] :
       {std::pair{*privacy, "privacy://"}, std::pair{*agreement, "delegate://"}}) {
    // Receives the stretch over which the attributes at that position hold. Comparing it with the
    // range of the name proves that the link covers both brackets and nothing beyond them.
    platform::TextRange run;
    const auto attributes = text.attributesAt(range.location, &run);
    EXPECT_EQ(attributes.link, std::optional<std::string>(link));
    EXPECT_EQ(run.location, range.location);
    EXPECT_EQ(run.length, range.length);
  }
  // The text's first character lies outside both links, so it shows the base style.
  const auto plain = text.attributesAt(0);
  EXPECT_FALSE(plain.link.has_value());
  EXPECT_EQ(plain.foregroundColor, Color::rgb255(66, 66, 66));
  ASSERT_TRUE(plain.font.has_value());
  EXPECT_EQ(plain.font->pointSize(), 15);
  ASSERT_TRUE(plain.paragraphStyle.has_value());
  EXPECT_EQ(plain.paragraphStyle->lineSpacing, 5);
  // The link colour is set on the text view for its links as a group, apart from the colour of the
  // plain text.
  EXPECT_EQ(alert->textView()->linkTextAttributes().foregroundColor, Color::rgb255(32, 145, 227));
}

struct MissingLinkCase {
  const char* name;
  const char* text;
  const char* remainingLink;
  // Names the counter that the remaining link must raise; the test reads it with
  // calls.*(c.expected).
  int Calls::*expected;
};

class ConsentMissingLinkTest : public ConsentViewTest,
                               public ::testing::WithParamInterface<MissingLinkCase> {};

// Leaving one name out must not stop the other from being linked. One linked run shows that
// nothing else was marked, and the sum of both counters shows that the tap went to the right
// callback alone.
TEST_P(ConsentMissingLinkTest, ATextWithoutOneLinkStillHasTheOther) {
  const auto& c = GetParam();
  auto alert = showConsent(c.text);
  int links = 0;
  for (const auto& run : alert->textView()->attributedText().runs())
    if (run.attributes.link) ++links;
  EXPECT_EQ(links, 1);

  tapText(*alert, c.remainingLink);
  EXPECT_EQ(calls.*(c.expected), 1);
  EXPECT_EQ(calls.privacy + calls.agreement, 1);
}

INSTANTIATE_TEST_SUITE_P(
    Texts, ConsentMissingLinkTest,
    ::testing::Values(MissingLinkCase{"NoPrivacyLink", "请阅读《用户服务协议》。",
                                      "《用户服务协议》", &Calls::agreement},
                      MissingLinkCase{"NoAgreementLink", "请阅读《用户隐私政策》。",
                                      "《用户隐私政策》", &Calls::privacy}),
    [](const ::testing::TestParamInfo<MissingLinkCase>& info) { return info.param.name; });

TEST_F(ConsentViewTest, DisagreeCallsBackAndLeavesThePopUp) {
  auto alert = showConsent();
  auto tapped = driver().tap(*alert->diagreeBtn());
  // Asks for more than a tap that was made: reachedTarget says that the button itself got it and
  // no view above it.
  ASSERT_TRUE(tapped.has_value() && tapped->reachedTarget);
  // Far longer than the half-second fade that agreeing starts, so a delayed removal would have
  // happened by now.
  advance(2s);

  EXPECT_EQ(calls.disagree, 1);
  EXPECT_EQ(calls.agree + calls.privacy + calls.agreement, 0);
  EXPECT_TRUE(isOnScreen(*alert));
  EXPECT_TRUE(isOnScreen(*alert->coverView()));
  EXPECT_EQ(alert->alpha(), 1);
}

TEST_F(ConsentViewTest, AgreeFadesOutOverHalfASecondThenRemovesThePopUpAndAgrees) {
  auto alert = showConsent();
  auto tapped = driver().tap(*alert->agreeBtn());
  ASSERT_TRUE(tapped.has_value() && tapped->reachedTarget);

  advance(250ms);
  // About half faded at half the time; the wide tolerance leaves room for an easing curve. The
  // pop-up is still on screen and agree hasn't been called, since both removal and callback wait
  // for the end of the fade.
  EXPECT_NEAR(alert->presentation().alpha, 0.5, 0.2);
  EXPECT_TRUE(isOnScreen(*alert));
  EXPECT_EQ(calls.agree, 0);

  // 250 + 260 = 510 ms, just past the half second.
  advance(260ms);
  EXPECT_FALSE(isOnScreen(*alert));
  EXPECT_FALSE(isOnScreen(*alert->coverView()));
  EXPECT_EQ(calls.agree, 1);
  EXPECT_EQ(calls.disagree, 0);
}

TEST_F(ConsentViewTest, AgreeTappedTwiceWhileFadingAgreesOnce) {
  auto alert = showConsent();
  ASSERT_TRUE(driver().tap(*alert->agreeBtn()).has_value());
  advance(100ms);
  // The second tap comes 100 ms into the fade, while the pop-up is still on screen. Whether it
  // reaches the button is left open; what counts is that the callback runs once.
  ASSERT_TRUE(driver().tap(*alert->agreeBtn()).has_value());
  advance(1s);
  EXPECT_EQ(calls.agree, 1);
}

struct LinkCase {
  const char* name;
  const char* linkText;
  int Calls::*expected;
};

class ConsentLinkTest : public ConsentViewTest, public ::testing::WithParamInterface<LinkCase> {};

// Reading a document is separate from answering: neither button callback may run and the pop-up
// has to stay, or the player would lose the chance to choose.
TEST_P(ConsentLinkTest, ALinkTapCallsItsCallbackAndLeavesThePopUp) {
  const auto& c = GetParam();
  auto alert = showConsent();
  tapText(*alert, c.linkText);
  advance(1s);

  EXPECT_EQ(calls.*(c.expected), 1);
  EXPECT_EQ(calls.privacy + calls.agreement, 1);
  EXPECT_EQ(calls.agree + calls.disagree, 0);
  EXPECT_TRUE(isOnScreen(*alert));
  // The link only marks the action: nothing is handed to the system.
  EXPECT_TRUE(openRequests().empty());

  // The player can still agree after reading.
  ASSERT_TRUE(driver().tap(*alert->agreeBtn()).has_value());
  advance(1s);
  EXPECT_EQ(calls.agree, 1);
}

INSTANTIATE_TEST_SUITE_P(
    Links, ConsentLinkTest,
    ::testing::Values(LinkCase{"Privacy", "《用户隐私政策》", &Calls::privacy},
                      LinkCase{"Agreement", "《用户服务协议》", &Calls::agreement}),
    [](const ::testing::TestParamInfo<LinkCase>& info) { return info.param.name; });

TEST_F(ConsentViewTest, TappingPlainTextCallsNothing) {
  auto alert = showConsent();
  tapText(*alert, "感谢您信任");
  // All four counters are added up, so a tap wrongly taken for a link or for a button would show.
  EXPECT_EQ(calls.privacy + calls.agreement + calls.agree + calls.disagree, 0);
}

TEST_F(ConsentViewTest, OtherLinksOpenOnlyWebAddresses) {
  auto alert = showConsent();
  // The link handler is called directly here, since the consent text holds no links of these
  // kinds. It returns false for all three, so the text view opens nothing itself; the web address
  // still goes out because the handler passes it on. The other two leave no request behind.
  auto& textView = *alert->textView();
  EXPECT_FALSE(alert->shouldInteractWithURL(textView, "https://example.com/terms", {}));
  EXPECT_FALSE(alert->shouldInteractWithURL(textView, "javascript:alert(1)", {}));
  EXPECT_FALSE(alert->shouldInteractWithURL(textView, "file:///etc/passwd", {}));
  EXPECT_EQ(openRequests(), (std::vector<std::string>{"https://example.com/terms"}));
  EXPECT_EQ(calls.privacy + calls.agreement, 0);
}

TEST_F(ConsentViewTest, ThePresenterShowsTheCoresPrompt) {
  ConsentAlertPresenter presenter;
  int agreed = 0;
  ConsentPrompt prompt;
  prompt.content = JHLCoreEntity::kConsentText;
  // Only the agree callback is filled in; the prompt's other callbacks stay as they were
  // constructed.
  prompt.agree = [&] { ++agreed; };
  presenter.showConsent(std::move(prompt));
  driver().settle();

  // The presenter doesn't hand its view back here, so the test looks for it by type.
  auto alert = driver().findOfType<ZRUserProtocolAlerView>();
  ASSERT_TRUE(alert);
  EXPECT_EQ(alert->strContent(), JHLCoreEntity::kConsentText);
  ASSERT_TRUE(driver().tap(*alert->agreeBtn()).has_value());
  advance(1s);
  EXPECT_EQ(agreed, 1);
  EXPECT_FALSE(driver().findOfType<ZRUserProtocolAlerView>());
}

}  // namespace
}  // namespace gamesdk::testing
