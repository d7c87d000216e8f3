/*
 * Presents a list of rewards in a modal grid and reports through one of two blocks how it was
 * left. create builds the subviews, binData sets the type, the look and the rows, and show keeps
 * the cover that closing needs later. delayMethod and dissmiss both end in modal::dismiss, and the
 * shared closing_ flag lets only the first of them through. For the bug type the sure button
 * reaches delayMethod through a restartable timer.
 */
#include "gamesdk/activities/lottery/ZRTurnTableGiftView.h"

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

constexpr Rect kResultBoxFrame{0, 0, 360, 286};
// Five 56-unit cells take 280 of the 300 units, too little being left for a sixth. The height of
// 165 shows two 65-unit rows and part of a third.
constexpr Rect kResultGridFrame{30, 70, 300, 165};
constexpr Rect kResultSureFrame{145, 248, 75, 26};
constexpr Rect kResultCloseFrame{315, 20, 36, 36};
constexpr const char* kResultGiftCell = "ZRJHTurnTableGiftCell";

}  // namespace

std::shared_ptr<ZRTurnTableGiftView> ZRTurnTableGiftView::create() {
  auto view = std::make_shared<ZRTurnTableGiftView>(Key{});
  // A separate step after construction, because drawIt takes weak references to this view and
  // these need the shared owner that exists only once make_shared has returned.
  view->drawIt();
  return view;
}

ZRTurnTableGiftView::ZRTurnTableGiftView(Key) : View(Rect::zero()) {}
ZRTurnTableGiftView::~ZRTurnTableGiftView() = default;

void ZRTurnTableGiftView::drawIt() {
  setFrame(scaled(kResultBoxFrame));
  backBg_ = std::make_shared<platform::ImageView>(scaled(kResultBoxFrame));
  backBg_->setImageNamed("ZRDAXSDK.bundle/portrait/frame_tablegift");
  backBg_->setUserInteractionEnabled(true);

  closeBtn_ = platform::Button::buttonWithType(platform::ButtonType::Custom);
  closeBtn_->setFrame(scaled(kResultCloseFrame));
  closeBtn_->setBackgroundImage(
      platform::Image::named("ZRDAXSDK.bundle/gifts/time_gift_selectclose"),
      platform::ControlState::Normal);
  // The view owns its buttons, so their handlers hold it weakly; a strong reference would form a
  // cycle and keep the pop-up alive.
  closeBtn_->addTarget(platform::ControlEvents::TouchUpInside,
                       platform::bindWeak(this, [](ZRTurnTableGiftView& self, platform::Control&) {
                         self.dissmiss();
                       }));

  auto layout = std::make_shared<platform::CollectionViewFlowLayout>();
  layout->setItemSize(platform::Size{scaled(56), scaled(65)});
  layout->setMinimumLineSpacing(0);
  layout->setMinimumInteritemSpacing(0);
  collectionView_ = std::make_shared<platform::CollectionView>(scaled(kResultGridFrame), layout);
  collectionView_->setBackgroundColor(platform::Color::clear());
  collectionView_->setShowsHorizontalScrollIndicator(false);
  collectionView_->setShowsVerticalScrollIndicator(false);
  // The identifier and cell class must match those cellForItemAtIndexPath dequeues with.
  collectionView_->registerClass<ZRJHTurnTableGiftCell>(kResultGiftCell);
  collectionView_->setDataSource(
      std::weak_ptr<platform::CollectionViewDataSource>(platform::weakSelf(this)));

  sureBtn_ = platform::Button::buttonWithType(platform::ButtonType::Custom);
  sureBtn_->setFrame(scaled(kResultSureFrame));
  sureBtn_->setBackgroundImage(platform::Image::named("ZRDAXSDK.bundle/gifts/pop_litime_btn"),
                               platform::ControlState::Normal);
  sureBtn_->titleLabel()->setFont(platform::Font::named("YouSheBiaoTiHei", scaled(10)));
  sureBtn_->addTarget(platform::ControlEvents::TouchUpInside,
                      platform::bindWeak(this, [](ZRTurnTableGiftView& self, platform::Control&) {
                        self.sureBtnClick();
                      }));

  addSubview(backBg_);
  addSubview(collectionView_);
  addSubview(sureBtn_);
  addSubview(closeBtn_);
  modal::placeCloseButton(*this, *backBg_, closeBtn_);
}

