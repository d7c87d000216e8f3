/*
 * Runs a guessing game with two cards over a dimmed window: both cards are shown, turned over,
 * shuffled and then offered for one pick. Control moves along a chain of delayed main-queue steps,
 * from show() through startAnimation() and cardStart() to the moment the cards accept taps. A pick
 * asks the server, and the reply's code alone decides whether the guess was right; takeReply()
 * then turns the card and offers another round or the end. guessing_ keeps a second request out,
 * and cardtype_ selects both the pictures and the request, so startWithType() belongs before
 * show().
 */
#include "gamesdk/activities/lottery/ZRJHThumbCardView.h"

#include <chrono>
#include <nlohmann/json.hpp>
#include <utility>

#include "gamesdk/activities/lottery/ZRTurnTableGiftView.h"
#include "gamesdk/service/api/ZRJHPropsGiftsViewModel.h"
#include "gamesdk/windows/shared/AnyRewardItem.h"
#include "gamesdk/windows/shared/ModalPresentation.h"
#include "platform/dispatch/MainQueue.h"
#include "platform/dispatch/WeakBind.h"
#include "platform/foundation/Bundle.h"
#include "platform/log/Log.h"
#include "platform/ui/Animation.h"
#include "platform/ui/Button.h"
#include "platform/ui/Color.h"
#include "platform/ui/Font.h"
#include "platform/ui/Image.h"
#include "platform/ui/ImageView.h"
#include "platform/ui/Label.h"
#include "platform/ui/PopupLayout.h"
#include "platform/ui/Screen.h"
#include "platform/ui/TapGestureRecognizer.h"
#include "platform/ui/Window.h"
#include "platform/values/JsonAccess.h"
#include "platform/values/RecordMapper.h"
#include "platform/values/TextOf.h"

