/*
 * Draws a questionnaire invitation, dresses it for one theme, and on either button drops its queue
 * entry and schedules its own removal. create() builds every part, but the title and content
 * pictures stay blank until binData() or binData3() sets them, so one of the two comes before
 * show(). The two binders share the same views, and each sets again what the other may have
 * changed: the pictures, the content frame and whether the reward row is hidden. Both buttons go
 * through leave(), which picks the callback to run after the removal.
 */
#include "gamesdk/activities/service/ZRJHQuestionPopView.h"

#include "gamesdk/service/PopQueueStore.h"
#include "gamesdk/windows/shared/ModalPresentation.h"
#include "gamesdk/windows/shared/ZRJHPropsButton.h"
#include "platform/dispatch/WeakBind.h"
#include "platform/log/Log.h"
#include "platform/ui/AttributedString.h"
#include "platform/ui/Button.h"
#include "platform/ui/Font.h"
#include "platform/ui/Image.h"
#include "platform/ui/ImageView.h"
#include "platform/ui/PopupLayout.h"
#include "platform/ui/ScrollView.h"
#include "platform/ui/Window.h"

namespace gamesdk {

namespace {

using platform::Rect;

}  // namespace

// Two steps, since drawIt() binds handlers to a weak reference to the view, which only works once
// a shared_ptr owns it.
std::shared_ptr<ZRJHQuestionPopView> ZRJHQuestionPopView::create() {
  auto view = std::make_shared<ZRJHQuestionPopView>(Key{});
  view->drawIt();
  return view;
}

// make_shared needs a public constructor; the private Key type keeps outside code from naming its
// argument, which steers callers to create().
ZRJHQuestionPopView::ZRJHQuestionPopView(Key) : View(Rect::zero()) {}

ZRJHQuestionPopView::~ZRJHQuestionPopView() = default;

void ZRJHQuestionPopView::drawIt() {
  const bool landscape = platform::popup::isLandscape();
  setFrame(landscape ? platform::popup::scaled(Rect{0, 0, 550, 248})
                     : platform::popup::scaled(Rect{0, 0, 375, 300}));

  backBg_ = std::make_shared<platform::ImageView>(
      landscape ? platform::popup::scaled(Rect{0, 26, 550, 221})
                : platform::popup::scaled(Rect{0, 26, 375, 274}));
  backBg_->setImageNamed("ZRDAXSDK.bundle/gifts/pop_question_bg");
  addSubview(backBg_);

  // Bound weakly because the view holds this button; a strong capture would make the two keep each
  // other alive.
  closeBtn_ = modal::makeCloseButton(
      landscape ? platform::popup::scaled(Rect{510, 20, 36, 36})
                : platform::popup::scaled(Rect{335, 20, 36, 36}),
      platform::bindWeak(platform::weakSelf(this),
                         [](ZRJHQuestionPopView& popup, platform::Control&) { popup.dissmiss(); }));
  addSubview(closeBtn_);

  // The title is 37 high from y 0 and the background starts at y 26, so the title overlaps its top
  // edge by 11 units.
  titleBg_ = std::make_shared<platform::ImageView>(
      landscape ? platform::popup::scaled(Rect{322, 0, 180, 37})
                : platform::popup::scaled(Rect{160, 0, 180, 37}));
  addSubview(titleBg_);

  contentBg_ = std::make_shared<platform::ImageView>(
      landscape ? platform::popup::scaled(Rect{87, 46, 395, 70})
                : platform::popup::scaled(Rect{60, 60, 280, 49}));
  addSubview(contentBg_);

  // Left without a frame, because the row's place depends on the content picture and is worked out
  // in binData().
  scrollView_ = std::make_shared<platform::ScrollView>();
  scrollView_->setShowsHorizontalScrollIndicator(false);
  scrollView_->setShowsVerticalScrollIndicator(false);
  addSubview(scrollView_);

  toQuestionView_ = platform::Button::buttonWithType(platform::ButtonType::Custom);
  toQuestionView_->setFrame(landscape ? platform::popup::scaled(Rect{240, 206, 75, 26})
                                      : platform::popup::scaled(Rect{150, 230, 75, 26}));
  toQuestionView_->setBackgroundImage(
      platform::Image::named("ZRDAXSDK.bundle/gifts/time_btn_normal"),
      platform::ControlState::Normal);
  platform::TextAttributes title;
  title.font = platform::Font::named("YouSheBiaoTiHei", platform::popup::scaled(14));
  title.foregroundColor = platform::Color::white();
  title.strokeWidth = -4;
  title.strokeColor = platform::Color::rgb255(121, 94, 24);
  toQuestionView_->setAttributedTitle(platform::AttributedString("前往", title),
                                      platform::ControlState::Normal);
  toQuestionView_->addTarget(platform::ControlEvents::TouchUpInside,
                             platform::bindWeak(platform::weakSelf(this),
                                                [](ZRJHQuestionPopView& popup, platform::Control&) {
                                                  popup.toQuestionViewClick();
                                                }));
  addSubview(toQuestionView_);
}

void ZRJHQuestionPopView::binData(const ZRJHQuestionGiftModel& record) {
  const bool landscape = platform::popup::isLandscape();
  // The theme is compared as text. A value other than "1" or "2" clears the picture, so a title
  // from an earlier binding does not linger.
  if (record.theme_id == "1")
    titleBg_->setImageNamed("ZRDAXSDK.bundle/gifts/pop_questiontitle_bg1");
  else if (record.theme_id == "2")
    titleBg_->setImageNamed("ZRDAXSDK.bundle/gifts/pop_questiontitle_bg2");
  else
    titleBg_->setImage(nullptr);
  contentBg_->setImageNamed("ZRDAXSDK.bundle/gifts/pop_questioncontent_bg");
  // Set again although drawIt() used the same numbers, because binData3() may have stretched the
  // picture to 104 in landscape.
  contentBg_->setFrame(landscape ? platform::popup::scaled(Rect{87, 46, 395, 70})
                                 : platform::popup::scaled(Rect{60, 60, 280, 49}));
  // This frame is already scaled, so its x, width and lower edge are used as they are and only the
  // gap of 20 and the height of 65 are scaled below. In landscape the row starts at 46 + 70 + 20 =
  // 136 and ends at 201, just above the button at 206; in portrait it runs from 129 to 194, with
  // the button at 230.
  const Rect content = contentBg_->frame();
  // Undoes the hiding done by binData3(), in case the view is bound again.
  scrollView_->setHidden(false);
  scrollView_->setFrame(Rect{content.x(), content.maxY() + platform::popup::scaled(20),
                             content.width(), platform::popup::scaled(65)});
  // Walks a copy of the child list, so that removing views cannot disturb the loop. Without this
  // clearing, a second binding would stack its rewards on the old ones.
  for (const auto& view : std::vector<std::shared_ptr<platform::View>>(scrollView_->subviews()))
    view->removeFromSuperview();
  for (size_t i = 0; i < record.list.size(); ++i) {
    auto reward = std::make_shared<ZRJHPropsButton>(
        platform::popup::scaled(Rect{60 * static_cast<double>(i), 0, 56, 65}));
    reward->setModel(AnyRewardItem(record.list[i]));
    // The rewards are for display only and take no taps themselves.
    reward->setUserInteractionEnabled(false);
    scrollView_->addSubview(reward);
  }
  // Each reward takes 60 units, 56 for itself and 4 of gap. Six need 360 and fit the landscape
  // width of 395, seven need 420 and scroll; in portrait, 280 wide, scrolling starts at five. The
  // height equals the row's own, so it moves sideways only.
  scrollView_->setContentSize(
      platform::Size{platform::popup::scaled(60 * static_cast<double>(record.list.size())),
                     platform::popup::scaled(65)});
}

// Takes no record, as this theme shows pictures alone. In landscape the taller content picture
// reaches y 150, past the row's start at 136, so the row has to be hidden; the portrait frame is
// the same as in binData().
void ZRJHQuestionPopView::binData3() {
  const bool landscape = platform::popup::isLandscape();
  titleBg_->setImageNamed("ZRDAXSDK.bundle/gifts/pop_questiontitle_bg3");
  contentBg_->setImageNamed("ZRDAXSDK.bundle/gifts/pop_questioncontent_bg3");
  contentBg_->setFrame(landscape ? platform::popup::scaled(Rect{87, 46, 395, 104})
                                 : platform::popup::scaled(Rect{60, 60, 280, 49}));
  scrollView_->setHidden(true);
}

void ZRJHQuestionPopView::show() {
  // With no key window the call only logs: the queue entry stays and no callback runs.
  auto window = platform::popup::keyWindow();
  if (!window) {
    platform::log::error("questionnaire invitation: no key window to show it on");
    return;
  }
  const bool landscape = platform::popup::isLandscape();
  // The cover is kept because leave() must remove it together with the card.
  coverView_ = modal::showOnClearCover(*window, shared_from_this(),
                                       landscape ? platform::popup::scaled(Rect{0, 0, 550, 248})
                                                 : platform::popup::scaled(Rect{0, 0, 375, 300}));
}

void ZRJHQuestionPopView::toQuestionViewClick() {
  leave(true);
}

void ZRJHQuestionPopView::dissmiss() {
  leave(false);
}

// Both ways out take the entry off the queue, so closing the invitation counts as handling it just
// as following it does. An empty queue is left alone.
void ZRJHQuestionPopView::leave(bool toQuestion) {
  // The entry goes, and is saved, before the queue hears of it.
  if (!popQueue().empty()) removeFirstQuestionPopEntry();
  // A copy, so that the later turn can run it without reading this view's members.
  auto block = toQuestion ? popBlock_ : closeBlock_;
  platform::popup::removeOnLaterTurn({coverView_, closeBtn_, shared_from_this()}, block);
}

}  // namespace gamesdk
