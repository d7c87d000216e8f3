// The launch notice and the notice pop-up: the three kinds of launch notice,
// the page bridge, the link of a type-3 notice, sizes in both orientations
// and closing.
#include <gtest/gtest.h>

#include <chrono>
#include <memory>
#include <nlohmann/json.hpp>
#include <optional>
#include <string>
#include <vector>

#include "gamesdk/core/popups/CorePopupViews.h"
#include "gamesdk/core/popups/ZRJHInitNoticeView.h"
#include "gamesdk/core/popups/ZRJHNoticeView.h"
#include "platform/testing/UIDriver.h"
#include "platform/ui/Button.h"
#include "platform/ui/ImageView.h"
#include "platform/ui/Label.h"
#include "platform/ui/ScriptedWebEngine.h"
#include "platform/ui/TextView.h"
#include "platform/ui/WebView.h"
#include "platform/ui/Window.h"
#include "tests/gamesdk/core/popups/PopupTestFixture.h"

namespace gamesdk::testing {
namespace {

using namespace std::chrono_literals;
using platform::Color;
using platform::Json;
using platform::Rect;
using platform::ScriptedWebEngine;

// Content and url default to empty, so a test names just what its type uses: "1" shows the
// content, "2" loads the url, and "3" reads JSON text out of the url.
LaunchNotice notice(const std::string& type, const std::string& content = {},
                    const std::string& url = {}) {
  return LaunchNotice{"系统公告", type, content, url};
}

// Goes into the url field of a type-3 notice, not into its content. The inner `content` is the
// plain lead-in, `url_content` the part to tap and `url` the address a tap opens.
std::string linkJson(const std::string& content, const std::string& linkText,
                     const std::string& url) {
  return Json{{"content", content}, {"url_content", linkText}, {"url", url}}.dump();
}

// A landscape 667 x 375 screen: the design scale is 1.
class LaunchNoticeTest : public PopupTest {
 protected:
  // Data is bound before the view is shown. The close block captures the fixture, so the view must
  // not be closed after the fixture is gone.
  std::shared_ptr<ZRJHInitNoticeView> showNotice(const LaunchNotice& data) {
    auto view = ZRJHInitNoticeView::create();
    view->binData(data);
    view->show();
    view->setCloseBlock([this] { ++closed; });
    driver().settle();
    return view;
  }

  // Taps the middle of the character at `index` of the link text view.
  void tapKeyTextAt(const ZRJHInitNoticeView& view, size_t index) {
    // `index` counts UTF-16 units of the joined text, lead-in first. The one-unit range gives a
    // rectangle in the text view's own coordinates, which tapInView turns into a screen point.
    const auto& keyText = *view.keyTextView();
    tapInView(keyText, keyText.firstRectForRange({index, 1}).center());
  }

