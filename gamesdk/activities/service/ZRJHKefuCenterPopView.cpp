/*
 * Builds a gift card in code, fills its item row from JSON, shows it and, once either button is
 * tapped, updates the stored pop-up list and takes the card down. create() lays out the fixed
 * parts, binData() then sizes the content picture and the row and makes one button per item, and
 * show() puts the card in the key window. The orientation read while drawing is kept and picks the
 * frame table for the later steps. Both buttons lead to end(), where they differ only in the
 * callback handed on.
 */
#include "gamesdk/activities/service/ZRJHKefuCenterPopView.h"

#include <algorithm>
#include <nlohmann/json.hpp>

#include "gamesdk/common/DataFormatHelpers.h"
#include "gamesdk/service/PopQueueStore.h"
#include "gamesdk/service/ZRJHTool.h"
#include "gamesdk/windows/shared/ModalPresentation.h"
#include "gamesdk/windows/shared/ZRJHPropsButton.h"
#include "platform/dispatch/MainQueue.h"
#include "platform/dispatch/WeakBind.h"
#include "platform/log/Log.h"
#include "platform/ui/AttributedString.h"
#include "platform/ui/Button.h"
#include "platform/ui/Font.h"
#include "platform/ui/Image.h"
#include "platform/ui/ImageView.h"
#include "platform/ui/PopupLayout.h"
#include "platform/ui/ScrollView.h"
#include "platform/ui/TextAttributes.h"
#include "platform/ui/Window.h"
#include "platform/values/RecordMapper.h"

