/*
 * Asks the user to accept or refuse the agreement and privacy texts, and reports the answer
 * through callbacks. create builds the panel, setStrContent styles the text and its two links, and
 * showAlertSureAction stores the four callbacks and puts the panel on the window. Both buttons
 * lead to dismissAlertView, which takes the panel down only on agreement. Link taps arrive in
 * shouldInteractWithURL, which runs a callback or passes a web address on.
 */
#include "gamesdk/core/popups/ZRUserProtocolAlerView.h"

#include <utility>

#include "gamesdk/core/popups/WebAddressOpening.h"
#include "platform/dispatch/MainQueue.h"
#include "platform/dispatch/WeakBind.h"
#include "platform/foundation/URLOpener.h"
#include "platform/log/Log.h"
#include "platform/ui/AttributedString.h"
#include "platform/ui/Button.h"
#include "platform/ui/Font.h"
#include "platform/ui/Label.h"
#include "platform/ui/PopupLayout.h"
#include "platform/ui/Window.h"

namespace gamesdk {
namespace {

using platform::Color;
using platform::ControlState;
using platform::Font;
using platform::Rect;

// Frames are in design points within a 320-wide panel. The buttons sit evenly: disagree covers 40
// to 135 and agree 185 to 280, which leaves 40 at either side. The text ends at 270, just above
// their top at 276.
constexpr Rect kConsentPanelFrame{0, 0, 320, 320};
constexpr Rect kConsentTitleFrame{0, 0, 320, 50};
constexpr Rect kTextFrame{10, 50, 300, 220};
constexpr Rect kDisagreeFrame{40, 276, 95, 35};
constexpr Rect kAgreeFrame{185, 276, 95, 35};

constexpr Color kConsentTextColor = Color::rgb255(66, 66, 66);
constexpr Color kConsentLinkColor = Color::rgb255(32, 145, 227);
constexpr Color kAgreeColor = Color::rgb255(56, 57, 61);
constexpr double kTextLineSpacing = 5;
constexpr double kConsentTextFontSize = 15;
constexpr double kButtonCornerRadius = 18;
constexpr double kShowSeconds = 1.0;
constexpr double kFadeSeconds = 0.5;

}  // namespace

std::shared_ptr<ZRUserProtocolAlerView> ZRUserProtocolAlerView::create() {
  PLATFORM_ASSERT_MAIN_THREAD();
  auto view = std::make_shared<ZRUserProtocolAlerView>(Key{});
  // Cannot move into the constructor: drawIt calls shared_from_this, which needs a shared_ptr that
  // already owns the view.
  view->drawIt();
  return view;
}

ZRUserProtocolAlerView::ZRUserProtocolAlerView(Key) : View(Rect::zero()) {}

ZRUserProtocolAlerView::~ZRUserProtocolAlerView() = default;

void ZRUserProtocolAlerView::drawIt() {
  using platform::popup::scaled;

  contentView_ = std::make_shared<platform::View>();
  titleL_ = std::make_shared<platform::Label>();
  textView_ = std::make_shared<platform::TextView>();
  agreeBtn_ = std::make_shared<platform::Button>();
  diagreeBtn_ = std::make_shared<platform::Button>();

  addSubview(contentView_);
  contentView_->addSubview(titleL_);
  contentView_->addSubview(textView_);
  contentView_->addSubview(agreeBtn_);
  contentView_->addSubview(diagreeBtn_);

  contentView_->setFrame(scaled(kConsentPanelFrame));
  contentView_->setBackgroundColor(Color::white());
  contentView_->setCornerRadius(10);

  titleL_->setFrame(scaled(kConsentTitleFrame));
  titleL_->setText("用户协议与隐私政策");
  titleL_->setTextColor(Color::black());
  titleL_->setFont(Font::systemFont(17, platform::FontWeight::Heavy));
  titleL_->setTextAlignment(platform::TextAlignment::Center);

  textView_->setFrame(scaled(kTextFrame));
  textView_->setScrollEnabled(false);
  textView_->setShowsVerticalScrollIndicator(false);
  textView_->setShowsHorizontalScrollIndicator(false);
  textView_->setEditable(false);
  textView_->setTextColor(kConsentTextColor);
  textView_->setFont(Font::systemFont(kConsentTextFontSize));
  // The view is its text view's delegate, held weakly because it also owns that text view. The
  // cast is needed since shared_from_this gives the type of the base view.
  textView_->setDelegate(std::weak_ptr<platform::TextViewDelegate>(
      std::static_pointer_cast<ZRUserProtocolAlerView>(shared_from_this())));

  diagreeBtn_->setFrame(scaled(kDisagreeFrame));
  diagreeBtn_->setTitle("不同意", ControlState::Normal);
  diagreeBtn_->titleLabel()->setFont(Font::systemFont(18));
  diagreeBtn_->setTitleColor(Color::gray(), ControlState::Normal);
  diagreeBtn_->setBorderColor(Color::gray());
  diagreeBtn_->setBorderWidth(1);
  diagreeBtn_->setCornerRadius(kButtonCornerRadius);

  agreeBtn_->setFrame(scaled(kAgreeFrame));
  agreeBtn_->setTitle("同意", ControlState::Normal);
  agreeBtn_->titleLabel()->setFont(Font::systemFont(18));
  agreeBtn_->setTitleColor(Color::white(), ControlState::Normal);
  agreeBtn_->setBackgroundColor(kAgreeColor);
  agreeBtn_->setCornerRadius(kButtonCornerRadius);

  // Both buttons share this handler; dismissAlertView tells them apart by the sender.
  const auto action =
      platform::bindWeak(this, [](ZRUserProtocolAlerView& alert, platform::Control& sender) {
        alert.dismissAlertView(sender);
      });
  diagreeBtn_->addTarget(platform::ControlEvents::TouchUpInside, action);
  agreeBtn_->addTarget(platform::ControlEvents::TouchUpInside, action);
}

// Builds the styled text in layers: colour for the whole text, then the link ranges, then font and
// line spacing for the whole text again. The links get their colour from the text view's link
// attributes, not from the string.
void ZRUserProtocolAlerView::setStrContent(const std::string& text) {
  strContent_ = text;

  platform::AttributedString content(text);
  content.addAttributes({.foregroundColor = kConsentTextColor});
  // Only the first occurrence of each link text carries the link; a text
  // without one simply shows no such link.
  if (auto privacy = content.rangeOf(kPrivacyLinkText))
    content.addAttributes({.link = kPrivacyLink}, *privacy);
  if (auto agreement = content.rangeOf(kAgreementLinkText))
    content.addAttributes({.link = kAgreementLink}, *agreement);
  platform::ParagraphStyle paragraph;
  paragraph.lineSpacing = kTextLineSpacing;
  content.addAttributes(
      {.font = Font::systemFont(kConsentTextFontSize), .paragraphStyle = paragraph});

  textView_->setLinkTextAttributes({.foregroundColor = kConsentLinkColor});
  textView_->setAttributedText(content);
}

void ZRUserProtocolAlerView::showAlertSureAction(Action sure, Action cancel, Action privateAction,
                                                 Action delegateAction) {
  PLATFORM_ASSERT_MAIN_THREAD();
  // The callbacks are stored before the window is looked up. Without a key window the error is
  // logged and the pop-up never appears, so the caller gets no answer. delegateAction runs when a
  // "delegate" link is tapped, not when the user refuses.
  agreeActionBlock_ = std::move(sure);
  disagreeActionBlock_ = std::move(cancel);
  privateActionBlock_ = std::move(privateAction);
  delegateDisagreeActionBlock_ = std::move(delegateAction);

  auto window = platform::popup::keyWindow();
  if (!window) {
    platform::log::error("consent: no key window to show the pop-up on");
    return;
  }
  coverView_ = platform::popup::makeCover(window->bounds());
  window->addSubview(coverView_);

  setFrame(platform::popup::scaled(kConsentPanelFrame));
  setCenter(window->bounds().center());
  window->addSubview(shared_from_this());
  View::animate(kShowSeconds, [this] { setAlpha(1); });
}

void ZRUserProtocolAlerView::dismissAlertView(const platform::Control& sender) {
  PLATFORM_ASSERT_MAIN_THREAD();
  // Any sender but the agree button counts as a refusal. The pop-up then stays up, so the callback
  // runs again on each further tap. It is called through a copy, so it may safely replace the
  // stored one.
  if (&sender != agreeBtn_.get()) {
    if (auto disagree = disagreeActionBlock_) disagree();
    return;
  }
  // A second tap while the pop-up fades agrees only once.
  if (agreeing_) return;
  // Not reset here, so one view agrees at most once; create a new one to ask again.
  agreeing_ = true;
  // Held weakly: the animation that holds this completion belongs to the view.
  View::animate(
      kFadeSeconds, [this] { setAlpha(0); },
      platform::bindWeak(this, [](ZRUserProtocolAlerView& self, bool) {
        if (self.coverView_) self.coverView_->removeFromSuperview();
        self.removeFromSuperview();
        if (auto agree = self.agreeActionBlock_) agree();
      }));
}

bool ZRUserProtocolAlerView::shouldInteractWithURL(platform::TextView&, const std::string& url,
                                                   platform::TextRange) {
  // The schemes compared here must match those of kPrivacyLink and kAgreementLink, or a tap on the
  // pop-up's own link would be treated as an outside address.
  const std::string scheme = platform::URLOpener::schemeOf(url);
  Action action;
  if (scheme == "privacy") {
    action = privateActionBlock_;
  } else if (scheme == "delegate") {
    action = delegateDisagreeActionBlock_;
  } else {
    // Not one of the pop-up's own links: only a web address leaves the app.
    openWebAddress(url, "consent link");
    return false;
  }
  // Without a stored callback the tap does nothing.
  if (action) action();
  // The link only marks the action; nothing is handed to the system.
  return false;
}

}  // namespace gamesdk