  // A count instead of a flag, so that a close block run twice shows as 2.
  int closed = 0;
};

// Type "1" leaves just one of the three content views visible, the plain text view; the web view
// and the link text view exist but stay hidden.
TEST_F(LaunchNoticeTest, ATextNoticeShowsItsTitleAndText) {
  auto view = showNotice(notice("1", "今晚 22:00 停服维护。"));
  EXPECT_EQ(view->titleLabel()->text(), "系统公告");
  EXPECT_EQ(view->titleLabel()->textColor(), Color::white());
  EXPECT_EQ(view->titleLabel()->numberOfLines(), 0);
  EXPECT_FALSE(view->textView()->isHidden());
  EXPECT_EQ(view->textView()->text(), "今晚 22:00 停服维护。");
  EXPECT_EQ(view->textView()->textColor(), Color::rgb255(130, 89, 73));
  EXPECT_TRUE(view->wkWebView()->isHidden());
  EXPECT_TRUE(view->keyTextView()->isHidden());
  // The picture comes from the portrait folder even on this landscape screen. The notice pop-up
  // differs: its folder follows the orientation, as the size cases show.
  EXPECT_EQ(view->backBg()->imageName(), "ZRDAXSDK.bundle/portrait/bg_init");
}

// The scripted engine records the load and finishes it when completeNavigation is called, so the
// test can look at the request before the page counts as loaded.
TEST_F(LaunchNoticeTest, APageNoticeLoadsItsAddressInTheWebView) {
  auto view = showNotice(notice("2", "", "https://notice.example.com/n/12"));
  EXPECT_FALSE(view->wkWebView()->isHidden());
  EXPECT_TRUE(view->textView()->isHidden());
  EXPECT_TRUE(view->keyTextView()->isHidden());
  auto* engine = ScriptedWebEngine::of(*view->wkWebView());
  ASSERT_NE(engine, nullptr);
  EXPECT_EQ(engine->loadedURLs(), (std::vector<std::string>{"https://notice.example.com/n/12"}));
  // The one name under which a page can reach the app; the bridge tests post to it. Renaming it
  // would cut off pages that post to the old name.
  EXPECT_EQ(engine->scriptMessageHandlerNames(), (std::vector<std::string>{"eventComplete"}));
  EXPECT_EQ(engine->completeNavigation(), ScriptedWebEngine::Outcome::Finished);
  // The web view is the topmost part of the notice.
  EXPECT_EQ(view->subviews().back(), view->wkWebView());
}

// The web view and its engine exist for a refused address too, but no load may reach the engine.
// The empty address covers a type-2 notice that came without one.
TEST_F(LaunchNoticeTest, APageNoticeLoadsOnlyAWebAddress) {
  for (const char* address : {"file:///etc/passwd", "javascript:alert(1)", ""}) {
    auto view = showNotice(notice("2", "", address));
    auto* engine = ScriptedWebEngine::of(*view->wkWebView());
    ASSERT_NE(engine, nullptr);
    EXPECT_TRUE(engine->loads().empty()) << address;
    // Each notice is closed before the next one opens, so the three never pile up in the window.
    view->dissmiss();
    driver().settle();
  }
}

// "7" is none of the three kinds. Content and url are both filled in, which shows that the type
// alone decides what appears, while the title is set whatever the type is.
TEST_F(LaunchNoticeTest, AnUnknownTypeShowsOnlyTheTitle) {
  auto view = showNotice(notice("7", "正文", "https://example.com"));
  EXPECT_EQ(view->titleLabel()->text(), "系统公告");
  EXPECT_TRUE(view->textView()->isHidden());
  EXPECT_TRUE(view->wkWebView()->isHidden());
  EXPECT_TRUE(view->keyTextView()->isHidden());
}

// `linkStart` is where the marked run must begin in content followed by linkText. It is neither a
// byte count ("新服今日开启，" has 21 UTF-8 bytes but 7 units) nor always the length of the content.
struct LinkTextCase {
  const char* name;
  const char* content;
  const char* linkText;
  size_t linkStart;  // UTF-16 units
};

class LaunchNoticeLinkTextTest : public LaunchNoticeTest,
                                 public ::testing::WithParamInterface<LinkTextCase> {};

// The view joins content and link text into one string, then looks for the link text from the
// start of the whole string. The mark can therefore land inside the content, ahead of the appended
// copy.
TEST_P(LaunchNoticeLinkTextTest, TheLinkMarksTheFirstOccurrenceOfItsText) {
  const auto& c = GetParam();
  auto view =
      showNotice(notice("3", "", linkJson(c.content, c.linkText, "https://example.com/event")));
  const auto& shown = view->keyTextView()->attributedText();
  EXPECT_EQ(shown.string(), std::string(c.content) + c.linkText);
  EXPECT_EQ(view->contentStr(), c.linkText);
  EXPECT_EQ(view->contentUrl(), "https://example.com/event");

  platform::TextRange run;
  // The run that comes back with the attributes shows how far they reach; comparing its start and
  // length proves that the mark covers the link text and no more.
  const auto attributes = shown.attributesAt(c.linkStart, &run);
  // The mark carries a fixed scheme of the view's own, not the real address. That one is kept in
  // contentUrl, and it is what a tap finally opens.
  EXPECT_EQ(attributes.link, std::optional<std::string>("wenzilianjie://"));
  EXPECT_EQ(attributes.underlineStyle, platform::UnderlineStyle::Single);
  EXPECT_EQ(run.location, c.linkStart);
  // Measured through an AttributedString so that the length is in the same units as the run; the
  // size of the char string would count bytes.
  EXPECT_EQ(run.length, platform::AttributedString(c.linkText).length());
  EXPECT_EQ(view->keyTextView()->linkTextAttributes().foregroundColor, Color::rgb255(33, 175, 215));
  // Selection and scrolling are off, yet the link must still answer a tap, which
  // ATapOnTheLinkTextOpensTheLinkAddress checks.
  EXPECT_FALSE(view->keyTextView()->isSelectable());
  EXPECT_FALSE(view->keyTextView()->isScrollEnabled());
}

// In the second case the joined text is "活动详情见详情详情". "详情" occurs at 2, 5 and 7; the appended copy
// is the one at 7, but the mark belongs at 2 with length 2.
INSTANTIATE_TEST_SUITE_P(
    Texts, LaunchNoticeLinkTextTest,
    ::testing::Values(LinkTextCase{"AtTheEnd", "新服今日开启，", "点击查看", 7},
                      LinkTextCase{"AlsoInsideTheContent", "活动详情见详情", "详情", 2}),
    [](const ::testing::TestParamInfo<LinkTextCase>& info) { return info.param.name; });

// In the joined text units 0 to 6 are the lead-in and 7 to 10 the link. The plain part is tapped
// first, while the list of requests is still empty, so a wrong opening can't hide behind the right
// one. Opening the address leaves the notice up.
TEST_F(LaunchNoticeTest, ATapOnTheLinkTextOpensTheLinkAddress) {
  auto view = showNotice(
      notice("3", "", linkJson("新服今日开启，", "点击查看", "https://example.com/event")));
  tapKeyTextAt(*view, 1);  // inside "新服今日开启，"
  EXPECT_TRUE(openRequests().empty());

  tapKeyTextAt(*view, 8);  // inside "点击查看"
  EXPECT_EQ(openRequests(), (std::vector<std::string>{"https://example.com/event"}));
  EXPECT_TRUE(isOnScreen(*view));
}

// "请前往" takes units 0 to 2, so unit 4 lies inside the link text. The tap does hit the link, and it
// is the app scheme of the address that keeps it from being opened.
TEST_F(LaunchNoticeTest, ALinkAddressThatIsNoWebAddressIsNotOpened) {
  auto view = showNotice(notice("3", "", linkJson("请前往", "客服中心", "weixin://dl/chat")));
  tapKeyTextAt(*view, 4);
  EXPECT_TRUE(openRequests().empty());
}

// Both missing texts turn into "(null)", six units each. The search for the link text finds the
// first copy, so units 0 to 5 carry the link and the appended copy from 6 on does not. A tap at 2
// hits the mark but has no address to open.
TEST_F(LaunchNoticeTest, ALinkNoticeWhoseAddressIsNoJsonObjectShowsNullTwice) {
  auto view = showNotice(notice("3", "", "not json"));
  const auto& shown = view->keyTextView()->attributedText();
  EXPECT_EQ(shown.string(), "(null)(null)");
  EXPECT_EQ(shown.attributesAt(0).link, std::optional<std::string>("wenzilianjie://"));
  EXPECT_FALSE(shown.attributesAt(6).link.has_value());
  tapKeyTextAt(*view, 2);
  EXPECT_TRUE(openRequests().empty());
}

// `body` is the raw text the page posts, and an empty `opened` means that the message must be
// ignored. `body` owns its text because bridgeBody returns a temporary, into which a plain pointer
// would dangle.
struct BridgeCase {
  const char* name;
  std::string body;
  std::vector<std::string> opened;
};

class NoticeBridgeTest : public LaunchNoticeTest,
                         public ::testing::WithParamInterface<BridgeCase> {};

// postMessage must succeed for the ignored bodies too, so an empty list of requests means that the
// handler dropped the message, not that it never arrived. No message closes the notice, not even
// the one whose action is "close".
TEST_P(NoticeBridgeTest, OnlyOpenUrlWithAWebLinkOpensIt) {
  const auto& c = GetParam();
  auto view = showNotice(notice("2", "", "https://notice.example.com/n/12"));
  auto* engine = ScriptedWebEngine::of(*view->wkWebView());
  ASSERT_NE(engine, nullptr);
  ASSERT_EQ(engine->completeNavigation(), ScriptedWebEngine::Outcome::Finished);
  EXPECT_TRUE(engine->postMessage("eventComplete", c.body));
  driver().settle();
  EXPECT_EQ(openRequests(), c.opened);
  EXPECT_TRUE(isOnScreen(*view));
}

// The cases pass `data` as JSON already dumped to text, so it is encoded twice, as in
// {"action":"close","data":"{\"link\":\"...\"}"}. The handler has to parse the body first and then
// the string inside it.
std::string bridgeBody(const std::string& action, const Json& data) {
  return Json{{"action", action}, {"data", data}}.dump();
}

// Each ignored case breaks a single step: the action, the scheme of the link, the name of the link
// field, the inner JSON or the outer body. "OtherAction" keeps a good link so that only its action
// can stop it, and "BodyAList" is valid JSON but no object.
INSTANTIATE_TEST_SUITE_P(
    Messages, NoticeBridgeTest,
    ::testing::Values(
        BridgeCase{"OpenUrl",
                   bridgeBody("openurl", Json{{"link", "https://example.com/a"}}.dump()),
                   {"https://example.com/a"}},
        BridgeCase{"OpenUrlHttp",
                   bridgeBody("openurl", Json{{"link", "http://example.com/b"}}.dump()),
                   {"http://example.com/b"}},
        BridgeCase{
            "OtherAction", bridgeBody("close", Json{{"link", "https://example.com/a"}}.dump()), {}},
        BridgeCase{"JavaScriptLink",
                   bridgeBody("openurl", Json{{"link", "javascript:alert(1)"}}.dump()),
                   {}},
        BridgeCase{
            "AppSchemeLink", bridgeBody("openurl", Json{{"link", "alipay://pay"}}.dump()), {}},
        BridgeCase{
            "NoLink", bridgeBody("openurl", Json{{"href", "https://example.com/a"}}.dump()), {}},
        BridgeCase{"DataNotJson", bridgeBody("openurl", "https://example.com/a"), {}},
        BridgeCase{"BodyNotJson", "openurl", {}}, BridgeCase{"BodyAList", "[1,2]", {}}),
    [](const ::testing::TestParamInfo<BridgeCase>& info) { return info.param.name; });

// A page's script waits until its confirm or alert is answered, so a panel left open would hang
// the page. The pointers are asserted before use, since a panel may not have been created.
TEST_F(LaunchNoticeTest, ThePagesConfirmIsAnsweredYesAndItsAlertAcknowledged) {
  auto view = showNotice(notice("2", "", "https://notice.example.com/n/12"));
  auto* engine = ScriptedWebEngine::of(*view->wkWebView());
  ASSERT_NE(engine, nullptr);
  ASSERT_EQ(engine->completeNavigation(), ScriptedWebEngine::Outcome::Finished);
  auto confirm = engine->runConfirmPanel("继续吗？");
  auto alert = engine->runAlertPanel("提示");
  driver().settle();
  ASSERT_TRUE(confirm && alert);
  EXPECT_TRUE(confirm->answered);
  EXPECT_TRUE(confirm->confirmed);
  EXPECT_TRUE(alert->answered);
}

// Two closes arrive before the queue has settled: the tap and a direct dissmiss. The close block
// must still run just once, or the launch would go on twice.
TEST_F(LaunchNoticeTest, ClosingTakesTheNoticeDownThenLetsTheLaunchGoOnOnce) {
  auto view = showNotice(notice("1", "正文"));
  // Taken before closing, so that the cover can still be asked afterwards whether it has left the
  // window.
  auto cover = view->coverView();
  ASSERT_TRUE(cover);
  ASSERT_TRUE(driver().tap(*view->closeBtn()).has_value());
  view->dissmiss();  // a second close before it is gone
  driver().settle();
  EXPECT_FALSE(isOnScreen(*view));
  EXPECT_FALSE(isOnScreen(*cover));
  EXPECT_EQ(closed, 1);
}

// binData also accepts the complete reply and finds data.notice_data by itself. The type is the
// number 1 here, not the text "1", and must select the same kind. Binding alone fills the views;
// the notice is never shown.
TEST_F(LaunchNoticeTest, TheWholeInitReplyFillsTheNotice) {
  auto view = ZRJHInitNoticeView::create();
  view->binData(
      Json::parse(R"({"code":200,"data":{"notice_data":{"notice_title":"公告","notice_type":1,
                                "notice_content":"内容"}}})"));
  EXPECT_EQ(view->titleLabel()->text(), "公告");
  EXPECT_FALSE(view->textView()->isHidden());
  EXPECT_EQ(view->textView()->text(), "内容");
}

