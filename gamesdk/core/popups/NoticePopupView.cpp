/*
 * Builds the parts of a notice panel, shows it over a dimming cover, takes it down once, and
 * passes on the addresses the user or a page asks for. A subclass calls makeParts() and
 * makeWebView() and supplies panelFrame(), which show() reads. Addresses take two routes to
 * openWebAddress(): userContentController() for page messages, and shouldInteractWithURL() for
 * text links, which keyTextTapped() also calls. contentStr_ and contentUrl_ link fillKeyText()
 * with keyTextTapped(), because the styled text holds a marker and not the address.
 */
#include "gamesdk/core/popups/NoticePopupView.h"

#include <nlohmann/json.hpp>
#include <utility>

#include "gamesdk/core/ZRJHDaxDataFormat.h"
#include "gamesdk/core/popups/WebAddressOpening.h"
#include "platform/dispatch/MainQueue.h"
#include "platform/dispatch/WeakBind.h"
#include "platform/log/Log.h"
#include "platform/ui/AttributedString.h"
#include "platform/ui/Button.h"
#include "platform/ui/GestureRecognizer.h"
#include "platform/ui/ImageView.h"
#include "platform/ui/Label.h"
#include "platform/ui/PopupLayout.h"
#include "platform/ui/ScriptMessage.h"
#include "platform/ui/ScrollView.h"
#include "platform/ui/UserContentController.h"
#include "platform/ui/WebView.h"
#include "platform/ui/WebViewConfiguration.h"
#include "platform/ui/Window.h"
#include "platform/values/JsonAccess.h"
#include "platform/values/TextOf.h"