void ZRTurnTableGiftView::binData(std::vector<AnyRewardItem> items, std::int64_t type) {
  type_ = type;
  platform::TextAttributes look;
  look.font = platform::Font::named("FZCuYuan-M03S", scaled(14));
  look.foregroundColor = platform::Color::rgb255(143, 62, 13);
  look.shadow =
      platform::TextShadow{platform::Size{0, 0}, 0, platform::Color::rgb255(252, 232, 109)};
  // Defaults for every type not tested below. Type 19 changes only the title, type 15 both values.
  // Since title and picture are set on each call, binding again with another type leaves nothing
  // of the previous look.
  const char* title = "确定";
  const char* picture = "ZRDAXSDK.bundle/portrait/frame_tablegift";
  if (type == kFlopType) {
    title = "一键领取";
  } else if (type == kBugType) {
    title = "再抽一次";
    picture = "ZRDAXSDK.bundle/portrait/frame_tablebuggift";
  }
  sureBtn_->setAttributedTitle(platform::AttributedString(title, look),
                               platform::ControlState::Normal);
  backBg_->setImageNamed(picture);
  // The rows are replaced before the reload, because the grid reads its count and contents from
  // dataArrM_.
  dataArrM_ = std::move(items);
  collectionView_->reloadData();
}

void ZRTurnTableGiftView::show() {
  coverView_ = modal::present(shared_from_this(), modal::kRewardStyle);
}

void ZRTurnTableGiftView::sureBtnClick() {
  if (closing_) return;
  if (type_ != kBugType) {
    delayMethod();
    return;
  }
  // Each tap starts the wait anew: taps at 0, 0.6 and 1.2 seconds lead to a single delayMethod at
  // 2.2.
  moreDelay_.cancel();
  moreDelay_.start(platform::mainQueue(), kTurnTableMoreDelay,
                   platform::bindWeak(this, [](ZRTurnTableGiftView& self) { self.delayMethod(); }));
}

void ZRTurnTableGiftView::delayMethod() {
  if (closing_) return;
  // Set before the dismissal, which finishes on a later turn, so that another tap in between
  // cannot hand over a block a second time. Nothing here resets it: a pop-up closes once.
  closing_ = true;
  // Matters when delayMethod is called directly while a tap's timer is still waiting.
  moreDelay_.cancel();
  modal::dismiss({coverView_, closeBtn_, shared_from_this()}, moreBlock_);
}

void ZRTurnTableGiftView::dissmiss() {
  // Once delayMethod has gone through, the close button does nothing, so moreBlock_ and
  // closeBlock_ are not both handed over.
  if (closing_) return;
  closing_ = true;
  // A pending "再抽一次" does not outlive the close.
  moreDelay_.cancel();
  modal::dismiss({coverView_, closeBtn_, shared_from_this()}, closeBlock_);
}

long ZRTurnTableGiftView::numberOfItemsInSection(platform::CollectionView&, long) {
  return static_cast<long>(dataArrM_.size());
}

std::shared_ptr<platform::CollectionViewCell> ZRTurnTableGiftView::cellForItemAtIndexPath(
    platform::CollectionView& view, const platform::IndexPath& indexPath) {
  auto cell = view.dequeueReusableCell<ZRJHTurnTableGiftCell>(kResultGiftCell, indexPath);
  // A negative row turns into a huge unsigned value and fails the bounds test below, as does a row
  // past the end; the cell is then returned without a new model.
  const auto row = static_cast<size_t>(indexPath.row);
  if (cell && row < dataArrM_.size()) cell->binModel(dataArrM_[row]);
  return cell;
}

}  // namespace gamesdk