// Both pop-ups in both orientations: the frame of the orientation, centred,
// with the content area of that orientation.
struct SizeCase {
  const char* name;
  platform::testing::ScreenSetup screen;
  // Has a zero origin: the background is compared with it as it stands, and centred() works out
  // the place on the screen.
  Rect launchFrame;
  // Shared by the web view, the text view and the link text view, in the pop-up's own coordinates.
  Rect launchContent;
  Rect launchClose;
  Rect noticeFrame;
  Rect noticeText;
  Rect noticeClose;
  const char* noticeBackground;
};

class NoticeSizeTest : public PopupTest, public ::testing::WithParamInterface<SizeCase> {
 protected:
  NoticeSizeTest() : PopupTest(GetParam().screen) {}
};

// Only the size of `frame` counts, its origin is dropped. A 400 x 320 frame on a 667 x 375 screen
// lands at (133.5, 27.5).
Rect centred(const Rect& frame, platform::Size screen) {
  return {(screen.width - frame.width()) / 2, (screen.height - frame.height()) / 2, frame.width(),
          frame.height()};
}

// A page notice is bound, yet the frames of the two hidden text views are checked as well: the
// layout doesn't depend on the type. The launch notice is closed before the second pop-up is
// shown.
TEST_P(NoticeSizeTest, EachPopUpTakesTheSizesOfTheOrientation) {
  const auto& c = GetParam();
  auto launch = ZRJHInitNoticeView::create();
  launch->binData(notice("2", "", "https://notice.example.com/n/12"));
  launch->show();
  driver().settle();
  EXPECT_EQ(launch->frame(), centred(c.launchFrame, c.screen.size));
  EXPECT_EQ(launch->backBg()->frame(), c.launchFrame);
  EXPECT_EQ(launch->wkWebView()->frame(), c.launchContent);
  EXPECT_EQ(launch->textView()->frame(), c.launchContent);
  EXPECT_EQ(launch->keyTextView()->frame(), c.launchContent);
  EXPECT_EQ(launch->closeBtn()->frame(), c.launchClose);
  auto* engine = ScriptedWebEngine::of(*launch->wkWebView());
  ASSERT_NE(engine, nullptr);
  EXPECT_FALSE(engine->isHidden());
  launch->dissmiss();
  driver().settle();

  auto popup = ZRJHNoticeView::create();
  popup->binData(AgeNotice{"健康游戏忠告", "抵制不良游戏，拒绝盗版游戏。"});
  popup->show();
  driver().settle();
  EXPECT_EQ(popup->frame(), centred(c.noticeFrame, c.screen.size));
  EXPECT_EQ(popup->textView()->frame(), c.noticeText);
  EXPECT_EQ(popup->closeBtn()->frame(), c.noticeClose);
  EXPECT_EQ(popup->backBg()->imageName(), c.noticeBackground);
}