namespace gamesdk {

namespace {

using platform::Rect;
using platform::popup::scaled;
using std::chrono::milliseconds;

constexpr const char* kThumbCardBundle = "ZRDAXSDK.bundle/";
constexpr const char* kThumbCardCorrect = "ZRDAXSDK.bundle/gifts/card_guesscorrect";
constexpr const char* kThumbCardWrong = "ZRDAXSDK.bundle/gifts/card_guesserror";
constexpr const char* kThumbCardRestartBg = "ZRDAXSDK.bundle/gifts/pop_litime_btn";
constexpr const char* kThumbCardGoOn = "继续翻牌";
constexpr const char* kThumbCardStartOver = "重新开始";
constexpr const char* kThumbCardFlipKey = "oglFileAnimation";
constexpr const char* kThumbCardMoveKey = "positionAnimation";
// The cover behind the game: black at the single-precision alpha 0.5.
constexpr double kThumbCardCoverAlpha = static_cast<double>(0.5f);

// From show() the steps add up: the cards open at 500 ms, turn to their backs at 1000, start
// crossing at 1500 and accept taps at 4000.
constexpr milliseconds kThumbCardOpeningDelay{500};
constexpr milliseconds kThumbCardBacksDelay{500};
constexpr milliseconds kThumbCardShuffleDelay{1000};
constexpr milliseconds kThumbCardPickDelay{2500};
// Both this delay and the prize delay count from the reply, so the prizes appear 1.5 seconds after
// the result picture.
constexpr milliseconds kThumbCardResultDelay{1500};
constexpr milliseconds kThumbCardPrizeDelay{3000};
constexpr milliseconds kThumbCardReshuffleDelay{1000};
constexpr double kThumbCardTurnSeconds = 0.25;
constexpr double kThumbCardCrossSeconds = 0.25;
constexpr double kThumbCardCrossings = 5;

// The card pictures of a set: `role` is "backbg", "emptybg" or "" (face).
std::string thumbCardPicture(int type, std::string_view role) {
  // The platinum type with role "backbg" gives "ZRDAXSDK.bundle/gifts/card_baijin_backbg"; an
  // empty role leaves off the underscore too. Each type other than platinum uses the "zhizun" set.
  std::string name = std::string(kThumbCardBundle) + "gifts/card_" +
                     (type == ZRJHThumbCardView::kPlatinumType ? "baijin" : "zhizun");
  if (!role.empty()) name += "_" + std::string(role);
  return name;
}

// "roation" of the game's settings as text, read now ("(null)" when the
// key or the whole list is missing).
std::string thumbCardTurnSetting() {
  const auto list = platform::Bundle::mainBundle().propertyListResource("ZRJHPLIST");
  if (!list.has_value()) return "(null)";
  return platform::textOfKey(*list, "roation");
}

// The won items of a "200" reply: "data"."list" (none when missing).
std::vector<Items> thumbCardItems(const platform::Json& reply) {
  // A missing "data", or a "list" that is no array, gives an empty result, and elements that are
  // not objects are skipped: a list of one object and one null yields one item. takeReply() shows
  // no prize pop-up for an empty result.
  std::vector<Items> items;
  const platform::Json* data = platform::jsonMember(reply, "data");
  const platform::Json* list = data ? platform::jsonMember(*data, "list") : nullptr;
  if (!list || !list->is_array()) return items;
  for (const auto& element : *list)
    if (element.is_object()) items.push_back(platform::recordFrom<Items>(element));
  return items;
}

}  // namespace

std::shared_ptr<ZRJHThumbCardView> ZRJHThumbCardView::create() {
  // drawIt binds its handlers weakly to the view, so it can only run once a shared_ptr owns it.
  auto view = std::make_shared<ZRJHThumbCardView>(Key{});
  view->drawIt();
  return view;
}

ZRJHThumbCardView::ZRJHThumbCardView(Key) : View(Rect::zero()) {}
ZRJHThumbCardView::~ZRJHThumbCardView() = default;

std::string ZRJHThumbCardView::backImageName() const {
  return thumbCardPicture(cardtype_, "backbg");
}
std::string ZRJHThumbCardView::faceImageName() const {
  return thumbCardPicture(cardtype_, "");
}
std::string ZRJHThumbCardView::emptyImageName() const {
  return thumbCardPicture(cardtype_, "emptybg");
}

void ZRJHThumbCardView::drawIt() {
  const Rect screen = platform::Screen::main().bounds();
  const double W = screen.width();
  const double H = screen.height();
  // The layout is chosen once, here. W and H are real screen sizes, while the plain numbers are
  // design units and have to pass through scaled() before they are mixed.
  const bool landscape = platform::popup::isLandscape();
  setFrame(Rect{0, 0, W, H});

  Rect top, bottom, left, right, result, restart;
  if (landscape) {
    // The cards fill the strip between the bands: they start at 96 and are 188 high, which ends at
    // 284, where the bottom band begins.
    top = {0, 0, W, scaled(96)};
    bottom = {0, scaled(284), W, H - scaled(284)};
    left = {W / 2 - scaled(188), scaled(96), scaled(107), scaled(188)};
    right = {W / 2 + scaled(107), scaled(96), scaled(107), scaled(188)};
    result = {W / 2 - scaled(105), scaled(36), scaled(210), scaled(48)};
    restart = {W / 2 - scaled(40), H - scaled(80), scaled(80), scaled(40)};
  } else {
    top = {0, 0, W, H / 2 - scaled(107)};
    bottom = {0, H / 2 + scaled(80), W, H / 2 - scaled(80)};
    left = {scaled(45), H / 2 - scaled(107), scaled(107), scaled(188)};
    right = {scaled(220), H / 2 - scaled(107), scaled(107), scaled(188)};
    // Placed relative to the left card, so in portrait the result stays 80 units above the cards
    // and the button 50 below them on a screen of any height.
    result = {(W - scaled(210)) / 2, left.y() - scaled(80), scaled(210), scaled(48)};
    restart = {(W - scaled(80)) / 2, left.maxY() + scaled(50), scaled(80), scaled(40)};
  }

  // A tap area above or below the cards that closes the game. The handler is weak because the view
  // owns the band and the band owns the handler.
  auto band = [this](const Rect& frame) {
    auto view = std::make_shared<platform::View>(frame);
    view->setUserInteractionEnabled(true);
    view->addGestureRecognizer(std::make_shared<platform::TapGestureRecognizer>(platform::bindWeak(
        this, [](ZRJHThumbCardView& self, platform::GestureRecognizer&) { self.dissmiss(); })));
    return view;
  };
  topView_ = band(top);
  bottomView_ = band(bottom);

  auto card = [this](const Rect& frame) {
    auto button = platform::Button::buttonWithType(platform::ButtonType::Custom);
    button->setFrame(frame);
    // Cards start out dead to touches; cardStart() enables them after the shuffle.
    button->setUserInteractionEnabled(false);
    button->addTarget(platform::ControlEvents::TouchUpInside,
                      platform::bindWeak(this, [](ZRJHThumbCardView& self, platform::Control& c) {
                        if (auto* tapped = dynamic_cast<platform::Button*>(&c))
                          self.cardButtonClick(*tapped);
                      }));
    return button;
  };
  cardLeft_ = card(left);
  cardRight_ = card(right);

  resultImage_ = std::make_shared<platform::ImageView>(result);
  resultImage_->setHidden(true);

  restartButton_ = platform::Button::buttonWithType(platform::ButtonType::Custom);
  restartButton_->setFrame(restart);
  restartButton_->setHidden(true);
  // The title is also state: restartButtonClick() compares it with this text to choose between
  // another round and closing, so a changed wording must go through the constant.
  restartButton_->setTitle(std::string(kThumbCardGoOn), platform::ControlState::Normal);
  restartButton_->setBackgroundImage(platform::Image::named(kThumbCardRestartBg),
                                     platform::ControlState::Normal);
  restartButton_->setTitleColor(platform::Color::rgb255(143, 62, 13),
                                platform::ControlState::Normal);
  restartButton_->titleLabel()->setFont(platform::Font::named("FZCuYuan-M03S", scaled(16)));
  restartButton_->addTarget(
      platform::ControlEvents::TouchUpInside,
      platform::bindWeak(
          this, [](ZRJHThumbCardView& self, platform::Control&) { self.restartButtonClick(); }));

  // The bands go in first, so that the restart button, which overlaps the bottom band, lies above
  // it and gets its own taps.
  addSubview(topView_);
  addSubview(bottomView_);
  addSubview(cardLeft_);
  addSubview(cardRight_);
  addSubview(resultImage_);
  addSubview(restartButton_);
}

void ZRJHThumbCardView::startWithType(int type) {
  // Stored before the pictures are built, because backImageName() reads it; the later turns and
  // the server request use it as well.
  cardtype_ = type;
  const auto back = platform::Image::named(backImageName());
  cardLeft_->setBackgroundImage(back, platform::ControlState::Normal);
  cardRight_->setBackgroundImage(back, platform::ControlState::Normal);
}

void ZRJHThumbCardView::show() {
  auto window = platform::popup::keyWindow();
  // Returns before the first timer is started, so without a window the game never begins.
  if (!window) {
    platform::log::error("card flop game: no key window to show it on");
    return;
  }
  coverView_ = platform::popup::makeCover(window->bounds(), platform::popup::CoverTint::Dimmed);
  coverView_->setAlpha(kThumbCardCoverAlpha);
  // The cover is added before the game view and therefore lies beneath it.
  window->addSubview(coverView_);
  setFrame(window->bounds());
  setCenter(window->bounds().center());
  window->addSubview(shared_from_this());
  // The strong pointer keeps the view alive until the step has run, even if the player closes the
  // game meanwhile. The later timers do the same.
  platform::mainQueue()->after(kThumbCardOpeningDelay,
                               [self = std::static_pointer_cast<ZRJHThumbCardView>(
                                    shared_from_this())] { self->startAnimation(); });
}

// An opening display only: the left card shows the empty picture and the right one the face each
// time, before both turn to their backs. It has no bearing on the server's answer.
void ZRJHThumbCardView::startAnimation() {
  animationWithView(cardLeft_, emptyImageName());
  animationWithView(cardRight_, faceImageName());
  auto self = std::static_pointer_cast<ZRJHThumbCardView>(shared_from_this());
  platform::mainQueue()->after(kThumbCardBacksDelay, [self] {
    self->animationWithView(self->cardLeft_, self->backImageName());
    self->animationWithView(self->cardRight_, self->backImageName());
  });
  platform::mainQueue()->after(kThumbCardShuffleDelay, [self] { self->cardStart(); });
}

void ZRJHThumbCardView::animationWithView(const std::shared_ptr<platform::View>& view,
                                          const std::string& imageStr) {
  // A null view is ignored. Other views would get the turn alone, since only the two cards have a
  // picture to change.
  if (!view) return;
  // Only the setting "1" turns from the bottom; another value, or the "(null)" of a missing
  // setting, turns from the right.
  platform::Transition turn("oglFlip", thumbCardTurnSetting() == "1" ? "fromBottom" : "fromRight");
  turn.duration = kThumbCardTurnSeconds;
  view->addAnimation(turn, kThumbCardFlipKey);
  if (view == cardLeft_ || view == cardRight_) {
    // The comparison above proves that the view is one of the two buttons, which makes the static
    // cast valid.
    std::static_pointer_cast<platform::Button>(view)->setBackgroundImage(
        platform::Image::named(imageStr), platform::ControlState::Normal);
  }
}

// Swaps the cards for the eye only: the animation moves their positions while the frames stay, so
// each card ends where it began and the next round reads the same centres.
void ZRJHThumbCardView::cardStart() {
  const platform::Point leftCentre = cardLeft_->frame().center();
  const platform::Point rightCentre = cardRight_->frame().center();
  auto cross = [](const std::shared_ptr<platform::Button>& card, platform::Point from,
                  platform::Point to) {
    platform::BasicAnimation move("position");
    move.fromValue = from;
    move.toValue = to;
    move.duration = kThumbCardCrossSeconds;
    // Five runs of 0.25 seconds take 1.25 seconds. Without autoreverse each run starts again from
    // the card's own place.
    move.repeatCount = kThumbCardCrossings;
    move.autoreverses = false;
    card->addAnimation(move, kThumbCardMoveKey);
  };
  cross(cardLeft_, leftCentre, rightCentre);
  cross(cardRight_, rightCentre, leftCentre);
  // Taps open 2.5 seconds after the shuffle starts, 1.25 seconds after the last crossing ends.
  platform::mainQueue()->after(kThumbCardPickDelay,
                               [self = std::static_pointer_cast<ZRJHThumbCardView>(
                                    shared_from_this())] { self->setCardsEnabled(true); });
}

void ZRJHThumbCardView::setCardsEnabled(bool enabled) {
  cardLeft_->setUserInteractionEnabled(enabled);
  cardRight_->setUserInteractionEnabled(enabled);
}

void ZRJHThumbCardView::cardButtonClick(platform::Button& card) {
  if (guessing_) return;
  // Matching the address turns the reference into the owning pointer that the reply handlers can
  // keep; a button that is neither card is ignored.
  std::shared_ptr<platform::Button> picked =
      &card == cardLeft_.get() ? cardLeft_ : (&card == cardRight_.get() ? cardRight_ : nullptr);
  if (!picked) return;
  // Remembered so that restartButtonClick() can turn this card, and only this one, to its back
  // again.
  chooseButton_ = picked;
  // Checked before guessing_ is set, so a missing client or user does not leave the game waiting
  // for a reply.
  if (!viewModel_ || !userInfo_) return;
  // One guess at a time: the cards wait for its result.
  guessing_ = true;
  setCardsEnabled(false);
  auto self = std::static_pointer_cast<ZRJHThumbCardView>(shared_from_this());
  // Sends the card set as "1" for platinum or "2" otherwise, together with the user. Which card
  // was picked is not sent; it is captured just to know what to turn over.
  viewModel_->luckFlopGetByRemark(
      cardtype_ == kPlatinumType ? "1" : "2", *userInfo_,
      [self, picked](const platform::Json& reply) {
        std::string code = platform::textOfKey(reply, "code");
        std::vector<Items> items;
        if (code == "200") items = thumbCardItems(reply);
        // The reply is reduced to a code and items first, and only the part that touches views
        // moves to the main queue. The inner lambda is mutable so that the items can be moved on.
        platform::mainQueue()->async(
            [self, picked, code = std::move(code), items = std::move(items)]() mutable {
              self->takeReply(code, picked, std::move(items));
            });
      },
      [self](const std::optional<std::string>&) {
        // A failed request is no wrong guess: the cards open again for another tap, without a new
        // shuffle and without flopBlock_.
        platform::mainQueue()->async([self] {
          self->guessing_ = false;
          self->setCardsEnabled(true);
        });
      });
}

void ZRJHThumbCardView::takeReply(const std::string& code,
                                  const std::shared_ptr<platform::Button>& card,
                                  std::vector<Items> items) {
  // Ends the request, yet the cards stay disabled from the tap until the next shuffle is over.
  guessing_ = false;
  const bool correct = code == "200";
  // Runs for each reply that arrives, right or wrong, because the code is not consulted here.
  if (flopBlock_) flopBlock_();
  // Only the picked card turns: to the face for "200", to the empty picture for another code. The
  // other card keeps its back.
  animationWithView(card == cardLeft_ ? cardLeft_ : cardRight_,
                    correct ? faceImageName() : emptyImageName());
  auto self = std::static_pointer_cast<ZRJHThumbCardView>(shared_from_this());
  // Waits well past the 0.25-second turn, so the card is seen before the verdict.
  platform::mainQueue()->after(kThumbCardResultDelay, [self, correct] {
    self->restartButton_->setHidden(false);
    self->resultImage_->setHidden(false);
    self->setCardsEnabled(false);
    self->resultImage_->setImageNamed(correct ? kThumbCardCorrect : kThumbCardWrong);
    self->restartButton_->setTitle(std::string(correct ? kThumbCardGoOn : kThumbCardStartOver),
                                   platform::ControlState::Normal);
  });
  // A right guess without items still gets its result picture and the next round, just no prize
  // pop-up.
  if (!correct || items.empty()) return;
  platform::mainQueue()->after(kThumbCardPrizeDelay, [self, items = std::move(items)] {
    std::vector<AnyRewardItem> prizes(items.begin(), items.end());
    auto popup = ZRTurnTableGiftView::create();
    popup->binData(std::move(prizes), ZRTurnTableGiftView::kFlopType);
    popup->show();
  });
}

// After a wrong guess the title is "重新开始", which closes the game here; a missing title counts as
// different and closes it too.
void ZRJHThumbCardView::restartButtonClick() {
  if (restartButton_->titleForState(platform::ControlState::Normal).value_or("") !=
      kThumbCardGoOn) {
    dissmiss();
    return;
  }
  platform::mainQueue()->async(
      [self = std::static_pointer_cast<ZRJHThumbCardView>(shared_from_this())] {
        // The other card already shows its back, so turning the picked one makes both alike before
        // they cross.
        if (auto picked = self->chooseButton_.lock())
          self->animationWithView(picked, self->backImageName());
        self->restartButton_->setHidden(true);
        self->resultImage_->setHidden(true);
        // One second for the turn, then cardStart() with its own 2.5: the cards accept taps 3.5
        // seconds after this step.
        platform::mainQueue()->after(kThumbCardReshuffleDelay, [self] { self->cardStart(); });
      });
}

void ZRJHThumbCardView::dissmiss() {
  // Both bands and the restart button lead here, so the flag makes sure that the views are
  // dismissed once.
  if (closing_) return;
  closing_ = true;
  modal::dismiss({coverView_, shared_from_this()});
}

}  // namespace gamesdk
