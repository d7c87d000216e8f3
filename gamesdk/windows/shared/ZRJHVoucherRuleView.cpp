/*
 * Builds the rule pop-up and hands its showing and removal to the shared modal helpers. create()
 * makes the whole view tree, so the text can be set at once. show() keeps the cover it gets back,
 * and dissmiss() passes that cover on together with the close button and the view. Both buttons
 * run the same handler, which ends in dissmiss().
 */
#include "gamesdk/windows/shared/ZRJHVoucherRuleView.h"

#include "gamesdk/windows/shared/ModalPresentation.h"
#include "platform/dispatch/MainQueue.h"
#include "platform/dispatch/WeakBind.h"
#include "platform/ui/Button.h"
#include "platform/ui/Color.h"
#include "platform/ui/Font.h"
#include "platform/ui/Image.h"
#include "platform/ui/ImageView.h"
#include "platform/ui/PopupLayout.h"
#include "platform/ui/TextView.h"

namespace gamesdk {
namespace {

using platform::Rect;
using platform::popup::scaled;

constexpr const char* kRuleBoxPicture = "ZRDAXSDK.bundle/portrait/frame_bgprops";
constexpr const char* kRuleTitlePicture = "ZRDAXSDK.bundle/portrait/frame_bgprops_ruletitle";
constexpr const char* kRuleClosePicture = "ZRDAXSDK.bundle/gifts/time_gift_selectclose";
constexpr const char* kRuleSurePicture = "ZRDAXSDK.bundle/gifts/pop_litime_btn";
constexpr platform::Color kRuleTextColor = platform::Color::rgb255(143, 62, 13);
constexpr double kRuleTextFontSize = 14;
constexpr double kRuleSureFontSize = 16;

// Design units.
constexpr Rect kRuleBoxFrame{0, 0, 360, 286};
constexpr Rect kRuleTitleFrame{150, 35, 58, 15};
constexpr Rect kRuleCloseFrame{315, 20, 36, 36};
// Relative to the pop-up, like the other frames. The text ends at 70 + 165 = 235, which leaves 13
// units above the confirm button at 248.
constexpr Rect kRuleTextFrame{36, 70, 292, 165};
constexpr Rect kRuleSureFrame{140, 248, 84, 32};

}  // namespace

// Building takes two steps because an object has no shared owner yet while its constructor runs,
// and drawIt binds handlers weakly to it. The private Key lets make_shared reach a public
// constructor while keeping create() the normal way in.
std::shared_ptr<ZRJHVoucherRuleView> ZRJHVoucherRuleView::create() {
  PLATFORM_ASSERT_MAIN_THREAD();
  auto view = std::make_shared<ZRJHVoucherRuleView>(Key{});
  view->drawIt();
  return view;
}

ZRJHVoucherRuleView::ZRJHVoucherRuleView(Key) : View(Rect::zero()) {}

ZRJHVoucherRuleView::~ZRJHVoucherRuleView() = default;

void ZRJHVoucherRuleView::drawIt() {
  // The view owns the buttons and they hold this handler, so a strong reference here would keep
  // the view alive in a cycle.
  const auto close = platform::bindWeak(
      this, [](ZRJHVoucherRuleView& self, platform::Control&) { self.dissmiss(); });

  backBg_ = std::make_shared<platform::ImageView>();
  backBg_->setImageNamed(kRuleBoxPicture);
  backBg_->setUserInteractionEnabled(true);
  backBg_->setFrame(scaled(kRuleBoxFrame));

  titleBg_ = std::make_shared<platform::ImageView>();
  titleBg_->setImageNamed(kRuleTitlePicture);
  titleBg_->setFrame(scaled(kRuleTitleFrame));

  closeBtn_ = std::make_shared<platform::Button>();
  closeBtn_->setBackgroundImage(platform::Image::named(kRuleClosePicture),
                                platform::ControlState::Normal);
  closeBtn_->setFrame(scaled(kRuleCloseFrame));
  closeBtn_->addTarget(platform::ControlEvents::TouchUpInside, close);

  content_ = std::make_shared<platform::TextView>();
  content_->setBackgroundColor(platform::Color::clear());
  content_->setEditable(false);
  content_->setTextColor(kRuleTextColor);
  content_->setTextAlignment(platform::TextAlignment::Left);
  content_->setFont(platform::Font::named("Helvetica", scaled(kRuleTextFontSize)));
  content_->setFrame(scaled(kRuleTextFrame));

  sureBtn_ = std::make_shared<platform::Button>();
  sureBtn_->setBackgroundImage(platform::Image::named(kRuleSurePicture),
                               platform::ControlState::Normal);
  sureBtn_->setAttributedTitle(modal::confirmTitle(kRuleSureFontSize),
                               platform::ControlState::Normal);
  sureBtn_->setFrame(scaled(kRuleSureFrame));
  sureBtn_->addTarget(platform::ControlEvents::TouchUpInside, close);

  // The box picture goes in first so that the siblings added after it lie on top.
  addSubview(backBg_);
  addSubview(titleBg_);
  addSubview(closeBtn_);
  addSubview(content_);
  addSubview(sureBtn_);
  modal::placeCloseButton(*this, *backBg_, closeBtn_);
}

void ZRJHVoucherRuleView::setContentString(std::string_view text) {
  PLATFORM_ASSERT_MAIN_THREAD();
  content_->setText(text);
}

void ZRJHVoucherRuleView::show() {
  PLATFORM_ASSERT_MAIN_THREAD();
  // dissmiss() can only pass on the cover stored here, and a further show() replaces it.
  coverView_ = modal::present(shared_from_this(), modal::kRulesStyle);
}

void ZRJHVoucherRuleView::dissmiss() {
  PLATFORM_ASSERT_MAIN_THREAD();
  // The shared pointer in the argument keeps the view alive during the call, even if removal drops
  // other owners.
  modal::dismiss({coverView_, closeBtn_, shared_from_this()});
}

}  // namespace gamesdk