namespace gamesdk {
namespace {

// The object a bridge message's "data" names: the JSON text of an object
// (as pages send it) or, leniently, the object itself.
std::optional<platform::Json> bridgeData(const platform::Json& message) {
  // A "data" string such as {"link":"L"} is parsed into an object first; a missing member, a
  // number, or text that parses to something other than an object gives nullopt.
  const platform::Json* data = platform::jsonMember(message, "data");
  if (data == nullptr) return std::nullopt;
  if (data->is_object()) return *data;
  if (!data->is_string()) return std::nullopt;
  auto parsed = ZRJHDaxDataFormat::dictionaryWithJsonString(data->get<std::string>());
  if (!parsed || !parsed->is_object()) return std::nullopt;
  return parsed;
}

}  // namespace

// The frame stays zero until show(), because a base constructor cannot reach a subclass's
// panelFrame(). The parts are made separately too: shared_from_this() needs an owning shared_ptr,
// which does not exist yet here.
NoticePopupView::NoticePopupView() : View(platform::Rect::zero()) {}

NoticePopupView::~NoticePopupView() = default;

void NoticePopupView::makeParts() {
  backBg_ = std::make_shared<platform::ImageView>();
  backBg_->setUserInteractionEnabled(true);
  closeBtn_ = std::make_shared<platform::Button>();
  titleLabel_ = std::make_shared<platform::Label>();
  textView_ = std::make_shared<platform::TextView>();
  keyTextView_ = std::make_shared<platform::TextView>();

  // Bound weakly because the pop-up owns the button; a strong capture would form a cycle and keep
  // both alive.
  closeBtn_->addTarget(platform::ControlEvents::TouchUpInside,
                       platform::bindWeak(this, [](NoticePopupView& popup, platform::Control&) {
                         popup.dissmiss();
                       }));
  // Both text views report to this one object, so a link in either ends in
  // shouldInteractWithURL().
  textView_->setDelegate(platform::weakSelf(this));
  keyTextView_->setDelegate(platform::weakSelf(this));
}

std::shared_ptr<platform::WebView> NoticePopupView::makeWebView() {
  // Throws unless a shared_ptr already owns the pop-up. The cast to the full type lets one pointer
  // convert to the three listener interfaces below.
  auto self = std::static_pointer_cast<NoticePopupView>(shared_from_this());
  platform::WebViewConfiguration configuration;
  // Registered before the web view is built from this configuration, under the same name that
  // userContentController() checks.
  configuration.userContentController()->addScriptMessageHandler(
      std::weak_ptr<platform::ScriptMessageHandler>(self), kBridgeName);
  auto web = std::make_shared<platform::WebView>(platform::Rect::zero(), configuration);
  web->scrollView()->setContentInsetAdjustmentBehavior(
      platform::ContentInsetAdjustmentBehavior::Never);
  web->setUIListener(std::weak_ptr<platform::UIListener>(self));
  web->setNavigationListener(std::weak_ptr<platform::NavigationListener>(self));
  web->setBackgroundColor(platform::Color::white());
  return web;
}

void NoticePopupView::show() {
  PLATFORM_ASSERT_MAIN_THREAD();
  auto window = platform::popup::keyWindow();
  if (!window) {
    platform::log::error("notice: no key window to show the notice on");
    return;
  }
  // The cover goes in first so that the pop-up, added last, lies above it.
  coverView_ = platform::popup::makeCover(window->bounds());
  window->addSubview(coverView_);
  // The size must be set before the centre: a later setFrame() would overwrite the centring. The
  // origin that panelFrame() returns therefore has no effect on the final place.
  setFrame(panelFrame());
  setCenter(window->bounds().center());
  window->addSubview(shared_from_this());
}

void NoticePopupView::dissmiss() {
  PLATFORM_ASSERT_MAIN_THREAD();
  // A second tap before the pop-up is gone closes nothing more.
  if (dismissed_) return;
  // Set before the removal is queued and not cleared again, so one object serves one dismissal; a
  // further notice needs a new object.
  dismissed_ = true;
  // The strong capture keeps the pop-up alive until didDismiss() has run, even when the window
  // held the last other reference.
  auto self = std::static_pointer_cast<NoticePopupView>(shared_from_this());
  platform::popup::removeOnLaterTurn({coverView_, closeBtn_, self}, [self] { self->didDismiss(); });
}

void NoticePopupView::userContentController(platform::UserContentController&,
                                            const platform::ScriptMessage& message) {
  if (message.name() != kBridgeName) return;
  const auto body = ZRJHDaxDataFormat::dictionaryWithJsonString(message.bodyText());
  if (!body || !body->is_object()) {
    platform::log::warn("notice page: a bridge message that is not a JSON object was ignored");
    return;
  }
  // For {"action":"openurl","data":"{\"link\":\"L\"}"}, bridgeData() unpacks the inner text and
  // "L" goes to openWebAddress(), which still checks the scheme.
  if (platform::textOfKey(*body, "action") != "openurl") return;
  const auto data = bridgeData(*body);
  if (!data) {
    platform::log::warn("notice page: \"openurl\" without an object in \"data\" was ignored");
    return;
  }
  openWebAddress(platform::textOfKey(*data, "link"), "notice page openurl");
}

bool NoticePopupView::shouldInteractWithURL(platform::TextView&, const std::string& url,
                                            platform::TextRange) {
  openWebAddress(url, "notice link");
  // Opened here (or dropped): the text view must not open it again.
  return false;
}

void NoticePopupView::runJavaScriptConfirmPanel(platform::WebView&, const std::string&,
                                                const platform::FrameInfo&,
                                                std::function<void(bool)> completionHandler) {
  completionHandler(true);
}

void NoticePopupView::fillKeyText(const std::string& content, const std::string& linkText,
                                  const std::string& url) {
  // Kept for keyTextTapped(): contentStr_ finds the link's range again and contentUrl_ is the
  // address to open.
  contentStr_ = linkText;
  contentUrl_ = url;

  // "See " plus "rules" gives "See rules", with the link on the 5 characters from index 4.
  platform::AttributedString shown(content + linkText);
  const auto linkRange = shown.rangeOf(linkText);
  if (linkRange) shown.addAttributes({.link = kLinkMarker}, *linkRange);
  // Font and colour cover the whole text, link included. The colour is read from keyTextView_, so
  // makeParts() must have run and a wanted colour must be set before this call.
  shown.addAttributes(
      {.font = platform::Font::systemFont(16), .foregroundColor = keyTextView_->textColor()});
  if (linkRange)
    shown.addAttributes({.underlineStyle = platform::UnderlineStyle::Single}, *linkRange);
  keyTextView_->setAttributedText(shown);
}

void NoticePopupView::keyTextTapped(platform::GestureRecognizer& recognizer) {
  if (!keyTextView_ || keyTextView_->isHidden()) return;
  const platform::AttributedString& shown = keyTextView_->attributedText();
  // An empty text has no character 0 whose styling could be read below.
  if (shown.empty()) return;
  const platform::Point point = recognizer.locationInView(keyTextView_.get());
  // With "See rules" and the link on 4 to 8, position 9 (the end) reads character 8 and opens the
  // link, while position 4 reads the space at 3 and does nothing.
  const size_t position = keyTextView_->closestCharacterIndex(point);
  // The styling just before the position (at the very start: the first
  // character's).
  const platform::TextAttributes styling = shown.attributesAt(position > 0 ? position - 1 : 0);
  if (!styling.link) return;
  const auto range = shown.rangeOf(contentStr_).value_or(platform::TextRange{});
  // Passes the kept address, since kLinkMarker's own scheme is neither http nor https and would be
  // dropped. The range is not used by shouldInteractWithURL().
  shouldInteractWithURL(*keyTextView_, contentUrl_, range);
}

}  // namespace gamesdk
