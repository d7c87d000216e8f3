/*
 * Builds a framed pop-up with a title and a plain text, using one of two fixed layouts for
 * portrait and landscape. create makes the parts, picks the layout and scales it to the screen;
 * binData may then be called as often as needed, since it just replaces the two texts. Showing and
 * closing are left to the base, NoticePopupView, which gets the panel's size from panelFrame.
 */
#include "gamesdk/core/popups/ZRJHNoticeView.h"

#include "platform/dispatch/MainQueue.h"
#include "platform/ui/Button.h"
#include "platform/ui/Font.h"
#include "platform/ui/Image.h"
#include "platform/ui/ImageView.h"
#include "platform/ui/Label.h"
#include "platform/ui/PopupLayout.h"
#include "platform/ui/WebView.h"
#include "platform/values/TextOf.h"

namespace gamesdk {
namespace {

using platform::Color;
using platform::Rect;

// One orientation's background picture and frames, in design points measured from the panel's top
// left corner; they pass through scaled before use.
struct NoticeLayout {
  const char* background;
  Rect panel;
  Rect close;
  Rect titleBg;
  Rect title;
  Rect text;
};

// The text frame leaves equal side margins: 30 + 300 + 30 = 360 here and 30 + 375 + 30 = 435 in
// landscape. Both end 22 above the bottom edge (520 - 498 and 360 - 338), so a change to a panel's
// size needs its text frame changed too.
constexpr NoticeLayout kPortrait{"ZRDAXSDK.bundle/portrait/bg_notice",
                                 {0, 0, 360, 520},
                                 {290, 0, 65, 65},
                                 {60, 5, 230, 30},
                                 {0, 5, 360, 30},
                                 {30, 78, 300, 420}};
constexpr NoticeLayout kLandscape{"ZRDAXSDK.bundle/gifts/bg_notice",
                                  {0, 0, 435, 360},
                                  {365, 0, 65, 65},
                                  {100, 15, 230, 30},
                                  {0, 15, 435, 30},
                                  {30, 78, 375, 260}};

const NoticeLayout& noticeLayout() {
  return platform::popup::isLandscape() ? kLandscape : kPortrait;
}

constexpr Color kTitleColor = Color::rgb255(234, 203, 162);
constexpr Color kNoticeTextColor = Color::rgb255(130, 89, 73);
constexpr Color kWebBackground = Color::rgb255(235, 203, 155);
constexpr double kTitleFontSize = 18;
constexpr double kNoticeTextFontSize = 16;

}  // namespace

// Other code cannot name the private Key, so it comes through here and gets a view that drawIt has
// already filled.
std::shared_ptr<ZRJHNoticeView> ZRJHNoticeView::create() {
  PLATFORM_ASSERT_MAIN_THREAD();
  auto view = std::make_shared<ZRJHNoticeView>(Key{});
  view->drawIt();
  return view;
}

ZRJHNoticeView::ZRJHNoticeView(Key) {}

ZRJHNoticeView::~ZRJHNoticeView() = default;

void ZRJHNoticeView::drawIt() {
  using platform::popup::scaled;
  makeParts();
  titleBg_ = std::make_shared<platform::ImageView>();

  // Later subviews are drawn over earlier ones: the background goes in first, and the title's
  // strip before the title.
  addSubview(backBg_);
  addSubview(titleBg_);
  addSubview(closeBtn_);
  addSubview(titleLabel_);
  addSubview(textView_);
  addSubview(keyTextView_);
  wkWebView_ = makeWebView();
  addSubview(wkWebView_);

  const NoticeLayout& l = noticeLayout();
  backBg_->setImageNamed(l.background);
  titleBg_->setImageNamed("ZRDAXSDK.bundle/gifts/bg_notice_title");
  closeBtn_->setBackgroundImage(platform::Image::named("ZRDAXSDK.bundle/gifts/notice_close"),
                                platform::ControlState::Normal);

  titleLabel_->setTextColor(kTitleColor);
  titleLabel_->setTextAlignment(platform::TextAlignment::Center);
  titleLabel_->setNumberOfLines(0);
  titleLabel_->setFont(platform::Font::named("FZCuYuan-M03S", scaled(kTitleFontSize)));

  textView_->setBackgroundColor(Color::clear());
  textView_->setTextColor(kNoticeTextColor);
  textView_->setTextAlignment(platform::TextAlignment::Left);
  textView_->setEditable(false);
  textView_->setFont(platform::Font::named("Helvetica", scaled(kNoticeTextFontSize)));

  keyTextView_->setBackgroundColor(Color::clear());
  keyTextView_->setEditable(false);
  keyTextView_->setHidden(true);
  wkWebView_->setBackgroundColor(kWebBackground);
  wkWebView_->setHidden(true);

  backBg_->setFrame(scaled(l.panel));
  closeBtn_->setFrame(scaled(l.close));
  titleBg_->setFrame(scaled(l.titleBg));
  titleLabel_->setFrame(scaled(l.title));
  textView_->setFrame(scaled(l.text));
  keyTextView_->setFrame(scaled(l.text));
  wkWebView_->setFrame(scaled(l.text));
}

Rect ZRJHNoticeView::panelFrame() const {
  return platform::popup::scaled(noticeLayout().panel);
}

// A missing "title" or "content" is not an error; it is shown as the text "(null)".
void ZRJHNoticeView::binData(const platform::Json& data) {
  binData(AgeNotice{platform::textOfKey(data, "title"), platform::textOfKey(data, "content")});
}

void ZRJHNoticeView::binData(const AgeNotice& notice) {
  titleLabel_->setText(notice.title);
  textView_->setText(notice.content);
}

}  // namespace gamesdk
