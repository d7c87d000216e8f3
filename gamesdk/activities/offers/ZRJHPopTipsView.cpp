/*
 * Shows a tip text with two ways out that differ only in the block they run. create() builds the
 * controls, the caller sets the text and the blocks, and show() presents the view and keeps the
 * returned cover. dissmiss() and sureBtnClick() then hand the same cover, close button and view to
 * modal::dismiss, one with closeBlock_ and the other with sureBlock_. A tap therefore runs one of
 * the two blocks, not both.
 */
#include "gamesdk/activities/offers/ZRJHPopTipsView.h"

#include "gamesdk/windows/shared/ModalPresentation.h"
#include "platform/dispatch/MainQueue.h"
#include "platform/dispatch/WeakBind.h"
#include "platform/ui/Button.h"
#include "platform/ui/Color.h"
#include "platform/ui/Font.h"
#include "platform/ui/Image.h"
#include "platform/ui/ImageView.h"
#include "platform/ui/Label.h"
#include "platform/ui/PopupLayout.h"

namespace gamesdk {
namespace {

using platform::Rect;
using platform::popup::scaled;

// The size pairs repeat the 280 x 180 frame of backBg_ and have to change together with it.
constexpr modal::ModalStyle kTipsStyle{
    platform::popup::CoverTint::Dimmed, {280, 180}, {280, 180}, modal::ModalHost::KeyWindow};

}  // namespace

std::shared_ptr<ZRJHPopTipsView> ZRJHPopTipsView::create() {
  PLATFORM_ASSERT_MAIN_THREAD();
  auto view = std::make_shared<ZRJHPopTipsView>(Key{});
  // This can't move into the constructor: the handlers bound in drawIt() need a view that a
  // shared_ptr already owns.
  view->drawIt();
  return view;
}

ZRJHPopTipsView::ZRJHPopTipsView(Key) : View(Rect::zero()) {}

ZRJHPopTipsView::~ZRJHPopTipsView() = default;

void ZRJHPopTipsView::drawIt() {
  backBg_ = std::make_shared<platform::ImageView>();
  backBg_->setImageNamed("ZRDAXSDK.bundle/portrait/frame_bgprops");
  backBg_->setUserInteractionEnabled(true);
  backBg_->setFrame(scaled(Rect{0, 0, 280, 180}));

  closeBtn_ = std::make_shared<platform::Button>();
  closeBtn_->setBackgroundImage(
      platform::Image::named("ZRDAXSDK.bundle/gifts/time_gift_selectclose"),
      platform::ControlState::Normal);
  closeBtn_->setFrame(scaled(Rect{246, 5, 36, 36}));
  // Bound weakly, since the view owns this button and a strong reference back would keep both
  // alive.
  closeBtn_->addTarget(
      platform::ControlEvents::TouchUpInside,
      platform::bindWeak(this, [](ZRJHPopTipsView& self, platform::Control&) { self.dissmiss(); }));

  content_ = std::make_shared<platform::Label>();
  content_->setFont(platform::Font::named("Helvetica", scaled(14.0)));
  // Zero lifts the line limit, so a long tip wraps within the label's width instead of staying on
  // one line.
  content_->setNumberOfLines(0);
  content_->setTextAlignment(platform::TextAlignment::Left);
  content_->setTextColor(platform::Color::rgb255(143, 62, 13));
  // The text area ends at 48 + 100 = 148, one unit above the confirm button's top at 149. A taller
  // label would run under the button, because the frame does not adapt to the text.
  content_->setFrame(scaled(Rect{26, 48, 232, 100}));

  sureBtn_ = std::make_shared<platform::Button>();
  sureBtn_->setBackgroundImage(platform::Image::named("ZRDAXSDK.bundle/gifts/pop_litime_btn"),
                               platform::ControlState::Normal);
  sureBtn_->setAttributedTitle(modal::confirmTitle(16), platform::ControlState::Normal);
  // 3 points higher than 152, so the button keeps off the box's border.
  sureBtn_->setFrame(scaled(Rect{105, 149, 75, 26}));
  sureBtn_->setAccessibilityIdentifier("ZRJHPopTipsView.sureBtn");
  sureBtn_->addTarget(platform::ControlEvents::TouchUpInside,
                      platform::bindWeak(this, [](ZRJHPopTipsView& self, platform::Control&) {
                        self.sureBtnClick();
                      }));

  // Subviews added later lie over earlier ones, so the background goes in first and the close
  // button ends up on top.
  addSubview(backBg_);
  addSubview(content_);
  addSubview(sureBtn_);
  addSubview(closeBtn_);
}

void ZRJHPopTipsView::setContentString(std::string_view text) {
  content_->setText(text);
}

void ZRJHPopTipsView::show() {
  PLATFORM_ASSERT_MAIN_THREAD();
  coverView_ = modal::present(shared_from_this(), kTipsStyle);
}

void ZRJHPopTipsView::dissmiss() {
  PLATFORM_ASSERT_MAIN_THREAD();
  modal::dismiss({coverView_, closeBtn_, shared_from_this()}, closeBlock_);
}

void ZRJHPopTipsView::sureBtnClick() {
  PLATFORM_ASSERT_MAIN_THREAD();
  // Apart from the block this matches dissmiss(), so a change to how the tip is taken down has to
  // be made in both.
  modal::dismiss({coverView_, closeBtn_, shared_from_this()}, sureBlock_);
}

}  // namespace gamesdk