// Portrait has measures of its own and is no scaled landscape. In the third case 1334 / 667 = 2,
// so offsets grow along with sizes: the content area 20, 40, 360, 215 becomes 40, 80, 720, 430.
// The background follows the orientation, not the scale.
INSTANTIATE_TEST_SUITE_P(
    Orientations, NoticeSizeTest,
    ::testing::Values(
        SizeCase{"Landscape", platform::testing::ScreenSetup::landscape(), Rect{0, 0, 400, 320},
                 Rect{20, 40, 360, 215}, Rect{125, 260, 150, 35}, Rect{0, 0, 435, 360},
                 Rect{30, 78, 375, 260}, Rect{365, 0, 65, 65}, "ZRDAXSDK.bundle/gifts/bg_notice"},
        SizeCase{"Portrait", platform::testing::ScreenSetup::portrait(), Rect{0, 0, 360, 360},
                 Rect{20, 42, 320, 255}, Rect{105, 300, 150, 35}, Rect{0, 0, 360, 520},
                 Rect{30, 78, 300, 420}, Rect{290, 0, 65, 65},
                 "ZRDAXSDK.bundle/portrait/bg_notice"},
        // 1334 x 750 landscape: everything twice as large.
        SizeCase{"LandscapeTwiceAsLarge", platform::testing::ScreenSetup::landscape({1334, 750}),
                 Rect{0, 0, 800, 640}, Rect{40, 80, 720, 430}, Rect{250, 520, 300, 70},
                 Rect{0, 0, 870, 720}, Rect{60, 156, 750, 520}, Rect{730, 0, 130, 130},
                 "ZRDAXSDK.bundle/gifts/bg_notice"}),
    [](const ::testing::TestParamInfo<SizeCase>& info) { return info.param.name; });

