/*
 * Fills a pop-up with the notice that came with the launch reply, in one of three forms. create
 * builds and lays out the parts; binData then takes the notice's fields from the reply, sets the
 * title and reveals the body view that suits the type. NoticePopupView, the base, supplies the
 * shared parts and the link handling. Once the notice is closed, didDismiss passes control on
 * through the stored callback.
 */
#include "gamesdk/core/popups/ZRJHInitNoticeView.h"

#include <nlohmann/json.hpp>
#include <utility>

#include "gamesdk/core/ZRJHDaxDataFormat.h"
#include "gamesdk/core/popups/LaunchNoticeLayout.h"
#include "gamesdk/core/popups/WebAddressOpening.h"
#include "platform/dispatch/MainQueue.h"
#include "platform/dispatch/WeakBind.h"
#include "platform/log/Log.h"
#include "platform/log/LogFields.h"
#include "platform/ui/Button.h"
#include "platform/ui/Font.h"
#include "platform/ui/Image.h"
#include "platform/ui/ImageView.h"
#include "platform/ui/Label.h"
#include "platform/ui/PopupLayout.h"
#include "platform/ui/TapGestureRecognizer.h"
#include "platform/ui/URLRequest.h"
#include "platform/ui/WebView.h"
#include "platform/values/JsonAccess.h"
#include "platform/values/TextOf.h"

