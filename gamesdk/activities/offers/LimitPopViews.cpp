/*
 * Draws two pop-up cards, shows each over a clear cover and takes it down again. In both classes
 * create() builds the object and then its subviews, show() places it on a window, and a private
 * end() is the single way out for every button and for the countdown. The orientation read while
 * drawing is stored and reused by show(), so the card's rectangle and the frames inside it come
 * from the same canvas even if the status bar turns in between. Frames are written in design units
 * and pass through platform::popup::scaled before use.
 */
#include "gamesdk/activities/offers/LimitPopViews.h"

#include <algorithm>

#include "gamesdk/activities/offers/OffersSupport.h"
#include "gamesdk/common/HostWindow.h"
#include "gamesdk/service/PopQueueStore.h"
#include "gamesdk/service/countdown/ZRJHCountdown.h"
#include "gamesdk/windows/shared/ModalPresentation.h"
#include "gamesdk/windows/shared/ZRJHPropsButton.h"
#include "platform/dispatch/WeakBind.h"
#include "platform/log/Log.h"
#include "platform/ui/Button.h"
#include "platform/ui/Font.h"
#include "platform/ui/Image.h"
#include "platform/ui/ImageView.h"
#include "platform/ui/Label.h"
#include "platform/ui/PopupLayout.h"
#include "platform/ui/ScrollView.h"
#include "platform/ui/Window.h"

