/*
 * Builds and runs a small result pop-up in which only the amount changes. The controls are drawn
 * inside create(), so bindModel() can write to the label before show() hands the view to
 * modal::present. The cover that present returns is kept, because dissmiss() has to pass it back
 * along with the close button and the view. Both buttons end in dissmiss(), so closeBlock_ can't
 * tell which one was tapped.
 */
#include "gamesdk/activities/offers/ZRJHInfiniteSuccessView.h"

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

// Both size pairs match the 300 x 280 background frame in drawIt(), so a new box size has to be
// entered in both places.
constexpr modal::ModalStyle kInfiniteSuccessStyle{
    platform::popup::CoverTint::Dimmed, {300, 280}, {300, 280}, modal::ModalHost::KeyWindow};

}  // namespace

std::shared_ptr<ZRJHInfiniteSuccessView> ZRJHInfiniteSuccessView::create() {
  PLATFORM_ASSERT_MAIN_THREAD();
  auto view = std::make_shared<ZRJHInfiniteSuccessView>(Key{});
  // Drawing waits until make_shared has returned, because the button handlers refer weakly to the
  // view and a weak reference needs an owning shared_ptr, which doesn't exist yet inside the
  // constructor.
  view->drawIt();
  return view;
}

ZRJHInfiniteSuccessView::ZRJHInfiniteSuccessView(Key) : View(platform::Rect::zero()) {}

ZRJHInfiniteSuccessView::~ZRJHInfiniteSuccessView() = default;

void ZRJHInfiniteSuccessView::drawIt() {
  using platform::Rect;
  using platform::popup::scaled;
  // The view owns the buttons and the buttons hold this handler, so a strong capture would form a
  // cycle and keep the pop-up alive after its removal.
  const auto close = platform::bindWeak(
      this, [](ZRJHInfiniteSuccessView& self, platform::Control&) { self.dissmiss(); });
  backBg_ = std::make_shared<platform::ImageView>();
  backBg_->setImageNamed("ZRDAXSDK.bundle/gifts/Infinite_successbg");
  backBg_->setUserInteractionEnabled(true);
  backBg_->setFrame(scaled(Rect{0, 0, 300, 280}));

  closeBtn_ = std::make_shared<platform::Button>();
  closeBtn_->setBackgroundImage(
      platform::Image::named("ZRDAXSDK.bundle/gifts/Infinite_successclose"),
      platform::ControlState::Normal);
  closeBtn_->setFrame(scaled(Rect{230, 5, 26, 26}));
  closeBtn_->addTarget(platform::ControlEvents::TouchUpInside, close);

  moneyLabel_ = std::make_shared<platform::Label>();
  moneyLabel_->setTextColor(platform::Color::black());
  moneyLabel_->setFont(platform::Font::boldSystemFont(scaled(18.0)));
  moneyLabel_->setTextAlignment(platform::TextAlignment::Center);
  moneyLabel_->setFrame(scaled(Rect{0, 150, 288, 30}));

  sureBtn_ = std::make_shared<platform::Button>();
  sureBtn_->setBackgroundImage(platform::Image::named("ZRDAXSDK.bundle/gifts/Infinite_sure"),
                               platform::ControlState::Normal);
  sureBtn_->setFrame(scaled(Rect{120, 225, 60, 25}));
  sureBtn_->setAccessibilityIdentifier("ZRJHInfiniteSuccessView.sureBtn");
  sureBtn_->addTarget(platform::ControlEvents::TouchUpInside, close);

  addSubview(backBg_);
  addSubview(moneyLabel_);
  addSubview(sureBtn_);
  addSubview(closeBtn_);
}

void ZRJHInfiniteSuccessView::bindModel(std::string_view amount) {
  // The escaped bytes are the UTF-8 form of the "￥" sign, so "8" shows as "￥8". The amount is not
  // parsed or checked, and an empty one leaves the sign alone.
  moneyLabel_->setText("\xEF\xBF\xA5" + std::string(amount));
}

void ZRJHInfiniteSuccessView::show() {
  PLATFORM_ASSERT_MAIN_THREAD();
  coverView_ = modal::present(shared_from_this(), kInfiniteSuccessStyle);
}

void ZRJHInfiniteSuccessView::dissmiss() {
  PLATFORM_ASSERT_MAIN_THREAD();
  // coverView_ stays empty until show() has run, so this call belongs after it.
  modal::dismiss({coverView_, closeBtn_, shared_from_this()}, closeBlock_);
}

}  // namespace gamesdk