namespace gamesdk {
namespace {

using platform::Color;
using platform::Rect;

constexpr Color kInitNoticeTextColor = Color::rgb255(130, 89, 73);
constexpr Color kKeyTextColor = Color::rgb255(152, 113, 91);
constexpr Color kInitNoticeLinkColor = Color::rgb255(33, 175, 215);

}  // namespace

std::shared_ptr<ZRJHInitNoticeView> ZRJHInitNoticeView::create() {
  PLATFORM_ASSERT_MAIN_THREAD();
  auto view = std::make_shared<ZRJHInitNoticeView>(Key{});
  view->drawIt();
  return view;
}

ZRJHInitNoticeView::ZRJHInitNoticeView(Key) {}

ZRJHInitNoticeView::~ZRJHInitNoticeView() = default;

void ZRJHInitNoticeView::drawIt() {
  using platform::popup::scaled;
  // Comes first, because the lines below use the background, button, label and text views without
  // creating them.
  makeParts();

  addSubview(backBg_);
  addSubview(closeBtn_);
  addSubview(titleLabel_);
  addSubview(textView_);
  addSubview(keyTextView_);
  wkWebView_ = makeWebView();
  addSubview(wkWebView_);

  backBg_->setImageNamed("ZRDAXSDK.bundle/portrait/bg_init");
  closeBtn_->setBackgroundImage(platform::Image::named("ZRDAXSDK.bundle/portrait/bg_sure"),
                                platform::ControlState::Normal);

  titleLabel_->setTextColor(Color::white());
  titleLabel_->setTextAlignment(platform::TextAlignment::Center);
  titleLabel_->setNumberOfLines(0);
  titleLabel_->setFont(platform::Font::boldSystemFont(20));

  textView_->setBackgroundColor(Color::clear());
  textView_->setTextColor(kInitNoticeTextColor);
  textView_->setTextAlignment(platform::TextAlignment::Left);
  textView_->setEditable(false);
  textView_->setFont(platform::Font::systemFont(16));

  keyTextView_->setBackgroundColor(Color::clear());
  keyTextView_->setTextColor(kKeyTextColor);
  keyTextView_->setTextAlignment(platform::TextAlignment::Left);
  keyTextView_->setEditable(false);
  keyTextView_->setFont(platform::Font::systemFont(16));

  // Read once, so the parts keep the arrangement they got at creation. The three body views can
  // share one rectangle because binData hides them all before it reveals at most one.
  const launch_notice_layout::Layout& l = launch_notice_layout::current();
  backBg_->setFrame(scaled(l.panel));
  closeBtn_->setFrame(scaled(l.close));
  titleLabel_->setFrame(scaled(l.title));
  textView_->setFrame(scaled(l.content));
  wkWebView_->setFrame(scaled(l.content));
  keyTextView_->setFrame(scaled(l.content));
}

Rect ZRJHInitNoticeView::panelFrame() const {
  return platform::popup::scaled(launch_notice_layout::current().panel);
}

// A reply without "data" or "notice_data" is not refused: the fields are then read from a null
// value and come out as "(null)". That type matches no branch below, so the pop-up has the title
// "(null)" and no body.
void ZRJHInitNoticeView::binData(const platform::Json& reply) {
  const platform::Json* data = platform::jsonMember(reply, "data");
  const platform::Json* notice = data ? platform::jsonMember(*data, "notice_data") : nullptr;
  const platform::Json none;
  const platform::Json& fields = notice ? *notice : none;
  binData(LaunchNotice{
      platform::textOfKey(fields, "notice_title"), platform::textOfKey(fields, "notice_type"),
      platform::textOfKey(fields, "notice_content"), platform::textOfKey(fields, "notice_url")});
}

void ZRJHInitNoticeView::binData(const LaunchNotice& notice) {
  titleLabel_->setText(notice.notice_title);
  // Hiding all three first lets the view be bound again: going from type "1" to "2" leaves no old
  // text over the page.
  textView_->setHidden(true);
  wkWebView_->setHidden(true);
  keyTextView_->setHidden(true);

  if (notice.notice_type == "1") {
    textView_->setHidden(false);
    textView_->setText(notice.notice_content);
  } else if (notice.notice_type == "2") {
    wkWebView_->setHidden(false);
    // Only a web page is loaded; any other address leaves the area empty.
    if (isWebAddress(notice.notice_url)) {
      wkWebView_->load(platform::URLRequest(notice.notice_url));
    } else {
      platform::log::warn("launch notice: not a web address, not loaded: {}",
                          platform::log::sizeOf(notice.notice_url));
    }
  } else if (notice.notice_type == "3") {
    keyTextView_->setHidden(false);
    // "notice_url" holds a JSON object text; anything else reads as no
    // object, whose values all read "(null)".
    const auto link = ZRJHDaxDataFormat::dictionaryWithJsonString(notice.notice_url);
    // For this type the text comes from "content" inside that JSON, and notice_content is not
    // read. fields may refer into link or none, so both must outlive the fillKeyText call.
    const platform::Json none;
    const platform::Json& fields = link && link->is_object() ? *link : none;
    keyTextView_->setLinkTextAttributes({.foregroundColor = kInitNoticeLinkColor});
    fillKeyText(platform::textOfKey(fields, "content"), platform::textOfKey(fields, "url_content"),
                platform::textOfKey(fields, "url"));
    keyTextView_->setEditable(false);
    keyTextView_->setScrollEnabled(false);
    keyTextView_->setSelectable(false);
    // The recognizer stays on the text view between bindings; a second one would make one tap call
    // keyTextTapped twice. It holds the pop-up weakly, since the pop-up itself owns the text view.
    if (linkTapAttached_) return;
    linkTapAttached_ = true;
    keyTextView_->addGestureRecognizer(
        std::make_shared<platform::TapGestureRecognizer>(platform::bindWeak(
            this, [](ZRJHInitNoticeView& popup, platform::GestureRecognizer& recognizer) {
              if (recognizer.state() != platform::GestureRecognizerState::Recognized) return;
              popup.keyTextTapped(recognizer);
            })));
  }
}

// The callback is moved into a local before it runs, so it may set a new close callback or release
// this view without destroying the function being executed. An unset callback is skipped.
void ZRJHInitNoticeView::didDismiss() {
  if (auto closed = std::move(closeBlock_)) closed();
}

}  // namespace gamesdk