class NoticePopUpTest : public PopupTest {};

// This pop-up has a web view and a link text view too, but both stay hidden and the engine gets no
// load.
TEST_F(NoticePopUpTest, ShowsTheTitleAndTextAndClosesWithoutCallingAnything) {
  NoticeViewPresenter presenter;
  presenter.showNotice(AgeNotice{"健康游戏忠告", "抵制不良游戏，拒绝盗版游戏。"});
  driver().settle();
  auto view = driver().findOfType<ZRJHNoticeView>();
  ASSERT_TRUE(view);
  EXPECT_EQ(view->titleLabel()->text(), "健康游戏忠告");
  EXPECT_EQ(view->titleLabel()->textColor(), Color::rgb255(234, 203, 162));
  EXPECT_EQ(view->titleLabel()->font().fontName(), "FZCuYuan-M03S");
  EXPECT_EQ(view->titleLabel()->font().pointSize(), 18);
  EXPECT_EQ(view->textView()->text(), "抵制不良游戏，拒绝盗版游戏。");
  EXPECT_EQ(view->textView()->font().fontName(), "Helvetica");
  EXPECT_EQ(view->titleBg()->imageName(), "ZRDAXSDK.bundle/gifts/bg_notice_title");
  EXPECT_EQ(view->closeBtn()->currentBackgroundImage() != nullptr, true);
  EXPECT_TRUE(view->wkWebView()->isHidden());
  EXPECT_TRUE(view->keyTextView()->isHidden());
  auto* engine = ScriptedWebEngine::of(*view->wkWebView());
  ASSERT_NE(engine, nullptr);
  EXPECT_TRUE(engine->loads().empty());

  auto cover = view->coverView();
  ASSERT_TRUE(driver().tap(*view->closeBtn()).has_value());
  // Nothing settles between the tap and these checks, so the pop-up must be gone when tap returns.
  // The local pointers keep view and cover alive; what is tested is that they left the window.
  EXPECT_FALSE(isOnScreen(*view));
  EXPECT_FALSE(isOnScreen(*cover));
  EXPECT_FALSE(driver().findOfType<ZRJHNoticeView>());
}

TEST_F(NoticePopUpTest, TheLaunchNoticePresenterRunsTheCloseCallbackAfterTheNoticeIsGone) {
  NoticeViewPresenter presenter;
  bool goneWhenClosed = false;
  int closed = 0;
  // Looks into the window at the very moment of the call. `goneWhenClosed` starts as false, so a
  // callback that runs too early fails the test just as one that never runs.
  presenter.showLaunchNotice(notice("1", "正文"), [&] {
    ++closed;
    goneWhenClosed = !driver().findOfType<ZRJHInitNoticeView>();
  });
  driver().settle();
  auto view = driver().findOfType<ZRJHInitNoticeView>();
  ASSERT_TRUE(view);
  EXPECT_EQ(closed, 0);
  ASSERT_TRUE(driver().tap(*view->closeBtn()).has_value());
  EXPECT_EQ(closed, 1);
  EXPECT_TRUE(goneWhenClosed);
}

}  // namespace
}  // namespace gamesdk::testing