namespace gamesdk::offers {

namespace {

using platform::Rect;

// Removes every copy of `entry` from the pending list; an empty list is
// left unwritten.
void removeOwnPopEntry(const std::string& entry) {
  // The list is edited as a local copy, so nothing changes until writePopQueue stores it.
  auto queue = popQueue();
  if (queue.empty()) return;
  // std::remove moves the kept entries forward in their order and erase cuts off the leftover
  // tail: {"7", "2", "7"} without "7" becomes {"2"}.
  queue.erase(std::remove(queue.begin(), queue.end(), entry), queue.end());
  writePopQueue(queue);
}

// Frames of one orientation in design units, relative to the card's top left corner. `card` is not
// drawn; show() passes it on as the size of the whole pop-up.
struct LimitBuyPopFrames {
  Rect card, backBg, closeBtn, titleBg, contentBg, toPage;
  const char* backPicture;
  const char* titlePicture;
  const char* contentPicture;
};

// The background starts at 26 and ends at 26 + 221 = 247, inside the card's 248. The title picture
// starts at 0, so it stands 26 units above the background's top edge.
constexpr LimitBuyPopFrames kLimitBuyPopLandscape{{0, 0, 550, 248},
                                                  {0, 26, 550, 221},
                                                  {510, 20, 36, 36},
                                                  {327, 0, 175, 48},
                                                  {98, 58, 354, 54},
                                                  {284, 194, 75, 26},
                                                  "ZRDAXSDK.bundle/gifts/pop_limitbuy_bg",
                                                  "ZRDAXSDK.bundle/gifts/pop_limitbuytitle_bg",
                                                  "ZRDAXSDK.bundle/gifts/pop_limitconten_bg"};
// Here the background fills the card down to its foot: 26 + 274 = 300.
constexpr LimitBuyPopFrames kLimitBuyPopPortrait{{0, 0, 375, 300},
                                                 {0, 26, 375, 274},
                                                 {335, 20, 36, 36},
                                                 {160, 0, 175, 48},
                                                 {60, 60, 280, 54},
                                                 {150, 230, 75, 26},
                                                 "ZRDAXSDK.bundle/portrait/pop_limitbuy_bg",
                                                 "ZRDAXSDK.bundle/portrait/pop_limitbuytitle_bg",
                                                 "ZRDAXSDK.bundle/portrait/pop_limitconten_bg"};

// Returns a reference to a constant that lives as long as the program, so callers can hold it.
// Every orientation other than Landscape gets the portrait frames.
const LimitBuyPopFrames& limitBuyPopFrames(platform::DesignOrientation orientation) {
  return orientation == platform::DesignOrientation::Landscape ? kLimitBuyPopLandscape
                                                               : kLimitBuyPopPortrait;
}

// Scales the frame itself, so callers pass plain design units; a rectangle that was already scaled
// would be scaled twice.
std::shared_ptr<platform::ImageView> limitPopPicture(const char* picture, const Rect& design) {
  auto view = std::make_shared<platform::ImageView>(platform::popup::scaled(design));
  view->setImageNamed(picture);
  return view;
}

}  // namespace

// ---- Level-limited purchase ------------------------------------------------------

std::shared_ptr<ZRJHLimitBuyPopView> ZRJHLimitBuyPopView::create() {
  // Drawing waits until make_shared has returned, because the button handlers bind to a weak
  // reference to this object, and that needs a shared_ptr that already owns it. Calling drawIt()
  // from the constructor would come too early.
  auto view = std::make_shared<ZRJHLimitBuyPopView>(Key{});
  view->drawIt();
  return view;
}

// The view starts without a size; show() supplies the card's rectangle later.
ZRJHLimitBuyPopView::ZRJHLimitBuyPopView(Key) : View(Rect::zero()) {}

ZRJHLimitBuyPopView::~ZRJHLimitBuyPopView() = default;

void ZRJHLimitBuyPopView::drawIt() {
  orientation_ = platform::popup::orientation();
  const LimitBuyPopFrames& f = limitBuyPopFrames(orientation_);
  backBg_ = limitPopPicture(f.backPicture, f.backBg);
  addSubview(backBg_);

  // The view owns the button and the button owns its handler, so a strong reference in the handler
  // would close a cycle and keep the pop-up alive. The weak binding avoids that.
  closeBtn_ = modal::makeCloseButton(
      platform::popup::scaled(f.closeBtn),
      platform::bindWeak(platform::weakSelf(this),
                         [](ZRJHLimitBuyPopView& popup, platform::Control&) { popup.dissmiss(); }));
  addSubview(closeBtn_);

  titleBg_ = limitPopPicture(f.titlePicture, f.titleBg);
  addSubview(titleBg_);
  contentBg_ = limitPopPicture(f.contentPicture, f.contentBg);
  addSubview(contentBg_);

  // In landscape the strip hangs 10 units below the content picture: 58 + 54 + 10 = 122, so it
  // spans 122 to 187 and ends above the button at 194. Portrait uses a fixed frame from 144 to
  // 209, with the button at 230.
  const Rect content = platform::popup::scaled(f.contentBg);
  scrollView_ = std::make_shared<platform::ScrollView>(
      orientation_ == platform::DesignOrientation::Landscape
          ? Rect{content.x(), content.maxY() + platform::popup::scaled(10), content.width(),
                 platform::popup::scaled(65)}
          : platform::popup::scaled(Rect{60, 144, 280, 65}));
  scrollView_->setShowsHorizontalScrollIndicator(false);
  scrollView_->setShowsVerticalScrollIndicator(false);
  addSubview(scrollView_);

  toLimitBuyView_ = platform::Button::buttonWithType(platform::ButtonType::Custom);
  toLimitBuyView_->setFrame(platform::popup::scaled(f.toPage));
  toLimitBuyView_->setBackgroundImage(
      platform::Image::named("ZRDAXSDK.bundle/gifts/time_btn_normal"),
      platform::ControlState::Normal);
  toLimitBuyView_->setAttributedTitle(
      offerButtonTitle("前往", platform::popup::scaled(14), platform::Color::white(), -4,
                       platform::Color::rgb255(121, 94, 24)),
      platform::ControlState::Normal);
  toLimitBuyView_->addTarget(platform::ControlEvents::TouchUpInside,
                             platform::bindWeak(platform::weakSelf(this),
                                                [](ZRJHLimitBuyPopView& popup, platform::Control&) {
                                                  popup.toLimitBuyViewClick();
                                                }));
  addSubview(toLimitBuyView_);
}

// Lays the items out from right to left, the first one rightmost. At scale 1 the landscape strip
// is 354 wide: five items need 300 and fit, so item 0 sits at 354 - 60 = 294 and item 4 at 54. Six
// need 360 and do not fit, so item 0 sits at 300 and item 5 at 0.
void ZRJHLimitBuyPopView::binData(std::vector<ZRJHTLFitems> items) {
  // Empties the strip first, so a second call replaces the items instead of stacking new ones over
  // the old.
  clearStrip(*scrollView_);
  const double pitch = platform::popup::scaled(kItemPitch);
  const double width = scrollView_->frame().width();
  // The comparison below allows 1e-9 of slack, so a row that fits exactly is not pushed into the
  // scrolling layout by rounding in the scaled values.
  const size_t n = items.size();
  // Items that do not fit start at the content's right end, so every one
  // lies within the scroll range.
  const bool fits = pitch * static_cast<double>(n) <= width + 1e-9;
  for (size_t i = 0; i < n; ++i) {
    const double x =
        fits ? width - pitch * static_cast<double>(i + 1) : pitch * static_cast<double>(n - 1 - i);
    // An item is 56 wide on a pitch of 60, which leaves a gap of 4 units to its neighbour.
    auto button = std::make_shared<ZRJHPropsButton>(
        Rect{x, 0, platform::popup::scaled(56), platform::popup::scaled(65)});
    button->setUserInteractionEnabled(false);
    button->setModel(AnyRewardItem(items[i]));
    scrollView_->addSubview(button);
  }
  // The width is the items' total, so the strip has something to scroll only when they exceed its
  // frame; with no items it is 0.
  scrollView_->setContentSize(
      platform::Size{pitch * static_cast<double>(n), platform::popup::scaled(65)});
}

void ZRJHLimitBuyPopView::show() {
  auto window = platform::popup::keyWindow();
  // Leaving here changes no state: the entry stays in the pending list, ended_ stays false and
  // neither block runs.
  if (!window) {
    platform::log::error("level-limited purchase: no key window to show it on");
    return;
  }
  // The returned cover is kept because end() has to remove it together with the card.
  coverView_ = modal::showOnClearCover(
      *window, shared_from_this(), platform::popup::scaled(limitBuyPopFrames(orientation_).card));
}

void ZRJHLimitBuyPopView::toLimitBuyViewClick() {
  end(true);
}

void ZRJHLimitBuyPopView::dissmiss() {
  end(false);
}

// Both buttons end up here. The flag is set before anything else, since the views stay up until a
// later turn and a second tap could still arrive; that tap must not edit the list again or run
// another block.
void ZRJHLimitBuyPopView::end(bool toPage) {
  if (ended_) return;
  ended_ = true;
  // The list is updated at once and the block is handed over only afterwards, so a block that
  // looks at the pending list no longer finds this entry.
  removeOwnPopEntry("7");
  // Exactly one block is chosen: popBlock_ when the user goes to the page, closeBlock_ when the
  // card is just closed.
  auto block = toPage ? popBlock_ : closeBlock_;
  platform::popup::removeOnLaterTurn({coverView_, closeBtn_, shared_from_this()}, block);
}

// ---- Time-limited gift -------------------------------------------------------------

std::shared_ptr<ZRJHLimitTimePopView> ZRJHLimitTimePopView::create() {
  auto view = std::make_shared<ZRJHLimitTimePopView>(Key{});
  view->drawIt();
  return view;
}

ZRJHLimitTimePopView::ZRJHLimitTimePopView(Key) : View(Rect::zero()) {}

ZRJHLimitTimePopView::~ZRJHLimitTimePopView() = default;

// One set of frames serves both orientations; the stored orientation only decides where show()
// puts the card. The lowest and rightmost picture ends at 240 + 48 = 288 and 97 + 36 = 133, within
// the 295 x 133 rectangle used there.
void ZRJHLimitTimePopView::drawIt() {
  orientation_ = platform::popup::orientation();
  backBg_ = limitPopPicture("ZRDAXSDK.bundle/gifts/pop_litime_bg", {0, 12, 280, 115});
  addSubview(backBg_);
  closeBtn_ = modal::makeCloseButton(
      platform::popup::scaled(Rect{235, 0, 36, 36}),
      platform::bindWeak(platform::weakSelf(this), [](ZRJHLimitTimePopView& popup,
                                                      platform::Control&) { popup.dissmiss(); }));
  addSubview(closeBtn_);
  titleBg_ = limitPopPicture("ZRDAXSDK.bundle/gifts/pop_litime_title", {10, 0, 110, 41});
  addSubview(titleBg_);
  contenttopBg_ = limitPopPicture("ZRDAXSDK.bundle/gifts/pop_litime_con1", {50, 40, 142, 25});
  addSubview(contenttopBg_);
  contentBg_ = limitPopPicture("ZRDAXSDK.bundle/gifts/pop_litime_con2", {100, 65, 134, 22});
  addSubview(contentBg_);
  rightBg_ = limitPopPicture("ZRDAXSDK.bundle/gifts/pop_litime_right", {240, 97, 48, 36});
  addSubview(rightBg_);

  toLimitTimeBtn_ = platform::Button::buttonWithType(platform::ButtonType::Custom);
  toLimitTimeBtn_->setFrame(platform::popup::scaled(Rect{115, 95, 54, 22}));
  toLimitTimeBtn_->setBackgroundImage(
      platform::Image::named("ZRDAXSDK.bundle/gifts/pop_litime_btn"),
      platform::ControlState::Normal);
  platform::TextAttributes title;
  title.font = platform::Font::named("FZCuYuan-M03S", platform::popup::scaled(10));
  title.foregroundColor = platform::Color::rgb255(143, 62, 13);
  toLimitTimeBtn_->setAttributedTitle(platform::AttributedString("立即前往", title),
                                      platform::ControlState::Normal);
  toLimitTimeBtn_->addTarget(
      platform::ControlEvents::TouchUpInside,
      platform::bindWeak(
          platform::weakSelf(this),
          [](ZRJHLimitTimePopView& popup, platform::Control&) { popup.toLimitTimeBtnClick(); }));
  addSubview(toLimitTimeBtn_);

  // Created without text; the ticks of the countdown started in show() fill it in.
  countLabel_ = std::make_shared<platform::Label>(platform::popup::scaled(Rect{35, 103, 80, 15}));
  countLabel_->setTextColor(platform::Color::rgb255(141, 70, 7));
  countLabel_->setTextAlignment(platform::TextAlignment::Left);
  countLabel_->setFont(platform::Font::named("FZCuYuan-M03S", platform::popup::scaled(8)));
  addSubview(countLabel_);
}

void ZRJHLimitTimePopView::show() {
  // The host window is preferred and the key window is the fallback. With neither, no countdown
  // starts, so the entry stays pending.
  auto window = gamesdk::hostWindow();
  if (!window) window = platform::popup::keyWindow();
  if (!window) {
    platform::log::error("time-limited gift: no window to show it on");
    return;
  }
  // 147 is about half of the card's 295 units. Landscape centres on the real window width, so at
  // scale 1 a window 812 wide gives 406 - 147 = 259. Portrait centres on the 375-unit design
  // width: 187.5 - 147 = 40.5.
  const double x = orientation_ == platform::DesignOrientation::Landscape
                       ? window->bounds().width() / 2 - platform::popup::scaled(147)
                       : platform::popup::scaled(375.0 / 2 - 147);
  const double y =
      platform::popup::scaled(orientation_ == platform::DesignOrientation::Landscape ? 75 : 260);
  coverView_ = modal::showOnClearCover(
      *window, shared_from_this(),
      Rect{x, y, platform::popup::scaled(295), platform::popup::scaled(133)}, false);

  // Started only once the card is on a window. end() does not cancel this countdown, so both
  // callbacks have to cope with a card that has already ended: the tick tests ended_, and the
  // finish goes through dissmiss(), where end() tests it.
  ZRJHCountdown::shareInstance().time(
      kCloseSeconds,
      platform::bindWeak(this,
                         [](ZRJHLimitTimePopView& card, double remaining) {
                           if (card.ended_) return;
                           // The cast drops the fraction, so 4.9 reads as 4; std::to_string on the
                           // double itself would print six decimals.
                           card.countLabel_->setText(
                               std::to_string(static_cast<long long>(remaining)) + "秒后关闭");
                         }),
      platform::bindWeak(this,
                         [](ZRJHLimitTimePopView& card, const std::string&) { card.dissmiss(); }),
      kLimitTimePopCountdownKey);
}

void ZRJHLimitTimePopView::toLimitTimeBtnClick() {
  end(true);
}

void ZRJHLimitTimePopView::dissmiss() {
  end(false);
}

// Three routes meet here: the action button, the close button and the timeout. The first one wins.
// A tap on the action button after 2 seconds runs popBlock_, and a finish arriving before the card
// is gone does nothing. The timeout counts as a plain close and runs closeBlock_.
void ZRJHLimitTimePopView::end(bool toPage) {
  if (ended_) return;
  ended_ = true;
  removeOwnPopEntry("2");
  auto block = toPage ? popBlock_ : closeBlock_;
  platform::popup::removeOnLaterTurn({coverView_, closeBtn_, shared_from_this()}, block);
}

}  // namespace gamesdk::offers
