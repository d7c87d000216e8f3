/*
 * Builds a pop-up that offers one gift for coins and turns taps on its sure button into a single
 * call of the owner's exchange block. The path is create(), binData() for price and rewards, then
 * show(), which puts it on screen with a cover. A tap goes from sureBtnClick() through the delay_
 * timer to delayMethod(), which posts the block to the main queue. dissmiss() shares that timer
 * and cancels a tap still waiting. The grid reads dataArrM_ through the data source methods at the
 * end.
 */
#include "gamesdk/activities/welfare/ZRJHExchangeGiftView.h"

#include "gamesdk/activities/lottery/ZRJHTurnTableGiftCell.h"
#include "gamesdk/windows/shared/ModalPresentation.h"
#include "platform/dispatch/MainQueue.h"
#include "platform/dispatch/WeakBind.h"
#include "platform/ui/AttributedString.h"
#include "platform/ui/Button.h"
#include "platform/ui/CollectionView.h"
#include "platform/ui/CollectionViewFlowLayout.h"
#include "platform/ui/Font.h"
#include "platform/ui/Image.h"
#include "platform/ui/ImageView.h"
#include "platform/ui/Label.h"
#include "platform/ui/PopupLayout.h"

namespace gamesdk {

namespace {

using platform::Rect;
using platform::popup::scaled;

constexpr Rect kExchangeBoxFrame{0, 0, 360, 286};
constexpr Rect kExchangeTitleFrame{130, 35, 100, 15};
constexpr Rect kExchangeCloseFrame{315, 20, 36, 36};
constexpr Rect kExchangeGridFrame{30, 70, 300, 165};
constexpr Rect kExchangeSureFrame{120, 248, 125, 30};
constexpr const char* kExchangeTurnTableCell = "ZRJHTurnTableGiftCell";

}  // namespace

// Construction takes two steps because drawIt() binds weak handles to the view, and those need a
// shared_ptr owner that does not exist yet inside the constructor. Key is a private type, which
// steers callers through here.
std::shared_ptr<ZRJHExchangeGiftView> ZRJHExchangeGiftView::create() {
  auto view = std::make_shared<ZRJHExchangeGiftView>(Key{});
  view->drawIt();
  return view;
}

ZRJHExchangeGiftView::ZRJHExchangeGiftView(Key) : View(Rect::zero()) {}
ZRJHExchangeGiftView::~ZRJHExchangeGiftView() = default;

void ZRJHExchangeGiftView::drawIt() {
  setFrame(scaled(kExchangeBoxFrame));
  backBg_ = std::make_shared<platform::ImageView>(scaled(kExchangeBoxFrame));
  backBg_->setImageNamed("ZRDAXSDK.bundle/portrait/frame_bgprops");
  backBg_->setUserInteractionEnabled(true);

  titleBg_ = std::make_shared<platform::ImageView>(scaled(kExchangeTitleFrame));
  titleBg_->setImageNamed("ZRDAXSDK.bundle/portrait/frame_gifttitle");

  closeBtn_ = platform::Button::buttonWithType(platform::ButtonType::Custom);
  closeBtn_->setFrame(scaled(kExchangeCloseFrame));
  closeBtn_->setBackgroundImage(
      platform::Image::named("ZRDAXSDK.bundle/gifts/time_gift_selectclose"),
      platform::ControlState::Normal);
  // The view owns the button and the button owns this handler, so a strong capture would form a
  // cycle and keep the pop-up alive.
  closeBtn_->addTarget(platform::ControlEvents::TouchUpInside,
                       platform::bindWeak(this, [](ZRJHExchangeGiftView& self, platform::Control&) {
                         self.dissmiss();
                       }));

  auto layout = std::make_shared<platform::CollectionViewFlowLayout>();
  // In design units the 300-wide grid fits five 56-wide cells in a row (280). Its height of 165
  // shows two full rows of 65 (130) and part of a third.
  layout->setItemSize(platform::Size{scaled(56), scaled(65)});
  layout->setMinimumLineSpacing(0);
  layout->setMinimumInteritemSpacing(0);
  collectionView_ = std::make_shared<platform::CollectionView>(scaled(kExchangeGridFrame), layout);
  collectionView_->setBackgroundColor(platform::Color::clear());
  collectionView_->setShowsHorizontalScrollIndicator(false);
  collectionView_->setShowsVerticalScrollIndicator(false);
  collectionView_->registerClass<ZRJHTurnTableGiftCell>(kExchangeTurnTableCell);
  // Held weakly for the same reason as the handlers: the view owns the grid and is also its data
  // source.
  collectionView_->setDataSource(
      std::weak_ptr<platform::CollectionViewDataSource>(platform::weakSelf(this)));

  sureBtn_ = platform::Button::buttonWithType(platform::ButtonType::Custom);
  sureBtn_->setFrame(scaled(kExchangeSureFrame));
  sureBtn_->setBackgroundImage(platform::Image::named("ZRDAXSDK.bundle/gifts/pop_litime_btn"),
                               platform::ControlState::Normal);
  sureBtn_->titleLabel()->setFont(platform::Font::named("YouSheBiaoTiHei", scaled(10)));
  sureBtn_->addTarget(platform::ControlEvents::TouchUpInside,
                      platform::bindWeak(this, [](ZRJHExchangeGiftView& self, platform::Control&) {
                        self.sureBtnClick();
                      }));

  // Later subviews lie above earlier ones, so the background must go in first.
  addSubview(backBg_);
  addSubview(collectionView_);
  addSubview(sureBtn_);
  addSubview(titleBg_);
  addSubview(closeBtn_);
  modal::placeCloseButton(*this, *backBg_, closeBtn_);
}

// Can be called again to show another gift, as title and rewards are both replaced. A record with
// coins "50" gives "50泽恩币兑换".
void ZRJHExchangeGiftView::binData(const ZRJHShopGiftModel& record) {
  platform::TextAttributes look;
  look.font = platform::Font::named("FZCuYuan-M03S", scaled(10));
  look.foregroundColor = platform::Color::rgb255(143, 62, 13);
  look.shadow =
      platform::TextShadow{platform::Size{0, 0}, 0, platform::Color::rgb255(252, 232, 109)};
  sureBtn_->setAttributedTitle(platform::AttributedString(record.coins + "泽恩币兑换", look),
                               platform::ControlState::Normal);
  // The exchange shows the gift's own rewards, also when it has a claim list.
  dataArrM_ = record.items;
  // Must follow the assignment, since the grid takes its count and cells from dataArrM_.
  collectionView_->reloadData();
}

// The cover is kept because dissmiss() has to hand it back for removal.
void ZRJHExchangeGiftView::show() {
  coverView_ = modal::present(shared_from_this(), modal::kRewardStyle);
}

// Cancelling first means that a tap at 0.0 s followed by a close at 0.4 s makes no exchange.
void ZRJHExchangeGiftView::dissmiss() {
  delay_.cancel();
  modal::dismiss({coverView_, closeBtn_, shared_from_this()}, closeBlock_);
}

// Cancelling drops the earlier deadline. Taps at 0.0, 0.6 and 1.2 s lead to one call of
// delayMethod(), at about 2.2 s.
void ZRJHExchangeGiftView::sureBtnClick() {
  delay_.cancel();
  delay_.start(platform::mainQueue(), kExchangeTapDelay,
               platform::bindWeak(this, [](ZRJHExchangeGiftView& self) { self.delayMethod(); }));
}

void ZRJHExchangeGiftView::delayMethod() {
  // Posted weakly, so nothing runs if the view is gone by then. The block is copied to a local so
  // that it stays alive while running, even if it replaces exchangeBlock_.
  platform::postWeak(platform::mainQueue(), this, [](ZRJHExchangeGiftView& self) {
    if (auto block = self.exchangeBlock_) block();
  });
}

long ZRJHExchangeGiftView::numberOfItemsInSection(platform::CollectionView&, long) {
  return static_cast<long>(dataArrM_.size());
}

std::shared_ptr<platform::CollectionViewCell> ZRJHExchangeGiftView::cellForItemAtIndexPath(
    platform::CollectionView& view, const platform::IndexPath& indexPath) {
  auto cell = view.dequeueReusableCell<ZRJHTurnTableGiftCell>(kExchangeTurnTableCell, indexPath);
  const auto row = static_cast<size_t>(indexPath.row);
  // A row past the end of dataArrM_ leaves the cell unbound instead of reading outside the vector.
  // A negative row becomes a huge size_t and fails the same test.
  if (cell && row < dataArrM_.size()) cell->binModel(dataArrM_[row]);
  return cell;
}

}  // namespace gamesdk
