/*
 * Builds and runs a reward pop-up whose views are all made once and then reused. create() makes
 * the object and lays out its subviews, binData() fills the scrolling strip, and show() hands the
 * view to modal::present and keeps the cover it returns. Both buttons end in dissmiss(), which
 * gives the cover, the close button and the view itself to modal::dismiss; the confirm button also
 * runs the close block. Frames are scaled when built, so a later rotation does not change them.
 */
#include "gamesdk/windows/shared/ZRCommonGiftView.h"

#include <utility>

#include "gamesdk/windows/shared/ModalPresentation.h"
#include "gamesdk/windows/shared/ZRJHPropsButton.h"
#include "platform/dispatch/MainQueue.h"
#include "platform/dispatch/WeakBind.h"
#include "platform/ui/Button.h"
#include "platform/ui/Color.h"
#include "platform/ui/Font.h"
#include "platform/ui/Image.h"
#include "platform/ui/ImageView.h"
#include "platform/ui/Label.h"
#include "platform/ui/PopupLayout.h"
#include "platform/ui/ScrollView.h"

namespace gamesdk {
namespace {

using platform::Rect;
using platform::popup::scaled;

constexpr const char* kGiftBoxPicture = "ZRDAXSDK.bundle/portrait/frame_propsbg";
constexpr const char* kGiftClosePicture = "ZRDAXSDK.bundle/gifts/time_gift_selectclose";
constexpr const char* kGiftSurePicture = "ZRDAXSDK.bundle/gifts/pop_litime_btn";
constexpr const char* kGiftText = "恭喜获得丰厚奖励, 请前往邮件查收。";
constexpr platform::Color kGiftPanelColor = platform::Color::rgb255(250, 235, 211);
constexpr platform::Color kGiftTextColor = platform::Color::rgb255(127, 95, 69);
// Points, not design units.
constexpr double kGiftPanelCornerRadius = 4;
constexpr double kGiftTextFontSize = 14;
constexpr double kGiftSureFontSize = 14;

// Design units.
constexpr Rect kGiftBoxFrame{0, 0, 360, 286};
constexpr Rect kGiftCloseFrame{315, 20, 36, 36};
constexpr Rect kGiftTextFrame{40, 70, 280, 70};
constexpr Rect kGiftStripFrame{30, 155, 300, 65};
constexpr Rect kGiftSureFrame{145, 248, 75, 26};
// An item is 56 wide, so a pitch of 60 leaves 4 units between neighbours.
constexpr double kGiftItemPitch = 60;
constexpr double kGiftItemWidth = 56;
constexpr double kGiftItemHeight = 65;

}  // namespace

// The layout is a second step because drawIt takes weak references to the view, and those work
// only once a shared_ptr owns it, which is not yet so inside the constructor. The constructor is
// public for make_shared; its private Key type points callers here.
std::shared_ptr<ZRCommonGiftView> ZRCommonGiftView::create() {
  PLATFORM_ASSERT_MAIN_THREAD();
  auto view = std::make_shared<ZRCommonGiftView>(Key{});
  view->drawIt();
  return view;
}

ZRCommonGiftView::ZRCommonGiftView(Key) : View(Rect::zero()) {}

ZRCommonGiftView::~ZRCommonGiftView() = default;

void ZRCommonGiftView::drawIt() {
  backBg_ = std::make_shared<platform::ImageView>();
  backBg_->setImageNamed(kGiftBoxPicture);
  backBg_->setUserInteractionEnabled(true);
  backBg_->setFrame(scaled(kGiftBoxFrame));

  closeBtn_ = std::make_shared<platform::Button>();
  closeBtn_->setBackgroundImage(platform::Image::named(kGiftClosePicture),
                                platform::ControlState::Normal);
  closeBtn_->setFrame(scaled(kGiftCloseFrame));
  // The view owns the button and the button owns this handler, so a strong reference back would
  // keep the pop-up alive for good.
  closeBtn_->addTarget(platform::ControlEvents::TouchUpInside,
                       platform::bindWeak(this, [](ZRCommonGiftView& self, platform::Control&) {
                         self.dissmiss();
                       }));

  contentBg_ = std::make_shared<platform::View>();
  contentBg_->setBackgroundColor(kGiftPanelColor);
  contentBg_->setCornerRadius(kGiftPanelCornerRadius);
  contentBg_->setClipsToBounds(true);
  contentBg_->setFrame(scaled(kGiftTextFrame));

  content_ = std::make_shared<platform::Label>();
  content_->setText(kGiftText);
  content_->setTextColor(kGiftTextColor);
  content_->setTextAlignment(platform::TextAlignment::Center);
  content_->setNumberOfLines(0);
  content_->setFont(platform::Font::named("Helvetica", scaled(kGiftTextFontSize)));
  // Same frame as the panel, so the centred text sits in the middle of it. The label must be added
  // after the panel to be seen on top.
  content_->setFrame(scaled(kGiftTextFrame));

  scrollView_ = std::make_shared<platform::ScrollView>();
  scrollView_->setFrame(scaled(kGiftStripFrame));
  // As large as the strip itself, so there is nothing to scroll until binData sets the real width.
  scrollView_->setContentSize({scaled(kGiftStripFrame.width()), scaled(kGiftStripFrame.height())});
  scrollView_->setDelegate(platform::weakSelf(this));

  sureBtn_ = std::make_shared<platform::Button>();
  sureBtn_->setBackgroundImage(platform::Image::named(kGiftSurePicture),
                               platform::ControlState::Normal);
  sureBtn_->setAttributedTitle(modal::confirmTitle(kGiftSureFontSize),
                               platform::ControlState::Normal);
  sureBtn_->setFrame(scaled(kGiftSureFrame));
  sureBtn_->addTarget(platform::ControlEvents::TouchUpInside,
                      platform::bindWeak(this, [](ZRCommonGiftView& self, platform::Control&) {
                        self.toLimitBuyViewClick();
                      }));

  addSubview(backBg_);
  addSubview(closeBtn_);
  addSubview(contentBg_);
  addSubview(content_);
  addSubview(scrollView_);
  addSubview(sureBtn_);
  // Has to come after the subviews are added: in landscape it brings the close button to the
  // front, in portrait it moves it into the box picture. That picture starts at 0, 0, so the
  // button's frame fits in both places.
  modal::placeCloseButton(*this, *backBg_, closeBtn_);
}

void ZRCommonGiftView::binData(const std::vector<AnyRewardItem>& items) {
  PLATFORM_ASSERT_MAIN_THREAD();
  // A copy, since each removal changes the strip's own list during the loop.
  const std::vector<std::shared_ptr<platform::View>> old = scrollView_->subviews();
  for (const auto& view : old) view->removeFromSuperview();
  for (size_t i = 0; i < items.size(); ++i) {
    auto button = std::make_shared<ZRJHPropsButton>(
        scaled(Rect{kGiftItemPitch * static_cast<double>(i), 0, kGiftItemWidth, kGiftItemHeight}));
    button->setUserInteractionEnabled(false);
    button->setModel(items[i]);
    scrollView_->addSubview(button);
  }
  // The width counts whole pitches: three items need 180 units and fit the strip's 300, five fill
  // it exactly, and six need 360, so the strip scrolls by 60. An empty list leaves an empty strip
  // of width 0.
  scrollView_->setContentSize(
      {scaled(kGiftItemPitch) * static_cast<double>(items.size()), scaled(kGiftItemHeight)});
}

void ZRCommonGiftView::show() {
  PLATFORM_ASSERT_MAIN_THREAD();
  // The cover is null when there was no window, and modal::dismiss skips null entries, so
  // dissmiss() still works then.
  coverView_ = modal::present(shared_from_this(), modal::kRewardStyle);
}

void ZRCommonGiftView::dissmiss() {
  PLATFORM_ASSERT_MAIN_THREAD();
  // The task holds a strong reference to this view, so the pop-up lives until it is removed even
  // if its owner lets go of it right after the tap.
  modal::dismiss({coverView_, closeBtn_, shared_from_this()});
}

// The removal is only queued on the main queue, and this runs on the main thread, so the block
// runs first, with the pop-up still on screen. The queued task also keeps this view alive while
// the block runs.
void ZRCommonGiftView::toLimitBuyViewClick() {
  dissmiss();
  // A copy: the block may set another one.
  if (auto closeBlock = closeBlock_) closeBlock();
}

}  // namespace gamesdk