namespace gamesdk {
namespace {

using platform::Rect;

// Rectangles are x, y, width, height in design units, and the parts are placed relative to the
// card. The tables below fill the members by position, and as all are Rect, a swapped pair would
// still compile.
struct KefuPopFrames {
  Rect card, backBg, closeBtn, titleBg, contentBg, claim;
};

// The background spans y 26 to 247, so the title picture at y 10 and the close button at y 20
// stick out above it.
constexpr KefuPopFrames kKefuPopLandscape{{0, 0, 550, 248},   {0, 26, 550, 221},
                                          {510, 20, 36, 36},  {330, 10, 172, 46},
                                          {162, 81, 245, 22}, {233, 203, 90, 31}};
constexpr KefuPopFrames kKefuPopPortrait{{0, 0, 375, 300},   {0, 26, 375, 274}, {335, 10, 36, 36},
                                         {160, 10, 172, 46}, {75, 81, 245, 22}, {153, 237, 90, 31}};

const KefuPopFrames& kefuPopFrames(platform::DesignOrientation orientation) {
  return orientation == platform::DesignOrientation::Landscape ? kKefuPopLandscape
                                                               : kKefuPopPortrait;
}

}  // namespace

// Drawing waits until make_shared has returned, because the button handlers take weak references
// to the view, and those need an owning shared_ptr to exist.
std::shared_ptr<ZRJHKefuCenterPopView> ZRJHKefuCenterPopView::create() {
  auto view = std::make_shared<ZRJHKefuCenterPopView>(Key{});
  view->drawIt();
  return view;
}

ZRJHKefuCenterPopView::ZRJHKefuCenterPopView(Key) : View(Rect::zero()) {}

ZRJHKefuCenterPopView::~ZRJHKefuCenterPopView() = default;

void ZRJHKefuCenterPopView::drawIt() {
  // Read once and stored, so that binData() and show() use the same table as the parts drawn here
  // even if the device turns in between.
  orientation_ = platform::popup::orientation();
  const KefuPopFrames& f = kefuPopFrames(orientation_);

  backBg_ = std::make_shared<platform::ImageView>(platform::popup::scaled(f.backBg));
  backBg_->setImageNamed(orientation_ == platform::DesignOrientation::Landscape
                             ? "ZRDAXSDK.bundle/gifts/pop_question_bg"
                             : "ZRDAXSDK.bundle/portrait/pop_bg_kf_por");
  addSubview(backBg_);

  // The view owns the button and the button its handler, so a strong reference in the handler
  // would close a cycle and keep the card alive.
  closeBtn_ = modal::makeCloseButton(
      platform::popup::scaled(f.closeBtn),
      platform::bindWeak(platform::weakSelf(this), [](ZRJHKefuCenterPopView& popup,
                                                      platform::Control&) { popup.dissmiss(); }));
  addSubview(closeBtn_);

  titleBg_ = std::make_shared<platform::ImageView>(platform::popup::scaled(f.titleBg));
  titleBg_->setImageNamed("ZRDAXSDK.bundle/gifts/pop_kefutitle");
  addSubview(titleBg_);

  // The content picture and the scroll view get no frame here; binData() sets both, so it has to
  // run for the row to take up any space.
  contentBg_ = std::make_shared<platform::ImageView>();
  contentBg_->setImageNamed("ZRDAXSDK.bundle/gifts/pop_kefucontent_bg");
  addSubview(contentBg_);

  scrollView_ = std::make_shared<platform::ScrollView>();
  scrollView_->setShowsHorizontalScrollIndicator(false);
  scrollView_->setShowsVerticalScrollIndicator(false);
  addSubview(scrollView_);

  toKefuCenterView_ = platform::Button::buttonWithType(platform::ButtonType::Custom);
  toKefuCenterView_->setFrame(platform::popup::scaled(f.claim));
  toKefuCenterView_->setBackgroundImage(
      platform::Image::named("ZRDAXSDK.bundle/gifts/time_btn_normal"),
      platform::ControlState::Normal);
  platform::TextAttributes claimTitle;
  claimTitle.font = platform::Font::named("YouSheBiaoTiHei", platform::popup::scaled(16));
  claimTitle.foregroundColor = platform::Color::white();
  claimTitle.strokeWidth = -4;
  claimTitle.strokeColor = platform::Color::rgb255(121, 94, 24);
  toKefuCenterView_->setAttributedTitle(platform::AttributedString(kClaimTitle, claimTitle),
                                        platform::ControlState::Normal);
  toKefuCenterView_->addTarget(
      platform::ControlEvents::TouchUpInside,
      platform::bindWeak(
          platform::weakSelf(this),
          [](ZRJHKefuCenterPopView& popup, platform::Control&) { popup.toKefuCenterViewClick(); }));
  addSubview(toKefuCenterView_);
}

void ZRJHKefuCenterPopView::binData(const platform::Json& giftItems) {
  const KefuPopFrames& f = kefuPopFrames(orientation_);
  const Rect content = platform::popup::scaled(f.contentBg);
  contentBg_->setFrame(content);
  // The row hangs 20 units below the content picture: 81 + 22 + 20 = 123 in both tables, ending at
  // 188, above the claim button at 203 or 237.
  scrollView_->setFrame(Rect{content.x(), content.maxY() + platform::popup::scaled(20),
                             content.width(), platform::popup::scaled(65)});
  // shared_from_this() yields a pointer to a base class that is not a ScrollViewDelegate, hence
  // the cast down to this class.
  scrollView_->setDelegate(std::static_pointer_cast<ZRJHKefuCenterPopView>(shared_from_this()));

  platform::Json list = giftItems;
  // JSON text is parsed first; text that yields no array becomes an empty list, which leaves the
  // row without items.
  if (list.is_string()) {
    list = DataFormatHelpers::arrayWithJsonString(list.get<std::string>())
               .value_or(platform::Json::array());
  }
  // The objects of the list, as many as the record mapper keeps of a list of
  // reward items.
  items_ = platform::valueFrom<std::vector<ZRJHQGitems>>(list);

  for (const auto& child : scrollView_->subviews()) child->removeFromSuperview();
  for (size_t i = 0; i < items_.size(); ++i) {
    auto button = std::make_shared<ZRJHPropsButton>(
        platform::popup::scaled(Rect{kItemPitch * static_cast<double>(i), 0, 56, 65}));
    button->setUserInteractionEnabled(false);
    button->setModel(items_[i]);
    scrollView_->addSubview(button);
  }
  // Items are 56 wide at a pitch of 60, leaving gaps of 4. Four items need 240 units and fit the
  // 245-wide row; five need 300 and scroll. The zero height leaves nothing to scroll vertically.
  scrollView_->setContentSize(
      platform::Size{platform::popup::scaled(kItemPitch) * static_cast<double>(items_.size()), 0});
}

void ZRJHKefuCenterPopView::show() {
  // Without a key window the card is not shown, the pending list stays as it was and neither
  // callback runs.
  auto window = platform::popup::keyWindow();
  if (!window) {
    platform::log::error("customer-service gift: no key window to show it on");
    return;
  }
  coverView_ = modal::showOnClearCover(*window, shared_from_this(),
                                       platform::popup::scaled(kefuPopFrames(orientation_).card));
}

void ZRJHKefuCenterPopView::dissmiss() {
  end(false);
}

void ZRJHKefuCenterPopView::toKefuCenterViewClick() {
  end(true);
}

// Works on a copy of the pending list and writes it back before the removal is scheduled, so the
// callback already finds the shortened list. For example, "22", "5", "22" becomes "5": std::remove
// moves the kept entries forward and erase cuts off the tail.
void ZRJHKefuCenterPopView::end(bool claimed) {
  auto queue = popQueue();
  if (!queue.empty()) {
    const std::string own = ZRJHTool::kCustomerServiceGiftPopEntry;
    queue.erase(std::remove(queue.begin(), queue.end(), own), queue.end());
    writePopQueue(queue);
  }
  // The callback is copied out of the view, so it does not depend on the card's members by the
  // time the later turn runs it.
  auto block = claimed ? popBlock_ : closeBlock_;
  platform::popup::removeOnLaterTurn({coverView_, closeBtn_, shared_from_this()}, block);
}

}  // namespace gamesdk
