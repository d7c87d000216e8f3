#include "gamesdk/windows/content/ZRPorContentMallCell.h"

#include "gamesdk/service/api/ZREventHandleViewModel.h"
#include "gamesdk/windows/content/ContentLook.h"
#include "platform/dispatch/WeakBind.h"
#include "platform/ui/Button.h"
#include "platform/ui/DesignScale.h"
#include "platform/ui/ImageView.h"
#include "platform/ui/Label.h"

namespace gamesdk {
namespace {

double mallP(double designUnits) {
  return platform::scaleForPortrait(designUnits);
}
platform::Rect mallPRect(double x, double y, double w, double h) {
  return {mallP(x), mallP(y), mallP(w), mallP(h)};
}

constexpr platform::Color kMallBottomTipsColor = platform::Color::rgb255(184, 93, 53);

}  // namespace

ZRPorContentMallCell::~ZRPorContentMallCell() = default;

const std::shared_ptr<platform::Button>& ZRPorContentMallCell::dayGiftImage() {
  if (!dayGiftImage_) {
    dayGiftImage_ = platform::Button::buttonWithType(platform::ButtonType::Custom);
    dayGiftImage_->addTarget(platform::ControlEvents::TouchUpInside,
                             [weak = platform::weakSelf(this)](platform::Control&) {
                               if (auto self = weak.lock()) self->dayGiftImageClick();
                             });
  }
  return dayGiftImage_;
}

const std::shared_ptr<platform::Label>& ZRPorContentMallCell::bottomTips() {
  if (!bottomTips_)
    bottomTips_ = makeContentLabel("FZCuYuan-M03S", 9, mallP, kMallBottomTipsColor,
                                   platform::TextAlignment::Left, 0);
  return bottomTips_;
}

const std::shared_ptr<platform::ImageView>& ZRPorContentMallCell::bottomBg() {
  if (!bottomBg_) {
    bottomBg_ = std::make_shared<platform::ImageView>();
    bottomBg_->setImageNamed("ZRDAXSDK.bundle/portrait/bg_mallbottom");
  }
  return bottomBg_;
}

const std::shared_ptr<platform::Label>& ZRPorContentMallCell::nosetLabel() {
  if (!nosetLabel_) {
    nosetLabel_ = std::make_shared<platform::Label>();
    styleActivityEndedLabel(*nosetLabel_, mallP);
  }
  return nosetLabel_;
}

const std::shared_ptr<ZREventHandleViewModel>& ZRPorContentMallCell::handleModel() {
  if (!handleModel_) handleModel_ = std::make_shared<ZREventHandleViewModel>();
  return handleModel_;
}

void ZRPorContentMallCell::binDataWithEvent(const std::string&, const ZRMenuData&) {}

void ZRPorContentMallCell::drawIt() {
  const auto& content = contentView();
  bottomBg()->setFrame(mallPRect(8, 361, 365, 84));
  content->addSubview(bottomBg());
  bottomTips()->setFrame(mallPRect(32, 25, 270, 40));
  bottomBg()->addSubview(bottomTips());
  dayGiftImage()->setFrame(mallPRect(313, 390, 52, 55));
  content->addSubview(dayGiftImage());
  nosetLabel()->setFrame(mallPRect(80, 180, 260, 46));
  content->addSubview(nosetLabel());
}

}  // namespace gamesdk
